#pragma once

// One typed collection of the preferences store: pairs in insertion order, the order
// the file keeps, with a hash index from key to position so that a look-up never
// searches the list (loading N keys stays linear).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::prefs {

template <class T>
class PrefsCollection
{
public:
    using Pair = std::pair<std::string, T>;

    const std::vector<Pair>& Items() const { return _items; }

    // The value under the key; null when absent.
    const T* Find(std::string_view key) const
    {
        const auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_items[it->second].second;
    }

    // Replaces the value in place, or adds the pair at the end.
    void Put(std::string_view key, T value)
    {
        if (const auto it = _index.find(key); it != _index.end()) {
            _items[it->second].second = std::move(value);
            return;
        }
        _index.emplace(std::string(key), _items.size());
        _items.emplace_back(std::string(key), std::move(value));
    }

    void Erase(std::string_view key)
    {
        const auto it = _index.find(key);
        if (it == _index.end()) {
            return;
        }
        const std::size_t position = it->second;
        _index.erase(it);
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(position));
        // Every later pair moved down by one.
        for (std::size_t i = position; i < _items.size(); ++i) {
            _index.find(_items[i].first)->second = i;
        }
    }

    void Clear()
    {
        _items.clear();
        _index.clear();
    }

private:
    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::vector<Pair> _items;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> _index;
};

} // namespace engine::prefs
