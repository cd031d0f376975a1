// ReplayControls: the replay's pace, its steps both ways and its bar; see ReplayControls.h.
#include "play/ReplayControls.h"

#include <cmath>

#include "platform/runtime/Assert.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Label.h"
#include "play/CubeAction.h"
#include "play/GUI_Manager.h"
#include "play/GameManager.h"

namespace tumbrix {

void ReplayControls::Start() {
    TUMBRIX_ASSERT(control != nullptr && bar != nullptr,
                   "ReplayControls: the scene must set `control` and `bar`");
    if (!running_) bar->SetActive(false);
}

void ReplayControls::Play(std::span<const int> rolls, const char* titleKey) {
    rolls_.assign(rolls.begin(), rolls.end());
    next_ = 0;
    keptStep_ = 0;
    paused_ = false;
    running_ = true;
    wait_ = kStartSeconds;
    endWait_ = kEndSeconds;
    control->playerCube->Home();
    control->menuControl->UpdateCubePosition(control->playerCube->position);
    if (title != nullptr) title->SetKey(titleKey);
    bar->SetActive(true);
    ShowState();
}

void ReplayControls::ShowState() {
    if (progress != nullptr) {
        text_ = std::to_string(next_);
        text_ += " / ";
        text_ += std::to_string(rolls_.size());
        progress->SetText(text_);
    }
    // A pause sign while it plays, a play sign while paused.
    if (pauseCaption != nullptr) pauseCaption->SetText(paused_ ? "\u25b6" : "\u2016");
    if (speedCaption != nullptr) {
        const float s = speed();
        text_ = s < 1.0f ? "\u00bd" : std::to_string(static_cast<int>(std::lround(s)));
        text_ += "\u00d7";
        speedCaption->SetText(text_);
    }
}

void ReplayControls::TogglePause() {
    if (!running_) return;
    paused_ = !paused_;
    if (!paused_) {
        wait_ = 0.0f;  // on at once
        endWait_ = kEndSeconds;
    }
    ShowState();
}

void ReplayControls::StepBack() {
    if (!running_) return;
    paused_ = true;
    if (control->playerCube->isRotating) {
        keptStep_ = -1;
    } else {
        MakeStep(-1);
    }
    ShowState();
}

void ReplayControls::StepForward() {
    if (!running_) return;
    paused_ = true;
    if (control->playerCube->isRotating) {
        keptStep_ = 1;
    } else {
        MakeStep(1);
    }
    ShowState();
}

void ReplayControls::Faster() {
    if (speedIndex_ + 1 < static_cast<int>(kSpeeds.size())) ++speedIndex_;
    ShowState();
}

void ReplayControls::Slower() {
    if (speedIndex_ > 0) --speedIndex_;
    ShowState();
}

void ReplayControls::CycleSpeed() {
    speedIndex_ = (speedIndex_ + 1) % static_cast<int>(kSpeeds.size());
    ShowState();
}

void ReplayControls::MakeStep(int delta) {
    CubeAction* cube = control->playerCube;
    if (delta > 0 && next_ < length()) {
        cube->Roll(rolls_[std::size_t(next_)]);
        ++next_;
    } else if (delta < 0 && next_ > 0) {
        // Back over the same edge: the roll the other way.
        --next_;
        cube->Roll((rolls_[std::size_t(next_)] + 2) % 4);
    }
}

void ReplayControls::Finish() {
    running_ = false;
    bar->SetActive(false);
}

void ReplayControls::Update() {
    if (!running_) return;
    if (control->playerCube->isRotating) return;
    if (keptStep_ != 0) {
        MakeStep(keptStep_);
        keptStep_ = 0;
        ShowState();
        return;
    }
    if (paused_) return;
    const float dt = runtime().time().deltaTime() * speed();
    if (next_ >= length()) {
        endWait_ -= dt;
        if (endWait_ <= 0.0f) Finish();
        return;
    }
    wait_ -= dt;
    if (wait_ > 0.0f) return;
    MakeStep(1);
    wait_ = kRestSeconds;
    ShowState();
}

}  // namespace tumbrix
