// Share codes: a level carried as text, to be pasted into another player's My levels. A code is
// hexadecimal digits only, so it survives any message app. It holds the level's name and a check
// value (CRC-32 over everything before it), so a cut-off code or one digit typed wrong is refused
// instead of becoming a different level:
//
//   hex( "TBX1" name "\n" level-file text )  hex( CRC-32 of those bytes, 4 bytes, big-endian )
//
// Codes from before names and check values are the level-file text alone in hexadecimal (they
// begin "7B", the '{'); they are still read, without a name and without a check.
// Also the names own levels take: from a code, typed by a player, made safe as a file name.
// Pure text work: no files, no platform.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "levels/MapSavedData.h"

namespace tumbrix {

// What is wrong with a pasted code, as the player is told.
enum class CodeFault {
    None,
    Empty,    // nothing but white space
    Damaged,  // not a code, cut off, a digit changed, or not a level inside
};

struct DecodedCode {
    CodeFault fault = CodeFault::None;
    std::string problem;   // the developer's words for the log, when fault is not None
    bool oldForm = false;  // made before codes carried a name and a check value
    std::string name;      // the level's name as the code carries it (made safe); empty for old codes
    MapSavedData record;   // the level, when fault is None
};

// The code of a level under a name (made safe with SafeLevelName first).
std::string MakeShareCode(const MapSavedData& record, std::string_view name);

// Reads a code; white space around and inside it is ignored, and so is the case of the digits.
// Does not check that the level can be played (see InspectLevel).
DecodedCode ReadShareCode(std::string_view code);

// The localization key of the sentence for a fault ("k_codeEmpty", "k_codeDamaged"); empty for None.
std::string_view CodeFaultKey(CodeFault fault);

// CRC-32 (the common polynomial, reflected, as in zip files).
std::uint32_t Crc32(std::string_view bytes);

// Names own levels can have at most this many characters (code points).
inline constexpr std::size_t kMaxLevelNameChars = 40;

// A name fit to be a level's file name and a row's title: control characters and bytes that
// are not UTF-8 dropped, the characters file systems refuse ('/', '\', ':', '*', '?', '"', '<',
// '>', '|') turned into '-', runs of spaces made one, spaces and dots trimmed from both ends, at
// most kMaxLevelNameChars characters. Empty when nothing is left.
std::string SafeLevelName(std::string_view text);

}  // namespace tumbrix
