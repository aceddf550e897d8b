#pragma once

// The frame's draw commands, sorted before drawing: world space under screen space,
// then by layer and order, ties kept in submission order. The render service keeps
// the last drawn list so tests can ask what a player would have seen.

#include "engine/render/DrawCommand.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::render {

class DrawList
{
public:
    void Add(DrawCommand command) { _commands.push_back(std::move(command)); }
    void Clear() { _commands.clear(); }
    void Sort();
    const std::vector<DrawCommand>& Commands() const { return _commands; }
    // For passes that change commands in place before the sort (the world's lighting).
    std::vector<DrawCommand>& Commands() { return _commands; }
    std::size_t Size() const { return _commands.size(); }

    // The first text command whose text contains the fragment, or null.
    const DrawCommand* FindText(std::string_view fragment) const;
    // The first sprite command with the resource path, or null.
    const DrawCommand* FindSprite(std::string_view path) const;
    // Every command submitted by one component.
    std::vector<const DrawCommand*> FromSource(std::int64_t source) const;
    int Count(DrawKind kind) const;

private:
    struct SortKey
    {
        DrawSpace Space;
        int Layer;
        int Order;
        bool operator==(const SortKey&) const = default;
    };

    std::vector<DrawCommand> _commands;
    // The keys and the order found by the last sort, reused while the keys repeat.
    std::vector<SortKey> _keys;
    std::vector<SortKey> _lastKeys;
    std::vector<std::uint32_t> _order;
    std::vector<DrawCommand> _sorted;
};

} // namespace engine::render
