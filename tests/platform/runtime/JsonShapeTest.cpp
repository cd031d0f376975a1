// The nesting scan that guards every JSON parse of the game's files: brackets inside strings do
// not count, the scan stops past the limit, and a text at the limit passes.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/JsonShape.h"

namespace platform {
namespace {

TEST(JsonShape, CountsNestingOutsideStringsOnly) {
    struct Case {
        const char* name;
        std::string text;
        int depth;
        bool tooDeep;
    };
    const Case cases[] = {
        {"scalar", "42", 0, false},
        {"flat object", R"({"a":1,"b":[1,2]})", 2, false},
        {"brackets in a string", R"({"a":"[[[[[[[[[[{{{{{{{{"})", 1, false},
        {"escaped quote keeps the string open", R"({"a":"\"[[[[[[[[["})", 1, false},
        {"escaped backslash ends the string", R"({"a":"\\",)" + std::string(5, '[') + "}", 6, false},
        {"exactly at the limit", std::string(8, '[') + std::string(8, ']'), 8, false},
        {"one past the limit", std::string(9, '['), 9, true},
        {"siblings do not add up", "[" + std::string(20, ' ') + "[[]],[[]],[[]],[[]],[[]]]", 3, false},
        {"stray closers", "]]]}}" + std::string(9, '['), 9, true},
    };
    for (const Case& c : cases) {
        const JsonShape shape = ScanJsonShape(c.text, 8);
        EXPECT_EQ(shape.depth, c.depth) << c.name;
        EXPECT_EQ(shape.tooDeep, c.tooDeep) << c.name;
    }
}

}  // namespace
}  // namespace platform
