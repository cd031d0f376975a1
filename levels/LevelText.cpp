// Reading and writing the level-file text with nlohmann/json (ordered_json for the writer, so the
// members come out in field order). The reader checks every member's type and range itself rather
// than trusting a generic conversion, and stops the parser early on deep or oversized input.
#include "levels/LevelText.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "levels/LevelFileError.h"

namespace tumbrix {
namespace {

using nlohmann::json;

// Turns level text into a MapSavedData and back. ParseLevelText tests the byte size, lets
// ParseJson build the document under its nesting and value limits, and copies the members through
// RecordReader, which tests types and 32-bit ranges. CheckLevelRecord and then CheckLevelBlock
// test the values, and both can also be called alone on a record that never was text. Problems in
// these steps surface as LevelFileError carrying the caller's source name. The writer runs none of
// these checks, so it also writes a record that the reader would refuse.
static_assert(std::int64_t{kMaxBoardSide} * kMaxBoardSide <= kMaxBoardCells,
              "the side limit must keep every board within the cell limit");

// Words the "not ..." half of the type errors. Integers come out by elimination, so a root of 5
// reads "a level file is a JSON object, not an integer". 2.0 and 1e2 are stored as floats and
// count as the first case, even though their values are whole.
std::string Describe(const json& value) {
    if (value.is_number_float()) return "a number with a fraction or exponent";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    if (value.is_string()) return "a string";
    if (value.is_boolean()) return "a boolean";
    if (value.is_null()) return "null";
    return "an integer";
}

// Holds only a reference to the source name, so a reader must not outlive the string it was made
// from. In ParseLevelText that string is the caller's argument, which lasts for the whole call.
class RecordReader {
public:
    explicit RecordReader(const std::string& source) : source_(source) {}

    // The noreturn mark lets Int end in a call to Fail without a return value.
    [[noreturn]] void Fail(std::string problem) const { throw LevelFileError(source_, std::move(problem)); }

    std::int32_t Int(const json& value, const std::string& what) const {
        // Unsigned has to be tested first: the library keeps non-negative literals as unsigned and
        // also answers true to is_number_integer for them. Read as a signed 64-bit number,
        // 18446744073709551615 would wrap to -1 and pass the range test below.
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                Fail(what + " is " + std::to_string(u) + ", outside the 32-bit range");
            return static_cast<std::int32_t>(u);
        }
        // From parsed text, only literals with a minus sign get here. -2147483648 is accepted and
        // -2147483649 is refused.
        if (value.is_number_integer()) {
            const auto i = value.get<std::int64_t>();
            if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
                Fail(what + " is " + std::to_string(i) + ", outside the 32-bit range");
            return static_cast<std::int32_t>(i);
        }
        Fail(what + " must be an integer, not " + Describe(value));
    }

    // A missing member keeps the default; a present one must have the right type.
    void IntMember(const json& object, const char* name, const std::string& prefix, std::int32_t& out) const {
        // A member written as null counts as present, so it fails in Int instead of taking the
        // default. The prefix serves only the message, as in "cubeStartPosition.x must be an
        // integer, not null".
        const auto it = object.find(name);
        if (it != object.end()) out = Int(*it, prefix + name);
    }

    // Members inside the object are optional too: {"x":2} sets x and leaves y and state as they
    // were in out. Any 32-bit state passes here; CheckLevelBlock limits it later.
    void PositionMember(const json& object, const char* name, CubePosition& out) const {
        const auto it = object.find(name);
        if (it == object.end()) return;
        if (!it->is_object()) Fail(std::string(name) + " must be an object, not " + Describe(*it));
        const std::string prefix = std::string(name) + ".";
        IntMember(*it, "x", prefix, out.x);
        IntMember(*it, "y", prefix, out.y);
        IntMember(*it, "state", prefix, out.state);
    }

    // Reads an integer array member; each entry goes through convert(value, index).
    template <typename Convert>
    void ArrayMember(const json& object, const char* name, std::size_t maxEntries, Convert convert) const {
        const auto it = object.find(name);
        if (it == object.end()) return;
        if (!it->is_array()) Fail(std::string(name) + " must be an array, not " + Describe(*it));
        // Tested before the loop so that an oversized array is refused before any entry is
        // converted or stored. 65536 data entries pass, 65537 do not.
        if (it->size() > maxEntries)
            Fail(std::string(name) + " has " + std::to_string(it->size()) + " entries; at most " +
                 std::to_string(maxEntries) + " are allowed");
        // The index only feeds the error text. convert receives the value alone and relies on
        // being called in array order, since the callers append with push_back.
        std::size_t index = 0;
        for (const json& entry : *it) {
            convert(Int(entry, std::string(name) + " entry " + std::to_string(index)));
            ++index;
        }
    }

private:
    const std::string& source_;
};

// Counts nesting and values as the tokenizer reads, building nothing; it stops at the first
// limit passed. A malformed text is left for the parse to report.
class JsonLimits : public nlohmann::json_sax<json> {
public:
    std::string problem;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool Value() {
        if (++values_ <= kMaxJsonValues) return true;
        problem = "the text holds more than " + std::to_string(kMaxJsonValues) + " JSON values";
        return false;
    }
    bool Open() {
        if (++depth_ > kMaxJsonDepth) {
            problem = "JSON nesting is deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        return Value();
    }
    bool Close() {
        --depth_;
        return true;
    }
    int depth_ = 0;
    std::size_t values_ = 0;
};

json ParseJson(std::string_view text, const std::string& source) {
    // The limits are checked in a pass that builds nothing, so a deep or huge input is refused
    // before any of it becomes a document (the parser's own per-value callback would make the
    // parse quadratic in the number of values).
    JsonLimits limits;
    json::sax_parse(text.begin(), text.end(), &limits, nlohmann::detail::input_format_t::json,
                    /*strict=*/true, /*ignore_comments=*/false);
    if (!limits.problem.empty()) throw LevelFileError(source, limits.problem);
    try {
        return json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true,
                           /*ignore_comments=*/false);
    } catch (const json::exception& e) {
        std::string message = e.what();
        // Drop nlohmann's "[json.exception.parse_error.101] " tag; the rest says where and why.
        if (const auto close = message.find("] ");
            message.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
            message.erase(0, close + 2);
        throw LevelFileError(source, "not valid JSON: " + message);
    }
}

}  // namespace

MapSavedData ParseLevelText(std::string_view text, const std::string& source) {
    // Comes before the parse so that the cost of reading is bounded by kMaxLevelTextBytes.
    if (text.size() > kMaxLevelTextBytes)
        throw LevelFileError(source, "the text is " + std::to_string(text.size()) +
                                         " bytes; a level file is at most " +
                                         std::to_string(kMaxLevelTextBytes) + " bytes");
    const json document = ParseJson(text, source);
    const RecordReader reader(source);
    if (!document.is_object()) reader.Fail("a level file is a JSON object, not " + Describe(document));

    // Members absent from the text keep the zero or empty defaults of the struct. The text {} thus
    // passes CheckLevelRecord as a 0 x 0 board and is refused by CheckLevelBlock for its cubeSize
    // of 0.
    MapSavedData record;
    reader.IntMember(document, "boardSizeX", "", record.boardSizeX);
    reader.IntMember(document, "boardSizeY", "", record.boardSizeY);
    // The cast tests nothing; CheckLevelRecord below refuses cells other than -1, 0 and 1 within
    // the board.
    reader.ArrayMember(document, "data", kMaxDataEntries,
                       [&](std::int32_t value) { record.data.push_back(static_cast<MapStatus>(value)); });
    reader.IntMember(document, "cubeSize", "", record.cubeSize);
    reader.PositionMember(document, "cubeStartPosition", record.cubeStartPosition);
    reader.PositionMember(document, "cubeFinalPosition", record.cubeFinalPosition);
    reader.IntMember(document, "step", "", record.step);
    reader.ArrayMember(document, "path", kMaxPathEntries,
                       [&](std::int32_t value) { record.path.push_back(value); });
    CheckLevelRecord(record, source);
    CheckLevelBlock(record, source);
    return record;
}

// Looks at the block's length and its two orientations only; the x and y of the positions are not
// compared with the board here.
void CheckLevelBlock(const MapSavedData& record, const std::string& source) {
    if (record.cubeSize < kMinCubeSize || record.cubeSize > kMaxCubeSize)
        throw LevelFileError(source, "cubeSize is " + std::to_string(record.cubeSize) + "; a block is " +
                                         std::to_string(kMinCubeSize) + " to " +
                                         std::to_string(kMaxCubeSize) + " cells long");
    const auto checkState = [&](const char* name, const CubePosition& position) {
        if (position.state < kStateStanding || position.state > kStateAlongY)
            throw LevelFileError(source, std::string(name) + ".state is " + std::to_string(position.state) +
                                             "; an orientation is 0 (standing), 1 (along x) or 2 (along y)");
    };
    checkState("cubeStartPosition", record.cubeStartPosition);
    checkState("cubeFinalPosition", record.cubeFinalPosition);
}

void CheckLevelRecord(const MapSavedData& record, const std::string& source) {
    const auto fail = [&](std::string problem) { throw LevelFileError(source, std::move(problem)); };
    const auto checkSide = [&](const char* name, std::int32_t size) {
        if (size < 0)
            fail(std::string(name) + " is " + std::to_string(size) + "; a board size cannot be negative");
        if (size > kMaxBoardSide)
            fail(std::string(name) + " is " + std::to_string(size) + "; a board is at most " +
                 std::to_string(kMaxBoardSide) + " cells per side");
    };
    // Both sides must pass before they are multiplied below. The product needs no test of its own:
    // 256 x 256 is 65536, exactly kMaxBoardCells, and the static_assert above breaks the build if
    // the limits stop agreeing.
    checkSide("boardSizeX", record.boardSizeX);
    checkSide("boardSizeY", record.boardSizeY);
    if (record.data.size() > kMaxDataEntries)
        fail("data has " + std::to_string(record.data.size()) + " entries; at most " +
             std::to_string(kMaxDataEntries) + " are allowed");
    if (record.path.size() > kMaxPathEntries)
        fail("path has " + std::to_string(record.path.size()) + " entries; at most " +
             std::to_string(kMaxPathEntries) + " are allowed");
    // The sides are known to be non-negative by now; a negative one would turn into a huge size_t.
    // A 3 x 2 board needs 6 entries, so 5 fail and 7 pass. With a side of 0 no entries are needed
    // and the cell loop does not run.
    const std::size_t cells =
        static_cast<std::size_t>(record.boardSizeX) * static_cast<std::size_t>(record.boardSizeY);
    if (record.data.size() < cells)
        fail("data has " + std::to_string(record.data.size()) + " entries; a " +
             std::to_string(record.boardSizeX) + " x " + std::to_string(record.boardSizeY) + " board needs " +
             std::to_string(cells));
    // Only the W x H cells are checked: entries past them are ignored by the board.
    for (std::size_t i = 0; i < cells; ++i) {
        const auto value = static_cast<std::int32_t>(record.data[i]);
        if (value < -1 || value > 1)
            fail("data entry " + std::to_string(i) + " is " + std::to_string(value) +
                 "; a cell is -1 (obstacle), 0 (water) or 1 (ground)");
    }
}

// Writes data and path in full, including data entries past W x H.
std::string WriteLevelText(const MapSavedData& record) {
    using nlohmann::ordered_json;
    const auto position = [](const CubePosition& p) {
        ordered_json object;
        object["x"] = p.x;
        object["y"] = p.y;
        object["state"] = p.state;
        return object;
    };
    // Starting from array() makes an empty list come out as []. A default-constructed value would
    // be written as null, which ArrayMember refuses.
    ordered_json data = ordered_json::array();
    for (const MapStatus cell : record.data) data.push_back(static_cast<std::int32_t>(cell));
    ordered_json path = ordered_json::array();
    for (const std::int32_t code : record.path) path.push_back(code);

    ordered_json document;
    document["boardSizeX"] = record.boardSizeX;
    document["boardSizeY"] = record.boardSizeY;
    document["data"] = std::move(data);
    document["cubeSize"] = record.cubeSize;
    document["cubeStartPosition"] = position(record.cubeStartPosition);
    document["cubeFinalPosition"] = position(record.cubeFinalPosition);
    document["step"] = record.step;
    document["path"] = std::move(path);
    // Called without an indent, dump gives the text on one line with no white space.
    return document.dump();
}

// The parsed record is a temporary, so the && overload of ToMapData runs and moves the path
// instead of copying it. That conversion repeats CheckLevelRecord, which the record has already
// passed.
MapData ReadLevelText(std::string_view text, const std::string& source) {
    return ParseLevelText(text, source).ToMapData();
}

}  // namespace tumbrix
