#include "engine/render/ScaledCopyCache.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::render::ScaledCopyCache;
using Cache = ScaledCopyCache<int>;

// A cache of numbered copies that records every copy it lets go of.
class ScaledCopyCacheTest : public ::testing::Test
{
protected:
    static Cache::Key KeyOf(std::uint64_t source, int width = 10, int height = 10)
    {
        return {source, 96, width, height};
    }

    // Asks for the key on one frame and makes its copy on the next, as the renderer does.
    void AddOverTwoFrames(const Cache::Key& key, int copy)
    {
        ASSERT_EQ(_cache.Find(key), nullptr);
        _cache.EndFrame();
        ASSERT_EQ(_cache.Find(key), nullptr);
        ASSERT_TRUE(_cache.WorthCopying(key));
        _cache.Insert(key, copy);
        _cache.EndFrame();
    }

    std::vector<int> _released;
    Cache _cache{3, 1000, [this](int& copy) { _released.push_back(copy); }};
};

TEST_F(ScaledCopyCacheTest, CopiesOnlyWhatWasWantedOnTheFrameBefore)
{
    const Cache::Key key = KeyOf(1);
    EXPECT_EQ(_cache.Find(key), nullptr);
    EXPECT_FALSE(_cache.WorthCopying(key)) << "a size seen once may be a tween passing through";
    _cache.EndFrame();
    EXPECT_TRUE(_cache.WorthCopying(key));
    _cache.EndFrame();
    EXPECT_FALSE(_cache.WorthCopying(key)) << "not asked for on the last frame";

    AddOverTwoFrames(key, 7);
    ASSERT_NE(_cache.Find(key), nullptr);
    EXPECT_EQ(*_cache.Find(key), 7);
    EXPECT_EQ(_cache.Find(KeyOf(1, 11, 10)), nullptr) << "another size is another copy";
}

TEST_F(ScaledCopyCacheTest, BoundedByCountDroppingTheLeastRecentlyUsed)
{
    AddOverTwoFrames(KeyOf(1), 1);
    AddOverTwoFrames(KeyOf(2), 2);
    AddOverTwoFrames(KeyOf(3), 3);
    ASSERT_NE(_cache.Find(KeyOf(1)), nullptr); // 2 is now the least recently used
    AddOverTwoFrames(KeyOf(4), 4);

    EXPECT_EQ(_cache.Size(), 3u);
    EXPECT_EQ(_released, std::vector<int>{2});
    EXPECT_EQ(_cache.Find(KeyOf(2)), nullptr);
    for (const std::uint64_t kept : {1u, 3u, 4u}) {
        EXPECT_NE(_cache.Find(KeyOf(kept)), nullptr) << kept;
    }
}

TEST_F(ScaledCopyCacheTest, BoundedByPixels)
{
    AddOverTwoFrames(KeyOf(1, 20, 20), 1); // 400 pixels
    AddOverTwoFrames(KeyOf(2, 20, 20), 2);
    AddOverTwoFrames(KeyOf(3, 20, 15), 3); // 1100 in all: the oldest goes

    EXPECT_EQ(_released, std::vector<int>{1});
    EXPECT_EQ(_cache.PixelCount(), 700u);

    const Cache::Key huge = KeyOf(4, 40, 30);
    _cache.Find(huge);
    _cache.EndFrame();
    EXPECT_FALSE(_cache.WorthCopying(huge)) << "larger than the whole budget";
}

TEST_F(ScaledCopyCacheTest, AChangedSourceNeverFindsTheOldCopy)
{
    AddOverTwoFrames(KeyOf(1), 1);
    // The renderer gives reloaded pixels a new id.
    EXPECT_EQ(_cache.Find(KeyOf(2)), nullptr);
    _cache.Insert(KeyOf(1), 5);
    EXPECT_EQ(_released, std::vector<int>{1}) << "a copy made again replaces the old one";
    EXPECT_EQ(*_cache.Find(KeyOf(1)), 5);
}

TEST_F(ScaledCopyCacheTest, ReleasesEverythingWhenClearedOrDestroyed)
{
    AddOverTwoFrames(KeyOf(1), 1);
    AddOverTwoFrames(KeyOf(2), 2);
    _cache.Clear();
    EXPECT_EQ(_cache.Size(), 0u);
    EXPECT_EQ(_cache.PixelCount(), 0u);
    EXPECT_EQ(_released.size(), 2u);

    std::vector<int> released;
    {
        Cache cache{3, 1000, [&](int& copy) { released.push_back(copy); }};
        cache.Insert(KeyOf(9), 9);
    }
    EXPECT_EQ(released, std::vector<int>{9});
}

} // namespace
