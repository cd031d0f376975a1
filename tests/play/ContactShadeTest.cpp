// The contact shade beside obstacles, on the headless runtime with boards drawn as ASCII
// pictures: which tiles get a piece, and that each piece's dark edge or corner lies against its
// obstacle (where the texture is dark: the quad's -y edge, or its -x -y corner).
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/SceneObject.h"
#include "play/ContactShade.h"
#include "tests/core/AsciiBoard.h"
#include "tests/play/PlayFixture.h"

namespace tumbrix::play_test {
namespace {

struct Piece {
    glm::ivec2 cell;
    glm::ivec2 darkSide;  // board direction from the tile's middle to the piece's dark side
    bool corner;
};

class ContactShadeTest : public PlayFixture {
protected:
    std::vector<Piece> Shade(const MapData& board) {
        map = board;
        edge = std::make_shared<platform::Material>();
        corner = std::make_shared<platform::Material>();
        runtime().Build([&] {
            shade = runtime().CreateObject("ContactShade")->AddComponent<ContactShade>();
            shade->map = &map;
            shade->edge = edge;
            shade->corner = corner;
        });
        backend().RunFrames(1);
        std::vector<Piece> pieces;
        for (platform::Transform* child : shade->transform().children()) {
            const glm::vec3 at = child->position();
            EXPECT_NEAR(at.y, 0.004f, 1e-6f) << "just above the tiles' tops";
            EXPECT_NEAR(child->up().y, 0.0f, 1e-5f) << "lying flat";
            EXPECT_NEAR(child->forward().y, -1.0f, 1e-5f) << "facing up (the quad faces its -z)";
            auto* r = child->object().GetComponent<platform::MeshRenderer>();
            EXPECT_EQ(r->mesh, platform::MeshKind::Quad);
            const bool isCorner = r->sharedMaterial() == corner;
            const glm::vec3 dark = isCorner ? -(child->right() + child->up()) : -child->up();
            pieces.push_back({glm::ivec2(int(std::lround(at.x)), int(std::lround(at.z))),
                              glm::ivec2(int(std::lround(dark.x)), int(std::lround(dark.z))), isCorner});
        }
        return pieces;
    }
    MapData map;
    std::shared_ptr<platform::Material> edge, corner;
    ContactShade* shade = nullptr;
};

TEST_F(ContactShadeTest, EveryGroundTileBesideAnObstacleIsShadedOnTheObstaclesSide) {
    // The obstacle in the middle of a 3 x 3 board: four edges and four corners, all towards it.
    const std::vector<Piece> pieces = Shade(test_support::AsciiBoard({"###", "#o#", "###"}, 2));
    ASSERT_EQ(pieces.size(), 8u);
    EXPECT_EQ(shade->pieces(), 8);
    for (const Piece& p : pieces) {
        EXPECT_EQ(p.cell + p.darkSide, glm::ivec2(1, 1))
            << "piece on (" << p.cell.x << ", " << p.cell.y << ") is dark towards (" << p.darkSide.x << ", "
            << p.darkSide.y << ")";
        EXPECT_EQ(p.corner, p.darkSide.x != 0 && p.darkSide.y != 0);
    }
}

TEST_F(ContactShadeTest, WaterGetsNoShadeAndACornerBesideAShadedEdgeIsLeftOut) {
    // Top row y = 2: obstacles on (1, 2) and (2, 1), water on (0, 0).
    const std::vector<Piece> pieces = Shade(test_support::AsciiBoard({"#o#", "##o", ".##"}, 2));
    std::map<std::pair<int, int>, int> perTile;
    for (const Piece& p : pieces) {
        perTile[{p.cell.x, p.cell.y}] += 1;
        EXPECT_NE(p.cell, glm::ivec2(0, 0)) << "no shade over the water";
        const glm::ivec2 o = p.cell + p.darkSide;
        EXPECT_TRUE(o == glm::ivec2(1, 2) || o == glm::ivec2(2, 1)) << "dark towards an obstacle";
    }
    // (1, 1): edges to (1, 2) and (2, 1) only. (2, 2): edges to (1, 2) and (2, 1). (0, 2) and
    // (0, 1): an edge or a corner to (1, 2). (2, 0): edge to (2, 1); (1, 0): corner to (2, 1).
    EXPECT_EQ((perTile[{1, 1}]), 2);
    EXPECT_EQ((perTile[{2, 2}]), 2);
    EXPECT_EQ((perTile[{0, 2}]), 1);
    EXPECT_EQ((perTile[{0, 1}]), 1);
    EXPECT_EQ((perTile[{2, 0}]), 1);
    EXPECT_EQ((perTile[{1, 0}]), 1);
    EXPECT_EQ(pieces.size(), 8u);

    // (0, 1) has obstacles on its right and below, and so on its lower right corner too: that
    // corner is already dark from the two edges and gets no piece of its own.
    ResetBackend();
    const std::vector<Piece> nook = Shade(test_support::AsciiBoard({"#o", "oo"}, 2));
    ASSERT_EQ(nook.size(), 2u);
    for (const Piece& p : nook) {
        EXPECT_EQ(p.cell, glm::ivec2(0, 1));
        EXPECT_FALSE(p.corner);
    }
}

TEST_F(ContactShadeTest, NoBoardNoPieces) {
    EXPECT_TRUE(Shade(MapData{}).empty());
}

}  // namespace
}  // namespace tumbrix::play_test
