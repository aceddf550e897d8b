#pragma once

// The host engine: the scenes and their objects, the component life cycle, the
// frame loop, sequences, tweens, the resource store and the platform services.
// Code reaches the current engine through Engine::Current(). Several engines may
// live in one process (two game clients in a test); each has its own scenes,
// clocks, gameplay random stream and singletons, and becomes current while it
// runs a frame.

#include "engine/core/EngineService.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/RandomStream.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/events/Event.hpp"

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class FrameStats;
class Resources;
class SequenceScheduler;
class TweenManager;

struct EngineConfig
{
    // Where the resource store reads from; empty picks the default location.
    std::filesystem::path AssetsRoot;
};

class Engine
{
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent() { return _current != nullptr; }
    // Makes this engine the one Engine::Current(), Time and Random refer to.
    void MakeCurrent();

    // Makes an engine current for a scope and restores the previous one after.
    class ActiveScope
    {
    public:
        explicit ActiveScope(Engine& engine);
        ~ActiveScope();
        ActiveScope(const ActiveScope&) = delete;
        ActiveScope& operator=(const ActiveScope&) = delete;

    private:
        Engine* _previous;
    };

    // --- scenes
    // Registers a scene builder under a name and a build index (-1: reachable by name only).
    void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
    // Queues a scene load for the end of the frame; false (with an error line) for an unknown scene.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // Runs a queued scene load now (the frame loop does this at the end of every frame).
    void ProcessPendingSceneLoad();
    Scene& ActiveScene() { return *_activeScene; }
    // The scene of objects kept across scene loads.
    Scene& PersistentScene() { return *_persistentScene; }
    // Keeps an object's root across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    bool HasScene(std::string_view name) const;
    bool HasScene(int buildIndex) const;
    Event<Scene&> SceneLoaded;

    // --- objects
    // Destroys an object, its children and components at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys an object now, with its OnDisable and OnDestroy calls.
    void DestroyImmediate(GameObject& object);
    // Builds an object from a prefab as a child of parent (null: a root of the active scene).
    GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);

    // Every component of the type, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> result;
        for (Component* component : _components) {
            if (component == nullptr || component->_destroyed || component->IsDestroyPending()) {
                continue;
            }
            auto* typed = dynamic_cast<T*>(component);
            if (typed != nullptr && (includeInactive || component->_enableCalled)) {
                result.push_back(typed);
            }
        }
        return result;
    }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const
    {
        for (Component* component : _components) {
            if (component == nullptr || component->_destroyed || component->IsDestroyPending()) {
                continue;
            }
            auto* typed = dynamic_cast<T*>(component);
            if (typed != nullptr && (includeInactive || component->_enableCalled)) {
                return typed;
            }
        }
        return nullptr;
    }

    // Components added while building are woken only when the build ends, so that
    // a builder can set their references before Awake.
    void BeginConstruction() { ++_constructionDepth; }
    void EndConstruction();

    // --- frame loop
    // Runs one whole frame of the given real length in seconds.
    void RunFrame(float unscaledDelta);
    // Moves the clocks over the coming frames of the given length in which no sequence,
    // tween or delayed call would go on and nothing waits for a frame, without running
    // them; at most maxFrames, and gives how many. The frame after them runs with the
    // clocks it would have had. Component updates and services of the left-out frames
    // do not run, so this suits headless runs whose components keep no time of their own.
    std::int64_t SkipIdleFrames(float unscaledDelta, std::int64_t maxFrames);
    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }
    // Where frames note the CPU time of their stages; null (the default) measures nothing.
    void SetFrameStats(FrameStats* stats) { _frameStats = stats; }
    FrameStats* GetFrameStats() const { return _frameStats; }

    // --- platform
    // A touch platform: the touch-hold and tap paths of the game run. Off on the desktop.
    bool IsMobile() const { return _mobile; }
    void SetMobile(bool mobile) { _mobile = mobile; }

    // --- services
    SequenceScheduler& Sequences() { return *_sequences; }
    TweenManager& Tweens() { return *_tweens; }
    Resources& GetResources() { return *_resources; }
    RandomStream& GameplayRandom() { return _gameplayRandom; }
    // The instance slot of a singleton type.
    Ref<Component>& SingletonSlot(std::type_index type) { return _singletons[type]; }

    template <class T>
    T& AddService(std::unique_ptr<T> service)
    {
        T& ref = *service;
        _services.push_back(std::move(service));
        return ref;
    }

    template <class T>
    T* GetService() const
    {
        for (const auto& service : _services) {
            if (auto* typed = dynamic_cast<T*>(service.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    // The text of a caught exception, for error lines.
    static std::string ErrorMessage(const std::exception_ptr& error);

    // --- called by GameObject and Component
    void OnComponentAttached(Component& component);
    void RefreshComponent(Component& component);
    void RefreshHierarchy(GameObject& object);
    void Unregister(Component& component);

private:
    struct SceneEntry
    {
        std::string Name;
        int BuildIndex;
        SceneBuilder Builder;
    };

    // Runs game code: what it throws becomes an error line naming what failed (and
    // the component's object), so one broken call never ends the frame.
    template <class Call>
    void Guarded(std::string_view what, const Component* component, Call&& call);
    void ReportFailure(std::string_view what, const Component* component,
                       const std::exception_ptr& error) const;

    void RunStarts();
    void RunUpdates(bool late);
    void RunServices(FrameStage stage);
    void FlushDestroys();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void DestroyScene(Scene& scene);
    void CompactRegistry();
    void MarkPending(GameObject& object);
    const SceneEntry* FindEntry(std::string_view name) const;

    static inline Engine* _current = nullptr;
    static inline std::vector<Engine*> _live;

    TimeState _time;
    RandomStream _gameplayRandom;
    std::unordered_map<std::type_index, Ref<Component>> _singletons;

    std::unique_ptr<Resources> _resources;
    std::unique_ptr<SequenceScheduler> _sequences;
    std::unique_ptr<TweenManager> _tweens;
    std::vector<std::unique_ptr<EngineService>> _services;

    std::vector<SceneEntry> _sceneEntries;
    std::unique_ptr<Scene> _activeScene;
    std::unique_ptr<Scene> _persistentScene;
    const SceneEntry* _pendingScene = nullptr;

    std::vector<Component*> _components;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<Component>> _pendingAwake;
    std::vector<Ref<GameObject>> _pendingDestroyObjects;
    std::vector<Ref<Component>> _pendingDestroyComponents;
    bool _registryDirty = false;
    int _constructionDepth = 0;
    bool _quitRequested = false;
    bool _mobile = false;
    FrameStats* _frameStats = nullptr;
};

// Shorthands for the current engine.
inline void Destroy(GameObject& object)
{
    Engine::Current().Destroy(object);
}
inline void Destroy(Component& component)
{
    Engine::Current().Destroy(component);
}

} // namespace engine
