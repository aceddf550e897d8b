#include "engine/render/DrawList.hpp"

#include <algorithm>

namespace engine::render {

void DrawList::Sort()
{
    _keys.clear();
    for (const DrawCommand& command : _commands) {
        _keys.push_back({command.Space, command.Layer, command.Order});
    }
    // A scene mostly submits the same keys frame after frame; their order is found once.
    if (_keys != _lastKeys) {
        _order.resize(_keys.size());
        for (std::uint32_t i = 0; i < _order.size(); ++i) {
            _order[i] = i;
        }
        std::stable_sort(_order.begin(), _order.end(), [this](std::uint32_t a, std::uint32_t b) {
            const SortKey& x = _keys[a];
            const SortKey& y = _keys[b];
            if (x.Space != y.Space) {
                return x.Space == DrawSpace::World;
            }
            if (x.Layer != y.Layer) {
                return x.Layer < y.Layer;
            }
            return x.Order < y.Order;
        });
        std::swap(_keys, _lastKeys);
    }
    bool inPlace = true;
    for (std::uint32_t i = 0; inPlace && i < _order.size(); ++i) {
        inPlace = _order[i] == i;
    }
    if (inPlace) {
        return;
    }
    _sorted.clear();
    _sorted.reserve(_commands.size());
    for (const std::uint32_t index : _order) {
        _sorted.push_back(std::move(_commands[index]));
    }
    std::swap(_commands, _sorted);
    _sorted.clear();
}

const DrawCommand* DrawList::FindText(std::string_view fragment) const
{
    for (const DrawCommand& command : _commands) {
        if (command.Kind == DrawKind::Text && command.Text.find(fragment) != std::string::npos) {
            return &command;
        }
    }
    return nullptr;
}

const DrawCommand* DrawList::FindSprite(std::string_view path) const
{
    for (const DrawCommand& command : _commands) {
        if (command.Kind == DrawKind::Sprite && command.Sprite == path) {
            return &command;
        }
    }
    return nullptr;
}

std::vector<const DrawCommand*> DrawList::FromSource(std::int64_t source) const
{
    std::vector<const DrawCommand*> result;
    for (const DrawCommand& command : _commands) {
        if (command.Source == source) {
            result.push_back(&command);
        }
    }
    return result;
}

int DrawList::Count(DrawKind kind) const
{
    return static_cast<int>(std::count_if(_commands.begin(), _commands.end(),
                                          [kind](const DrawCommand& c) { return c.Kind == kind; }));
}

} // namespace engine::render
