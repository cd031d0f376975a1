// Where a finished level's records go, played with the keys in the game's own play scene: a set
// level's best count and stars stay the set's, one of the player's own levels keeps a best count
// of its own (neither ever reads or moves the other), and the first-play guidance shows only over
// Before's first levels, marked as seen only by a roll there. The own level is chosen as the My
// levels list chooses it (its name in the progress store) and read from the player's folder.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levels/PlayerLevels.h"
#include "levels/PreferenceKeys.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/PreferenceTable.h"
#include "play/FirstPlayGuide.h"
#include "play/RouteReplay.h"
#include "tests/play/PlayFixture.h"

namespace tumbrix::play_test {
namespace {

using MapType = MapName::MapType;

class LevelRecordsTest : public PlaySceneFixture {
protected:
    LevelRecordsTest() {
        FileManager::SetDocumentFolder((resourceRoot().parent_path() / "data").string());
        backend();  // the progress store needs the running game
    }
    ~LevelRecordsTest() override { FileManager::SetDocumentFolder(""); }

    // Two rolls right finish it; a roll up at the start runs off the top edge: refused, counted.
    static MapData TwoRollBoard() {
        MapData board = OpenBoard(6, 2, 2, {0, 1, 0}, {3, 1, 0});
        board.path = {kDirRight, kDirRight};
        board.step = 2;
        return board;
    }
    void WriteOwnLevel(const std::string& name, const MapData& board) {
        MapSavedData record;
        record.ConvertFrom(board);
        std::filesystem::create_directories(PlayerLevelsFolder());
        FileManager::Save(record, FileManager::AddPath(PlayerLevelsFolder(), name + ".json"), false);
    }
    // As the My levels list does: the own level's name, with the set left as it was.
    void StartOwnLevel(const std::string& name) {
        LevelControl::Instance()->playerLevel = name;
        StartLevel(LevelControl::Instance()->difficultType, 0);
    }
    // The options' "how to play", through the back key and a tap.
    void AskForGuidance() {
        Press("escape");
        Click(ButtonIn(gui->OptionMenu, "HowToPlay"));
    }
    void StartSetLevel(MapType set, int index) {
        LevelControl::Instance()->playerLevel.clear();
        StartLevel(set, index);
    }
    // Finishes the level on show in `moves` moves (refused rolls up, then the two rolls right)
    // and returns the best count its panel shows.
    int FinishIn(int moves) {
        for (int i = 0; i < moves - 2; ++i) Press("up");
        Press("right");
        Press("right");
        EXPECT_TRUE(gui->gameCompletedMenu->activeSelf());
        EXPECT_EQ(game->stepCount, moves);
        backend().RunFrames(2);
        auto* route = gui->gameCompletedMenu->GetComponent<RouteReplay>();
        return route == nullptr ? -1 : route->best();
    }
    void Press(std::string_view key) {
        Key(key);
        Settle();
    }
    bool GuideVisible() const { return gui->guide->panel->activeInHierarchy(); }
    int GuidanceShown() const {
        return platform::PreferenceStore::Current().GetInt(FirstPlayGuide::kShownKey);
    }
};

TEST_F(LevelRecordsTest, AnOwnLevelsBestCountIsItsOwnAndNeverASetLevels) {
    WriteLevel(MapType::Before, 0, TwoRollBoard());
    WriteOwnLevel("Mine", TwoRollBoard());
    WriteOwnLevel("Other", TwoRollBoard());
    LevelControl* progress = LevelControl::Instance();
    progress->difficultType = MapType::Before;

    StartSetLevel(MapType::Before, 0);
    EXPECT_EQ(FinishIn(4), 4);

    // The set's count does not stand for the own level's, nor its stars.
    StartOwnLevel("Mine");
    EXPECT_EQ(FinishIn(18), 18) << "a best of its own, not Before level 1's 4";
    EXPECT_EQ(progress->BestMovesOfPlayerLevel("Mine"), 18);
    EXPECT_EQ(progress->ScoreOfPlayerLevel("Mine"), 1);

    // Nor does the own level's better count stand for the set's, nor for another own level's.
    StartOwnLevel("Mine");
    EXPECT_EQ(FinishIn(2), 2);
    EXPECT_EQ(progress->ScoreOfPlayerLevel("Mine"), 3);
    StartOwnLevel("Other");
    EXPECT_EQ(FinishIn(5), 5);

    progress->difficultType = MapType::Before;
    EXPECT_EQ(progress->BestMovesOfLevel(0), 4) << "Before level 1 keeps its own best";
    EXPECT_EQ(progress->ScoreOfLevel(0), 2) << "and its own stars (4 moves for 2: two stars)";
    EXPECT_EQ(progress->nextLevel(), 1) << "only Before's own finish unlocked its next level";
    StartSetLevel(MapType::Before, 0);
    EXPECT_EQ(FinishIn(6), 4) << "its panel shows its own best";
    EXPECT_EQ(progress->BestMovesOfPlayerLevel("Mine"), 2);
    EXPECT_EQ(progress->BestMovesOfPlayerLevel("Other"), 5);

    // The keys the sets had before keep meaning what they meant.
    const platform::PreferenceStore& store = platform::PreferenceStore::Current();
    EXPECT_EQ(store.GetInt("Best-0"), 4);
    EXPECT_EQ(store.GetInt("Score-0"), 2);
    EXPECT_EQ(store.GetInt("MyLevelBest-Mine"), 2);
    EXPECT_EQ(store.GetInt("MyLevelScore-Mine"), 3);
    EXPECT_TRUE(platform::UndeclaredKeys(store, GamePreferenceKeys()).empty());
    // The own level's rows of the key table, not the sets' families their keys also match.
    EXPECT_EQ(platform::FindDeclaration(GamePreferenceKeys(), "MyLevelBest-Mine")->pattern, "MyLevelBest-*");
    EXPECT_EQ(platform::FindDeclaration(GamePreferenceKeys(), "MyLevelScore-Mine")->pattern,
              "MyLevelScore-*");
}

TEST_F(LevelRecordsTest, TheGuidanceShowsOverBeforesFirstLevelsOnlyAndOnlyARollThereMarksItSeen) {
    WriteLevel(MapType::Before, 0, TwoRollBoard());
    WriteLevel(MapType::Easy, 0, TwoRollBoard());
    WriteOwnLevel("Mine", TwoRollBoard());

    // An own level, chosen while the store is on Before's first level, as a fresh game is.
    StartOwnLevel("Mine");
    EXPECT_FALSE(GuideVisible()) << "no guidance over the player's own level";
    EXPECT_FALSE(gui->guide->shown());
    // Asked for from the options it shows, and goes with a roll, but the roll here marks nothing.
    AskForGuidance();
    EXPECT_TRUE(GuideVisible());
    Press("right");
    EXPECT_FALSE(GuideVisible());
    EXPECT_EQ(GuidanceShown(), 0) << "seen over an own level is not seen where it is meant";

    // The same from the options on a later set.
    StartSetLevel(MapType::Easy, 0);
    AskForGuidance();
    EXPECT_TRUE(GuideVisible());
    Press("right");
    EXPECT_EQ(GuidanceShown(), 0);

    // Before's first level still shows it; its first roll marks it seen.
    StartSetLevel(MapType::Before, 0);
    EXPECT_TRUE(GuideVisible());
    Press("right");
    EXPECT_FALSE(GuideVisible());
    EXPECT_EQ(GuidanceShown(), 1);
}

}  // namespace
}  // namespace tumbrix::play_test
