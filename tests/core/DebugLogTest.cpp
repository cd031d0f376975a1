// Development log: the replaceable sink and the capture helper the other tests rely on.
#include "core/DebugLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tumbrix {
namespace {

// The tests swap the shared log sink and check which receiver gets each line. SetDebugLogSink
// returns the sink it replaces, and each test that calls it directly puts the original back,
// because its lambdas refer to local vectors that die with the test.
TEST(DebugLogTest, SinkReceivesLinesAndTheReplacedSinkComesBack) {
    std::vector<std::string> first, second;
    DebugLogSink original = SetDebugLogSink([&](std::string_view l) { first.emplace_back(l); });
    DebugLog("one");
    DebugLogSink previous = SetDebugLogSink([&](std::string_view l) { second.emplace_back(l); });
    DebugLog("two");
    SetDebugLogSink(std::move(previous));
    DebugLog("three");
    SetDebugLogSink(std::move(original));
    EXPECT_EQ(first, (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(second, (std::vector<std::string>{"two"}));
}

TEST(DebugLogTest, EmptySinkRestoresPrintingToStdout) {
    // The original sink is kept so that later tests do not inherit stdout printing.
    DebugLogSink original = SetDebugLogSink({});
    ::testing::internal::CaptureStdout();
    DebugLog("Start ....");
    const std::string printed = ::testing::internal::GetCapturedStdout();
    SetDebugLogSink(std::move(original));
    EXPECT_EQ(printed, "Start ....\n");
}

TEST(DebugLogTest, CaptureNestsAndRestoresTheOuterSink) {
    DebugLogCapture outer;
    DebugLog("a");
    {
        DebugLogCapture inner;
        DebugLog("b");
        EXPECT_EQ(inner.Lines(), (std::vector<std::string>{"b"}));
    }
    // The inner capture's destructor has run by now, so this line reaches the outer one again.
    DebugLog("c");
    EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"a", "c"}));
}

}  // namespace
}  // namespace tumbrix
