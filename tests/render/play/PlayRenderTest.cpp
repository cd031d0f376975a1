// The play scene as a player sees it, drawn by the desktop backend on Mesa's software GL (SDL's
// offscreen driver): a level screenshot shows the board's tiles, an obstacle, the block, the goal's
// glowing inset, the water and the top bar where they must be, from the home view and after
// orbiting the camera with the right mouse button, and the block's shadow on the tile beside it.
// Pixels are checked where the scene's own camera puts the board's points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MapData.h"
#include "levels/FileManager.h"
#include "levels/LevelControl.h"
#include "levels/MapName.h"
#include "levels/MapSavedData.h"
#include "levels/ResourceText.h"
#include "platform/image/PngCodec.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "play/CameraControl.h"
#include "play/CubeAction.h"
#include "play/GUI_Manager.h"
#include "play/GameManager.h"
#include "play/ObstacleLook.h"
#include "scenes/GameScene.h"
#include "tests/core/AsciiBoard.h"

namespace tumbrix {
namespace {

namespace fs = std::filesystem;
using platform::Rgba8;
using platform::RgbaImage;

constexpr int kWidth = 960;
constexpr int kHeight = 540;

std::string Str(Rgba8 p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

// Resident memory of this process in KB (Linux: /proc/self/statm, pages).
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

class PlayRender : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir = fs::temp_directory_path() / ("tumbrix-play-render-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "levels/1-Easy");
        // A 7 x 5 board with one obstacle on (2, 2); the block stands on (1, 1), the goal on (5, 3).
        MapData board = test_support::AsciiBoard({"#######", "#######", "##o####", "#######", "#######"}, 2,
                                                 {1, 1, 0}, {5, 3, 0});
        MapSavedData record;
        record.ConvertFrom(board);
        FileManager::Save(record, (dir / "levels/1-Easy/EasyBoard-0000.json").string(), false);
        SetResourceRoot((dir / "levels").string());

        platform::sdl::BackendConfig config;
        config.width = kWidth;
        config.height = kHeight;
        config.prefsFolder = dir / "prefs";
        config.resourcesFolder = fs::path(TUMBRIX_SOURCE_DIR) / "Assets/Resources";
        config.generatedFolder = TUMBRIX_GENERATED_DIR;
        config.fixedDeltaTime = 1.0f / 30.0f;
        config.randomSeed = 1;
        backend = platform::sdl::SdlBackend::Create(config);
        ASSERT_NE(backend, nullptr);
        if (auto table = platform::Resources::Current().ReadText("Localization"))
            platform::Localization::Current().LoadFromText(*table);
        platform::Runtime& rt = backend->runtime();
        rt.RegisterScene("GameScene", &BuildGameScene);
        LevelControl::Instance()->difficultType = MapName::MapType::Easy;
        LevelControl::Instance()->currentLevel = 0;
        rt.LoadSceneNow("GameScene");
        backend->SetInputSource([this](std::vector<platform::InputEvent>& events) {
            if (script.empty()) return;
            for (auto& e : script.front()) events.push_back(e);
            script.erase(script.begin());
        });
        Steps(45);  // 1.5 s: the glide home is long over
    }
    void TearDown() override {
        if (backend) backend->Finish();
        backend.reset();
        SetResourceRoot("");
        fs::remove_all(dir);
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(backend->Step());
    }
    RgbaImage Shot(const std::string& name) {
        const fs::path file = dir / name;
        EXPECT_TRUE(backend->SaveScreenshot(file.string()));
        auto image = platform::LoadImageFile(file.string());
        EXPECT_TRUE(image.has_value()) << file;
        // Kept for a look by hand when asked: TUMBRIX_KEEP_SHOTS=folder.
        if (const char* keep = std::getenv("TUMBRIX_KEEP_SHOTS"))
            fs::copy_file(file, fs::path(keep) / name, fs::copy_options::overwrite_existing);
        return image ? *image : RgbaImage{};
    }
    // The pixel where the scene's camera shows scene point `p` (screen origin bottom-left).
    Rgba8 At(const RgbaImage& image, glm::vec3 p) const {
        const glm::vec3 s = platform::Camera::main()->WorldToScreenPoint(p);
        const int x = int(s.x), y = kHeight - 1 - int(s.y);
        EXPECT_TRUE(x >= 0 && y >= 0 && x < image.width && y < image.height) << "off the screen";
        if (!(x >= 0 && y >= 0 && x < image.width && y < image.height)) return {};
        return image.At(x, y);
    }
    // A point of the button's face above its caption.
    Rgba8 AtButton(const RgbaImage& image, const platform::Button* button) const {
        const platform::UIRoot* root = platform::UIRoot::Of(button->transform());
        const glm::vec2 local(root->transform().InverseTransformPoint(button->transform().position()));
        const glm::vec2 s = root->RootToScreen(local + glm::vec2(0.0f, 24.0f));
        return image.At(int(s.x), kHeight - 1 - int(s.y));
    }

    // Every thing of the scene in its own colour.
    void ExpectTheLevelShows(const RgbaImage& image) {
        const Rgba8 block = At(image, {1.0f, 1.0f, 1.0f});
        EXPECT_TRUE(block.r > 140 && block.r > block.g + 50 && block.g > 50 && block.b < 90)
            << "block " << Str(block);
        const Rgba8 ground = At(image, {4.0f, 0.0f, 1.0f});
        EXPECT_TRUE(ground.r > 140 && ground.g > 120 && ground.b > 80 && ground.r > ground.b + 25)
            << "ground " << Str(ground);
        // The obstacle on (2, 2): a crate (reddish wood, its top a cell up) or a rock (grey stone,
        // lower), as its cell picks.
        const ObstacleLook* look = backend->runtime().FindComponent<ObstacleLook>();
        ASSERT_NE(look, nullptr) << "no obstacle";
        const bool rock = look->showsRock();
        const Rgba8 obstacle = At(image, {2.0f, rock ? 0.72f : 1.0f, 2.0f});  // the top of it
        if (rock) {
            EXPECT_TRUE(std::abs(int(obstacle.r) - int(obstacle.b)) < 30 && obstacle.r > 70 &&
                        obstacle.r < 220)
                << "rock " << Str(obstacle);
        } else {
            EXPECT_TRUE(obstacle.r > obstacle.g + 25 && obstacle.g >= obstacle.b && obstacle.r < 210)
                << "crate " << Str(obstacle);
        }
        const Rgba8 goal = At(image, {5.0f, 0.0f, 3.0f});  // the inset glowing in its tile
        // Its glow fades to 0.3 and back every 3 seconds: green over the tile even at its faintest.
        EXPECT_TRUE(goal.g > 180 && goal.g > goal.r + 20 && goal.g > goal.b + 30) << "goal " << Str(goal);
        const Rgba8 water = At(image, {-2.5f, -0.9f, 2.0f});  // beside the board
        EXPECT_TRUE(water.b > water.r + 40 && water.b > 90) << "water " << Str(water);
    }

    fs::path dir;
    std::unique_ptr<platform::sdl::SdlBackend> backend;
    std::vector<std::vector<platform::InputEvent>> script;
};

// With a fixed time step the loop never sleeps and the offscreen driver never blocks in the swap:
// unless each presented frame is retired, the driver queues them all (about 0.4 MB a frame here).
TEST_F(PlayRender, AFixedStepRunRetiresItsFramesAndStaysFlatInMemory) {
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer holds freed blocks back (its quarantine), so resident memory grows
    // with every allocation the driver makes and frees: nothing to read from it here.
    GTEST_SKIP() << "resident memory is not the program's own under the address sanitizer";
#endif
    Steps(30);  // caches and driver pools warm
    const long before = ResidentKb();
    Steps(150);
    const long grown = ResidentKb() - before;
    EXPECT_LT(grown, 16 * 1024) << "resident memory grew by " << grown << " KB over 150 frames";
}

TEST_F(PlayRender, TheHomeViewShowsBoardBlockGoalWaterAndTopBar) {
    const RgbaImage image = Shot("play-home.png");
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    ExpectTheLevelShows(image);

    GUI_Manager* gui = backend->runtime().FindComponent<GUI_Manager>();
    ASSERT_NE(gui, nullptr);
    for (const platform::Button* b : {gui->optionButton, gui->restartButton, gui->homeButton}) {
        const Rgba8 face = AtButton(image, b);
        EXPECT_TRUE(face.r > 200 && face.g > 150 && face.b < 150) << b->object().name() << " " << Str(face);
    }
    const Rgba8 bar = image.At(kWidth / 2 + 150, 8);  // the strip beside the move counter
    EXPECT_TRUE(bar.r < 90 && bar.g < 120 && bar.b > bar.r) << "top bar " << Str(bar);
}

TEST_F(PlayRender, TheStandingBlocksShadowDarkensTheTileBesideIt) {
    // The sun stands high on the left, on the camera's side: the shadow of the block standing on
    // (1, 1) falls to the right and back, over the tile (2, 1). Its point (1.75, 1.05) lies in
    // the shadow and clear of the obstacle's contact shade; (4, 1.05) lies in full sunlight.
    const RgbaImage image = Shot("play-shadow.png");
    const Rgba8 shaded = At(image, {1.75f, 0.0f, 1.05f});
    const Rgba8 lit = At(image, {4.0f, 0.0f, 1.05f});
    EXPECT_TRUE(lit.r > 150 && lit.r > lit.b + 25) << "sunlit ground " << Str(lit);
    EXPECT_LT(shaded.r, lit.r * 0.75f) << "shadowed " << Str(shaded) << " against sunlit " << Str(lit);
    EXPECT_LT(shaded.g, lit.g * 0.75f);
    // Still the ground's colour, only darker: a shadow, not a hole.
    EXPECT_GT(shaded.r, lit.r * 0.3f);
    EXPECT_GT(shaded.r, shaded.b);
}

TEST_F(PlayRender, AfterOrbitingTheSameThingsShowFromTheSide) {
    const glm::vec3 blockBefore = platform::Camera::main()->WorldToScreenPoint({1.0f, 1.0f, 1.0f});
    // Right button held and dragged 750 pixels to the right over 25 frames: a 30-degree orbit.
    script.push_back({platform::PointerMoveEvent{{300.0f, 300.0f}},
                      platform::ButtonDownEvent{platform::PointerButton::Secondary}});
    for (int i = 1; i <= 25; ++i)
        script.push_back({platform::PointerMoveEvent{{300.0f + 30.0f * float(i), 300.0f}}});
    script.push_back({platform::ButtonUpEvent{platform::PointerButton::Secondary}});
    Steps(30);
    const glm::vec3 blockAfter = platform::Camera::main()->WorldToScreenPoint({1.0f, 1.0f, 1.0f});
    EXPECT_GT(glm::length(glm::vec2(blockAfter - blockBefore)), 30.0f) << "the camera has moved round";
    const RgbaImage image = Shot("play-orbit.png");
    ExpectTheLevelShows(image);
}

// The options open over the board: their card is solid, its face the same colour over a tile and
// over the water, and nothing of the board shows through it.
TEST_F(PlayRender, AnOpenPanelsCardHidesTheBoardBehindIt) {
    script.push_back({platform::KeyDownEvent{"escape"}});
    script.push_back({platform::KeyUpEvent{"escape"}});
    Steps(30);
    GUI_Manager* gui = backend->runtime().FindComponent<GUI_Manager>();
    ASSERT_NE(gui, nullptr);
    ASSERT_TRUE(gui->OptionMenu->activeSelf());
    const RgbaImage image = Shot("play-options.png");
    const platform::Transform* card = gui->OptionMenu->transform().Find("Card");
    ASSERT_NE(card, nullptr);
    const platform::UIRoot* root = platform::UIRoot::Of(*card);
    const glm::vec2 half = card->object().GetComponent<platform::Sprite>()->size * 0.5f;
    // The card's corners, inside its rounded edge and clear of every button: the lower left lies
    // over the board, the upper right over the water.
    for (const glm::vec2 corner : {glm::vec2(-1.0f, -1.0f), glm::vec2(1.0f, 1.0f), glm::vec2(-1.0f, 1.0f)}) {
        const glm::vec3 world = card->TransformPoint(glm::vec3(corner * (half - glm::vec2(40.0f)), 0.0f));
        const glm::vec2 s = root->RootToScreen(glm::vec2(root->transform().InverseTransformPoint(world)));
        const Rgba8 p = image.At(int(s.x), kHeight - 1 - int(s.y));
        EXPECT_TRUE(std::abs(p.r - 247) <= 3 && std::abs(p.g - 242) <= 3 && std::abs(p.b - 230) <= 3)
            << "card at (" << corner.x << ", " << corner.y << "): " << Str(p);
    }
}

}  // namespace
}  // namespace tumbrix
