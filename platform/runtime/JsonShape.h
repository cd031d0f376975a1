// A quick look at a JSON text before it is parsed: how deep its arrays and objects nest, in one
// linear pass over the bytes. The preference file, recordings, the localization table and the
// level tool's first look at a file are checked with it, so that a file of nothing but brackets
// is refused before a document is built, and the parse itself runs without a per-value callback
// (which makes the parser quadratic in the number of values). It does not validate: a malformed
// text is left for the parser to report. Standard library only.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

struct JsonShape {
    int depth = 0;         // the deepest nesting of arrays and objects seen (a bare scalar is 0)
    bool tooDeep = false;  // more than the given limit: the scan stopped there
};

// Brackets inside strings (escaped quotes included) do not count.
inline JsonShape ScanJsonShape(std::string_view text, int maxDepth) {
    JsonShape shape;
    int open = 0;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '{' || c == '[') {
            if (++open > shape.depth) shape.depth = open;
            if (open > maxDepth) {
                shape.tooDeep = true;
                return shape;
            }
        } else if (c == '}' || c == ']') {
            if (open > 0) --open;
        } else if (c == '"') {
            for (++i; i < size && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        }
    }
    return shape;
}

}  // namespace platform
