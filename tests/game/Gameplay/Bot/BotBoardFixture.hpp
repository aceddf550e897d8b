#pragma once

// The idle fixture board with a Red bot wired to it, a striker with one Attack side and
// a plain target, for the bot's tables of exact scores and its timed steps.

#include "tests/game/Gameplay/BattleFixture.hpp"

#include "game/Gameplay/Bot/BotManager.hpp"
#include "game/HandDeck/DemoScript.hpp"

namespace test {

// Hand-made boards around the centre tile of the idle fixture board, scored by a Red bot.
class BotBoardFixture : public BattleFixture
{
protected:
    static constexpr int CENTRE = 18;
    static constexpr int STRIKER = 5, TARGET = 6;

    void SetUp() override
    {
        BattleFixture::SetUp();
        using Vesk::Core::UnitTier;
        std::vector<SideType> front(6, SideType::None);
        front[0] = SideType::Attack;
        Data->UnitList.push_back(Definition(STRIKER, UnitTier::Commander, 5, 4, 0, front));
        Data->UnitList.push_back(Definition(TARGET, UnitTier::Follower, 4, 1, 0));
        BuildIdleBattle();
        Manager->Phase = Vesk::Gameplay::Phase::Playing;
        Manager->SetCurrentPlayerTurnIndex(1);
        Bot = &Engine().ActiveScene().CreateObject("RedBot").AddComponent<Vesk::Gameplay::BotManager>();
        Bot->Wire(*Manager);
        Bot->CardManager.Reset(Manager->DeckManager()[1].Get());
        Manager->PlayWithAI = true;
    }

    void SetTier(Vesk::Gameplay::BotDifficultyTier tier)
    {
        Data->StoryMode = tier != Vesk::Gameplay::BotDifficultyTier::Hard;
        Data->CurrentDifficulty = tier == Vesk::Gameplay::BotDifficultyTier::Easy ? 0 : 2;
    }

    Vesk::Gameplay::TerrainTile* Centre() const { return Board->GetTile(CENTRE); }
    int NeighbourId(int direction) const { return Centre()->Neighbour(direction)->TileID; }

    // An option of the unit on the centre tile facing 0 with the given score.
    Vesk::Gameplay::DeployDecision Option(int point, Vesk::Gameplay::TileUnit& unit) const
    {
        Vesk::Gameplay::DeployDecision d;
        d.Point = point;
        d.Unit.Reset(&unit);
        d.Terrain.Reset(Centre());
        return d;
    }

    // The modifiers' share of a hand option's score: its point less the base score.
    int HandModifiers(Vesk::Gameplay::TileUnit& unit, Vesk::Gameplay::TerrainTile* tile, int facing)
    {
        Bot->CalculateDeployDecision(&unit, tile, facing);
        Vesk::Gameplay::DeployDecision d = Bot->LastCalculatedDecision();
        const int base = d.Point;
        d.Point += Vesk::Gameplay::BotManager::HAND_DEPLOY_BONUS;
        Bot->ApplyActionPriorityModifiers(d, tile, facing, true);
        return d.Point - base - Vesk::Gameplay::BotManager::HAND_DEPLOY_BONUS;
    }

    Vesk::Gameplay::BotManager* Bot = nullptr;
};

} // namespace test
