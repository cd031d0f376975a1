// The board of one level: its cells, the block's length, start and goal, and the stored solution.
// Shared by the rolling rules, the solution search, the level files and every scene that shows a
// board. Pure data: no I/O here (Load and Save are defined by the levels library, see below).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tumbrix {

// The kind of one cell. Only k_hasGround carries the block; an obstacle is drawn as ground with a box.
enum class MapStatus : std::int32_t {
    k_hasObject = -1,
    k_noGround = 0,
    k_hasGround = 1,
};

// Orientation of the block: standing, lying along x, lying along y. The anchor (x, y) is always the
// occupied cell with the smallest coordinates.
inline constexpr std::int32_t kStateStanding = 0;
inline constexpr std::int32_t kStateAlongX = 1;
inline constexpr std::int32_t kStateAlongY = 2;

// Direction codes of a roll; any other value is not a roll.
inline constexpr std::int32_t kDirUp = 0;     // towards larger y
inline constexpr std::int32_t kDirRight = 1;  // towards larger x
inline constexpr std::int32_t kDirDown = 2;   // towards smaller y
inline constexpr std::int32_t kDirLeft = 3;   // towards smaller x

// A place and orientation of the block. Always copied.
struct CubePosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t state = 0;

    friend bool operator==(const CubePosition&, const CubePosition&) = default;
};

// Thrown when a cell outside the board is read or written. It aborts the operation in progress.
class BoardRangeError : public std::out_of_range {
public:
    BoardRangeError(std::int32_t x, std::int32_t y, std::int32_t sizeX, std::int32_t sizeY);
};

// The W x H cell grid, indexed [x, y]. Every access is range checked.
class MapGrid {
public:
    MapGrid() = default;
    MapGrid(std::int32_t sizeX, std::int32_t sizeY, MapStatus fill = MapStatus::k_noGround);

    MapStatus& operator()(std::int32_t x, std::int32_t y);
    MapStatus operator()(std::int32_t x, std::int32_t y) const;

    std::int32_t SizeX() const { return sizeX_; }
    std::int32_t SizeY() const { return sizeY_; }
    bool Empty() const { return cells_.empty(); }
    bool Contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < sizeX_ && y < sizeY_;
    }

    friend bool operator==(const MapGrid&, const MapGrid&) = default;

private:
    std::int32_t sizeX_ = 0;
    std::int32_t sizeY_ = 0;
    std::vector<MapStatus> cells_;  // column-major is irrelevant to callers; index y * sizeX + x
};

// One board. All fields public, in the order of the level file.
struct MapData {
    std::int32_t boardSizeX = 0;
    std::int32_t boardSizeY = 0;
    MapGrid data;  // no grid until CreateBoard or a level file makes one
    std::int32_t cubeSize = 0;
    CubePosition cubeStartPosition;
    CubePosition cubeFinalPosition;
    std::int32_t step = 0;           // rolls of the stored solution; 0 = none stored
    std::vector<std::int32_t> path;  // the stored solution, first roll first; empty = none

    // Makes this an empty x-by-y board of open water and moves the start and goal markers off the
    // board (start x = -4, goal x = -4 and y = 4) for the editor. Everything else keeps its value.
    void CreateBoard(std::int32_t x, std::int32_t y);

    // Level files (defined in the levels library; link tumbrix_levels to use them).
    // Load: the packaged level of that resource name, or nothing when there is no such level.
    //       A file that exists but is broken throws LevelFileError (levels/LevelFileError.h).
    // Save: writes "Assets/Resources/" + filename + ".json"; does nothing when mapData is null.
    static std::optional<MapData> Load(const std::string& filename);
    static void Save(const MapData* mapData, const std::string& filename);

    friend bool operator==(const MapData&, const MapData&) = default;
};

}  // namespace tumbrix
