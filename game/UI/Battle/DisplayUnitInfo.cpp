/*
 * Fills the preview window in one of two layouts. SetupText looks up the unit's evolved form, then
 * shows either a left and right column for the pair or a single centre column. Each call sets the
 * visibility of all three columns, so a window reused for another unit keeps nothing of the former
 * layout.
 */
#include "game/UI/Battle/DisplayUnitInfo.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/UI/Cards/AbilityTagManager.hpp"
#include "game/UI/Cards/CardWidgets.hpp"
#include "game/UI/Cards/RecruitButton.hpp"

namespace Vesk::UI {

namespace {

template <class T>
void SetShown(const engine::Ref<T>& component, bool shown)
{
    if (component) {
        component->GetGameObject().SetActive(shown);
    }
}

// Shows the card and the tags of one definition in a column.
void ShowColumn(const engine::Ref<RecruitButton>& card, const engine::Ref<Gameplay::AbilityTagManager>& tags,
                const Core::UnitData& data)
{
    if (card) {
        card->Setup(data, false, false);
    }
    if (tags) {
        // A unit without an effect passes a default one, so Setup still runs for it instead of
        // being skipped.
        tags->Setup(data.Effect.value_or(Gameplay::EffectData{}), false);
    }
    SetShown(card, true);
    SetShown(tags, true);
}

} // namespace

void DisplayUnitInfo::SetupText(const Gameplay::TileUnit& unit)
{
    if (_window) {
        _window->Show();
    }
    IsOpenInfo = true;
    const Core::UnitData& data = unit.Data();
    std::shared_ptr<Core::UnitData> evolved;
    // An ID of 0 means the unit has no further form, so no lookup or warning is needed.
    if (data.EvoToID != 0) {
        const auto* game = Core::GameData::Instance();
        // Missing game data and an unknown ID both end as null here and fall back to the single
        // column.
        evolved = game != nullptr ? game->FindUnit(data.EvoToID) : nullptr;
        if (!evolved) {
            engine::Log::Warning("[DisplayUnitInfo] unit " + std::to_string(data.ID) + " evolves into unit " +
                                 std::to_string(data.EvoToID) + ", which does not exist; showing it alone");
        }
    }
    const bool pair = evolved != nullptr;
    // Only visibility is settled here; with a pair, ShowColumn fills the two sides further down.
    for (const auto* side : {&_currentUnit, &_upgradedUnit}) {
        SetShown(*side, pair);
    }
    for (const auto* side : {&_leftAbiTagManager, &_rightAbiTagManager}) {
        SetShown(*side, pair);
    }
    if (!pair) {
        ShowColumn(_currentUnitCenter, _abiTagManagerCenter, data);
        return;
    }
    SetShown(_currentUnitCenter, false);
    SetShown(_abiTagManagerCenter, false);
    ShowColumn(_currentUnit, _leftAbiTagManager, data);
    ShowColumn(_upgradedUnit, _rightAbiTagManager, *evolved);
    // The cost comes from the unit on the board, not from either definition.
    CardWidgets::SetLabel(_bpRequireText, std::to_string(unit.EvoCost()));
}

} // namespace Vesk::UI
