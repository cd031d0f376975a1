// LevelIntro: which levels bring something new, and when their line shows.
#include "play/LevelIntro.h"

#include "levels/LevelControl.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/SceneObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Label.h"
#include "play/FirstPlayGuide.h"
#include "play/GameManager.h"

namespace tumbrix {
namespace {

struct Intro {
    MapName::MapType set;
    std::int32_t index;
    const char* key;
};

// The first level each thing appears on (the hand-made teaching boards of the sets file).
constexpr Intro kIntros[] = {
    {MapName::MapType::Before, 1, "k_introRefused"},    // the first turn: the first roll over water
    {MapName::MapType::Before, 3, "k_introLyingGoal"},  // a goal lying down
    {MapName::MapType::Before, 4, "k_introObstacle"},   // a box in the way
    {MapName::MapType::Before, 5, "k_introBridge"},     // a narrow bridge
    {MapName::MapType::Before, 6, "k_introStandOnly"},  // the row's end takes a standing block only
    {MapName::MapType::Before, 7, "k_introHint"},       // the first puzzle: the hint and its cost
    {MapName::MapType::Normal, 0, "k_introLongBlock"},  // the block of three
};

}  // namespace

std::string LevelIntro::KeyOf(MapName::MapType set, std::int32_t index) {
    for (const Intro& intro : kIntros)
        if (intro.set == set && intro.index == index) return intro.key;
    return {};
}

std::string LevelIntro::ShownKey(MapName::MapType set, std::int32_t index) {
    return "IntroShown-" + MapName::Key(set, std::to_string(index));
}

void LevelIntro::Start() {
    TUMBRIX_ASSERT(game != nullptr && panel != nullptr && line != nullptr,
                   "LevelIntro: the scene must set `game`, `panel` and `line`");
    panel->SetActive(false);
    // The sets' levels only: the player's own, the daily level and the editor's test play
    // bring no lesson.
    if (!game->hasBoard() || game->played().kind != PlayedLevel::Kind::SetLevel) return;
    const MapName::MapType set = LevelControl::Instance()->difficultType;
    const std::string key = KeyOf(set, game->played().index);
    if (key.empty()) return;
    shownKey_ = ShownKey(set, game->played().index);
    if (platform::PreferenceStore::Current().GetInt(shownKey_) != 0) return;
    line->SetKey(key);
    wanted_ = true;
}

void LevelIntro::Update() {
    if (!wanted_) return;
    const bool visible = !game->paused() && (guide == nullptr || !guide->shown());
    if (panel->activeSelf() != visible) panel->SetActive(visible);
}

void LevelIntro::OnRollRequested() {
    if (!wanted_) return;
    wanted_ = false;
    panel->SetActive(false);
    platform::PreferenceStore& store = platform::PreferenceStore::Current();
    store.SetInt(shownKey_, 1);
    store.Flush();
}

}  // namespace tumbrix
