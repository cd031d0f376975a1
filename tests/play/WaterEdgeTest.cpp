// Foam round the board, on the headless runtime with boards drawn as ASCII pictures: just outside
// every exposed side of every tile there is foam of exactly one strip, bright on the tile's side;
// each outer corner of the outline has one rounded piece with its bright point at the tile's
// corner, and the corners of holes (inner corners) have none; nothing lies over a tile.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/SceneObject.h"
#include "play/WaterEdge.h"
#include "tests/core/AsciiBoard.h"
#include "tests/play/PlayFixture.h"

namespace tumbrix::play_test {
namespace {

struct Piece {
    glm::vec2 centre;
    glm::vec2 along,
        across;      // unit directions on the water: the quad's x, and its y (away from the bright edge)
    glm::vec2 size;  // along, across
    bool corner;
    bool Covers(glm::vec2 p) const {
        const glm::vec2 d = p - centre;
        return std::abs(glm::dot(d, along)) <= 0.5f * size.x &&
               std::abs(glm::dot(d, across)) <= 0.5f * size.y;
    }
};

class WaterEdgeTest : public PlayFixture {
protected:
    std::vector<Piece> Foam(const MapData& board) {
        map = board;
        material = std::make_shared<platform::Material>();
        runtime().Build([&] {
            edge = runtime().CreateObject("WaterEdge")->AddComponent<WaterEdge>();
            edge->map = &map;
            edge->material = material;
        });
        backend().RunFrames(1);
        std::vector<Piece> pieces;
        for (platform::Transform* child : edge->transform().children()) {
            EXPECT_NEAR(child->position().y, edge->height, 1e-6f) << "on the water";
            EXPECT_NEAR(child->forward().y, -1.0f, 1e-5f) << "facing up (the quad faces its -z)";
            const glm::vec3 s = child->lossyScale();
            pieces.push_back({glm::vec2(child->position().x, child->position().z),
                              glm::normalize(glm::vec2(child->right().x, child->right().z)),
                              glm::normalize(glm::vec2(child->up().x, child->up().z)), glm::vec2(s.x, s.y),
                              child->object().name() == "Foam Corner"});
        }
        return pieces;
    }
    bool Tile(int x, int y) const {
        return map.data.Contains(x, y) && map.data(x, y) != MapStatus::k_noGround;
    }

    // Checks the foam of the board as drawn; `outerCorners` of its outline are convex.
    void ExpectFoamRound(const std::vector<Piece>& pieces, int outerCorners) {
        const float reach = edge->tileHalf + 0.1f;  // a point on the water just beyond a tile's side
        int corners = 0;
        for (const Piece& p : pieces) corners += p.corner ? 1 : 0;
        EXPECT_EQ(corners, outerCorners);
        EXPECT_EQ(corners, edge->corners());
        EXPECT_EQ(int(pieces.size()) - corners, edge->strips());
        const glm::ivec2 ways[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        for (int x = 0; x < map.boardSizeX; ++x) {
            for (int y = 0; y < map.boardSizeY; ++y) {
                const glm::vec2 cell{float(x), float(y)};
                const std::string at = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                if (!Tile(x, y)) continue;
                for (const Piece& p : pieces) EXPECT_FALSE(p.Covers(cell)) << "foam over the tile on " << at;
                for (const glm::ivec2 w : ways) {
                    if (Tile(x + w.x, y + w.y)) continue;
                    const glm::vec2 out(w);
                    int strips = 0;
                    for (const Piece& p : pieces) {
                        if (p.corner || !p.Covers(cell + out * reach)) continue;
                        ++strips;
                        EXPECT_NEAR(glm::dot(p.across, out), 1.0f, 1e-4f)
                            << at << ": the strip's bright edge lies against the tile";
                    }
                    EXPECT_EQ(strips, 1) << at << " towards (" << w.x << ", " << w.y << ")";
                    // The corner ahead of this side, walking the outline anticlockwise.
                    const glm::ivec2 a(-w.y, w.x);
                    const glm::vec2 along(a);
                    if (Tile(x + a.x, y + a.y) || Tile(x + a.x + w.x, y + a.y + w.y)) continue;
                    int found = 0;
                    const glm::vec2 tileCorner = cell + (along + out) * edge->tileHalf;
                    for (const Piece& p : pieces) {
                        if (!p.corner || !p.Covers(cell + (along + out) * reach)) continue;
                        ++found;
                        const glm::vec2 bright =
                            p.centre + 0.5f * p.size.x * p.along - 0.5f * p.size.y * p.across;
                        const glm::vec2 expected = tileCorner - (along + out) * edge->under;
                        EXPECT_NEAR(glm::distance(bright, expected), 0.0f, 1e-4f)
                            << at << ": the corner's bright point lies at the tile's corner";
                    }
                    EXPECT_EQ(found, 1) << at << ": the outer corner ahead of the side towards (" << w.x
                                        << ", " << w.y << ")";
                }
            }
        }
    }
    MapData map;
    std::shared_ptr<platform::Material> material;
    WaterEdge* edge = nullptr;
};

TEST_F(WaterEdgeTest, ARingHasFoamOutsideAndInItsHoleAndRoundedPiecesOnlyAtItsOuterCorners) {
    const std::vector<Piece> pieces = Foam(test_support::AsciiBoard({"###", "#.#", "###"}, 2));
    ExpectFoamRound(pieces, 4);
    EXPECT_EQ(edge->strips(), 8) << "four sides outside, four in the hole";
}

TEST_F(WaterEdgeTest, AnIrregularBoardWithObstaclesIsFramedSideBySide) {
    // Obstacles stand on tiles: the foam goes round them like round ground.
    const std::vector<Piece> pieces = Foam(test_support::AsciiBoard({"##..", "#o##", "..#.", "###o"}, 2));
    // The outline's corners that stick out, counted on the picture: (0, 0) at its bottom left
    // and top left, (3, 0) at its bottom right and top right, (3, 2) at both its right corners,
    // (1, 3) at its top right, (0, 3) at its top left and (0, 2) at its bottom left.
    ExpectFoamRound(pieces, 9);
}

TEST_F(WaterEdgeTest, NoBoardNoFoam) {
    EXPECT_TRUE(Foam(MapData{}).empty());
}

}  // namespace
}  // namespace tumbrix::play_test
