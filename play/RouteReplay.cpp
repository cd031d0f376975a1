// RouteReplay: the best count and the replay of the player's own route on the level-complete panel.
#include "play/RouteReplay.h"

#include <string>

#include "levels/LevelControl.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ScalePulse.h"
#include "play/CubeAction.h"
#include "play/GameManager.h"

namespace tumbrix {

void RouteReplay::Start() {
    TUMBRIX_ASSERT(
        control != nullptr && panel != nullptr && revealedWhen != nullptr && button != nullptr &&
            bestLabel != nullptr,
        "RouteReplay: the scene must set `control`, `panel`, `revealedWhen`, `button` and `bestLabel`");
    LevelControl* progress = LevelControl::Instance();
    const PlayedLevel& played = control->played();
    const int before = progress->BestMovesOfPlayed(played);  // 0: never finished
    progress->UpdateBestMovesOfPlayed(played, control->stepCount);
    best_ = progress->BestMovesOfPlayed(played);
    // Only a record beaten is news; the first finish just sets one.
    newBest_ = played.kind != PlayedLevel::Kind::TestPlay && before > 0 && best_ < before;
    if (played.kind == PlayedLevel::Kind::TestPlay) {
        // The author's board keeps no record: the panel's counts are all there is.
        bestLabel->SetKey("k_testPlayNotKept");
    } else {
        std::string text = platform::Localization::Current().Get(newBest_ ? "k_newBest" : "k_bestMoves");
        if (const std::size_t at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(best_));
        bestLabel->SetText(text);
        if (newBest_) {
            bestLabel->color = newBestColour;
            bestLabel->fontSize = bestLabel->fontSize + 4;
        }
    }
    button->SetActive(false);
}

void RouteReplay::Update() {
    // A new best swells once as the card shows it.
    if (newBest_ && !bestPulsed_ && bestLabel->object().activeInHierarchy()) {
        bestPulsed_ = true;
        if (auto* pulse = bestLabel->object().GetComponent<platform::ScalePulse>()) pulse->Play();
    }
    if (!button->activeSelf() && !replaying_ && revealedWhen->activeSelf() && !control->moves().empty())
        button->SetActive(true);
}

void RouteReplay::OnClickReplayRoute() {
    // A second routine would move the same block and panel while the first still runs.
    if (replaying_) return;
    StartRoutine(Replay());
}

platform::Routine RouteReplay::Replay() {
    replaying_ = true;
    panel->SetActive(false);
    co_await control->ReplayMoves();
    // Holds the final position in view for 0.6 seconds before the panel covers it.
    co_await platform::WaitSeconds{0.6f};
    panel->SetActive(true);
    replaying_ = false;
}

}  // namespace tumbrix
