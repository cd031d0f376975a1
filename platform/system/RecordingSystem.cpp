// RecordingSystem: the two facts that follow from others (safe area, window changes).
// Relies on nothing else.
#include "platform/system/RecordingSystem.h"

namespace platform {

PixelRect RecordingSystem::SafeArea() const {
    // An explicit safe area wins and does not follow later resizes; without one, the whole current
    // screen counts.
    if (facts.safeArea) return *facts.safeArea;
    return PixelRect{0, 0, float(facts.screenSize.width), float(facts.screenSize.height)};
}

void RecordingSystem::SetWindowedResolution(int width, int height) {
    windowedResolutionRequests.push_back(PixelSize{width, height});
    // The request is already recorded, so a refused resize still shows up in the list while every
    // fact stays unchanged.
    if (facts.refuseWindowResize) return;
    facts.windowSize = PixelSize{width, height};
    facts.screenSize = facts.windowSize;
    facts.windowSizedByPlayer = false;
    facts.fullScreen = false;
}

// Bypasses both the request list and refuseWindowResize, since this change does not come from the
// game; fullScreen keeps its value.
void RecordingSystem::PlayerResizesWindow(int width, int height) {
    facts.windowSize = PixelSize{width, height};
    facts.screenSize = facts.windowSize;
    facts.windowSizedByPlayer = true;
}

void RecordingSystem::SetSleepTimeout(SleepTimeout timeout) {
    sleepTimeoutRequests.push_back(timeout);
    facts.sleepTimeout = timeout;
}

}  // namespace platform
