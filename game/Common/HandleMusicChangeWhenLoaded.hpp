#pragma once

// Starts the scene's music when the scene starts.

#include "engine/core/Component.hpp"
#include "game/Game/ContentEnums.hpp"

namespace Vesk::Common {

class HandleMusicChangeWhenLoaded final : public engine::Component
{
public:
    // Scene-set.
    Core::MusicType _musicType = Core::MusicType::Title;

protected:
    void Start() override;
};

} // namespace Vesk::Common
