/*
 * Checks hex coordinate arithmetic and the neighbour tables of board layouts, which must agree on
 * what directions 0 to 5 mean.
 */
#include "game/Gameplay/BoardLayout.hpp"
#include "game/Gameplay/HexCoord.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Vesk::Gameplay::BoardLayout;
using Vesk::Gameplay::HexCoord;

TEST(HexCoordTest, DistanceIsSymmetricAndNeighboursAreOneStepAway)
{
    for (int q = -3; q <= 3; ++q) {
        for (int r = -3; r <= 3; ++r) {
            const HexCoord a{q, r};
            // A second coordinate that varies with both loop values, so the pairs differ in
            // direction and distance.
            const HexCoord b{r, -q - 1};
            EXPECT_EQ(HexCoord::Distance(a, b), HexCoord::Distance(b, a));
            for (int d = 0; d < 6; ++d) {
                EXPECT_EQ(HexCoord::Distance(a, a.Neighbour(d)), 1);
                EXPECT_EQ(a.Neighbour(d).Neighbour(HexCoord::Opposite(d)), a);
                // Three of six turns are half a circle, so the step must be the exact negative.
                EXPECT_EQ(HexCoord::Step(HexCoord::Rotate(d, 3)), HexCoord{} - HexCoord::Step(d));
            }
        }
    }
}

TEST(HexCoordTest, HexagonBoardNeighboursPointBackInTheOppositeDirection)
{
    const BoardLayout layout = BoardLayout::MakeHexagon(3);
    // Radius 3 gives 1 + 6 + 12 + 18 tiles.
    ASSERT_EQ(layout.Tiles.size(), 37u);
    for (std::size_t id = 0; id < layout.Tiles.size(); ++id) {
        for (int d = 0; d < 6; ++d) {
            const int n = layout.Tiles[id].Neighbours[static_cast<std::size_t>(d)];
            // A negative id marks the board's edge.
            if (n >= 0) {
                EXPECT_EQ(layout.Tiles[static_cast<std::size_t>(n)]
                              .Neighbours[static_cast<std::size_t>(HexCoord::Opposite(d))],
                          static_cast<int>(id));
                // Range holds the tile two steps away in a straight line: the neighbour's own
                // neighbour in that direction.
                const int range = layout.Tiles[id].Range[static_cast<std::size_t>(d)];
                EXPECT_EQ(range,
                          layout.Tiles[static_cast<std::size_t>(n)].Neighbours[static_cast<std::size_t>(d)]);
            }
        }
    }
}

TEST(HexCoordTest, MalformedLayoutIsRefused)
{
    // The only tile has id 0, yet it names tile 5.
    const auto json = nlohmann::json::parse(R"({"Tiles":[{"Neighbours":[5]}],"BlueHQTile":0,"RedHQTile":0})");
    EXPECT_FALSE(BoardLayout::FromJson(json).has_value());
}

} // namespace
