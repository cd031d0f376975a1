// The command line of the tumbrix program: which backend, where to start, how long to run,
// window and folders, a fixed frame time for repeatable runs, and the level to play, a set's or
// one of the player's own (with an automatic play-through of its stored solution).
// Pure parsing and checking of values; relies on nothing but the standard library.
// Does not check that a scene exists or a folder is readable: the program does that at start.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tumbrix::app {

struct Options {
    bool headless = false;
    std::string scene;                   // empty: the first scene of the build ("Boot")
    std::optional<std::int64_t> frames;  // quit after this many frames
    std::string screenshot;              // PNG of the last frame, written before quitting
    int windowWidth = 1280, windowHeight = 720;
    bool windowGiven = false;
    bool fullscreen = false;
    std::string prefs;      // preference folder; empty: the system's per-user folder
    std::string resources;  // packaged resources; empty: looked for (GameSetup.h)
    // The shortest time step a run takes: far below it a roll's angle stops advancing in float
    // (about 1e-8 s), and long before that a roll takes millions of frames.
    static constexpr float kMinFixedDt = 1e-4f;
    std::optional<float> fixedDt;       // seconds per frame; empty: measured wall-clock time
    std::string set;                    // level set to play ("Easy", ...); empty: as stored
    std::optional<std::int32_t> level;  // level index within the set, from 0
    std::string myLevel;                // one of the player's own levels (its name in My levels)
    bool autoplay = false;              // play the level's stored solution through the input layer, then quit
    bool touch = false;                 // autoplay with a finger instead of the mouse
    std::string record;                 // write the run's recording to this file at its end
    std::string replay;                 // replay the recording in this file and check the run against it
    // A capture session: the capture tools' PNG files go to this folder and the scenes carry the
    // capture objects (their keys "s", "q", "c" would clash with the block's W/A/S/D otherwise).
    std::string captureFolder;
    bool storeLinks = true;  // store links use package ids from start-up on; tumbrix-editor has none
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
    bool ok() const { return error.empty(); }
};

// `args` excludes the program name. Accepts "--name value" and "--name=value".
ParseResult ParseOptions(std::span<const std::string_view> args);

// The set named `name` (the catalogue's names, any letter case), or nothing.
std::optional<std::int32_t> SetByName(std::string_view name);

std::string Usage();
std::string VersionLine();

}  // namespace tumbrix::app
