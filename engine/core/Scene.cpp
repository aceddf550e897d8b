#include "engine/core/Scene.hpp"

#include "engine/core/GameObject.hpp"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex)
{}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name)
{
    auto object = std::make_unique<GameObject>(std::move(name), *this);
    GameObject& ref = *object;
    _roots.push_back(std::move(object));
    return ref;
}

std::vector<GameObject*> Scene::RootObjects() const
{
    std::vector<GameObject*> result;
    result.reserve(_roots.size());
    for (const auto& root : _roots) {
        result.push_back(root.get());
    }
    return result;
}

GameObject* Scene::FindRoot(std::string_view name) const
{
    for (const auto& root : _roots) {
        if (root->GetName() == name) {
            return root.get();
        }
    }
    return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object)
{
    _roots.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& object)
{
    const int index = RootIndex(object);
    if (index < 0) {
        return nullptr;
    }
    auto owned = std::move(_roots[static_cast<std::size_t>(index)]);
    _roots.erase(_roots.begin() + index);
    return owned;
}

int Scene::RootIndex(const GameObject& object) const
{
    for (std::size_t i = 0; i < _roots.size(); ++i) {
        if (_roots[i].get() == &object) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Scene::MoveRoot(GameObject& object, int index)
{
    auto owned = DetachRoot(object);
    if (!owned) {
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(_roots.size()));
    _roots.insert(_roots.begin() + index, std::move(owned));
}

} // namespace engine
