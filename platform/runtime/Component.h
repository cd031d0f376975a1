// Component: the base of every game behaviour attached to a SceneObject. Lifecycle steps, all
// virtual with empty defaults, called by the runtime in this order:
//   Awake        creation: once, when added (a scene or template build runs it when the build
//                returns, so the builder's field values are in place)
//   OnEnable     shown: after Awake when the object is active in the hierarchy and the component
//                enabled; again each time it becomes so
//   Start        scene start: once, at step 2 of the first frame in which the component is active
//                and enabled, before its first Update (objects made during a frame: next frame)
//   Update       step 3 of every frame, while active and enabled and started
//   LateUpdate   step 5 of every frame, same condition
//   OnDisable    hidden: when it stops being active and enabled (also before OnDestroy)
//   OnDestroy    destroyed: once, at step 8 of the frame in which the object was destroyed
//   OnApplicationPause(bool), OnApplicationQuit: sent by the backend through the Runtime
// Hiding the object aborts the component's routines; disabling only the component does not
// (they keep running). Timed calls (Invoke) survive hiding and end when the object is destroyed.
// Construct with plain values only: object(), transform() and runtime() are valid from Awake on.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Routine.h"

namespace platform {

class SceneObject;
class Transform;
class Runtime;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // --- lifecycle steps ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // --- where it lives ---
    SceneObject& object() const;
    Transform& transform() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    // Runs OnEnable / OnDisable when the change makes the component (in)active.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    template <class T>
    T* GetComponent() const;  // on the same object

    // --- routines (owned by this component) ---
    // Starts `routine` at once. On an object that is not active in the hierarchy the routine does
    // not run: one log line, and the returned handle reads Aborted.
    RoutineHandle StartRoutine(Routine routine);
    // Aborts the routine (and the chain awaiting with it); a handle that names nothing, or a
    // routine that already ended, is ignored. A routine may stop itself: it runs on to its next
    // wait and is destroyed there.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    RoutineState RoutineStateOf(RoutineHandle handle) const;

    // --- timed calls of the component's own named operations (see RegisterMessage) ---
    // Calls operation `name` with no argument at step 4 of the first later frame whose time has
    // reached now + delay. An operation missing at that time is logged and skipped.
    void Invoke(std::string name, float delaySeconds);
    // Like Invoke, then again every `repeatSeconds` (> 0) until cancelled.
    void InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();  // all of this component
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // --- named operations and messages ---
    // Registers `handler` for the named message / operation `name` (a second registration of the
    // same name replaces the first). The handler may take nothing, a const MessageArg&, or one of
    // int, float, bool, std::string, void*: a message carrying another type is logged and dropped.
    template <class F>
    void RegisterMessage(std::string name, F&& handler);
    bool HasMessage(std::string_view name) const;
    // Calls the handler of `name` if there is one; returns whether there was.
    bool ReceiveMessage(std::string_view name, const MessageArg& arg);

private:
    friend class SceneObject;
    friend class Runtime;
    friend class RoutineScheduler;

    void RegisterHandler(std::string name, MessageHandler handler);
    static void LogArgumentMismatch(std::string_view name, const char* expected);

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool shown_ = false;  // OnEnable ran and OnDisable has not yet
    int routineCount_ = 0;
    std::vector<std::pair<std::string, MessageHandler>> handlers_;
};

namespace detail {
// The one parameter type of a message handler (a lambda or a function pointer), cv/ref removed.
template <class F>
struct HandlerArg : HandlerArg<decltype(&F::operator())> {};
template <class C, class R, class A>
struct HandlerArg<R (C::*)(A) const> {
    using type = std::remove_cvref_t<A>;
};
template <class C, class R, class A>
struct HandlerArg<R (C::*)(A)> {
    using type = std::remove_cvref_t<A>;
};
template <class R, class A>
struct HandlerArg<R (*)(A)> {
    using type = std::remove_cvref_t<A>;
};
}  // namespace detail

template <class F>
void Component::RegisterMessage(std::string name, F&& handler) {
    using Fn = std::decay_t<F>;
    if constexpr (std::is_invocable_v<Fn&>) {
        RegisterHandler(std::move(name),
                        [fn = Fn(std::forward<F>(handler))](const MessageArg&) mutable { fn(); });
    } else {
        using A = typename detail::HandlerArg<Fn>::type;
        if constexpr (std::is_same_v<A, MessageArg>) {
            RegisterHandler(std::move(name), MessageHandler(std::forward<F>(handler)));
        } else {
            static_assert(std::is_same_v<A, int> || std::is_same_v<A, float> || std::is_same_v<A, bool> ||
                              std::is_same_v<A, std::string> || std::is_same_v<A, void*>,
                          "a message handler takes nothing, a MessageArg, int, float, bool, "
                          "std::string or void*");
            auto typed = [fn = Fn(std::forward<F>(handler)), key = name](const MessageArg& arg) mutable {
                if (const A* value = std::get_if<A>(&arg)) {
                    fn(*value);
                } else {
                    LogArgumentMismatch(key, std::is_same_v<A, int>           ? "int"
                                             : std::is_same_v<A, float>       ? "float"
                                             : std::is_same_v<A, bool>        ? "bool"
                                             : std::is_same_v<A, std::string> ? "string"
                                                                              : "pointer");
                }
            };
            RegisterHandler(std::move(name), MessageHandler(std::move(typed)));
        }
    }
}

}  // namespace platform
