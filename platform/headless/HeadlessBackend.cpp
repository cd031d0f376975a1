// HeadlessBackend: the script timeline, the input pump of step 1 and the frame loop.
// Relies on the runtime's RunFrame, the render layer's shared screen size and null renderer,
// and UIInput for presses on buttons.
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/render/ScreenSize.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/Log.h"

namespace platform {

HeadlessBackend::HeadlessBackend(HeadlessSettings settings)
    : settings_(std::move(settings)),
      preferences_(settings_.preferenceFolder, settings_.preferenceKeys),
      resources_(settings_.resourceRoot),
      systemScope_(system_),
      inputScope_(input_),
      preferencesScope_(preferences_),
      resourcesScope_(resources_),
      javaScope_(java_),
      mixerScope_(mixer_),
      rendererScope_(renderer_),
      runtime_(settings_.randomSeed) {
    TUMBRIX_ASSERT(!settings_.preferenceFolder.empty(),
                   "HeadlessSettings.preferenceFolder must name a folder");
    TUMBRIX_ASSERT(settings_.fixedDeltaTime >= 0.0f, "HeadlessSettings.fixedDeltaTime must not be negative");
    SystemFactValues& facts = system_.facts;
    facts.screenSize = settings_.screenSize;
    facts.windowSize = settings_.screenSize;
    facts.dpi = settings_.dpi;
    facts.safeArea = settings_.safeArea;
    facts.deviceName = settings_.deviceName;
    facts.language = settings_.language;
    facts.today = settings_.today;
    facts.platform = settings_.platform;
    facts.webBuild = settings_.webBuild;
    SetScreenSize(float(facts.screenSize.width), float(facts.screenSize.height));
    // Present from the start, as a desktop reports it; a journal replays into a backend made
    // with the same settings.
    input_.state.Apply(MousePresentEvent{settings_.mousePresent});
    scriptedMousePresent_ = settings_.mousePresent;
}

HeadlessBackend::~HeadlessBackend() {
    Shutdown();
}

void HeadlessBackend::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    runtime_.SendApplicationQuit();
    preferences_.FlushAtExit();
}

// ---- running ----

void HeadlessBackend::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) RunOneFrame();
}

bool HeadlessBackend::RunUntil(const std::function<bool()>& done, int maxFrames) {
    // Tested before the first frame, so a condition that already holds costs no frames.
    if (done()) return true;
    for (int i = 0; i < maxFrames; ++i) {
        RunOneFrame();
        if (done()) return true;
    }
    return false;
}

void HeadlessBackend::RunOneFrame() {
    PumpInput();
    auto render = [this] {
        CollectRenderFrame(renderFrame_);
        // The pacer's digest reads the whole scene: only the tests that read its answers pay for it.
        if (settings_.askFramePacer)
            pacer_.ShouldDraw(renderFrame_, runtime_.time().timeAsDouble(),
                              input_.state.eventsThisFrame() > 0, false);
        renderer_.DrawFrame(renderFrame_);
        ++framesRendered_;
        if (renderHook_) renderHook_();
    };
    runtime_.RunFrame(settings_.fixedDeltaTime, render);
    ++framesRun_;
}

void HeadlessBackend::PumpInput() {
    InputState& state = input_.state;
    state.BeginFrame();
    if (!script_.empty()) {
        for (const InputEvent& e : script_.front()) state.Apply(e);
        script_.pop_front();
        if (cursor_ > 0) --cursor_;
    }
    const std::uint64_t frame = state.frame();
    while (journalNext_ < journal_.size() && journal_[journalNext_].frame < frame) ++journalNext_;
    while (journalNext_ < journal_.size() && journal_[journalNext_].frame == frame)
        state.Apply(journal_[journalNext_++].event);
    FeedUiPresses();
    const PixelSize screen = system_.facts.screenSize;
    SetScreenSize(float(screen.width), float(screen.height));
    input_.gestures.SetScreenSize(glm::vec2(float(screen.width), float(screen.height)));
    input_.gestures.Update(state);
}

void HeadlessBackend::FeedUiPresses() {
    const InputState& state = input_.state;
    const glm::vec2 pointer = state.pointerPosition();
    if (state.mousePresent()) {
        const bool down = state.GetMouseButtonDown(PointerButton::Primary);
        const bool up = state.GetMouseButtonUp(PointerButton::Primary);
        const bool held = state.GetMouseButton(PointerButton::Primary);
        // Both edges with the button still held mean the release came first. Sending the press
        // first would leave the UI released while the button is down. Without `held`, the same two
        // edges are a quick click, and the branch below sends press, then release.
        if (down && up && held) {  // released, then pressed again within the frame
            uiInput_.Release(kMousePointerId, pointer);
            uiInput_.Press(kMousePointerId, pointer);
        } else {
            if (down) uiInput_.Press(kMousePointerId, pointer);
            if (up) uiInput_.Release(kMousePointerId, pointer);
        }
    }
    for (const Touch& t : state.touches()) {
        const int id = static_cast<int>(t.id);
        // These are separate tests because a touch can begin and end within one frame; it then
        // gives a press at its start position and a release at its last.
        if (t.beganThisFrame) uiInput_.Press(id, t.startPosition);
        if (t.phase == TouchPhase::Ended) uiInput_.Release(id, t.position);
        if (t.phase == TouchPhase::Canceled) uiInput_.Cancel(id);
    }
}

// ---- the script timeline ----

std::size_t HeadlessBackend::scriptedFramesLeft() const {
    std::size_t left = script_.size();
    const std::uint64_t now = input_.state.frame();
    if (!journal_.empty() && journal_.back().frame > now)
        left = std::max<std::uint64_t>(left, journal_.back().frame - now);
    return left;
}

std::vector<InputEvent>& HeadlessBackend::FrameAt(std::size_t offset) {
    // Gaps are filled with empty frames, so an event may be placed at any offset from the next
    // frame.
    if (script_.size() <= offset) script_.resize(offset + 1);
    return script_[offset];
}

bool HeadlessBackend::UseMouse(ScriptPointer via) const {
    if (via == ScriptPointer::Auto) return scriptedMousePresent_;
    return via == ScriptPointer::Mouse;
}

// Takes two frames, press then release, so the game sees the pointer held for one frame boundary.
// Each touch tap uses a fresh id and so counts as a new finger.
void HeadlessBackend::Tap(glm::vec2 position, ScriptPointer via) {
    if (UseMouse(via)) {
        FrameAt(cursor_).push_back(PointerMoveEvent{position});
        FrameAt(cursor_).push_back(ButtonDownEvent{PointerButton::Primary});
        FrameAt(cursor_ + 1).push_back(ButtonUpEvent{PointerButton::Primary});
    } else {
        const TouchId id = nextScriptTouchId_++;
        FrameAt(cursor_).push_back(TouchDownEvent{id, position});
        FrameAt(cursor_ + 1).push_back(TouchUpEvent{id, position});
    }
    cursor_ += 2;
}

void HeadlessBackend::Drag(glm::vec2 from, glm::vec2 to, int frames, ScriptPointer via,
                           PointerButton button) {
    TUMBRIX_ASSERT(frames >= 0, "Drag needs a frame count of 0 or more");
    const bool mouse = UseMouse(via);
    const TouchId id = mouse ? 0 : nextScriptTouchId_++;
    if (mouse) {
        FrameAt(cursor_).push_back(PointerMoveEvent{from});
        FrameAt(cursor_).push_back(ButtonDownEvent{button});
    } else {
        FrameAt(cursor_).push_back(TouchDownEvent{id, from});
    }
    // With `frames` 4 and x going from 0 to 100, the moves are 25, 50, 75 and 100 at offsets 1 to
    // 4, the release is at 5 and the cursor advances by 6. With 0 the loop is skipped, so nothing
    // is divided by zero.
    for (int k = 1; k <= frames; ++k) {
        const glm::vec2 p = from + (to - from) * (float(k) / float(frames));
        FrameAt(cursor_ + std::size_t(k))
            .push_back(mouse ? InputEvent(PointerMoveEvent{p}) : InputEvent(TouchMoveEvent{id, p}));
    }
    auto& last = FrameAt(cursor_ + std::size_t(frames) + 1);
    if (mouse) {
        // Needed when `frames` is 0: no move was queued, and the button would otherwise come up at
        // the starting point.
        last.push_back(PointerMoveEvent{to});
        last.push_back(ButtonUpEvent{button});
    } else {
        last.push_back(TouchUpEvent{id, to});
    }
    cursor_ += std::size_t(frames) + 2;
}

// Each list names all the fingers down in one frame, and the events are the differences from the
// list before. {1 at A}, {1 at B, 2 at C}, {2 at C} gives down 1; move 1 and down 2; up 1. The
// last list is remembered across calls, so fingers stay down until a later list omits them, an
// empty one lifting them all.
void HeadlessBackend::TouchFrames(const std::vector<std::vector<ScriptTouch>>& frames) {
    for (const std::vector<ScriptTouch>& list : frames) {
        auto& events = FrameAt(cursor_);
        for (const ScriptTouch& was : scriptedTouches_) {
            const bool stays =
                std::any_of(list.begin(), list.end(), [&](const ScriptTouch& t) { return t.id == was.id; });
            if (!stays) events.push_back(TouchUpEvent{was.id, was.position});
        }
        for (const ScriptTouch& now : list) {
            auto was = std::find_if(scriptedTouches_.begin(), scriptedTouches_.end(),
                                    [&](const ScriptTouch& t) { return t.id == now.id; });
            if (was == scriptedTouches_.end())
                events.push_back(TouchDownEvent{now.id, now.position});
            else if (was->position != now.position)
                events.push_back(TouchMoveEvent{now.id, now.position});
        }
        scriptedTouches_ = list;
        ++cursor_;
    }
}

void HeadlessBackend::MouseMove(glm::vec2 position) {
    Events({PointerMoveEvent{position}});
}

void HeadlessBackend::MouseDown(glm::vec2 position, PointerButton button) {
    // The move is queued ahead of the button, so the press lands at the new position.
    Events({PointerMoveEvent{position}, ButtonDownEvent{button}});
}

void HeadlessBackend::MouseUp(PointerButton button) {
    Events({ButtonUpEvent{button}});
}

void HeadlessBackend::Wheel(float delta) {
    Events({WheelEvent{glm::vec2(0.0f, delta)}});
}

void HeadlessBackend::KeyDown(std::string_view key) {
    Events({KeyDownEvent{std::string(key)}});
}

void HeadlessBackend::KeyUp(std::string_view key) {
    Events({KeyUpEvent{std::string(key)}});
}

void HeadlessBackend::PressKey(std::string_view key, int heldFrames) {
    PressKeyFrom(key, heldFrames, false);
}

void HeadlessBackend::PressPad(std::string_view key, int heldFrames) {
    PressKeyFrom(key, heldFrames, true);
}

void HeadlessBackend::TypeText(std::string_view text, int perFrame) {
    TUMBRIX_ASSERT(perFrame >= 1, "TypeText needs at least one character a frame");
    std::size_t frame = cursor_;
    int onFrame = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A character beyond ASCII comes whole, as an input method gives it, with no key.
        std::size_t length = 1;
        if (c >= 0xC0) length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        length = std::min(length, text.size() - i);
        std::vector<InputEvent>& events = FrameAt(frame);
        if (c < 0x80) {
            const bool shift = std::isupper(c) || c == '_';
            const std::string key = c == ' '   ? std::string("space")
                                    : c == '_' ? std::string("-")
                                               : std::string(1, static_cast<char>(std::tolower(c)));
            if (shift) events.push_back(KeyDownEvent{"left shift"});
            events.push_back(KeyDownEvent{key});
            events.push_back(TextInputEvent{std::string(1, static_cast<char>(c))});
            events.push_back(KeyUpEvent{key});
            if (shift) events.push_back(KeyUpEvent{"left shift"});
        } else {
            events.push_back(TextInputEvent{std::string(text.substr(i, length))});
        }
        i += length - 1;
        if (++onFrame == perFrame) {
            onFrame = 0;
            ++frame;
        }
    }
    cursor_ = onFrame == 0 ? frame : frame + 1;
}

void HeadlessBackend::PressKeyFrom(std::string_view key, int heldFrames, bool fromGamepad) {
    TUMBRIX_ASSERT(heldFrames >= 0, "PressKey needs a held frame count of 0 or more");
    FrameAt(cursor_).push_back(KeyDownEvent{std::string(key), fromGamepad});
    // The release is at least one frame after the press: held 0 puts it at offset 1, held 2 at
    // offset 3. The cursor then stands just past it.
    FrameAt(cursor_ + std::size_t(heldFrames) + 1).push_back(KeyUpEvent{std::string(key)});
    cursor_ += std::size_t(heldFrames) + 2;
}

void HeadlessBackend::SetMousePresent(bool present) {
    Events({MousePresentEvent{present}});
    // Changes at once, while the event waits for its frame, so later Auto calls already choose by
    // the new state.
    scriptedMousePresent_ = present;
}

// Puts all the given events into a single frame, in order, and moves on by one.
void HeadlessBackend::Events(std::vector<InputEvent> events) {
    auto& frame = FrameAt(cursor_);
    for (InputEvent& e : events) frame.push_back(std::move(e));
    ++cursor_;
}

void HeadlessBackend::Wait(int frames) {
    TUMBRIX_ASSERT(frames >= 0, "Wait needs a frame count of 0 or more");
    // Adds no entries; a later event fills the gap, and frames past the script's end run without
    // new events.
    cursor_ += std::size_t(frames);
}

void HeadlessBackend::ReplayJournal(const InputJournal& journal) {
    const std::uint64_t next = input_.state.frame() + 1;  // the frame number the next frame gets
    std::size_t skipped = 0;
    journal_.erase(journal_.begin(), journal_.begin() + std::ptrdiff_t(journalNext_));
    journalNext_ = 0;
    const std::size_t merged = journal_.size();
    for (const JournalEntry& entry : journal.entries()) {
        if (entry.frame < next) {
            ++skipped;
            continue;
        }
        journal_.push_back(entry);
        if (const auto* m = std::get_if<MousePresentEvent>(&entry.event)) scriptedMousePresent_ = m->present;
    }
    const auto byFrame = [](const JournalEntry& a, const JournalEntry& b) { return a.frame < b.frame; };
    std::inplace_merge(journal_.begin(), journal_.begin() + std::ptrdiff_t(merged), journal_.end(), byFrame);
    // Later scripting calls start after the journal's last frame (the cursor only counts: no
    // frame is made until something is scripted there).
    if (!journal_.empty() && journal_.back().frame >= next)
        cursor_ = std::max<std::uint64_t>(cursor_, journal_.back().frame - next + 1);
    if (skipped > 0)
        Log("Headless",
            "Journal replay: " + std::to_string(skipped) + " events for frames already run were skipped");
}

}  // namespace platform
