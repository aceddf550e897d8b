#include "engine/core/Engine.hpp"

#include "engine/core/FrameStats.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/sequence/SequenceScheduler.hpp"
#include "engine/tween/TweenManager.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr const char* PERSISTENT_SCENE_NAME = "DontDestroyOnLoad";
// Destroy handlers may destroy more objects; this bounds a runaway chain.
constexpr int MAX_DESTROY_PASSES = 64;

void CollectHierarchy(GameObject& object, std::vector<GameObject*>& objects)
{
    objects.push_back(&object);
    for (GameObject* child : object.Children()) {
        CollectHierarchy(*child, objects);
    }
}

} // namespace

template <class Call>
void Engine::Guarded(std::string_view what, const Component* component, Call&& call)
{
    try {
        call();
    } catch (...) {
        ReportFailure(what, component, std::current_exception());
    }
}

void Engine::ReportFailure(std::string_view what, const Component* component,
                           const std::exception_ptr& error) const
{
    std::string line(what);
    // The call may have destroyed its own component: name the object only while it is registered.
    if (component != nullptr &&
        std::find(_components.begin(), _components.end(), component) != _components.end()) {
        line += " on \"" + component->GetGameObject().GetName() + "\"";
    }
    Log::Error(line + " failed: " + ErrorMessage(error));
}

std::string Engine::ErrorMessage(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}

Engine::Engine(EngineConfig config)
{
    _live.push_back(this);
    MakeCurrent();
    _resources = std::make_unique<Resources>(config.AssetsRoot.empty() ? Resources::FindDefaultRoot()
                                                                       : config.AssetsRoot);
    _sequences = std::make_unique<SequenceScheduler>();
    _tweens = std::make_unique<TweenManager>();
    _activeScene = std::make_unique<Scene>("Untitled", -1);
    _persistentScene = std::make_unique<Scene>(PERSISTENT_SCENE_NAME, -1);
}

Engine::~Engine()
{
    MakeCurrent();
    DestroyScene(*_activeScene);
    DestroyScene(*_persistentScene);
    _pendingDestroyObjects.clear();
    _pendingDestroyComponents.clear();
    _sequences->StopEverything();
    _tweens->KillAll();
    _services.clear();
    _activeScene.reset();
    _persistentScene.reset();
    _singletons.clear();
    std::erase(_live, this);
    _current = nullptr;
    Time::SetActive(nullptr);
    if (!_live.empty()) {
        _live.back()->MakeCurrent();
    }
}

void Engine::MakeCurrent()
{
    _current = this;
    Time::SetActive(&_time);
}

Engine::ActiveScope::ActiveScope(Engine& engine) : _previous(_current)
{
    engine.MakeCurrent();
}

Engine::ActiveScope::~ActiveScope()
{
    if (_previous != nullptr && std::find(_live.begin(), _live.end(), _previous) != _live.end()) {
        _previous->MakeCurrent();
    }
}

Engine& Engine::Current()
{
    if (_current == nullptr) {
        throw std::logic_error("no engine is running");
    }
    return *_current;
}

// --- scenes

void Engine::RegisterScene(std::string name, int buildIndex, SceneBuilder builder)
{
    for (auto& entry : _sceneEntries) {
        if (entry.Name == name) {
            entry.BuildIndex = buildIndex;
            entry.Builder = std::move(builder);
            return;
        }
    }
    _sceneEntries.push_back({std::move(name), buildIndex, std::move(builder)});
}

const Engine::SceneEntry* Engine::FindEntry(std::string_view name) const
{
    for (const auto& entry : _sceneEntries) {
        if (entry.Name == name) {
            return &entry;
        }
    }
    return nullptr;
}

bool Engine::HasScene(std::string_view name) const
{
    return FindEntry(name) != nullptr;
}

bool Engine::HasScene(int buildIndex) const
{
    return buildIndex >= 0 && std::any_of(_sceneEntries.begin(), _sceneEntries.end(),
                                          [buildIndex](const SceneEntry& entry) { return entry.BuildIndex == buildIndex; });
}

bool Engine::LoadScene(std::string_view name)
{
    const SceneEntry* entry = FindEntry(name);
    if (entry == nullptr) {
        Log::Error("Scene \"" + std::string(name) + "\" couldn't be loaded because it is not registered");
        return false;
    }
    _pendingScene = entry;
    return true;
}

bool Engine::LoadScene(int buildIndex)
{
    for (const auto& entry : _sceneEntries) {
        if (entry.BuildIndex == buildIndex && buildIndex >= 0) {
            _pendingScene = &entry;
            return true;
        }
    }
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it is not registered");
    return false;
}

void Engine::ProcessPendingSceneLoad()
{
    if (_pendingScene == nullptr) {
        return;
    }
    const SceneEntry entry = *_pendingScene;
    _pendingScene = nullptr;

    FlushDestroys();
    DestroyScene(*_activeScene);
    _activeScene = std::make_unique<Scene>(entry.Name, entry.BuildIndex);
    BeginConstruction();
    Guarded("The builder of scene \"" + entry.Name + "\"", nullptr, [&] { entry.Builder(*_activeScene); });
    EndConstruction();
    // Objects that removed themselves while waking (singleton duplicates) go before the first frame.
    FlushDestroys();
    Guarded("A listener of the scene load", nullptr, [this] { SceneLoaded.Raise(*_activeScene); });
}

void Engine::DontDestroyOnLoad(GameObject& object)
{
    GameObject* root = &object;
    while (root->GetParent() != nullptr) {
        root = root->GetParent();
    }
    Scene& from = root->GetScene();
    if (&from == _persistentScene.get()) {
        return;
    }
    auto owned = from.DetachRoot(*root);
    if (!owned) {
        return;
    }
    root->MoveToScene(*_persistentScene);
    _persistentScene->AdoptRoot(std::move(owned));
}

void Engine::DestroyScene(Scene& scene)
{
    for (GameObject* root : scene.RootObjects()) {
        DestroyNow(*root);
    }
}

// --- objects

void Engine::MarkPending(GameObject& object)
{
    object.MarkDestroyPending();
    for (const auto& component : object._components) {
        component->MarkDestroyPending();
    }
    for (const auto& child : object._children) {
        MarkPending(*child);
    }
}

void Engine::Destroy(GameObject& object)
{
    if (object._destroyed || object.IsDestroyPending()) {
        return;
    }
    MarkPending(object);
    _pendingDestroyObjects.emplace_back(object);
}

void Engine::Destroy(Component& component)
{
    if (component._destroyed || component.IsDestroyPending()) {
        return;
    }
    component.MarkDestroyPending();
    _pendingDestroyComponents.emplace_back(component);
}

void Engine::DestroyImmediate(GameObject& object)
{
    if (!object._destroyed) {
        DestroyNow(object);
    }
}

GameObject* Engine::Instantiate(const Prefab& prefab, GameObject* parent)
{
    if (!prefab.IsValid()) {
        Log::Error("The object you want to instantiate is null.");
        return nullptr;
    }
    BeginConstruction();
    GameObject& root = GameObject::Create(prefab.GetName(), parent);
    try {
        prefab.Build(root);
    } catch (...) {
        // Left open, the construction would keep every later component asleep.
        EndConstruction();
        throw;
    }
    EndConstruction();
    return root.IsAlive() ? &root : nullptr;
}

void Engine::DestroyNow(GameObject& object)
{
    std::vector<GameObject*> objects;
    CollectHierarchy(object, objects);
    std::vector<Component*> components;
    for (GameObject* each : objects) {
        each->_destroyed = true;
        for (const auto& component : each->_components) {
            components.push_back(component.get());
        }
    }
    for (Component* component : components) {
        if (component->_enableCalled) {
            component->_enableCalled = false;
            Guarded("OnDisable", component, [component] { component->OnDisable(); });
        }
    }
    for (Component* component : components) {
        _sequences->StopAll(*component);
        component->_destroyed = true;
        if (component->_awoken) {
            Guarded("OnDestroy", component, [component] { component->OnDestroy(); });
        }
    }
    for (GameObject* each : objects) {
        each->MarkDestroyed();
    }
    std::unique_ptr<GameObject> owned =
        object._parent ? object._parent->DetachChild(object) : object._scene->DetachRoot(object);
    owned.reset();
}

void Engine::DestroyNow(Component& component)
{
    if (component._destroyed) {
        return;
    }
    if (component._enableCalled) {
        component._enableCalled = false;
        Guarded("OnDisable", &component, [&component] { component.OnDisable(); });
    }
    _sequences->StopAll(component);
    component._destroyed = true;
    if (component._awoken) {
        Guarded("OnDestroy", &component, [&component] { component.OnDestroy(); });
    }
    auto& list = component._gameObject->_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            auto owned = std::move(*it);
            list.erase(it);
            break;
        }
    }
}

void Engine::FlushDestroys()
{
    for (int pass = 0; pass < MAX_DESTROY_PASSES; ++pass) {
        if (_pendingDestroyObjects.empty() && _pendingDestroyComponents.empty()) {
            return;
        }
        auto objects = std::move(_pendingDestroyObjects);
        auto components = std::move(_pendingDestroyComponents);
        _pendingDestroyObjects.clear();
        _pendingDestroyComponents.clear();
        for (auto& object : objects) {
            if (object && !object->_destroyed) {
                DestroyNow(*object);
            }
        }
        for (auto& component : components) {
            if (component && !component->_destroyed) {
                DestroyNow(*component);
            }
        }
    }
    Log::Error("Destroy handlers kept destroying objects; the rest waits for the next frame");
}

// --- life cycle

void Engine::OnComponentAttached(Component& component)
{
    component._registryIndex = _components.size();
    component._registered = true;
    _components.push_back(&component);
    if (component._gameObject->IsDestroyPending()) {
        component.MarkDestroyPending();
    }
    if (_constructionDepth > 0) {
        component._constructing = true;
        _pendingAwake.emplace_back(component);
        return;
    }
    RefreshComponent(component);
}

void Engine::EndConstruction()
{
    if (_constructionDepth == 0 || --_constructionDepth > 0) {
        return;
    }
    auto pending = std::move(_pendingAwake);
    _pendingAwake.clear();
    for (auto& component : pending) {
        if (component) {
            component->_constructing = false;
        }
    }
    for (auto& component : pending) {
        if (component) {
            RefreshComponent(*component);
        }
    }
}

void Engine::RefreshComponent(Component& component)
{
    if (component._destroyed || component._constructing) {
        return;
    }
    GameObject& object = *component._gameObject;
    if (!component._awoken && object.ActiveInHierarchy()) {
        component._awoken = true;
        Guarded("Awake", &component, [&component] { component.Awake(); });
    }
    const bool wanted = component._awoken && component._enabled && !component.IsDestroyPending() &&
                        !component._destroyed && object.ActiveInHierarchy();
    if (wanted && !component._enableCalled) {
        component._enableCalled = true;
        Guarded("OnEnable", &component, [&component] { component.OnEnable(); });
        if (!component._started) {
            _pendingStart.emplace_back(component);
        }
    } else if (!wanted && component._enableCalled) {
        component._enableCalled = false;
        Guarded("OnDisable", &component, [&component] { component.OnDisable(); });
    }
    if (!object.ActiveInHierarchy()) {
        _sequences->StopAll(component);
    }
}

void Engine::RefreshHierarchy(GameObject& object)
{
    if (object._destroyed) {
        return;
    }
    const Ref<GameObject> guard(object);
    // Handlers may add components or children, so walk by index over live lists.
    for (std::size_t i = 0; guard && i < object._components.size(); ++i) {
        RefreshComponent(*object._components[i]);
    }
    for (std::size_t i = 0; guard && i < object._children.size(); ++i) {
        RefreshHierarchy(*object._children[i]);
    }
}

void Engine::Unregister(Component& component)
{
    if (component._registryIndex < _components.size() &&
        _components[component._registryIndex] == &component) {
        _components[component._registryIndex] = nullptr;
        _registryDirty = true;
    }
    component._registered = false;
}

void Engine::CompactRegistry()
{
    if (!_registryDirty) {
        return;
    }
    std::erase(_components, nullptr);
    for (std::size_t i = 0; i < _components.size(); ++i) {
        _components[i]->_registryIndex = i;
    }
    _registryDirty = false;
}

// --- frame loop

void Engine::RunStarts()
{
    auto pending = std::move(_pendingStart);
    _pendingStart.clear();
    for (auto& component : pending) {
        // A component disabled before its first frame starts when it is next enabled.
        if (component && component->_enableCalled && !component->_started) {
            Component* starting = component.Get();
            starting->_started = true;
            Guarded("Start", starting, [starting] { starting->Start(); });
        }
    }
}

void Engine::RunUpdates(bool late)
{
    // Components added during the loop wait for their Start next frame.
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (component == nullptr || !component->_enableCalled || !component->_started) {
            continue;
        }
        if (late) {
            Guarded("LateUpdate", component, [component] { component->LateUpdate(); });
        } else {
            Guarded("Update", component, [component] { component->Update(); });
        }
    }
}

void Engine::RunServices(FrameStage stage)
{
    for (std::size_t i = 0; i < _services.size(); ++i) {
        Guarded("A service's frame stage", nullptr, [this, i, stage] { _services[i]->OnFrameStage(stage); });
    }
}

std::int64_t Engine::SkipIdleFrames(float unscaledDelta, std::int64_t maxFrames)
{
    if (!_pendingStart.empty() || !_pendingAwake.empty() || _pendingScene != nullptr ||
        !_pendingDestroyObjects.empty() || !_pendingDestroyComponents.empty()) {
        return 0;
    }
    std::int64_t skipped = 0;
    // Frame by frame, with the frame loop's own sums, so the clocks match a stepped run exactly.
    while (skipped < maxFrames) {
        TimeState next = _time;
        next.Step(unscaledDelta);
        if (!_sequences->IsIdleAt(next) || !_tweens->IsIdleAfter(next.DeltaTime, next.UnscaledDeltaTime)) {
            break;
        }
        _time = next;
        _tweens->AdvanceIdle(next.DeltaTime, next.UnscaledDeltaTime);
        ++skipped;
    }
    return skipped;
}

void Engine::RunFrame(float unscaledDelta)
{
    const ActiveScope scope(*this);
    const FrameStats::FrameTimer measured(_frameStats);
    Time::BeginFrame(unscaledDelta);
    RunServices(FrameStage::Input);
    RunStarts();
    RunUpdates(false);
    _sequences->Tick();
    Guarded("A tween or delayed call", nullptr, [this] { _tweens->Tick(); });
    RunUpdates(true);
    RunServices(FrameStage::Render);
    Time::SetInEndOfFrame(true);
    _sequences->TickEndOfFrame();
    Time::SetInEndOfFrame(false);
    FlushDestroys();
    ProcessPendingSceneLoad();
    CompactRegistry();
    RunServices(FrameStage::EndOfFrame);
}

} // namespace engine
