// InputState: edges of keys and buttons across frames, the wheel, touch phases, the multi-touch
// switch and the service accessor. Relies on nothing but InputState and Input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/KeyChord.h"

namespace platform {
namespace {

// One frame's view of a key: "D" went down, "H" held, "U" went up, "-" nothing.
std::string KeyView(const InputState& s, const char* key) {
    // The letters are added in a fixed order, D then H then U, so one string comparison checks all
    // three queries at once. The view is taken after the frame's events, so a key pressed and
    // released in one frame gives "DU": both edges are there, but it is no longer held.
    std::string v;
    if (s.GetKeyDown(key)) v += 'D';
    if (s.GetKey(key)) v += 'H';
    if (s.GetKeyUp(key)) v += 'U';
    return v.empty() ? "-" : v;
}

// Uses the same letters as KeyView, so key and button expectations read alike.
std::string ButtonView(const InputState& s, PointerButton b) {
    std::string v;
    if (s.GetMouseButtonDown(b)) v += 'D';
    if (s.GetMouseButton(b)) v += 'H';
    if (s.GetMouseButtonUp(b)) v += 'U';
    return v.empty() ? "-" : v;
}

// Each case feeds its frames to its own InputState and collects one view per frame, so `expected`
// needs as many entries as `frames`, empty frames included.
TEST(InputState, KeyEdgesAcrossFrames) {
    struct Case {
        const char* name;
        std::vector<std::vector<InputEvent>> frames;
        std::vector<std::string> expected;  // KeyView of "a" after each frame
    };
    // An empty inner list is a frame without events; it shows which parts of the state survive on
    // their own. In the last case the frames are down, then up and down, then nothing: the middle
    // one holds both edges and ends held ("DHU"), and the empty one keeps only "H". In the repeat
    // case the third frame gives just "U", because its down arrives while the key is already held.
    const std::vector<Case> cases = {
        {"press, hold, release", {{KeyDownEvent{"a"}}, {}, {KeyUpEvent{"a"}}, {}}, {"DH", "H", "U", "-"}},
        {"down and up within one frame", {{KeyDownEvent{"a"}, KeyUpEvent{"a"}}, {}}, {"DU", "-"}},
        {"repeats while held are not new presses",
         {{KeyDownEvent{"a"}}, {KeyDownEvent{"a"}}, {KeyDownEvent{"a"}, KeyUpEvent{"a"}}},
         {"DH", "H", "U"}},
        {"up without a down is ignored", {{KeyUpEvent{"a"}}, {}}, {"-", "-"}},
        {"names ignore ASCII case", {{KeyDownEvent{"A"}}, {KeyUpEvent{"a"}}}, {"DH", "U"}},
        {"up, then down again in one frame",
         {{KeyDownEvent{"a"}}, {KeyUpEvent{"a"}, KeyDownEvent{"a"}}, {}},
         {"DH", "DHU", "H"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputState s;
        std::vector<std::string> seen;
        for (const auto& frame : c.frames) {
            // BeginFrame has to come before the frame's events: it clears the edges of the
            // previous frame and would wipe the new ones if called after Apply.
            s.BeginFrame();
            for (const InputEvent& e : frame) s.Apply(e);
            seen.push_back(KeyView(s, "a"));
        }
        // Comparing the whole vectors also checks the number of frames, and a failure prints the
        // full sequence under the traced case name.
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(InputState, BackKeyIsEscape) {
    InputState s;
    s.BeginFrame();
    s.Apply(KeyDownEvent{"escape"});
    EXPECT_TRUE(s.BackKeyDown());
    s.BeginFrame();
    // BackKeyDown reports the press edge only. With no up event, the next frame turns it off while
    // GetKey still sees the key held, here asked for with a capital letter.
    EXPECT_FALSE(s.BackKeyDown());
    EXPECT_TRUE(s.GetKey("Escape"));
}

TEST(InputState, ButtonsPointerAndWheel) {
    InputState s;
    s.BeginFrame();
    s.Apply(MousePresentEvent{true});
    s.Apply(PointerMoveEvent{{10, 20}});
    s.Apply(ButtonDownEvent{PointerButton::Secondary});
    // 1.5 and the sum 3.0 are exact in float, so the exact comparison below is sound.
    s.Apply(WheelEvent{{0, 1.5f}});
    s.Apply(WheelEvent{{0, 1.5f}});
    EXPECT_EQ(ButtonView(s, PointerButton::Secondary), "DH");
    EXPECT_EQ(ButtonView(s, PointerButton::Primary), "-");
    EXPECT_EQ(s.pointerPosition(), glm::vec2(10, 20));
    EXPECT_EQ(s.wheelDelta(), glm::vec2(0, 3.0f));  // steps of one frame add up

    // A frame without events separates the per-frame state from the lasting state: the wheel sum
    // and the down edge go, while the held button and the position stay.
    s.BeginFrame();
    EXPECT_EQ(s.wheelDelta(), glm::vec2(0.0f));
    EXPECT_EQ(ButtonView(s, PointerButton::Secondary), "H");
    EXPECT_EQ(s.pointerPosition(), glm::vec2(10, 20));  // the pointer stays where it was

    s.BeginFrame();
    s.Apply(MousePresentEvent{false});  // unplugged while held: its button comes up
    EXPECT_EQ(ButtonView(s, PointerButton::Secondary), "U");
    EXPECT_FALSE(s.mousePresent());
    // ButtonView asks all three queries, so "-" means that each of them returned false for this
    // value.
    EXPECT_EQ(ButtonView(s, static_cast<PointerButton>(7)), "-");  // out-of-range asks are false
}

// Finger 5 passes through Began, Stationary, Moved and Ended, one step per event or frame start,
// and is then dropped from the list.
TEST(InputState, TouchPhasesOverFrames) {
    InputState s;
    s.BeginFrame();
    s.Apply(TouchDownEvent{5, {1, 1}});
    // This must be an ASSERT, since the lines after it index the list and would read past the end
    // if it were empty.
    ASSERT_EQ(s.touches().size(), 1u);
    EXPECT_EQ(s.touches()[0].phase, TouchPhase::Began);

    EXPECT_TRUE(s.touches()[0].beganThisFrame);

    // BeginFrame alone turns Began into Stationary; no event is needed. A later move in the same
    // frame turns it into Moved but leaves startPosition at the place of the down.
    s.BeginFrame();
    EXPECT_EQ(s.touches()[0].phase, TouchPhase::Stationary);
    EXPECT_FALSE(s.touches()[0].beganThisFrame);
    s.Apply(TouchMoveEvent{5, {4, 1}});
    EXPECT_EQ(s.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(s.touches()[0].startPosition, glm::vec2(1, 1));

    // A lifted finger stays in touches() for the rest of its frame, so that callers can read the
    // Ended phase and the final position, but touchCount() leaves it out at once.
    s.BeginFrame();
    s.Apply(TouchUpEvent{5, {6, 1}});
    EXPECT_EQ(s.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(s.touches()[0].position, glm::vec2(6, 1));
    EXPECT_EQ(s.touchCount(), 0u);

    // The next frame start removes the ended entry, which is why the tap below is found at index
    // 0.
    s.BeginFrame();
    EXPECT_TRUE(s.touches().empty());
    s.Apply(TouchDownEvent{6, {0, 0}});  // a tap within one frame: ended, and began this frame
    s.Apply(TouchUpEvent{6, {0, 0}});
    ASSERT_EQ(s.touches().size(), 1u);
    EXPECT_EQ(s.touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(s.touches()[0].beganThisFrame);

    s.BeginFrame();
    s.Apply(TouchMoveEvent{5, {0, 0}});  // moves and ups of unknown fingers are ignored
    s.Apply(TouchUpEvent{9, {0, 0}});
    EXPECT_TRUE(s.touches().empty());
}

// A second down with an id that is still in use closes the old entry and appends a new one. Both
// share id 1 for this frame, so the id alone does not tell them apart; the older entry comes
// first, and only the new one counts.
TEST(InputState, ReusedTouchIdEndsTheOldFingerAndStartsANewOne) {
    InputState s;
    s.BeginFrame();
    s.Apply(TouchDownEvent{1, {0, 0}});
    s.BeginFrame();
    s.Apply(TouchDownEvent{1, {50, 50}});  // the up of the first press never came
    ASSERT_EQ(s.touches().size(), 2u);
    EXPECT_EQ(s.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(s.touches()[1].phase, TouchPhase::Began);
    EXPECT_EQ(s.touches()[1].startPosition, glm::vec2(50, 50));
    EXPECT_EQ(s.touchCount(), 1u);
}

// With multi-touch off, a finger that lands while another is down is ignored until it lifts; it is
// not promoted when the first finger leaves, so the count drops from 1 to 0.
TEST(InputState, MultiTouchOffCountsOnlyTheFirstFinger) {
    InputState s;
    s.SetMultiTouchEnabled(false);
    s.BeginFrame();
    s.Apply(TouchDownEvent{1, {0, 0}});
    s.Apply(TouchDownEvent{2, {9, 9}});
    EXPECT_EQ(s.touchCount(), 1u);
    s.BeginFrame();
    s.Apply(TouchUpEvent{1, {0, 0}});
    s.Apply(TouchMoveEvent{2, {8, 8}});  // still the ignored finger, though the first lifted
    // Finger 1 ended in the frame before, so this call removes it and the indices below start with
    // finger 3.
    s.BeginFrame();
    EXPECT_EQ(s.touchCount(), 0u);

    // Switching off while several are down keeps the oldest and cancels the rest.
    s.SetMultiTouchEnabled(true);
    s.Apply(TouchDownEvent{3, {0, 0}});
    s.Apply(TouchDownEvent{4, {1, 0}});
    s.Apply(TouchDownEvent{5, {2, 0}});
    // The switch acts at once, without waiting for an event or a new frame. The canceled entries
    // stay in the list, and its size of 3 also shows that finger 2, which never lifted, is not in
    // it.
    s.SetMultiTouchEnabled(false);
    ASSERT_EQ(s.touches().size(), 3u);
    EXPECT_EQ(s.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(s.touches()[1].phase, TouchPhase::Canceled);
    EXPECT_EQ(s.touches()[2].phase, TouchPhase::Canceled);
}

// All 400 ids differ, so no down ends an earlier finger and only the cap limits the count. The
// second batch comes in a new frame to show that the log line is not repeated per frame.
TEST(InputState, FingerFloodIsCappedWithOneLogLine) {
    InputState s;
    testing::internal::CaptureStderr();
    s.BeginFrame();
    for (int i = 0; i < 200; ++i) s.Apply(TouchDownEvent{i, {float(i), 0}});
    s.BeginFrame();
    for (int i = 200; i < 400; ++i) s.Apply(TouchDownEvent{i, {float(i), 0}});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.touchCount(), InputState::kMaxTouches);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    // The cancel event carries no id and takes every counted finger out together.
    s.Apply(TouchCancelEvent{});
    EXPECT_EQ(s.touchCount(), 0u);
}

// A text field reads typed(): the frame's key downs and text exactly in the order they came
// (GetKeyDown alone loses it: "ba" and "ab" set the same two edges).
TEST(InputState, TypingKeepsItsOrderWithinAFrameAndIsCappedInAFlood) {
    InputState s;
    s.BeginFrame();
    for (const char* k : {"b", "a"}) {
        s.Apply(KeyDownEvent{k});
        s.Apply(TextInputEvent{k});
        s.Apply(KeyUpEvent{k});
    }
    s.Apply(KeyDownEvent{"left shift"});
    s.Apply(KeyDownEvent{"left shift"});  // a repeat while held is no new key
    s.Apply(TextInputEvent{""});          // nothing typed
    s.Apply(KeyDownEvent{"a"});           // the same key again in the same frame
    s.Apply(TextInputEvent{"A"});
    using K = Typed::Kind;
    const std::vector<Typed> expected = {{K::Key, "b"},  {K::Text, "b"},         {K::Key, "a"},
                                         {K::Text, "a"}, {K::Key, "left shift"}, {K::Key, "a"},
                                         {K::Text, "A"}};
    EXPECT_EQ(std::vector<Typed>(s.typed().begin(), s.typed().end()), expected);
    EXPECT_EQ(s.lastDevice(), InputDevice::Keyboard);
    s.BeginFrame();
    EXPECT_TRUE(s.typed().empty()) << "a frame's typing is that frame's";

    testing::internal::CaptureStderr();
    for (int i = 0; i < 1000; ++i) s.Apply(TextInputEvent{"x"});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.typed().size(), InputState::kMaxTypedPerFrame);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

#if GTEST_HAS_DEATH_TEST  // none where no process can be forked (the wasm build)
TEST(InputServiceDeathTest, CurrentWithoutABackendStopsWithAMessage) {
    ASSERT_FALSE(Input::IsInstalled());
    EXPECT_DEATH(Input::Current(), "no backend installed an Input");
}
#endif

// Addresses are compared, so the test sees which object is current. Each scope puts back what was
// installed before it, down to nothing at the end.
TEST(InputService, ScopesInstallAndNest) {
    Input outer, inner;
    {
        InputScope a(outer);
        EXPECT_EQ(&Input::Current(), &outer);
        {
            InputScope b(inner);
            EXPECT_EQ(&Input::Current(), &inner);
        }
        EXPECT_EQ(&Input::Current(), &outer);
    }
    EXPECT_FALSE(Input::IsInstalled());
}

TEST(InputState, TheLastDeviceIsTheOneOfTheLastKeyButtonPointerWheelOrFinger) {
    InputState s;
    EXPECT_EQ(s.lastDevice(), InputDevice::None);
    // The rows build on each other: one InputState takes them all, one frame per row, so a row
    // that expects the previous device shows that its event changed nothing. The second "up" press
    // arrives while the key is still held, yet it moves the answer to Gamepad. Reordering rows
    // changes what they prove.
    const struct {
        InputEvent event;
        InputDevice device;
    } steps[] = {
        {MousePresentEvent{true}, InputDevice::None},  // a plug says nothing of use
        {KeyDownEvent{"up"}, InputDevice::Keyboard},
        {KeyDownEvent{"up", true}, InputDevice::Gamepad},
        {KeyUpEvent{"up"}, InputDevice::Gamepad},  // letting go is no new use
        {PointerMoveEvent{{3, 4}}, InputDevice::Mouse},
        {TouchDownEvent{1, {5, 5}}, InputDevice::Touch},
        {PointerMoveEvent{{3, 4}}, InputDevice::Touch},  // the pointer did not move
        {WheelEvent{{0, 1}}, InputDevice::Mouse},
        {KeyDownEvent{"pad west", true}, InputDevice::Gamepad},
        {ButtonDownEvent{PointerButton::Primary}, InputDevice::Mouse},
    };
    for (const auto& step : steps) {
        s.BeginFrame();
        s.Apply(step.event);
        EXPECT_EQ(s.lastDevice(), step.device) << s.frame();
    }
}

TEST(KeyChord, AKeyCountsWithExactlyItsModifierAlsoWhenAQuickChordArrivesInOneFrame) {
    // The frame is applied in full before the question is asked. In the whole-chord case both "h"
    // and "left shift" are already up by then, so a check of held keys alone would miss the chord.
    const struct {
        const char* name;
        std::vector<InputEvent> frame;
        KeyModifier modifier;
        bool taken;
    } cases[] = {
        {"plain", {KeyDownEvent{"h"}}, KeyModifier::None, true},
        {"plain is not shifted", {KeyDownEvent{"h"}}, KeyModifier::Shift, false},
        {"shift held", {KeyDownEvent{"left shift"}, KeyDownEvent{"h"}}, KeyModifier::Shift, true},
        {"shift held is not plain",
         {KeyDownEvent{"right shift"}, KeyDownEvent{"h"}},
         KeyModifier::None,
         false},
        {"whole chord in one frame",
         {KeyDownEvent{"left shift"}, KeyDownEvent{"h"}, KeyUpEvent{"h"}, KeyUpEvent{"left shift"}},
         KeyModifier::Shift,
         true},
        {"ctrl is not ctrl+shift",
         {KeyDownEvent{"left ctrl"}, KeyDownEvent{"h"}},
         KeyModifier::CtrlShift,
         false},
        {"ctrl+shift",
         {KeyDownEvent{"left ctrl"}, KeyDownEvent{"left shift"}, KeyDownEvent{"h"}},
         KeyModifier::CtrlShift,
         true},
    };
    for (const auto& c : cases) {
        // A new state per case keeps a modifier held in one case from leaking into the next.
        InputState s;
        s.BeginFrame();
        for (const InputEvent& e : c.frame) s.Apply(e);
        EXPECT_EQ(ChordDown(s, "h", c.modifier), c.taken) << c.name;
    }
}

}  // namespace
}  // namespace platform
