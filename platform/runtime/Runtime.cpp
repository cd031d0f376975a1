// Runtime: the frame loop (see Runtime.h for the step order), object creation, showing and
// hiding, deferred destruction, scene loads and timed calls. Walks use indices and re-read the
// sizes because creation appends during a walk; nothing is removed before step 8.
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/Assert.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RoutineScheduler.h"

namespace platform {

namespace {
Runtime* g_current = nullptr;
constexpr double kDeadlineSlack = 1e-5;  // same rule as routine waits (Routine.cpp)
}  // namespace

Runtime* Runtime::Current() {
    return g_current;
}

Runtime::Runtime(std::uint64_t randomSeed)
    : random_(randomSeed), routines_(std::make_unique<RoutineScheduler>(*this)), previous_(g_current) {
    g_current = this;
}

Runtime::~Runtime() {
    TUMBRIX_ASSERT(!inFrame_, "Runtime destroyed from inside its own frame");
    // Destroying may run game code that makes objects; a few passes settle it.
    for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            SceneObject& obj = *objects_[i];
            if (obj.transform().parent() == nullptr) RequestDestroy(obj);
        }
        FlushDestroyed();
    }
    timedCalls_.clear();
    routines_.reset();
    objects_.clear();
    if (g_current == this) g_current = previous_;
}

// ---------------------------------------------------------------- the frame

void Runtime::RunFrame(float deltaTime, RenderCallback render) {
    TUMBRIX_ASSERT(!inFrame_, "RunFrame called from inside a frame");
    TUMBRIX_ASSERT(std::isfinite(deltaTime) && deltaTime >= 0.0f,
                   "RunFrame needs a finite, non-negative frame time");
    inFrame_ = true;
    time_.deltaTime_ = deltaTime;
    time_.time_ += static_cast<double>(deltaTime);
    ++time_.frameCount_;

    // 2: scene start. Objects made by a Start are appended and started in this same pass; a
    // component made ready behind the pass (by a Start, on an earlier object) starts next frame.
    const bool startsPending = startsPending_;
    startsPending_ = false;
    for (std::size_t i = 0; startsPending && i < objects_.size(); ++i) {
        SceneObject* obj = objects_[i].get();
        for (std::size_t j = 0; j < obj->components_.size(); ++j) {
            if (!obj->activeInHierarchy_ || obj->destroyRequested_) break;
            Component* c = obj->components_[j].get();
            if (c->enabled_ && c->awoken_ && !c->started_) {
                c->started_ = true;
                c->Start();
            }
        }
    }
    // 3: per-frame step.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* obj = objects_[i].get();
        for (std::size_t j = 0; j < obj->components_.size(); ++j) {
            if (!obj->activeInHierarchy_ || obj->destroyRequested_) break;
            Component* c = obj->components_[j].get();
            if (c->enabled_ && c->started_) c->Update();
        }
    }
    // 4: routines whose wait is over, then timed calls that are due.
    routines_->ResumeFrameWaits();
    RunTimedCalls();
    // 5: after-update step.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* obj = objects_[i].get();
        for (std::size_t j = 0; j < obj->components_.size(); ++j) {
            if (!obj->activeInHierarchy_ || obj->destroyRequested_) break;
            Component* c = obj->components_[j].get();
            if (c->enabled_ && c->started_) c->LateUpdate();
        }
    }
    // 6: render.
    if (render) render();
    // 7: end-of-frame routines.
    routines_->ResumeEndOfFrame();
    // 8: destruction, then a requested scene load.
    FlushDestroyed();
    if (pendingScene_ >= 0) {
        const int scene = pendingScene_;
        pendingScene_ = -1;
        PerformSceneLoad(scene);
    }
    inFrame_ = false;
}

// ---------------------------------------------------------------- objects

SceneObject* Runtime::CreateObject(std::string name, Transform* parent) {
    TUMBRIX_ASSERT(parent == nullptr || !parent->object().destroyed_,
                   "CreateObject under a destroyed object");
    std::unique_ptr<SceneObject> owned(new SceneObject(this, std::move(name), nextObjectId_++));
    SceneObject* obj = owned.get();
    objects_.push_back(std::move(owned));
    if (parent != nullptr) {
        obj->transform_.parent_ = parent;
        parent->children_.push_back(&obj->transform_);
        obj->activeInHierarchy_ = parent->object().activeInHierarchy_;
        obj->destroyRequested_ = parent->object().destroyRequested_;
    }
    return obj;
}

SceneObject* Runtime::Instantiate(const ObjectTemplate& tmpl, Transform* parent) {
    SceneObject* obj = nullptr;
    Build([&] {
        obj = CreateObject(tmpl.name, parent);
        if (tmpl.build) tmpl.build(*obj);
    });
    return obj;
}

SceneObject* Runtime::Instantiate(const ObjectTemplate& tmpl, const glm::vec3& position,
                                  const glm::quat& rotation, Transform* parent) {
    SceneObject* obj = nullptr;
    Build([&] {
        obj = CreateObject(tmpl.name, parent);
        if (tmpl.build) tmpl.build(*obj);
        obj->transform().SetPositionAndRotation(position, rotation);
    });
    return obj;
}

SceneObject* Runtime::FindObject(std::string_view name) const {
    for (const auto& obj : objects_) {
        if (obj->activeInHierarchy_ && !obj->destroyRequested_ && obj->name_ == name) return obj.get();
    }
    return nullptr;
}

std::vector<SceneObject*> Runtime::Objects() const {
    std::vector<SceneObject*> out;
    out.reserve(objects_.size());
    for (const auto& obj : objects_) out.push_back(obj.get());
    return out;
}

void Runtime::BeginBuild() {
    if (buildDepth_ == 0) buildStarts_.push_back(pendingCreation_.size());
    ++buildDepth_;
}

void Runtime::EndBuild() {
    TUMBRIX_ASSERT(buildDepth_ > 0, "EndBuild without BeginBuild");
    if (--buildDepth_ > 0) return;
    const std::size_t start = buildStarts_.back();
    buildStarts_.pop_back();
    // Creation steps may make objects themselves: outside a build those run at once; a build
    // they open flushes its own segment past ours and truncates back to it.
    for (std::size_t i = start; i < pendingCreation_.size(); ++i) RunCreationSteps(*pendingCreation_[i]);
    pendingCreation_.resize(start);
}

void Runtime::RunCreationSteps(Component& c) {
    if (c.awoken_ || c.object_->destroyed_) return;
    c.awoken_ = true;
    startsPending_ = true;
    c.Awake();
    if (c.enabled_ && c.object_->activeInHierarchy_) ShowComponent(c);
}

void Runtime::ShowComponent(Component& c) {
    if (!c.awoken_ || c.shown_) return;
    c.shown_ = true;
    c.OnEnable();
}

void Runtime::HideComponent(Component& c) {
    if (!c.shown_) return;
    c.shown_ = false;
    c.OnDisable();
}

void Runtime::RefreshActive(SceneObject& root) {
    // Pass 1 settles the flags of the whole subtree, so every OnEnable/OnDisable sees the final
    // state; pass 2 runs the steps. A nested SetActive from a step settles its own part; pass 2
    // then skips objects whose state is no longer the one recorded here.
    struct Change {
        SceneObject* obj;
        bool nowActive;
    };
    std::vector<Change> changes;
    auto settle = [&](auto&& self, SceneObject& obj) -> void {
        const Transform* parent = obj.transform_.parent_;
        const bool desired = obj.activeSelf_ && (parent == nullptr || parent->object().activeInHierarchy_);
        if (desired == obj.activeInHierarchy_) return;
        obj.activeInHierarchy_ = desired;
        if (desired) startsPending_ = true;
        changes.push_back({&obj, desired});
        for (Transform* child : obj.transform_.children_) self(self, child->object());
    };
    settle(settle, root);
    if (changes.empty()) return;
    ++activationWalkDepth_;
    for (const Change& change : changes) {
        SceneObject& obj = *change.obj;
        if (obj.activeInHierarchy_ != change.nowActive || obj.destroyed_) continue;
        for (std::size_t j = 0; j < obj.components_.size(); ++j) {
            if (obj.activeInHierarchy_ != change.nowActive) break;
            Component& c = *obj.components_[j];
            if (change.nowActive) {
                if (c.enabled_) ShowComponent(c);
            } else {
                HideComponent(c);
                routines_->StopAllOf(c);
            }
        }
    }
    --activationWalkDepth_;
}

void Runtime::RequestDestroy(SceneObject& obj) {
    if (obj.destroyed_) return;
    const bool queued = obj.destroyRequested_;
    auto mark = [](auto&& self, SceneObject& o) -> void {
        o.destroyRequested_ = true;
        for (Transform* child : o.transform_.children_) self(self, child->object());
    };
    mark(mark, obj);
    if (!queued) destroyQueue_.push_back(&obj);
}

void Runtime::FlushDestroyed() {
    if (destroyQueue_.empty()) return;
    TUMBRIX_ASSERT(!flushing_, "destruction flush re-entered");
    flushing_ = true;
    // Steps of destroyed objects may destroy more; the queue grows and this loop takes them too.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        // A queued child whose parent is going too goes with it, so parents come first.
        SceneObject* top = destroyQueue_[i];
        while (top->transform_.parent_ != nullptr && top->transform_.parent_->object().destroyRequested_) {
            top = &top->transform_.parent_->object();
        }
        if (!top->destroyed_) DestroyNow(*top);
    }
    destroyQueue_.clear();
    // Objects that were moved out from under a destroyed parent still carry its request.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& obj = *objects_[i];
        if (obj.destroyRequested_ && !obj.destroyed_) DestroyNow(obj);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (objects_[i]->destroyed_) {
            graveyard_.push_back(std::move(objects_[i]));
        } else {
            if (kept != i) objects_[kept] = std::move(objects_[i]);
            ++kept;
        }
    }
    objects_.resize(kept);
    flushing_ = false;
    graveyard_.clear();  // component destructors run here, after the list is consistent again
}

void Runtime::DestroyNow(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    auto collect = [&](auto&& self, SceneObject& o) -> void {
        if (o.destroyed_) return;
        subtree.push_back(&o);
        for (Transform* child : o.transform_.children_) self(self, child->object());
    };
    collect(collect, root);
    // Hidden step (parents first), routines and timed calls end.
    for (SceneObject* o : subtree) {
        for (std::size_t j = 0; j < o->components_.size(); ++j) {
            Component& c = *o->components_[j];
            HideComponent(c);
            routines_->StopAllOf(c);
            CancelTimedCalls(c, {}, true);
        }
    }
    // Destroyed step (parents first).
    for (SceneObject* o : subtree) {
        for (std::size_t j = 0; j < o->components_.size(); ++j) {
            Component& c = *o->components_[j];
            if (c.awoken_) c.OnDestroy();
            routines_->StopAllOf(c);  // OnDestroy cannot start one on a hidden object; be sure anyway
            CancelTimedCalls(c, {}, true);
        }
    }
    for (SceneObject* o : subtree) {
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
    }
    root.transform_.DetachFromParent();
    // Children made under the subtree by its own steps go with it.
    for (SceneObject* o : subtree) {
        for (std::size_t k = 0; k < o->transform_.children_.size(); ++k) {
            SceneObject& child = o->transform_.children_[k]->object();
            if (!child.destroyed_) DestroyNow(child);
        }
    }
}

// ---------------------------------------------------------------- scenes

void Runtime::LoadScene(std::string_view name) {
    const int index = scenes_.IndexOf(name);
    if (index < 0) {
        Log("Scene", "LoadScene: no scene named \"" + std::string(name) + "\" in the build");
        return;
    }
    pendingScene_ = index;
}

void Runtime::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= scenes_.count()) {
        Log("Scene", "LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    pendingScene_ = buildIndex;
}

void Runtime::LoadSceneNow(std::string_view name) {
    TUMBRIX_ASSERT(!inFrame_, "LoadSceneNow inside a frame; use LoadScene");
    const int index = scenes_.IndexOf(name);
    if (index < 0) {
        Log("Scene", "LoadScene: no scene named \"" + std::string(name) + "\" in the build");
        return;
    }
    PerformSceneLoad(index);
}

void Runtime::LoadSceneNow(int buildIndex) {
    TUMBRIX_ASSERT(!inFrame_, "LoadSceneNow inside a frame; use LoadScene");
    if (buildIndex < 0 || buildIndex >= scenes_.count()) {
        Log("Scene", "LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    PerformSceneLoad(buildIndex);
}

void Runtime::PerformSceneLoad(int index) {
    FlushDestroyed();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& obj = *objects_[i];
        if (obj.transform_.parent_ == nullptr && !obj.survivesLoad_) RequestDestroy(obj);
    }
    FlushDestroyed();
    activeSceneIndex_ = index;
    activeSceneName_ = scenes_.NameAt(index);
    const SceneBuilder builder = scenes_.BuilderAt(index);  // a copy: the builder may register scenes
    Build([&] { builder(*this); });
    FlushDestroyed();  // duplicates that removed themselves in their creation step
}

// ---------------------------------------------------------------- application events

void Runtime::SendApplicationPause(bool paused) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* obj = objects_[i].get();
        for (std::size_t j = 0; j < obj->components_.size(); ++j) {
            if (!obj->activeInHierarchy_) break;
            Component* c = obj->components_[j].get();
            if (c->awoken_) c->OnApplicationPause(paused);
        }
    }
}

void Runtime::SendApplicationQuit() {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* obj = objects_[i].get();
        for (std::size_t j = 0; j < obj->components_.size(); ++j) {
            if (!obj->activeInHierarchy_) break;
            Component* c = obj->components_[j].get();
            if (c->awoken_) c->OnApplicationQuit();
        }
    }
}

// ---------------------------------------------------------------- timed calls

void Runtime::AddTimedCall(Component& owner, std::string name, float delay, float repeat) {
    TUMBRIX_ASSERT(!std::isnan(delay), "Invoke needs a delay, not NaN");
    TUMBRIX_ASSERT(!owner.object().destroyed_, "Invoke on a destroyed object");
    timedCalls_.push_back({&owner, std::move(name), time_.timeAsDouble() + (delay > 0.0f ? delay : 0.0f),
                           static_cast<double>(repeat), time_.frameCount()});
}

void Runtime::RunTimedCalls() {
    const double now = time_.timeAsDouble();
    const std::int64_t frame = time_.frameCount();
    // Calls added by these calls are appended past `count` and wait for a later frame.
    const std::size_t count = timedCalls_.size();
    dueCalls_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const TimedCall& t = timedCalls_[i];
        if (t.owner == nullptr || t.frameRegistered >= frame || now + kDeadlineSlack < t.due) continue;
        if (t.owner->object().destroyRequested()) continue;
        dueCalls_.push_back(i);
    }
    // Earliest due first; among equals, the one asked for first.
    std::sort(dueCalls_.begin(), dueCalls_.end(), [this](std::size_t a, std::size_t b) {
        return timedCalls_[a].due != timedCalls_[b].due ? timedCalls_[a].due < timedCalls_[b].due : a < b;
    });
    for (const std::size_t index : dueCalls_) {
        TimedCall& t = timedCalls_[index];
        if (t.owner == nullptr) continue;  // cancelled by an earlier call of this pass
        Component* owner = t.owner;
        if (t.repeat > 0.0) {
            t.due += t.repeat;
            t.frameRegistered = frame;  // at most once per frame
            callName_ = t.name;         // a copy: the call may add timed calls and move the entries
        } else {
            callName_ = std::move(t.name);
            t.owner = nullptr;
        }
        if (!owner->ReceiveMessage(callName_, {})) {
            Log("Runtime",
                "Invoke: \"" + owner->object().name() + "\" has no operation \"" + callName_ + "\"");
        }
    }
    std::erase_if(timedCalls_, [](const TimedCall& t) { return t.owner == nullptr; });
}

void Runtime::CancelTimedCalls(const Component& owner, std::string_view name, bool all) {
    for (TimedCall& t : timedCalls_) {
        if (t.owner == &owner && (all || t.name == name)) t.owner = nullptr;
    }
}

bool Runtime::HasTimedCall(const Component& owner, std::string_view name, bool all) const {
    for (const TimedCall& t : timedCalls_) {
        if (t.owner == &owner && (all || t.name == name)) return true;
    }
    return false;
}

}  // namespace platform
