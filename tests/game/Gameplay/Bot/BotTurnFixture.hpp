#pragma once

// The bot's board with Red's command points, hand and warnings at hand, for the turn
// driver and the action sequences on the fake clock.

#include "tests/game/Gameplay/Bot/BotBoardFixture.hpp"

#include "engine/core/Time.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"

#include <algorithm>
#include <string>

namespace test {

class BotTurnFixture : public BotBoardFixture
{
protected:
    void TearDown() override
    {
        engine::Time::SetTimeScale(1.0f);
        BotBoardFixture::TearDown();
    }

    engine::ObservableInt& RedPoints() { return *Manager->CurrentPlayerCommandPointAt(1); }

    // A Red card in Red's hand.
    Vesk::Gameplay::TileUnit& HandCard(int id)
    {
        Vesk::Gameplay::TileUnit& unit = NewUnit(id, UnitType::Red);
        Manager->DeckManager()[1]->hand->Add(&unit.GetGameObject(), false);
        return unit;
    }

    int BotWarnings()
    {
        const auto lines = Logs().Messages(engine::LogLevel::Warning);
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("[Bot]"); }));
    }

    // Runs the body once per case, each on a fresh board.
    template <class C, std::size_t N, class F>
    void OnFreshBoards(const C (&cases)[N], F&& body)
    {
        for (const C& c : cases) {
            if (&c != &cases[0]) {
                TearDown();
                SetUp();
            }
            body(c);
        }
    }

    // Steps frames until the condition holds; the scaled seconds it took, or -1 past the limit.
    template <class F>
    double SecondsUntil(F&& done, double limit = 20.0)
    {
        const double start = engine::Time::TimeSinceStart();
        while (!done()) {
            if (engine::Time::TimeSinceStart() - start > limit) {
                return -1.0;
            }
            Step();
        }
        return engine::Time::TimeSinceStart() - start;
    }
};

} // namespace test
