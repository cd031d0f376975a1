// The capture tools as a capture session places them (tumbrix --capture-folder): the cameras of
// the main menu and the play scene carry CameraImage and one ScreenCapture registers; the
// capture keys take Ctrl, so the play scene's "s" only rolls the block and Ctrl+S only captures;
// the transparent captures are numbered on across scene loads and across runs; outside a session
// the scenes carry none of it. Real scenes, keys through the input layer.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "capture/CameraImage.h"
#include "capture/CaptureFiles.h"
#include "capture/ScreenCapture.h"
#include "levels/LevelControl.h"
#include "levels/MapName.h"
#include "platform/render/Camera.h"
#include "play/GameManager.h"
#include "scenes/CaptureObjects.h"
#include "scenes/GameScene.h"
#include "tests/frontend/MenuFixture.h"

namespace tumbrix::menu_test {
namespace {

using Names = std::vector<std::string>;

// The session flag and the capture folder are global settings, not part of a scene. The fixture
// sets them before a test calls Start, because the tools are placed while a scene is being built,
// and clears them afterwards so that other tests build their scenes without the tools.
class CaptureSessionTest : public MenuFixture {
protected:
    void SetUp() override {
        // The base goes first because the capture folder lies inside its folder_.
        MenuFixture::SetUp();
        SetCaptureSession(true);
        CaptureFiles::SetFolder(folder_ / "shots");
        gameScene = [](platform::Runtime& r) { BuildGameScene(r); };
    }
    void TearDown() override {
        SetCaptureSession(false);
        CaptureFiles::SetFolder({});
        MenuFixture::TearDown();
    }
    // Needs a started menu, since it loads the play scene into the running runtime. It picks Easy
    // level 0 each time.
    void EnterPlay() {
        LevelControl::Instance()->difficultType = MapName::MapType::Easy;
        LevelControl::Instance()->currentLevel = 0;
        runtime().LoadSceneNow("GameScene");
        backend().RunFrames(3);
    }
    void BackToMenu() {
        runtime().LoadSceneNow("MainMenu");
        backend().RunFrames(3);
    }
    // Ctrl goes down before the key and up after it, so the key press is seen with the modifier
    // held. The frames that follow give the capture time to reach the folder before Shots lists
    // it.
    void Ctrl(const char* key) {
        backend().KeyDown("left ctrl");
        backend().PressKey(key);
        backend().KeyUp("left ctrl");
        backend().RunFrames(4);
    }
    void Plain(const char* key) {
        backend().PressKey(key);
        backend().RunFrames(8);
    }
    // The error code makes a folder that does not exist yet read as an empty list instead of
    // throwing. Directory order is unspecified, hence the sort. It compares text, so
    // "Capture-10.png" would come before "Capture-2.png"; the tests here stay below ten.
    Names Shots() const {
        Names names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder_ / "shots", ec))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Null has two meanings here: there is no main camera, or it carries no CameraImage.
    static CameraImage* MainCameraImage() {
        platform::Camera* camera = platform::Camera::main();
        return camera != nullptr ? camera->object().GetComponent<CameraImage>() : nullptr;
    }
};

TEST_F(CaptureSessionTest, TheMenuAndThePlaySceneCarryTheToolsOnlyInASession) {
    Start();
    CameraImage* menuImage = MainCameraImage();
    ASSERT_NE(menuImage, nullptr) << "the menu's camera is captured";
    EXPECT_EQ(menuImage->keyModifier, platform::KeyModifier::Ctrl);
    ASSERT_NE(ScreenCapture::share, nullptr);
    // Remembered so that the check after the scene change can tell the same object from a new one
    // in its place.
    ScreenCapture* registered = ScreenCapture::share;
    EXPECT_EQ(registered->keyModifier, platform::KeyModifier::Ctrl);

    EnterPlay();
    ASSERT_NE(MainCameraImage(), nullptr) << "the play scene's camera is captured";
    EXPECT_EQ(ScreenCapture::share, registered) << "the first ScreenCapture stays the registered one";
    int screenCaptures = 0;
    // Objects already asked to be destroyed are left out, since a surplus ScreenCapture may still
    // be listed while it waits to go. Each comparison adds 0 or 1 to the count.
    for (platform::SceneObject* o : runtime().Objects())
        screenCaptures += o->GetComponent<ScreenCapture>() != nullptr && !o->destroyRequested();
    EXPECT_EQ(screenCaptures, 1);

    // The flag is cleared before the second Start, so both scenes are built again outside a
    // session.
    SetCaptureSession(false);
    Start();
    EXPECT_EQ(MainCameraImage(), nullptr);
    EXPECT_EQ(ScreenCapture::share, nullptr);
    EnterPlay();
    EXPECT_EQ(MainCameraImage(), nullptr);
    EXPECT_EQ(ScreenCapture::share, nullptr);
}

TEST_F(CaptureSessionTest, CaptureKeysTakeCtrlSoThePlayKeysKeepTheirMeaning) {
    Start();
    EnterPlay();
    GameManager* game = Get("GameManager").GetComponent<GameManager>();
    ASSERT_NE(game, nullptr);

    Ctrl("s");
    EXPECT_EQ(Shots(), Names{"Capture-0.png"});
    EXPECT_EQ(game->stepCount, 0) << "Ctrl+S rolls nothing";
    Ctrl("c");
    // "Mac-0" and not "Mac-1": the two tools count separately, so the Ctrl+S capture has not moved
    // the number used by Ctrl+C.
    EXPECT_EQ(Shots(), (Names{"Capture-0.png", "Mac-0.png"}));
    EXPECT_EQ(game->stepCount, 0);

    Plain("s");
    EXPECT_EQ(game->stepCount, 1) << "\"s\" rolls the block as in any game";
    Plain("c");
    Plain("q");
    EXPECT_EQ(Shots(), (Names{"Capture-0.png", "Mac-0.png"})) << "plain keys capture nothing";
    // The count still stands at 1 from the single Ctrl+S, so plain "q" has not reset it; Ctrl+Q
    // below takes it to 0.
    EXPECT_EQ(MainCameraImage()->count, 1) << "and reset nothing";

    Ctrl("q");
    EXPECT_EQ(MainCameraImage()->count, 0);
    EXPECT_EQ(ScreenCapture::share->count, 0);
}

// The menu and the play scene have different cameras, each with its own CameraImage, so the number
// must pass from one to the next. The first run takes 0 in the menu, 1 in play and 2 back in the
// menu; the second run goes on with 3 and 4.
TEST_F(CaptureSessionTest, TransparentCapturesAreNumberedOnAcrossSceneLoadsAndRuns) {
    Start();
    Ctrl("s");
    EnterPlay();
    Ctrl("s");
    BackToMenu();
    Ctrl("s");
    EXPECT_EQ(Shots(), (Names{"Capture-0.png", "Capture-1.png", "Capture-2.png"}))
        << "no scene's capture overwrites another's";

    backend().Shutdown();  // the app quits: the counter is stored
    Restart();
    Ctrl("s");
    EnterPlay();
    Ctrl("s");
    EXPECT_EQ(Shots(),
              (Names{"Capture-0.png", "Capture-1.png", "Capture-2.png", "Capture-3.png", "Capture-4.png"}));
}

}  // namespace
}  // namespace tumbrix::menu_test
