// Frame time as the game sees it: deltaTime, time since the start, frameCount, targetFrameRate.
// Written only by Runtime::RunFrame from the step the backend hands in; never reads a clock.
// targetFrameRate is a wish the game states and the backend reads (-1: the backend's default).
#pragma once

#include <cstdint>

namespace platform {

class Time {
public:
    // Seconds of the current frame, as handed to RunFrame.
    float deltaTime() const { return deltaTime_; }
    // Seconds since the runtime started, including the current frame's deltaTime.
    float time() const { return static_cast<float>(time_); }
    double timeAsDouble() const { return time_; }
    // Frames begun so far: 0 before the first RunFrame, 1 during the first.
    std::int64_t frameCount() const { return frameCount_; }

    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

private:
    friend class Runtime;
    float deltaTime_ = 0.0f;
    double time_ = 0.0;
    std::int64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
};

}  // namespace platform
