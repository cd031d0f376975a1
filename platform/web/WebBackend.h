// The browser backend: a WebGL2 context on the page's canvas, the renderer, OpenAL sound, saves
// on IndexedDB, the page's touches, mouse, keys and visibility as engine input, and the engine
// services (input, preferences, resources, system facts, mixer) it installs as Current() for
// the runtime it owns. The page's requestAnimationFrame drives it: the program calls Step once
// a frame. Not thread-safe; one per page.
//   Canvas: its CSS size times the device pixel ratio, the ratio capped at 2 and the whole at
//   about 1.5 million pixels, so a phone's frame stays cheap.
//   Input: a touch is a finger only (the page makes no mouse events of it, and never scrolls,
//   zooms or selects under it); the mouse is the mouse; keys by the desktop's names.
//   Page hidden: the game's pause step, a preference flush and a copy of the saves to
//   IndexedDB; shown again, the pause step with false.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/InputJournal.h"
#include "platform/store/PreferenceDeclaration.h"

namespace platform {
class Runtime;
}

namespace platform::web {

// Where the page keeps the saves: an IndexedDB-backed folder of the in-memory file system.
inline constexpr const char* kSaveFolder = "/saves";

// Mounts the save folder and starts reading it back from IndexedDB (the browser answers
// later). Call once, before anything reads a preference.
void StartLoadingSaves();
// Whether that read has ended; `kept` tells whether saves will be kept (false in a browser that
// refuses storage: the game still plays, and the page shows one notice).
bool SavesLoaded(bool& kept);

struct BackendConfig {
    std::span<const PreferenceDeclaration> preferenceKeys;
    std::filesystem::path resourcesFolder;    // the packaged Resources
    std::filesystem::path generatedFolder;    // Generated: sprites, atlas, textures, sounds, fonts
    std::optional<std::uint64_t> randomSeed;  // empty: from the clock
    // As on the desktop: the scene shown while the rest loads (the boot scene); empty: all of it
    // before the first frame.
    std::string loadingScene;
};

class WebBackend {
public:
    // Makes the WebGL2 context on "#canvas", the renderer, the sound and the preference store
    // (in kSaveFolder; call after SavesLoaded). Null, after one log line, without WebGL2.
    static std::unique_ptr<WebBackend> Create(const BackendConfig& config);
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    Runtime& runtime();

    // One frame: the page's input since the last, the frame, the saves copied out when a flush
    // wrote them. False once the game has asked to quit.
    bool Step();
    // The quit step of every component and a last flush; once.
    void Finish();
    std::int64_t framesRun() const;

    // Extra input for each frame (scripted play-throughs), after the page's own events.
    using InputSource = std::function<void(std::vector<InputEvent>& events)>;
    void SetInputSource(InputSource source);
    // As on the desktop: every applied event goes into `journal`; or the page's input is
    // dropped and the journal's events are fed in at their frames.
    void RecordInput(InputJournal* journal);
    void ReplayInput(const InputJournal* journal);

    struct Impl;

private:
    explicit WebBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::web
