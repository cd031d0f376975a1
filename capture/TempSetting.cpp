// TempSetting: the singleton made on request and the frame rate set in its creation step. The
// backend reads the frame rate from the system facts each frame.
#include "capture/TempSetting.h"

#include "platform/runtime/Assert.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/system/SystemFacts.h"

namespace tumbrix {

TempSetting* TempSetting::share() {
    if (_share == nullptr || _share->object().destroyRequested()) {
        platform::Runtime* runtime = platform::Runtime::Current();
        TUMBRIX_ASSERT(runtime != nullptr, "TempSetting::share needs a running game");
        platform::SceneObject* object = runtime->CreateObject("TempSetting");
        object->DontDestroyOnLoad();
        _share = object->AddComponent<TempSetting>();
    }
    return _share;
}

void TempSetting::Awake() {
    platform::SystemFacts::Current().SetTargetFrameRate(kFrameRate);
}

void TempSetting::OnDestroy() {
    if (_share == this) _share = nullptr;
}

}  // namespace tumbrix
