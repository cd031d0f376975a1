// ScreenCapture and TempSetting on the headless backend: device classes by screen size, "c"
// writing numbered whole-screen shots per class (counted even when not written), "q" after a save
// of the same frame, the counter per class stored at quit and continued, the class fixed at scene
// start while the size is followed, one instance across scene loads with a later copy removing
// itself, and the 30 fps settings object made on request.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "capture/ScreenCapture.h"
#include "capture/TempSetting.h"
#include "platform/input/InputEvent.h"
#include "platform/runtime/SceneObject.h"
#include "tests/capture/CaptureFixture.h"

namespace tumbrix::capture_test {
namespace {

using Names = std::vector<std::string>;

// Sizes are tried in both orientations, and mac is what remains when no other class fits. The last
// two cases mix sides: 2208 x 2048 joins a phone's long side to the iPad's short one and gives
// iPadPro, while 1242 x 1000 has one phone side only and gives mac. Equal sides give Icon, even at
// 640, which is also an iPhone4 side.
TEST(ScreenTypeTest, TheScreenSizeGivesTheDeviceClass) {
    struct Case {
        int width, height;
        ScreenType type;
    };
    for (const Case& c :
         {Case{1242, 2208, ScreenType::iPhone6Plus}, Case{2208, 1242, ScreenType::iPhone6Plus},
          Case{1125, 2436, ScreenType::iPhoneX}, Case{2436, 1125, ScreenType::iPhoneX},
          Case{640, 960, ScreenType::iPhone4}, Case{960, 640, ScreenType::iPhone4},
          Case{2048, 2732, ScreenType::iPadPro}, Case{2732, 2048, ScreenType::iPadPro},
          Case{1024, 1024, ScreenType::Icon}, Case{640, 640, ScreenType::Icon},
          Case{1920, 1080, ScreenType::mac}, Case{1080, 1920, ScreenType::mac},
          Case{2048, 1536, ScreenType::mac}, Case{1536, 2048, ScreenType::mac},
          Case{2208, 2048, ScreenType::iPadPro}, Case{1242, 1000, ScreenType::mac}}) {
        EXPECT_EQ(ScreenCapture::DeviceTypeFor(c.width, c.height), c.type) << c.width << " x " << c.height;
    }
    // The name ends the preference key and the prefix starts the file name: iPadPro stores its
    // counter under "ScreenCapture-iPadPro" and writes iPad-0.png. Changing a name would leave
    // counters already stored under the old key unread. The iPhone6Plus prefix has no dash, so its
    // first file is i6+0.png.
    struct Named {
        ScreenType type;
        int number;
        const char* name;
        const char* prefix;
    };
    for (const Named& n :
         {Named{ScreenType::iPhone4, 1, "iPhone4", "i4-"},
          Named{ScreenType::iPhone6Plus, 2, "iPhone6Plus", "i6+"},
          Named{ScreenType::iPadPro, 3, "iPadPro", "iPad-"}, Named{ScreenType::Icon, 4, "Icon", "Icon-"},
          Named{ScreenType::mac, 5, "mac", "Mac-"}, Named{ScreenType::iPhoneX, 6, "iPhoneX", "iX-"}}) {
        EXPECT_EQ(static_cast<int>(n.type), n.number);
        EXPECT_EQ(ScreenTypeName(n.type), n.name);
        EXPECT_EQ(ScreenTypePrefix(n.type), n.prefix);
    }
}

class ScreenCaptureTest : public CaptureTest {
protected:
    // The backend is built from settings on first use, so a test sets settings.screenSize before
    // calling this. The one frame lets the component start, so its class, file name and stored
    // counter are in place on return.
    ScreenCapture* AddScreenCapture() {
        ScreenCapture* capture = runtime().CreateObject("ScreenCapture")->AddComponent<ScreenCapture>();
        backend().RunFrames(1);
        return capture;
    }
    // Two frames pass, so the file is written before the test looks for it.
    void Press(const char* key) {
        backend().PressKey(key);
        backend().RunFrames(2);
    }
};

TEST_F(ScreenCaptureTest, AnIPadScreenWritesIPad0ThenIPad1AndTheNextRunGoesOn) {
    settings.screenSize = {2048, 2732};
    ScreenCapture* capture = AddScreenCapture();
    EXPECT_EQ(capture->type, ScreenType::iPadPro);
    EXPECT_EQ(capture->filename, "ScreenCapture-iPadPro");
    EXPECT_EQ(capture->count, 0);
    EXPECT_EQ(ScreenCapture::share, capture);
    Press("c");
    EXPECT_EQ(ShotFiles(), Names{"iPad-0.png"});
    // Only the PNG header is read here, which spares decoding about 5.6 million pixels.
    EXPECT_EQ(ShotSize("iPad-0.png"), std::make_pair(2048, 2732)) << "the whole screen";
    Press("c");
    EXPECT_EQ(ShotFiles(), (Names{"iPad-0.png", "iPad-1.png"}));
    EXPECT_FALSE(backend().preferences().HasKey("ScreenCapture-iPadPro")) << "stored when the app quits";
    // Destroying the backend runs the quit steps that store the counter. It also ends the
    // component, so the old pointer must not be used until it is assigned again below.
    Restart();
    EXPECT_EQ(StoredInt("ScreenCapture-iPadPro"), 2);
    EXPECT_EQ(ScreenCapture::share, nullptr) << "the registered instance went with its run";

    capture = AddScreenCapture();
    EXPECT_EQ(capture->count, 2);
    Press("c");
    EXPECT_EQ(ShotFiles(), (Names{"iPad-0.png", "iPad-1.png", "iPad-2.png"}));
    Restart();
    EXPECT_EQ(StoredInt("ScreenCapture-iPadPro"), 3);
    // -999 is what StoredInt returns for a key that was never stored.
    EXPECT_EQ(StoredInt("ScreenCapture-iPhone6Plus"), -999) << "each device class keeps its own counter";
}

TEST_F(ScreenCaptureTest, ResetAfterASaveInTheSameFrameKeepsThatSavesNumber) {
    settings.screenSize = {640, 960};
    ScreenCapture* capture = AddScreenCapture();
    Press("c");
    Press("c");
    ASSERT_EQ(capture->count, 2);
    logLines.clear();
    // Both keys go down in one frame with the counter at 2. The save takes its name at once,
    // i4-2.png, and the reset then leaves 0. CameraImage differs: it names its file at the end of
    // the frame, after the reset.
    backend().Events({platform::KeyDownEvent{"c"}, platform::KeyDownEvent{"q"}});
    backend().RunFrames(1);
    // The keys are released by hand, so that the next press of "c" counts as a new one.
    backend().Events({platform::KeyUpEvent{"c"}, platform::KeyUpEvent{"q"}});
    backend().RunFrames(1);
    EXPECT_EQ(ShotFiles(), (Names{"i4-0.png", "i4-1.png", "i4-2.png"})) << "named when the key went down";
    EXPECT_EQ(capture->count, 0);
    EXPECT_TRUE(Logged("ScreenCapture", "Reset Count"));
    Press("c");
    EXPECT_EQ(capture->count, 1);
}

TEST_F(ScreenCaptureTest, ANegativeStoredCounterStartsFromZero) {
    settings.screenSize = {1024, 1024};
    // Stored before the component is added, because the counter is read when it starts.
    backend().preferences().SetInt("ScreenCapture-Icon", -4);
    ScreenCapture* capture = AddScreenCapture();
    EXPECT_EQ(capture->count, 0);
    Press("c");
    EXPECT_EQ(ShotFiles(), Names{"Icon-0.png"});
}

TEST_F(ScreenCaptureTest, TheCounterGoesUpEvenWhenTheFileCannotBeWritten) {
    // A plain file takes the path of the captures' folder, so the folder cannot be made and the
    // write fails.
    std::FILE* blocker = std::fopen(shots().string().c_str(), "wb");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
    settings.screenSize = {1920, 1080};
    ScreenCapture* capture = AddScreenCapture();
    logLines.clear();
    Press("c");
    // The failed save still uses up number 0, whereas CameraImage would keep it for the next try.
    EXPECT_EQ(capture->count, 1);
    EXPECT_TRUE(Logged("Capture", "capture folder"));
}

TEST_F(ScreenCaptureTest, TheSizeIsFollowedEveryFrameButTheClassIsFixedAtSceneStart) {
    settings.screenSize = {1242, 2208};
    ScreenCapture* capture = AddScreenCapture();
    // This changes the running backend's screen, as a resized window would.
    backend().system().facts.screenSize = {640, 960};
    backend().RunFrames(1);
    EXPECT_EQ(capture->resoluation, glm::vec2(640, 960));
    EXPECT_EQ(capture->type, ScreenType::iPhone6Plus);
    Press("c");
    // 640 x 960 alone would give the prefix i4-. The class chosen at the start keeps i6+, while
    // the picture has the new size.
    EXPECT_EQ(ShotFiles(), Names{"i6+0.png"});
    EXPECT_EQ(ShotSize("i6+0.png"), std::make_pair(640, 960));
}

TEST_F(ScreenCaptureTest, OneInstanceSurvivesSceneLoadsAndALaterCopyRemovesItself) {
    settings.screenSize = {960, 640};
    runtime().RegisterScene("First", [](platform::Runtime& rt) {
        rt.CreateObject("ScreenCapture")->AddComponent<ScreenCapture>();
    });
    runtime().RegisterScene("Second", [](platform::Runtime& rt) {
        platform::SceneObject* copy = rt.CreateObject("Capture Copy");
        copy->AddComponent<ScreenCapture>();
        rt.CreateObject("Second Content");
    });
    runtime().LoadSceneNow("First");
    backend().RunFrames(1);
    ScreenCapture* first = ScreenCapture::share;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->object().survivesSceneLoad());

    // Unlike LoadSceneNow, this load is completed by the frames that follow.
    runtime().LoadScene("Second");
    backend().RunFrames(2);
    EXPECT_EQ(ScreenCapture::share, first);
    int instances = 0;
    // An object asked to go may still be listed, so those are left out of the count.
    for (platform::SceneObject* object : runtime().Objects())
        if (!object->destroyRequested() && object->GetComponent<ScreenCapture>() != nullptr) ++instances;
    EXPECT_EQ(instances, 1);
    EXPECT_EQ(runtime().FindObject("Capture Copy"), nullptr);
    // The rest of the second scene is there, so the copy removed just its own object.
    EXPECT_NE(runtime().FindObject("Second Content"), nullptr);
    Press("c");
    EXPECT_EQ(ShotFiles(), Names{"i4-0.png"}) << "one file per press: the copy is gone";
}

TEST_F(ScreenCaptureTest, TempSettingIsMadeOnRequestKeptAcrossLoadsAndHoldsThirtyFramesASecond) {
    runtime().RegisterScene("A", [](platform::Runtime&) {});
    runtime().RegisterScene("B", [](platform::Runtime&) {});
    runtime().LoadSceneNow("A");
    EXPECT_EQ(backend().system().facts.targetFrameRate, -1);
    TempSetting* setting = TempSetting::share();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->object().name(), "TempSetting");
    EXPECT_TRUE(setting->object().survivesSceneLoad());
    EXPECT_EQ(backend().system().facts.targetFrameRate, 30);
    EXPECT_EQ(TempSetting::share(), setting);
    // Create() also hands back the existing instance and makes no second one.
    EXPECT_EQ(TempSetting::Create(), setting);
    runtime().LoadScene("B");
    backend().RunFrames(2);
    EXPECT_EQ(TempSetting::share(), setting);
    EXPECT_NE(runtime().FindObject("TempSetting"), nullptr);

    // No frame runs between Destroy() and share(), so share() has to notice the pending removal
    // itself. The rate is moved to 60 first, so that reading 30 afterwards proves the replacement
    // set it.
    setting->object().Destroy();
    backend().system().facts.targetFrameRate = 60;
    EXPECT_NE(TempSetting::share(), setting) << "a destroyed one is replaced at once";
    EXPECT_EQ(backend().system().facts.targetFrameRate, 30);

    // Back to 60, so the 30 below can come only from the placed component, which sets it on being
    // added, before any frame.
    backend().system().facts.targetFrameRate = 60;
    runtime().CreateObject("Placed")->AddComponent<TempSetting>();
    EXPECT_EQ(backend().system().facts.targetFrameRate, 30) << "one placed in a scene sets it too";
}

}  // namespace
}  // namespace tumbrix::capture_test
