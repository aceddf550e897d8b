/*
 * Shows a unit beside its blessed form and carries out the exchange. SetupBlessingPanel must come
 * first: it stores the two ids and the deck place that Bless later checks against the current
 * deck. Bless then pays, replaces the entry, saves and reopens the squad window.
 */
#include "game/UI/Run/Squad/BlessingPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/Cards/RecruitButton.hpp"
#include "game/UI/Run/Squad/SquadPanel.hpp"

#include <string>

namespace Vesk::UI {

namespace {

void ShowUnit(const engine::Ref<RecruitButton>& card, int unitId)
{
    const auto* data = Core::GameData::Instance();
    const auto unit = data != nullptr ? data->FindUnit(unitId) : nullptr;
    if (card && unit) {
        card->Setup(*unit, false, false);
    }
}

} // namespace

int BlessingPanel::BlessCost(int newFormId)
{
    const auto* data = Core::GameData::Instance();
    const auto unit = data != nullptr ? data->FindUnit(newFormId) : nullptr;
    return unit != nullptr ? static_cast<int>(unit->tier) : 0;
}

void BlessingPanel::SetupBlessingPanel(int oid, int nid, int index)
{
    _currentID = oid;
    _newID = nid;
    _currentIndex = index;
    if (_blessCost) {
        _blessCost->SetText(std::to_string(BlessCost(nid)));
    }
    ShowUnit(_currentForm, oid);
    ShowUnit(_newForm, nid);
    if (_window) {
        _window->Show();
    }
}

void BlessingPanel::Bless()
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    Gameplay::Session& run = data->CurrentSession;
    std::vector<int>& units = run.CurrentDeckData.Units;
    const int cost = BlessCost(_newID);
    // A cost of 0 also stands for an unknown new form. The entry must still be the unit that was
    // shown, or another unit would be overwritten if the deck had changed since setup.
    if (cost <= 0 || _currentIndex < 0 || _currentIndex >= static_cast<int>(units.size()) ||
        units[static_cast<std::size_t>(_currentIndex)] != _currentID) {
        engine::Log::Warning("[BlessingPanel] The deck holds no unit " + std::to_string(_currentID) +
                             " at place " + std::to_string(_currentIndex) + " to bless into " +
                             std::to_string(_newID) + "; nothing changed");
        data->PlayUISFX(false);
        return;
    }
    // BP equal to the cost is enough: 3 BP pay for a tier 3 form and leave 0.
    if (run.CurrentBP.Value() < cost) {
        data->PlayUISFX(false);
        return;
    }
    Core::GameData::RecordAchievement("4");
    run.CurrentBP.SetValue(run.CurrentBP.Value() - cost);
    // Written in place, so the deck keeps its length and order.
    units[static_cast<std::size_t>(_currentIndex)] = _newID;
    if (data->HaveSession) {
        run.Save("Bless");
    }
    data->PlayUISFX(true);
    if (_window) {
        _window->Hide();
    }
    if (_squadPanel) {
        _squadPanel->OpenSquadPanel();
    }
}

} // namespace Vesk::UI
