// CameraImage driven by its keys on the headless backend: "s" writes numbered transparent PNGs at
// the end of the frame, "q" restarts the numbering (a save of the same frame then takes 0), the
// counter is stored at quit and goes on in the next run, a negative one starts from 0, a capture
// that cannot be written is not counted, no camera writes nothing, and only plain file names are
// written, inside the captures' folder (an option's, or the game's data folder).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture/CameraImage.h"
#include "capture/zzTransparencyCapture.h"
#include "levels/FileManager.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Camera.h"
#include "platform/runtime/SceneObject.h"
#include "platform/store/PreferenceStore.h"
#include "tests/capture/CaptureFixture.h"

namespace tumbrix::capture_test {
namespace {

using Names = std::vector<std::string>;

class CameraImageTest : public CaptureTest {
protected:
    void SetUp() override {
        CaptureTest::SetUp();
        settings.screenSize = {64, 48};
    }
    CameraImage* AddCameraImage(bool withCamera = true) {
        platform::SceneObject* object = runtime().CreateObject("Main Camera");
        if (withCamera) object->AddComponent<platform::Camera>()->taggedMain = true;
        CameraImage* image = object->AddComponent<CameraImage>();
        backend().RunFrames(1);
        return image;
    }
    void Press(const char* key) {
        backend().PressKey(key);
        backend().RunFrames(2);
    }
};

TEST_F(CameraImageTest, EachSaveWritesTheNextNumberedTransparentPicture) {
    CameraImage* image = AddCameraImage();
    EXPECT_EQ(image->filename, "Capture-");
    EXPECT_EQ(image->count, 0);
    Press("s");
    EXPECT_EQ(ShotFiles(), Names{"Capture-0.png"});
    EXPECT_EQ(image->count, 1);
    Press("s");
    Press("a");  // another key does nothing
    EXPECT_EQ(ShotFiles(), (Names{"Capture-0.png", "Capture-1.png"}));
    EXPECT_EQ(image->count, 2);

    const auto picture = ReadShot("Capture-1.png");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 64);
    EXPECT_EQ(picture->height, 48);
    // The null renderer draws nothing: everything is background, so everything is transparent.
    for (std::size_t i = 3; i < picture->pixels.size(); i += 4)
        ASSERT_EQ(picture->pixels[i], 0) << "pixel " << i / 4;
}

TEST_F(CameraImageTest, TheSaveIsNamedAtTheEndOfTheFrameSoAResetInTheSameFrameNumbersItZero) {
    CameraImage* image = AddCameraImage();
    Press("s");
    Press("s");
    Press("s");
    ASSERT_EQ(image->count, 3);
    logLines.clear();
    backend().Events({platform::KeyDownEvent{"s"}, platform::KeyDownEvent{"q"}});
    backend().RunFrames(1);
    EXPECT_EQ(image->count, 1) << "Capture-0.png written after the reset, counted";
    EXPECT_EQ(ShotFiles(), (Names{"Capture-0.png", "Capture-1.png", "Capture-2.png"})) << "no Capture-3.png";
    EXPECT_TRUE(Logged("CameraImage", "Reset Count"));
    backend().Events({platform::KeyUpEvent{"s"}, platform::KeyUpEvent{"q"}});
    Press("s");
    EXPECT_EQ(image->count, 2);
    Press("q");
    EXPECT_EQ(image->count, 0);
}

TEST_F(CameraImageTest, TheCounterIsStoredAtQuitAndTheNextRunGoesOn) {
    AddCameraImage();
    Press("s");
    Press("s");
    EXPECT_EQ(backend().preferences().HasKey("Capture-"), false) << "stored when the app quits, not before";
    Restart();
    EXPECT_EQ(StoredInt("Capture-"), 2);

    CameraImage* image = AddCameraImage();
    EXPECT_EQ(image->count, 2);
    Press("s");
    EXPECT_EQ(ShotFiles(), (Names{"Capture-0.png", "Capture-1.png", "Capture-2.png"}));
    Restart();
    EXPECT_EQ(StoredInt("Capture-"), 3);
}

TEST_F(CameraImageTest, ANegativeStoredCounterStartsFromZero) {
    backend().preferences().SetInt("Capture-", -7);
    CameraImage* image = AddCameraImage();
    EXPECT_EQ(image->count, 0);
    Press("s");
    EXPECT_EQ(ShotFiles(), Names{"Capture-0.png"});
}

TEST_F(CameraImageTest, ACaptureThatCannotBeWrittenIsLoggedAndNotCounted) {
    // A file where the captures' folder should be.
    std::FILE* blocker = std::fopen(shots().string().c_str(), "wb");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
    CameraImage* image = AddCameraImage();
    logLines.clear();
    Press("s");
    EXPECT_EQ(image->count, 0) << "the next capture takes the same number";
    EXPECT_TRUE(Logged("Capture", "capture folder"));
}

TEST_F(CameraImageTest, AnObjectWithoutACameraSavesNothing) {
    CameraImage* image = AddCameraImage(false);
    EXPECT_TRUE(Logged("CameraImage", "has no camera"));
    EXPECT_EQ(CameraImage::zzTransparencyCapture::lCamera, nullptr);
    Press("s");
    EXPECT_TRUE(ShotFiles().empty());
    EXPECT_EQ(image->count, 0);
}

TEST_F(CameraImageTest, OnlyPlainFileNamesInsideTheCaptureFolderAreWritten) {
    AddCameraImage();
    for (const char* name :
         {"../escape.png", "/tmp/escape.png", "sub/dir.png", "back\\slash.png", "", ".", ".."}) {
        logLines.clear();
        EXPECT_FALSE(CameraImage::zzTransparencyCapture::captureScreenshot(name)) << "\"" << name << "\"";
        EXPECT_TRUE(Logged("Capture", "plain file name")) << "\"" << name << "\"";
    }
    EXPECT_TRUE(ShotFiles().empty());
    EXPECT_FALSE(std::filesystem::exists(folder() / "escape.png"));
    EXPECT_TRUE(CameraImage::zzTransparencyCapture::captureScreenshot("My Shot (1).png"));
    EXPECT_EQ(ShotFiles(), Names{"My Shot (1).png"});
}

TEST_F(CameraImageTest, WithoutAFolderOptionTheCapturesGoToTheGamesDataFolder) {
    CaptureFiles::SetFolder({});
    FileManager::SetDocumentFolder((folder() / "data").string());
    AddCameraImage();
    Press("s");
    FileManager::SetDocumentFolder("");
    EXPECT_TRUE(std::filesystem::is_regular_file(folder() / "data" / "Captures" / "Capture-0.png"));
}

}  // namespace
}  // namespace tumbrix::capture_test
