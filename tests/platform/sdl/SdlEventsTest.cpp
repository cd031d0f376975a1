// SDL event translation: pointer mapping to bottom-left drawable pixels, buttons and wheel,
// keys by name with the back key and the full-screen chords, fingers with small reused ids
// under storms, and focus/minimise as pause with everything held released.
// Builds SDL_Event values by hand; needs no window (SDL_GetKeyName works without one).
#include "platform/sdl/SdlEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace platform::sdl {
namespace {

// A 640x480 window on a 2x high-DPI screen.
constexpr WindowMetrics kHiDpi{640, 480, 1280, 960};

// Every builder starts from a zeroed event, so any field it doesn't set reads as 0. Positions are
// in window units with y counted from the top, as SDL delivers them, and a which of
// SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// The event type alone tells press from release; button.state stays 0 in both cases, so a
// translator that read the state would fail these tests.
SDL_Event Button(bool down, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The scancode stays 0, so keys are recognised by sym alone. A non-zero repeat marks the
// auto-repeat of a key that is still held.
SDL_Event Key(bool down, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// x and y are fractions of the window from 0 to 1, with y growing downwards. The default touch
// device 7 is arbitrary; a test passes another one to show that a finger is known by device and
// finger number together.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// data1 and data2 matter only for size changes, where they carry the new width and height in
// window units.
SDL_Event Window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// Runs a batch through one translator and gathers the results in a fresh output, so indices into
// out.input count from the start of this batch. Held buttons, fingers and the pause state live in
// t and carry over to the next call.
TranslatedEvents Translate(EventTranslator& t, std::vector<SDL_Event> events, WindowMetrics m = kHiDpi) {
    TranslatedEvents out;
    for (const SDL_Event& e : events) t.Translate(e, m, out);
    return out;
}

TEST(SdlEvents, PointerPositionsAreDrawablePixelsFromTheBottomLeft) {
    EventTranslator t;
    // The scale is 1280 / 640 = 2, and y flips around the last row, 479. Row 0 gives (479 - 0) * 2
    // = 958, row 479 gives 0 and row 240 gives 239 * 2 = 478.
    const auto out = Translate(t, {Motion(0, 0), Motion(0, 479), Motion(320, 240)});
    ASSERT_EQ(out.input.size(), 3u);
    const std::vector<InputEvent> expected = {
        PointerMoveEvent{{0.0f, 958.0f}},  // top row
        PointerMoveEvent{{0.0f, 0.0f}},    // bottom row
        PointerMoveEvent{{640.0f, 478.0f}},
    };
    EXPECT_EQ(out.input, expected);
}

TEST(SdlEvents, ButtonsMoveThePointerFirstAndIgnoreDoublesAndTouchMice) {
    EventTranslator t;
    // Seven inputs give three pairs. The second left press is dropped together with its move
    // because the button is already held, X1 has no counterpart in the input events, and the two
    // touch mice would report a finger twice. Each position is 10 * 2 = 20 across and (479 - 479)
    // * 2 = 0 up.
    const auto out = Translate(
        t, {Button(true, SDL_BUTTON_LEFT, 10, 479), Button(true, SDL_BUTTON_LEFT, 10, 479),
            Button(true, SDL_BUTTON_RIGHT, 10, 479), Button(false, SDL_BUTTON_LEFT, 10, 479),
            Button(true, SDL_BUTTON_X1, 10, 479), Button(true, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID),
            Motion(5, 5, SDL_TOUCH_MOUSEID)});
    const std::vector<InputEvent> expected = {
        PointerMoveEvent{{20.0f, 0.0f}}, ButtonDownEvent{PointerButton::Primary},
        PointerMoveEvent{{20.0f, 0.0f}}, ButtonDownEvent{PointerButton::Secondary},
        PointerMoveEvent{{20.0f, 0.0f}}, ButtonUpEvent{PointerButton::Primary},
    };
    EXPECT_EQ(out.input, expected);
}

TEST(SdlEvents, WheelCountsThreeLinesPerNotchAndFollowsFlippedDevices) {
    EventTranslator t;
    // Only preciseY is filled in and the whole-number wheel.y stays 0, so the steps must come from
    // the precise value: 1 * 3 = 3, and 2 * 3 with the sign turned for the flipped device = -6.
    // The wheel made from a touch gives nothing.
    SDL_Event up{}, flipped{}, touchWheel{};
    up.type = flipped.type = touchWheel.type = SDL_MOUSEWHEEL;
    up.wheel.preciseY = 1.0f;
    flipped.wheel.preciseY = 2.0f;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    touchWheel.wheel.preciseY = 1.0f;
    touchWheel.wheel.which = SDL_TOUCH_MOUSEID;
    const auto out = Translate(t, {up, flipped, touchWheel});
    const std::vector<InputEvent> expected = {WheelEvent{{0.0f, 3.0f}}, WheelEvent{{0.0f, -6.0f}}};
    EXPECT_EQ(out.input, expected);
}

TEST(SdlEvents, KeysByNameWithBackKeyAndFullscreenChords) {
    EventTranslator t;
    // Auto-repeats are swallowed, the back key comes out as "escape", and Return is an ordinary
    // key until Alt is held with it. A chord gives neither a key down nor a key up, so the game
    // never sees F11 or the Return of Alt+Return.
    const auto out = Translate(t, {
                                      Key(true, SDLK_a),
                                      Key(true, SDLK_a, KMOD_NONE, 1),
                                      Key(false, SDLK_a),
                                      Key(true, SDLK_ESCAPE),
                                      Key(true, SDLK_AC_BACK),
                                      Key(true, SDLK_LSHIFT),
                                      Key(true, SDLK_RETURN),
                                      Key(true, SDLK_F1),
                                      Key(true, SDLK_s),
                                      Key(true, SDLK_F11),
                                      Key(false, SDLK_F11),
                                      Key(true, SDLK_RETURN, KMOD_LALT),
                                      Key(true, SDLK_RETURN, KMOD_LALT, 1),
                                      Key(false, SDLK_RETURN, KMOD_LALT),
                                  });
    const std::vector<InputEvent> expected = {
        KeyDownEvent{"a"},          KeyUpEvent{"a"},        KeyDownEvent{"escape"}, KeyDownEvent{"escape"},
        KeyDownEvent{"left shift"}, KeyDownEvent{"return"}, KeyDownEvent{"f1"},     KeyDownEvent{"s"},
    };
    EXPECT_EQ(out.input, expected);
    // One toggle comes from F11 and one from Alt+Return. The repeated Alt+Return adds none;
    // otherwise holding the chord would flip the mode back and forth.
    const std::vector<AppEvent> app = {AppEvent{AppEventKind::ToggleFullscreen},
                                       AppEvent{AppEventKind::ToggleFullscreen}};
    EXPECT_EQ(out.app, app);
}

// Typing at 30 ms a key on a slow frame: SDL queues each key's down, its text and its up, and the
// frame gets them all in that order.
TEST(SdlEvents, TypedTextComesBetweenItsKeysInTheOrderTyped) {
    const auto text = [](const char* t) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, t, sizeof e.text.text);
        return e;
    };
    EventTranslator t;
    const auto out = Translate(t, {Key(true, SDLK_z), text("z"), Key(false, SDLK_z), Key(true, SDLK_y),
                                   text("y"), Key(false, SDLK_y), text("\xE4\xB8\xAD"), text("")});
    const std::vector<InputEvent> expected = {KeyDownEvent{"z"},
                                              TextInputEvent{"z"},
                                              KeyUpEvent{"z"},
                                              KeyDownEvent{"y"},
                                              TextInputEvent{"y"},
                                              KeyUpEvent{"y"},
                                              TextInputEvent{"\xE4\xB8\xAD"}};
    EXPECT_EQ(out.input, expected);
}

TEST(SdlEvents, FingersGetSmallIdsThatAreReusedAfterLifting) {
    EventTranslator t;
    const WindowMetrics m{800, 600, 800, 600};
    // Touches scale as x * 800 and (1 - y) * 600, so (0.25, 0.75) lands on (200, 150), and the far
    // corner reaches the full 800 by 600. Finger 300 takes id 0, freed by finger 100, while finger
    // 200 of device 8 gets id 2 because id 1 still belongs to finger 200 of device 7.
    const auto out = Translate(t,
                               {
                                   Finger(SDL_FINGERDOWN, 100, 0.25f, 0.75f),
                                   Finger(SDL_FINGERDOWN, 200, 0.5f, 0.5f),
                                   Finger(SDL_FINGERMOTION, 200, 0.5f, 0.25f),
                                   Finger(SDL_FINGERUP, 100, 0.25f, 0.75f),
                                   Finger(SDL_FINGERDOWN, 300, 1.0f, 0.0f),
                                   // the same finger number on another touch device is another finger
                                   Finger(SDL_FINGERDOWN, 200, 0.0f, 1.0f, 8),
                               },
                               m);
    const std::vector<InputEvent> expected = {
        TouchDownEvent{0, {200.0f, 150.0f}}, TouchDownEvent{1, {400.0f, 300.0f}},
        TouchMoveEvent{1, {400.0f, 450.0f}}, TouchUpEvent{0, {200.0f, 150.0f}},
        TouchDownEvent{0, {800.0f, 600.0f}}, TouchDownEvent{2, {0.0f, 0.0f}},
    };
    EXPECT_EQ(out.input, expected);
    EXPECT_EQ(t.FingersDown(), 3);
}

TEST(SdlEvents, FingerStormsNeverLeakOrOverflow) {
    EventTranslator t;
    std::vector<SDL_Event> storm;
    // More fingers go down than there are ids. Those past kMaxFingers are dropped whole, without
    // an event or a slot.
    for (int i = 0; i < 40; ++i) storm.push_back(Finger(SDL_FINGERDOWN, 1000 + i, 0.5f, 0.5f));
    for (int i = 0; i < 40; ++i) storm.push_back(Finger(SDL_FINGERUP, 5000 + i, 0.5f, 0.5f));  // never down
    for (int i = 0; i < 40; ++i)
        storm.push_back(Finger(SDL_FINGERMOTION, 6000 + i, 0.5f, 0.5f));        // never down
    // Finger 1000 was the first one down and so surely holds a slot, which makes this the single
    // move counted below.
    storm.push_back(Finger(SDL_FINGERDOWN, 1000, 0.1f, 0.1f));                  // a repeated down is a move
    storm.push_back(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));  // the mouse as a touch
    const auto out = Translate(t, storm);
    int downs = 0, moves = 0, other = 0;
    for (const InputEvent& e : out.input) {
        if (const auto* d = std::get_if<TouchDownEvent>(&e)) {
            ++downs;
            EXPECT_LT(d->id, EventTranslator::kMaxFingers);
        } else if (std::holds_alternative<TouchMoveEvent>(e)) {
            ++moves;
        } else {
            ++other;
        }
    }
    EXPECT_EQ(downs, EventTranslator::kMaxFingers);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(other, 0);
    // Lifting every finger of the storm frees every slot again.
    TranslatedEvents ups;
    for (int i = 0; i < 40; ++i) t.Translate(Finger(SDL_FINGERUP, 1000 + i, 0.5f, 0.5f), kHiDpi, ups);
    // Only fingers that were given an id report an up, so ups match downs one for one even though
    // 40 lifts were sent.
    EXPECT_EQ(ups.input.size(), static_cast<size_t>(EventTranslator::kMaxFingers));
    EXPECT_EQ(t.FingersDown(), 0);
}

TEST(SdlEvents, FocusAndMinimiseRaisePauseOnChangesAndReleaseWhatIsHeld) {
    EventTranslator t;
    // The batch fills input in this order: 0 touch down, 1 pointer move, 2 button down, 3 touch
    // cancel, 4 button up. The last two are made by the focus loss, not by the devices.
    auto out = Translate(t, {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Button(true, SDL_BUTTON_LEFT, 1, 1),
                             Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    // This has to stop the test on failure, because the next lines index elements 3 and 4.
    ASSERT_EQ(out.input.size(), 5u);
    EXPECT_EQ(out.input[3], InputEvent{TouchCancelEvent{}});
    EXPECT_EQ(out.input[4], InputEvent{ButtonUpEvent{PointerButton::Primary}});
    // The list holds indices into out.input, which lets a caller tell a forced release from one
    // the player made.
    EXPECT_EQ(out.releasedByFocusLoss, (std::vector<std::size_t>{3, 4}));
    EXPECT_FALSE(out.IsReleasedByFocusLoss(2)) << "the button's own down is a real event";
    EXPECT_EQ(out.app, std::vector<AppEvent>{AppEvent{AppEventKind::Pause}});
    EXPECT_EQ(t.FingersDown(), 0);

    // The up that arrives late is not reported a second time; the finger's up is unknown now.
    out = Translate(t, {Button(false, SDL_BUTTON_LEFT, 1, 1), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_TRUE(out.input.empty());

    // One window event and the app events it must cause. The steps share one translator, so each
    // depends on the state the earlier ones left and their order matters.
    struct Step {
        Uint8 windowEvent;
        std::vector<AppEvent> expected;
    };
    // The game is paused while it is unfocused or minimised, and only a change of that combined
    // state is reported. The table starts unfocused from the focus loss above; the later minimise
    // pauses although focus is held, and maximising ends the minimised state as restoring does.
    const std::vector<Step> steps = {
        {SDL_WINDOWEVENT_MINIMIZED, {}},  // already paused
        {SDL_WINDOWEVENT_RESTORED, {}},   // still unfocused
        {SDL_WINDOWEVENT_FOCUS_GAINED, {AppEvent{AppEventKind::Resume}}},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {}},
        {SDL_WINDOWEVENT_MINIMIZED, {AppEvent{AppEventKind::Pause}}},
        {SDL_WINDOWEVENT_MAXIMIZED, {AppEvent{AppEventKind::Resume}}},
    };
    for (const Step& s : steps) {
        out = Translate(t, {Window(s.windowEvent)});
        // The cast makes the message show a number; a Uint8 would be streamed as a character.
        EXPECT_EQ(out.app, s.expected) << "window event " << int(s.windowEvent);
    }
}

TEST(SdlEvents, CloseQuitsAndResizeReportsDrawablePixels) {
    EventTranslator t;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The new size arrives in window units and is scaled by the metrics' factor of 2, so 800 by
    // 500 becomes 1600 by 1000. A close and an SDL_QUIT each give their own Quit, so a receiver
    // can see two in one batch.
    const auto out =
        Translate(t, {Window(SDL_WINDOWEVENT_CLOSE), quit, Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 500)});
    const std::vector<AppEvent> expected = {AppEvent{AppEventKind::Quit}, AppEvent{AppEventKind::Quit},
                                            AppEvent{AppEventKind::Resized, 1600, 1000}};
    EXPECT_EQ(out.app, expected);
}

}  // namespace
}  // namespace platform::sdl
