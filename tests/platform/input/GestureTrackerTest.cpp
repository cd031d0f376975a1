// GestureTracker: the finger measures against hand-worked numbers, the order and counts of the
// finger events, the mouse as a finger, safe unsubscription, and input storms.
// Relies on InputState to feed it, as a backend does once per frame.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/trigonometric.hpp>

#include "platform/input/GestureTracker.h"

namespace platform {
namespace {

Finger MakeFinger(glm::vec2 last, glm::vec2 now) {
    Finger f;
    f.startScreenPosition = last;
    f.lastScreenPosition = last;
    f.screenPosition = now;
    return f;
}

TEST(GestureMeasures, HandWorkedNumbers) {
    // (0,0),(2,0) move to (0,0),(4,0): centroid (1,0) -> (2,0), spread 1 -> 2.
    const std::vector<Finger> stretch = {MakeFinger({0, 0}, {0, 0}), MakeFinger({2, 0}, {4, 0})};
    EXPECT_FLOAT_EQ(GestureTracker::PinchScale(stretch), 2.0f);
    EXPECT_FLOAT_EQ(GestureTracker::TwistDegrees(stretch), 0.0f);
    EXPECT_EQ(GestureTracker::ScreenDelta(stretch), glm::vec2(1, 0));

    // A quarter turn about the centre (5,5), counter-clockwise on a y-up screen.
    const std::vector<Finger> quarter = {MakeFinger({4, 5}, {5, 4}), MakeFinger({6, 5}, {5, 6})};
    EXPECT_NEAR(GestureTracker::TwistDegrees(quarter), 90.0f, 1e-4);
    EXPECT_NEAR(GestureTracker::PinchScale(quarter), 1.0f, 1e-6);
    EXPECT_EQ(GestureTracker::ScreenDelta(quarter), glm::vec2(0, 0));

    // The same turn the other way, while the pair slides by (10, 0) and closes to half spread.
    const std::vector<Finger> back = {MakeFinger({5, 4}, {14.5f, 5}), MakeFinger({5, 6}, {15.5f, 5})};
    EXPECT_NEAR(GestureTracker::TwistDegrees(back), -90.0f, 1e-4);
    EXPECT_NEAR(GestureTracker::PinchScale(back), 0.5f, 1e-6);
    EXPECT_EQ(GestureTracker::ScreenDelta(back), glm::vec2(10, 0));

    // Three fingers turned 30 degrees about their centroid (the origin).
    std::vector<Finger> three;
    for (int i = 0; i < 3; ++i) {
        const float a = glm::radians(120.0f * float(i));
        const float b = a + glm::radians(30.0f);
        three.push_back(MakeFinger({3 * std::cos(a), 3 * std::sin(a)}, {3 * std::cos(b), 3 * std::sin(b)}));
    }
    EXPECT_NEAR(GestureTracker::TwistDegrees(three), 30.0f, 1e-3);

    // Undefined cases.
    const std::vector<Finger> one = {MakeFinger({0, 0}, {3, 4})};
    EXPECT_FLOAT_EQ(GestureTracker::PinchScale(one), 1.0f);
    EXPECT_FLOAT_EQ(GestureTracker::TwistDegrees(one), 0.0f);
    EXPECT_EQ(GestureTracker::ScreenDelta(one), glm::vec2(3, 4));
    const std::vector<Finger> together = {MakeFinger({1, 1}, {0, 0}), MakeFinger({1, 1}, {2, 0})};
    EXPECT_FLOAT_EQ(GestureTracker::PinchScale(together), 1.0f);  // previous spread 0
    EXPECT_EQ(GestureTracker::ScreenDelta({}), glm::vec2(0, 0));
}

// Records the tracker's events as readable lines: "down 0 n=1", "gesture 0,1", "up 0 n=1".
struct EventLog {
    GestureTracker& tracker;
    std::vector<std::string> lines;
    explicit EventLog(GestureTracker& t) : tracker(t) {
        t.SubscribeFingerDown([this](const Finger& f) {
            lines.push_back("down " + std::to_string(f.index) +
                            " n=" + std::to_string(tracker.fingerCount()));
        });
        t.SubscribeFingerUp([this](const Finger& f) {
            lines.push_back("up " + std::to_string(f.index) + " n=" + std::to_string(tracker.fingerCount()));
        });
        t.SubscribeGesture([this](std::span<const Finger> fingers) {
            std::string s = "gesture";
            for (const Finger& f : fingers) s += " " + std::to_string(f.index);
            lines.push_back(s);
        });
    }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

struct Rig {
    InputState input;
    GestureTracker tracker;
    void Frame(std::vector<InputEvent> events) {
        input.BeginFrame();
        for (const InputEvent& e : events) input.Apply(e);
        tracker.Update(input);
    }
};

TEST(GestureTracker, TouchGestureFeedsMeasuresFrameByFrame) {
    Rig rig;
    rig.Frame({TouchDownEvent{7, {0, 0}}, TouchDownEvent{8, {2, 0}}});
    rig.Frame({TouchMoveEvent{8, {4, 0}}});
    const auto fingers = rig.tracker.activeFingers();
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_FLOAT_EQ(GestureTracker::PinchScale(fingers), 2.0f);
    EXPECT_FLOAT_EQ(GestureTracker::TwistDegrees(fingers), 0.0f);
    EXPECT_EQ(GestureTracker::ScreenDelta(fingers), glm::vec2(1, 0));
    EXPECT_EQ(fingers[1].startScreenPosition, glm::vec2(2, 0));

    rig.Frame({});  // nothing moved: last catches up with current
    EXPECT_EQ(GestureTracker::ScreenDelta(rig.tracker.activeFingers()), glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(GestureTracker::PinchScale(rig.tracker.activeFingers()), 1.0f);

    // A quarter turn about the pair's centre (2, 0).
    rig.Frame({TouchMoveEvent{7, {2, -2}}, TouchMoveEvent{8, {2, 2}}});
    EXPECT_NEAR(GestureTracker::TwistDegrees(rig.tracker.activeFingers()), 90.0f, 1e-4);
}

TEST(GestureTracker, EventOrderAndFingerCounts) {
    Rig rig;
    EventLog log(rig.tracker);
    rig.Frame({TouchDownEvent{1, {0, 0}}});
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"down 0 n=1", "gesture 0"}));
    rig.Frame({TouchMoveEvent{1, {5, 0}}});
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"gesture 0"}));
    rig.Frame({TouchDownEvent{2, {9, 9}}});
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"down 1 n=2", "gesture 0 1"}));
    rig.Frame({TouchUpEvent{1, {6, 0}}});
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"gesture 1", "up 0 n=2"}));
    rig.Frame({TouchDownEvent{3, {1, 1}}});  // the freed index 0 is reused
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"down 0 n=2", "gesture 1 0"}));
    rig.Frame({TouchUpEvent{2, {0, 0}}, TouchUpEvent{3, {0, 0}}});
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"up 1 n=2", "up 0 n=2"}));
    rig.Frame({});
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(rig.tracker.fingerCount(), 0u);

    // A tap within one frame still goes down and up, and a lone finger counts 1 in both.
    rig.Frame({TouchDownEvent{4, {3, 3}}, TouchUpEvent{4, {3, 3}}});
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"down 0 n=1", "up 0 n=1"}));
}

TEST(GestureTracker, LastPositionIsThePreviousFrames) {
    Rig rig;
    Finger seenAtUp;
    rig.tracker.SubscribeFingerUp([&](const Finger& f) { seenAtUp = f; });
    rig.Frame({TouchDownEvent{1, {0, 0}}});
    rig.Frame({TouchMoveEvent{1, {10, 0}}});
    rig.Frame({TouchMoveEvent{1, {20, 0}}});
    rig.Frame({TouchUpEvent{1, {25, 0}}});
    EXPECT_EQ(seenAtUp.startScreenPosition, glm::vec2(0, 0));
    EXPECT_EQ(seenAtUp.lastScreenPosition, glm::vec2(20, 0));
    EXPECT_EQ(seenAtUp.screenPosition, glm::vec2(25, 0));
    EXPECT_TRUE(seenAtUp.up);
}

TEST(GestureTracker, MouseIsFingerZeroWhileAButtonIsHeld) {
    Rig rig;
    EventLog log(rig.tracker);
    rig.Frame({MousePresentEvent{true}, PointerMoveEvent{{100, 50}}});
    EXPECT_TRUE(log.Take().empty());  // hovering is not a finger
    rig.Frame({ButtonDownEvent{PointerButton::Primary}});
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"down 0 n=1", "gesture 0"}));
    ASSERT_EQ(rig.tracker.fingerCount(), 1u);
    EXPECT_TRUE(rig.tracker.fingers()[0].isMouse);
    rig.Frame({PointerMoveEvent{{110, 50}}});
    EXPECT_EQ(GestureTracker::ScreenDelta(rig.tracker.activeFingers()), glm::vec2(10, 0));
    rig.Frame({ButtonUpEvent{PointerButton::Primary}});
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"gesture 0", "up 0 n=1"}));

    // The secondary button is the same finger; the game asks InputState which button it is.
    rig.Frame({ButtonDownEvent{PointerButton::Secondary}});
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"down 0 n=1", "gesture 0"}));
    EXPECT_TRUE(rig.input.GetMouseButton(PointerButton::Secondary));
    rig.Frame({ButtonDownEvent{PointerButton::Primary}});  // a second button adds no finger
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"gesture 0"}));
    rig.Frame({ButtonUpEvent{PointerButton::Secondary}, ButtonUpEvent{PointerButton::Primary}});
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"up 0 n=1"}));

    // A click within one frame.
    rig.Frame({ButtonDownEvent{PointerButton::Primary}, ButtonUpEvent{PointerButton::Primary}});
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"down 0 n=1", "up 0 n=1"}));

    // Without a mouse present, buttons make no finger.
    rig.Frame({MousePresentEvent{false}});
    rig.Frame({ButtonDownEvent{PointerButton::Primary}});
    EXPECT_EQ(rig.tracker.fingerCount(), 0u);
}

TEST(GestureTracker, CtrlSimulatesASecondFingerUnlessSwitchedOff) {
    Rig rig;
    rig.tracker.SetScreenSize({200, 100});
    rig.Frame({MousePresentEvent{true}, PointerMoveEvent{{150, 50}}, KeyDownEvent{"left ctrl"},
               ButtonDownEvent{PointerButton::Primary}});
    ASSERT_EQ(rig.tracker.activeFingers().size(), 2u);
    EXPECT_TRUE(rig.tracker.activeFingers()[1].isSimulated);
    EXPECT_EQ(rig.tracker.activeFingers()[1].screenPosition, glm::vec2(50, 50));
    rig.Frame({PointerMoveEvent{{100, 100}}});  // a quarter turn about the centre (100, 50)
    EXPECT_NEAR(GestureTracker::TwistDegrees(rig.tracker.activeFingers()), 90.0f, 1e-4);
    rig.Frame({KeyUpEvent{"left ctrl"}});
    EXPECT_EQ(rig.tracker.activeFingers().size(), 1u);

    Rig off;
    off.tracker.SetSimulateMultiFingers(false);
    off.Frame({MousePresentEvent{true}, KeyDownEvent{"left ctrl"}, ButtonDownEvent{PointerButton::Primary}});
    EXPECT_EQ(off.tracker.activeFingers().size(), 1u);
}

TEST(GestureTracker, UnsubscribingDuringDispatchIsSafe) {
    Rig rig;
    std::vector<std::string> calls;
    ListenerId first = 0, second = 0, third = 0, late = 0;
    first = rig.tracker.SubscribeFingerDown([&](const Finger&) {
        calls.push_back("first");
        rig.tracker.Unsubscribe(first);   // itself
        rig.tracker.Unsubscribe(second);  // one not yet called in this dispatch
        late = rig.tracker.SubscribeFingerDown([&](const Finger&) { calls.push_back("late"); });
    });
    second = rig.tracker.SubscribeFingerDown([&](const Finger&) { calls.push_back("second"); });
    third = rig.tracker.SubscribeFingerDown([&](const Finger&) {
        calls.push_back("third");
        rig.tracker.Unsubscribe(late);  // added and removed within the same dispatch
    });
    rig.Frame({TouchDownEvent{1, {0, 0}}});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    rig.tracker.Unsubscribe(third);
    rig.tracker.Unsubscribe(third);  // twice is harmless
    rig.tracker.SubscribeFingerDown([&](const Finger&) { calls.push_back("new"); });
    rig.Frame({TouchDownEvent{2, {0, 0}}});
    EXPECT_EQ(calls, (std::vector<std::string>{"new"}));
}

#if GTEST_HAS_DEATH_TEST  // none where no process can be forked (the wasm build)
TEST(GestureTrackerDeathTest, UpdateFromInsideAnEventStops) {
    Rig rig;
    rig.tracker.SubscribeGesture([&](std::span<const Finger>) { rig.tracker.Update(rig.input); });
    EXPECT_DEATH(rig.Frame({TouchDownEvent{1, {0, 0}}}), "from inside its own event");
}
#endif

// One random event from a small pool of finger ids, so ids are reused and ups come unasked.
InputEvent StormEvent(std::mt19937& rng) {
    const TouchId id = std::uniform_int_distribution<int>(0, 30)(rng);
    const glm::vec2 p(std::uniform_real_distribution<float>(-50, 850)(rng),
                      std::uniform_real_distribution<float>(-50, 650)(rng));
    switch (std::uniform_int_distribution<int>(0, 12)(rng)) {
        case 0:
        case 1:
        case 2:
            return TouchDownEvent{id, p};
        case 3:
        case 4:
        case 5:
            return TouchMoveEvent{id, p};
        case 6:
        case 7:
            return TouchUpEvent{id, p};
        case 8:
            return ButtonDownEvent{PointerButton(id % 3)};
        case 9:
            return ButtonUpEvent{PointerButton(id % 3)};
        case 10:
            return PointerMoveEvent{p};
        case 11:
            if (id % 2 == 0) return KeyUpEvent{"left ctrl"};
            return KeyDownEvent{"left ctrl"};
        default:
            if (id % 5 == 0) return TouchCancelEvent{};
            return MousePresentEvent{id % 2 == 0};
    }
}

// Hundreds of events a frame from a small pool of ids: reused ids, ups without downs, cancels,
// mouse presses, multi-touch switched on and off. Every finger that went down must come up
// exactly once, indices must stay unique, and once everything is lifted nothing is left.
TEST(GestureTracker, InputStormsNeitherCrashNorLeakFingers) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 20; ++round) {
        Rig rig;
        std::map<int, int> downMinusUp;  // by finger index
        long downs = 0, ups = 0;
        rig.tracker.SubscribeFingerDown([&](const Finger& f) {
            ++downMinusUp[f.index];
            ++downs;
        });
        rig.tracker.SubscribeFingerUp([&](const Finger& f) {
            --downMinusUp[f.index];
            ++ups;
        });
        rig.tracker.SetScreenSize({800, 600});
        for (int frame = 0; frame < 60; ++frame) {
            std::vector<InputEvent> events;
            const int count = std::uniform_int_distribution<int>(0, 400)(rng);
            events.reserve(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) events.push_back(StormEvent(rng));
            if (frame % 17 == 5) rig.input.SetMultiTouchEnabled(!rig.input.multiTouchEnabled());
            testing::internal::CaptureStderr();  // the overflow line is expected here
            rig.Frame(events);
            testing::internal::GetCapturedStderr();

            std::set<int> indices;
            for (const Finger& f : rig.tracker.fingers()) EXPECT_TRUE(indices.insert(f.index).second);
            EXPECT_LE(rig.tracker.activeFingers().size(), InputState::kMaxTouches + 2);
            EXPECT_EQ(downs - ups, static_cast<long>(rig.tracker.activeFingers().size()));
        }
        // Everything lifts: every finger that went down has come up exactly once.
        std::vector<InputEvent> release = {TouchCancelEvent{}, KeyUpEvent{"left ctrl"}};
        for (int b = 0; b < kPointerButtonCount; ++b) release.push_back(ButtonUpEvent{PointerButton(b)});
        rig.Frame(release);
        rig.Frame({});
        EXPECT_EQ(rig.tracker.fingerCount(), 0u);
        EXPECT_EQ(rig.input.touchCount(), 0u);
        EXPECT_EQ(downs, ups);
        for (const auto& [index, balance] : downMinusUp) EXPECT_EQ(balance, 0) << "finger " << index;
        EXPECT_GT(downs, 100);  // the storm really pressed fingers
    }
}

}  // namespace
}  // namespace platform
