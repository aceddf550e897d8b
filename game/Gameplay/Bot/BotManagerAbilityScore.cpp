// What the Hard bot knows of abilities: its own war cries and death-wish charms, the
// enemies an option would remove, and what a blood bath unit gains per kill.

#include "game/Gameplay/Bot/BotManager.hpp"
#include "game/Gameplay/Bot/BotStrike.hpp"
#include "game/Gameplay/TerrainManager.hpp"

#include <algorithm>
#include <initializer_list>

namespace Vesk::Gameplay {

namespace {

bool IsIn(EffectResult result, std::initializer_list<EffectResult> group)
{
    return std::find(group.begin(), group.end(), result) != group.end();
}

// Results that take the target off the enemy's side. They share the highest ability formula, and
// Charm belongs here because the bot gains by it.
bool IsRemoval(EffectResult r)
{
    using R = EffectResult;
    return IsIn(r, {R::Destroy, R::Charm, R::Devour, R::InstantKill});
}

// Shares no value with IsRemoval or IsSupport, so a result falls under one formula at most. A new
// EffectResult listed in none of the three groups scores 0 as a war cry.
bool IsSoftControl(EffectResult r)
{
    using R = EffectResult;
    return IsIn(r, {R::Retreat, R::Return, R::KnockBack, R::SwapHP_ATK, R::RemoveAbility, R::Injury, R::StealHP,
                    R::StealHP_ATK});
}

bool IsSupport(EffectResult r)
{
    using R = EffectResult;
    return IsIn(r, {R::HP, R::ATK, R::HP_ATK, R::Heal, R::Double_ATK, R::Multiply_ATK, R::Recover, R::ShieldProtection});
}

// A subset of IsSupport. For these results an unhurt ally gains nothing and is not counted,
// whereas HP_ATK is left out because its attack part helps a healthy unit too.
bool IsHealOnly(EffectResult r)
{
    using R = EffectResult;
    return IsIn(r, {R::HP, R::Heal, R::Recover});
}

} // namespace

int BotManager::CountAdjacentAllies(const TerrainTile* tile, const TileUnit* self) const
{
    if (tile == nullptr) {
        return 0;
    }
    int count = 0;
    for (const TerrainTile* n : tile->ConnectedTerrains()) {
        const TileUnit* unit = n->Unit();
        // The unit being scored may still stand next to the tile it would move to, so it must not
        // count itself. IsOwn comes first because an empty tile yields null, and its refusal keeps
        // IsBuilding from being read.
        count += IsOwn(unit) && unit != self && !unit->IsBuilding ? 1 : 0;
    }
    return count;
}

bool BotManager::HasAdjacentEnemy(const TerrainTile* tile) const
{
    if (tile == nullptr) {
        return false;
    }
    const TerrainTile* hq = OpponentHQTile();
    // Kept in a local so that begin and end come from the same container.
    const auto neighbours = tile->ConnectedTerrains();
    return std::any_of(neighbours.begin(), neighbours.end(),
                       [&](const TerrainTile* n) { return n != hq && IsEnemy(n->Unit()); });
}

// A plain yes or no. Conditions that scale an effect, such as PerAlly, fall to the default and
// count as met; GetAbilityConditionMultiplier sizes them. With no tile, the neighbour counts are
// 0, so Solitary holds and NearbyAlly does not.
bool BotManager::IsAbilityConditionFavorable(TileUnit* u, TerrainTile* t, int /*f*/) const
{
    if (u == nullptr) {
        return true;
    }
    using C = SpecialEffectCondition;
    switch (u->GetCurrentEffectData().SpecialEffectCondition) {
    // The mixed conditions are treated like the strict ones: in the wrong half of the day the
    // ability scores 0, and its debuff is not subtracted.
    case C::NightBuffDayDebuff:
    case C::AtNight:
        return IsNight();
    case C::DayBuffNightDebuff:
    case C::AtDay:
        return !IsNight();
    case C::NearbyAlly:
        return CountAdjacentAllies(t, u) > 0;
    case C::NearbyEnemy:
        return HasAdjacentEnemy(t);
    case C::Solitary:
        return CountAdjacentAllies(t, u) == 0;
    default:
        return true;
    }
}

// Turns a scaling condition into a factor with a cap, so a crowded board cannot swamp the other
// scores: nine enemies under PerEnemy give 6, not 9.
int BotManager::GetAbilityConditionMultiplier(TileUnit* u, TerrainTile* t, int /*f*/, int killCount) const
{
    if (u == nullptr) {
        return 1;
    }
    // The board is counted only for the conditions that read it: this runs for every option.
    const TerrainManager* board = _terrainManager.Get();
    const auto allies = [&] { return board == nullptr ? 0 : static_cast<int>(board->GetAllAlly(_botFaction).size()); };
    const auto enemies = [&] {
        return board == nullptr ? 0 : static_cast<int>(board->CheckOpponentHaveUnit(_botFaction).size());
    };
    using C = SpecialEffectCondition;
    int m = 1;
    switch (u->GetCurrentEffectData().SpecialEffectCondition) {
    case C::PerAlly:
        m = std::min(allies(), 6);
        break;
    case C::PerEnemy:
        m = std::min(enemies(), 6);
        break;
    case C::PerUnitCount:
        m = std::min(allies() + enemies(), 8);
        break;
    case C::DoubleAtNight:
        m = IsNight() ? 2 : 1;
        break;
    case C::DoubleAtDay:
        m = IsNight() ? 1 : 2;
        break;
    case C::PerKill:
        // The kill being considered counts too: two earlier kills give 3, and from five on the
        // result stays at 6.
        m = std::min(killCount + 1, 6);
        break;
    case C::TagTeam:
        m = std::min(CountAdjacentAllies(t, u) + 1, 4);
        break;
    case C::PerHand:
        m = std::min(HandCount(), 5);
        break;
    default:
        break;
    }
    // The floor is 1, so PerAlly without allies or PerHand with an empty hand still scores as a
    // single effect instead of wiping the score out.
    return m < 2 ? 1 : m;
}

TileUnit* BotManager::GetRepresentativeFieldEnemy(EffectTargetType targetType) const
{
    using T = EffectTargetType;
    const int type = static_cast<int>(targetType);
    // Relies on the enum order: the values from RandomEnemy to LowestATKEnemy must stay together.
    // One inserted between them would be accepted here and ranked by highest power.
    if (targetType != T::Enemies && (type < static_cast<int>(T::RandomEnemy) || type > static_cast<int>(T::LowestATKEnemy))) {
        return nullptr;
    }
    const TerrainManager* board = _terrainManager.Get();
    if (board == nullptr) {
        return nullptr;
    }
    TileUnit* best = nullptr;
    int bestValue = 0;
    for (TileUnit* enemy : board->CheckOpponentHaveUnit(_botFaction)) {
        if (enemy == nullptr || enemy->IsBuilding) {
            continue;
        }
        const bool byHp = targetType == T::LowestHPEnemy || targetType == T::HighestHPEnemy;
        const bool lowest = targetType == T::LowestHPEnemy || targetType == T::LowestATKEnemy;
        // Enemies and RandomEnemy have no single known target, so the strongest unit by power
        // stands in for them. The comparison is strict, so a tie keeps the unit found first:
        // powers 2, 5, 5 pick the second.
        const int value = byHp ? enemy->TotalHP() : enemy->TotalPower();
        if (best == nullptr || (lowest ? value < bestValue : value > bestValue)) {
            best = enemy;
            bestValue = value;
        }
    }
    return best;
}

TileUnit* BotManager::GetWarCryEnemyTarget(TileUnit* u, TerrainTile* t, int f) const
{
    if (u == nullptr || t == nullptr) {
        return nullptr;
    }
    const EffectData fx = u->GetCurrentEffectData();
    const TerrainTile* hq = OpponentHQTile();
    using T = EffectTargetType;
    // An adjacent effect reaches all six neighbours, so the facing plays no part and the strongest
    // enemy represents the group.
    if (fx.TargetType == T::EnemyAdjacent || fx.TargetType == T::AllAdjacent) {
        TileUnit* best = nullptr;
        for (int d = 0; d < 6; ++d) {
            const TerrainTile* n = t->Neighbour(d);
            TileUnit* enemy = n == nullptr || n == hq ? nullptr : n->Unit();
            if (IsEnemy(enemy) && (best == nullptr || enemy->TotalPower() > best->TotalPower())) {
                best = enemy;
            }
        }
        return best;
    }
    if (fx.TargetType == T::AffectedEnemy) {
        const auto& sides = u->Data().Side;
        for (int i = 0; i < static_cast<int>(sides.size()); ++i) {
            if (sides[static_cast<std::size_t>(i)] != SideType::EffectedTile) {
                continue;
            }
            // The facing turns the card's sides: with f at 4, side 3 looks along (4 + 3) % 6 = 1.
            // The first enemy in side order is returned, even if a later side holds a stronger
            // one.
            const TerrainTile* n = t->Neighbour((f + i) % 6);
            if (n != nullptr && n != hq && IsEnemy(n->Unit())) {
                return n->Unit();
            }
        }
        return nullptr;
    }
    // Target types meant for the bot's own side end up here as well and come back as null, which
    // callers read as "no target".
    return GetRepresentativeFieldEnemy(fx.TargetType);
}

bool BotManager::IsBenefitAlly(const TerrainTile* tile, bool healOnly, const TileUnit* self) const
{
    const TileUnit* unit = tile == nullptr ? nullptr : tile->Unit();
    return unit != nullptr && unit != self && !unit->IsBuilding && IsOwn(unit) && (!healOnly || unit->Injury());
}

// Counts who would gain, leaving out the unit itself. The three target types use different
// sources: connected tiles, the whole board, or the sides marked EffectedTile turned by the
// facing. Any other target type gives 0, and so does Allies when there is no terrain manager.
int BotManager::GetWarCryAllyBenefitCount(TileUnit* u, TerrainTile* t, int f, EffectResult result) const
{
    if (u == nullptr || t == nullptr) {
        return 0;
    }
    const bool healOnly = IsHealOnly(result);
    using T = EffectTargetType;
    const T target = u->GetCurrentEffectData().TargetType;
    int count = 0;
    if (target == T::AllyAdjacent || target == T::AllAdjacent) {
        for (const TerrainTile* n : t->ConnectedTerrains()) {
            count += IsBenefitAlly(n, healOnly, u) ? 1 : 0;
        }
    } else if (target == T::Allies && _terrainManager) {
        for (const TileUnit* ally : _terrainManager->GetAllAlly(_botFaction)) {
            count += ally != u && (!healOnly || ally->Injury()) ? 1 : 0;
        }
    } else if (target == T::AffectedAlly) {
        const auto& sides = u->Data().Side;
        for (int i = 0; i < static_cast<int>(sides.size()); ++i) {
            if (sides[static_cast<std::size_t>(i)] == SideType::EffectedTile) {
                count += IsBenefitAlly(t->Neighbour((f + i) % 6), healOnly, u) ? 1 : 0;
            }
        }
    }
    return count;
}

bool BotManager::IsDeathWishCharm(TileUnit* u)
{
    if (u == nullptr) {
        return false;
    }
    const EffectData fx = u->GetCurrentEffectData();
    return fx.Type == EffectType::DeathWish && fx.TargetType == EffectTargetType::EnemyAdjacent &&
           fx.Result == EffectResult::Charm;
}

// Finds the strongest enemy that would hit back in melee and so could be charmed by the unit's
// death. It does not say whether the unit dies; callers ask WouldDieToCounter for that. Ranged
// strikes are skipped because the charm reaches adjacent enemies.
TileUnit* BotManager::GetDeathWishKillerTarget(TileUnit* u, TerrainTile* t, int f) const
{
    TileUnit* best = nullptr;
    if (u == nullptr || t == nullptr) {
        return best;
    }
    const TerrainTile* hq = OpponentHQTile();
    BotStrike::ForEach(*u, *t, f, [&](const BotStrike& s) {
        TileUnit* enemy = s.Tile->Unit();
        // The order matters: IsEnemy must turn away an empty tile before the enemy is dereferenced
        // to find its answering side.
        if (s.Ranged || s.Tile == hq || !IsEnemy(enemy) ||
            GetRetaliationDamage(enemy, s.AnsweringSide(*enemy), u, false) <= 0) {
            return;
        }
        if (best == nullptr || enemy->TotalPower() > best->TotalPower()) {
            best = enemy;
        }
    });
    return best;
}

int BotManager::GetDecisionAbilityScore(TileUnit* u, TerrainTile* t, int f) const
{
    if (GetBotDifficultyTier() != BotDifficultyTier::Hard || u == nullptr || t == nullptr ||
        !IsAbilityConditionFavorable(u, t, f)) {
        return 0;
    }
    // Uses the kills the unit already has, not those this option might add.
    const int m = GetAbilityConditionMultiplier(u, t, f, u->KillCount());
    const EffectData fx = u->GetCurrentEffectData();
    if (fx.Type != EffectType::WarCry) {
        TileUnit* killer = IsDeathWishCharm(u) ? GetDeathWishKillerTarget(u, t, f) : nullptr;
        if (killer == nullptr) {
            return 0;
        }
        // A death that charms a killer of power 6 gives 40 * 6 + 2600 = 2840. If the unit would
        // survive, the charm is only a prospect and earns a flat 1300, whatever the killer's
        // power; both are multiplied by m.
        return WouldDieToCounter(u, t, f)
                   ? m * (ABILITY_REMOVE_POWER_WEIGHT * killer->TotalPower() + ABILITY_REMOVE_BASE)
                   : m * 1300;
    }
    if (IsRemoval(fx.Result) || IsSoftControl(fx.Result)) {
        TileUnit* target = GetWarCryEnemyTarget(u, t, f);
        if (target == nullptr) {
            return 0;
        }
        // With m at 2 and a target of power 4, a removal gives 2 * (160 + 2600) = 5520 and a soft
        // effect 2 * (80 + 400) = 960.
        return IsRemoval(fx.Result) ? m * (ABILITY_REMOVE_POWER_WEIGHT * target->TotalPower() + ABILITY_REMOVE_BASE)
                                    : m * (ABILITY_SOFT_POWER_WEIGHT * target->TotalPower() + ABILITY_SOFT_BASE);
    }
    if (IsSupport(fx.Result)) {
        return m * ABILITY_SUPPORT_BONUS * GetWarCryAllyBenefitCount(u, t, f, fx.Result);
    }
    return 0;
}

// Stricter than the score: soft control does not count, and a death-wish charm counts only if the
// unit would really die. An option can therefore earn the flat 1300 and still get false here.
bool BotManager::DecisionUsesOffensiveAbility(TileUnit* u, TerrainTile* t, int f) const
{
    if (GetBotDifficultyTier() != BotDifficultyTier::Hard || u == nullptr || t == nullptr ||
        !IsAbilityConditionFavorable(u, t, f)) {
        return false;
    }
    const EffectData fx = u->GetCurrentEffectData();
    if (fx.Type == EffectType::WarCry && IsRemoval(fx.Result) && GetWarCryEnemyTarget(u, t, f) != nullptr) {
        return true;
    }
    return IsDeathWishCharm(u) && WouldDieToCounter(u, t, f) && GetDeathWishKillerTarget(u, t, f) != nullptr;
}

bool BotManager::IsEnemySupportUnit(TileUnit* enemy)
{
    if (enemy == nullptr) {
        return false;
    }
    const EffectData fx = enemy->GetCurrentEffectData();
    using R = EffectResult;
    // Charm is a removal when the bot uses it, but on an enemy it marks a unit worth killing. The
    // check on None keeps a unit without an ability from being judged by its Result field.
    return fx.Type != EffectType::None &&
           (IsSupport(fx.Result) || IsIn(fx.Result, {R::Charm, R::Taunt, R::FarSight, R::BlessingPoint, R::Draw}));
}

bool BotManager::IsBloodBathUnit(TileUnit* u)
{
    return u != nullptr && u->GetCurrentEffectData().Type == EffectType::BloodBath;
}

bool BotManager::AnyCounterEnemyIsBloodBath(TileUnit* u, TerrainTile* t, int f) const
{
    bool found = false;
    if (u == nullptr || t == nullptr) {
        return found;
    }
    const TerrainTile* hq = OpponentHQTile();
    BotStrike::ForEach(*u, *t, f, [&](const BotStrike& s) {
        TileUnit* enemy = s.Tile->Unit();
        // Once one is found, the remaining strikes skip the work. An enemy that would not hit back
        // is ignored, since it could not earn a kill from the exchange. Unlike the charm search,
        // ranged strikes are included.
        found = found || (s.Tile != hq && IsEnemy(enemy) && IsBloodBathUnit(enemy) &&
                          GetRetaliationDamage(enemy, s.AnsweringSide(*enemy), u, s.Ranged) > 0);
    });
    return found;
}

int BotManager::GetEnemyThreatScore(TileUnit* u, TerrainTile* t, int f) const
{
    if (GetBotDifficultyTier() != BotDifficultyTier::Hard || u == nullptr || t == nullptr) {
        return 0;
    }
    std::vector<TileUnit*> kills;
    CollectDecisionKillTargets(u, t, f, kills);
    int score = 0;
    for (TileUnit* target : kills) {
        // This test must come before the support test, because Charm is also in the support list
        // and the charmer would otherwise earn a bonus. Killing a support unit and a charmer of
        // power 3 gives 400 - 5320 = -4920.
        if (IsDeathWishCharm(target)) {
            score -= ENEMY_DEATHWISH_FEED_POWER_WEIGHT * target->TotalPower() + ENEMY_DEATHWISH_FEED_PENALTY;
        } else if (IsEnemySupportUnit(target)) {
            score += ENEMY_SUPPORT_REMOVE_BONUS;
        }
    }
    // Feeding a blood bath enemy takes a death, so the penalty needs both answers to be yes.
    if (WouldDieToCounter(u, t, f) && AnyCounterEnemyIsBloodBath(u, t, f)) {
        score -= ENEMY_BLOODBATH_FEED_PENALTY;
    }
    return score;
}

int BotManager::GetBloodBathKillBonus(TileUnit* u, int killCount) const
{
    // IsBloodBathUnit also turns away null, which makes the read of the effect data below
    // possible.
    if (GetBotDifficultyTier() != BotDifficultyTier::Hard || killCount <= 0 || !IsBloodBathUnit(u)) {
        return 0;
    }
    const EffectData fx = u->GetCurrentEffectData();
    int b = BLOODBATH_SELF_BASE;
    switch (fx.TargetType) {
    case EffectTargetType::Allies:
        b = BLOODBATH_ALLY_BUFF * (_terrainManager ? static_cast<int>(_terrainManager->GetAllAlly(_botFaction).size()) : 0);
        break;
    case EffectTargetType::Player:
        b = BLOODBATH_RESOURCE_WEIGHT * std::max(fx.Value, 1);
        break;
    case EffectTargetType::Self:
        // With Value 1 and SubValue 2, each kill is worth 40 * 3 + 150 = 270, so two kills return
        // 540.
        b = BLOODBATH_GROWTH_WEIGHT * (fx.Value + fx.SubValue) + BLOODBATH_SELF_BASE;
        break;
    default:
        break;
    }
    return killCount * b;
}

} // namespace Vesk::Gameplay
