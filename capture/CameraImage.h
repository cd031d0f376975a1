// CameraImage: an author's tool on a camera. Key "s" saves what the camera sees as a PNG with a
// transparent background (Capture-0.png, Capture-1.png, ...; see zzTransparencyCapture) in the
// captures' folder; key "q" starts the numbering again from 0. The keys can be made to need a
// modifier (a capture session asks for Ctrl, so the play scene's "s" still only rolls the block).
// The next number is kept in the preference store under "Capture-": in its memory when the
// component goes (a scene load), so the next scene's camera numbers on, and on disk when the app
// quits, not after each picture. Relies on the camera on the same object, the input state and the
// preference store.
#pragma once

#include <string>

#include "platform/input/KeyChord.h"
#include "platform/runtime/Component.h"

namespace platform {
class Camera;
}

namespace tumbrix {

class CameraImage : public platform::Component {
public:
    // The transparent capture of one camera's view (static operations only).
    class zzTransparencyCapture;

    static constexpr const char* kFilename = "Capture-";
    static constexpr const char* kSaveKey = "s";
    static constexpr const char* kResetKey = "q";

    int count = 0;         // number of the next file
    std::string filename;  // "Capture-": the start of every file name and the preference key
    // What must be held with the keys (exactly: None takes them with neither Shift nor Ctrl).
    platform::KeyModifier keyModifier = platform::KeyModifier::None;

    // Waits for the end of the frame, then writes filename + count + ".png" and counts it. A
    // capture that fails is logged and not counted, so the next one takes the same number.
    platform::Routine SaveCameraView();

    // Reads the stored counter (0 when absent or negative) and makes this object's camera the one
    // that is captured.
    void Awake() override;
    // After every frame update: "s" starts SaveCameraView, then "q" resets the counter (each with
    // keyModifier held).
    void LateUpdate() override;
    void OnApplicationQuit() override;
    // Leaves the counter in the preference store's memory for the next scene's CameraImage.
    void OnDestroy() override;

private:
    platform::Camera* camera_ = nullptr;  // the one this object carries, handed to the capture
};

}  // namespace tumbrix
