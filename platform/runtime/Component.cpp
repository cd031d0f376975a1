// Component: the non-template parts (enable flag, routines, timed calls, named handlers).
// Everything that changes the scene goes through the Runtime so the frame contract holds.
#include "platform/runtime/Component.h"

#include "platform/runtime/Assert.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace platform {

Component::~Component() = default;

// Aborts instead of returning null; transform() and runtime() go through here, so they carry the
// same precondition.
SceneObject& Component::object() const {
    TUMBRIX_ASSERT(object_ != nullptr,
                   "component used before it was added to an object (from its constructor?)");
    return *object_;
}

Transform& Component::transform() const {
    return object().transform();
}

Runtime& Component::runtime() const {
    return object().runtime();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled && object_ != nullptr) runtime().startsPending_ = true;
    if (object_ == nullptr || !awoken_ || !object_->activeInHierarchy()) return;
    if (enabled) {
        runtime().ShowComponent(*this);
    } else {
        runtime().HideComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ != nullptr && object_->activeInHierarchy();
}

// The routine runs inside this call up to its first wait, so the returned handle may already read
// Finished.
RoutineHandle Component::StartRoutine(Routine routine) {
    return runtime().routines().Start(*this, std::move(routine));
}

// The null test makes this a no-op on an unattached component, where runtime() would abort.
void Component::StopRoutine(RoutineHandle handle) {
    if (object_ != nullptr) runtime().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (object_ != nullptr) runtime().routines().StopAllOf(*this);
}

// Finished is remembered only for a while: once the slot is reused and the end record overwritten,
// the handle reads Aborted.
RoutineState Component::RoutineStateOf(RoutineHandle handle) const {
    return runtime().routines().StateOf(handle);
}

void Component::Invoke(std::string name, float delaySeconds) {
    // Repeat interval 0 means a single call; InvokeRepeating rejects 0, negatives and NaN, so the
    // two cannot be confused.
    runtime().AddTimedCall(*this, std::move(name), delaySeconds, 0.0f);
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds) {
    TUMBRIX_ASSERT(repeatSeconds > 0.0f, "InvokeRepeating needs a repeat interval above 0");
    runtime().AddTimedCall(*this, std::move(name), delaySeconds, repeatSeconds);
}

void Component::CancelInvoke(std::string_view name) {
    runtime().CancelTimedCalls(*this, name, false);
}

void Component::CancelInvoke() {
    runtime().CancelTimedCalls(*this, {}, true);
}

bool Component::IsInvoking(std::string_view name) const {
    return runtime().HasTimedCall(*this, name, false);
}

bool Component::IsInvoking() const {
    return runtime().HasTimedCall(*this, {}, true);
}

// Replacing in place keeps names unique, which lets the lookups below stop at the first match.
void Component::RegisterHandler(std::string name, MessageHandler handler) {
    for (auto& [key, existing] : handlers_) {
        if (key == name) {
            existing = std::move(handler);
            return;
        }
    }
    handlers_.emplace_back(std::move(name), std::move(handler));
}

bool Component::HasMessage(std::string_view name) const {
    for (const auto& entry : handlers_) {
        if (entry.first == name) return true;
    }
    return false;
}

bool Component::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    for (const auto& entry : handlers_) {
        if (entry.first == name) {
            // A copy: the handler may register handlers and so move the one that is running.
            MessageHandler handler = entry.second;
            // Only the copy runs, so changes to values captured by copy are lost: a mutable
            // counter captured as 0 starts at 0 on each message.
            handler(arg);
            // Leave without touching the loop again, since the handler may have reallocated
            // handlers_. True means a handler was found, even if it dropped a mismatched argument.
            return true;
        }
    }
    return false;
}

// Static, so the wrapper made by RegisterMessage can call it without capturing the component.
void Component::LogArgumentMismatch(std::string_view name, const char* expected) {
    Log("Runtime", "message \"" + std::string(name) + "\" ignored: its handler takes " + expected);
}

}  // namespace platform
