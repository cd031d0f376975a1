// TempSetting: a persistent settings object for the capture sessions that holds the game at 30
// frames per second. Made on first request on an object "TempSetting" that survives scene loads;
// one placed in a scene sets the frame rate too. Relies on the runtime and system facts.
#pragma once

#include "platform/runtime/Component.h"

namespace tumbrix {

class TempSetting : public platform::Component {
public:
    static constexpr int kFrameRate = 30;

    // The registered instance; when there is none (or it was destroyed) a new object
    // "TempSetting" is made, kept across scene loads and registered. Needs a running game.
    static TempSetting* share();
    static TempSetting* Create() { return share(); }

    void Awake() override;
    void OnDestroy() override;

private:
    // The registered instance. (Named with one underscore: names with two are reserved in C++.)
    static inline TempSetting* _share = nullptr;
};

}  // namespace tumbrix
