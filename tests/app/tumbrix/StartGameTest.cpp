// The game's start-up as the program makes it, on the headless backend: from the first scene on
// the store links of the promotion use Android package ids (PromoteLink::Initial), unless the
// program has no store links at all (the editor).
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/tumbrix/GameSetup.h"
#include "app/tumbrix/Options.h"
#include "platform/headless/HeadlessBackend.h"
#include "promotion/PromoteLink.h"
#include "tests/platform/store/TempFolder.h"

namespace tumbrix::app {
namespace {

TEST(StartGame, StoreLinksUsePackageIdsFromTheFirstSceneOn) {
    const char* source = std::getenv("TUMBRIX_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "ctest sets TUMBRIX_SOURCE_DIR";
    for (bool storeLinks : {true, false}) {
        SCOPED_TRACE(storeLinks ? "the game" : "a program without store links");
        PromoteLink::linkIndex = 0;
        platform::testing_support::TempFolder prefs;
        platform::HeadlessSettings settings;
        settings.preferenceFolder = prefs.path();
        settings.resourceRoot = std::filesystem::path(source) / "Assets" / "Resources";
        platform::HeadlessBackend backend(settings);
        Options options;
        options.storeLinks = storeLinks;
        StartGame(backend.runtime(), options);
        backend.RunFrames(2);
        EXPECT_EQ(PromoteLink::linkIndex, storeLinks ? PromoteLink::kPackageColumn : 0);
        EXPECT_EQ(PromoteLink::GetLink("CandleMaze"),
                  storeLinks ? "com.marrowfen.candlemaze" : "candle-maze");
    }
    PromoteLink::linkIndex = 0;
}

}  // namespace
}  // namespace tumbrix::app
