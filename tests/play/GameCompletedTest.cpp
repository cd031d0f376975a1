// The level-complete panel in a whole play scene, finished by real rolls: the reveal's timeline
// and ticks (silent with sound effects off, same timings), stars against the level's target,
// the unlock and best score on disk together (one flush) before the reveal begins, stored progress never
// lowered, the leaderboard hook at the end (and dropped by an earlier scene load), the set's name in the
// player's language, and the replay and main-menu controls. Relies on MenusFixture.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/DeviceCallManager.h"
#include "frontend/GameText.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Localization.h"
#include "settings/SoundManager.h"
#include "tests/play/MenusFixture.h"

namespace tumbrix::play_test {
namespace {

using MapType = MapName::MapType;
using platform::SceneObject;

// The device behind the device manager, recording the leaderboard hook.
struct LeaderboardCalls {
    std::vector<std::pair<int, int>> updates;  // (number, score)
};
class RecordingDevice : public DeviceInterface {
public:
    explicit RecordingDevice(LeaderboardCalls& calls) : calls_(calls) {}
    void PrintLog(const std::string&) override {}
    void SendGameObjectName(const std::string&) override {}
    void InitParamater(const std::string&) override {}
    void InitSetup() override {}
    void OpenStoreReview() override {}
    void OpenOtherGameLink(const std::string&) override {}
    void OpenAllOtherGameLinks() override {}
    void OpenFacebookLink() override {}
    void ShowGameCenter() override {}
    void UpdateGameCenter(int number, int score) override { calls_.updates.emplace_back(number, score); }
    std::string GetPackageName() override { return "test"; }

private:
    LeaderboardCalls& calls_;
};

// A length-2 block standing at (0, 1) of a 5 x 3 board; two rolls right reach the goal (3, 1).
MapData TwoRollBoard(int target) {
    MapData board = OpenBoard(5, 3, 2, {0, 1, 0}, {3, 1, 0});
    board.step = target;
    board.path = {kDirRight, kDirRight};
    return board;
}

// What the panel shows in one frame.
struct PanelFrame {
    bool background, counts, starRow;
    std::array<float, 3> starAlpha;
    std::array<bool, 3> controls;
    std::size_t ticks;
    std::size_t hookCalls;
};

class GameCompletedTest : public MenusFixture {
protected:
    void SetUp() override { settings.fixedDeltaTime = 0.05f; }

    // Enters the level, installs the recording device, then plays `refused` refused rolls and
    // the two rolls onto the goal: the player's count is refused + 2.
    void FinishLevel(MapType set, int level, int target, int refused) {
        WriteLevel(set, level, TwoRollBoard(target));
        Play(set, level);
        ASSERT_TRUE(scene.game->hasBoard());
        DeviceCallManager::Instance()->device = std::make_unique<RecordingDevice>(leaderboard);
        for (int i = 0; i < refused; ++i) Roll(kDirLeft);
        Roll(kDirRight, 4);
        Roll(kDirRight);
        ASSERT_TRUE(Shown(scene.gui->gameCompletedMenu));
    }
    // Records the panel once per frame, from the frame after the panel was shown (the one whose
    // scene-start step ran the panel's start step), for `seconds`.
    std::vector<PanelFrame> Record(float seconds) {
        std::vector<PanelFrame> frames;
        backend().SetRenderHook([&] {
            const MenuScene& s = scene;
            frames.push_back(
                {s.completeBackground->activeSelf(),
                 s.countGroup->activeSelf(),
                 s.starRow->activeSelf(),
                 {s.stars[0]->alpha, s.stars[1]->alpha, s.stars[2]->alpha},
                 {s.replayButton->activeSelf(), s.mainMenuButton->activeSelf(), s.nextButton->activeSelf()},
                 Ticks().size(),
                 leaderboard.updates.size()});
        });
        RunSeconds(seconds);
        backend().SetRenderHook(nullptr);
        return frames;
    }
    // First recorded frame (index = 0.05-second steps after the start step) where `holds`.
    template <class F>
    static int FirstFrame(const std::vector<PanelFrame>& frames, F holds) {
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (holds(frames[i])) return static_cast<int>(i);
        return -1;
    }
    int Stored(MapType set, const std::string& key) {
        // Read back from the file on disk: what survives whatever the player does next.
        platform::PreferenceStore onDisk(preferenceFolder());
        return onDisk.GetInt(MapName::Key(set, key), -1);
    }

    LeaderboardCalls leaderboard;
};

struct TimelineCase {
    const char* what;
    int refused;  // extra moves over the target of 2
    bool soundOn;
    std::vector<int> controlFrames;
    std::vector<int> starFrames;
    std::vector<std::string> ticks;
};

TEST_F(GameCompletedTest, TheRevealFollowsItsTimelineWithOrWithoutTicks) {
    // Frames are 0.05 s: the card at 0.5 s, the earned stars a quarter second apart, all three
    // controls together 0.3 s after the last star, the hook 0.6 s after them.
    const std::string t1 = "Sound/tick1", t2 = "Sound/tick2";
    const std::vector<TimelineCase> cases = {
        {"three stars", 0, true, {31, 31, 31}, {15, 20, 25}, {t2, t1, t1, t1, t2}},
        {"three stars, sound off", 0, false, {31, 31, 31}, {15, 20, 25}, {}},
        {"one star", 12, true, {21, 21, 21}, {15}, {t2, t1, t2}},
        {"no star", 30, true, {16, 16, 16}, {}, {t2, t2}},
    };
    for (const TimelineCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetBackend();
        std::filesystem::remove_all(preferenceFolder());
        leaderboard = {};
        backend().RunFrames(1);
        SoundManager::isSoundEnable(c.soundOn);  // stored before the scene starts
        FinishLevel(MapType::Easy, 3, 2, c.refused);
        const std::vector<PanelFrame> frames = Record(3.0f);
        ASSERT_GT(frames.size(), 50u);

        // Frame 0 is the start step's: everything the reveal shows is hidden there.
        const PanelFrame& first = frames[0];
        EXPECT_FALSE(first.background || first.counts || first.starRow);
        EXPECT_EQ(first.controls, (std::array<bool, 3>{false, false, false}));

        EXPECT_EQ(FirstFrame(frames, [](const PanelFrame& f) { return f.background; }), 10)
            << "card at 0.5 s";
        EXPECT_EQ(FirstFrame(frames, [](const PanelFrame& f) { return f.counts; }), 10) << "with the counts";
        EXPECT_EQ(FirstFrame(frames, [](const PanelFrame& f) { return f.starRow; }), 10)
            << "and the star row";
        EXPECT_EQ(frames[10].starAlpha, (std::array<float, 3>{0.4f, 0.4f, 0.4f})) << "the row starts dimmed";
        for (std::size_t k = 0; k < 3; ++k) {
            const int lit =
                FirstFrame(frames, [k](const PanelFrame& f) { return f.starRow && f.starAlpha[k] == 1.0f; });
            const int expected = k < c.starFrames.size() ? c.starFrames[k] : -1;
            EXPECT_EQ(lit, expected) << "star " << k;
            if (expected < 0) {
                EXPECT_EQ(frames.back().starAlpha[k], 0.4f) << "an unearned star stays dimmed";
            }
        }
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(FirstFrame(frames, [k](const PanelFrame& f) { return f.controls[k]; }),
                      c.controlFrames[k])
                << "control " << k;
        }
        EXPECT_LE(c.controlFrames[2], 40) << "Next Level within 2 s of the win";
        const int hook = FirstFrame(frames, [](const PanelFrame& f) { return f.hookCalls > 0; });
        EXPECT_EQ(hook, c.controlFrames[2] + 12)
            << "the leaderboard hook comes last, 0.6 s after the controls";
        EXPECT_EQ(Ticks(), c.ticks);
        // Each tick sounds in the frame of the step it belongs to.
        if (c.soundOn) {
            EXPECT_EQ(frames[9].ticks, 0u);
            EXPECT_EQ(frames[10].ticks, 1u);
            if (!c.starFrames.empty()) {
                EXPECT_EQ(frames[c.starFrames[0]].ticks, 2u) << "each star its tick";
            }
            EXPECT_EQ(frames[c.controlFrames[2]].ticks, c.ticks.size());
        }
        EXPECT_EQ(leaderboard.updates, (std::vector<std::pair<int, int>>{{1, 4}}))
            << "Easy = 1, level index 3 + 1";
        EXPECT_EQ(scene.completed->targetLabel->text(), "2");
        EXPECT_EQ(scene.completed->currentLabel->text(), std::to_string(2 + c.refused));
    }
}

TEST_F(GameCompletedTest, EachStarFliesInLargeAndLandsOnItsPlace) {
    FinishLevel(MapType::Easy, 3, 2, 0);
    const glm::vec3 rest = scene.stars[1]->transform().localScale();
    std::vector<float> scale;
    std::vector<float> alpha;
    backend().SetRenderHook([&] {
        scale.push_back(scene.stars[1]->transform().localScale().x / rest.x);
        alpha.push_back(scene.starRow->activeSelf() ? scene.stars[1]->alpha : 0.0f);
    });
    RunSeconds(2.0f);
    backend().SetRenderHook(nullptr);
    int lit = -1;
    for (std::size_t i = 0; i < alpha.size() && lit < 0; ++i)
        if (alpha[i] == 1.0f) lit = int(i);
    ASSERT_GT(lit, 0);
    EXPECT_FLOAT_EQ(scale[std::size_t(lit) - 1], 1.0f) << "at rest while dimmed";
    EXPECT_GT(scale[std::size_t(lit)], 1.5f) << "lit large";
    EXPECT_LT(scale[std::size_t(lit) + 2], scale[std::size_t(lit)]) << "and shrinking";
    EXPECT_FLOAT_EQ(scale.back(), 1.0f) << "landed at its own size";
}

struct StarCase {
    int target;
    int current;
    int stars;
};

TEST_F(GameCompletedTest, StarsCompareTheCountWithTheLevelsTargetAndAreStored) {
    const std::vector<StarCase> cases = {
        {2, 2, 3},   // on target
        {9, 2, 3},   // below a target higher than the true optimum
        {2, 10, 2},  // target + 8
        {2, 11, 1},  // target + 9
        {2, 22, 1},  // target + 20
        {2, 23, 0},  // target + 21
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE("target " + std::to_string(c.target) + ", moves " + std::to_string(c.current));
        ResetBackend();
        std::filesystem::remove_all(preferenceFolder());
        FinishLevel(MapType::Normal, 7, c.target, c.current - 2);
        RunSeconds(7.0f);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(scene.stars[static_cast<std::size_t>(k)]->alpha, k < c.stars ? 1.0f : 0.4f)
                << "star " << k;
        EXPECT_EQ(LevelControl::Instance()->ScoreOfLevel(7), c.stars);
        EXPECT_EQ(scene.completed->target, c.target);
        EXPECT_EQ(scene.completed->current, c.current);
    }
}

TEST_F(GameCompletedTest, UnlockAndScoreAreOnDiskBeforeTheFirstControlShows) {
    FinishLevel(MapType::Easy, 29, 2, 0);  // the set's last level still unlocks one past it
    ASSERT_TRUE(backend().RunUntil([&] { return Shown(scene.starRow) && !Shown(scene.replayButton); }, 200));
    ASSERT_TRUE(backend().RunUntil([&] { return Shown(scene.replayButton); }, 200));
    EXPECT_EQ(Stored(MapType::Easy, "NextLevel"), 30);
    EXPECT_EQ(Stored(MapType::Easy, "Score-29"), 3);
    EXPECT_EQ(LevelControl::Instance()->nextLevel(), 30) << "and its check value matches";
}

struct KillCase {
    const char* what;
    int refused;
    int stars;
};

// A game killed during the panel keeps exactly what the last flush put on disk, so the file is
// read back after every frame of the panel: whenever it holds the unlock it must hold the stars.
TEST_F(GameCompletedTest, AKillAtAnyMomentOfThePanelKeepsTheUnlockWithTheStars) {
    const std::vector<KillCase> cases = {{"three stars", 0, 3}, {"two stars", 5, 2}, {"one star", 12, 1}};
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetBackend();
        std::filesystem::remove_all(preferenceFolder());
        FinishLevel(MapType::Easy, 6, 2, c.refused);
        int firstStored = -1;
        for (int frame = 0; frame <= 140; ++frame) {  // 7 s: the whole reveal and the hook
            const int unlock = Stored(MapType::Easy, "NextLevel");
            const int stars = Stored(MapType::Easy, "Score-6");
            if (unlock == -1) {
                EXPECT_EQ(stars, -1) << "stars without the unlock, frame " << frame;
            } else {
                EXPECT_EQ(unlock, 7) << "frame " << frame;
                EXPECT_EQ(stars, c.stars) << "the unlock without the stars, frame " << frame;
                if (firstStored < 0) firstStored = frame;
            }
            backend().RunFrames(1);
        }
        EXPECT_EQ(firstStored, 1) << "stored by the panel's start step, before the reveal begins";
    }
}

TEST_F(GameCompletedTest, FinishingAgainNeverLowersStoredProgress) {
    WriteLevel(MapType::Easy, 4, TwoRollBoard(2));
    SetUpScenes();
    LevelControl* progress = LevelControl::Instance();
    progress->difficultType = MapType::Easy;
    progress->nextLevel(12);
    progress->UpdateScoreOfLevel(4, 3);
    ResetBackend();  // a later run of the game

    FinishLevel(MapType::Easy, 4, 2, 12);  // one star this time
    RunSeconds(7.0f);
    EXPECT_EQ(scene.stars[1]->alpha, 0.4f) << "one star earned";
    EXPECT_EQ(LevelControl::Instance()->nextLevel(), 12) << "an older level does not lower the unlock";
    EXPECT_EQ(LevelControl::Instance()->ScoreOfLevel(4), 3) << "fewer stars leave the best as it was";
}

TEST_F(GameCompletedTest, ReplayPlaysTheSameLevelFromItsStart) {
    FinishLevel(MapType::Easy, 5, 2, 3);
    RunSeconds(6.0f);
    Click(scene.replayButton);
    EXPECT_EQ(gameSceneLoads, 2);
    backend().RunFrames(2);
    EXPECT_EQ(LevelControl::Instance()->currentLevel, 5);
    EXPECT_EQ(CountText(), "0");
    EXPECT_EQ(scene.game->stepCount, 0);
    EXPECT_EQ(scene.cube->position, (CubePosition{0, 1, 0}));
    EXPECT_FALSE(scene.game->paused());
    EXPECT_FALSE(Shown(scene.gui->gameCompletedMenu));
    EXPECT_EQ(TopBarEnabled(), kAllEnabled);
}

TEST_F(GameCompletedTest, MainMenuBeforeTheEndDropsTheLeaderboardHook) {
    FinishLevel(MapType::Hard, 0, 2, 0);
    // Clicked as soon as the controls are up (after the panel's start step hid them): the
    // sequence is not over.
    backend().RunFrames(1);
    ASSERT_TRUE(backend().RunUntil([&] { return Shown(scene.mainMenuButton); }, 60));
    Click(scene.mainMenuButton);
    EXPECT_EQ(mainMenuLoads, 1);
    EXPECT_EQ(runtime().activeSceneName(), "MainMenu");
    RunSeconds(3.0f);
    EXPECT_TRUE(leaderboard.updates.empty()) << "the load dropped the sequence and its last call";
    EXPECT_EQ(LevelControl::Instance()->ScoreOfLevel(0), 3) << "what was stored stays stored";
}

TEST_F(GameCompletedTest, TheLevelIsNamedBySetAndNumberInThePlayersLanguage) {
    const char* source = std::getenv("TUMBRIX_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "TUMBRIX_SOURCE_DIR is not set";
    std::ifstream file(std::filesystem::path(source) / "Assets/Resources/Localization.json");
    std::stringstream text;
    text << file.rdbuf();
    platform::Localization& table = platform::Localization::Current();
    ASSERT_TRUE(table.LoadFromText(text.str()));
    ConnectCatalogueToLocalization();
    table.SetLanguage(platform::Localization::kChinese1);

    FinishLevel(MapType::VeryHard, 0, 2, 0);
    backend().RunFrames(1);
    EXPECT_EQ(scene.completed->difficultLabel->text(), "非常困難 1");

    table.SetLanguage(platform::Localization::kEnglish);
    MapName::SetTextForKey({});
}

}  // namespace
}  // namespace tumbrix::play_test
