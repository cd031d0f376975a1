// RouteReplay: the best count and the replay of the player's own route on the level-complete panel.
#include "play/RouteReplay.h"

#include <string>

#include "levels/LevelControl.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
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
    progress->UpdateBestMovesOfPlayed(played, control->stepCount);
    best_ = progress->BestMovesOfPlayed(played);
    if (played.kind == PlayedLevel::Kind::TestPlay) {
        // The author's board keeps no record: the panel's counts are all there is.
        bestLabel->SetKey("k_testPlayNotKept");
    } else {
        std::string text = platform::Localization::Current().Get("k_bestMoves");
        if (const std::size_t at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(best_));
        bestLabel->SetText(text);
    }
    button->SetActive(false);
}

void RouteReplay::Update() {
    if (!button->activeSelf() && !replaying_ && revealedWhen->activeSelf() && !control->moves().empty())
        button->SetActive(true);
}

void RouteReplay::OnClickReplayRoute() {
    if (replaying_) return;
    StartRoutine(Replay());
}

platform::Routine RouteReplay::Replay() {
    replaying_ = true;
    panel->SetActive(false);
    co_await control->ReplayMoves();
    co_await platform::WaitSeconds{0.6f};
    panel->SetActive(true);
    replaying_ = false;
}

}  // namespace tumbrix
