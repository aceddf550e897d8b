#include "engine/render/DrawList.hpp"

#include <algorithm>

namespace engine::render {

void DrawList::Sort()
{
    const auto before = [](const DrawCommand& a, const DrawCommand& b) {
        if (a.Space != b.Space) {
            return a.Space == DrawSpace::World;
        }
        if (a.Layer != b.Layer) {
            return a.Layer < b.Layer;
        }
        return a.Order < b.Order;
    };
    // Most frames submit in drawing order already; a stable sort would only move them in place.
    if (!std::is_sorted(_commands.begin(), _commands.end(), before)) {
        std::stable_sort(_commands.begin(), _commands.end(), before);
    }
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
