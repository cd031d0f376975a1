// The scene's digest and the draw-or-keep decision: see FramePacer.h. The digest is FNV-1a over
// the values the renderer reads, about 20 us a frame for a 20x20 play scene (1,550 objects).
#include "platform/ui/FramePacer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <typeinfo>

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

// FNV-1a's mixing, eight bytes at a time: the frame's values are mostly matrices and colours.
struct Digest {
    std::uint64_t value = 14695981039346656037ull;

    void Word(std::uint64_t word) {
        value ^= word;
        value *= 1099511628211ull;
    }
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (; size >= 8; bytes += 8, size -= 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes, 8);
            Word(word);
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, bytes, size);
        Word(tail ^ (std::uint64_t(size) << 56));
    }
    template <class T>
    void Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof v);
    }
    void Add(const std::string& s) { Bytes(s.data(), s.size()); }
};

// The objects whose opacity an endless tween drives this frame (one or two in a scene).
struct Pulsing {
    std::vector<const SceneObject*> objects;

    void Gather() {
        objects.clear();
        for (const TweenAlpha* tween : TweenAlpha::Shown())
            if (tween->loop != TweenLoop::Once) objects.push_back(&tween->object());
    }
    bool Has(const SceneObject& object) const {
        return std::find(objects.begin(), objects.end(), &object) != objects.end();
    }
    // Whether `material`'s opacity is an endless pulse: a looping tween fades the material of its
    // object's renderer, which that object's parts may share (the goal's inset draws with the
    // goal's own).
    bool Material(const MeshRenderer& renderer, const platform::Material* material) const {
        if (objects.empty()) return false;
        const Transform* parent = renderer.transform().parent();
        for (const SceneObject* owner : {&renderer.object(), parent ? &parent->object() : nullptr}) {
            if (owner == nullptr || !Has(*owner)) continue;
            const MeshRenderer* faded = owner->GetComponent<MeshRenderer>();
            if (faded && faded->sharedMaterial().get() == material) return true;
        }
        return false;
    }
};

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

std::uint64_t SceneLook(const RenderFrame& frame) {
    thread_local Pulsing pulsing;  // kept for its storage
    pulsing.Gather();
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
    // Renderers that share a material come in runs (a board's tiles): its values go in once a run.
    const Material* previous = nullptr;
    bool previousPulses = false;
    for (const MeshRenderer* renderer : frame.renderers) {
        d.Add(renderer);
        d.Add(renderer->mesh);
        d.Add(renderer->customMesh.id);
        d.Add(renderer->joinedSides);
        d.Add(renderer->joinReach);
        d.Add(renderer->transform().localToWorldMatrix());
        const Material* material = renderer->sharedMaterial().get();
        d.Add(material);
        if (material == nullptr) continue;
        // Only a blended material shows its opacity, so only one can breathe.
        const bool pulses = (material->transparent || material->EffectiveRenderQueue() > 2500) &&
                            pulsing.Material(*renderer, material);
        if (material != previous || pulses != previousPulses) AddMaterial(d, *material, pulses);
        previous = material;
        previousPulses = pulses;
    }
    // In the order they were enabled: a widget shown again changes the digest, as it should.
    // Siblings come in runs (the overview map's cells): their parents' opacity is found once a run.
    const Transform* lastParent = nullptr;
    float lastAncestorsAlpha = 1.0f;
    for (const Widget* widget : Widget::Enabled()) {
        if (!widget->object().activeInHierarchy()) continue;
        const Transform* parent = widget->transform().parent();
        if (parent == nullptr || parent != lastParent) lastAncestorsAlpha = widget->ancestorsAlpha();
        lastParent = parent;
        d.Add(widget);
        d.Add(widget->transform().localToWorldMatrix());
        d.Add(widget->size);
        d.Add(widget->depth);
        if (pulsing.Has(widget->object())) {
            d.Add(glm::vec3(widget->color) * glm::vec3(widget->tint));
            d.Add(lastAncestorsAlpha);
        } else {
            d.Add(widget->drawColor(lastAncestorsAlpha));
        }
        // Most widgets are plain sprites (the overview map's cells): an exact type check first
        // spares them the slower cast.
        const Sprite* sprite = typeid(*widget) == typeid(Sprite) ? static_cast<const Sprite*>(widget)
                                                                 : dynamic_cast<const Sprite*>(widget);
        if (sprite) {
            d.Add(sprite->atlas);
            d.Add(sprite->spriteName);
            d.Add(sprite->type);
            d.Add(sprite->border);
            d.Add(sprite->plainWhenMissing);
        } else if (const auto* label = dynamic_cast<const Label*>(widget)) {
            d.Add(label->text());
            d.Add(label->fontSize);
            d.Add(label->alignment);
            d.Add(label->wrap);
            d.Add(label->fontLanguage);
        }
    }
    return d.value;
}

FramePacer::FramePacer(int restRate) : restInterval_(restRate > 0 ? 1.0 / restRate : 0.0) {}

bool FramePacer::ShouldDraw(const RenderFrame& frame, double time, bool input, bool mustDraw) {
    ++asked_;
    const std::uint64_t look = SceneLook(frame);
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
