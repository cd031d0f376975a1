// The input journal: a recorded session survives the trip through JSON unchanged, replaying it
// into a fresh InputState reproduces what the game saw frame by frame, and broken journal texts
// are refused with one log line. Relies on InputState and GestureTracker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/GestureTracker.h"
#include "platform/input/InputJournal.h"

namespace platform {
namespace {

// A session touching every event type, with a quiet frame in the middle.
const std::vector<std::vector<InputEvent>> kSession = {
    {MousePresentEvent{true}, PointerMoveEvent{{12.5f, 300.25f}}},
    {ButtonDownEvent{PointerButton::Primary}, KeyDownEvent{"left ctrl"}},
    {PointerMoveEvent{{40.125f, 280.0f}}, WheelEvent{{0, -3}}},
    {},
    {ButtonUpEvent{PointerButton::Primary}, KeyUpEvent{"left ctrl"}, KeyDownEvent{"escape"}},
    {TouchDownEvent{9000000000LL, {1, 2}}, TouchDownEvent{3, {0.1f, 0.2f}}},
    {TouchMoveEvent{3, {5, 6}}, TouchUpEvent{9000000000LL, {7, 8}}, KeyUpEvent{"escape"}},
    {TouchCancelEvent{}, ButtonDownEvent{PointerButton::Secondary}},
    {ButtonUpEvent{PointerButton::Secondary}, MousePresentEvent{false}},
    {KeyDownEvent{"up", true}},  // a gamepad's d-pad
    {KeyUpEvent{"up"}, KeyDownEvent{"up"}},
    {KeyDownEvent{"b"}, TextInputEvent{"b"}, KeyUpEvent{"b"}, TextInputEvent{"\xE4\xB8\xAD"}},  // "中"
};

// What the game would see in one frame, as one line.
std::string Observe(const InputState& s, const GestureTracker& g) {
    std::string line = std::to_string(s.frame()) + ":";
    line += s.BackKeyDown() ? " back" : "";
    line += s.GetKey("left ctrl") ? " ctrl" : "";
    line += s.GetMouseButton(PointerButton::Primary) ? " L" : "";
    line += s.GetMouseButton(PointerButton::Secondary) ? " R" : "";
    line += " p=" + std::to_string(s.pointerPosition().x) + "," + std::to_string(s.pointerPosition().y);
    line += " w=" + std::to_string(s.wheelDelta().y);
    line += " dev=" + std::to_string(int(s.lastDevice()));
    for (const Typed& t : s.typed()) line += (t.kind == Typed::Kind::Key ? " k:" : " t:") + t.value;
    for (const Finger& f : g.fingers())
        line += " f" + std::to_string(f.index) + (f.up ? "^" : "") + "@" +
                std::to_string(f.screenPosition.x) + "," + std::to_string(f.screenPosition.y);
    return line;
}

// Runs the same frame loop for a live session or a replay and returns one line per frame. A null
// live or replay switches that source off; what reaches the state is recorded into record.
std::vector<std::string> RunSession(const std::vector<std::vector<InputEvent>>* live,
                                    const InputJournal* replay, InputJournal* record) {
    InputState state;
    GestureTracker gestures;
    gestures.SetScreenSize({640, 480});
    // Attached before the first frame, so the journal misses no event.
    state.SetJournal(record);
    std::optional<InputReplay> player;
    if (replay != nullptr) player.emplace(*replay);
    std::vector<std::string> seen;
    // Two quiet frames follow the session, 13 in all, to show a key, button or finger that stays
    // behind after the last event.
    for (std::size_t frame = 0; frame < kSession.size() + 2; ++frame) {
        // The order matters: the frame opens, events arrive, the tracker reads the state, and then
        // the result is observed.
        state.BeginFrame();
        if (live != nullptr && frame < live->size())
            for (const InputEvent& e : (*live)[frame]) state.Apply(e);
        // The replay pumps at the point where live events are applied, so the tracker sees both at
        // the same stage of the frame.
        if (player) player->Pump(state);
        gestures.Update(state);
        seen.push_back(Observe(state, gestures));
    }
    return seen;
}

TEST(InputJournal, RecordedSessionRoundTripsAndReplaysTheSameFrames) {
    InputJournal recorded;
    const std::vector<std::string> original = RunSession(&kSession, nullptr, &recorded);
    ASSERT_EQ(recorded.entries().size(), 25u);
    EXPECT_EQ(recorded.entries().front().frame, 1u);
    EXPECT_EQ(recorded.entries().back().frame, 12u);

    const std::string text = recorded.ToJson();
    const std::optional<InputJournal> parsed = InputJournal::FromJson(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, recorded);
    EXPECT_EQ(parsed->ToJson(), text);

    InputJournal rerecorded;
    EXPECT_EQ(RunSession(nullptr, &*parsed, &rerecorded), original);
    EXPECT_EQ(rerecorded, recorded);
}

TEST(InputJournal, BrokenTextsAreRefusedWithOneLogLine) {
    const std::string head = R"({"format":"tumbrix-input-journal","version":1,"events":)";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not JSON", "{\"format\":"},
        {"not an object", "[]"},
        {"another format", R"({"format":"x","version":1,"events":[]})"},
        {"future version", R"({"format":"tumbrix-input-journal","version":2,"events":[]})"},
        {"events not an array", head + "{}}"},
        {"unknown type", head + R"([{"frame":1,"type":"jump"}]})"},
        {"missing field", head + R"([{"frame":1,"type":"keyDown"}]})"},
        {"wrong field type", head + R"([{"frame":1,"type":"wheel","delta":"up"}]})"},
        {"button out of range", head + R"([{"frame":1,"type":"buttonDown","button":9}]})"},
        {"frames going backwards",
         head + R"([{"frame":5,"type":"touchCancel"},{"frame":4,"type":"touchCancel"}]})"},
        {"negative frame", head + R"([{"frame":-1,"type":"touchCancel"}]})"},
        // Past a float's range: it would be kept as infinity and written back as null.
        {"position out of range", head + R"([{"frame":1,"type":"pointerMove","position":[1e39,0]}]})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(InputJournal::FromJson(text).has_value());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.rfind("[Input] ", 0), 0u) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
}

}  // namespace
}  // namespace platform
