// The player's own levels from end to end, headless and through the input layer: the editor,
// set up as an installed one (saving to the player's levels folder), saves a level with Ctrl+S;
// the main menu's "My levels" lists it with its size and shortest solution, a tap plays it to its
// goal with the autoplay's drags, and its stars go under its own key without unlocking anything of
// the sets; its copy control puts its named code on the clipboard, and "Paste code" (or Ctrl+V)
// adds a shared level once and refuses a damaged code with one sentence and nothing stored; a
// level that cannot be played is listed greyed with its reason; the level panel renames (typed
// with the keys) and deletes (after a question).
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "app/tumbrix-editor/AuthoringFolder.h"
#include "frontend/MyLevelsMenu.h"
#include "levels/FileManager.h"
#include "levels/LevelControl.h"
#include "levels/LevelText.h"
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
    std::string TypedName() { return Active("Typed Name").GetComponent<platform::Label>()->text(); }
    // Each key pressed and let go in frames of its own, then the frames run.
    void Keys(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) game().PressKey(key);
        game().RunFrames(2 * static_cast<int>(keys.size()) + 1);
    }
    void OpenMyLevels() {
        Open("MainMenu");
        Press("Play");
        Press("My Levels");
    }
    static MapSavedData Record(const MapData& board) {
        MapSavedData record;
        record.ConvertFrom(board);
        return record;
    }
    // The example board with its goal moved: another level of the same size.
    static MapData OtherBoard() {
        MapData other = test::ExampleBoard();
        other.cubeFinalPosition = {1, 0, 1};
        other.step = 1;
        other.path = {1};
        return other;
    }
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

TEST_F(MyLevels, CodesGoToTheClipboardAndComeBackOnceAndATypoIsRefusedWithOneSentence) {
    const MapSavedData record = Record(test::ExampleBoard());
    FileManager::SaveResources(record, "Mine", false);

    OpenMyLevels();
    Press("Copy Code 0");
    ASSERT_FALSE(game().system().clipboardTexts.empty());
    const std::string code = game().system().clipboardTexts.back();
    EXPECT_EQ(code, LevelCode(record, "Mine"));
    EXPECT_EQ(Message(), "Level code copied: Mine");

    // The same code pasted back is the level already there: said so, no second copy.
    Press("Paste Code");
    EXPECT_EQ(Message(), "This level is already in your list: Mine");
    EXPECT_EQ(ListPlayerLevels(PlayerLevelsFolder()).size(), 1u);

    // One digit typed wrong, and a code cut off: one plain sentence, nothing stored.
    std::string typo = code;
    typo[typo.size() / 2] = typo[typo.size() / 2] == '0' ? '1' : '0';
    for (const std::string& bad : {typo, code.substr(0, code.size() - 6)}) {
        game().system().clipboardTexts.push_back(bad);
        Press("Paste Code");
        EXPECT_EQ(Message(), "This level code is cut off or has a typo: copy the whole code again.");
        EXPECT_EQ(ListPlayerLevels(PlayerLevelsFolder()).size(), 1u);
    }
    // A code that is a level in no way speaks the player's words, not the file's.
    game().system().clipboardTexts.push_back(
        FileManager::ConvertTextToHex("{\"boardSizeX\":3,\"cubeSize\":0}"));
    Press("Paste Code");
    EXPECT_EQ(Message().find("cubeSize"), std::string::npos) << Message();

    // A friend's level comes under its own name; Ctrl+V pastes as the button does.
    game().system().clipboardTexts.push_back(LevelCode(Record(OtherBoard()), "Mine"));
    game().KeyDown("left ctrl");
    game().PressKey("v");
    game().KeyUp("left ctrl");
    game().RunFrames(4);
    EXPECT_EQ(Message(), "Level added: Mine (2)");
    EXPECT_EQ(TextOf("Level 1", "Name"), "Mine (2)");

    // A code from before names and check values still imports, under a shared name.
    MapData third = OtherBoard();
    third.cubeStartPosition = {0, 0, 1};
    third.cubeFinalPosition = {2, 0, 0};
    third.step = 1;
    third.path = {1};
    game().system().clipboardTexts.push_back(FileManager::ConvertTextToHex(WriteLevelText(Record(third))));
    Press("Paste Code");
    EXPECT_EQ(Message(), "Level added: Shared-0001");
    EXPECT_EQ(ListPlayerLevels(PlayerLevelsFolder()).size(), 3u);
}

TEST_F(MyLevels, ALevelThatCannotBePlayedIsListedGreyedWithItsReason) {
    MapData goalInWater = test::ExampleBoard();
    goalInWater.cubeFinalPosition = {2, 1, 2};
    FileManager::SaveResources(Record(goalInWater), "Sinking", false);
    FileManager::SaveResources(Record(test::ExampleBoard()), "Fine", false);

    OpenMyLevels();
    EXPECT_EQ(TextOf("Level 0", "Name"), "Fine");
    EXPECT_EQ(TextOf("Level 1", "Name"), "Sinking");
    EXPECT_EQ(TextOf("Level 1", "Details"), "Cannot be played: the goal is not on solid ground.");
    EXPECT_LT(Active("Level 1").GetComponent<platform::Sprite>()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(Active("Level 0").GetComponent<platform::Sprite>()->alpha, 1.0f);

    Press("Level 1");
    game().RunFrames(3);
    EXPECT_EQ(scenes.back(), "MainMenu") << "an unplayable level is not opened";
    EXPECT_EQ(Message(), "This level cannot be played: the goal is not on solid ground.");
    const std::size_t copies = game().system().clipboardTexts.size();
    Press("Copy Code 1");
    EXPECT_EQ(game().system().clipboardTexts.size(), copies) << "no code for a level nobody can play";
}

TEST_F(MyLevels, RenamedAndDeletedFromTheListWithTheStarsFollowingTheName) {
    FileManager::SaveResources(Record(test::ExampleBoard()), "Crossing", false);
    FileManager::SaveResources(Record(OtherBoard()), "Other", false);
    Open("MainMenu");
    LevelControl::Instance()->CompletePlayerLevel("Crossing", 2);
    LevelControl::Instance()->UpdateBestMovesOfPlayerLevel("Crossing", 5);

    OpenMyLevels();
    Press("Level Actions 0");
    EXPECT_EQ(Active("Level Name").GetComponent<platform::Label>()->text(), "Crossing");
    EXPECT_EQ(game().runtime().FindObject("Level 0"), nullptr) << "the list is put away under the panel";
    Press("Rename");
    EXPECT_EQ(TypedName(), "Crossing_");
    Keys({"backspace", "backspace", "backspace"});
    // Typed faster than the frames: four characters a frame keep their order.
    game().TypeText(" 2Bq", 4);
    Keys({"backspace"});
    EXPECT_EQ(TypedName(), "Cross 2B_");
    Keys({"return"});
    EXPECT_EQ(TextOf("Level 0", "Name"), "Cross 2B");
    EXPECT_EQ(Message(), "Renamed: Cross 2B");
    EXPECT_TRUE(FileManager::isFileExit(PlayerLevelsFolder() + "/Cross 2B.json"));
    EXPECT_FALSE(FileManager::isFileExit(PlayerLevelsFolder() + "/Crossing.json"));
    EXPECT_EQ(LevelControl::Instance()->ScoreOfPlayerLevel("Cross 2B"), 2) << "the stars go with the name";
    EXPECT_EQ(LevelControl::Instance()->BestMovesOfPlayerLevel("Cross 2B"), 5) << "and the best count";
    EXPECT_EQ(LevelControl::Instance()->BestMovesOfPlayerLevel("Crossing"), 0);

    // Renaming onto the other level's name is refused with the reason.
    Press("Level Actions 0");
    Press("Rename");
    Keys(std::vector<std::string>(8, "backspace"));
    game().TypeText("other");
    game().RunFrames(6);
    Press("Rename OK");
    EXPECT_EQ(Active("Panel Message").GetComponent<platform::Label>()->text(),
              "Another level already has this name.");
    Keys({"escape"});
    EXPECT_EQ(TextOf("Level 0", "Name"), "Cross 2B") << "Escape leaves the name as it was";

    // Delete asks first; Keep keeps it.
    Press("Level Actions 0");
    Press("Delete");
    EXPECT_EQ(Active("Question").GetComponent<platform::Label>()->text(),
              "Delete this level? It cannot be brought back.");
    Press("Keep Level");
    EXPECT_EQ(ListPlayerLevels(PlayerLevelsFolder()).size(), 2u);
    Press("Level Actions 0");
    Press("Delete");
    Press("Delete Level");
    EXPECT_EQ(Message(), "Level deleted: Cross 2B");
    EXPECT_EQ(TextOf("Level 0", "Name"), "Other");
    EXPECT_EQ(game().runtime().FindObject("Level 1"), nullptr);
    EXPECT_FALSE(FileManager::isFileExit(PlayerLevelsFolder() + "/Cross 2B.json"));
    EXPECT_EQ(LevelControl::Instance()->ScoreOfPlayerLevel("Cross 2B"), 0)
        << "no stars left for a later level of that name";
}

TEST_F(MyLevels, WithNoLevelsTheListSaysHowToGetOneWithoutAnEditor) {
    OpenMyLevels();
    EXPECT_EQ(game().runtime().FindObject("Level 0"), nullptr);
    EXPECT_EQ(Message(), "No levels of your own yet. Paste a level code that someone shared with you.");
    for (const char* language : {"English", "Chinese1", "Chinese2"}) {
        platform::Localization::Current().SetLanguage(language);
        const std::string text = platform::Localization::Current().Get("k_noMyLevels");
        for (const char* editor : {"editor", "編輯器", "编辑器"})
            EXPECT_EQ(text.find(editor), std::string::npos) << text;
    }
}

// Pages hold as many levels as the list has rows: a list that fills its pages exactly has no
// empty page after them, and one level more makes one more page that shows it alone.
TEST_F(MyLevels, PagesEndWithTheLastLevelAndAFullPageAddsNoEmptyOne) {
    OpenMyLevels();
    const MyLevelsMenu* menu = game().runtime().FindComponent<MyLevelsMenu>();
    ASSERT_NE(menu, nullptr);
    const int perPage = static_cast<int>(menu->rows.size());
    ASSERT_GT(perPage, 1);
    auto name = [](int i) { return std::string("Board ") + (i < 10 ? "0" : "") + std::to_string(i); };
    int saved = 0;
    auto saveUpTo = [&](int count) {
        for (; saved < count; ++saved)
            FileManager::SaveResources(Record(test::ExampleBoard()), name(saved), false);
    };
    auto pageText = [&] { return Active("Page").GetComponent<platform::Label>()->text(); };
    auto nextShown = [&] { return game().runtime().FindObject("Next Page") != nullptr; };

    struct Case {
        int levels;
        int pages;
    };
    for (const Case c : {Case{perPage, 1}, Case{perPage + 1, 2}, Case{2 * perPage, 2}}) {
        SCOPED_TRACE(testing::Message() << c.levels << " levels, " << perPage << " a page");
        saveUpTo(c.levels);
        OpenMyLevels();
        EXPECT_EQ(pageText(), "1 / " + std::to_string(c.pages));
        for (int page = 1; page < c.pages; ++page) {
            ASSERT_TRUE(nextShown());
            Press("Next Page");
            game().RunFrames(2);
        }
        EXPECT_EQ(pageText(), std::to_string(c.pages) + " / " + std::to_string(c.pages));
        EXPECT_FALSE(nextShown()) << "no page after the last level's";
        const int onLastPage = c.levels - (c.pages - 1) * perPage;
        EXPECT_EQ(TextOf("Level " + std::to_string(onLastPage - 1), "Name"), name(c.levels - 1));
        if (onLastPage < perPage) {
            EXPECT_EQ(game().runtime().FindObject("Level " + std::to_string(onLastPage)), nullptr);
        }
    }
}

}  // namespace
}  // namespace tumbrix::menu_test
