// The main menu on every screen of the table (headless): each panel a player can reach, reached
// by taps, fits the screen: controls and texts inside the safe area, none on top of another, each
// big enough for a finger. Turning the device with a panel open lays it out again at once.
#include <string>

#include "MenuFixture.h"
#include "ScreenTable.h"
#include "frontend/MyLevelsMenu.h"

namespace tumbrix::menu_test {
namespace {

using layout_test::ExpectScreenFits;
using layout_test::ScreenCase;

class ScreenLayout : public MenuFixture {
protected:
    void StartOn(const ScreenCase& screen) {
        settings.screenSize = {screen.width, screen.height};
        settings.dpi = screen.dpi;
        settings.safeArea = screen.safeArea();
        settings.mousePresent = screen.dpi < 150.0f;  // desktops have a mouse, phones and tablets not
        Start();
        // Seven levels of the player's own, so My levels shows a full page and a second one.
        const fs::path mine = folder_ / "my-levels";
        fs::create_directories(mine);
        for (int i = 0; i < 7; ++i)
            fs::copy_file(PackagedResources() / "1-Easy" / ("EasyBoard-000" + std::to_string(i) + ".json"),
                          mine / ("Level-" + std::to_string(i) + ".json"),
                          fs::copy_options::overwrite_existing);
        for (platform::SceneObject* obj : runtime().Objects())
            if (auto* menu = obj->GetComponent<MyLevelsMenu>()) menu->folder = mine.string();
    }
    // Turns the device: the screen takes the new size and safe area between two frames.
    void Turn(const ScreenCase& screen) {
        auto& facts = backend().system().facts;
        facts.screenSize = {screen.width, screen.height};
        facts.dpi = screen.dpi;
        facts.safeArea = screen.safeArea();
        backend().RunFrames(2);
    }
    void Fits(const std::string& where) {
        EXPECT_GT(ExpectScreenFits(where), 0) << where << ": no control on show";
    }
};

TEST_F(ScreenLayout, EveryPanelOfTheMainMenuFitsEveryScreen) {
    for (const ScreenCase& screen : layout_test::Screens()) {
        const std::string at = screen.name();
        StartOn(screen);
        Fits(at + " main");
        Click("Play", 8);
        Fits(at + " sets");
        Click("Set k_easyLevel", 8);
        Fits(at + " level page");
        Click("Back", 8);
        Click("My Levels", 8);
        ASSERT_NE(Find("Level 4"), nullptr) << at << ": a full page of the player's levels";
        Fits(at + " my levels");
        Click("Level Actions 0", 8);
        ASSERT_NE(Find("Level Panel"), nullptr) << at;
        Fits(at + " one of my levels");
        Click("Cancel", 8);
        Click("Back", 8);
        Click("Back", 8);
        Click("Options Button", 8);
        Fits(at + " options");
        Click("Language Button", 8);
        Fits(at + " language");
        Click("Back", 8);
        Click("Back", 8);
        Key("escape");
        backend().RunFrames(8);
        Fits(at + " exit question");
    }
}

TEST_F(ScreenLayout, TurningTheDeviceWithAPanelOpenLaysItOutAgain) {
    const ScreenCase sideways{915, 412, 160.0f, {0, 0, 32, 24}}, upright{412, 915, 160.0f, {0, 32, 0, 24}};
    StartOn(sideways);
    Click("Options Button", 8);
    Turn(upright);
    EXPECT_EQ(OpenPanels(), std::vector<std::string>{std::string(main_menu::kOptionMenu)}) << "still open";
    Fits("turned upright with the options open");
    Turn(sideways);
    Fits("and back");
    Click("Back", 8);
    Click("Play", 8);
    Click("Set k_easyLevel", 8);
    Turn(upright);
    Fits("a level page turned upright");
}

}  // namespace
}  // namespace tumbrix::menu_test
