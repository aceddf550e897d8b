#pragma once

// An object template: a name and a builder that fills a fresh object with its
// components and children. Instantiating a prefab runs the builder, then wakes
// the new components, so the builder can wire references first.

#include <functional>
#include <string>

namespace engine {

class GameObject;

class Prefab
{
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

    bool IsValid() const { return static_cast<bool>(_builder); }
    const std::string& GetName() const { return _name; }
    void Build(GameObject& root) const { _builder(root); }

private:
    std::string _name;
    Builder _builder;
};

} // namespace engine
