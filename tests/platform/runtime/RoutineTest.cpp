// Routines: wait rules (seconds at 30 and 7 frames per second, next frame, end of frame), nested
// awaiting, the state of a handle through every transition, and the abort path (hiding, stopping,
// destroying), which must destroy the coroutine frame and so run its locals' destructors.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/runtime/RuntimeTestSupport.h"

namespace platform::test {
namespace {

// A component that runs whatever routine a test hands it and records frame numbers.
class Host : public Component {
public:
    // Tests compare the whole list, so an extra, missing or misplaced entry fails as surely as a
    // wrong frame number.
    std::vector<std::string> log;
    // Reads 0 until the first RunFrame, then stays at the number of the last frame run, so work
    // done between frames 1 and 2 is recorded as frame 1.
    std::int64_t frame() const { return runtime().time().frameCount(); }
    void Note(const std::string& s) { log.push_back(s); }
};

// The coroutine frame keeps the reference and the pointer, not what they refer to, so the host and
// the result must outlive the wait. Callers preset the result to -1, which means "not resumed
// yet".
Routine WaitThenRecord(Host& host, float seconds, std::int64_t* resumedAt) {
    co_await WaitSeconds{seconds};
    *resumedAt = host.frame();
}

// The rule: a WaitSeconds{s} begun in frame N (time t) resumes at step 4 of the first frame
// after N whose time is at least t + s (a shortfall below 10 microseconds, left by summing
// float frame steps, counts as reached).
TEST(Routine, WaitSecondsResumesOnTheFirstFrameWhoseTimeReachesIt) {
    struct Case {
        float framesPerSecond;
        float seconds;
        std::int64_t expectedFrame;  // the wait begins in frame 1
    };
    const Case cases[] = {
        {30.0f, 0.8f, 25},  // 24 frames of 1/30 s reach 0.8 s exactly
        {7.0f, 0.8f, 7},    // 0.8 s is 5.6 frames: the 6th frame after the start reaches it
        {30.0f, 0.0f, 2},   // a zero wait still waits one frame
        {30.0f, -1.0f, 2},  // so does a negative one
        {7.0f, 1.0f / 7.0f, 2}, {60.0f, 2.0f, 121},
    };
    // Each case gets a new Runtime, so frame numbers and accumulated time start over. At 60 frames
    // per second a 2 s wait begun in frame 1 needs 120 more frames and ends in frame 121.
    for (const Case& c : cases) {
        Runtime runtime;
        Host* host = runtime.CreateObject("host")->AddComponent<Host>();
        const float step = 1.0f / c.framesPerSecond;
        std::int64_t resumedAt = -1;
        runtime.RunFrame(step);  // frame 1
        host->StartRoutine(WaitThenRecord(*host, c.seconds, &resumedAt));
        // The cap of 200 lies above the largest expected frame, 121, so a wait that never ends
        // leaves -1 and fails the check instead of hanging the test.
        for (int f = 2; f <= 200 && resumedAt < 0; ++f) runtime.RunFrame(step);
        EXPECT_EQ(resumedAt, c.expectedFrame) << c.framesPerSecond << " fps, " << c.seconds << " s";
    }
}

TEST(Routine, WaitSecondsFollowsUnevenFrameTimes) {
    Runtime runtime;
    Host* host = runtime.CreateObject("host")->AddComponent<Host>();
    std::int64_t resumedAt = -1;
    host->StartRoutine(WaitThenRecord(*host, 0.5f, &resumedAt));  // begun at time 0
    // The fourth step brings the time to 0.49, short by 0.01 s. That is far more than the
    // tolerated 10 microseconds, so the wait must hold for one more frame.
    const float steps[] = {0.1f, 0.3f, 0.05f, 0.04f, 0.2f, 0.1f};
    std::int64_t frame = 0;
    for (float s : steps) {
        runtime.RunFrame(s);
        ++frame;
        if (resumedAt >= 0) break;
    }
    // Times: 0.1, 0.4, 0.45, 0.49, 0.69: the fifth frame is the first at or past 0.5.
    EXPECT_EQ(resumedAt, 5);
}

// Mixes both kinds of wait so that each follows the other. The last NextFrame begins at the end of
// frame 3 and must resume in frame 4, not later in frame 3.
Routine FrameSteps(Host& host) {
    host.Note("begin@" + std::to_string(host.frame()));
    co_await NextFrame{};
    host.Note("next@" + std::to_string(host.frame()));
    co_await EndOfFrame{};
    host.Note("eof@" + std::to_string(host.frame()));
    co_await EndOfFrame{};
    host.Note("eof@" + std::to_string(host.frame()));
    co_await NextFrame{};
    host.Note("next@" + std::to_string(host.frame()));
}

TEST(Routine, NextFrameAndEndOfFrameWaits) {
    Runtime runtime;
    Host* host = runtime.CreateObject("host")->AddComponent<Host>();
    runtime.RunFrame(0.1f);
    const RoutineHandle h = host->StartRoutine(FrameSteps(*host));  // between frames 1 and 2
    std::vector<std::string> afterRender;
    for (int i = 0; i < 5; ++i) {
        // The callback notes how many entries the log has at render time. In frame 2 these are
        // "begin" and "next"; had the end-of-frame step come before render, "eof" would make it 3.
        runtime.RunFrame(0.1f, [&] { afterRender.push_back(std::to_string(host->log.size())); });
    }
    // An end-of-frame wait begun at step 4 ends at step 7 of the same frame; one begun at step 7
    // ends at step 7 of the next frame.
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin@1", "next@2", "eof@2", "eof@3", "next@4"}));
    EXPECT_EQ(afterRender[0], "2") << "the end-of-frame step comes after render";
    EXPECT_EQ(host->RoutineStateOf(h), RoutineState::Finished);
}

// The guard is a local of the coroutine, so its flag turns true only when the coroutine frame is
// destroyed, by a normal end or by an abort. With frames at 0 the loop is skipped and the routine
// ends without waiting once.
Routine Leaf(Host& host, int frames, bool* destroyed) {
    DestructionGuard guard{destroyed};
    host.Note("leaf.begin");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    host.Note("leaf.end@" + std::to_string(host.frame()));
}

Routine Middle(Host& host, int frames, bool* leafDestroyed) {
    host.Note("middle.begin");
    co_await Leaf(host, frames, leafDestroyed);
    host.Note("middle.after@" + std::to_string(host.frame()));
}

// Top of a chain of three: Outer awaits Middle, which awaits Leaf. Only Leaf waits on frames, so
// the other two are suspended for as long as it is.
Routine Outer(Host& host, int frames, bool* leafDestroyed, bool* outerDestroyed) {
    DestructionGuard guard{outerDestroyed};
    host.Note("outer.begin");
    co_await Middle(host, frames, leafDestroyed);
    host.Note("outer.after@" + std::to_string(host.frame()));
}

TEST(Routine, AwaitedRoutinesStartAtOnceAndResumeTheirCallerWhenTheyEnd) {
    Runtime runtime;
    Host* host = runtime.CreateObject("host")->AddComponent<Host>();
    bool leafDestroyed = false;
    bool outerDestroyed = false;
    runtime.RunFrame(0.1f);
    const RoutineHandle h = host->StartRoutine(Outer(*host, 2, &leafDestroyed, &outerDestroyed));
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer.begin", "middle.begin", "leaf.begin"}));
    // Awaiting callers count as running too: Outer, Middle and Leaf make three, though only one
    // handle was given out.
    EXPECT_EQ(runtime.routines().runningCount(), 3u);
    // Started after frame 1, the two waits of Leaf end in frames 2 and 3. Middle and Outer then
    // continue within frame 3, so returning through the chain costs no extra frame.
    runtime.RunFrame(0.1f);
    runtime.RunFrame(0.1f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer.begin", "middle.begin", "leaf.begin", "leaf.end@3",
                                                   "middle.after@3", "outer.after@3"}));
    EXPECT_TRUE(leafDestroyed);
    EXPECT_TRUE(outerDestroyed);
    EXPECT_EQ(host->RoutineStateOf(h), RoutineState::Finished);
    EXPECT_EQ(runtime.routines().runningCount(), 0u);
}

TEST(Routine, AnAwaitedRoutineThatNeverWaitsLetsItsCallerGoStraightOn) {
    Runtime runtime;
    Host* host = runtime.CreateObject("host")->AddComponent<Host>();
    bool leafDestroyed = false;
    bool outerDestroyed = false;
    const RoutineHandle h = host->StartRoutine(Outer(*host, 0, &leafDestroyed, &outerDestroyed));
    EXPECT_EQ(host->RoutineStateOf(h), RoutineState::Finished) << "ended inside StartRoutine";
    // No frame has run, hence "@0": the whole chain began and ended inside the StartRoutine call.
    EXPECT_EQ(host->log.back(), "outer.after@0");
}

// Visits a binary tree depth first, adding one leaf for each call that reaches depth 0. No call
// waits on time, so the whole search finishes within StartRoutine.
Routine DeepSearch(Host& host, int depth, int* leaves) {
    if (depth == 0) {
        ++*leaves;
        co_return;
    }
    co_await DeepSearch(host, depth - 1, leaves);
    co_await DeepSearch(host, depth - 1, leaves);
}

TEST(Routine, DeeplyNestedRoutinesWithoutWaitsDoNotGrowTheStack) {
    // A depth-first search written as routines awaiting routines, none of them waiting on time.
    Runtime runtime;
    Host* host = runtime.CreateObject("host")->AddComponent<Host>();
    int leaves = 0;
    // Depth 12 gives 2^12 = 4096 leaves. This tests many inner routines ending one after another,
    // while the chain below tests many alive at once.
    host->StartRoutine(DeepSearch(*host, 12, &leaves));
    EXPECT_EQ(leaves, 4096);
    int chainLeaves = 0;
    // A static member function can call itself by name, which lets the recursion stay local to the
    // test.
    struct Chain {
        static Routine Down(int depth, int* leaves) {
            if (depth == 0) {
                ++*leaves;
                co_return;
            }
            co_await Down(depth - 1, leaves);
        }
    };
    // All 20,001 routines are alive when the innermost one ends. If each start or each return to a
    // caller were a nested native call, the levels would pile up on the stack.
    host->StartRoutine(Chain::Down(20000, &chainLeaves));
    EXPECT_EQ(chainLeaves, 1);
    EXPECT_EQ(runtime.routines().runningCount(), 0u);
}

// Has no way to end by itself, so its guard's flag can turn true only through an abort or
// teardown. It waits before its first note, so starting it logs nothing.
Routine Forever(Host& host, bool* destroyed) {
    DestructionGuard guard{destroyed};
    for (;;) {
        co_await NextFrame{};
        host.Note("tick@" + std::to_string(host.frame()));
    }
}

TEST(Routine, HidingTheObjectAbortsItsRoutinesAndShowingItAgainDoesNotRestartThem) {
    Runtime runtime;
    SceneObject* obj = runtime.CreateObject("host");
    Host* host = obj->AddComponent<Host>();
    bool destroyed = false;
    const RoutineHandle h = host->StartRoutine(Forever(*host, &destroyed));
    runtime.RunFrame(0.1f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"tick@1"}));
    obj->SetActive(false);
    EXPECT_TRUE(destroyed) << "the coroutine frame is destroyed at once";
    EXPECT_EQ(host->RoutineStateOf(h), RoutineState::Aborted);
    // The two frames after this would add tick@2 and tick@3 if showing the object brought the
    // routine back.
    obj->SetActive(true);
    runtime.RunFrame(0.1f);
    runtime.RunFrame(0.1f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"tick@1"}));
}

TEST(Routine, HidingAParentAbortsRoutinesOfItsChildren) {
    Runtime runtime;
    SceneObject* parent = runtime.CreateObject("parent");
    Host* host = runtime.CreateObject("child", &parent->transform())->AddComponent<Host>();
    bool destroyed = false;
    const RoutineHandle h = host->StartRoutine(Forever(*host, &destroyed));
    // The child's own active flag is never touched; it is hidden only through its parent. No frame
    // runs before the checks, so the abort must happen inside SetActive.
    parent->SetActive(false);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(host->RoutineStateOf(h), RoutineState::Aborted);
}

TEST(Routine, DisablingOnlyTheComponentKeepsItsRoutinesRunning) {
    Runtime runtime;
    Host* host = runtime.CreateObject("host")->AddComponent<Host>();
    bool destroyed = false;
    const RoutineHandle h = host->StartRoutine(Forever(*host, &destroyed));
    // Turns off the component while its object stays visible. Routines depend on the object being
    // shown, so the tick still comes in frame 1.
    host->SetEnabled(false);
    runtime.RunFrame(0.1f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"tick@1"}));
    EXPECT_EQ(host->RoutineStateOf(h), RoutineState::Running);
}

TEST(Routine, DestroyingTheOwnerAbortsAtTheEndOfTheFrame) {
    Runtime runtime;
    SceneObject* obj = runtime.CreateObject("host");
    Host* host = obj->AddComponent<Host>();
    // A component on another object asks for the state, because host is gone once the frame has
    // ended. The query works with a handle that a different component started.
    Host* watcher = runtime.CreateObject("watcher")->AddComponent<Host>();
    bool destroyed = false;
    const RoutineHandle h = host->StartRoutine(Forever(*host, &destroyed));
    // Destroy only marks the object until the frame ends, so the routine still counts as running
    // here and its locals are intact.
    obj->Destroy();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(watcher->RoutineStateOf(h), RoutineState::Running);
    runtime.RunFrame(0.1f);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(watcher->RoutineStateOf(h), RoutineState::Aborted);
}

TEST(Routine, StoppingAnyLinkAbortsTheWholeAwaitingChain) {
    // Stop the outer one by its handle: the awaited ones go too, innermost first.
    Runtime runtime;
    Host* host = runtime.CreateObject("host")->AddComponent<Host>();
    bool leafDestroyed = false;
    bool outerDestroyed = false;
    // Five waits keep Leaf suspended when the stop comes. The log then holds just the three
    // "begin" notes, and it must still hold three after a further frame.
    const RoutineHandle h = host->StartRoutine(Outer(*host, 5, &leafDestroyed, &outerDestroyed));
    host->StopRoutine(h);
    EXPECT_TRUE(leafDestroyed);
    EXPECT_TRUE(outerDestroyed);
    EXPECT_EQ(host->RoutineStateOf(h), RoutineState::Aborted);
    EXPECT_EQ(runtime.routines().runningCount(), 0u);
    runtime.RunFrame(0.1f);
    EXPECT_EQ(host->log.size(), 3u) << "nothing of the chain resumes";
}

// Hides its own object while it is executing. A coroutine frame cannot be destroyed while its body
// runs, so the abort takes effect at the next co_await: the first note is logged, the second is
// not.
Routine HideOwnObjectThenWait(Host& host, bool* destroyed) {
    DestructionGuard guard{destroyed};
    co_await NextFrame{};
    host.object().SetActive(false);  // aborts this routine and whatever awaits it
    host.Note("runs on to its next wait");
    co_await NextFrame{};
    host.Note("never");
}

Routine AwaitsTheHider(Host& host, bool* leafDestroyed, bool* outerDestroyed) {
    DestructionGuard guard{outerDestroyed};
    co_await HideOwnObjectThenWait(host, leafDestroyed);
    host.Note("never either");
}

TEST(Routine, AnAwaitedRoutineThatIsAbortedAbortsItsCaller) {
    Runtime runtime;
    Host* host = runtime.CreateObject("host")->AddComponent<Host>();
    bool leafDestroyed = false;
    bool outerDestroyed = false;
    const RoutineHandle h = host->StartRoutine(AwaitsTheHider(*host, &leafDestroyed, &outerDestroyed));
    // Within this one frame the inner routine resumes, hides the object, logs and reaches its next
    // wait, where it is destroyed. Its caller must be aborted with it, not resumed as if the
    // awaited routine had finished.
    runtime.RunFrame(0.1f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"runs on to its next wait"}));
    EXPECT_TRUE(leafDestroyed);
    EXPECT_TRUE(outerDestroyed);
    EXPECT_EQ(host->RoutineStateOf(h), RoutineState::Aborted);
    EXPECT_EQ(runtime.routines().runningCount(), 0u);
}

TEST(Routine, StateOfAHandleThroughEveryTransition) {
    // One row of the table: act brings a routine into some state and returns its handle, and
    // expected is what that handle must then report. The object is passed as well so that a row
    // can hide and show it.
    struct Step {
        const char* what;
        std::function<RoutineHandle(Runtime&, SceneObject&, Host&)> act;
        RoutineState expected;
    };
    // These only give the guards somewhere to write. They are declared outside the loop because a
    // Forever routine is still alive when its Runtime goes, so its guard may write as late as
    // that.
    bool destroyed = false;
    bool leafGone = false;
    const std::vector<Step> steps = {
        {"default handle", [](Runtime&, SceneObject&, Host&) { return RoutineHandle{}; },
         RoutineState::Aborted},
        {"started and waiting",
         [&](Runtime&, SceneObject&, Host& h) { return h.StartRoutine(Forever(h, &destroyed)); },
         RoutineState::Running},
        {"ran to its end",
         [](Runtime& rt, SceneObject&, Host& h) {
             auto r = h.StartRoutine(FrameSteps(h));
             // Started before any frame, FrameSteps passes its waits in frames 1, 1, 2 and 3, so
             // four frames are more than enough to finish it.
             for (int i = 0; i < 4; ++i) rt.RunFrame(0.1f);
             return r;
         },
         RoutineState::Finished},
        {"finished, then stopped",
         [&](Runtime&, SceneObject&, Host& h) {
             // With 0 frames Leaf ends inside StartRoutine, so the stop comes too late and must
             // not turn Finished into Aborted.
             auto r = h.StartRoutine(Leaf(h, 0, &leafGone));
             h.StopRoutine(r);
             return r;
         },
         RoutineState::Finished},
        {"stopped by handle",
         [&](Runtime&, SceneObject&, Host& h) {
             auto r = h.StartRoutine(Forever(h, &destroyed));
             h.StopRoutine(r);
             return r;
         },
         RoutineState::Aborted},
        {"stopped with all others",
         [&](Runtime&, SceneObject&, Host& h) {
             auto r = h.StartRoutine(Forever(h, &destroyed));
             h.StopAllRoutines();
             return r;
         },
         RoutineState::Aborted},
        {"object hidden",
         [&](Runtime&, SceneObject& o, Host& h) {
             auto r = h.StartRoutine(Forever(h, &destroyed));
             o.SetActive(false);
             // Shown again because the loop below starts another routine on this object, which a
             // hidden object would refuse.
             o.SetActive(true);
             return r;
         },
         RoutineState::Aborted},
        {"started on a hidden object",
         [&](Runtime&, SceneObject& o, Host& h) {
             o.SetActive(false);
             // Refused at once because the object is hidden; showing it afterwards must not turn
             // the handle into a running one.
             auto r = h.StartRoutine(Forever(h, &destroyed));
             o.SetActive(true);
             return r;
         },
         RoutineState::Aborted},
    };
    for (const Step& step : steps) {
        // Set up before the Runtime, and needed by the hidden-object row, whose refused start
        // writes a log line.
        LogCapture logs;
        Runtime runtime;
        SceneObject* obj = runtime.CreateObject("host");
        Host* host = obj->AddComponent<Host>();
        const RoutineHandle h = step.act(runtime, *obj, *host);
        EXPECT_EQ(host->RoutineStateOf(h), step.expected) << step.what;
        // Slots are reused: a later routine in the same slot does not change the old handle's state.
        const RoutineHandle other = host->StartRoutine(Forever(*host, &destroyed));
        EXPECT_EQ(host->RoutineStateOf(h), step.expected) << step.what << " (after slot reuse)";
        EXPECT_NE(other, h);
    }
}

// Writes its note before the first wait, so even a start that ran the body only briefly would show
// in the log.
Routine NotesAtOnce(Host& host) {
    host.Note("ran");
    co_await NextFrame{};
}

TEST(Routine, StartingOnAHiddenObjectLogsAndDoesNotRun) {
    LogCapture logs;
    Runtime runtime;
    SceneObject* obj = runtime.CreateObject("sleeper");
    Host* host = obj->AddComponent<Host>();
    obj->SetActive(false);
    const RoutineHandle h = host->StartRoutine(NotesAtOnce(*host));
    EXPECT_TRUE(host->log.empty());
    EXPECT_EQ(host->RoutineStateOf(h), RoutineState::Aborted);
    EXPECT_EQ(runtime.routines().runningCount(), 0u);
    // Exactly one line is expected, and it must contain the object's name so that a reader can
    // tell which start was refused.
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("sleeper"), std::string::npos);
    // The refused routine is not kept for later: showing the object and running a frame must still
    // leave the log empty.
    obj->SetActive(true);
    runtime.RunFrame(0.1f);
    EXPECT_TRUE(host->log.empty());
}

// The handle comes by pointer because it does not exist until StartRoutine returns. The first wait
// is therefore needed: by the time it ends the caller has stored the handle, whereas reading it
// earlier would give the default one.
Routine StopsItself(Host& host, RoutineHandle* self, bool* destroyed) {
    DestructionGuard guard{destroyed};
    co_await NextFrame{};
    host.StopRoutine(*self);
    host.Note("after stop");
    co_await NextFrame{};
    host.Note("never");
}

TEST(Routine, ARoutineCanStopItselfAndEndsAtItsNextWait) {
    Runtime runtime;
    Host* host = runtime.CreateObject("host")->AddComponent<Host>();
    RoutineHandle self;
    bool destroyed = false;
    self = host->StartRoutine(StopsItself(*host, &self, &destroyed));
    // In this frame the routine stops itself, still logs "after stop", and is destroyed when it
    // reaches its second wait. The state is Aborted, not Finished, because the body never got to
    // its end.
    runtime.RunFrame(0.1f);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(host->log, (std::vector<std::string>{"after stop"}));
    EXPECT_EQ(host->RoutineStateOf(self), RoutineState::Aborted);
    runtime.RunFrame(0.1f);
    EXPECT_EQ(host->log.size(), 1u);
}

// The pivot and axis are taken by value because the caller passes temporaries, and the body goes
// on using them for frames after those are gone. The block, the runtime and the flag are only
// referred to and must outlive the roll.
Routine RollOnce(Transform& block, glm::vec3 pivot, glm::vec3 axis, Runtime& runtime, bool* rotating) {
    // The block's roll: 900 degrees per second, exactly 90 in total, one step per frame end.
    *rotating = true;
    float total = 0.0f;
    bool running = true;
    while (running) {
        float angle = runtime.time().deltaTime() * 10.0f * 90.0f;
        total += angle;
        // Trims the last step by the overshoot. At 7 frames per second the first step is about
        // 128.6 degrees, so 38.6 are taken off and 90 remain. At 30 the steps of 30 add up to 90,
        // which is not above the limit, so a further step is trimmed to about zero and ends the
        // loop.
        if (total > 90.0f) {
            running = false;
            angle -= total - 90.0f;
        }
        block.RotateAround(pivot, axis, angle);
        // Also waits after the last step, so the flag is cleared one frame end after the block has
        // reached its final position.
        co_await EndOfFrame{};
    }
    *rotating = false;
}

TEST(Routine, ARollAnimationAddsUpToExactlyNinetyDegreesAtAnyFrameRate) {
    for (float fps : {30.0f, 60.0f, 7.0f}) {
        Runtime runtime;
        SceneObject* block = runtime.CreateObject("block");
        Host* host = block->AddComponent<Host>();
        bool rotating = false;
        // The roll takes its first step inside StartRoutine, using the deltaTime of the frame
        // before it, so one frame must have run by then.
        runtime.RunFrame(1.0f / fps);
        host->StartRoutine(
            RollOnce(block->transform(), {0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, runtime, &rotating));
        int frames = 0;
        // The flag is already true here because StartRoutine ran the body up to its first wait.
        // The cap of 100 keeps a roll that never ends from hanging the test.
        while (rotating && frames < 100) {
            runtime.RunFrame(1.0f / fps);
            ++frames;
        }
        // A quarter turn about negative z is -90 degrees, read back as 270. It carries the block's
        // centre from the origin, 0.5 to the left of the pivot, to 0.5 above it, which gives (0.5,
        // 0.5).
        const glm::vec3 e = block->transform().eulerAngles();
        EXPECT_NEAR(e.z, 270.0f, 1e-3f) << fps;
        EXPECT_NEAR(block->transform().position().x, 0.5f, 1e-5f) << fps;
        EXPECT_NEAR(block->transform().position().y, 0.5f, 1e-5f) << fps;
        // A quarter turn at 900 degrees per second takes 0.1 s; the extra frame covers the closing
        // step. At 30 frames per second that allows 3 + 1 = 4 frames, and at 7 it allows 1 + 1 =
        // 2.
        EXPECT_LE(frames, static_cast<int>(std::ceil(0.1f * fps)) + 1) << fps;
    }
}

}  // namespace
}  // namespace platform::test
