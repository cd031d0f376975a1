// TextPlacement: where a label's glyphs went in the last frame, in the label's own units (its
// rectangle is -size/2 .. size/2): what render tests check against the label's and its card's
// rectangles. Plain values; no GL.
#pragma once

#include <glm/vec2.hpp>

namespace platform {
class Label;
}

namespace platform::gl {

struct TextPlacement {
    const Label* label = nullptr;
    glm::vec2 inkMin{0.0f}, inkMax{0.0f};
    int pixelSize = 0;  // the size the text was drawn at (smaller than asked when it had to fit)
    int lines = 0;
};

}  // namespace platform::gl
