// TweenAlpha: fades the opacity of its object's widget, or else of its mesh renderer's own
// material colour, driven by Update with the frame's deltaTime. Lives in the UI layer because it
// serves widgets first; relies on Widget and MeshRenderer. Fades only this object, not children.
#pragma once

#include "platform/runtime/Component.h"

#include <optional>
#include <vector>

namespace platform {

enum class TweenLoop { Once, Loop, PingPong };
enum class TweenEase { Linear, EaseInQuad };

class SceneObject;

// Runs from `from` (by default the opacity the target has when the tween starts) to `to` over
// `duration` seconds, once, looping, or ping-pong (there and back, for ever), eased linearly or
// with a quadratic ease-in. A material is faded through renderer.material(), so other objects
// sharing the material keep their opacity.
class TweenAlpha : public Component {
public:
    std::optional<float> from;  // unset: the target's opacity at Start
    float to = 0.0f;
    float duration = 1.0f;  // seconds of one way; 0 or less jumps to `to` (with a log line)
    TweenLoop loop = TweenLoop::Once;
    TweenEase ease = TweenEase::Linear;

    // Adds a tween to `obj` that fades from the current opacity to `alpha`: the goal marker's
    // FadeTo(image, 0.3, 1.5, PingPong, EaseInQuad).
    static TweenAlpha* FadeTo(SceneObject& obj, float alpha, float seconds, TweenLoop loop, TweenEase ease);

    // The opacity at `elapsed` seconds after the start (from and to must be known).
    static float ValueAt(double elapsed, float from, float to, float duration, TweenLoop loop,
                         TweenEase ease);

    float value() const { return value_; }
    double elapsed() const { return elapsed_; }
    bool finished() const { return finished_; }

    ~TweenAlpha() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // Every tween that is enabled on an active object, in the order they became so (what the
    // frame pacer looks through for endless pulses).
    static const std::vector<TweenAlpha*>& Shown();

private:
    void Unregister();
    bool ReadTarget(float& alpha);
    void WriteTarget(float alpha);
    double elapsed_ = 0.0;
    float value_ = 0.0f;
    bool finished_ = false;
    bool reportedNoTarget_ = false;
    bool registered_ = false;
};

}  // namespace platform
