// SceneObject: flags, component attachment and messages. Showing, hiding and destruction are
// carried out by the Runtime (RefreshActive, RequestDestroy) so the frame contract holds.
#include "platform/runtime/SceneObject.h"

#include "platform/runtime/Assert.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace platform {

// Holds an object's flags, takes ownership of its components and passes messages down the tree,
// while showing, creation steps and destruction go through the Runtime. SetActive and Destroy only
// hand over a request, and AttachComponent lets the build depth decide when a component comes to
// life.
SceneObject::SceneObject(Runtime* runtime, std::string name, std::uint64_t id)
    : runtime_(runtime), name_(std::move(name)), id_(id), transform_(this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    runtime_->RefreshActive(*this);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    TUMBRIX_ASSERT(!destroyed_, "AddComponent on a destroyed object");
    Component* raw = component.get();
    // Set before any creation step runs, because the component reaches its siblings through this
    // pointer.
    raw->object_ = this;
    components_.push_back(std::move(component));
    // Within a build the component only queues, so its Awake waits until the outermost build has
    // returned.
    if (runtime_->buildDepth_ > 0) {
        runtime_->pendingCreation_.push_back(raw);
    } else {
        runtime_->RunCreationSteps(*raw);
    }
}

void SceneObject::Destroy() {
    runtime_->RequestDestroy(*this);
}

void SceneObject::DontDestroyOnLoad() {
    if (transform_.parent() != nullptr) {
        Log("Runtime", "DontDestroyOnLoad ignored for \"" + name_ + "\": only root objects survive");
        return;
    }
    survivesLoad_ = true;
}

void SceneObject::SendMessage(std::string_view name, const MessageArg& arg) {
    if (!activeInHierarchy_) return;
    // Indexed, with the size read on each pass, so a handler that adds a component cannot
    // invalidate the loop; the new one gets the message too.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->ReceiveMessage(name, arg);
}

void SceneObject::BroadcastMessage(std::string_view name, const MessageArg& arg) {
    if (!activeInHierarchy_) return;
    SendMessage(name, arg);
    const auto& children = transform_.children();
    // Each child checks its own active flag, so an inactive one cuts off its whole branch.
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->object().BroadcastMessage(name, arg);
}

}  // namespace platform
