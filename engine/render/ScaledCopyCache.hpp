#pragma once

// Pictures of sprites already stretched to the size they are drawn at, so a
// software backend copies them pixel for pixel instead of stretching every frame.
// A copy is made only for a size asked for on two frames in a row (a sprite whose
// size is being animated is not worth one), the cache is bounded by count and by
// pixels (least recently used go first). Copies are keyed by the source's id, and
// a changed source gets a new id, so a copy of old pixels is never found again.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace engine::render {

template <typename Picture>
class ScaledCopyCache
{
public:
    struct Key
    {
        // The id of the source picture; a changed source gets a new one.
        std::uint64_t Source = 0;
        // The part of the source that is stretched (its full height).
        int SourceWidth = 0;
        int Width = 0;
        int Height = 0;
        bool operator==(const Key&) const = default;
    };
    using Release = std::function<void(Picture&)>;

    ScaledCopyCache(std::size_t maxCopies, std::size_t maxPixels, Release release)
        : _maxCopies(maxCopies), _maxPixels(maxPixels), _release(std::move(release))
    {}
    ~ScaledCopyCache() { Clear(); }
    ScaledCopyCache(const ScaledCopyCache&) = delete;
    ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;

    // The copy for the key, now the most recently used; null (and the key noted) on a miss.
    Picture* Find(const Key& key)
    {
        const auto it = _index.find(key);
        if (it == _index.end()) {
            _missedThisFrame.insert(key);
            return nullptr;
        }
        _order.splice(_order.begin(), _order, it->second);
        return &it->second->second;
    }

    // Whether a copy for the key is wanted: it missed on the previous frame too and fits.
    bool WorthCopying(const Key& key) const
    {
        return _maxCopies > 0 && Pixels(key) <= _maxPixels && _missedLastFrame.contains(key);
    }

    // Keeps a new copy as the most recently used, dropping the least recently used beyond the bounds.
    Picture& Insert(const Key& key, Picture picture)
    {
        Erase(key);
        _order.emplace_front(key, std::move(picture));
        _index.emplace(key, _order.begin());
        _pixels += Pixels(key);
        while (_order.size() > 1 && (_order.size() > _maxCopies || _pixels > _maxPixels)) {
            Erase(_order.back().first);
        }
        return _order.front().second;
    }

    // Starts the next frame: what missed in this one may be copied in the next.
    void EndFrame()
    {
        std::swap(_missedLastFrame, _missedThisFrame);
        _missedThisFrame.clear();
    }

    void Clear()
    {
        while (!_order.empty()) {
            Erase(_order.back().first);
        }
    }

    std::size_t Size() const { return _order.size(); }
    std::size_t PixelCount() const { return _pixels; }

private:
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const
        {
            std::size_t hash = std::hash<std::uint64_t>{}(key.Source);
            for (const int part : {key.SourceWidth, key.Width, key.Height}) {
                hash = hash * 1000003u ^ std::hash<int>{}(part);
            }
            return hash;
        }
    };
    using Entry = std::pair<Key, Picture>;

    static std::size_t Pixels(const Key& key)
    {
        return static_cast<std::size_t>(key.Width) * static_cast<std::size_t>(key.Height);
    }

    void Erase(const Key& key)
    {
        const auto it = _index.find(key);
        if (it == _index.end()) {
            return;
        }
        _release(it->second->second);
        _pixels -= Pixels(key);
        _order.erase(it->second);
        _index.erase(it);
    }

    std::size_t _maxCopies;
    std::size_t _maxPixels;
    Release _release;
    std::size_t _pixels = 0;
    // Most recently used first.
    std::list<Entry> _order;
    std::unordered_map<Key, typename std::list<Entry>::iterator, KeyHash> _index;
    std::unordered_set<Key, KeyHash> _missedThisFrame;
    std::unordered_set<Key, KeyHash> _missedLastFrame;
};

} // namespace engine::render
