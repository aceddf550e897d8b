#pragma once

// The named bools and triggers of one animated object, kept as plain state until the
// animation service plays them: rules set them and tests and views read them. They
// are kept by interned id; code that runs every frame holds its ids in static
// constants, and the name overloads intern on each call.

#include "engine/anim/ParameterId.hpp"

#include <string_view>
#include <utility>
#include <vector>

namespace Vesk::Animation {

class AnimatorParameters
{
public:
    using Id = engine::anim::ParameterId;

    void SetBool(Id id, bool value) { Slot(_bools, id) = value; }
    bool GetBool(Id id) const
    {
        const bool* value = Find(_bools, id);
        return value != nullptr && *value;
    }
    // Arms a trigger until it is consumed or reset.
    void SetTrigger(Id id) { ++Slot(_triggers, id); }
    void ResetTrigger(Id id)
    {
        std::erase_if(_triggers, [id](const auto& entry) { return entry.first == id; });
    }
    // True when the trigger is armed.
    bool IsTriggerSet(Id id) const { return Find(_triggers, id) != nullptr; }
    // How often the trigger was set since it was last reset.
    int TriggerCount(Id id) const
    {
        const int* count = Find(_triggers, id);
        return count == nullptr ? 0 : *count;
    }

    void SetBool(std::string_view name, bool value) { SetBool(Id(name), value); }
    bool GetBool(std::string_view name) const { return GetBool(Id(name)); }
    void SetTrigger(std::string_view name) { SetTrigger(Id(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(Id(name)); }
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(Id(name)); }
    int TriggerCount(std::string_view name) const { return TriggerCount(Id(name)); }

private:
    // An object has a handful of parameters: a flat list beats a map.
    template <class T>
    using List = std::vector<std::pair<Id, T>>;

    template <class L>
    static auto Find(L& list, Id id) -> decltype(&list.front().second)
    {
        for (auto& entry : list) {
            if (entry.first == id) {
                return &entry.second;
            }
        }
        return nullptr;
    }
    template <class T>
    static T& Slot(List<T>& list, Id id)
    {
        T* found = Find(list, id);
        return found != nullptr ? *found : list.emplace_back(id, T{}).second;
    }

    List<bool> _bools;
    List<int> _triggers;
};

} // namespace Vesk::Animation
