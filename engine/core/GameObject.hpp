#pragma once

// An object in a scene: a name, an active flag, a transform (position, rotation
// and scale relative to its parent), child objects and attached components.
// Game objects are created through a scene or as children of another object and
// owned by it; destroying one removes its children and components with it.

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector2.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;

class GameObject final : public Object
{
public:
    GameObject(std::string name, Scene& scene);
    ~GameObject() override;

    // Creates an object in the active scene, or as the last child of parent.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);

    // --- activity
    bool ActiveSelf() const { return _activeSelf; }
    // True when this object and all its parents are active.
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // --- hierarchy
    Scene& GetScene() const { return *_scene; }
    GameObject* GetParent() const { return _parent; }
    // Moves the object under a new parent (null: a root of its scene).
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    // The child at an index, or null when out of range.
    GameObject* GetChild(int index) const;
    std::vector<GameObject*> Children() const;
    // A direct child by name, or a path of names separated by '/'; inactive children included.
    GameObject* FindChild(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // True when other is this object or one of its ancestors.
    bool IsChildOf(const GameObject& other) const;

    // --- transform (2D: rotation in degrees about the view axis)
    Vector2 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector2 position) { _localPosition = position; }
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) { _localRotation = degrees; }
    Vector2 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector2 scale) { _localScale = scale; }
    Vector2 Position() const;
    void SetPosition(Vector2 position);
    float Rotation() const;
    void SetRotation(float degrees);
    // The scale in world space, the product of every parent's scale.
    Vector2 LossyScale() const;
    // A point in this object's local space turned into world space.
    Vector2 TransformPoint(Vector2 local) const;
    // A world point turned into this object's local space.
    Vector2 InverseTransformPoint(Vector2 world) const;

    // --- tag and layer, read by ray casts
    const std::string& GetTag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int GetLayer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    // --- components
    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const
    {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->_destroyed) {
                return typed;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> result;
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->_destroyed) {
                result.push_back(typed);
            }
        }
        return result;
    }

    // The first component of the type on this object or its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : _children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> result;
        CollectInChildren<T>(result, includeInactive);
        return result;
    }

    // The first component of the type on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const
    {
        for (const GameObject* object = this; object != nullptr; object = object->_parent) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Engine;
    friend class Scene;

    template <class T>
    void CollectInChildren(std::vector<T*>& result, bool includeInactive) const
    {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (T* own : GetComponents<T>()) {
            result.push_back(own);
        }
        for (const auto& child : _children) {
            child->CollectInChildren<T>(result, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    void MoveToScene(Scene& scene);
    void MarkDestroyed();

    Scene* _scene;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _destroyed = false;
    Vector2 _localPosition{};
    float _localRotation = 0.0f;
    Vector2 _localScale{1.0f, 1.0f};
    std::string _tag = "Untagged";
    int _layer = 0;
};

} // namespace engine
