// GameCompleted: the level-complete panel's start step and its timed reveal. The start step
// stores the unlock and the stars together, in one flush, before the reveal begins: a game killed
// at any moment of the panel keeps both or neither. The reveal only shows them, in its own time,
// and a skip shows its end at once. The leaderboard hook comes last and is dropped with the
// sequence if a control loads a scene first.
#include "play/GameCompleted.h"
#include "play/GUI_Manager.h"

#include <optional>
#include <string>

#include "device/DeviceCallManager.h"
#include "levels/LevelControl.h"
#include "levels/MapName.h"
#include "levels/TestPlay.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIInput.h"
#include "play/DailyLevel.h"
#include "play/GameManager.h"
#include "settings/SoundManager.h"

namespace tumbrix {

namespace {
// The reveal is quick: the card with its counts as the block settles, the stars flying in one
// after another, then every control at once, Next Level within a second and a half.
constexpr float kCardWait = 0.5f;        // from the win to the card: the roll, the settle, the ring
constexpr float kStarWait = 0.25f;       // before and between the earned stars
constexpr float kAfterStarsWait = 0.3f;  // after the last star (or the row, with none)
constexpr float kHookWait = 0.6f;        // from the controls to the leaderboard hook
constexpr float kDimmedAlpha = 0.4f;
constexpr float kLitAlpha = 1.0f;
}  // namespace

int GameCompleted::StarsFor(int current, int target) {
    const long long over = static_cast<long long>(current) - target;  // no overflow for any ints
    if (over <= 0) return 3;
    if (over <= 8) return 2;
    if (over <= 20) return 1;
    return 0;
}

void GameCompleted::Start() {
    TUMBRIX_ASSERT(control != nullptr, "GameCompleted: the scene must set `control`");
    TUMBRIX_ASSERT(star[0] != nullptr && star[1] != nullptr && star[2] != nullptr,
                   "GameCompleted: the scene must set the three stars");
    TUMBRIX_ASSERT(targetLabel != nullptr && currentLabel != nullptr && difficultLabel != nullptr,
                   "GameCompleted: the scene must set the three labels");
    TUMBRIX_ASSERT(labels != nullptr && starLabels != nullptr && background != nullptr,
                   "GameCompleted: the scene must set `labels`, `starLabels` and `background`");
    TUMBRIX_ASSERT(buttons[0] != nullptr && buttons[1] != nullptr && buttons[2] != nullptr,
                   "GameCompleted: the scene must set the three controls");
    TUMBRIX_ASSERT(sound != nullptr, "GameCompleted: the scene must set `sound`");

    if (!SoundManager::isSoundEnable()) sound->SetEnabled(false);  // silent, same timings
    if (stingSound != nullptr && sting.valid() && SoundManager::isSoundEnable()) {
        stingSound->clip = sting;
        stingSound->Play();
    }
    LevelControl* progress = LevelControl::Instance();
    const PlayedLevel& played = control->played();
    const bool daily = played.kind == PlayedLevel::Kind::Daily;
    difficultLabel->SetText(GUI_Manager::LevelName(played));
    target = control->map.step;
    current = control->stepCount;
    mark_ = StarsFor(current, target);
    if (daily) {
        // The daily level has no next level: its third control shares the result.
        for (platform::Transform* child : buttons[2]->transform().children())
            if (auto* caption = child->object().GetComponent<platform::Label>())
                caption->SetKey("k_shareResult");
    }
    labels->SetActive(false);
    starLabels->SetActive(false);
    buttons[0]->SetActive(false);
    buttons[1]->SetActive(false);
    buttons[2]->SetActive(false);
    background->SetActive(false);
    device = DeviceCallManager::Instance();
    // A test play from the map editor is no progress of the player's; the player's own levels
    // keep their stars apart and unlock nothing of the sets.
    progress->CompletePlayed(played, mark_);
    for (std::size_t i = 0; i < 3; ++i) starRest_[i] = star[i]->transform().localScale();
    revealing_ = true;
    reveal_ = StartRoutine(GameCompleteLoop());
}

void GameCompleted::LightStar(int i) {
    star[std::size_t(i)]->alpha = kLitAlpha;
    starFlight_[std::size_t(i)] = 0.0f;
    // Large from the frame it lights (the flight itself goes on in Update).
    star[std::size_t(i)]->transform().SetLocalScale(starRest_[std::size_t(i)] * kStarFlightScale);
}

void GameCompleted::FlyStars() {
    // A lit star comes in large and lands on its place in kStarFlightSeconds.
    const float dt = runtime().time().deltaTime();
    for (std::size_t i = 0; i < 3; ++i) {
        float& t = starFlight_[i];
        if (t < 0.0f) continue;
        t += dt;
        const float u = t >= kStarFlightSeconds ? 1.0f : t / kStarFlightSeconds;
        const float ease = 1.0f - (1.0f - u) * (1.0f - u);
        const float grow = kStarFlightScale + (1.0f - kStarFlightScale) * ease;
        star[i]->transform().SetLocalScale(starRest_[i] * grow);
        if (u >= 1.0f) t = -1.0f;
    }
}

void GameCompleted::Update() {
    FlyStars();
    if (!revealing_) return;
    const platform::InputState& input = platform::Input::Current().state;
    bool pressed = input.AnyKeyDown();
    for (platform::PointerButton b : {platform::PointerButton::Primary, platform::PointerButton::Secondary,
                                      platform::PointerButton::Middle})
        pressed = pressed || input.GetMouseButtonDown(b);
    glm::vec2 where = input.pointerPosition();
    for (const platform::Touch& t : input.touches()) {
        if (t.beganThisFrame) {
            pressed = true;
            where = t.position;
        }
    }
    if (!pressed) return;
    // A press on a control already shown (or on the promotion strip and its menu) is that
    // control's: it is not a skip.
    if (!input.AnyKeyDown() && platform::UIInput::ButtonAt(where) != nullptr) return;
    SkipReveal();
}

void GameCompleted::ReportLevel() {
    if (reported_) return;
    reported_ = true;
    // Neither a test play nor the player's own levels have a leaderboard.
    if (control->played().kind != PlayedLevel::Kind::SetLevel) return;
    LevelControl* progress = LevelControl::Instance();
    device->UpdateGameCenter(static_cast<int>(progress->difficultType), progress->currentLevel + 1);
}

void GameCompleted::SkipReveal() {
    if (!revealing_) return;
    revealing_ = false;
    StopRoutine(reveal_);
    background->SetActive(true);
    labels->SetActive(true);
    targetLabel->SetText(std::to_string(target));
    currentLabel->SetText(std::to_string(current));
    starLabels->SetActive(true);
    for (std::size_t i = 0; i < 3; ++i) {
        star[i]->alpha = int(i) < mark_ ? kLitAlpha : kDimmedAlpha;
        starFlight_[i] = -1.0f;
        star[i]->transform().SetLocalScale(starRest_[i]);
    }
    for (platform::SceneObject* b : buttons) b->SetActive(true);
    ReportLevel();
}

platform::Routine GameCompleted::GameCompleteLoop() {
    co_await platform::WaitSeconds{kCardWait};

    // The card, the counts and the dimmed star row together.
    background->SetActive(true);
    labels->SetActive(true);
    targetLabel->SetText(std::to_string(target));
    currentLabel->SetText(std::to_string(current));
    starLabels->SetActive(true);
    for (platform::Sprite* s : star) s->alpha = kDimmedAlpha;
    sound->clip = chip2;
    sound->Play();
    const int mark = mark_;  // already stored by the start step

    // Each earned star flies in with its tick.
    sound->clip = chip1;
    for (int i = 0; i < mark; ++i) {
        co_await platform::WaitSeconds{kStarWait};
        sound->Play();
        LightStar(i);
    }
    co_await platform::WaitSeconds{kAfterStarsWait};

    sound->clip = chip2;
    for (platform::SceneObject* b : buttons) b->SetActive(true);
    sound->Play();
    co_await platform::WaitSeconds{kHookWait};

    revealing_ = false;
    ReportLevel();
}

void GameCompleted::CreateGameCompleteLoop() {
    StartRoutine(GameCompleteLoop());
}

void GameCompleted::ReplayLevel() {
    runtime().LoadScene("GameScene");
}

void GameCompleted::MainMenu() {
    runtime().LoadScene(TestPlay::ExitScene("MainMenu"));
}

}  // namespace tumbrix
