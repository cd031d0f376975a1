// FramePacer: decides, frame by frame, whether a backend draws the frame or keeps the picture it
// showed last. Every frame still runs (updates, routines, input); only the drawing rests. A frame
// is drawn at once when anything on screen changed other than slow idle motion, when input came
// in, or when the backend says the picture must be made again (the first frame, a new size, a
// window shown again, pictures put in place). While only idle motion goes on -- the water's
// scrolling textures and endless opacity pulses (a looping TweenAlpha, the goal's breathing) --
// frames are drawn at the rest rate, which is slow enough to save most of the drawing and fast
// enough that those slow motions look the same.
// Relies on the registries of cameras, mesh renderers and widgets; reads them, never writes.
// Knows nothing of GL or of the window: each backend asks it and acts on the answer.
#pragma once

#include <cstdint>

#include "platform/render/Renderer.h"

namespace platform {

// A digest of everything the frame would show, but for the slow idle motion: the screen size,
// every camera's view, projection and clear, every renderer's mesh, scene matrix and material
// (texture offsets left out), and every widget's place, size, colours, opacity, text and sprite.
// The opacity of an object with a looping TweenAlpha is left out too. Equal digests: frames that
// differ in idle motion at most.
std::uint64_t SceneLook(const RenderFrame& frame);

class FramePacer {
public:
    // Frames a second while only idle motion goes on.
    static constexpr int kRestRate = 15;

    explicit FramePacer(int restRate = kRestRate);

    // At the render step of a frame (its updates done), with the frame's collected cameras and
    // renderers, the game's time, whether any input event came in this frame and whether the
    // backend must draw it. True: draw (and present) this frame; false: keep the last picture.
    bool ShouldDraw(const RenderFrame& frame, double time, bool input, bool mustDraw);

    // Whether the last ShouldDraw answered true.
    bool lastDrawn() const { return lastDrawn_; }
    // Frames asked about and frames drawn since this pacer was made.
    std::int64_t framesAsked() const { return asked_; }
    std::int64_t framesDrawn() const { return drawn_; }

private:
    double restInterval_;
    std::uint64_t look_ = 0;
    double drawnAt_ = 0.0;
    bool anyDrawn_ = false;
    bool lastDrawn_ = false;
    std::int64_t asked_ = 0;
    std::int64_t drawn_ = 0;
};

}  // namespace platform
