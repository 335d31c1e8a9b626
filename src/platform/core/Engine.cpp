/*
 * Holds one game's state and drives it frame by frame. runFrame advances the clock, then runs
 * service stages, pending onStart calls, updates, delayed calls and routines in a fixed order, and
 * near the end destroys what is due to go. The flags created_, live_, started_ and destroyed_ are
 * updated before the matching hook is called, so a hook that re-enters the engine does not set
 * itself off again. Hooks may change the tree, so the loops that call them go by index or by
 * handle. currentEngine is the process-wide pointer through which handles and class-wide fields
 * find their engine.
 */
#include "platform/core/Engine.h"

#include "platform/core/Component.h"
#include "platform/core/Scheduler.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/AppServices.h"
#include "platform/services/DeviceClock.h"
#include "platform/services/Random.h"
#include "platform/time/FixedSteps.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace qf {

namespace {
Engine* currentEngine = nullptr;
} // namespace

namespace detail {

int nextServiceKey() {
    static int next = 0;
    return next++;
}

void missingService(const char* typeName) {
    std::fprintf(stderr, "engine: no service of type %s was added (see src/app/EngineAssembly.cpp)\n",
                 typeName);
    std::abort();
}

} // namespace detail

Object* resolveHandle(Handle handle) {
    return currentEngine ? currentEngine->objects().resolve(handle) : nullptr;
}

TypeRegistry& typesOf(Engine& engine) {
    return engine.types();
}

ClassWideStore& currentClassWideStore() {
    return Engine::current().classWide();
}

Object::Object(Engine& engine) : engine_(&engine), handle_(engine.objects().add(this)) {}

Object::~Object() {
    engine_->objects().remove(handle_);
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    previous_ = currentEngine;
    currentEngine = this;
    log_.setEcho(config_.echoLog);
    scheduler_ = std::make_unique<Scheduler>(clock_, log_);
    random_ = std::make_unique<Random>(config_.seed);
    prefs_ = config_.dataDir.empty() ? PrefStore::inMemory() : PrefStore::open(config_.dataDir, log_);
    app_ = std::make_unique<AppServices>(config_.authoring);
    deviceClock_ = std::make_unique<DeviceClock>(DeviceClock::fromSystem());
    input_ = std::make_unique<Input>();
    sceneRoot_ = makeContainer("scene");
    keptRoot_ = makeContainer("kept");
    sceneRoot_->live_ = true;
    keptRoot_->live_ = true;
    updaters_.reserve(1024);
    lateUpdaters_.reserve(256);
    pendingStarts_.reserve(256);
    startBatch_.reserve(256);
}

// Order matters: component destructors call forget(), which uses the scheduler, so the scheduler
// is reset after the scene trees. The raw service pointers are cleared before their owners, and
// services go in reverse order of adding, so a later one may still use an earlier one.
Engine::~Engine() {
    makeCurrent();
    shutdown();
    // Scene objects go first, while every service they may call is still there.
    sceneRoot_.reset();
    keptRoot_.reset();
    for (auto& list : stageServices_) list.clear();
    servicesByKey_.clear();
    while (!services_.empty()) services_.pop_back();
    scheduler_.reset();
    currentEngine = previous_ == this ? nullptr : previous_;
}

Engine& Engine::current() {
    if (!currentEngine) {
        std::fputs("engine: no engine is running\n", stderr);
        std::abort();
    }
    return *currentEngine;
}

Engine* Engine::currentOrNull() {
    return currentEngine;
}

void Engine::makeCurrent() {
    currentEngine = this;
}

void Engine::shutdown() {
    if (prefs_) prefs_->commitPending();
}

void Engine::addServiceAt(int key, std::unique_ptr<EngineService> service,
                          std::initializer_list<FrameStage> stages) {
    const auto slot = static_cast<std::size_t>(key);
    if (slot >= servicesByKey_.size()) servicesByKey_.resize(slot + 1, nullptr);
    assert(!servicesByKey_[slot] && "a service type is added once");
    servicesByKey_[slot] = service.get();
    for (FrameStage stage : stages) stageServices_[static_cast<std::size_t>(stage)].push_back(service.get());
    services_.push_back(std::move(service));
}

void Engine::runStage(FrameStage stage, double dt) {
    for (EngineService* service : stageServices_[static_cast<std::size_t>(stage)])
        service->onFrame(stage, dt);
}

std::unique_ptr<SceneObject> Engine::makeContainer(std::string name) {
    auto root = std::make_unique<SceneObject>(*this, std::move(name));
    root->container_ = true;
    return root;
}

// Frame ----------------------------------------------------------------------------------------

void Engine::runFrame(double realSeconds) {
    makeCurrent();
    if (frameListener_) frameListener_->frameBegins(realSeconds);
    clock_.beginFrame(realSeconds);
    deviceClock_->advance(clock_.unscaledDeltaTime());
    const double dt = clock_.deltaTime();
    runStage(FrameStage::FrameStart, dt);
    runPendingStarts();
    input_->beginFrame();
    runStage(FrameStage::Input, dt);
    for (int steps = takeFixedSteps(fixedAccumulator_, dt); steps > 0; --steps)
        runStage(FrameStage::FixedStep, Clock::fixedStep); // physics delivers its calls after its step
    // Components that became live during the input or physics stages start here; runUpdates skips
    // one that has not started, so without this they would lose a frame.
    runPendingStarts();
    runUpdates(HookUpdate);
    scheduler_->runDelayedCalls();
    scheduler_->runRoutines();
    runStage(FrameStage::Navigate, dt);
    runStage(FrameStage::Animate, dt);
    runStage(FrameStage::Tween, dt);
    runUpdates(HookLateUpdate);
    runStage(FrameStage::DebugDraw, dt);
    endOfFrame();
    if (frameListener_) frameListener_->frameEnded();
}

// Runs onStart for what was queued, and for what those hooks queue in turn, batch by batch.
// Swapping lets a hook append to pendingStarts_ while startBatch_ is walked.
void Engine::runPendingStarts() {
    while (!pendingStarts_.empty()) {
        startBatch_.clear();
        startBatch_.swap(pendingStarts_);
        for (Handle h : startBatch_) {
            auto* c = static_cast<Component*>(objects_.resolve(h));
            if (!c) continue;
            c->startQueued_ = false;
            if (c->live_ && !c->started_) {
                c->started_ = true;
                c->onStart();
            }
        }
    }
}

// The count is fixed at entry, so components attached by a hook wait for the next pass, and
// indexing survives the list growing. Null entries are those forget() emptied.
void Engine::runUpdates(unsigned hook) {
    auto& list = hook == HookUpdate ? updaters_ : lateUpdaters_;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->live_ || !c->started_) continue;
        hook == HookUpdate ? c->onUpdate() : c->onLateUpdate();
    }
}

void Engine::endOfFrame() {
    destroyBatch_.clear();
    // The tolerance absorbs rounding in time plus delay: a target due at 2.0000000005 goes at time
    // 2.0 rather than a frame later.
    auto due = [&](const PendingDestroy& d) { return d.due - 1e-9 <= clock_.time(); };
    for (const auto& d : destroys_)
        if (due(d)) destroyBatch_.push_back(d);
    // Taken out before any hook runs, so that a destroy() call from a hook can append to destroys_
    // undisturbed; its target waits for the next frame's end.
    std::erase_if(destroys_, due);
    for (const auto& d : destroyBatch_) {
        Object* target = objects_.resolve(d.target);
        if (auto* object = dynamic_cast<SceneObject*>(target)) {
            tearDown(*object);
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            SceneObject& owner = component->object();
            if (component->live_) {
                component->live_ = false;
                component->onDisable();
            }
            scheduler_->stopAll(*component);
            if (component->created_ && !component->destroyed_) {
                component->destroyed_ = true;
                component->onDestroy();
            }
            auto& list = owner.components_;
            std::erase_if(list, [&](const auto& p) { return p.get() == component; });
        }
    }
    // Compaction waits until here because it shifts indices, which would upset a running
    // runUpdates. With 65 dead slots, counted over both lists, an updater list of 129 leads to
    // compaction (130 is more than 129) and one of 130 does not.
    if (deadUpdaters_ > 64 && deadUpdaters_ * 2 > updaters_.size()) compactUpdaters();
    runStage(FrameStage::EndOfFrame, clock_.deltaTime());
}

// Lifecycle ------------------------------------------------------------------------------------

void Engine::compactUpdaters() {
    auto compact = [](std::vector<Component*>& list, std::size_t Component::*slot) {
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->*slot = i;
    };
    compact(updaters_, &Component::updateSlot_);
    compact(lateUpdaters_, &Component::lateUpdateSlot_);
    deadUpdaters_ = 0;
}

// On an inactive object the component only takes its update slots; wake() runs onCreate later. The
// conditions are tested again after onCreate, which may have disabled the component, deactivated
// the object or already made it live through setEnabled.
void Engine::componentAttached(Component& c) {
    if (c.hooks_ & HookUpdate) {
        c.updateSlot_ = updaters_.size();
        updaters_.push_back(&c);
    }
    if (c.hooks_ & HookLateUpdate) {
        c.lateUpdateSlot_ = lateUpdaters_.size();
        lateUpdaters_.push_back(&c);
    }
    SceneObject& o = c.object();
    if (!o.activeInHierarchy()) return;
    c.created_ = true;
    c.onCreate();
    if (c.enabled_ && !c.live_ && o.activeInHierarchy()) {
        c.live_ = true;
        c.onEnable();
        queueStart(c);
    }
}

void Engine::componentEnabledChanged(Component& c) {
    SceneObject& o = c.object();
    if (!o.activeInHierarchy()) return;
    // The created_ test leaves a component whose onCreate is still to come to wake(), so onEnable
    // never precedes onCreate.
    if (c.enabled_ && !c.live_ && c.created_) {
        c.live_ = true;
        c.onEnable();
        queueStart(c);
    } else if (!c.enabled_ && c.live_) {
        c.live_ = false;
        c.onDisable();
    }
}

void Engine::queueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(c.handle());
}

// Brings a subtree to life, parents before children: for each component onCreate if it has not
// run, then onEnable, then a queued onStart. A disabled component gets onCreate only.
void Engine::wake(SceneObject& o) {
    // Each step re-checks activity: a hook may deactivate the object or change the tree.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        if (!o.activeInHierarchy()) return;
        Component& c = *o.components_[i];
        if (c.destroyed_ || c.destroyRequested_) continue;
        if (!c.created_) {
            c.created_ = true;
            c.onCreate();
            if (!o.activeInHierarchy()) return;
        }
        if (c.enabled_ && !c.live_) {
            c.live_ = true;
            c.onEnable();
            queueStart(c);
        }
    }
    // A hook may move a child away (keepAcrossLoads) or add one, so walk a snapshot. Waking is
    // idempotent, so a child woken elsewhere meanwhile gets nothing twice. A few children are
    // snapshot in place: switching a small object on (a popup, a caption) allocates nothing.
    constexpr std::size_t inPlace = 16;
    std::array<Handle, inPlace> few;
    std::vector<Handle> many;
    const std::size_t count = o.children_.size();
    Handle* children = few.data();
    if (count > inPlace) {
        many.resize(count);
        children = many.data();
    }
    for (std::size_t i = 0; i < count; ++i) children[i] = o.children_[i]->handle();
    for (Handle h : std::span<const Handle>(children, count)) {
        if (!o.activeInHierarchy()) return;
        auto* child = static_cast<SceneObject*>(objects_.resolve(h));
        if (child && child->active_ && child->activeInHierarchy()) wake(*child);
    }
}

// Takes a subtree out of play but leaves created_ and started_ set, so a later wake() repeats
// onEnable alone. Routines end even for components that are not live. Inactive children are
// skipped, as wake() skips them too.
void Engine::sleep(SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        scheduler_->stopAll(c);
        if (c.live_) {
            c.live_ = false;
            c.onDisable();
        }
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
        SceneObject& child = *o.children_[i];
        if (child.active_) sleep(child);
    }
}

void Engine::forget(Component& c) {
    scheduler_->stopAll(c);
    if (c.updateSlot_ != SIZE_MAX) {
        // Nulled, not erased, so that other components' slots stay right and a runUpdates in
        // progress keeps its place.
        updaters_[c.updateSlot_] = nullptr;
        ++deadUpdaters_;
    }
    if (c.lateUpdateSlot_ != SIZE_MAX) {
        lateUpdaters_[c.lateUpdateSlot_] = nullptr;
        ++deadUpdaters_;
    }
}

// Objects --------------------------------------------------------------------------------------

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    SceneObject* owner = parent ? parent : sceneRoot_.get();
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    object->parent_ = owner;
    owner->children_.push_back(std::move(object));
    return ref;
}

void Engine::destroy(SceneObject& object, double delay) {
    if (object.container_) return;
    destroys_.push_back({object.handle(), clock_.time() + std::max(0.0, delay)});
}

void Engine::destroy(Component& component) {
    // Marked, not destroyed: should its object go in the same frame, onDestroy still runs once.
    component.destroyRequested_ = true;
    destroys_.push_back({component.handle(), clock_.time()});
}

// sleep() comes first so that every onDisable in the subtree runs before any onDestroy. Erasing
// from the parent frees the object and all below it, so the caller's reference is dead on return.
void Engine::tearDown(SceneObject& object) {
    if (object.activeInHierarchy()) sleep(object);
    runDestroyHooks(object);
    if (SceneObject* parent = object.parent_) {
        auto& siblings = parent->children_;
        std::erase_if(siblings, [&](const auto& p) { return p.get() == &object; });
    }
}

// Parents go before children. A component whose onCreate has not run gets no onDestroy, and
// destroyed_ holds the others to one call.
void Engine::runDestroyHooks(SceneObject& object) {
    object.destroyPending_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        scheduler_->stopAll(c);
        if (c.created_ && !c.destroyed_) {
            c.destroyed_ = true;
            c.onDestroy();
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) runDestroyHooks(*object.children_[i]);
}

void Engine::keepAcrossLoads(SceneObject& object) {
    // The whole tree moves, not just the object: with C under B under A at the top of the scene,
    // keeping C moves A and all below it.
    SceneObject* top = &object;
    while (top->parent_ && !top->parent_->container_) top = top->parent_;
    if (top->parent_ != keptRoot_.get()) top->setParent(*keptRoot_, true);
}

// Replaces the scene in a set order: services see the new one built, preferences are saved, the
// old scene gets its onDisable and then its onDestroy calls, and services see it torn down.
// Objects under keptRoot_ are left alone. The new scene is woken last, once every service has had
// onBeforeFirstCreate.
void Engine::installScene(std::unique_ptr<SceneObject> root) {
    assert(root && root->container_);
    for (auto& service : services_) service->onSceneBuilt(*root);
    prefs_->commitPending();
    sleep(*sceneRoot_);
    runDestroyHooks(*sceneRoot_); // the old scene stays reachable while its hooks run
    for (auto& service : services_) service->onSceneTornDown(*sceneRoot_);
    // sceneRoot_ already points at the new tree when the old one is freed, so a lookup made from a
    // destructor does not walk a half-deleted scene.
    std::unique_ptr<SceneObject> old = std::exchange(sceneRoot_, std::move(root));
    sceneRoot_->container_ = true;
    sceneRoot_->live_ = true;
    old.reset();
    clock_.markLevelLoaded();
    // Leftover time from the old scene must not become a physics step in the new one.
    fixedAccumulator_ = 0.0;
    for (auto& service : services_) service->onBeforeFirstCreate(*sceneRoot_);
    wake(*sceneRoot_);
}

// Walks depth first, parent before child. A false from f ends the whole walk, while an inactive
// object skips its own branch only. Containers are walked through but not passed to f.
void Engine::visit(SceneObject& root, bool includeInactive, const std::function<bool(SceneObject&)>& f) {
    std::function<bool(SceneObject&)> walk = [&](SceneObject& o) {
        if (!includeInactive && !o.active_) return true;
        if (!o.container_ && !f(o)) return false;
        for (std::size_t i = 0; i < o.children_.size(); ++i)
            if (!walk(*o.children_[i])) return false;
        return true;
    };
    walk(root);
}

void Engine::forEachObject(const std::function<void(SceneObject&)>& f, bool includeInactive) {
    auto all = [&](SceneObject& o) {
        f(o);
        return true;
    };
    visit(*sceneRoot_, includeInactive, all);
    visit(*keptRoot_, includeInactive, all);
}

// Gives the first match in depth-first order among active objects, or null; the current scene wins
// over a kept object of the same name.
SceneObject* Engine::findObject(std::string_view name) {
    SceneObject* found = nullptr;
    auto match = [&](SceneObject& o) {
        if (o.name == name) found = &o;
        return !found;
    };
    visit(*sceneRoot_, false, match);
    if (!found) visit(*keptRoot_, false, match);
    return found;
}

} // namespace qf

namespace qf {

// The same search as findObject, by tag: an inactive object, or one below it, is not found.
SceneObject* Engine::findWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    auto match = [&](SceneObject& o) {
        if (o.tag == tag) found = &o;
        return !found;
    };
    visit(*sceneRoot_, false, match);
    if (!found) visit(*keptRoot_, false, match);
    return found;
}

} // namespace qf
