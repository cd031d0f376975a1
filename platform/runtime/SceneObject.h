// SceneObject: a named node of the scene with its own active flag, a layer, its Transform (by
// value) and its components (owned, in the order they were added). Owned by the Runtime, which
// never moves it: pointers stay valid until the object is destroyed at step 8 of a frame.
// Create objects through Runtime::CreateObject / Runtime::Instantiate, never directly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Transform.h"

namespace platform {

class Runtime;

inline constexpr int kLayerDefault = 0;
// Colliders on this layer are skipped by ray and sphere casts.
inline constexpr int kLayerIgnoreRaycast = 2;

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Creation number, unique within the runtime, never reused.
    std::uint64_t id() const { return id_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Runtime& runtime() const { return *runtime_; }

    // Own flag, and whether this object and all its parents are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs the shown (OnEnable) / hidden (OnDisable) step on every enabled component of each
    // object in the subtree whose activeInHierarchy changes; hiding aborts their routines.
    void SetActive(bool active);

    // Adds a component. Outside a scene or template build its Awake runs at once, then its
    // OnEnable when the object is active in the hierarchy; inside a build both run when the
    // outermost build returns. Adding to a destroyed object asserts.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // First component of type T (or derived), nullptr when none.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth-first in child order. Objects that are not
    // active in the hierarchy are skipped unless includeInactive; disabled components count.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Requests destruction of this object and its children at step 8 of the current frame
    // (between frames: at the end of the next frame). Until then the object stays in place but
    // gets no more Start, Update, LateUpdate, routine resumption or timed calls, and FindObject
    // no longer finds it. Then: hidden step, destroyed step (parents before children), freed.
    void Destroy();
    bool destroyRequested() const { return destroyRequested_; }

    // Marks this root object to survive scene loads (a child gets one log line and no mark:
    // only roots survive on their own; children go wherever their root goes).
    void DontDestroyOnLoad();
    bool survivesSceneLoad() const { return survivesLoad_; }

    // Calls the handler `name` of every component, in order, with `arg`; components without such
    // a handler are skipped silently. Not delivered to objects inactive in the hierarchy
    // (disabled components of an active object do receive it).
    void SendMessage(std::string_view name, const MessageArg& arg = {});
    // SendMessage to this object and every active descendant.
    void BroadcastMessage(std::string_view name, const MessageArg& arg = {});

private:
    friend class Runtime;
    friend class Transform;
    friend class Component;
    SceneObject(Runtime* runtime, std::string name, std::uint64_t id);

    void AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(bool includeInactive, std::vector<T*>& out) const;

    Runtime* runtime_;
    std::string name_;
    std::uint64_t id_;
    int layer_ = kLayerDefault;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool destroyed_ = false;  // destroyed step done, about to be freed
    bool survivesLoad_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const Transform* child : transform_.children()) {
        if (T* t = child->object().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void SceneObject::CollectInChildren(bool includeInactive, std::vector<T*>& out) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const Transform* child : transform_.children()) {
        child->object().CollectInChildren<T>(includeInactive, out);
    }
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(includeInactive, out);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return object().GetComponent<T>();
}

}  // namespace platform
