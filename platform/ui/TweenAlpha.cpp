// Opacity tween: absolute time since the start, so the value at a moment does not depend on
// how the frames fell. Ping-pong runs the eased curve backwards on the way back.
#include "platform/ui/TweenAlpha.h"

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
std::vector<TweenAlpha*>& Registry() {
    static std::vector<TweenAlpha*> shown;
    return shown;
}
}  // namespace

TweenAlpha::~TweenAlpha() {
    Unregister();
}

void TweenAlpha::OnEnable() {
    if (registered_) return;
    Registry().push_back(this);
    registered_ = true;
}

void TweenAlpha::OnDisable() {
    Unregister();
}

void TweenAlpha::Unregister() {
    if (!registered_) return;
    std::erase(Registry(), this);
    registered_ = false;
}

const std::vector<TweenAlpha*>& TweenAlpha::Shown() {
    return Registry();
}

// Animates opacity as a function of accumulated time. Start fills an unset from with the target's
// current alpha, and Update dereferences it, so Start has to run first. Each Update adds the frame
// time, gets the alpha from ValueAt and writes it through WriteTarget, which prefers a widget to a
// mesh renderer just as ReadTarget does. FadeTo only adds and configures the component.
TweenAlpha* TweenAlpha::FadeTo(SceneObject& obj, float alpha, float seconds, TweenLoop loop, TweenEase ease) {
    TweenAlpha* tween = obj.AddComponent<TweenAlpha>();
    tween->to = alpha;
    tween->duration = seconds;
    tween->loop = loop;
    tween->ease = ease;
    return tween;
}

float TweenAlpha::ValueAt(double elapsed, float from, float to, float duration, TweenLoop loop,
                          TweenEase ease) {
    // The negated test also catches a NaN duration, and it keeps zero out of the divisions and
    // fmod below.
    if (!(duration > 0.0f)) return to;
    const double d = duration;
    double p = 0.0;
    switch (loop) {
        case TweenLoop::Once:
            p = std::min(elapsed / d, 1.0);
            break;
        case TweenLoop::Loop:
            p = std::fmod(elapsed, d) / d;
            break;
        case TweenLoop::PingPong: {
            const double t = std::fmod(elapsed, 2.0 * d);
            // With d = 1.5 and elapsed = 2.0 the tween is on its way back: p = (3.0 - 2.0) / 1.5,
            // about 0.67, which EaseInQuad turns into about 0.44.
            p = t <= d ? t / d : (2.0 * d - t) / d;
            break;
        }
    }
    const double eased = ease == TweenEase::EaseInQuad ? p * p : p;
    return static_cast<float>(from + (to - from) * eased);
}

bool TweenAlpha::ReadTarget(float& alpha) {
    if (const Widget* w = GetComponent<Widget>()) {
        alpha = w->alpha;
        return true;
    }
    if (MeshRenderer* r = GetComponent<MeshRenderer>()) {
        alpha = r->material().color.a;
        return true;
    }
    if (!reportedNoTarget_)
        Log("Tween", "TweenAlpha on \"" + object().name() + "\" has no widget or mesh renderer to fade");
    reportedNoTarget_ = true;
    return false;
}

void TweenAlpha::WriteTarget(float alpha) {
    if (Widget* w = GetComponent<Widget>()) {
        w->alpha = alpha;
    } else if (MeshRenderer* r = GetComponent<MeshRenderer>()) {
        r->material().color.a = alpha;
    }
}

void TweenAlpha::Start() {
    float current = 1.0f;
    const bool hasTarget = ReadTarget(current);
    // A value set by the caller wins. Without a target, current is still 1, so from holds a value
    // either way.
    if (!from) from = current;
    if (!(duration > 0.0f))
        Log("Tween", "TweenAlpha on \"" + object().name() + "\" has no duration; jumping to the end");
    elapsed_ = 0.0;
    value_ = ValueAt(0.0, *from, to, duration, loop, ease);
    if (hasTarget) WriteTarget(value_);
}

void TweenAlpha::Update() {
    if (finished_) return;
    elapsed_ += runtime().time().deltaTime();
    value_ = ValueAt(elapsed_, *from, to, duration, loop, ease);
    WriteTarget(value_);
    // Set after the write, so the end value reaches the target before updates stop. Looping tweens
    // never finish.
    if (loop == TweenLoop::Once && (elapsed_ >= duration || !(duration > 0.0f))) finished_ = true;
}

}  // namespace platform
