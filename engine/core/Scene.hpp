#pragma once

// A loaded scene: a name, a build index and its root objects. Scenes are built in
// code by registered builders; loading one destroys the objects of the scene
// before it, except those kept across scene loads.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene
{
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return _name; }
    // The index in the build's scene list, or -1 for scenes outside it.
    int GetBuildIndex() const { return _buildIndex; }

    // Creates a root object in this scene.
    GameObject& CreateObject(std::string name);
    std::vector<GameObject*> RootObjects() const;
    // The first root object with the name, or null.
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class Engine;
    friend class GameObject;

    void AdoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> DetachRoot(GameObject& object);
    int RootIndex(const GameObject& object) const;
    void MoveRoot(GameObject& object, int index);

    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

} // namespace engine
