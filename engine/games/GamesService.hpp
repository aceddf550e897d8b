#pragma once

// The games service as the frame loop sees it: it owns the backend chosen at start-up
// and lets it deliver its later answers before each frame's updates.

#include "engine/core/EngineService.hpp"
#include "engine/games/GamesBackend.hpp"

#include <memory>

namespace engine::games {

class GamesService final : public EngineService
{
public:
    explicit GamesService(std::unique_ptr<GamesBackend> backend) : _backend(std::move(backend)) {}

    // The current engine's service, or null.
    static GamesService* Find();
    GamesBackend& Backend() { return *_backend; }
    void OnFrameStage(FrameStage stage) override;

private:
    std::unique_ptr<GamesBackend> _backend;
};

} // namespace engine::games
