// What a board shows a player, read from the board itself: a box in the way, a goal that must be
// met lying down, the three-cell block, a narrow bridge, a cell the block only ever takes
// standing, a roll the board refuses, a wrong turn that costs. The play scene introduces each
// the first time a player meets it. Relies on PositionGraph and the measures' traps.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/MapData.h"

namespace tumbrix::levelgen {

enum class Feature : std::int32_t {
    LyingGoal = 0,  // the goal lies along x or y
    Obstacle,       // a box stands on the board
    LongBlock,      // the block is three cells long (or longer)
    RefusedRoll,    // from some position the block reaches, a roll is refused
    Bridge,         // a cell in a straight run of at least three one cell wide (water or edge on both sides)
    StandOnly,      // a cell with ground along both axes that the block, wherever it gets, only ever covers
                    // standing
    Hint,           // a wrong turn off the shortest route costs (a trap: see Measures)
};
inline constexpr std::int32_t kFeatureCount = 7;
// In the order a board's new features are introduced when it has several.
inline constexpr std::array<Feature, kFeatureCount> kFeatures = {
    Feature::LyingGoal, Feature::Obstacle,  Feature::LongBlock, Feature::RefusedRoll,
    Feature::Bridge,    Feature::StandOnly, Feature::Hint};
// "LyingGoal", "Obstacle", "LongBlock", "RefusedRoll", "Bridge", "StandOnly", "Hint".
const char* FeatureName(Feature feature);

// The board's features in kFeatures order. A board whose start does not rest shows none but its
// obstacles, lying goal and block length. Without `withHint` the hint is never among them: telling
// whether the board has a trap measures every roll of its route, the one cost here that grows
// faster than the board (tens of milliseconds at 64x64).
std::vector<Feature> FeaturesOf(const MapData& map, bool withHint = true);

}  // namespace tumbrix::levelgen
