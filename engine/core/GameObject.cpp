#include "engine/core/GameObject.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

#include <algorithm>

namespace engine {
namespace {

float SafeDivide(float value, float by)
{
    return by == 0.0f ? 0.0f : value / by;
}

} // namespace

GameObject::GameObject(std::string name, Scene& scene) : _scene(&scene)
{
    SetName(std::move(name));
}

GameObject::~GameObject()
{
    // Children first, then our own components, while this object is still whole.
    _children.clear();
    _components.clear();
}

GameObject& GameObject::Create(std::string name, GameObject* parent)
{
    if (parent == nullptr) {
        return Engine::Current().ActiveScene().CreateObject(std::move(name));
    }
    auto child = std::make_unique<GameObject>(std::move(name), *parent->_scene);
    child->_parent = parent;
    GameObject& ref = *child;
    parent->_children.push_back(std::move(child));
    return ref;
}

bool GameObject::ActiveInHierarchy() const
{
    for (const GameObject* object = this; object != nullptr; object = object->_parent) {
        if (!object->_activeSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    if (Engine::HasCurrent()) {
        Engine::Current().RefreshHierarchy(*this);
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays)
{
    if (parent == _parent) {
        return;
    }
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("Cannot parent \"" + GetName() + "\" under its own descendant \"" + parent->GetName() +
                   "\"");
        return;
    }
    const Vector2 worldPosition = Position();
    const float worldRotation = Rotation();
    const Vector2 worldScale = LossyScale();

    std::unique_ptr<GameObject> owned = _parent ? _parent->DetachChild(*this) : _scene->DetachRoot(*this);
    if (!owned) {
        return;
    }
    _parent = parent;
    if (parent != nullptr) {
        if (parent->_scene != _scene) {
            MoveToScene(*parent->_scene);
        }
        parent->_children.push_back(std::move(owned));
    } else {
        _scene->AdoptRoot(std::move(owned));
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector2 parentScale = parent ? parent->LossyScale() : Vector2{1.0f, 1.0f};
        _localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y)};
    }
    if (Engine::HasCurrent()) {
        Engine::Current().RefreshHierarchy(*this);
    }
}

GameObject* GameObject::GetChild(int index) const
{
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return _children[static_cast<std::size_t>(index)].get();
}

std::vector<GameObject*> GameObject::Children() const
{
    std::vector<GameObject*> result;
    result.reserve(_children.size());
    for (const auto& child : _children) {
        result.push_back(child.get());
    }
    return result;
}

GameObject* GameObject::FindChild(std::string_view path) const
{
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : _children) {
        if (child->GetName() == head) {
            if (slash == std::string_view::npos) {
                return child.get();
            }
            if (GameObject* found = child->FindChild(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

int GameObject::GetSiblingIndex() const
{
    if (_parent == nullptr) {
        return _scene->RootIndex(*this);
    }
    for (std::size_t i = 0; i < _parent->_children.size(); ++i) {
        if (_parent->_children[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index)
{
    if (_parent == nullptr) {
        _scene->MoveRoot(*this, index);
        return;
    }
    auto owned = _parent->DetachChild(*this);
    auto& siblings = _parent->_children;
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(owned));
}

void GameObject::SetAsLastSibling()
{
    SetSiblingIndex(_parent ? _parent->ChildCount() : static_cast<int>(_scene->_roots.size()));
}

bool GameObject::IsChildOf(const GameObject& other) const
{
    for (const GameObject* object = this; object != nullptr; object = object->_parent) {
        if (object == &other) {
            return true;
        }
    }
    return false;
}

Vector2 GameObject::Position() const
{
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void GameObject::SetPosition(Vector2 position)
{
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
}

float GameObject::Rotation() const
{
    return _parent ? _parent->Rotation() + _localRotation : _localRotation;
}

void GameObject::SetRotation(float degrees)
{
    _localRotation = _parent ? degrees - _parent->Rotation() : degrees;
}

Vector2 GameObject::LossyScale() const
{
    return _parent ? _parent->LossyScale().Scaled(_localScale) : _localScale;
}

Vector2 GameObject::TransformPoint(Vector2 local) const
{
    const Vector2 inParent = _localPosition + local.Scaled(_localScale).Rotated(_localRotation);
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

Vector2 GameObject::InverseTransformPoint(Vector2 world) const
{
    const Vector2 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    const Vector2 unrotated = (inParent - _localPosition).Rotated(-_localRotation);
    return {SafeDivide(unrotated.x, _localScale.x), SafeDivide(unrotated.y, _localScale.y)};
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    component->_gameObject = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    Engine::Current().OnComponentAttached(ref);
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child)
{
    for (auto it = _children.begin(); it != _children.end(); ++it) {
        if (it->get() == &child) {
            auto owned = std::move(*it);
            _children.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void GameObject::MoveToScene(Scene& scene)
{
    _scene = &scene;
    for (const auto& child : _children) {
        child->MoveToScene(scene);
    }
}

void GameObject::MarkDestroyed()
{
    _destroyed = true;
    MarkDead();
}

} // namespace engine
