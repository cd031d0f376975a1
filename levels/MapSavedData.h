// The file form of a board: the fields of MapData with the grid flattened row after row
// (entry y * W + x holds cell [x, y]). Converts to and from MapData; reading and writing the
// text is in levels/LevelText.h, files and resources in levels/FileManager.h.
// Unlike the in-memory board it is a plain value: conversions copy (or move) the path.
#pragma once

#include <cstdint>
#include <vector>

#include "core/MapData.h"

namespace tumbrix {

struct MapSavedData {
    std::int32_t boardSizeX = 0;
    std::int32_t boardSizeY = 0;
    std::vector<MapStatus> data;  // W x H entries, row after row; entries past W x H are ignored
    std::int32_t cubeSize = 0;
    CubePosition cubeStartPosition;
    CubePosition cubeFinalPosition;
    std::int32_t step = 0;
    std::vector<std::int32_t> path;

    // Fills this record from a board. The board's grid must match its sizes (the grid accessor
    // throws BoardRangeError otherwise).
    void ConvertFrom(const MapData& mapData);
    void ConvertFrom(MapData&& mapData);

    // A new board from this record. Throws LevelFileError (source "level record") when the record
    // cannot be a board: negative or oversized sizes, fewer than W x H data entries, cell values
    // outside -1..1 (see CheckLevelRecord in levels/LevelText.h).
    MapData ToMapData() const&;
    MapData ToMapData() &&;

    friend bool operator==(const MapSavedData&, const MapSavedData&) = default;
};

}  // namespace tumbrix
