// The Java bridge through its recording implementation: a plugin-style session (static switch,
// instance made with the no-argument constructor, instance calls, scripted results) recorded
// as comparable JavaCall values; failures that give defaults with a log line; JNI signatures.
#include <gtest/gtest.h>

#include <sstream>
#include <type_traits>

#include "platform/java/RecordingJavaBridge.h"

namespace platform {
namespace {

constexpr const char* kPlugin = "org.example.device.Plugin";
constexpr const char* kConsent = "org.example.ad.Consent";

// These are checked at compile time. C++ converts long and double to int, and pointers to bool,
// without being asked, so a wrong argument could otherwise travel as a changed value. A const
// char* has to be accepted, and as a string rather than as a bool.
static_assert(!std::is_constructible_v<JavaValue, long>, "only int, bool and strings travel");
static_assert(!std::is_constructible_v<JavaValue, double>);
static_assert(!std::is_constructible_v<JavaValue, const void*>);
static_assert(std::is_constructible_v<JavaValue, const char*>);

TEST(RecordingJavaBridge, RecordsAPluginSessionInOrderWithTypedArguments) {
    RecordingJavaBridge bridge;
    // The scope makes this bridge the one that JavaBridge::Current() returns, so it must exist
    // before the first lookup. It ends with the test, leaving nothing installed for the death
    // test.
    JavaBridgeScope scope(bridge);
    // Results are scripted by class and method name, with no mention of static or instance:
    // "Level" answers an instance call, "IsUserEU" a static one.
    bridge.SetResult(kPlugin, "GetPackageName", JavaValue("org.example.game"));
    bridge.SetResult(kConsent, "IsUserEU", JavaValue(true));
    bridge.SetResult(kPlugin, "Level", JavaValue(7));

    JavaClass plugin = JavaBridge::Current().GetClass(kPlugin);
    plugin.CallStaticVoid("DebugEnable", {false});
    JavaObject instance = plugin.NewObject();
    instance.CallVoid("SendGameObjectName", {"DeviceCall Manager"});
    // A std::string and a literal are recorded alike, so the expected call below can be written
    // with literals only.
    instance.CallVoid("Share", {std::string("title"), "text", 3, true});
    const std::string package = instance.CallString("GetPackageName");
    const int level = instance.CallInt("Level");
    JavaClass consent = JavaBridge::Current().GetClass(kConsent);
    const bool eu = consent.CallStaticBool("IsUserEU");
    // Without a scripted result the call returns false, but it is still recorded with its bool
    // result type.
    const bool initialized = consent.CallStaticBool("IsInitialized");  // not scripted

    EXPECT_EQ(package, "org.example.game");
    EXPECT_EQ(level, 7);
    EXPECT_TRUE(eu);
    EXPECT_FALSE(initialized);
    // Lookups are kept in their own list and do not appear among the calls.
    EXPECT_EQ(bridge.classLookups, (std::vector<std::string>{kPlugin, kConsent}));
    // The order matters, as whole vectors are compared. A call listed without a result type
    // returns void.
    const std::vector<JavaCall> expected = {
        JavaCall::Static(kPlugin, "DebugEnable", {false}),
        JavaCall::Constructor(kPlugin),
        JavaCall::Instance(kPlugin, "SendGameObjectName", {"DeviceCall Manager"}),
        JavaCall::Instance(kPlugin, "Share", {"title", "text", 3, true}),
        JavaCall::Instance(kPlugin, "GetPackageName", {}, JavaType::String),
        JavaCall::Instance(kPlugin, "Level", {}, JavaType::Int),
        JavaCall::Static(kConsent, "IsUserEU", {}, JavaType::Bool),
        JavaCall::Static(kConsent, "IsInitialized", {}, JavaType::Bool),
    };
    EXPECT_EQ(bridge.calls, expected);

    // Types are part of the record: the string "3" is not the int 3, false is not 0.
    EXPECT_NE(JavaCall::Instance(kPlugin, "Share", {"3"}), JavaCall::Instance(kPlugin, "Share", {3}));
    EXPECT_NE(JavaCall::Static(kPlugin, "DebugEnable", {false}),
              JavaCall::Static(kPlugin, "DebugEnable", {0}));
    // The class, method and arguments are equal here, so only the kind of call makes the
    // difference.
    EXPECT_NE(JavaCall::Static(kPlugin, "M"), JavaCall::Instance(kPlugin, "M"));
}

// The text marks a static call with "static" and a dot, an instance call with "#" and a
// constructor with "new" and no result type. Quotes inside strings are escaped, so a string
// argument cannot be mistaken for several.
TEST(RecordingJavaBridge, PrintsCallsReadably) {
    std::ostringstream out;
    out << JavaCall::Static("a.B", "M", {false, 3, "say \"hi\""}, JavaType::Bool) << " | "
        << JavaCall::Instance("a.B", "N", {}) << " | " << JavaCall::Constructor("a.B", {1});
    EXPECT_EQ(out.str(), R"(static a.B.M(false, 3, "say \"hi\"") -> bool | a.B#N() -> void | new a.B(1))");
    // GoogleTest prints values through the same stream operator, so a failed comparison of calls
    // shows this text instead of raw bytes.
    EXPECT_EQ(testing::PrintToString(JavaCall::Instance("a.B", "N", {"x"})), R"(a.B#N("x") -> void)");
}

TEST(RecordingJavaBridge, InstancesAreReleasedWhenTheirObjectGoes) {
    RecordingJavaBridge bridge;
    // The class comes straight from the bridge; no scope is needed for that.
    JavaClass cls = bridge.GetClass(kPlugin);
    {
        JavaObject a = cls.NewObject();
        JavaObject b = cls.NewObject({"arg"});
        EXPECT_EQ(bridge.liveInstances(), 2u);
        JavaObject moved = std::move(a);
        // Reading `a` after the move is intended: a moved-from object must be empty, or it would
        // release the instance a second time.
        EXPECT_FALSE(a.valid());
        EXPECT_TRUE(moved.valid());
        // Before this line `moved` holds the first instance and `b` the one made with "arg".
        // Afterwards `b` holds the first, and `a` and `moved` are empty, so one instance is left
        // for the end of the block.
        b = std::move(moved);  // b's first instance is released here
        EXPECT_EQ(bridge.liveInstances(), 1u);
    }
    EXPECT_EQ(bridge.liveInstances(), 0u);
    // Releasing is not recorded as a call, so the last entry is still the second constructor.
    EXPECT_EQ(bridge.calls.back(), JavaCall::Constructor(kPlugin, {"arg"}));
}

TEST(RecordingJavaBridge, FailuresGiveDefaultsWithOneLogLineEach) {
    RecordingJavaBridge bridge;
    // The class has to be marked missing before the lookup below.
    bridge.SetClassMissing(kPlugin);
    bridge.SetResult(kConsent, "IsUserEU", JavaValue(1));  // scripted with the wrong type

    testing::internal::CaptureStderr();
    JavaClass missing = bridge.GetClass(kPlugin);
    EXPECT_FALSE(missing.valid());
    missing.CallStaticVoid("DebugEnable", {false});
    EXPECT_EQ(missing.CallStaticString("GetPackageName"), "");
    JavaObject none = missing.NewObject();
    EXPECT_FALSE(none.valid());
    EXPECT_EQ(none.CallInt("Level"), 0);
    // The scripted int 1 is not turned into true; a wrong type gives the default, false.
    EXPECT_FALSE(bridge.GetClass(kConsent).CallStaticBool("IsUserEU"));
    const std::string log = testing::internal::GetCapturedStderr();

    // The six lines are the failed lookup, the two static calls and NewObject on the missing
    // class, the call on the empty object, and the result of the wrong type.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 6) << log;
    EXPECT_NE(log.find("[Java] [org.example.ad.Consent.IsUserEU] returned int where bool was expected"),
              std::string::npos)
        << log;
    // Only the call that reached the bridge is recorded.
    EXPECT_EQ(bridge.calls,
              (std::vector<JavaCall>{JavaCall::Static(kConsent, "IsUserEU", {}, JavaType::Bool)}));
}

// The argument codes stand between the parentheses in order and without separators, followed by
// the result code. For {true, 2} and a string result that is Z, I, then the String class in its
// L...; form.
TEST(JniSignature, FromArgumentAndResultTypes) {
    const std::vector<JavaValue> shareLink = {"title", "text", "link"};
    EXPECT_EQ(JniSignature(shareLink, JavaType::Void),
              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    EXPECT_EQ(JniSignature({}, JavaType::Bool), "()Z");
    const std::vector<JavaValue> mixed = {true, 2};
    EXPECT_EQ(JniSignature(mixed, JavaType::String), "(ZI)Ljava/lang/String;");
    EXPECT_EQ(JniSignature({}, JavaType::Int), "()I");
}

TEST(JavaBridgeDeathTest, CurrentWithoutABackendStopsWithAMessage) {
    ASSERT_FALSE(JavaBridge::IsInstalled());
    EXPECT_DEATH(JavaBridge::Current(), "no backend installed a Java bridge");
}

}  // namespace
}  // namespace platform
