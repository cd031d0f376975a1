// The game's preference keys. Add a row here before a new key is written anywhere; the game's
// tests check that a played session leaves no undeclared key in the store.
#include "levels/PreferenceKeys.h"

namespace tumbrix {
namespace {

using platform::PreferenceDeclaration;
using platform::PreferenceType;

constexpr PreferenceDeclaration kKeys[] = {
    // The daily level's rows come before the sets' "*Score-*" and "*Best-*", which would match too.
    {"Daily-Score-*",
     PreferenceType::Int,
     0,
     {},
     "best stars (0..3) of the daily level of a date (YYYY-MM-DD)"},
    {"Daily-Best-*", PreferenceType::Int, 0, {}, "fewest moves the daily level of a date was finished in"},
    {"DailyStreak", PreferenceType::Int, 0, {}, "days in a row the daily level was finished"},
    {"DailyLastDay", PreferenceType::Int, 0, {}, "day (since 1970-01-01) of the last daily level finished"},
    {"Code-*NextLevel", PreferenceType::Int, 0, {}, "check value of a set's highest unlocked level"},
    {"*NextLevel", PreferenceType::Int, 0, {}, "highest unlocked level index of a set"},
    // The own levels' rows come before the sets' families, which their keys would match too.
    {"MyLevelScoreRaw-*",
     PreferenceType::Int,
     0,
     {},
     "best stars of an own level whose file name is not UTF-8 (its bytes outside UTF-8, and %, as %XX)"},
    {"MyLevelBestRaw-*",
     PreferenceType::Int,
     0,
     {},
     "fewest moves of an own level whose file name is not UTF-8 (its name written as for its stars)"},
    {"MyLevelScore-*",
     PreferenceType::Int,
     0,
     {},
     "best stars (0..3) of one of the player's own levels, by name"},
    {"MyLevelBest-*",
     PreferenceType::Int,
     0,
     {},
     "fewest moves one of the player's own levels was finished in, by name (0: never)"},
    {"*Score-*", PreferenceType::Int, 0, {}, "best stars (0..3) of a level of a set"},
    {"*Best-*", PreferenceType::Int, 0, {}, "fewest moves a level of a set was finished in (0: never)"},
    {"*SelectPage", PreferenceType::Int, 0, {}, "level page last shown for a set"},
    {"EditorLastLevel",
     PreferenceType::String,
     0,
     {},
     "level name the map editor last loaded or saved; it opens on it next time"},
    {"SoundState", PreferenceType::Int, 0, {}, "0 = sound effects on, else off"},
    {"MusicState", PreferenceType::Int, 0, {}, "0 = music on, else off"},
    {"GameLanguage", PreferenceType::Int, 0, {}, "0 English, 1 traditional, 2 simplified Chinese"},
    {"GameInitialized", PreferenceType::Int, 0, {}, "1 once the first run chose the language"},
    {"GuidanceShown", PreferenceType::Int, 0, {}, "1 once the first-play guidance went with a roll"},
    {"IntroShown-*",
     PreferenceType::Int,
     0,
     {},
     "1 once the line that introduces a thing the player meets first (IntroShown-LyingGoal, -Obstacle, "
     "-LongBlock, -RefusedRoll, -Bridge, -StandOnly, -Hint) went with a roll"},
    {"InitialResetResolution", PreferenceType::Int, 0, {}, "1 once the window was first corrected"},
    {"Capture-*", PreferenceType::Int, 0, {}, "capture tool's next picture number"},
    {"ScreenCapture-*", PreferenceType::Int, 0, {}, "screenshot tool's next number per device class"},
};

}  // namespace

std::span<const platform::PreferenceDeclaration> GamePreferenceKeys() {
    return kKeys;
}

}  // namespace tumbrix
