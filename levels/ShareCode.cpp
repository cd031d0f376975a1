// Share codes and safe level names: see ShareCode.h.
#include "levels/ShareCode.h"

#include <array>
#include <cctype>
#include <stdexcept>

#include "levels/FileManager.h"
#include "levels/LevelFileError.h"
#include "levels/LevelText.h"

namespace tumbrix {
namespace {

constexpr std::string_view kMark = "TBX1";
constexpr std::size_t kCheckBytes = 4;
// The largest level text, its name and the check, in hex, with room to spare.
constexpr std::size_t kMaxCodeDigits = 2 * (kMaxLevelTextBytes + 1024);

constexpr char kDigits[] = "0123456789ABCDEF";

void AppendHex(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length of the UTF-8 sequence that starts at text[i], or 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    return length;
}

DecodedCode Fault(CodeFault fault, std::string problem) {
    DecodedCode result;
    result.fault = fault;
    result.problem = std::move(problem);
    return result;
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string SafeLevelName(std::string_view text) {
    std::string kept;
    std::size_t chars = 0;
    bool pendingSpace = false;
    for (std::size_t i = 0; i < text.size() && chars < kMaxLevelNameChars;) {
        const std::size_t length = Utf8Length(text, i);
        if (length == 0) {  // not UTF-8: dropped
            ++i;
            continue;
        }
        std::string_view piece = text.substr(i, length);
        i += length;
        if (length == 1) {
            const char c = piece[0];
            if (c == ' ' || c == '\t') {
                pendingSpace = !kept.empty();
                continue;
            }
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;
            if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) piece = "-";
        }
        if (pendingSpace) {
            if (++chars >= kMaxLevelNameChars) break;
            kept.push_back(' ');
            pendingSpace = false;
        }
        kept += piece;
        ++chars;
    }
    // No name of dots (".", ".."), and none that starts with one (a hidden file).
    const std::size_t first = kept.find_first_not_of(". ");
    if (first == std::string::npos) return {};
    kept.erase(0, first);
    while (!kept.empty() && (kept.back() == '.' || kept.back() == ' ')) kept.pop_back();
    return kept;
}

std::string MakeShareCode(const MapSavedData& record, std::string_view name) {
    std::string payload(kMark);
    payload += SafeLevelName(name);
    payload.push_back('\n');
    payload += WriteLevelText(record);
    const std::uint32_t check = Crc32(payload);
    for (int shift = 24; shift >= 0; shift -= 8)
        payload.push_back(static_cast<char>((check >> shift) & 0xFFu));
    std::string code;
    code.reserve(payload.size() * 2);
    AppendHex(code, payload);
    return code;
}

DecodedCode ReadShareCode(std::string_view code) {
    std::string digits;
    for (const char c : code) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (digits.size() >= kMaxCodeDigits)
            return Fault(CodeFault::Damaged, "the code is too long for a level");
        digits.push_back(c);
    }
    if (digits.empty()) return Fault(CodeFault::Empty, "there is no code");
    if (digits.size() % 2 != 0) return Fault(CodeFault::Damaged, "the code has an odd number of digits");
    std::string bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = DigitValue(digits[i]);
        const int low = DigitValue(digits[i + 1]);
        if (high < 0 || low < 0)
            return Fault(CodeFault::Damaged, "the code has a character that is not a hexadecimal digit");
        bytes.push_back(static_cast<char>(high * 16 + low));
    }

    DecodedCode result;
    std::string_view levelText;
    std::string oldText;
    if (bytes.starts_with(kMark)) {
        if (bytes.size() < kMark.size() + 1 + kCheckBytes)
            return Fault(CodeFault::Damaged, "the code is cut off");
        const std::string_view body = std::string_view(bytes).substr(0, bytes.size() - kCheckBytes);
        std::uint32_t stored = 0;
        for (std::size_t k = 0; k < kCheckBytes; ++k)
            stored = (stored << 8) | static_cast<unsigned char>(bytes[body.size() + k]);
        if (Crc32(body) != stored)
            return Fault(CodeFault::Damaged, "the check value does not match: cut off or mistyped");
        const std::size_t end = body.find('\n', kMark.size());
        if (end == std::string_view::npos)
            return Fault(CodeFault::Damaged, "the code has no level after its name");
        result.name = SafeLevelName(body.substr(kMark.size(), end - kMark.size()));
        levelText = body.substr(end + 1);
    } else if (bytes.starts_with('{')) {
        // An old code: the level text alone, read as the level files' hex form has always been.
        result.oldForm = true;
        oldText = FileManager::ConverHexToText(digits);
        levelText = oldText;
    } else {
        return Fault(CodeFault::Damaged, "the code does not begin as a level code");
    }
    try {
        result.record = ParseLevelText(levelText, "the level code");
    } catch (const LevelFileError& e) {
        return Fault(CodeFault::Damaged, "the code is not a level: " + e.Problem());
    } catch (const std::invalid_argument& e) {
        return Fault(CodeFault::Damaged, std::string("the code is not a level: ") + e.what());
    }
    return result;
}

std::string_view CodeFaultKey(CodeFault fault) {
    switch (fault) {
        case CodeFault::None:
            return {};
        case CodeFault::Empty:
            return "k_codeEmpty";
        case CodeFault::Damaged:
            return "k_codeDamaged";
    }
    return "k_codeDamaged";
}

}  // namespace tumbrix
