// LevelMemberProblems: one pass of nlohmann's event parser, which (unlike the document parser)
// shows every member of an object, repeated ones included.
#include "levels/LevelMembers.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>

#include "levels/LevelText.h"

namespace tumbrix {
namespace {

using nlohmann::json;

constexpr std::array<const char*, 8> kLevelMembers = {
    "boardSizeX", "boardSizeY", "data", "cubeSize", "cubeStartPosition", "cubeFinalPosition", "step", "path"};
constexpr std::array<const char*, 3> kPositionMembers = {"x", "y", "state"};

// Edits (insert, delete, replace, swap of neighbours) from a to b, ASCII case ignored.
std::size_t Distance(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

class MemberCheck : public nlohmann::json_sax<json> {
public:
    std::vector<std::string> problems;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        Frame& top = frames_.back();
        top.key = name;
        if (const auto seen = std::find(top.names.begin(), top.names.end(), name); seen != top.names.end()) {
            if (Checked(top))
                problems.push_back(Member(top, name) + " appears more than once; the game reads the last");
        } else {
            top.names.push_back(name);
        }
        return true;
    }
    bool end_object() override {
        const Frame& top = frames_.back();
        if (top.level) Report(top, kLevelMembers);
        if (top.position) Report(top, kPositionMembers);
        return Close();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    struct Frame {
        bool object = false;
        bool level = false;     // the level object itself
        bool position = false;  // its start or goal
        std::string name;       // the member this value is, for a position
        std::string key;        // the member being read
        std::vector<std::string> names;
    };

    static bool Checked(const Frame& frame) { return frame.level || frame.position; }
    static std::string Member(const Frame& frame, std::string_view name) {
        // A name of any length may stand in a file; the line shows its start.
        constexpr std::size_t kShown = 40;
        std::string shown(name.substr(0, kShown));
        if (name.size() > kShown) {
            while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80)
                shown.pop_back();
            if (!shown.empty() && static_cast<unsigned char>(shown.back()) >= 0xC0) shown.pop_back();
            shown += "...";
        }
        return "member \"" + (frame.position ? frame.name + "." : std::string()) + shown + "\"";
    }

    bool Value() { return true; }
    bool Open(bool object) {
        if (frames_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) return false;  // the reader refuses it
        Frame frame;
        frame.object = object;
        if (object && frames_.empty()) frame.level = true;
        if (object && frames_.size() == 1 && frames_.back().level &&
            (frames_.back().key == "cubeStartPosition" || frames_.back().key == "cubeFinalPosition")) {
            frame.position = true;
            frame.name = frames_.back().key;
        }
        frames_.push_back(std::move(frame));
        return true;
    }
    bool Close() {
        frames_.pop_back();
        return true;
    }

    template <std::size_t N>
    void Report(const Frame& frame, const std::array<const char*, N>& expected) {
        const auto has = [&](std::string_view name) {
            return std::find(frame.names.begin(), frame.names.end(), name) != frame.names.end();
        };
        for (const std::string& name : frame.names) {
            if (std::find(expected.begin(), expected.end(), std::string_view(name)) != expected.end())
                continue;
            std::string line = Member(frame, name) + " is not a level member; the game ignores it";
            for (const char* meant : expected) {
                const std::size_t length = std::string_view(meant).size();
                const std::size_t allowed = std::max<std::size_t>(1, length / 4);
                // Lengths further apart than the edits allowed cannot be a misspelling (and a huge
                // name is never measured against the members).
                const std::size_t apart = name.size() > length ? name.size() - length : length - name.size();
                if (!has(meant) && apart <= allowed && Distance(name, meant) <= allowed) {
                    line += " (is it a misspelt \"" + std::string(meant) + "\"?)";
                    break;
                }
            }
            problems.push_back(line);
        }
        for (const char* name : expected) {
            if (has(name)) continue;
            const std::string_view member(name);
            const bool list = member == "data" || member == "path";
            const bool position = member == "cubeStartPosition" || member == "cubeFinalPosition";
            problems.push_back(Member(frame, member) + " is missing; the game reads it as " +
                               (list       ? "empty"
                                : position ? "(0, 0, 0)"
                                           : "0"));
        }
    }

    std::vector<Frame> frames_;
};

}  // namespace

std::vector<std::string> LevelMemberProblems(std::string_view text) {
    MemberCheck check;
    if (text.size() > kMaxLevelTextBytes) return {};
    const std::string_view trimmed = text.substr(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
    if (trimmed.empty() || trimmed.front() != '{') return {};
    if (!json::sax_parse(text.begin(), text.end(), &check)) return {};
    return check.problems;
}

}  // namespace tumbrix
