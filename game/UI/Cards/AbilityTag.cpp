/*
 * Joins keyword and description into one rich text, with only the keyword bold and coloured.
 */
#include "game/UI/Cards/AbilityTag.hpp"

#include "engine/ui/Text.hpp"

namespace Vesk::Gameplay {

void AbilityTag::Setup(const std::string& keyword, const std::string& desc)
{
    if (_abilityExplain) {
        _abilityExplain->SetText("<color=#F8E500><b>" + keyword + "</b></color>" + desc);
    }
}

} // namespace Vesk::Gameplay
