// The play scene's panels where a player sees them, on the real scene (headless): at 16:9, 4:3
// and a tall phone's 19.5:9 every open panel's card and every control lies on the screen and
// every card, while the top bar shows, below it; the key and gesture help, the tallest card, has the top bar
// and the map thumbnail step aside while it is up and brings them back when it closes.
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "ScreenTable.h"
#include "levels/LevelControl.h"
#include "levels/MapName.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenSize.h"
#include "platform/store/PreferenceStore.h"
#include "play/CameraControl.h"
#include "play/CubeAction.h"
#include "play/FirstPlayGuide.h"
#include "play/GUI_Manager.h"
#include "play/GameCompleted.h"
#include "play/GameManager.h"
#include "play/LevelIntro.h"
#include "play/MapDisplay.h"

namespace tumbrix::menu_test {
namespace {

class PlayLayout : public GameRunFixture {
protected:
    GUI_Manager& Gui() {
        GUI_Manager* gui = game().runtime().FindComponent<GUI_Manager>();
        EXPECT_NE(gui, nullptr);
        return *gui;
    }
    void Keys(std::initializer_list<std::string_view> keys) {
        for (std::string_view key : keys) {
            game().PressKey(key);
            game().RunFrames(3);
        }
        game().RunFrames(20);  // the panel's slide is over
    }
    // Every shown card of the UI: on the screen, and under the top bar while that shows; every
    // control that takes presses on the screen.
    void ExpectCardsInPlace(const std::string& where) {
        const platform::UIRoot* root = Gui().object().GetComponent<platform::UIRoot>();
        ASSERT_NE(root, nullptr);
        const glm::vec2 screen = root->size() * 0.5f;
        float barBottom = screen.y;
        if (Gui().topBar->activeInHierarchy()) {
            const auto* strip =
                Gui().topBar->transform().Find("Strip")->object().GetComponent<platform::Widget>();
            barBottom = CentreInRoot(*strip).y - strip->size.y * 0.5f;
        }
        int cards = 0;
        for (platform::SceneObject* obj : game().runtime().Objects()) {
            if (obj->name() != "Card" || !obj->activeInHierarchy()) continue;
            const auto* card = obj->GetComponent<platform::Widget>();
            if (card == nullptr) continue;
            ++cards;
            const std::string name = obj->transform().parent()->object().name();
            const glm::vec2 c = CentreInRoot(*card), half = card->size * 0.5f;
            EXPECT_TRUE(c.x - half.x >= -screen.x && c.x + half.x <= screen.x && c.y - half.y >= -screen.y)
                << where << ": the card of " << name << " leaves the screen (" << c.x - half.x << ".."
                << c.x + half.x << " of " << screen.x << ")";
            EXPECT_LE(c.y + half.y, barBottom + 0.5f)
                << where << ": the card of " << name << " reaches over the top bar (its top " << c.y + half.y
                << ", the bar's bottom " << barBottom << ")";
        }
        EXPECT_GT(cards, 0) << where << ": no card on show";
        for (platform::Button* b : platform::Button::Enabled()) {
            if (!b->TakesPresses()) continue;
            const platform::Widget& w = *b->target();
            const glm::vec2 c = CentreInRoot(w), half = w.size * 0.5f * glm::vec2(w.transform().lossyScale());
            EXPECT_TRUE(c.x - half.x >= -screen.x && c.x + half.x <= screen.x && c.y - half.y >= -screen.y &&
                        c.y + half.y <= screen.y)
                << where << ": " << b->object().name() << " leaves the screen";
        }
    }
};

TEST_F(PlayLayout, EveryPanelsCardLiesOnTheScreenAndUnderTheTopBar) {
    for (platform::PixelSize size :
         {platform::PixelSize{1280, 720}, platform::PixelSize{1024, 768}, platform::PixelSize{2340, 1080}}) {
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        settings.screenSize = size;
        Launch("GameScene");
        // A window the player sized: the desktop's hold at 16:9 leaves it as it is.
        game().system().PlayerResizesWindow(size.width, size.height);
        game().RunFrames(30);
        Keys({"escape"});
        ExpectCardsInPlace(at + " options");
        Keys({"down", "down", "right", "return"});
        ASSERT_TRUE(Gui().keyHelpPanel->activeSelf()) << at << ": the focus ring reached Keys & Gestures";
        ExpectCardsInPlace(at + " keys and gestures");
        Keys({"escape", "escape"});
        Keys({"r"});
        ExpectCardsInPlace(at + " restart");
        Keys({"escape"});
        Gui().PlaySolutionCompleted();
        game().RunFrames(20);
        ExpectCardsInPlace(at + " end of the solution");
        Gui().OnClickPlaySolutionCompletedConfirmed();
        Gui().GameCompleted();
        game().RunFrames(2);
        Gui().gameCompletedMenu->GetComponent<GameCompleted>()->SkipReveal();
        game().RunFrames(20);
        ExpectCardsInPlace(at + " level complete");
        EXPECT_EQ(platform::GetScreenSize().width, float(size.width)) << at << ": the screen kept its size";
    }
}

// The whole table of screens: the bar on its own, each panel, the map, the end of a level and of
// a set, reached as the player reaches them (taps; the two ends by what the game calls).
TEST_F(PlayLayout, EveryStateOfThePlaySceneFitsEveryScreen) {
    for (const layout_test::ScreenCase& screen : layout_test::Screens()) {
        const std::string at = screen.name();
        settings.screenSize = {screen.width, screen.height};
        settings.dpi = screen.dpi;
        settings.safeArea = screen.safeArea();
        settings.mousePresent = screen.dpi < 150.0f;
        Launch("GameScene");
        // The set's last level, so that going on shows the end of the set.
        LevelControl* progress = LevelControl::Instance();
        progress->difficultType = MapName::MapType::Hard;
        progress->currentLevel = MapName::LastLevelIndex(MapName::MapType::Hard);
        game().runtime().LoadSceneNow("GameScene");
        game().system().PlayerResizesWindow(screen.width, screen.height);
        game().RunFrames(30);
        auto fits = [&](const std::string& what) {
            EXPECT_GT(layout_test::ExpectScreenFits(at + " " + what), 0)
                << at << " " << what << ": nothing on show";
        };
        fits("playing");
        Press("OptionButton");
        game().RunFrames(20);
        fits("options");
        Press("Icon0");
        game().RunFrames(20);
        fits("promotion menu");
        Press("NoThanks");
        game().RunFrames(20);
        Press("KeyHelp");
        game().RunFrames(20);
        fits("key help");
        Press("Close");
        Press("Return");
        game().RunFrames(20);
        Press("RestartButton");
        game().RunFrames(20);
        fits("restart question");
        Press("No");
        game().RunFrames(20);
        Press("MapButton");
        game().RunFrames(20);
        fits("overview map");
        {
            // The enlarged map lies inside the safe area, clear of its back control.
            platform::UIRect map{glm::vec2(1e9f), glm::vec2(-1e9f)};
            for (platform::Widget* w : platform::Widget::DrawList()) {
                bool onMap = false;
                for (const platform::Transform* t = &w->transform(); t != nullptr && !onMap; t = t->parent())
                    onMap = t->object().name() == "OverviewMap";
                if (!onMap) continue;
                const platform::UIRect r = layout_test::RectInRoot(*w);
                map = {glm::min(map.min, r.min), glm::max(map.max, r.max)};
            }
            const platform::UIRoot* root = Gui().object().GetComponent<platform::UIRoot>();
            const platform::UIRect back =
                layout_test::RectInRoot(*Active("MapBackButton").GetComponent<platform::Widget>());
            EXPECT_TRUE(root->SafeRect().Holds(map, 0.5f)) << at << ": the enlarged map leaves the safe area";
            EXPECT_FALSE(map.Overlaps(back)) << at << ": the map's back control lies over the map";
        }
        Press("MapBackButton");
        game().RunFrames(20);
        Gui().PlaySolutionCompleted();
        game().RunFrames(20);
        fits("end of the solution");
        Press("Confirm");
        Gui().GameCompleted();
        game().RunFrames(2);
        Gui().gameCompletedMenu->GetComponent<GameCompleted>()->SkipReveal();
        game().RunFrames(20);
        fits("level complete");
        Press("Next");
        game().RunFrames(20);
        fits("set complete");
    }
}

// The home view on every screen, for boards wide, tall and long (the first levels, Normal 1, 2
// and 7, Hard 1, whose standing three-cell block used to reach under the bar): the whole board
// and the block as it stands at the start inside the space the controls leave, centred across
// it, and large in it: at least 60 % of that space along the board's longer side.
TEST_F(PlayLayout, TheHomeViewFramesTheBoardAndTheStandingBlockOnEveryScreen) {
    const struct {
        MapName::MapType set;
        int level;
    } levels[] = {{MapName::MapType::Before, 0},  {MapName::MapType::Normal, 0},
                  {MapName::MapType::Normal, 1},  {MapName::MapType::Normal, 6},
                  {MapName::MapType::Hard, 0},    {MapName::MapType::Easy, 5},
                  {MapName::MapType::VeryHard, 0}};
    for (const layout_test::ScreenCase& screen : layout_test::Screens()) {
        settings.screenSize = {screen.width, screen.height};
        settings.dpi = screen.dpi;
        settings.safeArea = screen.safeArea();
        settings.mousePresent = screen.dpi < 150.0f;
        Launch("GameScene");
        game().system().PlayerResizesWindow(screen.width, screen.height);
        // Every new thing told already: the home view without a note at the foot (the view with
        // one is the next test's).
        for (const levelgen::Feature thing : levelgen::kFeatures)
            platform::PreferenceStore::Current().SetInt(LevelIntro::ShownKey(thing), 1);
        for (const auto& l : levels) {
            LevelControl* progress = LevelControl::Instance();
            progress->difficultType = l.set;
            progress->currentLevel = l.level;
            game().runtime().LoadSceneNow("GameScene");
            game().RunFrames(40);  // the glide home is over
            const std::string at = screen.name() + " " + std::string(MapName::NameKey(l.set)) + " " +
                                   std::to_string(l.level + 1);
            auto* manager = game().runtime().FindComponent<GameManager>();
            auto* rig = game().runtime().FindComponent<CameraControl>();
            platform::Camera* camera = platform::Camera::main();
            ASSERT_TRUE(manager != nullptr && rig != nullptr && camera != nullptr) << at;
            const MapData& map = manager->map;
            glm::vec2 lo(1e9f), hi(-1e9f);
            auto see = [&](glm::vec3 p) {
                const glm::vec3 q = camera->WorldToScreenPoint(p);
                EXPECT_GT(q.z, 0.0f) << at << ": behind the camera";
                lo = glm::min(lo, glm::vec2(q));
                hi = glm::max(hi, glm::vec2(q));
            };
            const float right = float(map.boardSizeX) - 0.5f, far = float(map.boardSizeY) - 0.5f;
            for (float x : {-0.5f, right})
                for (float z : {-0.5f, far})
                    for (float y : {-0.5f, 0.0f}) see({x, y, z});
            const float boardMiddle = (lo.x + hi.x) * 0.5f;  // the board itself is centred
            // The block on its start cell, as tall as it stands.
            const CubePosition start = map.cubeStartPosition;
            const float top = start.state == 0 ? float(map.cubeSize) : 1.0f;
            for (float dx : {-0.5f, 0.5f})
                for (float dz : {-0.5f, 0.5f}) see({float(start.x) + dx, top, float(start.y) + dz});
            const glm::vec4 area = rig->viewArea * glm::vec4(float(screen.width), float(screen.height),
                                                             float(screen.width), float(screen.height));
            constexpr float kPixel = 1.5f;
            EXPECT_TRUE(lo.x >= area.x - kPixel && lo.y >= area.y - kPixel && hi.x <= area.z + kPixel &&
                        hi.y <= area.w + kPixel)
                << at << ": the board and block " << lo.x << ", " << lo.y << " .. " << hi.x << ", " << hi.y
                << " leave the view " << area.x << ", " << area.y << " .. " << area.z << ", " << area.w;
            EXPECT_NEAR(boardMiddle, (area.x + area.z) * 0.5f, 0.02f * (area.z - area.x)) << at;
            const float fill = std::max((hi.x - lo.x) / (area.z - area.x), (hi.y - lo.y) / (area.w - area.y));
            EXPECT_GE(fill, 0.6f) << at << ": the board is small in its space";
            // The view area is the room under the top bar.
            const platform::UIRoot* root = Gui().object().GetComponent<platform::UIRoot>();
            const auto* strip =
                Gui().topBar->transform().Find("Strip")->object().GetComponent<platform::Widget>();
            const float barBottom =
                root->RootToScreen(CentreInRoot(*strip) - glm::vec2(0.0f, strip->size.y * 0.5f)).y;
            EXPECT_LE(hi.y, barBottom + kPixel) << at << ": under the top bar";
        }
    }
}

// A note at the foot that a level opens with (the first-play guidance on Beginner 1, a level's
// intro line on Beginner 4 once the guidance was seen) never lies over the board's foot: on a
// desktop, held upright and on a phone held sideways, the board and the standing block lie above
// the note's top.
TEST_F(PlayLayout, TheBoardLiesAboveANoteTheLevelOpensWith) {
    const layout_test::ScreenCase screens[] = {{1280, 720, 96.0f, {0, 0, 0, 0}},
                                               {412, 915, 160.0f, {0, 32, 0, 24}},
                                               {915, 412, 160.0f, {0, 0, 32, 24}}};
    for (const layout_test::ScreenCase& screen : screens) {
        settings.screenSize = {screen.width, screen.height};
        settings.dpi = screen.dpi;
        settings.safeArea = screen.safeArea();
        settings.mousePresent = screen.dpi < 150.0f;
        Launch("GameScene");
        game().system().PlayerResizesWindow(screen.width, screen.height);
        const struct {
            int level;
            bool guided;  // the guidance has not been seen yet
        } levels[] = {{0, true}, {3, false}};
        for (const auto& l : levels) {
            platform::PreferenceStore::Current().SetInt("GuidanceShown", l.guided ? 0 : 1);
            LevelControl* progress = LevelControl::Instance();
            progress->difficultType = MapName::MapType::Before;
            progress->currentLevel = l.level;
            game().runtime().LoadSceneNow("GameScene");
            game().RunFrames(40);  // the glide home is over
            const std::string at = screen.name() + " Beginner " + std::to_string(l.level + 1);
            platform::SceneObject* note = l.guided ? Gui().guide->panel : Gui().intro->panel;
            ASSERT_TRUE(note->activeInHierarchy()) << at;
            const auto* face = note->transform().Find("Face")->object().GetComponent<platform::Widget>();
            const platform::UIRoot* root = Gui().object().GetComponent<platform::UIRoot>();
            const float noteTop =
                root->RootToScreen(CentreInRoot(*face) + glm::vec2(0.0f, face->size.y * 0.5f)).y;
            const MapData& map = game().runtime().FindComponent<GameManager>()->map;
            platform::Camera* camera = platform::Camera::main();
            float lowest = 1e9f;
            auto see = [&](glm::vec3 p) { lowest = std::min(lowest, camera->WorldToScreenPoint(p).y); };
            for (float x : {-0.5f, float(map.boardSizeX) - 0.5f})
                for (float z : {-0.5f, float(map.boardSizeY) - 0.5f})
                    for (float y : {-0.5f, 0.0f}) see({x, y, z});
            const CubePosition start = map.cubeStartPosition;
            for (float dx : {-0.5f, 0.5f})
                for (float dz : {-0.5f, 0.5f}) see({float(start.x) + dx, 0.0f, float(start.y) + dz});
            EXPECT_GE(lowest, noteTop - 1.5f)
                << at << ": the note's top at " << noteTop << " covers the board's foot at " << lowest;
        }
    }
}

// Turning the phone in the middle of things keeps the game where it was and lays the screen out
// for the new shape at once: during a roll, with the options open, during the level-complete
// reveal.
TEST_F(PlayLayout, TurningThePhoneKeepsTheGameAndLaysTheScreenOutAgain) {
    const layout_test::ScreenCase upright{412, 915, 160.0f, {0, 32, 0, 24}},
        sideways{915, 412, 160.0f, {0, 0, 32, 24}};
    auto turn = [&](const layout_test::ScreenCase& to) {
        auto& facts = game().system().facts;
        facts.screenSize = {to.width, to.height};
        facts.safeArea = to.safeArea();
        facts.dpi = to.dpi;
    };
    settings.screenSize = {upright.width, upright.height};
    settings.dpi = upright.dpi;
    settings.safeArea = upright.safeArea();
    settings.mousePresent = false;
    Launch("GameScene");
    LevelControl* progress = LevelControl::Instance();
    progress->difficultType = MapName::MapType::Easy;
    progress->currentLevel = 0;
    game().runtime().LoadSceneNow("GameScene");
    game().RunFrames(40);
    auto* manager = game().runtime().FindComponent<GameManager>();
    auto* cube = game().runtime().FindComponent<CubeAction>();
    ASSERT_TRUE(manager != nullptr && cube != nullptr);
    // Mid-roll: the first arrow key the board allows starts a roll.
    const CubePosition before = cube->position;
    for (const char* key : {"up", "right", "down", "left"}) {
        game().PressKey(key);
        game().RunFrames(1);
        if (cube->isRotating) break;
        game().RunFrames(10);
    }
    ASSERT_TRUE(cube->isRotating) << "a roll is under way";
    const int moves = manager->stepCount;
    turn(sideways);
    game().RunFrames(1);
    EXPECT_GT(layout_test::ExpectScreenFits("turned mid-roll"), 0);
    game().RunFrames(20);
    EXPECT_EQ(manager->stepCount, moves) << "the roll went on and counted once";
    EXPECT_FALSE(cube->isRotating);
    const CubePosition after = cube->position;
    EXPECT_NE(after, before) << "the block rolled";
    // With the options open.
    Keys({"escape"});
    ASSERT_TRUE(Gui().OptionMenu->activeSelf());
    turn(upright);
    game().RunFrames(2);
    EXPECT_TRUE(Gui().OptionMenu->activeSelf()) << "still open";
    EXPECT_GT(layout_test::ExpectScreenFits("turned upright with the options open"), 0);
    Keys({"escape"});
    EXPECT_EQ(cube->position, after);
    EXPECT_EQ(manager->stepCount, moves);
    // During the reveal.
    Gui().GameCompleted();
    game().RunFrames(10);
    auto* done = Gui().gameCompletedMenu->GetComponent<GameCompleted>();
    ASSERT_TRUE(done->revealing());
    turn(sideways);
    game().RunFrames(2);
    EXPECT_TRUE(done->revealing()) << "the reveal goes on";
    EXPECT_TRUE(game().RunUntil([&] { return !done->revealing(); }, 30 * 10));
    EXPECT_GT(layout_test::ExpectScreenFits("turned during the reveal"), 0);
}

TEST_F(PlayLayout, TheTopBarAndTheLevelCompleteCardNameTheLevel) {
    Launch("GameScene");
    LevelControl* progress = LevelControl::Instance();
    progress->difficultType = MapName::MapType::Easy;
    progress->currentLevel = 6;
    game().runtime().LoadSceneNow("GameScene");
    game().RunFrames(5);
    EXPECT_EQ(TextOf(Active("Counter"), "Caption"), "Easy 7 · Moves");
    Gui().GameCompleted();
    game().RunFrames(2);
    Gui().gameCompletedMenu->GetComponent<GameCompleted>()->SkipReveal();
    game().RunFrames(2);
    EXPECT_EQ(TextOf(Active("Background"), "SetName"), "Easy 7");
}

TEST_F(PlayLayout, TheKeyHelpHasTheTopBarAndTheMapStepAsideUntilItCloses) {
    Launch("GameScene");
    game().RunFrames(30);
    platform::SceneObject* thumbnail = Gui().map->body;
    ASSERT_NE(thumbnail, nullptr);
    ASSERT_TRUE(thumbnail->activeInHierarchy());
    for (const char* close : {"escape", "back button"}) {
        SCOPED_TRACE(close);
        Keys({"escape", "down", "down", "right", "return"});
        ASSERT_TRUE(Gui().keyHelpPanel->activeSelf());
        EXPECT_FALSE(Gui().topBar->activeInHierarchy());
        EXPECT_FALSE(thumbnail->activeInHierarchy()) << "the map's thumbnail went with its button";
        if (std::string_view(close) == "escape") {
            Keys({"escape"});
        } else {
            Keys({"return"});  // the ring starts on the help's close control
        }
        EXPECT_FALSE(Gui().keyHelpPanel->activeSelf());
        EXPECT_TRUE(Gui().OptionMenu->activeSelf()) << "back to the options";
        EXPECT_TRUE(Gui().topBar->activeInHierarchy());
        EXPECT_TRUE(thumbnail->activeInHierarchy());
        Keys({"escape"});
        EXPECT_FALSE(Gui().OptionMenu->activeSelf());
    }
}

}  // namespace
}  // namespace tumbrix::menu_test

namespace tumbrix::menu_test {
namespace {

// The overview map's cells on screen: between every two neighbouring cells of a row the backdrop
// shows for at least a pixel and a half, on the thumbnail and on the enlarged map, for a 9 x 1
// strip (its cells were one bar), a 12 x 12 board and an 8 x 6 one, at 1280x720 and 1920x1080.
class OverviewMapCells : public GameRunFixture {
protected:
    struct Span {
        int cell;           // the tile's column
        float left, right;  // its edges in screen pixels
    };
    // Every ground tile's column and edges on screen, row by row.
    std::map<int, std::vector<Span>> TileRows(const MapDisplay& map) {
        std::map<int, std::vector<Span>> rows;
        for (const platform::Transform* tile : map.body->transform().children()) {
            const auto* sprite = tile->object().GetComponent<platform::Sprite>();
            if (sprite == nullptr || tile->object().name().rfind("Ground", 0) != 0) continue;
            const platform::UIRoot& root = *sprite->root();
            const float perPixel = root.unitsPerPixel();
            const glm::vec2 centre = CentreInRoot(*sprite);
            const float half = 0.5f * sprite->size.x * tile->lossyScale().x / root.transform().lossyScale().x;
            rows[int(std::lround(tile->localPosition().y / 100.0f))].push_back(
                {int(std::lround(tile->localPosition().x / 100.0f)), (centre.x - half) / perPixel,
                 (centre.x + half) / perPixel});
        }
        for (auto& [y, row] : rows)
            std::sort(row.begin(), row.end(), [](const Span& a, const Span& b) { return a.cell < b.cell; });
        return rows;
    }
    // The least gap between two neighbouring ground tiles of a row; counts the pairs in `pairs`.
    float LeastGap(const MapDisplay& map, int& pairs) {
        float least = 1e9f;
        pairs = 0;
        for (const auto& [y, row] : TileRows(map)) {
            for (std::size_t i = 1; i < row.size(); ++i) {
                if (row[i].cell != row[i - 1].cell + 1) continue;
                least = std::min(least, row[i].left - row[i - 1].right);
                ++pairs;
            }
        }
        return least;
    }
};

TEST_F(OverviewMapCells, NeighbouringCellsStayApartOnTheThumbnailAndTheEnlargedMap) {
    struct Board {
        MapName::MapType set;
        int level;
        const char* name;
    };
    for (const platform::PixelSize size : {platform::PixelSize{1280, 720}, platform::PixelSize{1920, 1080}}) {
        for (const Board& board :
             {Board{MapName::MapType::Normal, 0, "9x1 strip"}, Board{MapName::MapType::VeryHard, 0, "12x12"},
              Board{MapName::MapType::Easy, 0, "8x6"}}) {
            const std::string at =
                std::to_string(size.width) + "x" + std::to_string(size.height) + " " + board.name;
            settings.screenSize = size;
            Launch("GameScene");
            game().system().PlayerResizesWindow(size.width, size.height);
            LevelControl::Instance()->difficultType = board.set;
            LevelControl::Instance()->currentLevel = board.level;
            game().runtime().LoadSceneNow("GameScene");
            game().RunFrames(10);
            MapDisplay* map = game().runtime().FindComponent<MapDisplay>();
            ASSERT_NE(map, nullptr);
            ASSERT_NE(map->body, nullptr) << at;
            int pairs = 0;
            EXPECT_GE(LeastGap(*map, pairs), 1.5f - 1e-3f) << at << ": thumbnail";
            EXPECT_GT(pairs, 0) << at << ": no two ground tiles side by side";
            game().PressKey("m");
            game().RunFrames(10);
            EXPECT_GE(LeastGap(*map, pairs), 1.5f - 1e-3f) << at << ": enlarged";
        }
    }
}

}  // namespace
}  // namespace tumbrix::menu_test
