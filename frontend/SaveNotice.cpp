// The can't-save notice: see SaveNotice.h.
#include "frontend/SaveNotice.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

namespace tumbrix {
namespace {

// A widget's rectangle in its root's space (no rotation on the way up).
platform::UIRect RectInRoot(const platform::Widget& w, const platform::UIRoot& root) {
    auto at = [&](glm::vec2 local) {
        const glm::vec3 world = w.transform().TransformPoint(glm::vec3(local, 0.0f));
        return glm::vec2(root.transform().InverseTransformPoint(world));
    };
    const glm::vec2 a = at(-w.size * 0.5f), b = at(w.size * 0.5f);
    return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace

void SaveNotice::Start() {
    if (card != nullptr) card->SetActive(false);
}

void SaveNotice::Update() {
    if (card == nullptr) return;
    if (card->activeSelf()) {
        TakeAFreePlace();
        return;
    }
    if (!platform::PreferenceStore::IsInstalled() ||
        !platform::PreferenceStore::Current().TakeFailureNotice())
        return;
    platform::Log("Store", "Told the player that progress cannot be saved right now");
    card->SetActive(true);
    TakeAFreePlace();
    hiding_ = StartRoutine(HideLater());
}

void SaveNotice::Hide() {
    StopRoutine(hiding_);
    if (card != nullptr) card->SetActive(false);
}

platform::Routine SaveNotice::HideLater() {
    co_await platform::WaitSeconds{seconds};
    card->SetActive(false);
}

void SaveNotice::TakeAFreePlace() {
    auto* anchor = card->GetComponent<platform::Anchor>();
    const auto* face = card->GetComponent<platform::Widget>();
    const platform::UIRoot* root = face != nullptr ? face->root() : nullptr;
    if (anchor == nullptr || root == nullptr || places.empty()) return;
    std::vector<platform::UIRect> controls;
    for (const platform::Button* b : platform::Button::Enabled()) {
        const platform::Widget* w = b->target();
        if (w == nullptr || !b->TakesPresses() || !w->object().activeInHierarchy() || w->root() != root)
            continue;
        if (b->transform().IsChildOf(card->transform())) continue;
        bool covered = false;
        for (const platform::SceneObject* part : mayCover)
            covered = covered || (part != nullptr && b->transform().IsChildOf(part->transform()));
        if (covered) continue;
        controls.push_back(RectInRoot(*w, *root));
    }
    auto take = [&](const Place& place) {
        anchor->side = place.side;
        anchor->pixelOffset = place.offset;
        card->transform().SetLocalScale({place.scale, place.scale, 1.0f});
        anchor->Apply();
    };
    for (const Place& place : places) {
        take(place);
        const platform::UIRect mine = RectInRoot(*face, *root);
        bool free = true;
        for (const platform::UIRect& control : controls) free = free && !mine.Overlaps(control, 0.5f);
        if (free) return;
    }
    take(places.front());
}

}  // namespace tumbrix
