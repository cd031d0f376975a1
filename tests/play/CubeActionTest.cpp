// The player block on its own, driven the way its owner drives it (Initial, Roll, Home,
// AutoRotate from inside frames): where the body, the goal ghost and the selection marks go, the
// pivot of every roll, the roll's angles at 30, 20 and 7 frames per second with an exact resting
// pose, refusals, the roll sounds and their switch, the ghost's endless fade, and the replay.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/runtime/Runtime.h"
#include "play/BoardBuild.h"
#include "play/CubeAction.h"
#include "tests/play/PlayFixture.h"

namespace tumbrix::play_test {
namespace {

using platform::SceneObject;

// World-space pose in which board x is world x, board y is world z and height is world y. The axis
// has no direction because a body turned end over end covers the same cells, so BodyAt compares it
// with the sign removed.
struct Pose {
    glm::vec3 centre;
    glm::vec3 longAxis;  // unit, sign ignored
};

// Where a block of drawn length n at `p` must have its body: centre and long axis.
Pose ExpectedBody(CubePosition p, int n) {
    // The position names the covered cell with the lowest coordinates, so the body's middle lies
    // (n - 1) / 2 cells further along its axis. Length 3 at (1, 2) along x covers x = 1 to 3: half
    // is 1 and the centre is (2, 0.5, 2).
    const float half = float(n - 1) / 2.0f;
    switch (p.state) {
        case kStateAlongX:
            return {{p.x + half, 0.5f, float(p.y)}, {1, 0, 0}};
        case kStateAlongY:
            return {{float(p.x), 0.5f, p.y + half}, {0, 0, 1}};
        // Standing, and also any state code that is neither of the two lying ones. The centre is
        // half the length above the tiles: 1 for length 2, 1.5 for length 3.
        default:
            return {{float(p.x), n / 2.0f, float(p.y)}, {0, 1, 0}};
    }
}

std::string Str(glm::vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Turn, in degrees, between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // The turn that leads from a to b. Its vector part has the length sin(angle / 2) and its w is
    // cos(angle / 2).
    const glm::quat r = glm::conjugate(a) * b;
    const float s = glm::length(glm::vec3(r.x, r.y, r.z));
    // A quaternion and its negative are the same rotation, so the absolute value of w picks the
    // shorter turn and the result stays within 0 to 180 degrees. The arc tangent keeps its
    // precision near 0, where an arc cosine of w would lose the tiny angles that the 1e-3 limits
    // look for.
    return glm::degrees(2.0f * std::atan2(s, std::abs(r.w)));
}

// Make fills the pointers below with the objects of a new scene. A test that runs several cases
// therefore calls ResetBackend and then Make for each, and looks up bodies and ghosts again
// instead of keeping them across cases.
class CubeActionTest : public PlayFixture {
protected:
    // Builds the block's scene for `board` (kept alive by the fixture) and calls Initial.
    void Make(const MapData& board, bool initial = true) {
        // The block gets a pointer to this copy, so a test can change board_ after Make and the
        // block sees it; the replay test with refused codes swaps the path that way.
        board_ = std::make_unique<MapData>(board);
        runtime().Build([&] {
            calls = runtime().CreateObject("Calls")->AddComponent<FrameCalls>();
            SceneObject* root = runtime().CreateObject("Cube");
            source = root->AddComponent<platform::AudioSource>();
            cube = root->AddComponent<CubeAction>();
            cube->chip1 = {"Sound/roll1", 0.2f};
            cube->chip2 = {"Sound/roll2", 0.2f};
            cube->sound = source;
            cube->Cube2Prefab = BoxTemplate("Cube2", {2, 1, 1}, true);
            cube->Cube3Prefab = BoxTemplate("Cube3", {3, 1, 1}, true);
            // The ghost needs its own template because the fade test reads its alpha: 0.6 here is
            // the value the fade starts from and returns to.
            cube->FinalPrefab = {"FinalCell", [](SceneObject& copy) {
                                     auto* r = copy.AddComponent<platform::MeshRenderer>();
                                     r->material().transparent = true;
                                     r->material().color = {0.3f, 0.9f, 0.4f, 0.6f};
                                 }};
            cube->selectionPrefab = BoxTemplate("Selection");
            cube->map = board_.get();
        });
        // Passing false leaves the block built but not started, for tests that call Demo instead
        // or change a field before Initial reads it.
        if (initial) cube->Initial();
    }
    // Runs `fn` inside the next frame's Update, then that frame.
    void InFrame(std::function<void()> fn) {
        // The call has run by the time RunFrames returns, so lambdas may capture the test's locals
        // by reference.
        calls->pending.push_back(std::move(fn));
        backend().RunFrames(1);
    }
    // A refused roll leaves isRotating false, so this returns without an error and the caller has
    // to check the position. The limit of 20 frames covers the slowest roll used here: at 144
    // frames per second a roll needs 15.
    void RollAndRest(int direction) {
        InFrame([&] { cube->Roll(direction); });
        ASSERT_TRUE(backend().RunUntil([&] { return !cube->isRotating; }, 20));
    }
    // The body's pose agrees with the logical position.
    ::testing::AssertionResult BodyAt(CubePosition p, float tolerance = 1e-5f) const {
        const platform::Transform* body = cube->transform().Find("CubeImage");
        if (body == nullptr) return ::testing::AssertionFailure() << "no CubeImage";
        // Every size other than 3 is drawn as length 2, so the expected pose uses 2 for those as
        // well.
        const Pose want = ExpectedBody(p, board_->cubeSize == 3 ? 3 : 2);
        const glm::vec3 centre = body->position();
        // The body's long side is its local x axis, as its scale of (2, 1, 1) or (3, 1, 1) shows;
        // turning that axis into world space tells how the block lies.
        const glm::vec3 axis = body->rotation() * glm::vec3(1, 0, 0);
        if (glm::length(centre - want.centre) > tolerance ||
            std::abs(std::abs(glm::dot(axis, want.longAxis)) - 1.0f) > tolerance)
            return ::testing::AssertionFailure()
                   << "body at " << Str(centre) << " along " << Str(axis) << ", want " << Str(want.centre)
                   << " along " << Str(want.longAxis);
        return ::testing::AssertionSuccess();
    }
    int PlaysOf(const std::string& clip) const {
        // Counts every play since the backend was created, not since the last call, so tests
        // compare totals.
        int n = 0;
        for (const auto& p : const_cast<CubeActionTest*>(this)->backend().mixer().plays())
            n += p.clip == clip;
        return n;
    }
    int Plays() const { return PlaysOf("Sound/roll1") + PlaysOf("Sound/roll2"); }

    std::unique_ptr<MapData> board_;
    FrameCalls* calls = nullptr;
    CubeAction* cube = nullptr;
    platform::AudioSource* source = nullptr;
};

TEST_F(CubeActionTest, BodyAndGoalGhostArePlacedByStateAndLength) {
    struct Case {
        int n;
        CubePosition start, goal;
        glm::vec3 bodyPos, bodyEuler, imagePos, imageScale;
    };
    const Case cases[] = {
        {2, {3, 2, 0}, {1, 1, 1}, {0, 1, 0}, {0, 0, 90}, {0.5f, 0.5f, 0}, {2, 1, 1}},
        {2, {1, 1, 1}, {0, 0, 2}, {0.5f, 0.5f, 0}, {0, 0, 0}, {0, 0.5f, 0.5f}, {1, 1, 2}},
        {2, {0, 1, 2}, {2, 2, 0}, {0, 0.5f, 0.5f}, {0, 90, 0}, {0, 1, 0}, {1, 2, 1}},
        {3, {2, 2, 0}, {0, 0, 1}, {0, 1.5f, 0}, {0, 0, 90}, {1, 0.5f, 0}, {3, 1, 1}},
        {3, {0, 0, 1}, {1, 0, 2}, {1, 0.5f, 0}, {0, 0, 0}, {0, 0.5f, 1}, {1, 1, 3}},
        {3, {1, 0, 2}, {2, 2, 0}, {0, 0.5f, 1}, {0, 90, 0}, {0, 1.5f, 0}, {1, 3, 1}},
        {4, {1, 1, 0}, {0, 0, 9}, {0, 1, 0}, {0, 0, 90}, {0, 1, 0}, {1, 2, 1}},  // drawn as length 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n=" + std::to_string(c.n) + " start state " + std::to_string(c.start.state));
        ResetBackend();
        Make(OpenBoard(5, 5, c.n, c.start, c.goal));
        EXPECT_EQ(cube->position, c.start);
        EXPECT_EQ(cube->transform().position(), glm::vec3(c.start.x, 0, c.start.y));
        platform::Transform* body = cube->transform().Find("CubeImage");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->localPosition(), c.bodyPos);
        EXPECT_LT(AngleBetween(body->localRotation(), platform::EulerToQuat(c.bodyEuler)), 1e-3f);
        EXPECT_TRUE(body->object().GetComponent<platform::BoxCollider>() != nullptr)
            << "the body can be touched";
        EXPECT_EQ(body->localScale(), c.n == 3 ? glm::vec3(3, 1, 1) : glm::vec3(2, 1, 1));

        SceneObject* final = runtime().FindObject("Final");
        ASSERT_NE(final, nullptr);
        EXPECT_EQ(final->transform().parent(), nullptr);
        // On the floor of the goal's recess.
        EXPECT_EQ(final->transform().position(), glm::vec3(c.goal.x, -kGoalDepth, c.goal.y));
        platform::Transform* image = final->transform().Find("Image");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->localPosition(), c.imagePos);
        EXPECT_EQ(image->localScale(), c.imageScale);
    }
}

TEST_F(CubeActionTest, DemoBuildsOnlyTheBody) {
    Make(OpenBoard(4, 4, 2, {1, 1, 0}), false);
    cube->Demo();
    EXPECT_NE(cube->transform().Find("CubeImage"), nullptr);
    EXPECT_EQ(runtime().FindObject("Final"), nullptr);
    // Taken before the call so that marks created late, on the first request to show them, would
    // be noticed.
    const std::size_t objects = runtime().Objects().size();
    cube->DrawSelectionImage(true);  // the demo block has no marks: nothing shows, nothing is made
    for (platform::SceneObject* mark : cube->selection) EXPECT_EQ(mark, nullptr);
    EXPECT_EQ(runtime().Objects().size(), objects);
    // A block started with Demo rolls by the same rules: standing on (1, 1), it tips up onto (1,
    // 2) and (1, 3).
    RollAndRest(kDirUp);
    EXPECT_EQ(cube->position, (CubePosition{1, 2, 2}));
}

TEST_F(CubeActionTest, SelectionMarksLieUnderTheCellsOfEachAllowedRoll) {
    Make(OpenBoard(3, 3, 2, {0, 0, 0}));
    std::vector<std::string> names;
    for (SceneObject* mark : cube->selection) {
        ASSERT_NE(mark, nullptr);
        names.push_back(mark->name());
        EXPECT_FALSE(mark->activeSelf()) << "marks start hidden";
        // Without a parent, a mark's local position is its world position, which the checks below
        // rely on, and a rolling block does not drag its marks along.
        EXPECT_EQ(mark->transform().parent(), nullptr);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Selection-0", "Selection-1", "Selection-2", "Selection-3"}));

    cube->DrawSelectionImage(true);
    const auto& s = cube->selection;
    EXPECT_TRUE(s[0]->activeSelf());
    // Slot 0 is the roll up, followed by right, down and left. From (0, 0) the block would cover
    // (0, 1) and (0, 2), so the mark is centred on z = 1.5 and is 2 long in z.
    EXPECT_EQ(s[0]->transform().localPosition(), glm::vec3(0, 0.05f, 1.5f));
    EXPECT_EQ(s[0]->transform().localScale(), glm::vec3(1, 0.1f, 2));
    EXPECT_TRUE(s[1]->activeSelf());
    EXPECT_EQ(s[1]->transform().localPosition(), glm::vec3(1.5f, 0.05f, 0));
    EXPECT_EQ(s[1]->transform().localScale(), glm::vec3(2, 0.1f, 1));
    EXPECT_FALSE(s[2]->activeSelf()) << "off the board";
    EXPECT_FALSE(s[3]->activeSelf());

    cube->DrawSelectionImage(false);
    for (SceneObject* mark : s) EXPECT_FALSE(mark->activeSelf());
}

TEST_F(CubeActionTest, SelectionMarksSkipBlockedRollsAndShowStandingDestinations) {
    // Length 3 lying along x at (1, 2): up lands on an obstacle row, down stays lying.
    Make(AsciiBoard({".......", ".ooo...", "#######", "#######", "#######"}, 3, {1, 2, 1}));
    cube->DrawSelectionImage(true);
    const auto& s = cube->selection;
    EXPECT_FALSE(s[0]->activeSelf()) << "up is blocked by obstacles";
    // The right end of the block is at x = 3, so tipping over it stands the block on x = 4 and the
    // mark shrinks to one cell.
    EXPECT_TRUE(s[1]->activeSelf());
    EXPECT_EQ(s[1]->transform().localPosition(), glm::vec3(4, 0.05f, 2)) << "right: standing on (4, 2)";
    EXPECT_EQ(s[1]->transform().localScale(), glm::vec3(1, 0.1f, 1));
    EXPECT_TRUE(s[2]->activeSelf());
    EXPECT_EQ(s[2]->transform().localPosition(), glm::vec3(2, 0.05f, 1))
        << "down: still along x, one row lower";
    EXPECT_EQ(s[2]->transform().localScale(), glm::vec3(3, 0.1f, 1));
    EXPECT_TRUE(s[3]->activeSelf());
    // The left end is at x = 1, so the block would stand on x = 0.
    EXPECT_EQ(s[3]->transform().localPosition(), glm::vec3(0, 0.05f, 2));
}

TEST_F(CubeActionTest, EachRollTipsTheBodyOntoTheCellsOfItsNewPosition) {
    struct Case {
        int n;
        CubePosition from;
        int direction;
        CubePosition to;
    };
    // A fall towards lower coordinates moves the named cell by the whole length, a fall towards
    // higher ones by 1. Length 2 standing on (3, 2) and rolled down covers y = 0 and 1, so it is
    // named (3, 0); rolled up it covers 3 and 4 and is named (3, 3).
    const Case cases[] = {
        {2, {3, 2, 0}, kDirUp, {3, 3, 2}},   {2, {3, 2, 0}, kDirRight, {4, 2, 1}},
        {2, {3, 2, 0}, kDirDown, {3, 0, 2}}, {2, {3, 2, 0}, kDirLeft, {1, 2, 1}},
        {2, {2, 2, 1}, kDirUp, {2, 3, 1}},   {2, {2, 2, 1}, kDirRight, {4, 2, 0}},
        {2, {2, 2, 2}, kDirUp, {2, 4, 0}},   {2, {2, 2, 2}, kDirLeft, {1, 2, 2}},
        {3, {1, 1, 2}, kDirUp, {1, 4, 0}},   {3, {0, 0, 1}, kDirRight, {3, 0, 0}},
        {3, {4, 4, 0}, kDirDown, {4, 1, 2}}, {3, {4, 4, 0}, kDirLeft, {1, 4, 1}},
        {3, {2, 3, 1}, kDirDown, {2, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n=" + std::to_string(c.n) + " from (" + std::to_string(c.from.x) + "," +
                     std::to_string(c.from.y) + "," + std::to_string(c.from.state) + ") dir " +
                     std::to_string(c.direction));
        ResetBackend();
        Make(OpenBoard(7, 7, c.n, c.from));
        // Checks the starting pose first, so that a wrong result after the roll can be put down to
        // the roll.
        ASSERT_TRUE(BodyAt(c.from));
        InFrame([&] {
            // Both values are read inside the same call, before any later frame: the logical
            // position is already the new one while the body still has to catch up.
            cube->Roll(c.direction);
            EXPECT_TRUE(cube->isRotating) << "the animation begins inside Roll";
            EXPECT_EQ(cube->position, c.to) << "the position changes at once";
        });
        ASSERT_TRUE(backend().RunUntil([&] { return !cube->isRotating; }, 20));
        EXPECT_TRUE(BodyAt(c.to));
    }
}

TEST_F(CubeActionTest, ARollTurnsExactlyNinetyDegreesInATenthOfASecondAtAnyFrameRate) {
    struct Case {
        int fps;
        std::vector<float> anglesAtRender;  // the turn so far, seen by each frame's render step
    };
    // A quarter turn in 0.1 s is 900 degrees a second, so a frame turns 900 / fps: 30, 45 or
    // 128.57. When the steps add up to exactly 90, the roll takes one more frame with no turn left
    // before the block is free; a step that would overshoot is cut and ends the roll in the same
    // frame.
    const Case cases[] = {
        {30, {30, 60, 90, 90}},  // 30, 30, 30 and a final 0
        {20, {45, 90, 90}},      // 45, 45 and a final 0
        {7, {90}},               // 128.57... cut to 90, and done
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fps) + " fps");
        ResetBackend();
        settings.fixedDeltaTime = 1.0f / float(c.fps);
        Make(OpenBoard(5, 5, 2, {2, 1, 0}));
        // Lets the scene's first frame pass before the starting rotation is stored and recording
        // begins.
        backend().RunFrames(1);
        const glm::quat start = cube->transform().rotation();
        std::vector<float> seen;
        // One entry per rendered frame, so the length of the list is also the number of frames the
        // roll took.
        backend().SetRenderHook([&] { seen.push_back(AngleBetween(start, cube->transform().rotation())); });
        InFrame([&] { cube->Roll(kDirUp); });
        // The frame run by InFrame counts as the first. The bound of 10 ends the loop should the
        // roll never finish.
        int frames = 1;
        while (cube->isRotating && frames < 10) {
            backend().RunFrames(1);
            ++frames;
        }
        // The hook refers to locals of this loop pass, so it has to go before they do.
        backend().SetRenderHook({});
        ASSERT_EQ(seen.size(), c.anglesAtRender.size()) << "frames until the block is free again";
        for (std::size_t i = 0; i < c.anglesAtRender.size(); ++i)
            EXPECT_NEAR(seen[i], c.anglesAtRender[i], 1e-3f) << i;
        // The resting pose is exact: a quarter turn about x, on the half-unit grid.
        const glm::quat want = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
        EXPECT_LT(AngleBetween(cube->transform().rotation(), want), 1e-3f);
        // The root started at (2, 0, 1), half a unit behind the pivot line at y = 0, z = 1.5. A
        // quarter turn about x carries that half unit from behind the line to above it, hence (2,
        // 0.5, 1.5).
        EXPECT_EQ(cube->transform().position(), glm::vec3(2, 0.5f, 1.5f)) << "root turned about (., 0, 1.5)";
        EXPECT_TRUE(BodyAt({2, 2, 2}, 1e-6f));
    }
}

TEST_F(CubeActionTest, ManyRollsLeaveNoDrift) {
    settings.fixedDeltaTime = 1.0f / 144.0f;  // 6.25 degrees a frame: many small turns per roll
    Make(OpenBoard(6, 6, 3, {1, 1, 0}));
    // In the first pass the fourth and the eighth code would leave the board and are refused,
    // which brings the block to (2, 2, 0). From there all eight codes roll and end on (2, 2, 0)
    // again, so the later passes repeat one closed loop and any error would add up on the same
    // cells.
    const int cycle[] = {kDirRight, kDirUp, kDirLeft, kDirDown, kDirUp, kDirRight, kDirDown, kDirLeft};
    for (int i = 0; i < 240; ++i) {
        RollAndRest(cycle[i % 8]);
        ASSERT_TRUE(BodyAt(cube->position, 1e-5f)) << "after roll " << i;
        const glm::vec3 p = cube->transform().position();
        // Compared without a tolerance: doubling a coordinate on the half-unit grid gives a whole
        // number, and even the smallest leftover of a turn would show.
        ASSERT_EQ(p * 2.0f, glm::round(p * 2.0f)) << "the root rests on the half-unit grid after roll " << i;
    }
}

TEST_F(CubeActionTest, RefusedRollsDoNothingAtAll) {
    // The obstacle is on (1, 1), straight above the left half of the block.
    Make(AsciiBoard({"###", "#o#", "###"}, 2, {1, 0, 1}));  // along x on (1, 0) and (2, 0)
    const glm::vec3 rest = cube->transform().position();
    InFrame([&] { cube->Roll(kDirUp); });
    EXPECT_FALSE(cube->isRotating) << "up runs into the obstacle";
    EXPECT_EQ(cube->position, (CubePosition{1, 0, 1}));
    InFrame([&] { cube->Roll(7); });
    EXPECT_FALSE(cube->isRotating) << "not a direction code";
    EXPECT_EQ(cube->transform().position(), rest);
    EXPECT_EQ(Plays(), 0);

    InFrame([&] {
        cube->Roll(kDirLeft);
        cube->Roll(kDirDown);  // same frame: refused, the first roll is animating
    });
    EXPECT_EQ(cube->position, (CubePosition{0, 0, 0}));
    // At rest this roll would be allowed, to (1, 0, 1), so only the running animation can be what
    // refuses it.
    InFrame([&] { cube->Roll(kDirRight); });
    EXPECT_EQ(cube->position, (CubePosition{0, 0, 0})) << "still rolling";
    ASSERT_TRUE(backend().RunUntil([&] { return !cube->isRotating; }, 20));
    // One sound for four refused calls and one accepted: a refusal must not reach the audio
    // source.
    EXPECT_EQ(Plays(), 1);
    EXPECT_TRUE(BodyAt({0, 0, 0}));
}

TEST_F(CubeActionTest, EachRollPlaysOneOfTheTwoSounds) {
    Make(OpenBoard(8, 8, 2, {3, 3, 0}));
    // Right and left cancel out, so the block never nears the board's edge and each of the 24
    // rolls is accepted. If both clips are equally likely, 24 equal picks have a chance of about
    // one in 8 million.
    for (int i = 0; i < 24; ++i) RollAndRest(i % 2 == 0 ? kDirRight : kDirLeft);
    EXPECT_EQ(Plays(), 24);
    EXPECT_GT(PlaysOf("Sound/roll1"), 0);
    EXPECT_GT(PlaysOf("Sound/roll2"), 0);
}

TEST_F(CubeActionTest, SoundEffectsSwitchedOffAtCreationSilenceTheBlockForGood) {
    // A stored 1 means effects are off. It has to be written before Make, since the block takes
    // the setting over when it is created.
    backend().preferences().SetInt("SoundState", 1);
    Make(OpenBoard(5, 5, 2, {2, 2, 0}));
    RollAndRest(kDirUp);
    backend().preferences().SetInt("SoundState", 0);  // switched on again: too late for this block
    RollAndRest(kDirDown);
    EXPECT_EQ(Plays(), 0);
    EXPECT_TRUE(BodyAt({2, 2, 0})) << "silent rolls still animate";
}

TEST_F(CubeActionTest, ABlockWithoutAudioSourceRollsSilently) {
    // Initial is held back so that the source is already gone when it runs.
    Make(OpenBoard(5, 5, 2, {2, 2, 0}), false);
    cube->sound = nullptr;
    cube->Initial();
    RollAndRest(kDirRight);
    EXPECT_EQ(cube->position, (CubePosition{3, 2, 1}));
    EXPECT_EQ(Plays(), 0);
}

TEST_F(CubeActionTest, GoalGhostFadesToPointThreeAndBackForEver) {
    // A quarter second is exact in binary and fits six times into the 1.5 s of each leg, so
    // samples fall exactly on the turning points.
    settings.fixedDeltaTime = 0.25f;
    Make(OpenBoard(4, 4, 2, {0, 0, 0}, {2, 2, 0}));
    platform::MeshRenderer* ghost = runtime().FindObject("Image")->GetComponent<platform::MeshRenderer>();
    ASSERT_NE(ghost, nullptr);
    std::vector<float> alpha;
    for (int i = 0; i < 26; ++i) {  // 6.5 s
        backend().RunFrames(1);
        alpha.push_back(ghost->material().color.a);
    }
    // alpha[i] is seen 0.25 s x (i + 1) after the fade began (Start, then that frame's Update):
    // 0.6 -> 0.3 over 1.5 s eased in, then back.
    EXPECT_NEAR(alpha[2], 0.6f - 0.3f * 0.25f, 1e-5f) << "0.75 s: half the time, a quarter of the way";
    // Sample i belongs to 0.25 x (i + 1) seconds, so index 5 is the end of the first leg.
    EXPECT_NEAR(alpha[5], 0.3f, 1e-5f) << "1.5 s";
    // The way back runs along the same curve in reverse. Halfway in time it is again at 0.525; a
    // leg that eased in afresh from 0.3 would be at 0.375.
    EXPECT_NEAR(alpha[8], 0.6f - 0.3f * 0.25f, 1e-5f) << "2.25 s: on the way back";
    EXPECT_NEAR(alpha[11], 0.6f, 1e-5f) << "3 s: back at the start";
    EXPECT_NEAR(alpha[17], 0.3f, 1e-5f) << "4.5 s: again";
    EXPECT_NEAR(alpha[23], 0.6f, 1e-5f) << "6 s: and on";
}

TEST_F(CubeActionTest, HomePutsTheBlockBackAndAnInterruptedRollDoesNotMoveItAgain) {
    Make(OpenBoard(6, 6, 2, {1, 1, 0}));
    RollAndRest(kDirRight);
    RollAndRest(kDirUp);
    // Called while the block rests on (2, 2, 1), so both the root's position and its rotation have
    // to be restored.
    cube->Home();
    EXPECT_EQ(cube->position, (CubePosition{1, 1, 0}));
    EXPECT_EQ(cube->transform().position(), glm::vec3(1, 0, 1));
    EXPECT_TRUE(BodyAt({1, 1, 0}, 1e-6f));

    InFrame([&] { cube->Roll(kDirUp); });
    ASSERT_TRUE(cube->isRotating);
    // The position is already (1, 2, 2) and the body is partly turned. Home sets both back, and
    // the running animation must then finish without applying its remaining turn or its resting
    // pose.
    cube->Home();
    EXPECT_TRUE(cube->isRotating) << "Home does not stop the animation";
    ASSERT_TRUE(backend().RunUntil([&] { return !cube->isRotating; }, 20));
    EXPECT_EQ(cube->position, (CubePosition{1, 1, 0}));
    EXPECT_TRUE(BodyAt({1, 1, 0}, 1e-6f)) << "the rest of the turn left the block at the start";
}

TEST_F(CubeActionTest, AutoRotateReplaysThePathWithItsWaits) {
    settings.fixedDeltaTime = 0.02f;
    MapData board = OpenBoard(6, 3, 2, {0, 0, 0}, {4, 0, 1});
    board.path = {kDirRight, kDirRight, kDirRight};  // (0,0,0) -> (1,0,1) -> (3,0,0) -> (4,0,1)
    board.step = 3;
    Make(board);
    platform::RoutineHandle replay;
    InFrame([&] { replay = cube->StartRoutine(cube->AutoRotate()); });
    const double began = runtime().time().timeAsDouble();
    // The limit of 200 frames is 4 s at this frame time, well above the 1.2 to 1.5 s that three
    // codes may take.
    ASSERT_TRUE(backend().RunUntil(
        [&] { return cube->RoutineStateOf(replay) != platform::RoutineState::Running; }, 200));
    const double took = runtime().time().timeAsDouble() - began;
    EXPECT_EQ(cube->position, board.cubeFinalPosition);
    EXPECT_TRUE(BodyAt(board.cubeFinalPosition));
    // Each code costs at least 0.4 s in waits. The small allowance is for rounding in the summed
    // frame times.
    EXPECT_GE(took, 3 * 0.4 - 1e-6);
    // A roll lasts 0.1 s, so the upper bound leaves room for one more roll's time per code.
    EXPECT_LT(took, 3 * 0.4 + 3 * 0.1) << "a few frames of waiting for the roll at most";
    EXPECT_EQ(Plays(), 3);
}

TEST_F(CubeActionTest, AutoRotateWithRefusedOrNoCodes) {
    settings.fixedDeltaTime = 0.02f;
    MapData board = OpenBoard(3, 3, 2, {0, 0, 0});
    Make(board);
    platform::RoutineHandle replay;
    InFrame([&] { replay = cube->StartRoutine(cube->AutoRotate()); });
    // Already finished after the frame that started it, so an empty path costs no wait at all.
    EXPECT_EQ(cube->RoutineStateOf(replay), platform::RoutineState::Finished) << "an empty path ends at once";

    board_->path = {kDirLeft, kDirDown, kDirUp};  // left and down leave the board: refused
    InFrame([&] { replay = cube->StartRoutine(cube->AutoRotate()); });
    const double began = runtime().time().timeAsDouble();
    ASSERT_TRUE(backend().RunUntil(
        [&] { return cube->RoutineStateOf(replay) != platform::RoutineState::Running; }, 200));
    EXPECT_GE(runtime().time().timeAsDouble() - began, 3 * 0.4 - 1e-6)
        << "a refused code costs the same waits";
    // Only the third code moves the block: up from (0, 0) it lies on (0, 1) and (0, 2), and that
    // roll makes the single sound.
    EXPECT_EQ(cube->position, (CubePosition{0, 1, 2}));
    EXPECT_EQ(Plays(), 1);
}

TEST_F(CubeActionTest, HomeDuringTheReplayCarriesOnFromTheStart) {
    settings.fixedDeltaTime = 0.02f;
    MapData board = OpenBoard(8, 3, 2, {0, 0, 0});
    board.path = {kDirRight, kDirRight, kDirRight};
    Make(board);
    platform::RoutineHandle replay;
    InFrame([&] { replay = cube->StartRoutine(cube->AutoRotate()); });
    backend().RunUntil([&] { return cube->position == CubePosition{3, 0, 0}; }, 200);  // two rolls done
    // The position changes when a roll begins, so at this point the second roll may still be
    // turning. Waiting for it puts Home into the pause between two codes.
    ASSERT_TRUE(backend().RunUntil([&] { return !cube->isRotating; }, 20));
    cube->Home();
    ASSERT_TRUE(backend().RunUntil(
        [&] { return cube->RoutineStateOf(replay) != platform::RoutineState::Running; }, 200));
    // The replay keeps its place in the path but not a place on the board: had the block not been
    // sent home, the third code would have ended on (4, 0, 1).
    EXPECT_EQ(cube->position, (CubePosition{1, 0, 1})) << "the third code rolled from the start";
    EXPECT_TRUE(BodyAt({1, 0, 1}));
}

}  // namespace
}  // namespace tumbrix::play_test
