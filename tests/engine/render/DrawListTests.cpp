// The draw list remembers the order it found for the last keys it sorted; every
// frame must still come out as a fresh stable sort would put it.

#include "engine/render/DrawList.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace engine::render;

struct Key
{
    DrawSpace Space;
    int Layer;
    int Order;
};

// The sources, in drawing order, of a list of keys sorted the plain way.
std::vector<std::int64_t> Expected(const std::vector<Key>& keys, std::int64_t firstSource)
{
    std::vector<std::int64_t> sources(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        sources[i] = firstSource + static_cast<std::int64_t>(i);
    }
    std::stable_sort(sources.begin(), sources.end(), [&](std::int64_t a, std::int64_t b) {
        const Key& x = keys[static_cast<std::size_t>(a - firstSource)];
        const Key& y = keys[static_cast<std::size_t>(b - firstSource)];
        if (x.Space != y.Space) {
            return x.Space == DrawSpace::World;
        }
        return x.Layer != y.Layer ? x.Layer < y.Layer : x.Order < y.Order;
    });
    return sources;
}

TEST(DrawListSort, EveryFrameIsSortedAfreshWhateverTheFrameBefore)
{
    constexpr DrawSpace W = DrawSpace::World;
    constexpr DrawSpace S = DrawSpace::Screen;
    const std::vector<Key> mixed{{S, 0, 0}, {W, 2, 0}, {W, 1, 5}, {S, -1, 0}, {W, 1, 5}, {W, 1, 0}};
    std::vector<Key> layerMoved = mixed;
    layerMoved[1].Layer = -3;
    std::vector<Key> grown = mixed;
    grown.push_back({W, 0, 0});
    const std::vector<Key> sorted{{W, 0, 0}, {W, 1, 0}, {S, 0, 0}, {S, 0, 1}};
    // Frames in turn through one list, the way the render service reuses it.
    const std::vector<std::vector<Key>> frames{mixed, mixed,  layerMoved, mixed, grown,
                                               {},    sorted, sorted,     mixed};
    DrawList list;
    std::int64_t source = 1;
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        SCOPED_TRACE(frame);
        list.Clear();
        for (std::size_t i = 0; i < frames[frame].size(); ++i) {
            DrawCommand command;
            command.Space = frames[frame][i].Space;
            command.Layer = frames[frame][i].Layer;
            command.Order = frames[frame][i].Order;
            command.Source = source + static_cast<std::int64_t>(i);
            list.Add(command);
        }
        list.Sort();
        std::vector<std::int64_t> drawn;
        for (const DrawCommand& command : list.Commands()) {
            drawn.push_back(command.Source);
        }
        EXPECT_EQ(drawn, Expected(frames[frame], source));
        source += 100;
    }
}

} // namespace
