// Items used from the battle inventory, gold won in battle and the hand turning with a
// TalonTroop commander.

#include "engine/core/GameObject.hpp"
#include "game/Game/Consumable.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

// Carries item use, gold gains and a commander's turn over to the manager's own records and to the
// story run held in CurrentSession. The run changes only with StoryMode on and TestVersusMode off;
// Red's gold goes to EnemyGold on the manager instead. The three actions are independent of each
// other and look up the game data afresh on each call.
constexpr int TALON_TROOP_FACTION = 1;

} // namespace

ActionRefusal ViraDuravoGameManager::CheckUseItem(const std::shared_ptr<Core::Item>& item) const
{
    return item == nullptr ? ActionRefusal{ActionRefusal::Kind::NoItem} : ActionRefusal{};
}

void ViraDuravoGameManager::UseItem(const std::shared_ptr<Core::Item>& item)
{
    auto* data = Core::GameData::Instance();
    if (Refused(CheckUseItem(item)) || data == nullptr) {
        return;
    }
    // Debug battles draw on the _mockItems list that Setup fills, so the used lists and the run
    // stay as they are.
    if (data->isDebugMode) {
        std::erase(_mockItems, item);
        return;
    }
    if (std::dynamic_pointer_cast<Core::Consumable>(item) != nullptr) {
        // Kept for every consumable used here, whereas _usedConsumable takes the item only when
        // the sin is held and its chance roll succeeds.
        _retryRestoreConsumable.push_back(item);
        if (HaveSin(UnitType::Blue, SinAbility::CycleOfConsumption) > 0 &&
            Core::GameData::ReturnSuccessChance(SinParam(UnitType::Blue, SinAbility::CycleOfConsumption))) {
            _usedConsumable.push_back(item);
        }
    } else if (std::dynamic_pointer_cast<Core::Equipment>(item) != nullptr) {
        _usedEquipment.push_back(item);
    }
    // Only a story battle has a run to take the item from.
    if (data->StoryMode && !TestVersusMode) {
        std::erase(data->CurrentSession.Items, item);
    }
}

void ViraDuravoGameManager::GainGold(UnitType faction, int amount)
{
    // Handled before the game data is looked up, because Red's gold needs neither the data nor
    // story mode.
    if (faction == UnitType::Red) {
        EnemyGold += amount;
        return;
    }
    auto* data = Core::GameData::Instance();
    if (faction == UnitType::Blue && data != nullptr && data->StoryMode && !TestVersusMode) {
        data->CurrentSession.Gold.SetValue(data->CurrentSession.Gold.Value() + amount);
    }
}

void ViraDuravoGameManager::TroopRotate(bool rotateRight, TileUnit& commander, bool countRotate)
{
    const auto* data = Core::GameData::Instance();
    // Index 0 is Blue's turn. The empty test has to come before _playerHand[0], which would
    // otherwise read past the end.
    if (m_currentPlayerTurnIndex != 0 || data == nullptr || !data->StoryMode || TestVersusMode ||
        data->CurrentSession.Faction != TALON_TROOP_FACTION || _playerHand.empty() || !_playerHand[0]) {
        return;
    }
    for (engine::GameObject* card : _playerHand[0]->Cards()) {
        auto* unit = card == nullptr ? nullptr : card->GetComponent<TileUnit>();
        // Cards already on a tile keep their direction, and the commander is left out so that this
        // pass does not turn it as well.
        if (unit != nullptr && unit != &commander && unit->CurrentTerrain() == nullptr && !unit->IsDeath()) {
            unit->Rotate(rotateRight, countRotate);
        }
    }
}

} // namespace Vesk::Gameplay
