// The overview map on its own: tiles by cell kind, the goal and block footprints by orientation,
// the thumbnail on the map button and the enlarged view, and a rebuild for a new board. Relies on
// the headless runtime and boards drawn as ASCII pictures; the map's look is the scene's.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "play/MapDisplay.h"
#include "tests/play/PlayFixture.h"

namespace tumbrix::play_test {
namespace {

using platform::SceneObject;
using platform::Transform;

// A one-cell sprite tile: 100 map units square, centred, as the scene's templates are.
platform::ObjectTemplate Tile(std::string name) {
    return {std::move(name),
            [](SceneObject& copy) { copy.AddComponent<platform::Sprite>()->size = glm::vec2(100.0f); }};
}

class MapDisplayTest : public PlayFixture {
protected:
    // Leaves the display without a board: each test calls CreateMap itself, so it can choose the
    // board's size, block length, start and goal.
    void SetUp() override {
        platform::Runtime& rt = runtime();
        rt.Build([&] {
            SceneObject* ui = rt.CreateObject("UI Root");
            ui->AddComponent<platform::UIRoot>();
            mapButton = rt.CreateObject("MapButton", &ui->transform());
            mapButton->transform().SetLocalPosition(glm::vec3(420.0f, 270.0f, 0.0f));
            background = rt.CreateObject("MapBackground", &ui->transform());
            // Hidden from the start, so that finding it active after ShowMap proves ShowMap
            // switched it on.
            background->SetActive(false);
            SceneObject* holder = rt.CreateObject("Map", &ui->transform());
            display = holder->AddComponent<MapDisplay>();
            display->button = mapButton;
            display->background = background;
            display->Empty = Tile("EmptyTile");
            display->Ground = Tile("GroundTile");
            display->box = Tile("BoxTile");
            display->Target = Tile("TargetPiece");
            display->Current = Tile("CurrentPiece");
        });
    }

    // Needs an earlier CreateMap with a real board. It looks the body up afresh on each call, so
    // after a rebuild call it again instead of keeping the old reference, whose object is
    // destroyed.
    Transform& Body() const {
        EXPECT_NE(display->body, nullptr);
        return display->body->transform();
    }
    // Local positions of a footprint's pieces, in creation order.
    static std::vector<glm::vec3> PieceOffsets(const Transform& footprint) {
        // The offsets are relative to the footprint, not the board, so they show the block's
        // orientation alone: two pieces along x give (0, 0, 0) and (100, 0, 0) wherever the block
        // is.
        std::vector<glm::vec3> out;
        for (const Transform* piece : footprint.children()) out.push_back(piece->localPosition());
        return out;
    }

    SceneObject* mapButton = nullptr;
    SceneObject* background = nullptr;
    MapDisplay* display = nullptr;
};

// Compares each component within 1e-4, since scales and positions are products of floats. The
// checks do not stop the test, so one run can report several wrong components, each labelled with
// `what`.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(MapDisplayTest, BuildsOneTilePerCellByKindCentredOnTheComponentAsAThumbnail) {
    // 5 columns, 4 rows; an obstacle at (1, 2), water at (4, 0) and (0, 3).
    const MapData board = AsciiBoard({".####", "#o###", "#####", "####."}, 2, {0, 0, 0}, {3, 1, 1});
    // The picture's first string is the highest row: ".####" is y = 3, which puts its water at (0,
    // 3), and "####." is y = 0, with water at (4, 0).
    display->CreateMap(board);

    // Only the address is kept, so a board has to outlive the display's use of it.
    EXPECT_EQ(display->map, &board) << "the board is shared, never copied";
    // The scale is 4.5 divided by the rows: 4.5 / 4 = 1.125. Dividing by the 5 columns would give
    // 0.9, so this board tells the two apart.
    EXPECT_FLOAT_EQ(display->scale, 1.125f);
    const Transform& body = Body();
    EXPECT_EQ(&body.object(), display->body);
    // Tile centres run from 0 to 400 in x and from 0 to 300 in y, so half of each span, negated,
    // puts the board's middle on the component.
    ExpectVec(body.localPosition(), {-200.0f, -150.0f, 0.0f}, "body centres the board");
    // The thumbnail is the full scale times 0.23 in x and y; z stays at 1.
    ExpectVec(display->transform().localScale(), {0.23f * 1.125f, 0.23f * 1.125f, 1.0f}, "thumbnail scale");
    ExpectVec(display->transform().position(), mapButton->transform().position(), "thumbnail on the button");

    // Fatal, because the loop and the checks after it fetch children by index.
    ASSERT_EQ(body.childCount(), 5u * 4u + 2u) << "20 tiles, then End and Current";
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 4; ++y) {
            // Tiles are created column by column, so the index is x times the 4 rows plus y: cell
            // (1, 2) is child 6 and cell (4, 0) is child 16.
            const Transform* tile = body.GetChild(static_cast<std::size_t>(x * 4 + y));
            const MapStatus cell = board.data(x, y);
            const char* expected = cell == MapStatus::k_hasGround   ? "GroundTile"
                                   : cell == MapStatus::k_hasObject ? "BoxTile"
                                                                    : "EmptyTile";
            const std::string where = "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            EXPECT_EQ(tile->object().name(), expected) << where;
            ExpectVec(tile->localPosition(), {100.0f * x, 100.0f * y, 0.0f}, where);
            ExpectVec(tile->localScale(), glm::vec3(1.0f), where);
        }
    }
    // Names the obstacle's tile outright, so this check does not depend on the mapping that the
    // loop above uses.
    EXPECT_EQ(body.GetChild(1 * 4 + 2)->object().name(), "BoxTile") << "an obstacle is not ground";
    EXPECT_EQ(body.GetChild(20)->object().name(), "End");
    EXPECT_EQ(body.GetChild(21)->object().name(), "Current");
    EXPECT_EQ(display->currentBody, &body.GetChild(21)->object());
}

// In `position` the third number is the orientation: 0 standing, 1 lying along x, 2 lying along y.
// `pieces` holds the expected offsets from the footprint's own origin, 100 units to a cell.
struct FootprintCase {
    const char* what;
    int cubeSize;
    CubePosition position;
    std::vector<glm::vec3> pieces;
};

TEST_F(MapDisplayTest, FootprintsCoverTheCellsUnderTheBlock) {
    // A standing block still has one piece per unit of length, all stacked on one cell. A lying
    // one extends from its position towards higher x or y: length 2 at (2, 1) along y covers (2,
    // 1) and (2, 2).
    const std::vector<FootprintCase> cases = {
        {"length 3 standing at (2, 1)", 3, {2, 1, 0}, {glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f)}},
        {"length 2 along y at (2, 1)", 2, {2, 1, 2}, {{0, 0, 0}, {0, 100, 0}}},
        {"length 3 along x at (0, 2)", 3, {0, 2, 1}, {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}}},
    };
    for (const FootprintCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Start and goal both at the case's position, so both footprints show it.
        const MapData board = OpenBoard(5, 5, c.cubeSize, c.position, c.position);
        display->CreateMap(board);
        for (const char* name : {"End", "Current"}) {
            const Transform* footprint = Body().Find(name);
            ASSERT_NE(footprint, nullptr) << name;
            ExpectVec(footprint->localPosition(), {100.0f * c.position.x, 100.0f * c.position.y, 0.0f}, name);
            ASSERT_EQ(footprint->childCount(), c.pieces.size()) << name;
            for (std::size_t i = 0; i < c.pieces.size(); ++i) {
                const Transform* piece = footprint->GetChild(i);
                ExpectVec(piece->localPosition(), c.pieces[i],
                          std::string(name) + " piece " + std::to_string(i));
                // A 100-unit tile at 0.9 is 90 units wide, which leaves 10 units between pieces on
                // neighbouring cells.
                ExpectVec(piece->localScale(), {0.9f, 0.9f, 1.0f}, "pieces leave a gap");
            }
        }
        backend().RunFrames(1);  // lets the rebuild's old body go
    }
}

TEST_F(MapDisplayTest, TheBlockFootprintFollowsPositionAndOrientation) {
    const MapData board = OpenBoard(6, 6, 2, {1, 1, 0}, {4, 4, 0});
    display->CreateMap(board);
    // This reference is used after every update below, so UpdateCubePosition has to move the
    // existing footprint and its pieces, not build new ones.
    Transform& current = display->currentBody->transform();
    const glm::vec3 goalBefore = Body().Find("End")->localPosition();

    display->UpdateCubePosition({2, 3, 2});
    ExpectVec(current.localPosition(), {200.0f, 300.0f, 0.0f}, "moved");
    EXPECT_EQ(PieceOffsets(current), (std::vector<glm::vec3>{{0, 0, 0}, {0, 100, 0}}));

    display->UpdateCubePosition({3, 3, 1});
    EXPECT_EQ(PieceOffsets(current), (std::vector<glm::vec3>{{0, 0, 0}, {100, 0, 0}}));

    display->UpdateCubePosition({4, 0, 7});  // not an orientation: the pieces stay as they were
    ExpectVec(current.localPosition(), {400.0f, 0.0f, 0.0f}, "an odd state still moves the footprint");
    EXPECT_EQ(PieceOffsets(current), (std::vector<glm::vec3>{{0, 0, 0}, {100, 0, 0}}));

    // Standing again has to bring the second piece back to zero; otherwise the offset from lying
    // along x would remain.
    display->UpdateCubePosition({1, 1, 0});
    EXPECT_EQ(PieceOffsets(current), (std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 0}}));
    ExpectVec(Body().Find("End")->localPosition(), goalBefore, "the goal footprint never moves");
}

TEST_F(MapDisplayTest, ShowMapEnlargesOverTheBackgroundAndHideMapReturnsToTheButton) {
    const MapData board = OpenBoard(3, 9, 2, {0, 0, 0}, {2, 8, 0});
    display->CreateMap(board);
    // Nine rows give 4.5 / 9 = 0.5 for the enlarged map and 0.5 * 0.23 = 0.115 for the thumbnail.
    const float scale = 4.5f / 9.0f;
    const glm::vec3 onButton = display->transform().position();

    display->ShowMap();
    EXPECT_TRUE(background->activeSelf());
    ExpectVec(display->transform().localScale(), {scale, scale, 1.0f}, "enlarged");
    ExpectVec(display->transform().localPosition(), {0.0f, 20.0f, 0.0f}, "middle of the screen");

    display->HideMap();
    EXPECT_FALSE(background->activeSelf());
    ExpectVec(display->transform().localScale(), {scale * 0.23f, scale * 0.23f, 1.0f}, "thumbnail again");
    ExpectVec(display->transform().position(), onButton, "back on the button");
}

TEST_F(MapDisplayTest, TheThumbnailStaysOnAButtonThatMovesButTheEnlargedMapDoesNot) {
    const MapData board = OpenBoard(4, 4, 2, {0, 0, 0}, {3, 3, 0});
    display->CreateMap(board);
    // An anchor places the button after the map was built, or a new window size moves it.
    mapButton->transform().SetLocalPosition(glm::vec3(500.0f, 250.0f, 0.0f));
    // Nothing calls the display between the button's move and this check, so the frame itself has
    // to make the thumbnail follow.
    backend().RunFrames(1);
    ExpectVec(display->transform().position(), mapButton->transform().position(), "the thumbnail follows");

    display->ShowMap();
    // Moved while the map is enlarged, so the later HideMap has to use the button's new place, not
    // the one from before ShowMap.
    mapButton->transform().SetLocalPosition(glm::vec3(-500.0f, 250.0f, 0.0f));
    backend().RunFrames(1);
    ExpectVec(display->transform().localPosition(), {0.0f, 20.0f, 0.0f},
              "the enlarged map stays in the middle");

    display->HideMap();
    backend().RunFrames(1);
    ExpectVec(display->transform().position(), mapButton->transform().position(), "back on the moved button");
}

TEST_F(MapDisplayTest, ASecondBoardReplacesEveryTileAndFootprintOfTheFirst) {
    // The boards differ in size, block length and first tile, so anything left over from the first
    // would show in the counts or names below.
    const MapData first = OpenBoard(4, 4, 3, {0, 0, 1}, {1, 3, 1});
    const MapData second = AsciiBoard({"##", "o#"}, 2, {1, 0, 0}, {1, 1, 0});
    display->CreateMap(first);
    // Kept only to compare addresses; the object is destroyed below, so it must not be
    // dereferenced.
    SceneObject* oldBody = display->body;
    display->CreateMap(second);
    backend().RunFrames(1);  // destruction takes effect at the end of the frame

    for (SceneObject* o : runtime().Objects()) EXPECT_NE(o, oldBody) << "the first body is gone";
    int bodies = 0;
    // Each comparison adds 1 or 0, so this counts the children named "body"; a rebuild that left
    // the old one would give 2.
    for (const Transform* child : display->transform().children()) bodies += child->object().name() == "body";
    EXPECT_EQ(bodies, 1);
    ASSERT_EQ(Body().childCount(), 2u * 2u + 2u);
    // Child 0 is cell (0, 0), the "o" at the start of the picture's last string.
    EXPECT_EQ(Body().GetChild(0)->object().name(), "BoxTile");
    EXPECT_EQ(display->currentBody->transform().childCount(), 2u) << "pieces of the new block's length";
    EXPECT_FLOAT_EQ(display->scale, 2.25f);
}

TEST_F(MapDisplayTest, ABoardWithoutRowsGetsNoMapAndALogLine) {
    std::vector<std::string> lines;
    // Collects only lines tagged "MapDisplay", so logging from other parts cannot upset the count
    // of one.
    platform::ScopedLogSink sink([&](std::string_view tag, std::string_view line) {
        if (tag == "MapDisplay") lines.emplace_back(line);
    });
    MapData empty;  // no grid: what a missing level leaves
    display->CreateMap(empty);
    EXPECT_EQ(display->body, nullptr);
    EXPECT_EQ(display->transform().Find("body"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    // Counted after the failed CreateMap, so the comparison below covers only what the update,
    // show, hide and frame might create.
    const std::size_t objects = runtime().Objects().size();
    display->UpdateCubePosition({1, 1, 0});  // and later reports change nothing
    display->ShowMap();
    display->HideMap();
    backend().RunFrames(1);
    EXPECT_EQ(display->body, nullptr);
    EXPECT_EQ(display->currentBody, nullptr);
    EXPECT_EQ(runtime().Objects().size(), objects) << "nothing is built for a board that is not there";
    EXPECT_EQ(lines.size(), 1u) << "and nothing more is logged";
}

}  // namespace
}  // namespace tumbrix::play_test
