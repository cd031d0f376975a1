// The win as the player sees it, in the game's own play scene played with the keys at a fixed
// 60 frames a second: the block rolls onto the goal, rests, settles a little into it; a ring of
// light runs out from the goal past every edge of the board and fades; the card offers Next
// Level well within two seconds; the set's last level sends three gold rings (and so does the
// set-completed panel); a beaten best count is announced, a first finish or a worse one is not.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ScalePulse.h"
#include "play/GameCompleted.h"
#include "play/RouteReplay.h"
#include "play/WinMoment.h"
#include "tests/play/PlayFixture.h"

namespace tumbrix::play_test {
namespace {

using MapType = MapName::MapType;

class WinMomentTest : public PlaySceneFixture {
protected:
    // A 7 x 3 board; the block stands at (0, 1), two rolls right stand it on the goal (3, 1).
    static MapData TwoRollBoard() {
        MapData board = OpenBoard(7, 3, 2, {0, 1, 0}, {3, 1, 0});
        board.path = {kDirRight, kDirRight};
        board.step = 2;
        return board;
    }
    WinMoment* win() { return runtime().FindComponent<WinMoment>(); }
    GameCompleted* panel() { return gui->gameCompletedMenu->GetComponent<GameCompleted>(); }

    struct Frame {
        bool rotating;
        float settled;
        bool ringShown;
        float reach;
        float ringAlpha;
        bool nextShown;
        float y;  // the block's root
    };
    // Presses Right twice (the second roll wins) and records every frame from the last press.
    std::vector<Frame> WinAndRecord(int frames) {
        Key("right");
        Settle();
        std::vector<Frame> out;
        WinMoment* w = win();
        backend().SetRenderHook([&] {
            GameCompleted* p = panel();
            out.push_back({cube->isRotating, w->settled(), w->ring->activeSelf(), w->ringReach(),
                           w->ringMaterial->color.a,
                           p != nullptr && p->buttons[2] != nullptr && p->buttons[2]->activeInHierarchy(),
                           cube->transform().position().y});
        });
        backend().PressKey("right");
        backend().RunFrames(frames);
        backend().SetRenderHook(nullptr);
        return out;
    }
    // How many times the ring came up.
    static int Rings(const std::vector<Frame>& frames) {
        int rings = 0;
        bool was = false;
        for (const Frame& f : frames) {
            rings += f.ringShown && !was;
            was = f.ringShown;
        }
        return rings;
    }
    std::string BestShown() { return gui->gameCompletedMenu->GetComponent<RouteReplay>()->bestLabel->text(); }
    void FinishIn(int moves) {
        for (int i = 0; i < moves - 2; ++i) {
            Key("up");  // off the top edge: refused, counted
            Settle();
        }
        Key("right");
        Settle();
        Key("right");
        Settle();
        ASSERT_TRUE(gui->gameCompletedMenu->activeSelf());
        backend().RunFrames(2);
    }
};

TEST_F(WinMomentTest, TheBlockSettlesARingRunsPastTheBoardAndNextLevelComesQuickly) {
    WriteLevel(MapType::Easy, 2, TwoRollBoard());
    StartLevel(MapType::Easy, 2);
    const std::vector<Frame> frames = WinAndRecord(150);

    int rest = -1, ringStart = -1, ringEnd = -1, next = -1;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        if (rest < 0 && i > 0 && frames[i - 1].rotating && !f.rotating) rest = int(i);
        if (ringStart < 0 && f.ringShown) ringStart = int(i);
        if (ringStart >= 0 && ringEnd < 0 && !f.ringShown) ringEnd = int(i);
        if (next < 0 && f.nextShown) next = int(i);
        if (f.rotating) {
            EXPECT_EQ(f.settled, 0.0f) << "nothing settles while the block still rolls (frame " << i << ")";
            EXPECT_FALSE(f.ringShown);
        }
    }
    ASSERT_GE(rest, 0) << "the last roll came to rest";
    EXPECT_GE(ringStart, rest) << "the ring leaves the goal as the block lands";
    EXPECT_LE(ringStart, rest + 1);
    EXPECT_FLOAT_EQ(frames.back().settled, WinMoment::kDrop) << "settled into the goal, and stays";
    EXPECT_GT(frames[std::size_t(rest) + 3].settled, 0.0f);
    EXPECT_LT(frames[std::size_t(rest) + 3].settled, WinMoment::kDrop) << "a drop, not a jump";
    EXPECT_NEAR(frames.back().y,
                frames[std::size_t(rest)].y + frames[std::size_t(rest)].settled - WinMoment::kDrop, 1e-5f)
        << "the block itself went down";

    ASSERT_GT(ringEnd, ringStart);
    float lastReach = -1.0f, lastAlpha = 2.0f;
    for (int i = ringStart; i < ringEnd; ++i) {
        EXPECT_GT(frames[std::size_t(i)].reach, lastReach) << "runs outwards";
        EXPECT_LT(frames[std::size_t(i)].ringAlpha, lastAlpha) << "and fades";
        lastReach = frames[std::size_t(i)].reach;
        lastAlpha = frames[std::size_t(i)].ringAlpha;
    }
    // The goal (3, 1) of a 7 x 3 board: 3.5 cells to the far edge from the goal's side.
    EXPECT_GT(lastReach, 3.0f) << "the ring crosses the whole board";
    EXPECT_EQ(Rings(frames), 1) << "a level's ring runs once";

    EXPECT_GT(next, rest) << "no control flashes up before the card";
    ASSERT_GE(next, 0);
    EXPECT_LE(next, 110) << "Next Level within about 1.8 s of the winning press";
}

TEST_F(WinMomentTest, TheSetsLastLevelAndTheSetCompletedPanelSendThreeGoldRings) {
    WriteLevel(MapType::Hard, 9, TwoRollBoard());
    StartLevel(MapType::Hard, 9);
    EXPECT_TRUE(gui->FinishesSet());
    const std::vector<Frame> frames = WinAndRecord(240);
    EXPECT_EQ(Rings(frames), WinMoment::kGrandRings);
    EXPECT_EQ(win()->ringMaterial->color.r, win()->grandColour.r);
    EXPECT_EQ(win()->ringMaterial->color.b, win()->grandColour.b) << "gold, not the level's green";

    // Next Level on the set's last level shows the set-completed panel, with its own rings.
    ASSERT_TRUE(panel()->buttons[2]->activeInHierarchy());
    Key("return");
    backend().RunFrames(1);
    ASSERT_TRUE(gui->levelCompletedMenu->activeSelf());
    EXPECT_TRUE(win()->ringRunning());
    int swelling = 0;
    for (platform::Transform* child : gui->levelCompletedMenu->transform().children())
        if (auto* swell = child->object().GetComponent<platform::ScalePulse>())
            swelling += swell->playing() && child->object().activeInHierarchy();
    EXPECT_EQ(swelling, 4) << "the card's three stars and its words swell in";

    // An ordinary level is no set's end.
    WriteLevel(MapType::Hard, 3, TwoRollBoard());
    StartLevel(MapType::Hard, 3);
    EXPECT_FALSE(gui->FinishesSet());
}

// A set's sparks: they rise over the board's cells in a wave from the goal (a nearer spark never
// starts later than a farther one), all of them over within two seconds of the win, none on an
// ordinary level; a key skips the set-completed panel's moment at once.
TEST_F(WinMomentTest, ASetsSparksRiseInAWaveFromTheGoalAndAKeySkipsThem) {
    WriteLevel(MapType::Hard, 9, TwoRollBoard());
    StartLevel(MapType::Hard, 9);
    ASSERT_TRUE(gui->FinishesSet());
    WinMoment* w = win();
    ASSERT_FALSE(w->sparks.empty());
    const glm::vec2 goal{3.0f, 1.0f};
    std::vector<int> firstShown(w->sparks.size(), -1);
    std::vector<float> distance(w->sparks.size(), 0.0f);
    int frame = 0, restFrame = -1, lastShown = -1;
    float lowest = 1e9f;
    Key("right");
    Settle();
    backend().SetRenderHook([&] {
        if (restFrame < 0 && !cube->isRotating) restFrame = frame;
        for (std::size_t i = 0; i < w->sparks.size(); ++i) {
            if (!w->sparks[i]->activeSelf()) continue;
            const glm::vec3 at = w->sparks[i]->transform().position();
            lowest = std::min(lowest, at.y);
            lastShown = frame;
            if (firstShown[i] < 0) {
                firstShown[i] = frame;
                distance[i] = glm::length(glm::vec2(at.x, at.z) - goal);
            }
        }
        ++frame;
    });
    backend().PressKey("right");
    backend().RunFrames(240);
    backend().SetRenderHook(nullptr);
    ASSERT_GE(restFrame, 0);
    ASSERT_GE(lastShown, 0) << "no spark rose";
    EXPECT_LT(lastShown - restFrame, 120) << "the moment is over within two seconds at 60 frames a second";
    EXPECT_GT(lowest, 0.0f) << "the sparks rise over the tiles";
    float farthestAtStart = 0.0f, nearestLater = 1e9f;
    int shown = 0;
    for (std::size_t i = 0; i < firstShown.size(); ++i) {
        if (firstShown[i] < 0) continue;
        ++shown;
        EXPECT_GE(firstShown[i], restFrame) << "a spark before the block rests";
        if (firstShown[i] <= restFrame + 2) farthestAtStart = std::max(farthestAtStart, distance[i]);
        if (firstShown[i] >= restFrame + 40) nearestLater = std::min(nearestLater, distance[i]);
    }
    EXPECT_EQ(shown, int(w->sparks.size())) << "every spark rises once";
    EXPECT_LT(farthestAtStart, nearestLater)
        << "the first sparks are the goal's, the last the board's far end";
    EXPECT_FALSE(w->grandRunning());

    // The set-completed panel starts the moment again; the next key ends it at once.
    Key("return");
    backend().RunFrames(30);
    ASSERT_TRUE(gui->levelCompletedMenu->activeSelf());
    ASSERT_TRUE(w->grandRunning());
    EXPECT_GT(w->sparksShown(), 0);
    backend().PressKey("x");  // no control's key: the panel stays, the moment ends
    backend().RunFrames(1);
    ASSERT_EQ(win(), w);
    ASSERT_TRUE(gui->levelCompletedMenu->activeSelf());
    EXPECT_FALSE(w->grandRunning());
    EXPECT_EQ(w->sparksShown(), 0);
    EXPECT_FALSE(w->ring->activeSelf());

    // An ordinary level's win sends no sparks.
    WriteLevel(MapType::Hard, 3, TwoRollBoard());
    StartLevel(MapType::Hard, 3);
    ASSERT_FALSE(gui->FinishesSet());
    int sparked = 0;
    Key("right");
    Settle();
    backend().SetRenderHook([&] { sparked += runtime().FindComponent<WinMoment>()->sparksShown(); });
    backend().PressKey("right");
    backend().RunFrames(120);
    backend().SetRenderHook(nullptr);
    EXPECT_EQ(sparked, 0);
}

TEST_F(WinMomentTest, OnlyABeatenBestIsAnnouncedAsNew) {
    const char* source = std::getenv("TUMBRIX_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "TUMBRIX_SOURCE_DIR is not set";
    std::ifstream file(std::filesystem::path(source) / "Assets/Resources/Localization.json");
    std::stringstream text;
    text << file.rdbuf();
    ASSERT_TRUE(platform::Localization::Current().LoadFromText(text.str()));
    WriteLevel(MapType::Easy, 5, TwoRollBoard());
    struct Finish {
        int moves;
        std::string shown;
    };
    const std::vector<Finish> finishes = {
        {5, "Best: 5 moves"},      // the first finish sets a best: no news
        {3, "New best! 3 moves"},  // beaten
        {4, "Best: 3 moves"},      // worse: the old best stands
        {3, "Best: 3 moves"},      // equalled: not new
    };
    for (const Finish& f : finishes) {
        SCOPED_TRACE(f.moves);
        StartLevel(MapType::Easy, 5);
        FinishIn(f.moves);
        EXPECT_EQ(BestShown(), f.shown);
        EXPECT_EQ(gui->gameCompletedMenu->GetComponent<RouteReplay>()->newBest(), f.shown.starts_with("New"));
    }
}

}  // namespace
}  // namespace tumbrix::play_test
