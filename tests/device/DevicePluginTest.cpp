// The two devices: the exact plugin calls of Device_Android (class, method, arguments in order,
// result type) and the URLs it opens; what DeviceDummy does instead; and the class handle kept
// for the run, which must follow the bridge it was made on.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/DeviceDummy.h"
#include "device/Device_Android.h"
#include "device/GameSettings.h"
#include "tests/device/DeviceFixture.h"

namespace tumbrix {
namespace {

using platform::JavaCall;
using platform::JavaType;
using testing::DeviceTest;

// Restores the static debug switch whatever a test does with it.
struct DebugLogSwitch {
    // The old value is saved in the initialiser, before the body overwrites the static.
    explicit DebugLogSwitch(bool on) : saved(Device_Android::debugLogEnable) {
        Device_Android::debugLogEnable = on;
    }
    // Restoring in the destructor also covers a test that a failed ASSERT leaves early, so the
    // setting cannot leak into the next test.
    ~DebugLogSwitch() { Device_Android::debugLogEnable = saved; }
    bool saved;
};

// Adds nothing to the shared fixture; it gives the plugin tests a suite name of their own. They
// make devices directly, without a manager, so the recorded calls come from the device alone.
class DevicePluginTest : public DeviceTest {};

TEST_F(DevicePluginTest, MakingTheAndroidDeviceSwitchesDebugLoggingThenMakesOneInstance) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        Start(platform::PlatformKind::Android);
        // Set before the device is made, because the constructor passes the current value of the
        // switch to the plugin.
        DebugLogSwitch debugSwitch(debug);
        {
            Device_Android device;
            EXPECT_EQ(java().calls, (std::vector<JavaCall>{
                                        JavaCall::Static(kDeviceClass, "DebugEnable", {debug}),
                                        JavaCall::Constructor(kDeviceClass),
                                    }));
            // Checked inside the inner block, while the device is alive; leaving the block
            // destroys it, and the count must then fall to 0.
            EXPECT_EQ(java().liveInstances(), 1u);
        }
        EXPECT_EQ(java().liveInstances(), 0u) << "the plugin instance must be given back";
    }
}

// Each row runs one operation on a new device and compares both outputs, plugin calls and opened
// URLs, so an operation that should only open a link cannot call the plugin unnoticed.
TEST_F(DevicePluginTest, EachAndroidOperationMakesExactlyItsPluginCall) {
    const std::string dm = kDeviceClass;
    std::vector<JavaCall> setup;
    // InitSetup sends the set-up strings itself, one InitParamater call each, before its own call;
    // the expected list is built in that order.
    for (std::string_view s : GameSettings::kPluginSetup) {
        setup.push_back(JavaCall::Instance(dm, "InitParamater", {std::string(s)}));
    }
    setup.push_back(JavaCall::Instance(dm, "InitSetup"));

    struct Case {
        const char* name;
        void (*run)(Device_Android&);
        std::vector<JavaCall> calls;
        std::vector<std::string> urls;
    };
    // GetPackageName is the one call here with a String result type, and the type is part of the
    // comparison. The two game-centre rows expect nothing at all.
    const std::vector<Case> cases = {
        {"PrintLog with debug off", [](Device_Android& d) { d.PrintLog("hello"); }, {}, {}},
        {"SendGameObjectName",
         [](Device_Android& d) { d.SendGameObjectName("DeviceCall Manager"); },
         {JavaCall::Instance(dm, "SendGameObjectName", {"DeviceCall Manager"})},
         {}},
        {"InitParamater",
         [](Device_Android& d) { d.InitParamater("a=b"); },
         {JavaCall::Instance(dm, "InitParamater", {"a=b"})},
         {}},
        {"InitSetup", [](Device_Android& d) { d.InitSetup(); }, setup, {}},
        {"OpenStoreReview",
         [](Device_Android& d) { d.OpenStoreReview(); },
         {JavaCall::Instance(dm, "GetPackageName", {}, JavaType::String)},
         {"market://details?id=com.example.answer"}},
        {"OpenOtherGameLink",
         [](Device_Android& d) { d.OpenOtherGameLink("com.corvane.other"); },
         {},
         {"market://details?id=com.corvane.other"}},
        {"OpenAllOtherGameLinks",
         [](Device_Android& d) { d.OpenAllOtherGameLinks(); },
         {},
         {std::string(GameSettings::kDeveloperPage)}},
        {"OpenFacebookLink",
         [](Device_Android& d) { d.OpenFacebookLink(); },
         {JavaCall::Instance(dm, "OpenFacebookLink")},
         {}},
        {"ShowGameCenter", [](Device_Android& d) { d.ShowGameCenter(); }, {}, {}},
        {"UpdateGameCenter", [](Device_Android& d) { d.UpdateGameCenter(2, 14); }, {}, {}},
        {"QuitGame", [](Device_Android& d) { d.QuitGame(); }, {JavaCall::Instance(dm, "QuitGame")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(platform::PlatformKind::Android);
        // The plugin's answer is what goes into the link, not a value of our own.
        java().SetResult(kDeviceClass, "GetPackageName", std::string("com.example.answer"));
        Device_Android device;
        // Making the device has already recorded the debug switch and the constructor; they are
        // cleared so that a row lists only its own calls.
        java().calls.clear();
        c.run(device);
        EXPECT_EQ(java().calls, c.calls);
        EXPECT_EQ(system().openedUrls, c.urls);
    }
}

// The counterpart of the table row with debug off, where the same operation records nothing.
TEST_F(DevicePluginTest, AndroidLogLinesReachThePluginOnlyWithDebugLoggingOn) {
    Start(platform::PlatformKind::Android);
    DebugLogSwitch debugSwitch(true);
    Device_Android device;
    java().calls.clear();
    device.PrintLog("Erase Setting");
    EXPECT_EQ(java().calls,
              (std::vector<JavaCall>{JavaCall::Instance(kDeviceClass, "PrintLog", {"Erase Setting"})}));
}

TEST_F(DevicePluginTest, GetPackageNameReturnsWhatThePluginAnswers) {
    Start(platform::PlatformKind::Android);
    java().SetResult(kDeviceClass, "GetPackageName", std::string("com.marrowfen.cube.rolling"));
    Device_Android device;
    EXPECT_EQ(device.GetPackageName(), "com.marrowfen.cube.rolling");
}

// Separates what is shared from what is not: the class handle is looked up once, while each device
// makes an instance of its own.
TEST_F(DevicePluginTest, TheDeviceClassIsLookedUpOncePerBridgeAndEveryDeviceGetsItsOwnInstance) {
    Start(platform::PlatformKind::Android);
    {
        Device_Android first;
        Device_Android second;
        EXPECT_EQ(java().liveInstances(), 2u);
        // Both devices are used before counting, so a lookup repeated on each operation would show
        // as well.
        first.OpenFacebookLink();
        second.OpenFacebookLink();
    }
    int lookups = 0;
    // Counts this class name only; lookups of other classes would not disturb the result.
    for (const std::string& c : java().classLookups) lookups += c == kDeviceClass;
    EXPECT_EQ(lookups, 1);
    int made = 0;
    for (const JavaCall& c : java().calls) made += c.methodName == JavaCall::kConstructor;
    EXPECT_EQ(made, 2);
}

// A handle cached for the run came from one bridge; a later bridge at the very same address (a
// test's next backend) must get its own lookup, not the stale handle.
TEST_F(DevicePluginTest, TheKeptClassHandleFollowsANewBridgeEvenAtTheSameAddress) {
    // The optional keeps its value inside itself, so each emplace builds the backend in the same
    // storage. Heap allocation could not promise the same address.
    std::optional<platform::HeadlessBackend> slot;
    const void* firstAddress = nullptr;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // The old backend is destroyed before the next one is built, so the two never exist
        // together.
        slot.reset();
        slot.emplace(Settings(platform::PlatformKind::Android));
        if (run == 0) firstAddress = &slot->java();
        // A precondition of the test rather than a result: at a different address, comparing
        // pointers would be enough to notice the new bridge, and the case in question would go
        // untested.
        ASSERT_EQ(static_cast<const void*>(&slot->java()), firstAddress);
        { Device_Android device; }
        // Each bridge records its own lookups, so a handle kept from the first run would leave
        // this list empty in the second.
        EXPECT_EQ(slot->java().classLookups, (std::vector<std::string>{kDeviceClass}));
        // The two calls are the debug switch and the constructor, so the second device was made on
        // the new bridge too.
        EXPECT_EQ(slot->java().calls.size(), 2u);
    }
}

// Runs the operations that must open nothing first and checks the URL list before
// OpenFacebookLink, so the single URL found afterwards can only come from that call.
TEST_F(DevicePluginTest, TheDummyDeviceLogsOpensOnlyTheSocialPageAndNamesTheGame) {
    Start(platform::PlatformKind::Desktop);
    DeviceDummy device;
    device.PrintLog("Erase Setting");
    device.SendGameObjectName("DeviceCall Manager");
    device.InitParamater("x");
    device.InitSetup();
    device.OpenStoreReview();
    device.OpenOtherGameLink("com.corvane.other");
    device.OpenAllOtherGameLinks();
    device.ShowGameCenter();
    device.UpdateGameCenter(1, 3);
    EXPECT_TRUE(system().openedUrls.empty());
    device.OpenFacebookLink();

    EXPECT_TRUE(Logged("Device", "Erase Setting"));
    EXPECT_EQ(device.parentName, "DeviceCall Manager");
    EXPECT_EQ(system().openedUrls, (std::vector<std::string>{std::string(GameSettings::kSocialPage)}));
    // No result was scripted and the bridge stays unused, so the dummy has to supply this name
    // itself.
    EXPECT_EQ(device.GetPackageName(), "com.marrowfen.cube.rolling");
    EXPECT_TRUE(java().calls.empty());
    EXPECT_TRUE(java().classLookups.empty());
}

}  // namespace
}  // namespace tumbrix
