// Board shape operations. Positions are moved as sets of cells (never by anchor arithmetic) so
// lying blocks keep their anchor rule: the covered cell with the smallest coordinates.
#include "tools/levelgen/BoardShape.h"

#include <algorithm>

#include "tools/levelgen/PositionGraph.h"

namespace tumbrix::levelgen {
namespace {

// The position whose block covers exactly these cells, or nothing.
std::optional<CubePosition> PositionOfCells(std::vector<std::array<std::int32_t, 2>> cells, std::int32_t n) {
    // No cells means no position. ParseRows relies on this to reject a board that has no S or no
    // G.
    if (cells.empty()) return std::nullopt;
    // Sorting compares x first and then y, so the front cell is the smallest, which is the anchor.
    // Callers pass cells in other orders: ParseRows reads a column from the top and may collect
    // (1,2) before (1,1).
    std::sort(cells.begin(), cells.end());
    const CubePosition anchor{cells.front()[0], cells.front()[1], kStateStanding};
    // Each orientation is tried at the same anchor and its cells are compared with the given ones.
    // Gaps, bent shapes, wrong counts and repeated cells therefore match nothing, and no separate
    // check is needed for them.
    for (const std::int32_t state : {kStateStanding, kStateAlongX, kStateAlongY}) {
        // A block of length 1 is only ever given the standing state, so one cell has one answer.
        if (state != kStateStanding && n == 1) break;
        CubePosition candidate = anchor;
        candidate.state = state;
        auto expected = BlockCells(candidate, n);
        std::sort(expected.begin(), expected.end());
        if (expected == cells) return candidate;
    }
    return std::nullopt;
}

// Any status other than ground or obstacle is drawn as water.
char CellChar(MapStatus status) {
    switch (status) {
        case MapStatus::k_hasGround:
            return '#';
        case MapStatus::k_hasObject:
            return 'o';
        default:
            return '.';
    }
}

}  // namespace

std::vector<std::string> DrawRows(const MapData& map, bool markStartAndGoal) {
    std::vector<std::string> rows;
    // Rows run from the largest y down, so rows[i] holds y = SizeY - 1 - i. The marking below and
    // ParseRows use the same flip.
    for (std::int32_t y = map.data.SizeY() - 1; y >= 0; --y) {
        std::string row;
        for (std::int32_t x = 0; x < map.data.SizeX(); ++x) row += CellChar(map.data(x, y));
        rows.push_back(row);
    }
    if (!markStartAndGoal) return rows;
    auto mark = [&](CubePosition position, char c) {
        for (const auto& [x, y] : BlockCells(position, map.cubeSize)) {
            // Cells of a block that hang off the board are skipped, which keeps the row and column
            // indices in range.
            if (!map.data.Contains(x, y)) continue;
            char& cell =
                rows[static_cast<std::size_t>(map.data.SizeY() - 1 - y)][static_cast<std::size_t>(x)];
            // Start is marked before goal, so an S found here means both cover the cell and it
            // becomes '*'. ParseRows refuses '*', so such a drawing can't be read back.
            cell = cell == 'S' ? '*' : c;
        }
    };
    mark(map.cubeStartPosition, 'S');
    mark(map.cubeFinalPosition, 'G');
    return rows;
}

std::optional<MapData> ParseRows(const std::vector<std::string>& rows, std::int32_t cubeSize,
                                 std::string& error) {
    if (rows.empty() || rows.front().empty()) {
        error = "the board has no rows";
        return std::nullopt;
    }
    if (cubeSize < 1 || cubeSize > 8) {
        error = "block length " + std::to_string(cubeSize) + " is not 1 to 8";
        return std::nullopt;
    }
    const auto width = static_cast<std::int32_t>(rows.front().size());
    const auto height = static_cast<std::int32_t>(rows.size());
    MapData map;
    // The '.' case below writes nothing, so water cells keep whatever status CreateBoard gives
    // them.
    map.CreateBoard(width, height);
    map.cubeSize = cubeSize;
    std::vector<std::array<std::int32_t, 2>> start, goal;
    for (std::int32_t row = 0; row < height; ++row) {
        const std::string& text = rows[static_cast<std::size_t>(row)];
        // The first row sets the width. Each row is checked before its characters are indexed, so
        // a short row is never read past its end.
        if (static_cast<std::int32_t>(text.size()) != width) {
            error = "row " + std::to_string(row + 1) + " has " + std::to_string(text.size()) +
                    " cells, not " + std::to_string(width);
            return std::nullopt;
        }
        // With 3 rows, row 0 becomes y = 2 and row 2 becomes y = 0. Error messages count rows from
        // 1 instead.
        const std::int32_t y = height - 1 - row;
        for (std::int32_t x = 0; x < width; ++x) {
            switch (text[static_cast<std::size_t>(x)]) {
                case '.':
                    break;
                case '#':
                    map.data(x, y) = MapStatus::k_hasGround;
                    break;
                case 'o':
                    map.data(x, y) = MapStatus::k_hasObject;
                    break;
                case 'S':
                    map.data(x, y) = MapStatus::k_hasGround;
                    start.push_back({x, y});
                    break;
                case 'G':
                    map.data(x, y) = MapStatus::k_hasGround;
                    goal.push_back({x, y});
                    break;
                default:
                    error = std::string("row ") + std::to_string(row + 1) + " has '" +
                            text[static_cast<std::size_t>(x)] + "'; cells are . # o S G";
                    return std::nullopt;
            }
        }
    }
    const auto startPosition = PositionOfCells(start, cubeSize);
    const auto goalPosition = PositionOfCells(goal, cubeSize);
    if (!startPosition || !goalPosition) {
        // When both blocks are bad, only S is named.
        error = std::string("the ") + (!startPosition ? "S" : "G") + " cells are not one block of length " +
                std::to_string(cubeSize);
        return std::nullopt;
    }
    map.cubeStartPosition = *startPosition;
    map.cubeFinalPosition = *goalPosition;
    return map;
}

std::int32_t PruneUntouchable(MapData& map) {
    PositionGraph graph;
    graph.Build(map);
    const std::int32_t start = graph.Index(map.cubeStartPosition);
    if (start < 0 || !graph.Rests(start)) return 0;
    std::vector<std::int32_t> dist, queue;
    graph.Distances(start, dist, queue);
    const std::int32_t width = map.data.SizeX(), height = map.data.SizeY();
    std::vector<std::uint8_t> touched(static_cast<std::size_t>(width) * height, 0);
    for (std::int32_t i = 0; i < graph.Size(); ++i) {
        // A negative distance marks a position that was not reached from the start.
        if (dist[static_cast<std::size_t>(i)] < 0) continue;
        for (const auto& [x, y] : BlockCells(graph.Position(i), map.cubeSize)) {
            // Cells are stored row by row: on a board 5 wide, cell (2,3) is entry 3 * 5 + 2 = 17.
            touched[static_cast<std::size_t>(y) * width + x] = 1;
        }
    }
    std::int32_t changed = 0;
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            // The goal gets no exemption: if no route reaches it, ground under it that no reached
            // position covers becomes water too.
            if (map.data(x, y) == MapStatus::k_hasGround &&
                !touched[static_cast<std::size_t>(y) * width + x]) {
                map.data(x, y) = MapStatus::k_noGround;
                ++changed;
            }
        }
    }
    // This pass must follow the ground pass, because an obstacle stays only beside ground that was
    // kept. It changes no ground itself, so the order in which obstacles are visited doesn't
    // matter.
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            if (map.data(x, y) != MapStatus::k_hasObject) continue;
            bool besideGround = false;
            for (const auto& [dx, dy] : {std::array<int, 2>{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const std::int32_t nx = x + dx, ny = y + dy;
                besideGround =
                    besideGround || (map.data.Contains(nx, ny) && map.data(nx, ny) == MapStatus::k_hasGround);
            }
            if (!besideGround) {
                map.data(x, y) = MapStatus::k_noGround;
                ++changed;
            }
        }
    }
    return changed;
}

void CropToContent(MapData& map) {
    // The minimums start past the board and the maximums before it, so the first used cell sets
    // all four, and maxX stays -1 if there is none.
    std::int32_t minX = map.data.SizeX(), minY = map.data.SizeY(), maxX = -1, maxY = -1;
    for (std::int32_t y = 0; y < map.data.SizeY(); ++y) {
        for (std::int32_t x = 0; x < map.data.SizeX(); ++x) {
            if (map.data(x, y) == MapStatus::k_noGround) continue;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return;
    const std::int32_t width = maxX - minX + 1, height = maxY - minY + 1;
    // A box as large as the board must start at (0,0), so there is nothing to shift.
    if (width == map.boardSizeX && height == map.boardSizeY) return;
    MapGrid cells(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) cells(x, y) = map.data(x + minX, y + minY);
    }
    map.boardSizeX = width;
    map.boardSizeY = height;
    map.data = std::move(cells);
    // Only the anchors shift. Moving a block without turning it leaves its state unchanged.
    for (CubePosition* p : {&map.cubeStartPosition, &map.cubeFinalPosition}) {
        p->x -= minX;
        p->y -= minY;
    }
}

MapData Transformed(const MapData& map, std::int32_t t) {
    const bool swap = (t & 4) != 0;
    const std::int32_t width = swap ? map.boardSizeY : map.boardSizeX;
    const std::int32_t height = swap ? map.boardSizeX : map.boardSizeY;
    // The swap comes first because width and height already describe the output board. For a 5 by
    // 3 board and t = 5, the output is 3 by 5 and cell (4,0) goes to (0,4), then to (2,4).
    auto image = [&](std::int32_t x, std::int32_t y) {
        if (swap) std::swap(x, y);
        if (t & 1) x = width - 1 - x;
        if (t & 2) y = height - 1 - y;
        return std::array<std::int32_t, 2>{x, y};
    };
    MapData out = map;
    out.boardSizeX = width;
    out.boardSizeY = height;
    out.data = MapGrid(width, height);
    for (std::int32_t y = 0; y < map.boardSizeY; ++y) {
        for (std::int32_t x = 0; x < map.boardSizeX; ++x) {
            const auto [ix, iy] = image(x, y);
            out.data(ix, iy) = map.data(x, y);
        }
    }
    for (const auto& [from, to] : {std::pair{&map.cubeStartPosition, &out.cubeStartPosition},
                                   std::pair{&map.cubeFinalPosition, &out.cubeFinalPosition}}) {
        // Mirroring can make another cell the smallest. On a board 5 wide, a block of length 2 on
        // x = 1 and 2 mirrors to 3 and 2, so its anchor is 2, not the image of the old anchor, 3.
        // Swapping axes also changes the lying state, which PositionOfCells works out again.
        std::vector<std::array<std::int32_t, 2>> cells;
        for (const auto& [x, y] : BlockCells(*from, map.cubeSize)) cells.push_back(image(x, y));
        if (const auto moved = PositionOfCells(cells, map.cubeSize)) *to = *moved;
    }
    out.step = 0;
    out.path.clear();
    return out;
}

std::string CanonicalKey(const MapData& map) {
    std::string best;
    // The eight images of a board are also the eight images of each of its images, so the smallest
    // key is the same whichever one is passed in. For a 2 by 1 board "#." with block length 1, the
    // result is "1x2n1:#/./".
    for (std::int32_t t = 0; t < 8; ++t) {
        const MapData image = Transformed(map, t);
        std::string key = std::to_string(image.boardSizeX) + "x" + std::to_string(image.boardSizeY) + "n" +
                          std::to_string(image.cubeSize) + ":";
        // Obstacles and water refuse the block alike, so they are the same for this key.
        for (std::string row : DrawRows(image, false)) {
            std::replace(row.begin(), row.end(), 'o', '.');
            key += row + "/";
        }
        // Plain text order is enough here, since the choice only has to be consistent. A key is
        // never empty, so an empty best means the first round.
        if (best.empty() || key < best) best = std::move(key);
    }
    return best;
}

}  // namespace tumbrix::levelgen
