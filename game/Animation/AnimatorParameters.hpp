#pragma once

// The named bools and triggers of one animated object, kept as plain state until the
// animation service plays them: rules set them and tests and views read them.

#include <map>
#include <string>

namespace Vesk::Animation {

class AnimatorParameters
{
public:
    void SetBool(const std::string& name, bool value) { _bools[name] = value; }
    bool GetBool(const std::string& name) const
    {
        const auto it = _bools.find(name);
        return it != _bools.end() && it->second;
    }
    // Arms a trigger until it is consumed or reset.
    void SetTrigger(const std::string& name) { ++_triggers[name]; }
    void ResetTrigger(const std::string& name) { _triggers.erase(name); }
    // True when the trigger is armed.
    bool IsTriggerSet(const std::string& name) const { return _triggers.contains(name); }
    // How often the trigger was set since it was last reset.
    int TriggerCount(const std::string& name) const
    {
        const auto it = _triggers.find(name);
        return it == _triggers.end() ? 0 : it->second;
    }

private:
    std::map<std::string, bool> _bools;
    std::map<std::string, int> _triggers;
};

} // namespace Vesk::Animation
