// The level-file text: compact JSON of a MapSavedData, members in field order, positions as
// {"x","y","state"}. Reading matches members by name, defaults missing ones, ignores unknown ones
// and enforces strict limits before and while parsing, so bad text gives a LevelFileError and
// never a huge allocation. No file or resource access here (levels/FileManager.h does that).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/MapData.h"
#include "levels/MapSavedData.h"

namespace tumbrix {

// Limits of a level text. The largest legal board (65,536 cells) with a 65,536-roll path needs
// well under 1 MB, so the text limit is generous for real files and small for a bad one.
inline constexpr std::size_t kMaxLevelTextBytes = 4u * 1024u * 1024u;
inline constexpr std::int32_t kMaxBoardSide = 256;
inline constexpr std::int64_t kMaxBoardCells = 65536;
inline constexpr std::size_t kMaxDataEntries = 65536;
inline constexpr std::size_t kMaxPathEntries = 65536;
// Block lengths a level may have (the tools and the play scene build one object per block cell).
inline constexpr std::int32_t kMinCubeSize = 1;
inline constexpr std::int32_t kMaxCubeSize = 256;
// Bounds on the JSON itself (nesting and number of values, unknown members included), checked
// while parsing so that a hostile text stops early.
inline constexpr int kMaxJsonDepth = 16;
inline constexpr std::size_t kMaxJsonValues = 262144;

// Parses a level text. source names the file or resource in error messages.
// Throws LevelFileError for: text over the size limit, malformed JSON, a root that is not an
// object, a member of the wrong type, numbers outside 32-bit range, arrays over their limits,
// every record problem of CheckLevelRecord and of CheckLevelBlock.
MapSavedData ParseLevelText(std::string_view text, const std::string& source);

// Throws LevelFileError (naming source) unless the block can be played: a length of
// kMinCubeSize..kMaxCubeSize (a missing cubeSize reads as 0 and is refused) and start and goal
// orientations 0 (standing), 1 (along x) or 2 (along y).
void CheckLevelBlock(const MapSavedData& record, const std::string& source);

// Throws LevelFileError (naming source) unless the record can become a board: sizes in
// 0..kMaxBoardSide with at most kMaxBoardCells cells, at least W x H data entries, at most
// kMaxDataEntries / kMaxPathEntries entries, every data entry -1, 0 or 1.
// Path entries are not checked: a code outside 0..3 is a stored "no move", not a broken file.
void CheckLevelRecord(const MapSavedData& record, const std::string& source);

// The compact text of a record (no white space), e.g.
// {"boardSizeX":3,"boardSizeY":2,"data":[1,1,1,-1,1,1],"cubeSize":2,...,"step":2,"path":[1,0]}
std::string WriteLevelText(const MapSavedData& record);

// The level reader used by MapData::Load, the tools and the fuzz target: parse, check, build.
MapData ReadLevelText(std::string_view text, const std::string& source);

}  // namespace tumbrix
