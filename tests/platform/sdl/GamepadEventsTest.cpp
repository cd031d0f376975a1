// Gamepad events as the keys the game reads: the d-pad and the left stick as the arrow keys
// (the stick with a press and a release threshold, so resting near the middle does not
// flicker), the south button as "return" and the east button as "escape", the back key; the
// west, north, start and back buttons, the right stick and the triggers as the play scene's keys.
// Builds SDL_Event values by hand; needs no window and no pad.
#include "platform/sdl/SdlEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::sdl {
namespace {

constexpr WindowMetrics kWindow{640, 480, 640, 480};

SDL_Event PadButton(bool down, Uint8 button) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
}

SDL_Event Stick(Uint8 axis, float travel) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = static_cast<Sint16>(travel * 32767.0f);
    return e;
}

// The translation of one event as "+key" / "-key" lines.
std::vector<std::string> Keys(EventTranslator& t, const SDL_Event& e) {
    TranslatedEvents out;
    t.Translate(e, kWindow, out);
    std::vector<std::string> keys;
    for (const InputEvent& in : out.input) {
        if (const auto* d = std::get_if<KeyDownEvent>(&in))
            keys.push_back("+" + d->key);
        else if (const auto* u = std::get_if<KeyUpEvent>(&in))
            keys.push_back("-" + u->key);
        else
            keys.push_back("?");
    }
    return keys;
}

using Lines = std::vector<std::string>;

TEST(GamepadEvents, ButtonsAreTheKeysTheMenusAndThePlaySceneRead) {
    EventTranslator t;
    const struct {
        Uint8 button;
        const char* key;
    } cases[] = {{SDL_CONTROLLER_BUTTON_A, "return"},        {SDL_CONTROLLER_BUTTON_B, "escape"},
                 {SDL_CONTROLLER_BUTTON_DPAD_UP, "up"},      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "down"},
                 {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left"},  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right"},
                 {SDL_CONTROLLER_BUTTON_X, "pad west"},      {SDL_CONTROLLER_BUTTON_Y, "pad north"},
                 {SDL_CONTROLLER_BUTTON_START, "pad start"}, {SDL_CONTROLLER_BUTTON_BACK, "pad back"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Keys(t, PadButton(true, c.button)), Lines{std::string("+") + c.key});
        EXPECT_EQ(Keys(t, PadButton(false, c.button)), Lines{std::string("-") + c.key});
    }
    EXPECT_EQ(Keys(t, PadButton(true, SDL_CONTROLLER_BUTTON_GUIDE)), Lines{})
        << "buttons the game does not use";
}

TEST(GamepadEvents, TheStickPressesPastHalfwayAndLetsGoNearTheMiddle) {
    EventTranslator t;
    const struct {
        Uint8 axis;
        float travel;
        Lines keys;
    } steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 0.2f, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, 0.6f, {"+right"}},
        {SDL_CONTROLLER_AXIS_LEFTX, 0.9f, {}},  // held is held
        {SDL_CONTROLLER_AXIS_LEFTX, 0.4f, {}},  // between the thresholds: still held
        {SDL_CONTROLLER_AXIS_LEFTX, 0.1f, {"-right"}},
        {SDL_CONTROLLER_AXIS_LEFTX, -0.7f, {"+left"}},
        {SDL_CONTROLLER_AXIS_LEFTX, 0.8f, {"-left", "+right"}},  // flicked across in one report
        {SDL_CONTROLLER_AXIS_LEFTX, 0.0f, {"-right"}},
        {SDL_CONTROLLER_AXIS_LEFTY, -0.8f, {"+up"}},  // SDL's y grows downwards
        {SDL_CONTROLLER_AXIS_LEFTY, 0.0f, {"-up"}},
        {SDL_CONTROLLER_AXIS_LEFTY, 1.0f, {"+down"}},
        {SDL_CONTROLLER_AXIS_RIGHTX, 1.0f, {"+pad rs right"}},  // the right stick has keys of its own
        {SDL_CONTROLLER_AXIS_RIGHTX, -1.0f, {"-pad rs right", "+pad rs left"}},
        {SDL_CONTROLLER_AXIS_RIGHTX, 0.0f, {"-pad rs left"}},
        {SDL_CONTROLLER_AXIS_RIGHTY, -0.9f, {"+pad rs up"}},
        {SDL_CONTROLLER_AXIS_RIGHTY, 0.9f, {"-pad rs up", "+pad rs down"}},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.4f, {}},  // a trigger has one side, pressed past halfway
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.7f, {"+pad lt"}},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.1f, {"-pad lt"}},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f, {"+pad rt"}},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f, {"-pad rt"}},
    };
    for (const auto& s : steps)
        EXPECT_EQ(Keys(t, Stick(s.axis, s.travel)), s.keys) << int(s.axis) << " at " << s.travel;
}

}  // namespace
}  // namespace platform::sdl
