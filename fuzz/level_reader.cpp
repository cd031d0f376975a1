// libFuzzer target: arbitrary bytes through the level reader (parse, check, build the board), the
// same path MapData::Load takes. A board that comes out must keep the board invariants and must
// write back to a text that reads as the same board and that the member check finds whole. Broken
// text must end in LevelFileError only; the member check takes any text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/MapData.h"
#include "levels/LevelFileError.h"
#include "levels/LevelMembers.h"
#include "levels/LevelText.h"
#include "levels/MapSavedData.h"

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "level reader invariant broken: %s\n", what);
    std::abort();
}

void CheckBoard(const tumbrix::MapData& board) {
    using tumbrix::MapStatus;
    if (board.boardSizeX < 0 || board.boardSizeY < 0) Broken("negative board size");
    if (board.boardSizeX > tumbrix::kMaxBoardSide || board.boardSizeY > tumbrix::kMaxBoardSide)
        Broken("board larger than the limit");
    if (board.data.SizeX() != board.boardSizeX || board.data.SizeY() != board.boardSizeY)
        Broken("grid sizes differ from the board sizes");
    for (std::int32_t y = 0; y < board.boardSizeY; ++y)
        for (std::int32_t x = 0; x < board.boardSizeX; ++x) {
            const MapStatus cell = board.data(x, y);
            if (cell != MapStatus::k_hasObject && cell != MapStatus::k_noGround &&
                cell != MapStatus::k_hasGround)
                Broken("cell value outside -1..1");
        }
    if (board.path.size() > tumbrix::kMaxPathEntries) Broken("path longer than the limit");
    if (board.cubeSize < tumbrix::kMinCubeSize || board.cubeSize > tumbrix::kMaxCubeSize)
        Broken("block length outside the limits");
    for (const tumbrix::CubePosition& p : {board.cubeStartPosition, board.cubeFinalPosition})
        if (p.state < tumbrix::kStateStanding || p.state > tumbrix::kStateAlongY)
            Broken("orientation outside 0..2");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    // The authors' check of the members runs on any text and never throws.
    (void)tumbrix::LevelMemberProblems(text);
    tumbrix::MapData board;
    try {
        board = tumbrix::ReadLevelText(text, "fuzz input");
    } catch (const tumbrix::LevelFileError&) {
        return 0;  // the documented answer to bad text
    }
    CheckBoard(board);

    tumbrix::MapSavedData record;
    record.ConvertFrom(board);
    const std::string written = tumbrix::WriteLevelText(record);
    if (!tumbrix::LevelMemberProblems(written).empty()) Broken("a written level lacks or repeats a member");
    try {
        if (!(tumbrix::ReadLevelText(written, "written back") == board))
            Broken("written board reads back different");
    } catch (const tumbrix::LevelFileError&) {
        Broken("written board does not read back");
    }
    return 0;
}
