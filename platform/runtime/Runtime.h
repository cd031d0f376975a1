// Runtime: owns every SceneObject, the frame time, the routine scheduler, the timed calls, the
// scene registry and loader, and the random generator. One per game run; tests make their own.
// RunFrame(deltaTime, render) is the backend's frame entry point, called once per frame right
// after the backend has pumped its input events (step 1). Inside RunFrame, in this order:
//   2  Start of every active, enabled component that has not started (objects made during
//      step 2 itself are started in the same pass)
//   3  Update of every started, active, enabled component (objects in creation order,
//      components in the order they were added)
//   4  routines whose wait is over (WaitSeconds, NextFrame), then timed calls that are due
//      (earliest due first)
//   5  LateUpdate, same condition as Update
//   6  the render callback
//   7  routines waiting for EndOfFrame
//   8  destruction of every object whose Destroy was requested (hidden step, destroyed step),
//      then a requested scene load: every root not marked to survive is destroyed the same way,
//      then the new scene's builder runs; destruction requested by its creation steps (a
//      duplicate singleton removing itself) is carried out at once, before any Start
// Objects created during a frame get their Start at step 2 of the next frame. The object list
// is never changed while it is walked: creation appends, destruction waits for step 8.
// Not thread-safe: one thread, the one that calls RunFrame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/FunctionRef.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace platform {

using RenderCallback = FunctionRef<void()>;

class Runtime {
public:
    // The new runtime becomes Current() until it is destroyed (then the previous one is again).
    explicit Runtime(std::uint64_t randomSeed = 1);
    ~Runtime();  // destroys every object (hidden and destroyed steps), aborting all routines
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of the running game, for the few class-level operations of the game
    // (singletons made on first request, a global find). nullptr when none exists.
    static Runtime* Current();

    // --- the frame ---
    void RunFrame(float deltaTime, RenderCallback render = nullptr);
    bool inFrame() const { return inFrame_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }

    // --- objects ---
    // A new, active, empty object (no components) at the parent's origin, or the scene origin.
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // A copy of `tmpl` named after it, built under `parent` at the template's own local pose.
    SceneObject* Instantiate(const ObjectTemplate& tmpl, Transform* parent = nullptr);
    // The same, then placed at scene position `position` and scene rotation `rotation`.
    SceneObject* Instantiate(const ObjectTemplate& tmpl, const glm::vec3& position, const glm::quat& rotation,
                             Transform* parent = nullptr);
    // First object, in creation order, that is active in the hierarchy, not being destroyed and
    // named `name`; nullptr when none.
    SceneObject* FindObject(std::string_view name) const;
    // First component of type T on an active, not-being-destroyed object; nullptr when none.
    template <class T>
    T* FindComponent() const;
    std::size_t objectCount() const { return objects_.size(); }
    // Every live object in creation order (includes inactive ones and ones being destroyed).
    std::vector<SceneObject*> Objects() const;

    // Runs `fn` as a build: creation steps (Awake, OnEnable) of everything made inside run in
    // creation order when the outermost build returns. Scene builders and template builders run
    // this way; use it for any code that makes objects and then wires their fields.
    template <class Fn>
    void Build(Fn&& fn) {
        BeginBuild();
        fn();
        EndBuild();
    }

    // --- scenes ---
    SceneRegistry& scenes() { return scenes_; }
    const SceneRegistry& scenes() const { return scenes_; }
    int RegisterScene(std::string name, SceneBuilder builder) {
        return scenes_.Add(std::move(name), std::move(builder));
    }
    // Requests a load at step 8 of this frame (the next frame when called between frames).
    // An unknown name or index logs one line and changes nothing; the last request wins.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    // Loads at once; only between frames (boot and tests). Asserts inside RunFrame.
    void LoadSceneNow(std::string_view name);
    void LoadSceneNow(int buildIndex);
    const std::string& activeSceneName() const { return activeSceneName_; }
    int activeSceneIndex() const { return activeSceneIndex_; }  // -1 before the first load
    bool sceneLoadPending() const { return pendingScene_ >= 0; }

    // --- application events, sent by the backend ---
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    // The game asks the backend to end the program; the backend reads quitRequested().
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // A close of the window that the game may hold off (the map editor asks about unsaved edits
    // first): the backend ends the program on a close only when AllowsQuit() is true. A guard
    // answering false keeps it running; the game may call RequestQuit later, which is never held.
    // An empty guard (the default) allows every close.
    void SetQuitGuard(std::function<bool()> guard) { quitGuard_ = std::move(guard); }
    bool AllowsQuit() { return !quitGuard_ || quitGuard_(); }

    RoutineScheduler& routines() { return *routines_; }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend class RoutineScheduler;

    struct TimedCall {
        Component* owner;  // nullptr: cancelled, removed after the pass
        std::string name;
        double due;
        double repeat;  // <= 0: once
        std::int64_t frameRegistered;
    };

    void BeginBuild();
    void EndBuild();
    void RunCreationSteps(Component& c);
    // Recomputes activeInHierarchy of `obj` from its flag and its parent and runs the shown /
    // hidden steps of the subtree where it changed.
    void RefreshActive(SceneObject& obj);
    void ShowComponent(Component& c);
    void HideComponent(Component& c);
    void RequestDestroy(SceneObject& obj);
    void FlushDestroyed();
    void DestroyNow(SceneObject& obj);
    void PerformSceneLoad(int index);
    void RunTimedCalls();
    void AddTimedCall(Component& owner, std::string name, float delay, float repeat);
    void CancelTimedCalls(const Component& owner, std::string_view name, bool all);
    bool HasTimedCall(const Component& owner, std::string_view name, bool all) const;

    Time time_;
    Random random_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> pendingCreation_;
    std::vector<std::size_t> buildStarts_;  // start of each running outermost build's segment
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<TimedCall> timedCalls_;
    std::vector<std::size_t> dueCalls_;  // scratch of RunTimedCalls, kept for its capacity
    std::string callName_;               // scratch of RunTimedCalls, kept for its capacity
    SceneRegistry scenes_;
    std::string activeSceneName_;
    int activeSceneIndex_ = -1;
    int pendingScene_ = -1;
    int buildDepth_ = 0;
    int activationWalkDepth_ = 0;
    bool inFrame_ = false;
    // Whether a component may have become ready to start since the last start pass (made, awoken,
    // enabled or shown with its object): the pass walks every object only then.
    bool startsPending_ = true;
    bool flushing_ = false;
    bool quitRequested_ = false;
    std::function<bool()> quitGuard_;
    std::uint64_t nextObjectId_ = 1;
    Runtime* previous_ = nullptr;
};

template <class T>
T* Runtime::FindComponent() const {
    for (const auto& obj : objects_) {
        if (!obj->activeInHierarchy() || obj->destroyRequested()) continue;
        if (T* t = obj->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace platform
