// Stars of a level set, summed through the progress store's own score rule; the set being
// played is put back before returning.
#include "frontend/LevelSetProgress.h"

#include <string>

#include "levels/LevelControl.h"
#include "platform/ui/Label.h"

namespace tumbrix {

std::int32_t LevelSetProgress::EarnedStars(MapName::MapType set) {
    LevelControl& progress = *LevelControl::Instance();
    // Scores are read through the store's own rules, which go by its current set.
    const MapName::MapType playing = progress.difficultType;
    progress.difficultType = set;
    std::int32_t stars = 0;
    for (std::int32_t level = 0; level <= MapName::LastLevelIndex(set); ++level)
        stars += progress.ScoreOfLevel(level);
    progress.difficultType = playing;
    return stars;
}

bool LevelSetProgress::Finished(const LevelControl& progress, std::int32_t level) {
    return progress.ScoreOfLevel(level) > 0 || progress.BestMovesOfLevel(level) > 0 ||
           level < progress.nextLevel();
}

std::int32_t LevelSetProgress::FinishedLevels(MapName::MapType set) {
    LevelControl& progress = *LevelControl::Instance();
    const MapName::MapType playing = progress.difficultType;
    progress.difficultType = set;
    std::int32_t finished = 0;
    for (std::int32_t level = 0; level <= MapName::LastLevelIndex(set); ++level)
        finished += Finished(progress, level) ? 1 : 0;
    progress.difficultType = playing;
    return finished;
}

std::int32_t LevelSetProgress::PossibleStars(MapName::MapType set) {
    return (MapName::LastLevelIndex(set) + 1) * 3;
}

void LevelSetProgress::OnEnable() {
    if (label == nullptr) return;
    label->SetText(std::to_string(EarnedStars(set)) + " / " + std::to_string(PossibleStars(set)));
    if (finishedLabel != nullptr)
        finishedLabel->SetText(std::to_string(FinishedLevels(set)) + " / " +
                               std::to_string(MapName::LastLevelIndex(set) + 1));
}

}  // namespace tumbrix
