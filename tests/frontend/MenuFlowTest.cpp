// The main menu as a player drives it: the panel switches through clicks, the back key's rules,
// the exit confirmation and quit, languages and sound that survive a restart, the invitation by
// the device's language, the outward buttons through the device, the safe-area shift, and the
// keyboard focus.
#include <algorithm>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "device/Device_Android.h"
#include "device/GameSettings.h"
#include "frontend/MenuControl.h"
#include "frontend/MenuFocus.h"
#include "frontend/SelectButton.h"
#include "platform/input/Input.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"
#include "settings/SoundManager.h"

namespace tumbrix::menu_test {
namespace {

using main_menu::kExitMenu;
using main_menu::kLanguageMenu;
using main_menu::kLevelMenu;
using main_menu::kMainPanel;
using main_menu::kOptionMenu;
using main_menu::kSelectMenu;
using Panels = std::vector<std::string>;

// Adds nothing to the fixture but the suite's name. Each test gets its own temporary preference
// folder, so a language or sound choice stored by one test can't reach the next, while a restart
// inside a test still reads it back.
class MenuFlow : public MenuFixture {};

TEST_F(MenuFlow, StartsOnTheMainPanelWithTheTitleAndTheInvitation) {
    Start();
    // Comparing the whole list checks two things at once: the main panel is up, and the other
    // names in PanelNames() find no active object.
    EXPECT_EQ(OpenPanels(), Panels{std::string(kMainPanel)});
    EXPECT_EQ(Get(main_menu::kTitle).GetComponent<platform::Sprite>()->spriteName, "title-eng");
    EXPECT_NE(Find("Invite Button"), nullptr);
    EXPECT_NE(Find("LevelControl"), nullptr) << "the menu makes the progress store";
    EXPECT_NE(Find("DeviceCall Manager"), nullptr) << "and the device manager";
}

// Each step: a click on a control, and the one panel that is up afterwards.
TEST_F(MenuFlow, EveryPanelSwitchGoesWhereItsControlSays) {
    Start();
    // One continuous walk: each click starts on the panel the row before it left open, so the rows
    // can't be reordered on their own. "Back" is found by name on whichever panel is up, which is
    // why the same control leads to three different places.
    const struct {
        const char* control;
        std::string_view after;
    } steps[] = {
        {"Play", kLevelMenu},
        {"Back", kMainPanel},
        {"Play", kLevelMenu},
        {"Set k_easyLevel", kSelectMenu},
        {"Back", kLevelMenu},
        {"Set k_beforeLevel", kSelectMenu},
        {"Back", kLevelMenu},
        {"Back", kMainPanel},
        {"Options Button", kOptionMenu},
        {"Language Button", kLanguageMenu},
        {"Back", kOptionMenu},
        {"Language Button", kLanguageMenu},
        {"English", kOptionMenu},
        {"Back", kMainPanel},
    };
    for (const auto& step : steps) {
        Click(step.control);
        EXPECT_EQ(OpenPanels(), Panels{std::string(step.after)}) << "after " << step.control;
    }
    EXPECT_EQ(gameSceneLoads, 0);
}

TEST_F(MenuFlow, TheBackKeyOpensAndClosesTheExitConfirmationAndStepsBackElsewhere) {
    Start();
    Key("escape");
    EXPECT_EQ(OpenPanels(), Panels{std::string(kExitMenu)});
    Key("escape");
    EXPECT_EQ(OpenPanels(), Panels{std::string(kMainPanel)});

    // Every other panel goes one screen back, as its back arrow does.
    const struct {
        std::vector<const char*> path;
        std::string_view panel;
        std::string_view back;  // the panel the back key leads to
    } elsewhere[] = {
        {{"Play"}, kLevelMenu, kMainPanel},
        {{"Play", "Set k_normalLevel"}, kSelectMenu, kLevelMenu},
        {{"Play", "My Levels"}, "MyLevelsMenu", kLevelMenu},
        {{"Options Button"}, kOptionMenu, kMainPanel},
        {{"Options Button", "Language Button"}, kLanguageMenu, kOptionMenu},
    };
    for (const auto& c : elsewhere) {
        Start();
        for (const char* control : c.path) Click(control);
        ASSERT_NE(Find(c.panel), nullptr) << c.panel;
        Key("escape");
        EXPECT_EQ(Find(c.panel), nullptr) << "the back key on " << c.panel << " closes it";
        EXPECT_NE(Find(c.back), nullptr) << "and shows " << c.back;
    }
    // The system's Back (a phone's, the browser's) is the same key.
    Start();
    Click("Options Button");
    const std::array<platform::InputEvent, 2> back = platform::SystemBackEvents();
    backend().Events(std::vector<platform::InputEvent>(back.begin(), back.end()));
    backend().RunFrames(2);
    EXPECT_EQ(OpenPanels(), Panels{std::string(kMainPanel)}) << "the system's Back";
    // All the way back from the level pages takes two presses; a third asks to quit.
    Start();
    Click("Play");
    Click("Set k_normalLevel");
    Key("escape");
    Key("escape");
    EXPECT_EQ(OpenPanels(), Panels{std::string(kMainPanel)});
    Key("escape");
    EXPECT_EQ(OpenPanels(), Panels{std::string(kExitMenu)});
    EXPECT_FALSE(backend().quitRequested());
}

TEST_F(MenuFlow, KeepPlayingClosesTheConfirmationAndQuitEndsTheGameAMomentLater) {
    Start();
    Key("escape");
    Click("Keep Playing");
    EXPECT_EQ(OpenPanels(), Panels{std::string(kMainPanel)});

    Key("escape");
    // With no settle frame the click runs 2 frames, about 0.07 s at the fixture's step of 1/30 s,
    // which is short of the tenth of a second the quit waits. The default third frame would land
    // right on that limit.
    Click("Quit", 0);
    EXPECT_EQ(OpenPanels(), Panels{std::string(kMainPanel)}) << "the confirmation closes first";
    EXPECT_FALSE(backend().quitRequested()) << "the quit waits a tenth of a second";
    // Brings the total since the tap to 6 frames, 0.2 s, well past the delay.
    backend().RunFrames(4);
    EXPECT_TRUE(backend().quitRequested());
}

TEST_F(MenuFlow, EachLanguageSwitchesTextsAndTitleAtOnceAndSurvivesARestart) {
    // English comes last so that choosing it is a real change, from Chinese back to the language
    // the game started in. The two Chinese rows share a title picture, so only the language and
    // the stored number tell them apart.
    const struct {
        const char* control;
        std::string_view uiLanguage;
        int stored;
        const char* title;
    } choices[] = {
        {"Traditional Chinese", platform::Localization::kChinese1, 1, "title-chi"},
        {"Simplified Chinese", platform::Localization::kChinese2, 2, "title-chi"},
        {"English", platform::Localization::kEnglish, 0, "title-eng"},
    };
    // Started once, outside the loop: every later row goes on from the restart that ends the row
    // before, on the main panel and still in that row's language.
    Start();
    for (const auto& c : choices) {
        Click("Options Button");
        Click("Language Button");
        Click(c.control);
        EXPECT_EQ(OpenPanels(), Panels{std::string(kOptionMenu)}) << c.control;
        EXPECT_EQ(platform::Localization::Current().language(), c.uiLanguage);
        // The fallback of -1 makes a missing key fail. With 0 as the fallback, English, which is
        // stored as 0, would pass without having been written.
        EXPECT_EQ(backend().preferences().GetInt("GameLanguage", -1), c.stored);
        // Texts already on screen follow at once, the options' own labels included.
        EXPECT_EQ(TextOf(Get("Sound")), Text("k_soundOn"));
        EXPECT_EQ(TextOf(Get("Language Button")), Text("k_language"));
        // The "Play" button and the title are looked up among active objects, so the main panel
        // has to be up again before they are read.
        Click("Back");
        EXPECT_EQ(TextOf(Get("Play")), Text("k_play"));
        EXPECT_EQ(Get(main_menu::kTitle).GetComponent<platform::Sprite>()->spriteName, c.title);

        // A new run of the game comes back in the chosen language.
        platform::Localization::Current().SetLanguage(platform::Localization::kEnglish);
        // The localization object belongs to the process and outlives the backend. Without the
        // reset to English just before this restart, the old choice would still be in memory and
        // the checks below would pass even if nothing had been read from the preferences.
        Restart();
        EXPECT_EQ(platform::Localization::Current().language(), c.uiLanguage) << c.control;
        EXPECT_EQ(Get(main_menu::kTitle).GetComponent<platform::Sprite>()->spriteName, c.title);
        EXPECT_EQ(TextOf(Get("Play")), Text("k_play"));
    }
    // Guards the label checks above, which compare a label with the table's own answer: if both
    // sides were just the bare key, they would agree with no translation at all.
    EXPECT_NE(Text("k_play"), "k_play") << "the table has the key";
}

TEST_F(MenuFlow, TheLanguageChoiceTicksTheCurrentLanguageAndNamesEachInItsOwnScript) {
    Start();
    Click("Options Button");
    Click("Language Button");
    // Gathers every ticked row instead of stopping at the first, so two ticks at once would show
    // as a longer list. The tick is reached through its row's transform because it is there on
    // each row and only switched on or off; the rows themselves must be on show for Get to find
    // them.
    auto ticked = [&] {
        std::vector<std::string> names;
        for (const char* name : {"English", "Traditional Chinese", "Simplified Chinese"}) {
            if (Get(name).transform().Find("Tick")->object().activeSelf()) names.emplace_back(name);
        }
        return names;
    };
    EXPECT_EQ(ticked(), std::vector<std::string>{"English"});
    // The caption is Chinese while the game runs in English, so it can't follow the current
    // language: both its text and its fontLanguage are its own.
    const platform::Label* traditional =
        Get("Traditional Chinese").transform().Find("Caption")->object().GetComponent<platform::Label>();
    EXPECT_EQ(traditional->text(), "繁體中文");
    EXPECT_EQ(traditional->fontLanguage, platform::Localization::kChinese1);
    // A choice leads back to the options panel, so a single click on "Language Button" is enough
    // to open the list again.
    Click("Simplified Chinese");
    Click("Language Button");
    EXPECT_EQ(ticked(), std::vector<std::string>{"Simplified Chinese"});
    // A keyboard player finds the focus on the ticked language, not on the first row.
    Key("down");
    auto* focus = runtime().FindComponent<MenuFocus>();
    ASSERT_NE(focus->focused(), nullptr);
    EXPECT_EQ(focus->focused()->object().name(), "Simplified Chinese");
}

TEST_F(MenuFlow, SoundAndMusicSwitchesRelabelAtOnceAndSurviveARestart) {
    Start();
    Click("Options Button");
    EXPECT_EQ(TextOf(Get("Sound")), Text("k_soundOn"));
    EXPECT_EQ(TextOf(Get("Music")), Text("k_musicOn"));
    Click("Sound");
    EXPECT_EQ(TextOf(Get("Sound")), Text("k_soundOff"));
    EXPECT_EQ(Get("Sound").transform().Find("Icon")->object().GetComponent<platform::Sprite>()->spriteName,
              "icon-sound-off");
    EXPECT_FALSE(SoundManager::isSoundEnable());

    // Music: off stops the track that plays; the icon is a button of its own that does the same.
    ASSERT_FALSE(backend().mixer().plays().empty()) << "music starts with the menu";
    // Drops the record of the track that started with the menu, so that the last event read below
    // can only come from the click on the icon.
    backend().mixer().Clear();
    // The sound row has a child called "Icon" too, so the icon is taken from the music row's
    // transform and not looked up by name in the whole scene.
    Click(Get("Music").transform().Find("Icon")->object());
    EXPECT_EQ(TextOf(Get("Music")), Text("k_musicOff"));
    ASSERT_FALSE(backend().mixer().events().empty());
    EXPECT_EQ(backend().mixer().events().back().kind, platform::RecordingMixer::Kind::Stop);

    // A restart makes a new backend and with it a new mixer record, so any play found in it was
    // started by this run.
    Restart();
    EXPECT_TRUE(backend().mixer().plays().empty()) << "with music off no track starts";
    Click("Options Button");
    EXPECT_EQ(TextOf(Get("Sound")), Text("k_soundOff"));
    EXPECT_EQ(TextOf(Get("Music")), Text("k_musicOff"));
    EXPECT_EQ(Get("Music").transform().Find("Icon")->object().GetComponent<platform::Sprite>()->spriteName,
              "icon-music-off");
    Click("Sound");
    Click("Music");
    // Both switches were off after the restart, so one click each turns them on again, and on is
    // stored as 0. The fallback of -1 keeps a missing key from passing for it.
    EXPECT_EQ(backend().preferences().GetInt("SoundState", -1), 0);
    EXPECT_EQ(backend().preferences().GetInt("MusicState", -1), 0);
    ASSERT_FALSE(backend().mixer().plays().empty()) << "music on starts a track at once";
    // Either track is accepted, as the test doesn't settle which of the two the game picks.
    const std::string track = backend().mixer().plays().back().clip;
    EXPECT_TRUE(track == "Music/music1" || track == "Music/music2") << track;
}

TEST_F(MenuFlow, TheInvitationSpeaksTheDevicesLanguageNotTheGames) {
    // Only the two values that name a script get a Chinese invitation. Plain Chinese falls back to
    // the English text, just as French does.
    const struct {
        platform::SystemLanguage device;
        std::string_view title, text;
    } cases[] = {
        {platform::SystemLanguage::ChineseSimplified, "邀请你一齐玩", GameSettings::kGameTitleSimplified},
        {platform::SystemLanguage::ChineseTraditional, "邀請你一齊玩", GameSettings::kGameTitleTraditional},
        {platform::SystemLanguage::Chinese, "Invite you to play game", "Tumbrix"},
        {platform::SystemLanguage::English, "Invite you to play game", "Tumbrix"},
        {platform::SystemLanguage::French, "Invite you to play game", "Tumbrix"},
    };
    for (const auto& c : cases) {
        // The game itself runs in English: the first run chose it, the device changed since.
        settings.language = platform::SystemLanguage::English;
        Start();
        // Changed only after the start, when the game has already settled on English. Set earlier,
        // it could have decided the game's own language on a first run, and the two could no
        // longer be told apart.
        backend().system().facts.language = c.device;
        Click("Invite Button");
        // The clipboard gets one text of three lines: the title, the game's name and the link.
        const std::string expected =
            std::string(c.title) + "\n" + std::string(c.text) + "\n" + std::string(GameSettings::kInviteLink);
        ASSERT_FALSE(backend().system().clipboardTexts.empty());
        EXPECT_EQ(backend().system().clipboardTexts.back(), expected);
        EXPECT_EQ(platform::Localization::Current().language(), platform::Localization::kEnglish);
        EXPECT_NE(Find("Invite Notice"), nullptr) << "the desktop says the invitation went to the clipboard";
    }
    // 90 frames are 3 s at the fixture's step, an upper limit for how long the note may stay up.
    backend().RunFrames(90);
    EXPECT_EQ(Find("Invite Notice"), nullptr) << "and the note goes after a moment";
}

TEST_F(MenuFlow, TheInvitationsNoteCoversNoButtonAtAnyProportion) {
    // The proportions are 16:9, 4:3 and 20:9. The size is read from the settings when a backend is
    // made, so each one needs its own start.
    for (platform::PixelSize screen :
         {platform::PixelSize{1280, 720}, platform::PixelSize{1024, 768}, platform::PixelSize{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
        settings.screenSize = screen;
        Start();
        Click("Invite Button");
        platform::SceneObject* note = Find("Invite Notice");
        ASSERT_NE(note, nullptr);
        const auto* face = note->GetComponent<platform::Widget>();
        // Both the note and the buttons are measured in the UI root's coordinates, so the
        // comparison doesn't depend on the screen's pixel size.
        const glm::vec2 c = CentreInRoot(*face), half = face->size * 0.5f;
        for (platform::Button* b : platform::Button::Enabled()) {
            // A button that takes no presses at the moment may lie under the note without harm to
            // the player.
            if (!b->TakesPresses()) continue;
            const platform::Widget& w = *b->target();
            const glm::vec2 bc = CentreInRoot(w), bh = w.size * 0.5f * glm::vec2(w.transform().lossyScale());
            // Two rectangles overlap when their centres are closer than the sum of their half
            // sizes on both axes. With half widths of 100 and 50, centres 140 apart overlap in x,
            // while 150 apart only touch, which the strict comparison lets pass.
            const bool overlaps =
                std::abs(bc.x - c.x) < half.x + bh.x && std::abs(bc.y - c.y) < half.y + bh.y;
            EXPECT_FALSE(overlaps) << "the note covers " << b->object().name();
        }
    }
}

// Every button of every panel of the main menu lies on the screen, from a 4:3 window to a tall
// phone's 19.5:9.
TEST_F(MenuFlow, EveryPanelsButtonsLieOnTheScreenAtEveryProportion) {
    // Each path is clicked from the main panel of a new run; the empty one measures the main panel
    // itself. Three screens with six paths make 18 runs.
    const std::vector<std::vector<const char*>> paths = {
        {},
        {"Play"},
        {"Play", "My Levels"},
        {"Play", "Set k_easyLevel"},
        {"Options Button"},
        {"Options Button", "Language Button"},
    };
    for (platform::PixelSize screen :
         {platform::PixelSize{1280, 720}, platform::PixelSize{1024, 768}, platform::PixelSize{2340, 1080}}) {
        settings.screenSize = screen;
        for (const auto& path : paths) {
            std::string where = std::to_string(screen.width) + "x" + std::to_string(screen.height);
            for (const char* control : path) where += std::string(" > ") + control;
            SCOPED_TRACE(where);
            Start();
            // A window the player sized: the desktop's hold at 16:9 leaves it as it is.
            backend().system().PlayerResizesWindow(screen.width, screen.height);
            // 20 settle frames make 22 per click, about 0.7 s, so that the next control is looked
            // up and the panel measured at rest.
            for (const char* control : path) Click(control, 20);
            backend().RunFrames(20);
            int buttons = 0;
            for (platform::Button* b : platform::Button::Enabled()) {
                if (!b->TakesPresses()) continue;
                const platform::Widget& w = *b->target();
                ASSERT_NE(w.root(), nullptr);
                // The root's origin is the middle of the screen, so a button must stay within plus
                // and minus half the root's size. On a root 853 wide the limit is 426.5: a button
                // 150 wide centred at x 339 ends at 414 and fits.
                const glm::vec2 half = w.root()->size() * 0.5f;
                const glm::vec2 c = CentreInRoot(w),
                                size = w.size * 0.5f * glm::vec2(w.transform().lossyScale());
                ++buttons;
                EXPECT_TRUE(c.x - size.x >= -half.x && c.x + size.x <= half.x && c.y - size.y >= -half.y &&
                            c.y + size.y <= half.y)
                    << b->object().name() << " leaves the screen: x " << c.x - size.x << ".." << c.x + size.x
                    << " y " << c.y - size.y << ".." << c.y + size.y << " of +-" << half.x << ", +-"
                    << half.y;
            }
            // Without a button the loop above would check nothing and the case would pass, so at
            // least one has to be counted.
            EXPECT_GT(buttons, 0);
        }
    }
}

// A card of the menus ends a little under its last shown button: the options' on the desktop under
// the privacy policy, on a device that asks for consent in the EU under the privacy choice below
// it; the language choice's under its last language. None leaves an empty band at the foot of
// the card nor a button on its edge.
TEST_F(MenuFlow, AMenusCardEndsUnderItsLastShownButton) {
    const struct {
        const char* name;
        platform::PlatformKind platform;
        std::vector<const char*> clicks;
        std::string_view panel;
        const char* last;
    } cases[] = {
        {"options, desktop",
         platform::PlatformKind::Desktop,
         {"Options Button"},
         kOptionMenu,
         "Privacy Policy"},
        {"options, device asking for consent",
         platform::PlatformKind::Android,
         {"Options Button"},
         kOptionMenu,
         "Privacy Choices"},
        {"language",
         platform::PlatformKind::Desktop,
         {"Options Button", "Language Button"},
         kLanguageMenu,
         "Simplified Chinese"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The platform has to be in the settings before the start, since the backend is made from
        // them there.
        settings.platform = c.platform;
        Start();
        // The answers go in after the start, because that replaces the backend and its Java side,
        // and before the clicks, so that they stand when the options panel opens. The desktop rows
        // get them as well and still expect no privacy choice.
        backend().java().SetResult("com.corvane.android.ad.ConsentPlugin", "IsInitialized", true);
        backend().java().SetResult("com.corvane.android.ad.ConsentPlugin", "IsUserEU", true);
        for (const char* control : c.clicks) Click(control, 20);
        platform::SceneObject& panel = Get(c.panel);
        const platform::Transform* cardAt = panel.transform().Find("Panel");
        ASSERT_NE(cardAt, nullptr);
        const auto& card = *cardAt->object().GetComponent<platform::Widget>();
        // y grows upwards in the root, so the lower edge is the centre minus half the height.
        const float cardBottom = CentreInRoot(card).y - card.size.y * 0.5f;
        const float cardTop = CentreInRoot(card).y + card.size.y * 0.5f;
        // Starts above any real position, so the first button that qualifies replaces it. If none
        // does, lowestName stays empty and the comparison with the expected name fails.
        float lowest = 1e9f;
        std::string lowestName;
        for (platform::Button* b : platform::Button::Enabled()) {
            if (!b->TakesPresses() || !b->object().transform().IsChildOf(panel.transform())) continue;
            const platform::Widget& w = *b->target();
            const float bottom = CentreInRoot(w).y - w.size.y * 0.5f;
            // The centre must lie below the card's top edge; otherwise a control above the card
            // could pass for its last button when the card itself shows none.
            if (CentreInRoot(w).y < cardTop && bottom < lowest) {
                lowest = bottom;
                lowestName = b->object().name();
            }
        }
        EXPECT_EQ(lowestName, c.last);
        // The gap must be from 20 to 50 units. A button ending at -200 over a card ending at -235
        // leaves 35 and passes; a gap of 10 would crowd the edge and one of 60 would leave an
        // empty band.
        EXPECT_GE(lowest - cardBottom, 20.0f) << "the last button sits on the card's edge";
        EXPECT_LE(lowest - cardBottom, 50.0f) << "an empty band under the last button";
    }
}

TEST_F(MenuFlow, OnADeviceTheOutwardButtonsCallThePluginAndTheInvitationGoesToItsSharing) {
    settings.platform = platform::PlatformKind::Android;
    settings.mousePresent = false;
    settings.language = platform::SystemLanguage::ChineseTraditional;
    Start();
    // Counts the recorded calls of one method over the whole run. The loop below compares the
    // count before and after a click, so calls made earlier don't matter.
    auto callsOf = [&](std::string_view method) {
        int n = 0;
        for (const platform::JavaCall& call : backend().java().calls) n += call.methodName == method;
        return n;
    };
    // The store's pages open as links; the social page and the sharing are the plugin's.
    backend().java().SetResult(Device_Android::libClassName, "GetPackageName",
                               std::string(GameSettings::kStoreId));
    // The link opened here ends in the package name the Java side answers with, so that answer has
    // to be set before the click.
    Click("Rate Button");
    Click("More Games Button");
    // Compares the full list in order: the rating page first, then the developer's page, and no
    // other link.
    EXPECT_EQ(backend().system().openedUrls,
              (std::vector<std::string>{
                  std::string(GameSettings::kStoreLinkPrefix) + std::string(GameSettings::kStoreId),
                  std::string(GameSettings::kDeveloperPage)}));
    // The invitation is clicked last on purpose: the share call is read below as the last one
    // recorded.
    for (const auto& [control, method] :
         {std::pair{"Community Button", "OpenFacebookLink"}, std::pair{"Invite Button", "ShareLink"}}) {
        const int before = callsOf(method);
        Click(control);
        EXPECT_EQ(callsOf(method), before + 1) << control;
    }
    EXPECT_EQ(Find("Leaderboard Button"), nullptr) << "the leaderboard hook opens nothing, so no button";
    EXPECT_NE(Find("Other Game Button"), nullptr) << "another game's store page opens on the device";
    const platform::JavaCall& share = backend().java().calls.back();
    EXPECT_EQ(share.className, "com.corvane.android.device.ShareManager");
    // Stops the test before the arguments are indexed if the call has another shape. The title is
    // the first argument and the link the third.
    ASSERT_EQ(share.args.size(), 3u);
    EXPECT_EQ(share.args[0], platform::JavaValue(std::string("邀請你一齊玩")));
    EXPECT_EQ(share.args[2], platform::JavaValue(std::string(GameSettings::kInviteLink)));
    // The invitation takes one route per platform: through the device's sharing here, through the
    // clipboard on the desktop.
    EXPECT_TRUE(backend().system().clipboardTexts.empty());
    EXPECT_EQ(Find("Invite Notice"), nullptr) << "the device's own sharing needs no note";
}

TEST_F(MenuFlow, TheDesktopShowsOnlyTheButtonsItCanServe) {
    Start();
    for (const char* name : {"Rate Button", "More Games Button", "Leaderboard Button", "Other Game Button"})
        EXPECT_EQ(Find(name), nullptr) << name << " would do nothing on a desktop";
    EXPECT_NE(Find("Community Button"), nullptr);
    EXPECT_NE(Find("Invite Button"), nullptr);
    Click("Community Button");
    // The same button that calls the plugin on a device opens a plain link on the desktop, and
    // exactly one.
    EXPECT_EQ(backend().system().openedUrls,
              std::vector<std::string>{std::string(GameSettings::kSocialPage)});
}

TEST_F(MenuFlow, ALeftCutoutMovesTheLeftEdgeControlsForTheWholeRun) {
    // Where a widget stands on the screen (root units), not what its anchor was told.
    auto at = [&](std::string_view name) {
        return CentreInRoot(*Get(name).GetComponent<platform::Widget>());
    };
    Start();  // the whole screen is safe
    const glm::vec2 plainColumn = at("Invite Button");
    Click("Options Button");
    const glm::vec2 plain = at("Back");

    settings.safeArea = platform::PixelRect{88.0f, 0.0f, 1192.0f, 720.0f};
    Start();
    const glm::vec2 column = at("Invite Button");
    EXPECT_GT(column.x, plainColumn.x + 40.0f) << "the outward column moves off the cutout";
    EXPECT_NEAR(column.y, plainColumn.y, 0.01f);
    Click("Options Button");
    EXPECT_GT(at("Back").x, plain.x + 40.0f) << "a panel shown later shifts too";
    EXPECT_TRUE(UIShift::isShift);
    // The game keeps the decision when the screen changes later in the run.
    backend().system().facts.safeArea = platform::PixelRect{0.0f, 0.0f, 1280.0f, 720.0f};
    UIShift::Detect(false);
    EXPECT_TRUE(UIShift::isShift);
}

TEST_F(MenuFlow, ArrowsMoveAVisibleFocusAndEnterPressesIt) {
    Start();
    platform::SceneObject* ring = runtime().FindObject("Focus Ring");
    EXPECT_EQ(ring, nullptr) << "no ring before a key is used";
    auto focusedName = [&]() -> std::string {
        auto* focus = runtime().FindComponent<MenuFocus>();
        platform::Button* b = focus != nullptr ? focus->focused() : nullptr;
        return b != nullptr ? b->object().name() : "";
    };
    Key("down");
    EXPECT_EQ(focusedName(), "Play");
    ASSERT_NE(runtime().FindObject("Focus Ring"), nullptr) << "the ring shows where the focus is";
    EXPECT_NEAR(glm::length(CentreInRoot(*Get("Focus Ring").GetComponent<platform::Widget>()) -
                            CentreInRoot(*Get("Play").GetComponent<platform::Widget>())),
                0.0f, 0.01f);
    Key("down");
    EXPECT_EQ(focusedName(), "Options Button");
    Key("up");
    Key("return");
    EXPECT_EQ(OpenPanels(), Panels{std::string(kLevelMenu)});
    EXPECT_EQ(focusedName(), "Set k_beforeLevel") << "a new panel gets the focus on its first control";
    Key("down");
    Key("down");
    EXPECT_EQ(focusedName(), "Set k_normalLevel");
    Key("space");
    EXPECT_EQ(OpenPanels(), Panels{std::string(kSelectMenu)});
    EXPECT_EQ(LevelControl::Instance()->difficultType, MapName::MapType::Normal);
    ASSERT_EQ(focusedName(), "Level Button");
    auto* focus = runtime().FindComponent<MenuFocus>();
    EXPECT_EQ(focus->focused()->object().GetComponent<SelectButton>()->number, 1);
    // Locked levels are stops too: pressing one says what opens it.
    int levelStops = 0;
    for (platform::Button* stop : focus->Stops())
        levelStops += stop->object().GetComponent<SelectButton>() != nullptr;
    EXPECT_EQ(levelStops, 10);
    Key("up");
    EXPECT_EQ(focusedName(), "Back");
    Key("return");
    EXPECT_EQ(OpenPanels(), Panels{std::string(kLevelMenu)});
    // The row below the sets, My Levels beside Daily, is reached from the last set, and the
    // ring goes from one to the other.
    EXPECT_EQ(focusedName(), "Set k_beforeLevel");
    for (int i = 0; i < 4; ++i) Key("down");
    EXPECT_EQ(focusedName(), "Set k_veryHardLevel");
    Key("down");
    const std::string below = focusedName();
    EXPECT_TRUE(below == "My Levels" || below == "Daily") << below;
    Key("left");
    EXPECT_EQ(focusedName(), "My Levels");
    Key("right");
    EXPECT_EQ(focusedName(), "Daily");
    Key("up");
    EXPECT_EQ(focusedName(), "Set k_veryHardLevel");

    // Moving the mouse takes the ring to the button under it, and off the buttons it goes away.
    backend().MouseMove(PixelOf(Get("Set k_hardLevel")));
    backend().RunFrames(2);
    EXPECT_EQ(focusedName(), "Set k_hardLevel");
    backend().MouseMove({2.0f, 2.0f});
    backend().RunFrames(2);
    EXPECT_EQ(runtime().FindObject("Focus Ring"), nullptr);
}

// An arrow goes to a button that way, never to one far off to the side: from every stop of the
// main panel, the sets panel and a set's levels, each arrow either stays or lands on a button
// whose centre lies more along the arrow than across it (within a cone of about 56 degrees).
TEST_F(MenuFlow, AnArrowNeverTakesTheFocusFarToTheSide) {
    Start();
    auto* focus = runtime().FindComponent<MenuFocus>();
    ASSERT_NE(focus, nullptr);
    auto checkPanel = [&](const std::string& panel) {
        Key("down");  // the ring shows once a key is used; from then on the pointer moves it
        const std::vector<platform::Button*> stops = focus->Stops();
        ASSERT_GT(stops.size(), 1u) << panel;
        const struct {
            const char* key;
            glm::vec2 way;
        } arrows[] = {{"up", {0, 1}}, {"down", {0, -1}}, {"left", {-1, 0}}, {"right", {1, 0}}};
        for (platform::Button* from : stops) {
            for (const auto& arrow : arrows) {
                // Off the buttons and back: the pointer takes the ring when it moves.
                backend().MouseMove({2.0f, 2.0f});
                backend().MouseMove(from->target()->root()->RootToScreen(CentreInRoot(*from->target())));
                backend().RunFrames(2);
                ASSERT_EQ(focus->focused(), from) << panel << ": " << from->object().name();
                Key(arrow.key);
                platform::Button* to = focus->focused();
                ASSERT_NE(to, nullptr);
                if (to == from) continue;
                const glm::vec2 d = CentreInRoot(*to->target()) - CentreInRoot(*from->target());
                const float along = glm::dot(d, arrow.way);
                const float across = std::abs(d.x * arrow.way.y - d.y * arrow.way.x);
                EXPECT_GT(along, 0.0f) << panel << ": " << arrow.key << " from " << from->object().name()
                                       << " went back to " << to->object().name();
                EXPECT_LE(across, along * 1.5f)
                    << panel << ": " << arrow.key << " from " << from->object().name() << " jumped aside to "
                    << to->object().name();
            }
        }
    };
    checkPanel("main");
    backend().MouseMove({2.0f, 2.0f});
    backend().MouseMove(PixelOf(Get("Play")));
    backend().RunFrames(2);
    Key("return");
    ASSERT_EQ(OpenPanels(), Panels{std::string(kLevelMenu)});
    checkPanel("sets");
    backend().MouseMove({2.0f, 2.0f});
    backend().MouseMove(PixelOf(Get("Set k_beforeLevel")));
    backend().RunFrames(2);
    Key("return");
    ASSERT_EQ(OpenPanels(), Panels{std::string(kSelectMenu)});
    checkPanel("levels");
}

}  // namespace
}  // namespace tumbrix::menu_test
