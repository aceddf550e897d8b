#include "game/Gameplay/BattleFingerprint.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"

namespace Vesk::Gameplay {

namespace {

constexpr std::uint64_t FNV_PRIME = 1099511628211ULL;

template <class Enum>
std::int64_t Int(Enum value)
{
    return static_cast<std::int64_t>(value);
}

int TileIdOf(const TerrainTile* tile)
{
    return tile == nullptr ? -1 : tile->TileID;
}

} // namespace

std::uint64_t BattleFingerprint::Of(ViraDuravoGameManager& battle)
{
    BattleFingerprint walk(false);
    walk.Walk(battle);
    return walk._hash;
}

std::string BattleFingerprint::Describe(ViraDuravoGameManager& battle)
{
    BattleFingerprint walk(true);
    walk.Walk(battle);
    walk._text += "\n";
    return walk._text;
}

void BattleFingerprint::Walk(ViraDuravoGameManager& battle)
{
    Part("battle");
    Add("phase", Int(battle.Phase));
    Add("turn", battle.TurnCount());
    Add("index", battle.CurrentPlayerTurnIndex());
    Add("time", Int(battle.CurrentGameTime()));
    Add("type", Int(battle.BattleType()));
    Add("first", battle.FirstFactionPlay());
    Add("end", battle.IsEndGame);
    Add("result", battle.LastBattleResult());
    Part("random");
    for (const std::uint32_t word : engine::Random::GetState()) {
        Add("s", word);
    }
    WalkSides(battle);
    WalkBoard(battle);
    Part("command");
    AddUnit(battle.CurrentCommandUnit.Get());
}

void BattleFingerprint::WalkSides(ViraDuravoGameManager& battle)
{
    const auto counters = [this](const char* name,
                                 const std::vector<ViraDuravoGameManager::SharedInt>& list) {
        Part(name);
        Add("n", static_cast<std::int64_t>(list.size()));
        for (const auto& counter : list) {
            Add("v", counter ? counter->Value() : -1);
        }
    };
    counters("lp", battle.PlayerLP());
    counters("income", battle.PlayerCommandPoint());
    counters("cp", battle.CurrentPlayerCommandPoint());
    counters("bless", battle.PlayerBlessCount());
    counters("deck", battle.PlayerDeckCount());
    counters("discard", battle.PlayerDiscardCount());
    counters("dominated", battle.CurrentFactionTerrain());
    counters("deathwish", battle.DeathWishCount);
    counters("wrathcount", battle.WrathfulExecutionCount);
    counters("spree", battle.KillingSpree);
    counters("warcry", battle.WarCryCount);

    const std::size_t sides = battle.PlayerPass().size();
    for (std::size_t side = 0; side < sides; ++side) {
        const auto at = [side](const auto& list) -> std::int64_t {
            return side < list.size() ? list[side] : -1;
        };
        Part("side " + std::to_string(side));
        Add("maxlp", at(battle.MaxPlayerLP()));
        Add("bonuscp", at(battle.PlayerBonusCommandPoint()));
        Add("pass", battle.PlayerPass()[side]);
        Add("maxhand", at(battle.MaxHand()));
        Add("unspent",
            side < battle.MaxHand().size() ? battle.LastTurnUnspentCP(static_cast<int>(side)) : -1);
        Add("firstblood", at(battle.FirstBlood()));
        Add("wrath", at(battle.WrathfulExecution()));
        Add("hqhit", battle.HeadquartersDamagedBy(static_cast<UnitType>(side + 1)));
        const auto pile = [](const auto& list, std::size_t index) -> const CardsPile* {
            return index < list.size() ? list[index].Get() : nullptr;
        };
        const DemoScript* cards =
            side < battle.DeckManager().size() ? battle.DeckManager()[side].Get() : nullptr;
        AddPile("hand", pile(battle.PlayerHand(), side));
        AddPile("pile", cards ? cards->deck.Get() : nullptr);
        AddPile("used", cards ? cards->discard.Get() : nullptr);
        AddPile("dead", pile(battle.DeathPile(), side));
    }
    for (const auto* sins : {&battle.BlueSins(), &battle.RedSins()}) {
        Part("sins");
        Add("n", static_cast<std::int64_t>(sins->size()));
        for (const Sin& sin : *sins) {
            Add("id", sin.ID);
            Add("ability", Int(sin.Ability));
            Add("level", sin.Level);
            Add("param", sin.Param);
            Add("up", sin.UpgradedParam);
            Add("countable", sin.Countable);
        }
    }
}

void BattleFingerprint::WalkBoard(ViraDuravoGameManager& battle)
{
    const TerrainManager* board = battle.GetTerrainManager();
    Part("board");
    Add("tiles", board ? static_cast<std::int64_t>(board->Terrains().size()) : -1);
    if (board == nullptr) {
        return;
    }
    for (const TerrainData& location : board->AvailableTerrainData()) {
        Add("used", board->IsLocationEffectTypeUsedThisTurn(location.Type));
    }
    for (const auto& ref : board->Terrains()) {
        const TerrainTile* tile = ref.Get();
        Part("tile");
        Add("id", TileIdOf(tile));
        if (tile == nullptr) {
            continue;
        }
        Add("type", Int(tile->Data().Type));
        Add("faction", Int(tile->CurrentFaction));
        Add("point", tile->CurrentTerrainPoint);
        Add("summoning", tile->Summoning);
        Add("commanding", tile->Commanding);
        AddUnit(tile->Unit());
    }
}

void BattleFingerprint::AddPile(const char* name, const CardsPile* pile)
{
    Part(name);
    Add("n", pile ? pile->Count() : -1);
    if (pile == nullptr) {
        return;
    }
    for (engine::GameObject* card : pile->Cards()) {
        AddUnit(card ? card->GetComponent<TileUnit>() : nullptr);
    }
}

void BattleFingerprint::AddUnit(const TileUnit* unit)
{
    if (unit == nullptr) {
        Add("unit", -1);
        return;
    }
    if (_describe) {
        _text += "\n ";
    }
    const Core::UnitData& data = unit->Data();
    Add("unit", data.ID);
    Add("faction", Int(unit->UnitFaction()));
    Add("origin", Int(unit->OriginalFaction()));
    Add("state", Int(unit->CurrentState()));
    Add("summon", unit->IsSummon);
    Add("building", unit->IsBuilding);
    Add("basehp", data.HP);
    Add("baseatk", data.Attack);
    const EffectData effect = data.Effect.value_or(EffectData{});
    Add("fx", Int(effect.Type));
    Add("fxtarget", Int(effect.TargetType));
    Add("fxresult", Int(effect.Result));
    Add("fxvalue", effect.Value);
    Add("fxsub", effect.SubValue);
    Add("fxcond", Int(effect.SpecialEffectCondition));
    // The ceiling also folds in the location's hit points, a layer the unit keeps to itself.
    Add("maxhp", unit->MaxHP());
    Add("hp", unit->CurrentHp());
    Add("atk", unit->CurrentPower());
    Add("damage", unit->CurrentDamageToken());
    Add("permhp", unit->PermanentAbiBonusHP());
    Add("permatk", unit->PermanentAbiBonusPower());
    Add("fieldhp", unit->FieldAbiBonusHp());
    Add("fieldatk", unit->FieldAbiBonusPower());
    Add("terrainatk", unit->TerrainBonusPower());
    Add("debuffhp", unit->DebuffHp());
    Add("debuffatk", unit->DebuffPower());
    Add("temphp", unit->TempChangOnHP);
    Add("tempatk", unit->TempChangOnATK);
    Add("equiphp", unit->EquipmentBonusHP);
    Add("equipatk", unit->EquipmentBonusATK);
    Add("deathatk", unit->DeathAttackPower);
    Add("kills", unit->KillCount());
    Add("peach", unit->SagePeachActiveTime());
    Add("double", unit->DoubleAttackEnable());
    Add("knockback", unit->KnockBackChance());
    Add("countercharm", unit->CounterCharm());
    Add("special", unit->SpecialCost);
    Add("burden", unit->BurdenCost);
    Add("extra", unit->AdditionalCost);
    Add("cost", unit->GetBaseDeployCostBeforeBloodBathReduction());
    Add("sides", static_cast<std::int64_t>(unit->SideTypes().size()));
    for (const SideType side : unit->SideTypes()) {
        Add("side", Int(side));
    }
    Add("rotate", unit->RotateTime());
    Add("stun", unit->IsStun);
    Add("stuns", unit->StunCount());
    Add("injury", unit->Injury());
    Add("charm", unit->CharmCount());
    Add("dead", unit->IsDeath());
    Add("forcedeath", unit->ForceDeath());
    Add("removed", unit->RemovedFromBattleOnDeath());
    Add("deathonhand", unit->DeathOnHand());
    Add("cleansed", unit->WasRemoveEffect());
    Add("berserk", unit->BerserkImmortal);
    Add("solitary", unit->IsSolitary);
    Add("teamup", unit->TeamUpCount);
    Add("stunchance", unit->StunChance);
    Add("reflect", unit->ReflectStunChance);
    Add("shield", unit->EternalShieldChance);
    Add("prevent", unit->PreventDeathChance);
    Add("botcd", unit->BotRetreatCD);
    Add("botskip", unit->BotUnplayable);
    Add("tile", TileIdOf(unit->CurrentTerrain()));
    Add("deathtile", TileIdOf(unit->LastDeathTerrain()));
    Add("lasttile", TileIdOf(unit->LastDeployedTile.Get()));
    Add("lastrotate", unit->LastDeployRotate);
    const Core::Equipment* equipment = unit->CurrentEquipment().get();
    Add("equip", equipment ? equipment->ID : -1);
    if (equipment != nullptr) {
        Add("upgraded", equipment->Upgraded);
        Add("curse", Int(equipment->Curse));
        Add("curseparam", equipment->CursedParam);
    }
}

void BattleFingerprint::Part(const std::string& name)
{
    if (_describe) {
        if (!_text.empty()) {
            _text += "\n";
        }
        _text += name;
    }
}

void BattleFingerprint::Add(const char* name, std::int64_t value)
{
    // FNV-1a over the value's eight bytes, low byte first, so every build and machine agree.
    auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        _hash ^= bits & 0xFFU;
        _hash *= FNV_PRIME;
        bits >>= 8U;
    }
    if (_describe) {
        _text += " ";
        _text += name;
        _text += "=";
        _text += std::to_string(value);
    }
}

} // namespace Vesk::Gameplay
