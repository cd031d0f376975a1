// ScreenCapture: an author's tool for store screenshots. Key "c" saves the whole screen as a PNG
// named by the screen's device class and a number (i6+0.png, iPad-3.png) in the captures' folder;
// "q" restarts the numbering (both keys can be made to need a modifier, as a capture session
// does); the counter per class is stored at quit. One registered instance
// survives scene loads; a later copy removes its whole object (give it one of its own). Relies on
// system facts, the input state, the renderer's read-back and the preference store.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "capture/ScreenType.h"
#include "platform/input/KeyChord.h"
#include "platform/runtime/Component.h"

namespace tumbrix {

class ScreenCapture : public platform::Component {
public:
    static constexpr std::string_view kFilenamePrefix = "ScreenCapture-";
    static constexpr const char* kCaptureKey = "c";
    static constexpr const char* kResetKey = "q";

    ScreenType type = ScreenType::iPhone6Plus;  // until the first UpdateDeviceType
    glm::vec2 resoluation{0.0f};                // the screen's width and height, refreshed every frame
    int count = 0;                              // number of the next file
    std::string filename;                       // "ScreenCapture-" + class name: the counter's key
    // What must be held with the keys (exactly: None takes them with neither Shift nor Ctrl).
    platform::KeyModifier keyModifier = platform::KeyModifier::None;

    static inline ScreenCapture* share = nullptr;  // the registered instance

    // The device class of a screen of width x height pixels (see the source for the sizes).
    static ScreenType DeviceTypeFor(int width, int height);
    // Reads the screen size into resoluation and sets type from it.
    void UpdateDeviceType();

    // A second instance, while one is registered, destroys its own object.
    void Awake() override;
    // Works out the device class, reads its counter, registers and survives scene loads.
    void Start() override;
    // "c": the screen is saved at the end of this frame as prefix + count + ".png", and count goes
    // up (also when the file could not be written); then "q" resets the counter.
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    platform::Routine SaveScreen(std::string fileName);
    bool duplicate_ = false;
};

}  // namespace tumbrix
