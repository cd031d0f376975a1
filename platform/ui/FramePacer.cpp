// The scene's digest and the draw-or-keep decision: see FramePacer.h. The digest is FNV-1a over
// the values the renderer reads; it costs a few microseconds for a board of a thousand objects.
#include "platform/ui/FramePacer.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenSize.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/Widget.h"

namespace platform {
namespace {

// Half a frame at 120 Hz: a rest frame due "now" is not put off to the next tick by rounding.
constexpr double kRestSlack = 0.004;

struct Digest {
    std::uint64_t value = 14695981039346656037ull;

    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value ^= bytes[i];
            value *= 1099511628211ull;
        }
    }
    template <class T>
    void Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof v);
    }
    void Add(const std::string& s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
};

// An endless opacity pulse on the object: its opacity is idle motion.
bool Pulses(const SceneObject& object) {
    const TweenAlpha* tween = object.GetComponent<TweenAlpha>();
    return tween && tween->enabled() && tween->loop != TweenLoop::Once;
}

// Whether `material`'s opacity is an endless pulse: a looping tween fades the material of its
// object's renderer, which that object's parts may share (the goal's inset draws with the goal's).
bool PulsingMaterial(const MeshRenderer& renderer, const Material* material) {
    const Transform* parent = renderer.transform().parent();
    for (const SceneObject* owner : {&renderer.object(), parent ? &parent->object() : nullptr}) {
        if (owner == nullptr || !Pulses(*owner)) continue;
        const MeshRenderer* faded = owner->GetComponent<MeshRenderer>();
        if (faded && faded->sharedMaterial().get() == material) return true;
    }
    return false;
}

void AddMaterial(Digest& d, const Material& m, bool pulsing) {
    d.Add(glm::vec3(m.color));
    if (!pulsing) d.Add(m.color.a);
    d.Add(m.transparent);
    d.Add(m.emission);
    d.Add(m.shadedBevel);
    d.Add(m.renderQueue);
    for (const auto& [property, slot] : m.textures()) {
        d.Add(property);
        d.Add(slot.texture.resource);
        d.Add(slot.texture.generated);
        d.Add(slot.scale);  // the offsets are the water's scroll: idle motion
    }
}

}  // namespace

std::uint64_t SceneLook(const RenderFrame& frame, std::vector<Widget*>& widgets) {
    Digest d;
    const ScreenRect screen = GetScreenSize();
    d.Add(screen);
    for (const Camera* camera : frame.cameras) {
        d.Add(camera);
        d.Add(camera->worldToCameraMatrix());
        d.Add(camera->projectionMatrix());
        d.Add(camera->backgroundColor);
        d.Add(camera->clearFlags);
        d.Add(camera->depth);
    }
    for (const MeshRenderer* renderer : frame.renderers) {
        d.Add(renderer);
        d.Add(renderer->mesh);
        d.Add(renderer->customMesh.id);
        d.Add(renderer->joinedSides);
        d.Add(renderer->joinReach);
        d.Add(renderer->transform().localToWorldMatrix());
        const Material* material = renderer->sharedMaterial().get();
        d.Add(material);
        if (material) AddMaterial(d, *material, PulsingMaterial(*renderer, material));
    }
    Widget::DrawList(widgets);
    for (const Widget* widget : widgets) {
        d.Add(widget);
        d.Add(widget->transform().localToWorldMatrix());
        d.Add(widget->size);
        d.Add(widget->depth);
        if (Pulses(widget->object())) {
            d.Add(glm::vec3(widget->color) * glm::vec3(widget->tint));
            d.Add(widget->ancestorsAlpha());
        } else {
            d.Add(widget->drawColor());
        }
        if (const auto* label = dynamic_cast<const Label*>(widget)) {
            d.Add(label->text());
            d.Add(label->fontSize);
            d.Add(label->alignment);
            d.Add(label->wrap);
            d.Add(label->fontLanguage);
        } else if (const auto* sprite = dynamic_cast<const Sprite*>(widget)) {
            d.Add(sprite->atlas);
            d.Add(sprite->spriteName);
            d.Add(sprite->type);
            d.Add(sprite->border);
            d.Add(sprite->plainWhenMissing);
        }
    }
    return d.value;
}

FramePacer::FramePacer(int restRate) : restInterval_(restRate > 0 ? 1.0 / restRate : 0.0) {}

bool FramePacer::ShouldDraw(const RenderFrame& frame, double time, bool input, bool mustDraw) {
    ++asked_;
    const std::uint64_t look = SceneLook(frame, widgets_);
    const bool changed = look != look_;
    look_ = look;
    lastDrawn_ = !anyDrawn_ || mustDraw || input || changed ||
                 time - drawnAt_ + kRestSlack >= restInterval_ || time < drawnAt_;
    if (lastDrawn_) {
        anyDrawn_ = true;
        drawnAt_ = time;
        ++drawn_;
    }
    return lastDrawn_;
}

}  // namespace platform
