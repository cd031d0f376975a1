// LevelIntro: what a level's board shows that the player has not been told, and when its line
// shows.
#include "play/LevelIntro.h"

#include <vector>

#include "platform/runtime/Assert.h"
#include "platform/runtime/SceneObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Label.h"
#include "play/FirstPlayGuide.h"
#include "play/GameManager.h"

namespace tumbrix {

const char* LevelIntro::KeyOf(levelgen::Feature thing) {
    switch (thing) {
        case levelgen::Feature::LyingGoal:
            return "k_introLyingGoal";
        case levelgen::Feature::Obstacle:
            return "k_introObstacle";
        case levelgen::Feature::LongBlock:
            return "k_introLongBlock";
        case levelgen::Feature::RefusedRoll:
            return "k_introRefused";
        case levelgen::Feature::Bridge:
            return "k_introBridge";
        case levelgen::Feature::StandOnly:
            return "k_introStandOnly";
        case levelgen::Feature::Hint:
            return "k_introHint";
    }
    return "";
}

std::string LevelIntro::ShownKey(levelgen::Feature thing) {
    return std::string("IntroShown-") + levelgen::FeatureName(thing);
}

void LevelIntro::Start() {
    TUMBRIX_ASSERT(game != nullptr && panel != nullptr && line != nullptr,
                   "LevelIntro: the scene must set `game`, `panel` and `line`");
    panel->SetActive(false);
    // The sets' levels only: the player's own, the daily level and the editor's test play
    // bring no lesson.
    if (!game->hasBoard() || game->played().kind != PlayedLevel::Kind::SetLevel) return;
    const platform::PreferenceStore& store = platform::PreferenceStore::Current();
    const auto firstUntold = [&](const std::vector<levelgen::Feature>& things) {
        for (const levelgen::Feature thing : things) {
            if (store.GetInt(ShownKey(thing)) != 0) continue;
            thing_ = thing;
            break;
        }
    };
    // The hint comes last in the order and is costly to tell on a large board: it is looked for
    // only when nothing before it is left to tell.
    static_assert(levelgen::kFeatures.back() == levelgen::Feature::Hint, "the hint is told last");
    firstUntold(levelgen::FeaturesOf(game->map, false));
    if (!thing_ && store.GetInt(ShownKey(levelgen::Feature::Hint)) == 0)
        firstUntold(levelgen::FeaturesOf(game->map));
    if (!thing_) return;
    line->SetKey(KeyOf(*thing_));
    wanted_ = true;
}

void LevelIntro::Update() {
    if (firstFrame_) {
        firstFrame_ = false;
        // A level that opens with the first-play guidance has its lesson; the thing waits for
        // the next level that shows it.
        if (wanted_ && guide != nullptr && guide->shown()) {
            wanted_ = false;
            thing_.reset();
        }
    }
    if (!wanted_) return;
    const bool visible = !game->paused() && (guide == nullptr || !guide->shown());
    if (panel->activeSelf() != visible) panel->SetActive(visible);
}

void LevelIntro::OnRollRequested() {
    if (!wanted_) return;
    wanted_ = false;
    panel->SetActive(false);
    platform::PreferenceStore& store = platform::PreferenceStore::Current();
    store.SetInt(ShownKey(*thing_), 1);
    store.Flush();
}

}  // namespace tumbrix
