// Retires presented frames: after each swap a fence goes into the GL command stream and the
// previous frame's fence is waited for, so at most one finished frame is still in the driver.
// Without it a driver that does not block in the swap (Mesa's offscreen EGL surfaces, runs with
// --fixed-dt that never sleep) queues frame after frame and its memory grows without bound.
// Needs the GL context current in every call; does not swap itself.
#pragma once

namespace platform::gl {

class GlFrameFence {
public:
    GlFrameFence() = default;
    ~GlFrameFence();  // the context must still be current
    GlFrameFence(const GlFrameFence&) = delete;
    GlFrameFence& operator=(const GlFrameFence&) = delete;

    // Call right after the swap: waits for the frame before this one, then fences this one.
    void FramePresented();
    // Drops the pending fence without waiting (before the context goes away).
    void Release();

private:
    void* pending_ = nullptr;  // GLsync of the last presented frame
};

}  // namespace platform::gl
