// The can't-save notice: see SaveNotice.h.
#include "frontend/SaveNotice.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/store/PreferenceStore.h"

namespace tumbrix {

void SaveNotice::Start() {
    if (card != nullptr) card->SetActive(false);
}

void SaveNotice::Update() {
    if (card == nullptr || !platform::PreferenceStore::IsInstalled()) return;
    if (!platform::PreferenceStore::Current().TakeFailureNotice()) return;
    platform::Log("Store", "Told the player that progress cannot be saved right now");
    card->SetActive(true);
    StartRoutine(HideLater());
}

platform::Routine SaveNotice::HideLater() {
    co_await platform::WaitSeconds{seconds};
    card->SetActive(false);
}

}  // namespace tumbrix
