// TextLayout: UTF-8 decoding into break units (a word with its marks, or one Chinese character
// with the marks that stick to it), then greedy filling.
#include "platform/ui/TextLayout.h"

namespace platform {
namespace {

// Splits text into lines by decoding each paragraph into code points, grouping these into
// unbreakable units and packing the units while the measured width fits. Code points carry byte
// offsets so that units can be views into the original UTF-8 text. BreakAllowedBetween decides the
// unit borders between non-space characters, while BreakLines handles spaces itself.
struct CodePoint {
    char32_t value;
    std::size_t begin, end;  // bytes in the text
};

std::vector<CodePoint> Decode(std::string_view s) {
    std::vector<CodePoint> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length: 0xE4 >> 4 is 0xE, so three bytes. A byte
        // that matches no pattern counts as one, which keeps the loop advancing.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is taken byte by byte, so the loop below never
        // reads past the end.
        if (i + n > s.size()) n = 1;
        char32_t v = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < n; ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back({v, i, i + n});
        i += n;
    }
    return out;
}

bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsClosing(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。！？、；：」』）》〉】〕…—,.!?;:)]}%”’";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool IsOpening(char32_t c) {
    static constexpr std::u32string_view kOpening = U"「『（《〈【〔([{“‘";
    return kOpening.find(c) != std::u32string_view::npos;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

}  // namespace

bool BreakAllowedBetween(char32_t before, char32_t after) {
    if (IsSpace(before) || IsSpace(after)) return false;  // spaces are breaks of their own
    // The mark rules come before the width rule: no break is allowed between 好 and ， although both
    // are wide.
    if (IsClosing(after) || IsOpening(before)) return false;
    return IsWide(before) || IsWide(after);
}

std::vector<std::string> BreakLines(std::string_view text, float maxWidth, const MeasureText& measure) {
    std::vector<std::string> lines;
    std::size_t paragraphStart = 0;
    for (;;) {
        const std::size_t end = text.find('\n', paragraphStart);
        const std::string_view paragraph = text.substr(
            paragraphStart, end == std::string_view::npos ? std::string_view::npos : end - paragraphStart);

        // Units: runs between break opportunities; a space run separates units and is dropped at
        // the end of a line.
        struct Unit {
            std::string_view text;
            bool spaceBefore;
        };
        std::vector<Unit> units;
        const std::vector<CodePoint> cps = Decode(paragraph);
        // Whether spaces came before the unit being collected. A break without spaces clears it,
        // so in "a 你好" only 你 carries the flag.
        bool space = false;
        std::size_t unitBegin = std::string_view::npos;
        for (std::size_t i = 0; i < cps.size(); ++i) {
            if (IsSpace(cps[i].value)) {
                if (unitBegin != std::string_view::npos) {
                    units.push_back({paragraph.substr(unitBegin, cps[i].begin - unitBegin), space});
                    unitBegin = std::string_view::npos;
                }
                space = true;
                continue;
            }
            if (unitBegin == std::string_view::npos) {
                unitBegin = cps[i].begin;
            } else if (BreakAllowedBetween(cps[i - 1].value, cps[i].value)) {
                units.push_back({paragraph.substr(unitBegin, cps[i].begin - unitBegin), space});
                space = false;
                unitBegin = cps[i].begin;
            }
        }
        if (unitBegin != std::string_view::npos) units.push_back({paragraph.substr(unitBegin), space});

        std::string line;
        for (const Unit& u : units) {
            // Units are never empty, so an empty line means the first unit: it is taken
            // unmeasured, and spaces before it are dropped.
            if (line.empty()) {
                line = std::string(u.text);
                continue;
            }
            std::string candidate = line;
            // A whole run of spaces, tabs or ideographic spaces becomes one plain space.
            if (u.spaceBefore) candidate += ' ';
            candidate += u.text;
            if (measure(candidate) <= maxWidth) {
                line = std::move(candidate);
            } else {
                lines.push_back(std::move(line));
                // The unit that did not fit opens the next line without its space. With a width of
                // 5 and each character measuring 1, "ab cd ef" gives "ab cd" and "ef".
                line = std::string(u.text);
            }
        }
        // Pushed even when empty, so "a\n\nb" gives three lines and an empty text gives one.
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        paragraphStart = end + 1;
    }
    return lines;
}

}  // namespace platform
