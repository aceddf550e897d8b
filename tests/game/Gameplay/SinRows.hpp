#pragma once

// The rows of the sin tables: a sin held at level 1 by one side, what the row arranges before
// the sin acts, and the exact outcome. A row's name starts with its sin's and is the key it
// registers for the coverage test.

#include "tests/game/Gameplay/AbilityBoardFixture.hpp"

#include <array>
#include <string>
#include <utility>

namespace test {

template <typename Arrange, typename Outcome, typename Holder = int>
struct SinRow
{
    const char* Name;
    Vesk::Gameplay::SinAbility Ability;
    Holder Side; // 0 Blue, 1 Red, unless the table names the holder otherwise
    Arrange Before;
    Outcome Expected;

    static std::string Key(const SinRow& row) { return row.Name; }
    static std::string TestName(const ::testing::TestParamInfo<SinRow>& info) { return info.param.Name; }
};

// A sin table on the ability board: units 100 to 103 of these HP and attack, the turn of the
// side (0 Blue, 1 Red), and the row's sin held before the test body runs.
template <typename Row>
class SinBoardTest : public AbilityBoardFixture, public ::testing::WithParamInterface<Row>
{
protected:
    SinBoardTest(const std::array<std::pair<int, int>, 4>& stats, int side) : _stats(stats), _side(side) {}

    void SetUp() override
    {
        BattleFixture::SetUp();
        BuildBoard(_stats, _side);
        HoldSin(this->GetParam().Side, this->GetParam().Ability);
    }

private:
    std::array<std::pair<int, int>, 4> _stats;
    int _side;
};

} // namespace test
