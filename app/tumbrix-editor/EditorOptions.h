// The command line of tumbrix-editor: the game program's options that make sense for the editor
// (--headless, --frames, --screenshot, --window, --resources, --prefs, --help, --version), parsed
// by the game's own parser, plus --level NAME, the level to open. Pure parsing; relies on the
// game's option parser and the level reader's check of resource names. Opens nothing itself.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/tumbrix/Options.h"

namespace tumbrix::app {

struct EditorParseResult {
    Options options;    // scene is always "MapEditor"
    std::string level;  // --level NAME; empty: the editor's own first level
    std::string error;  // empty when the command line is good
    bool ok() const { return error.empty(); }
};

// `args` excludes the program name. Accepts "--name value" and "--name=value".
EditorParseResult ParseEditorOptions(std::span<const std::string_view> args);

std::string EditorUsage();
std::string EditorVersionLine();

}  // namespace tumbrix::app
