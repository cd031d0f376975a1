// TextLayout: where a label's text breaks into lines for a width, in any of the game's languages:
// Latin text breaks at spaces, Chinese between any two characters, except that closing marks
// (，。！？、」) never start a line and opening marks (「《（) never end one; explicit line breaks
// are kept. Pure: the caller measures (the renderer with its font, a test with a fixed width).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Width of a run of text in any unit; the same unit as `maxWidth`.
using MeasureText = std::function<float(std::string_view)>;

// The lines of `text` for `maxWidth`, greedily filled. A piece that cannot be broken (one long
// word) and is wider than `maxWidth` gets a line of its own and stays wider: the caller shrinks.
std::vector<std::string> BreakLines(std::string_view text, float maxWidth, const MeasureText& measure);

// Whether a line may break between these two code points (no space between them).
bool BreakAllowedBetween(char32_t before, char32_t after);

}  // namespace platform
