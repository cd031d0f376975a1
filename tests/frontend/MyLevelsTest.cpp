// The player's own levels from end to end, headless and through the input layer: the editor,
// set up as an installed one (saving to the player's levels folder), saves a level with Ctrl+S;
// the main menu's "My levels" lists it with its size and shortest solution, a tap plays it to its
// goal with the autoplay's drags, and its stars go under its own key without unlocking anything of
// the sets; its copy control puts its code on the clipboard, and "Paste code" adds a shared level
// once and refuses a bad code with a message and nothing stored.
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "app/tumbrix-editor/AuthoringFolder.h"
#include "frontend/MyLevelsMenu.h"
#include "levels/FileManager.h"
#include "levels/LevelControl.h"
#include "levels/PlayerLevels.h"
#include "levels/ResourceText.h"
#include "scenes/MapEditor.h"
#include "tests/levels/BoardRows.h"

namespace tumbrix::menu_test {
namespace {

class MyLevels : public GameRunFixture {
protected:
    void SetUp() override {
        GameRunFixture::SetUp();
        FileManager::SetDocumentFolder((folder_ / "data").string());
        // tumbrix-editor run outside the repository, as when installed (the tests' working
        // folder has no Assets/Resources).
        ASSERT_FALSE(app::ChooseAuthoringFolder().empty());
    }
    void TearDown() override {
        FileManager::SetDocumentFolder("");
        FileManager::SetAuthoringFolder("");
        SetResourceOverlay("");
        GameRunFixture::TearDown();
    }
    void Open(std::string_view scene) {
        Launch(scene);
        game().RunFrames(3);
    }
    std::string TextOf(std::string_view row, std::string_view label) {
        platform::Transform* t = Active(row).transform().Find(label);
        const platform::Label* l = t ? t->object().GetComponent<platform::Label>() : nullptr;
        return l ? l->text() : "<no label>";
    }
    std::string Message() { return Active("Message").GetComponent<platform::Label>()->text(); }
};

TEST_F(MyLevels, SavedInTheEditorPlayedFromMyLevelsWithItsOwnStars) {
    SetMapEditorLevel("1-Easy/EasyBoard-0000");
    Open("MapEditor");
    game().KeyDown("left ctrl");
    game().PressKey("s");
    game().KeyUp("left ctrl");
    game().RunFrames(2);
    // A shipped level saved by the installed editor becomes the player's own, under a new name.
    const std::string saved = PlayerLevelsFolder() + "/EasyBoard-0000-copy-0001.json";
    ASSERT_TRUE(FileManager::isFileExit(saved)) << "the installed editor saves to the player's folder";
    EXPECT_FALSE(FileManager::isFileExit(PlayerLevelsFolder() + "/1-Easy/EasyBoard-0000.json"));
    EXPECT_FALSE(FileManager::isFileExit(PackagedResources().string() + "/1-Easy/EasyBoard-0000.json.tmp"));

    Open("MainMenu");
    Press("Play");
    Press("My Levels");
    EXPECT_EQ(TextOf("Level 0", "Name"), "EasyBoard-0000-copy-0001");
    const MapSavedData record = FileManager::Load(saved, false);
    const std::string details = TextOf("Level 0", "Details");
    EXPECT_NE(details.find(std::to_string(record.boardSizeX) + " x " + std::to_string(record.boardSizeY)),
              std::string::npos)
        << details;
    EXPECT_NE(details.find("shortest " + std::to_string(record.step)), std::string::npos) << details;
    EXPECT_EQ(game().runtime().FindObject("Level 1"), nullptr) << "one level, one row";

    Press("Level 0");
    game().RunFrames(2);
    ASSERT_EQ(scenes.back(), "GameScene");
    ASSERT_TRUE(PlayLevel()) << "the player's level played to its goal by drags";
    LevelControl* progress = LevelControl::Instance();
    EXPECT_EQ(progress->ScoreOfPlayerLevel("EasyBoard-0000-copy-0001"), 3)
        << "the stored route is the optimum";
    progress->difficultType = MapName::MapType::Easy;
    EXPECT_EQ(progress->ScoreOfLevel(0), 0) << "Easy's own level 1 earned nothing";
    EXPECT_EQ(progress->nextLevel(), 0) << "and nothing of Easy was unlocked";

    // Back on the list, the row shows its stars.
    Open("MainMenu");
    Press("Play");
    Press("My Levels");
    platform::Transform* star = Active("Level 0").transform().Find("Star 2");
    ASSERT_NE(star, nullptr);
    EXPECT_FLOAT_EQ(star->object().GetComponent<platform::Sprite>()->alpha, 1.0f);
}

TEST_F(MyLevels, CodesGoToTheClipboardAndComeBackOnceBadOnesStoreNothing) {
    MapData board = test::ExampleBoard();
    MapSavedData record;
    record.ConvertFrom(board);
    FileManager::SaveResources(record, "Mine", false);

    Open("MainMenu");
    Press("Play");
    Press("My Levels");
    Press("Copy Code 0");
    ASSERT_FALSE(game().system().clipboardTexts.empty());
    EXPECT_EQ(game().system().clipboardTexts.back(), LevelCode(record));
    EXPECT_NE(Message().find("Mine"), std::string::npos) << Message();

    // The same code pasted back is the level already there: no second copy.
    Press("Paste Code");
    EXPECT_EQ(ListPlayerLevels(PlayerLevelsFolder()).size(), 1u);

    MapData other = test::ExampleBoard();
    other.cubeFinalPosition = {1, 0, 1};
    other.step = 1;
    other.path = {1};
    MapSavedData otherRecord;
    otherRecord.ConvertFrom(other);
    game().system().clipboardTexts.push_back(LevelCode(otherRecord));
    Press("Paste Code");
    EXPECT_NE(Message().find("Level added: Shared-0001"), std::string::npos) << Message();
    EXPECT_EQ(TextOf("Level 1", "Name"), "Shared-0001");

    game().system().clipboardTexts.push_back("a friend's message, not a code");
    Press("Paste Code");
    EXPECT_NE(Message().find("Not added:"), std::string::npos) << Message();
    EXPECT_EQ(ListPlayerLevels(PlayerLevelsFolder()).size(), 2u);
}

TEST_F(MyLevels, WithNoLevelsTheListSaysHowToGetOne) {
    Open("MainMenu");
    Press("Play");
    Press("My Levels");
    EXPECT_EQ(game().runtime().FindObject("Level 0"), nullptr);
    EXPECT_NE(Message().find("make one in the editor"), std::string::npos) << Message();
}

}  // namespace
}  // namespace tumbrix::menu_test
