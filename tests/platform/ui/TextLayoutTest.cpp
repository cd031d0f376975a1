// Line breaking for labels with a fixed-width measure (one unit per code point, Chinese two):
// Latin at spaces, Chinese between characters but never a closing mark at a line's start or an
// opening mark at its end, explicit breaks kept, an over-long word alone on its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/TextLayout.h"

namespace platform {
namespace {

float Cells(std::string_view s) {
    float w = 0.0f;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        w += n >= 3 ? 2.0f : 1.0f;
        i += n;
    }
    return w;
}

struct Case {
    const char* what;
    std::string text;
    float width;
    std::vector<std::string> lines;
};

TEST(TextLayout, LinesBreakWhereEachLanguageAllows) {
    const std::vector<Case> cases = {
        {"fits", "Next Level", 20, {"Next Level"}},
        {"at spaces",
         "That was the solution. Now it is your turn!",
         24,
         {"That was the solution.", "Now it is your turn!"}},
        {"space dropped at the break", "aaaa bbbb", 4, {"aaaa", "bbbb"}},
        {"a long word keeps its own line", "x Unbreakable y", 6, {"x", "Unbreakable", "y"}},
        {"explicit breaks", "one\ntwo three", 40, {"one", "two three"}},
        {"Chinese between characters", "這就是答案現在輪到你了", 8, {"這就是答", "案現在輪", "到你了"}},
        {"a closing mark stays with its character",
         "這是答案。現在輪到你！",
         8,
         {"這是答", "案。現在", "輪到你！"}},
        {"an opening mark goes with what follows", "你好「朋友」", 6, {"你好", "「朋", "友」"}},
        {"mixed scripts", "按 Enter 鍵繼續", 10, {"按 Enter", "鍵繼續"}},
        {"empty", "", 10, {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BreakLines(c.text, c.width, Cells), c.lines) << c.what;
    }
}

TEST(TextLayout, EveryLineFitsUnlessOneUnitIsWiderThanTheWidth) {
    const std::string text = "Roll the block over its edges, one step at a time, until it rests on the goal.";
    for (float width = 8; width <= 80; width += 3) {
        std::string joined;
        for (const std::string& line : BreakLines(text, width, Cells)) {
            EXPECT_LE(Cells(line), width) << "\"" << line << "\" at " << width;
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, text) << "nothing lost or added at " << width;
    }
}

}  // namespace
}  // namespace platform
