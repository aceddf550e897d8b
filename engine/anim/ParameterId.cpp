#include "engine/anim/ParameterId.hpp"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine::anim {

namespace {

struct NameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// Function-local so that static ids in other files can intern during static start-up.
struct Table
{
    std::mutex Lock;
    // A deque keeps every name at its place as the table grows, so Name() can hand out references.
    std::deque<std::string> Names;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> Indices;
};

Table& TheTable()
{
    static Table table;
    return table;
}

} // namespace

int ParameterId::Intern(std::string_view name)
{
    Table& table = TheTable();
    std::lock_guard lock(table.Lock);
    if (const auto found = table.Indices.find(name); found != table.Indices.end()) {
        return found->second;
    }
    const int index = static_cast<int>(table.Names.size());
    table.Names.emplace_back(name);
    table.Indices.emplace(table.Names.back(), index);
    return index;
}

const std::string& ParameterId::Name() const
{
    static const std::string none;
    if (_index < 0) {
        return none;
    }
    Table& table = TheTable();
    std::lock_guard lock(table.Lock);
    return table.Names[static_cast<std::size_t>(_index)];
}

} // namespace engine::anim
