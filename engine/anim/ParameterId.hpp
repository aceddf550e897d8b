#pragma once

// An animator parameter's name interned once into a process-wide table, so that
// code setting parameters every frame compares small integers instead of strings.
// The same name always gives the same id; ids are never reused or dropped, so a
// static constant stays valid for the whole process.

#include <string>
#include <string_view>

namespace engine::anim {

class ParameterId
{
public:
    // The id of no name; it matches no parameter.
    constexpr ParameterId() = default;
    explicit ParameterId(std::string_view name) : _index(Intern(name)) {}

    bool IsValid() const { return _index >= 0; }
    int Index() const { return _index; }
    // The interned name; empty for the invalid id.
    const std::string& Name() const;

    friend bool operator==(ParameterId, ParameterId) = default;
    friend auto operator<=>(ParameterId, ParameterId) = default;

private:
    static int Intern(std::string_view name);

    int _index = -1;
};

} // namespace engine::anim
