#include "engine/games/GamesService.hpp"

#include "engine/core/Engine.hpp"

namespace engine::games {

std::string_view ToString(SignInStatus status)
{
    switch (status) {
    case SignInStatus::Success:
        return "Success";
    case SignInStatus::Canceled:
        return "Canceled";
    case SignInStatus::Failed:
        return "Failed";
    }
    return "Unknown";
}

GamesService* GamesService::Find()
{
    return Engine::HasCurrent() ? Engine::Current().GetService<GamesService>() : nullptr;
}

void GamesService::OnFrameStage(FrameStage stage)
{
    if (stage == FrameStage::Input) {
        _backend->Poll();
    }
}

} // namespace engine::games
