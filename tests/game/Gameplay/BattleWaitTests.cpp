#include "tests/game/Gameplay/BattleFixture.hpp"

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int CENTRE = 18;

// Objects that a pending wait refers to go away before the wait ends; under the sanitizers a
// pointer kept from before the wait would be a use after free.
class BattleWaitTest : public IdleBattleFixture
{};

TEST_F(BattleWaitTest, SummonStepFinishesWhenTheBoardGoesWhileSummonsSettle)
{
    bool finished = false;
    Manager->Combating = true;
    Manager->PendingSummonSetupCount = 1; // a summoned unit still entering its tile
    Manager->StartDelaySummon(1, [&finished] { finished = true; });
    StepSeconds(ViraDuravoGameManager::SUMMON_STEP_DELAY + 0.1, engine::Clock::Scaled);
    ASSERT_FALSE(finished) << "the step waits for the entering unit";

    Engine().Destroy(Board->GetGameObject());
    Board = nullptr;
    Step(2);
    Manager->PendingSummonSetupCount = 0;
    Step(2);

    EXPECT_TRUE(finished);
    EXPECT_FALSE(Manager->Combating);
    EXPECT_FALSE(Manager->IsSummoning);
}

TEST_F(BattleWaitTest, ClearedLocationFinishesWhenTheBattleGoesBeforeItsDelayedCall)
{
    TerrainTile& tile = *Board->GetTile(CENTRE);
    tile.UpdateTerrainImage(Board->AvailableTerrainData()[static_cast<int>(TerrainType::EscapeRoute)]);
    tile.ClearTerrainLocation();
    ASSERT_TRUE(tile.LocationBorderShown());

    Engine().Destroy(Manager->GetGameObject());
    Manager = nullptr;
    StepSeconds(1.2, engine::Clock::Scaled);

    EXPECT_FALSE(tile.LocationBorderShown());
    EXPECT_TRUE(tile.ImageBase().empty());
    EXPECT_FALSE(tile.IsLocation());
}

} // namespace
} // namespace test
