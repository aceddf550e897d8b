#pragma once

// The look of one node type on a world map: tint, icon and tooltip title. The two
// older colour fields are kept equal to the tint for maps authored before it.

#include "engine/core/Color.hpp"
#include "game/Gameplay/Node/WorldMapNodeType.hpp"

#include <string>

namespace Vesk::Core {

struct WorldMapNodeVisualConfig
{
    Gameplay::WorldMapNodeType NodeType = Gameplay::WorldMapNodeType::Empty;
    engine::Color TintColor = engine::Color::White();
    // A sprite path; empty keeps the node's own icon.
    std::string IconSprite;
    std::string TooltipLocalizationKey;
    engine::Color BackgroundColor = engine::Color::White();
    engine::Color IconColor = engine::Color::White();

    void OnBeforeSerialize() { SyncLegacyColors(); }
    // A tint left white takes an older colour that is not.
    void OnAfterDeserialize();
    void SyncLegacyColors();
};

} // namespace Vesk::Core
