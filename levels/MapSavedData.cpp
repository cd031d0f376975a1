// Conversions between the board and its file form. The grid is flattened row after row:
// entry y * W + x holds cell [x, y]. Relies on the range-checked grid of core/MapData.h and on
// CheckLevelRecord for what a record must satisfy before it becomes a board.
#include "levels/MapSavedData.h"

#include <string>
#include <utility>

#include "levels/LevelText.h"

namespace tumbrix {
namespace {

void CopyAllButPath(const MapData& from, MapSavedData& to) {
    to.boardSizeX = from.boardSizeX;
    to.boardSizeY = from.boardSizeY;
    to.data.clear();
    if (from.boardSizeX > 0 && from.boardSizeY > 0) {
        to.data.reserve(static_cast<std::size_t>(from.boardSizeX) *
                        static_cast<std::size_t>(from.boardSizeY));
        for (std::int32_t y = 0; y < from.boardSizeY; ++y)
            for (std::int32_t x = 0; x < from.boardSizeX; ++x) to.data.push_back(from.data(x, y));
    }
    to.cubeSize = from.cubeSize;
    to.cubeStartPosition = from.cubeStartPosition;
    to.cubeFinalPosition = from.cubeFinalPosition;
    to.step = from.step;
}

MapData BoardAllButPath(const MapSavedData& from) {
    CheckLevelRecord(from, "level record");
    MapData board;
    board.boardSizeX = from.boardSizeX;
    board.boardSizeY = from.boardSizeY;
    board.data = MapGrid(from.boardSizeX, from.boardSizeY);
    for (std::int32_t y = 0; y < from.boardSizeY; ++y)
        for (std::int32_t x = 0; x < from.boardSizeX; ++x)
            board.data(x, y) =
                from.data[static_cast<std::size_t>(y) * static_cast<std::size_t>(from.boardSizeX) +
                          static_cast<std::size_t>(x)];
    board.cubeSize = from.cubeSize;
    board.cubeStartPosition = from.cubeStartPosition;
    board.cubeFinalPosition = from.cubeFinalPosition;
    board.step = from.step;
    return board;
}

}  // namespace

void MapSavedData::ConvertFrom(const MapData& mapData) {
    CopyAllButPath(mapData, *this);
    path = mapData.path;
}

void MapSavedData::ConvertFrom(MapData&& mapData) {
    CopyAllButPath(mapData, *this);
    path = std::move(mapData.path);
}

MapData MapSavedData::ToMapData() const& {
    MapData board = BoardAllButPath(*this);
    board.path = path;
    return board;
}

MapData MapSavedData::ToMapData() && {
    MapData board = BoardAllButPath(*this);
    board.path = std::move(path);
    return board;
}

}  // namespace tumbrix
