#pragma once
// Engine: one run of the game. It owns the clock, the scheduler, the loaded scene and the objects
// kept across loads, and the services added to it (EngineService.h). Tests build as many engines as
// they like; the game's static helpers reach the current one through Engine::current(). The newest
// engine becomes current, and runFrame makes its engine current.
//
//   Engine engine({.assetsDir = "assets"});
//   installGame(engine); // src/app/EngineAssembly.h: the services and every component type
//   engine.service<SceneManager>().loadNow("Gameplay");
//   for (int i = 0; i < 60; ++i) engine.runFrame(1.0 / 60.0);

#include "platform/core/ClassWide.h"
#include "platform/core/EngineService.h"
#include "platform/core/HandlerCalls.h"
#include "platform/core/NodeChangeLog.h"
#include "platform/core/ObjectTable.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/Log.h"
#include "platform/time/Clock.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace qf {

class AppServices;
class DeviceClock;
class Input;
class PrefStore;
class Random;
class Scheduler;

namespace detail {
int nextServiceKey();
/// A small number per service type, so that a lookup is an index.
template <class T>
int serviceKey() {
    static const int key = nextServiceKey();
    return key;
}
[[noreturn]] void missingService(const char* typeName);
} // namespace detail

/// Hears the start and the end of every frame, whoever runs it (a replay recorder).
class FrameListener {
public:
    virtual ~FrameListener() = default;
    /// Before anything of the frame, with the seconds runFrame was given.
    virtual void frameBegins(double realSeconds) = 0;
    /// After everything of the frame, its destroys included.
    virtual void frameEnded() = 0;
};

struct EngineConfig {
    std::filesystem::path assetsDir = "assets";
    /// Folder of the preference store; empty keeps the store in memory.
    std::filesystem::path dataDir;
    /// Folder of the content-package cache; empty: packages cannot be fetched.
    std::filesystem::path packageCacheDir;
    std::uint64_t seed = 0;
    bool authoring = false;
    bool echoLog = true;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();
    void makeCurrent();

    const EngineConfig& config() const { return config_; }
    Clock& clock() { return clock_; }
    Log& log() { return log_; }
    /// The nodes moved since the physics world last looked.
    NodeChangeLog& nodeChanges() { return nodeChanges_; }
    TypeRegistry& types() { return types_; }
    ObjectTable& objects() { return objects_; }
    ClassWideStore& classWide() { return classWide_; }
    HandlerCalls& handlerCalls() { return handlerCalls_; }
    Scheduler& scheduler() { return *scheduler_; }
    Random& random() { return *random_; }
    PrefStore& prefs() { return *prefs_; }
    AppServices& app() { return *app_; }
    DeviceClock& deviceClock() { return *deviceClock_; }
    Input& input() { return *input_; }

    /// Adds a service that runs at `stages` (in the order services were added) and at the scene
    /// hooks; services go in the reverse order, after the scene objects.
    template <class T>
    T& addService(std::unique_ptr<T> service, std::initializer_list<FrameStage> stages = {});
    template <class T>
    T* findService() const;
    /// The service of type T; aborts with its name when it was never added.
    template <class T>
    T& service() const;

    /// Runs one frame of `realSeconds` (the documented frame order, docs/lifecycle.md).
    void runFrame(double realSeconds);
    /// One listener to every frame's start and end, or none.
    void setFrameListener(FrameListener* listener) { frameListener_ = listener; }
    /// Called by the front end or the runner before the engine goes: commits the preference store.
    void shutdown();

    // Objects.
    /// A new active object at the end of `parent`'s children (the loaded scene's top by default).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    /// Copies `templ` with its subtree below `parent` (the scene's top if none); references inside
    /// the copy point into the copy. New active components get onCreate and onEnable in the call.
    SceneObject& instantiate(const SceneObject& templ, SceneObject* parent = nullptr);
    SceneObject& instantiate(const SceneObject& templ, SceneObject* parent, const glm::vec3& position,
                             const glm::quat& rotation);
    /// Destroyed at the end of the frame, or after `delay` seconds of game time.
    void destroy(SceneObject& object, double delay = 0.0);
    void destroy(Component& component);
    void keepAcrossLoads(SceneObject& object);

    // Containers: the loaded scene's, the kept objects', and a new detached one for loaders.
    SceneObject& sceneRoot() { return *sceneRoot_; }
    SceneObject& keptRoot() { return *keptRoot_; }
    std::unique_ptr<SceneObject> makeContainer(std::string name);
    /// Tears the loaded scene down (onDisable, onDestroy) and brings `root` to life in its place.
    void installScene(std::unique_ptr<SceneObject> root);

    // Scene-wide lookups over the loaded scene and the kept objects; active objects only.
    SceneObject* findObject(std::string_view name);
    /// The first active object with this tag, in scene order (the loaded scene, then kept objects).
    SceneObject* findWithTag(std::string_view tag);
    /// The first active object tagged "MainCamera".
    SceneObject* mainCamera() { return findWithTag("MainCamera"); }
    template <class T>
    T* findComponent();
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false);
    void forEachObject(const std::function<void(SceneObject&)>& visit, bool includeInactive = true);

private:
    friend class Component;
    friend class SceneObject;

    void addServiceAt(int key, std::unique_ptr<EngineService> service,
                      std::initializer_list<FrameStage> stages);
    void runStage(FrameStage stage, double dt);
    void wake(SceneObject& object);
    void sleep(SceneObject& object);
    void componentAttached(Component& component);
    void componentEnabledChanged(Component& component);
    void queueStart(Component& component);
    void runPendingStarts();
    void runUpdates(unsigned hook);
    void compactUpdaters();
    void endOfFrame();
    void tearDown(SceneObject& object);
    /// onDestroy for everything below that was ever created, depth first; stops its routines.
    void runDestroyHooks(SceneObject& object);
    void forget(Component& component);
    void visit(SceneObject& root, bool includeInactive, const std::function<bool(SceneObject&)>& f);

    EngineConfig config_;
    Log log_;
    NodeChangeLog nodeChanges_; ///< before the objects: it outlives their nodes
    Clock clock_;
    TypeRegistry types_;
    ObjectTable objects_;
    ClassWideStore classWide_;
    HandlerCalls handlerCalls_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Random> random_;
    FrameListener* frameListener_ = nullptr;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<AppServices> app_;
    std::unique_ptr<DeviceClock> deviceClock_;
    std::unique_ptr<Input> input_;
    std::vector<std::unique_ptr<EngineService>> services_;
    std::vector<EngineService*> servicesByKey_;
    std::array<std::vector<EngineService*>, frameStageCount> stageServices_;
    double fixedAccumulator_ = 0.0; ///< game time not yet stepped by physics

    std::unique_ptr<SceneObject> sceneRoot_;
    std::unique_ptr<SceneObject> keptRoot_;
    std::vector<Handle> pendingStarts_;
    std::vector<Handle> startBatch_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::size_t deadUpdaters_ = 0;
    struct PendingDestroy {
        Handle target;
        double due = 0.0;
    };
    std::vector<PendingDestroy> destroys_;
    std::vector<PendingDestroy> destroyBatch_;
    Engine* previous_ = nullptr;
};

template <class T>
T& Engine::addService(std::unique_ptr<T> service, std::initializer_list<FrameStage> stages) {
    T& added = *service;
    addServiceAt(detail::serviceKey<T>(), std::move(service), stages);
    return added;
}

template <class T>
T* Engine::findService() const {
    const auto key = static_cast<std::size_t>(detail::serviceKey<T>());
    return key < servicesByKey_.size() ? static_cast<T*>(servicesByKey_[key]) : nullptr;
}

template <class T>
T& Engine::service() const {
    if (T* found = findService<T>()) return *found;
    detail::missingService(typeid(T).name());
}

template <class T>
T* Engine::findComponent() {
    T* found = nullptr;
    auto search = [&](SceneObject& o) {
        if (!found) found = o.component<T>();
        return !found;
    };
    visit(*sceneRoot_, false, search);
    if (!found) visit(*keptRoot_, false, search);
    return found;
}

template <class T>
std::vector<T*> Engine::findComponents(bool includeInactive) {
    std::vector<T*> out;
    auto collect = [&](SceneObject& o) {
        for (auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return true;
    };
    visit(*sceneRoot_, includeInactive, collect);
    visit(*keptRoot_, includeInactive, collect);
    return out;
}

} // namespace qf
