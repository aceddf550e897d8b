/*
 * Settles on one tint after loading, taking the background colour before the icon colour, and then
 * copies it over both older fields.
 */
#include "game/Gameplay/Map/WorldMapNodeVisualConfig.hpp"

namespace Vesk::Core {
namespace {

bool IsWhite(const engine::Color& color)
{
    // Sums squared differences over four channels, alpha included; the limit tolerates a drift of
    // about 0.00001 in a single channel.
    const auto off = [](float value) { return (value - 1.0f) * (value - 1.0f); };
    return off(color.r) + off(color.g) + off(color.b) + off(color.a) <= 1e-10f;
}

} // namespace

void WorldMapNodeVisualConfig::OnAfterDeserialize()
{
    if (IsWhite(TintColor)) {
        if (!IsWhite(BackgroundColor)) {
            TintColor = BackgroundColor;
        } else if (!IsWhite(IconColor)) {
            TintColor = IconColor;
        }
    }
    SyncLegacyColors();
}

void WorldMapNodeVisualConfig::SyncLegacyColors()
{
    BackgroundColor = TintColor;
    IconColor = TintColor;
}

} // namespace Vesk::Core
