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

std::int32_t LevelSetProgress::PossibleStars(MapName::MapType set) {
    return (MapName::LastLevelIndex(set) + 1) * 3;
}

void LevelSetProgress::OnEnable() {
    if (label == nullptr) return;
    label->SetText(std::to_string(EarnedStars(set)) + " / " + std::to_string(PossibleStars(set)));
}

}  // namespace tumbrix
