/*
 * Carries out the effect of a cast song: UseOrchestratingSpell maps the id to one helper and an
 * amount, and the helper acts through the battle manager or the board. Helpers return without
 * effect when the object they need is not wired. Those that hit several units first collect their
 * targets as weak references and test each one just before use. Some effects belong to the side
 * whose turn it is, while headquarters, rocks and command points are tied to Blue.
 */
#include "engine/core/GameObject.hpp"
#include "game/Gameplay/Spell/SpellManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"

namespace Vesk::Gameplay {

namespace {

// Must equal what SummonCodeFor returns for Summon_Rock.
constexpr int ROCK_SUMMON_CODE = -3;
constexpr int ROCK_SUMMON_DELAY_FACTOR = 1;

// Units can die or leave the board while an effect runs, so effects walk weak references.
std::vector<engine::Ref<TileUnit>> Refs(const std::vector<TileUnit*>& units)
{
    return {units.begin(), units.end()};
}

// Blue's headquarters, or every other side's.
std::vector<engine::Ref<TileUnit>> Headquarters(const TerrainManager* board, bool blue)
{
    std::vector<TileUnit*> buildings =
        board == nullptr ? std::vector<TileUnit*>{} : board->GetAllUnitInBattleField();
    std::erase_if(buildings, [blue](const TileUnit* unit) {
        // A unit is dropped when it is no building or when its side disagrees with the flag; with
        // blue false, Blue's own buildings go and all others stay.
        return !unit->IsBuilding || (unit->UnitFaction() == UnitType::Blue) != blue;
    });
    return Refs(buildings);
}

} // namespace

void SpellManager::UseOrchestratingSpell(int songId)
{
    switch (songId) {
    case 1:
    case 2:
    case 3:
        // The id doubles as the strength: songs 1, 2 and 3 heal 2, 4 and 6.
        HealHeadquarters(2 * songId);
        break;
    case 4:
        SummonRocks(1);
        break;
    case 5:
        SummonRocks(2);
        break;
    case 6:
        RemoveCasterDebuffs();
        break;
    case 7:
    case 8:
    case 9:
        // Songs 7, 8 and 9 draw 1, 2 and 3 cards.
        DrawCards(songId - 6);
        break;
    case 10:
        RetreatEnemies(1);
        break;
    case 11:
        RetreatEnemies(2);
        break;
    case 12:
        CheapenRandomHandCard(2);
        break;
    case 13:
    case 14:
    case 15:
        // Songs 13, 14 and 15 deal 2, 4 and 6.
        DamageEnemyHeadquarters(2 * (songId - 12));
        break;
    case 16:
        StunEnemies(1);
        break;
    case 17:
        StunEnemies(2);
        break;
    case 18:
        DamageAllEnemies(2);
        break;
    case 19:
        GainCommandPoints(3);
        break;
    default:
        break;
    }
}

void SpellManager::HealHeadquarters(int amount)
{
    for (const auto& ref : Headquarters(_terrainManager.Get(), true)) {
        if (TileUnit* unit = ref.Get()) {
            unit->HealFlag(amount);
        }
    }
}

void SpellManager::SummonRocks(int amount)
{
    auto* manager = _viraDuravoGameManager.Get();
    const auto* board = _terrainManager.Get();
    if (manager == nullptr || board == nullptr) {
        return;
    }
    std::vector<TerrainTile*> candidates = board->PlayableTile();
    // Occupied tiles are removed before the draw, so a rock is never requested on a tile that
    // holds a unit.
    std::erase_if(candidates,
                  [](const TerrainTile* tile) { return tile == nullptr || tile->Unit() != nullptr; });
    std::vector<TerrainTile*> chosen;
    // With 3 free tiles and 2 rocks, two different tiles are drawn; with 2 or fewer, every free
    // tile is taken and no random number is used.
    if (amount < static_cast<int>(candidates.size())) {
        for (int i = 0; i < amount; ++i) {
            const auto at = candidates.begin() + GetRandIndex(static_cast<int>(candidates.size()));
            chosen.push_back(*at);
            candidates.erase(at);
        }
    } else {
        chosen = candidates;
    }
    for (TerrainTile* tile : chosen) {
        SummonRequest rock;
        rock.Faction = UnitType::Blue;
        rock.Code = ROCK_SUMMON_CODE;
        rock.Tile = tile;
        manager->Summon(rock, nullptr);
    }
    // Runs once after all the requests, even when no tile was free.
    manager->StartDelaySummon(ROCK_SUMMON_DELAY_FACTOR, nullptr);
}

void SpellManager::RemoveCasterDebuffs()
{
    const auto* board = _terrainManager.Get();
    if (board == nullptr) {
        return;
    }
    for (const auto& ref : Refs(board->GetAllAlly(GetSpellCasterFaction()))) {
        if (TileUnit* unit = ref.Get()) {
            unit->RemoveDebuff();
        }
    }
}

void SpellManager::DrawCards(int amount)
{
    auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return;
    }
    const auto side = static_cast<std::size_t>(manager->CurrentPlayerTurnIndex());
    // The turn index is used on three separate lists below, so it is checked against the size of
    // each.
    if (side >= manager->PlayerHand().size() || side >= manager->DeckManager().size() ||
        side >= manager->MaxHand().size()) {
        return;
    }
    // Hand and deck are checked again for each card, since a draw can fill one or empty the other.
    // Each card that cannot be drawn shows its own notice, and a full hand is reported ahead of an
    // empty deck.
    for (int i = 0; i < amount; ++i) {
        const CardsPile* hand = manager->PlayerHand()[side].Get();
        const DemoScript* deck = manager->DeckManager()[side].Get();
        if (hand != nullptr && hand->Count() >= manager->MaxHand()[side]) {
            manager->ShowNotification("Notification_NoSpace");
        } else if (deck == nullptr || !deck->CheckHaveCardCanDraw()) {
            manager->ShowNotification("Notification_NoCard");
        } else {
            manager->SpecialDraw(false);
        }
    }
}

void SpellManager::RetreatEnemies(int amount)
{
    auto* board = _terrainManager.Get();
    if (board == nullptr) {
        return;
    }
    const UnitType enemy = GetSpellEnemyFaction();
    for (const auto& ref : Refs(GetRandomUniqueTargets(GetEnemySpellTargets(), amount))) {
        if (TileUnit* unit = ref.Get()) {
            unit->Retreat(true, enemy);
        }
    }
    // Comes after the loop so that the caster's playable terrain is worked out from the board the
    // retreats left behind.
    board->UpdatePlayableTerrainForFaction(static_cast<int>(GetSpellCasterFaction()), true);
}

void SpellManager::CheapenRandomHandCard(int amount)
{
    const auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return;
    }
    const auto side = static_cast<std::size_t>(manager->CurrentPlayerTurnIndex());
    const CardsPile* hand = side < manager->PlayerHand().size() ? manager->PlayerHand()[side].Get() : nullptr;
    if (hand == nullptr || hand->Count() == 0) {
        return;
    }
    const auto cards = hand->Cards();
    engine::GameObject* card = cards[static_cast<std::size_t>(GetRandIndex(static_cast<int>(cards.size())))];
    if (auto* unit = card == nullptr ? nullptr : card->GetComponent<TileUnit>()) {
        // The reduction adds up over casts: a burden of 0 becomes -2, then -4. The shown cost is
        // refreshed afterwards because it is read from DeployCost.
        unit->BurdenCost -= amount;
        unit->UpdateVisualDeployCost(unit->DeployCost());
    }
}

void SpellManager::DamageEnemyHeadquarters(int amount)
{
    for (const auto& ref : Headquarters(_terrainManager.Get(), false)) {
        if (TileUnit* unit = ref.Get()) {
            unit->ModifyDamageToken(amount, true);
        }
    }
}

void SpellManager::StunEnemies(int amount)
{
    auto targets = GetEnemySpellTargets();
    // Stunned units leave the pool before the draw, so no pick is wasted on them: of three enemies
    // with one stunned, an amount of 2 stuns both others.
    std::erase_if(targets, [](const TileUnit* unit) { return unit->IsStun; });
    for (const auto& ref : Refs(GetRandomUniqueTargets(targets, amount))) {
        if (TileUnit* unit = ref.Get()) {
            unit->Stun();
        }
    }
}

void SpellManager::DamageAllEnemies(int amount)
{
    // The target list is fixed before the first hit, so a unit that appears during the loop is not
    // damaged and one that is gone is skipped.
    for (const auto& ref : Refs(GetEnemySpellTargets())) {
        if (TileUnit* unit = ref.Get()) {
            unit->ModifyDamageToken(amount, true);
        }
    }
}

void SpellManager::GainCommandPoints(int amount)
{
    auto* manager = _viraDuravoGameManager.Get();
    auto* board = _terrainManager.Get();
    // Index 0 is Blue's command points, matching the Blue terrain refresh below.
    auto* points = manager == nullptr ? nullptr : manager->CurrentPlayerCommandPointAt(0);
    if (points == nullptr) {
        return;
    }
    points->SetValue(points->Value() + amount);
    // The points are already added when the board is missing; only the terrain refresh is left
    // out.
    if (board != nullptr) {
        board->UpdatePlayableTerrainForFaction(static_cast<int>(UnitType::Blue), true);
    }
}

} // namespace Vesk::Gameplay
