// libFuzzer target: arbitrary bytes as a recording handed to `tumbrix --replay`. Reading never
// crashes and a refused file says why; an accepted recording is written back as one that reads
// the same, and is set up for its replay as the program does it (its preference file in a folder
// of its own, its input journal scripted into a headless backend) without an allocation that
// outgrows the file: the libFuzzer memory limit stops a target whose replay does.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/tumbrix/Options.h"
#include "app/tumbrix/Recording.h"
#include "levels/PreferenceKeys.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/Log.h"

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "recording invariant broken: %s\n", what);
    std::abort();
}

// A private folder for the whole fuzzing run: the recording file of each input and an empty
// resource folder (no scene is loaded).
const std::filesystem::path& WorkFolder() {
    static const std::filesystem::path folder = [] {
        std::string name = (std::filesystem::temp_directory_path() / "tumbrix-fuzz-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr) Broken("no private temp folder");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(WorkFolder(), ignored);
        });
        return std::filesystem::path(name);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const platform::ScopedLogSink quiet([](std::string_view, std::string_view) {});
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    const auto recording = tumbrix::app::Recording::FromJson(text, error);
    if (!recording) {
        if (error.empty()) Broken("a refused recording gives no reason");
        return 0;
    }
    const std::string written = recording->ToJson();
    const auto again = tumbrix::app::Recording::FromJson(written, error);
    if (!again) Broken("a recording written back is refused");
    if (again->ToJson() != written) Broken("a recording written back reads back different");

    // The replay's start, as `tumbrix --headless --replay FILE` makes it.
    const std::filesystem::path file = WorkFolder() / "recording.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    tumbrix::app::Options options;
    options.headless = true;
    options.replay = file.string();
    tumbrix::app::RunSession session;
    if (!session.Prepare(options)) return 0;  // refused with a line, as the program does
    if (options.frames != recording->frames) Broken("the replay does not run the recorded frames");
    platform::HeadlessSettings settings;
    settings.preferenceFolder = options.prefs;
    settings.preferenceKeys = tumbrix::GamePreferenceKeys();
    settings.resourceRoot = WorkFolder();
    if (options.fixedDt) settings.fixedDeltaTime = *options.fixedDt;
    settings.screenSize = {options.windowWidth, options.windowHeight};
    settings.randomSeed = session.seed();
    platform::HeadlessBackend backend(settings);
    backend.ReplayJournal(session.expected()->journal);
    return 0;
}
