// Ground tiles side by side: the rows that the renderer merges into strips (a table of boards in
// ASCII), and on real GL that joined tiles look like the same tiles drawn one by one, with the
// groove shaded between them and a joined side left undrawn.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cstring>

#include "RenderTestSupport.h"
#include "platform/gl/GlBoxStrips.h"
#include "platform/gl/GlMesh.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenSize.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace platform::gl::test {
namespace {

constexpr float kTile = 0.96f;
constexpr float kReach = 0.02f;

// '#': a tile joined all round (in the strips table its neighbours are taken as given), 'c': the
// same in another colour, 't': the same but transparent, '.': none. Rows are z, columns x.
std::vector<MeshDraw> Tiles(const std::vector<std::string>& rows, const GlMesh* caps) {
    std::vector<MeshDraw> items;
    for (std::size_t z = 0; z < rows.size(); ++z) {
        for (std::size_t x = 0; x < rows[z].size(); ++x) {
            const char c = rows[z][x];
            if (c == '.') continue;
            MeshDraw d;
            d.mesh = caps;
            d.transparent = c == 't';
            d.instance.model =
                glm::scale(glm::translate(glm::mat4(1.f), glm::vec3(float(x), -1.25f, float(z))),
                           glm::vec3(kTile, 0.5f, kTile));
            d.instance.colour =
                c == 'c' ? glm::vec4(0.2f, 0.3f, 0.4f, 1.f) : glm::vec4(0.8f, 0.7f, 0.5f, 1.f);
            d.instance.uvScaleOffset = glm::vec4(1.f, 1.f, 0.f, 0.f);
            d.instance.surface = glm::vec4(0.f, 0.06f, 15.f, kReach);
            items.push_back(d);
        }
    }
    return items;
}

struct Strip {
    int z, firstX, cells;
    auto operator<=>(const Strip&) const = default;
};

class BoxStripsTest : public GlTest {};

TEST_F(BoxStripsTest, RowsOfAlikeNeighboursOnePitchApartBecomeOneStripEach) {
    const GlMesh caps = GlMesh::Upload(MakeCubeCapsGeometry());
    const GlMesh cube = GlMesh::Upload(MakeCubeGeometry());
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<Strip> strips;
        int alone;  // tile draws left as they were
    } cases[] = {
        {"one row", {"#####"}, {{0, 0, 5}}, 0},
        {"a gap splits a row", {"###.##.#"}, {{0, 0, 3}, {0, 4, 2}}, 1},
        {"rows stay apart", {"###", "###", ".##"}, {{0, 0, 3}, {1, 0, 3}, {2, 1, 2}}, 0},
        {"another colour is not merged", {"##c##c"}, {{0, 0, 2}, {0, 3, 2}}, 2},
        {"a transparent tile is not merged", {"#t#"}, {}, 3},
        {"a single tile stays a tile", {"#", ".", "#"}, {}, 2},
    };
    GlBoxStrips strips;
    std::mt19937 shuffle(7);
    for (const Case& c : cases) {
        for (bool shuffled : {false, true}) {
            std::vector<MeshDraw> items = Tiles(c.rows, &caps);
            // Something else drawn among the tiles keeps its place in front.
            MeshDraw block;
            block.mesh = &cube;
            block.instance.model = glm::translate(glm::mat4(1.f), glm::vec3(0.f, 1.f, 0.f));
            items.insert(items.begin(), block);
            if (shuffled) std::shuffle(items.begin() + 1, items.end(), shuffle);
            std::vector<glm::vec3> centres;
            for (const MeshDraw& d : items) centres.push_back(glm::vec3(d.instance.model[3]));
            const std::size_t before = items.size();

            const int merged = strips.Merge(items, centres, &caps);
            const std::string where = std::string(c.name) + (shuffled ? " (shuffled)" : "");
            ASSERT_EQ(items.size(), centres.size()) << where;
            EXPECT_EQ(items.front().mesh, &cube) << where;
            EXPECT_EQ(int(before - items.size()), merged) << where;
            std::vector<Strip> found;
            int alone = 0;
            for (std::size_t i = 0; i < items.size(); ++i) {
                const MeshDraw& d = items[i];
                EXPECT_EQ(centres[i], glm::vec3(d.instance.model[3])) << where;
                if (d.mesh != &caps) continue;
                const int cells = int(d.instance.surface.z) / 16;
                if (cells == 0) {
                    ++alone;
                    continue;
                }
                EXPECT_EQ(int(d.instance.surface.z) % 16, 15) << where;
                // The strip spans its cells from the first tile's outer edge to the last one's,
                // about their middle, with the tiles' height and depth.
                const float length = glm::length(glm::vec3(d.instance.model[0]));
                EXPECT_NEAR(length, float(cells - 1) + kTile, 1e-5f) << where;
                EXPECT_EQ(d.instance.model[1], glm::vec4(0.f, 0.5f, 0.f, 0.f)) << where;
                EXPECT_EQ(d.instance.model[2], glm::vec4(0.f, 0.f, kTile, 0.f)) << where;
                const glm::vec3 middle(d.instance.model[3]);
                const float firstX = middle.x - 0.5f * float(cells - 1);
                EXPECT_NEAR(firstX, std::round(firstX), 1e-5f) << where;
                found.push_back({int(std::lround(middle.z)), int(std::lround(firstX)), cells});
            }
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, c.strips) << where;
            EXPECT_EQ(alone, c.alone) << where;

            // The next frame with the same boxes reuses the merge: the same draws come out.
            if (!shuffled) {
                std::vector<MeshDraw> again = Tiles(c.rows, &caps);
                again.insert(again.begin(), block);
                std::vector<glm::vec3> againCentres;
                for (const MeshDraw& d : again) againCentres.push_back(glm::vec3(d.instance.model[3]));
                EXPECT_EQ(strips.Merge(again, againCentres, &caps), merged) << where;
                ASSERT_EQ(again.size(), items.size()) << where;
                for (std::size_t i = 0; i < items.size(); ++i) {
                    EXPECT_EQ(again[i].mesh, items[i].mesh) << where << " draw " << i;
                    EXPECT_EQ(std::memcmp(&again[i].instance, &items[i].instance, sizeof(MeshInstance)), 0)
                        << where << " draw " << i;
                    EXPECT_EQ(againCentres[i], centres[i]) << where << " draw " << i;
                }
            }
        }
    }
}

// A kept merge is not reused once a box changed: a tile in the middle of a row turned another
// colour splits the row, as it does merged afresh.
TEST_F(BoxStripsTest, AKeptMergeIsRedoneWhenABoxChanges) {
    const GlMesh caps = GlMesh::Upload(MakeCubeCapsGeometry());
    GlBoxStrips strips;
    const auto merge = [&](const std::vector<std::string>& rows) {
        std::vector<MeshDraw> items = Tiles(rows, &caps);
        std::vector<glm::vec3> centres(items.size());
        strips.Merge(items, centres, &caps);
        std::vector<int> cells;
        for (const MeshDraw& d : items) cells.push_back(int(d.instance.surface.z) / 16);
        std::sort(cells.begin(), cells.end());
        return cells;
    };
    EXPECT_EQ(merge({"#####"}), (std::vector<int>{5}));
    EXPECT_EQ(merge({"#####"}), (std::vector<int>{5}));
    EXPECT_EQ(merge({"##c##"}), (std::vector<int>{0, 2, 2}));
    EXPECT_EQ(merge({"#####"}), (std::vector<int>{5}));
}

class JoinedTilesTest : public RendererFixture {
protected:
    Camera* MakeCamera(Runtime& rt, glm::vec3 at, glm::vec3 target) {
        SceneObject* object = rt.CreateObject("Camera");
        object->transform().SetPosition(at);
        object->transform().LookAt(target);
        Camera* camera = object->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = kBackground;
        return camera;
    }
    // The board's tiles as the game makes them (0.96 wide, 0.5 thick, top at 0), each joined to
    // the tiles beside it when `join`.
    void MakeBoard(Runtime& rt, const std::vector<std::string>& rows, bool join,
                   const std::shared_ptr<Material>& material = nullptr) {
        auto ground = material;
        if (!ground) {
            ground = std::make_shared<Material>();
            ground->color = kGround;
            ground->shadedBevel = 0.06f;
        }
        const auto at = [&](int x, int z) {
            return z >= 0 && z < int(rows.size()) && x >= 0 && x < int(rows[z].size()) && rows[z][x] == '#';
        };
        for (int z = 0; z < int(rows.size()); ++z) {
            for (int x = 0; x < int(rows[z].size()); ++x) {
                if (!at(x, z)) continue;
                SceneObject* tile = rt.CreateObject("Tile");
                tile->transform().SetPosition({float(x), -0.25f, float(z)});
                tile->transform().SetLocalScale({kTile, 0.5f, kTile});
                MeshRenderer* r = tile->AddComponent<MeshRenderer>();
                r->SetSharedMaterial(ground);
                if (!join) continue;
                r->joinReach = kReach;
                r->joinedSides =
                    std::uint8_t((at(x + 1, z) ? kBoxSidePlusX : 0) | (at(x - 1, z) ? kBoxSideMinusX : 0) |
                                 (at(x, z + 1) ? kBoxSidePlusZ : 0) | (at(x, z - 1) ? kBoxSideMinusZ : 0));
            }
        }
    }
    RgbaImage Draw() {
        renderer_->DrawFrame(CollectRenderFrame());
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        return ReadWindow();
    }
    static int Brightness(const RgbaImage& image, const Camera& camera, glm::vec3 point) {
        const glm::vec3 s = camera.WorldToScreenPoint(point);
        const Rgba8 c = image.At(int(s.x), kHeight - 1 - int(s.y));
        return int(c.r) + int(c.g) + int(c.b);
    }
    // The darkest pixel within one pixel of where `point` falls.
    static int DarkestNear(const RgbaImage& image, const Camera& camera, glm::vec3 point) {
        const glm::vec3 s = camera.WorldToScreenPoint(point);
        int darkest = 3 * 255;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const Rgba8 c = image.At(int(s.x) + dx, kHeight - 1 - (int(s.y) + dy));
                darkest = std::min(darkest, int(c.r) + int(c.g) + int(c.b));
            }
        }
        return darkest;
    }

    static constexpr glm::vec4 kBackground{0.1f, 0.2f, 0.5f, 1.f};
    static constexpr glm::vec4 kGround{0.8f, 0.75f, 0.6f, 1.f};
};

TEST_F(JoinedTilesTest, JoinedTilesLookLikeTheTilesOneByOneWithTheGrooveShadedBetweenThem) {
    const std::vector<std::string> board = {
        "######", "##.###", "######", "######", "####..",
    };
    const glm::vec3 eye(2.5f, 6.f, -3.f), target(2.5f, 0.f, 2.2f);
    RgbaImage pictures[2];
    int instances[2] = {0, 0};
    for (bool join : {false, true}) {
        Runtime rt;
        const Camera* camera = MakeCamera(rt, eye, target);
        MakeBoard(rt, board, join);
        pictures[join] = Draw();
        instances[join] = renderer_->LastFrameStats().meshInstances;
        SaveFrameIfAsked(join ? "tiles-joined" : "tiles-one-by-one");
        if (!join) continue;
        // Every cell boundary between two tiles is a groove, darker than the tiles' tops on
        // either side; where a tile meets the hole or the board's edge there is none to shade.
        for (int z = 0; z < int(board.size()); ++z) {
            for (int x = 0; x + 1 < int(board[z].size()); ++x) {
                if (board[z][x] != '#' || board[z][x + 1] != '#') continue;
                const int top = std::min(Brightness(pictures[1], *camera, {x + 0.25f, 0.f, float(z)}),
                                         Brightness(pictures[1], *camera, {x + 0.75f, 0.f, float(z)}));
                EXPECT_LT(DarkestNear(pictures[1], *camera, {x + 0.5f, 0.f, float(z)}), top * 85 / 100)
                    << "groove east of " << x << "," << z;
            }
        }
        for (int z = 0; z + 1 < int(board.size()); ++z) {
            for (int x = 0; x < int(board[z].size()); ++x) {
                if (board[z][x] != '#' || board[z + 1][x] != '#') continue;
                const int top = std::min(Brightness(pictures[1], *camera, {float(x), 0.f, z + 0.25f}),
                                         Brightness(pictures[1], *camera, {float(x), 0.f, z + 0.75f}));
                EXPECT_LT(DarkestNear(pictures[1], *camera, {float(x), 0.f, z + 0.5f}), top * 85 / 100)
                    << "groove north of " << x << "," << z;
            }
        }
    }
    // The tiles joined all round in a row, (3, 2)-(4, 2) and (1, 3)-(3, 3), are drawn as two
    // strips: three instances fewer.
    EXPECT_EQ(instances[0], 27);
    EXPECT_EQ(instances[1], instances[0] - 3);
    // Over each tile's top, bevels included, the two pictures agree (the groove's shading spreads
    // over the pixel at its edge, so the points keep a pixel clear of it).
    Runtime rt;
    const Camera* camera = MakeCamera(rt, eye, target);
    for (int z = 0; z < int(board.size()); ++z) {
        for (int x = 0; x < int(board[z].size()); ++x) {
            if (board[z][x] != '#') continue;
            for (float dx : {-0.43f, -0.3f, 0.f, 0.3f, 0.43f}) {
                for (float dz : {-0.43f, -0.3f, 0.f, 0.3f, 0.43f}) {
                    const glm::vec3 s = camera->WorldToScreenPoint({x + dx, 0.f, z + dz});
                    const int px = int(s.x), py = kHeight - 1 - int(s.y);
                    EXPECT_TRUE(Near(pictures[1].At(px, py), pictures[0].At(px, py), 6))
                        << "tile " << x << "," << z << " at " << dx << "," << dz;
                }
            }
        }
    }
}

// Seen close, a long board reaches far past the screen's sides: the tiles out of view are not
// drawn, and every tile that reaches into the view is, up to the screen's edges.
TEST_F(JoinedTilesTest, TilesOutOfViewAreNotDrawnAndEveryOneInViewIs) {
    const std::vector<std::string> board(3, std::string(60, '#'));
    Runtime rt;
    // Looking nearly straight down, so the screen's sides cut through tiles whose middles lie
    // out of view.
    const Camera* camera = MakeCamera(rt, {30.4f, 3.f, 0.9f}, {30.4f, 0.f, 1.f});
    MakeBoard(rt, board, true);
    const RgbaImage picture = Draw();
    SaveFrameIfAsked("tiles-culled");
    // 60 edge tiles on each of the outer rows and the middle row's strip (its two ends apart):
    // most of the outer rows lie out of view.
    EXPECT_LT(renderer_->LastFrameStats().meshInstances, 60);
    const auto onScreen = [&](glm::vec3 point) {
        const glm::vec3 s = camera->WorldToScreenPoint(point);
        return s.z > 0.f && s.x >= 1.f && s.x <= kWidth - 2.f && s.y >= 1.f && s.y <= kHeight - 2.f;
    };
    int seen = 0, seenOfTilesCentredOutOfView = 0;
    for (int z = 0; z < 3; ++z) {
        for (int x = 0; x < 60; ++x) {
            for (float dx : {-0.4f, -0.3f, -0.15f, 0.f, 0.15f, 0.3f, 0.4f}) {
                if (!onScreen({x + dx, 0.f, float(z)})) continue;
                ++seen;
                if (!onScreen({float(x), 0.f, float(z)})) ++seenOfTilesCentredOutOfView;
                // Ground, the groove's shade included, and not the background (204).
                EXPECT_GT(Brightness(picture, *camera, {x + dx, 0.f, float(z)}), 280)
                    << "tile " << x << "," << z << " at " << dx;
            }
        }
    }
    EXPECT_GT(seen, 20);
    EXPECT_GT(seenOfTilesCentredOutOfView, 0);  // the edges are looked at
}

// The ground's tops take their texture by their place on the board: with a texture of four
// tiles side by side (here four reds, darkest on the left) at a scale of a quarter, each cell of a
// row shows its own quarter, the cell four along shows the same again, and a row drawn as one
// strip shows what the tiles drawn one by one show.
TEST_F(JoinedTilesTest, TheTopsShowTheTextureTileOfTheirPlaceOnTheBoardJoinedOrNot) {
    constexpr int kCell = 16;
    RgbaImage atlas(4 * kCell, 4 * kCell);
    for (int y = 0; y < atlas.height; ++y)
        for (int x = 0; x < atlas.width; ++x)
            atlas.Set(x, y, Rgba8{std::uint8_t(60 + 60 * (x / kCell)), 120, 120, 255});
    constexpr int kAtlas = 7001;
    renderer_->SetGeneratedTexture(kAtlas, atlas);
    auto ground = std::make_shared<Material>();
    ground->shadedBevel = 0.06f;
    ground->SetTexture("_MainTex", TextureRef{"", kAtlas});
    ground->SetTextureScale("_MainTex", {0.25f, 0.25f});
    const std::vector<std::string> board = {"########", "########", "########"};
    const glm::vec3 eye(3.5f, 9.f, -0.5f), target(3.5f, 0.f, 1.f);
    RgbaImage pictures[2];
    for (bool join : {false, true}) {
        Runtime rt;
        const Camera* camera = MakeCamera(rt, eye, target);
        MakeBoard(rt, board, join, ground);
        pictures[join] = Draw();
        const auto red = [&](int x) {
            const glm::vec3 s = camera->WorldToScreenPoint({float(x), 0.f, 1.f});
            return int(pictures[join].At(int(s.x), kHeight - 1 - int(s.y)).r);
        };
        const std::string how = join ? "joined" : "one by one";
        for (int x = 0; x < 3; ++x)
            EXPECT_LT(red(x) + 20, red(x + 1)) << how << ": cell " << x << " and the next";
        for (int x = 0; x < 4; ++x)
            EXPECT_NEAR(red(x), red(x + 4), 8) << how << ": cell " << x << " and four on";
    }
    Runtime rt;
    const Camera* camera = MakeCamera(rt, eye, target);
    for (int x = 0; x < 8; ++x) {
        for (float d : {-0.3f, 0.f, 0.3f}) {
            const glm::vec3 s = camera->WorldToScreenPoint({x + d, 0.f, 1.f + d});
            const int px = int(s.x), py = kHeight - 1 - int(s.y);
            EXPECT_TRUE(Near(pictures[1].At(px, py), pictures[0].At(px, py), 6))
                << "tile " << x << " at " << d;
        }
    }
}

TEST_F(JoinedTilesTest, AJoinedSideIsNotDrawnAndAnotherSideIs) {
    // One tile seen from its +x side, low: joined there, that side shows the background through
    // it; joined on -x only, the same side is drawn lit.
    struct Case {
        std::uint8_t sides;
        bool sideDrawn;
    } cases[] = {{kBoxSidePlusX, false}, {kBoxSideMinusX, true}, {0, true}};
    for (const Case& c : cases) {
        Runtime rt;
        const Camera* camera = MakeCamera(rt, {4.f, 0.f, 0.f}, {0.f, 0.f, 0.f});
        SceneObject* tile = rt.CreateObject("Tile");
        tile->transform().SetLocalScale({kTile, 1.f, kTile});
        MeshRenderer* r = tile->AddComponent<MeshRenderer>();
        auto ground = std::make_shared<Material>();
        ground->color = kGround;
        r->SetSharedMaterial(ground);
        r->joinReach = kReach;
        r->joinedSides = c.sides;
        const RgbaImage picture = Draw();
        const glm::vec3 s = camera->WorldToScreenPoint({0.48f, 0.f, 0.f});
        const Rgba8 middle = picture.At(int(s.x), kHeight - 1 - int(s.y));
        if (c.sideDrawn) {
            EXPECT_TRUE(Near(middle, Lit(kGround, {1, 0, 0}), 4)) << int(c.sides);
        } else {
            // Through the missing side: the far side's inner face is turned away, so only the
            // background shows.
            EXPECT_TRUE(Near(middle, ToRgba8(kBackground), 2)) << int(c.sides);
        }
    }
}

}  // namespace
}  // namespace platform::gl::test
