// Fixture of the menu and level-complete tests: a small but whole play scene registered as
// "GameScene" (camera rig, block, play driver, top bar, every panel, the overview map and the
// level-complete panel), plus an empty "MainMenu", on the headless backend. Level files are
// written by the test; rolls are requested inside frames the way the input layer requests them,
// and controls are clicked by tapping their screen pixels. Relies on PlayFixture.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levels/LevelControl.h"
#include "levels/MapName.h"
#include "levels/ResourceText.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "play/CameraControl.h"
#include "play/CubeAction.h"
#include "play/GUI_Manager.h"
#include "play/GameCompleted.h"
#include "play/GameManager.h"
#include "play/MapDisplay.h"
#include "tests/play/PlayFixture.h"

namespace tumbrix::play_test {

// What one build of the test scene made; refreshed by every (re)load of "GameScene".
struct MenuScene {
    // These pointers are borrowed from the runtime and nothing here deletes them. After a reload
    // read them through the fixture's `scene` again, because a pointer saved earlier belongs to
    // the previous build.
    GameManager* game = nullptr;
    CubeAction* cube = nullptr;
    CameraControl* camera = nullptr;
    GUI_Manager* gui = nullptr;
    MapDisplay* mapDisplay = nullptr;
    GameCompleted* completed = nullptr;
    // Runs queued callbacks from inside a frame; the fixture's Roll puts its requests here.
    FrameCalls* calls = nullptr;
    // Converts a control's position into the screen pixel that Click taps.
    platform::UIRoot* uiRoot = nullptr;
    platform::SceneObject* topBar = nullptr;
    // Controls, by what they do.
    platform::SceneObject *optionButton = nullptr, *restartButton = nullptr, *mapButton = nullptr,
                          *homeButton = nullptr;
    platform::SceneObject *restartYes = nullptr, *restartNo = nullptr;
    platform::SceneObject *optionReturn = nullptr, *optionMain = nullptr, *optionSolution = nullptr;
    platform::SceneObject* solutionConfirm = nullptr;
    platform::SceneObject* mapBack = nullptr;
    platform::SceneObject *replayButton = nullptr, *mainMenuButton = nullptr, *nextButton = nullptr;
    platform::SceneObject* mapBackground = nullptr;
    // The level-complete panel's parts.
    platform::SceneObject *completeBackground = nullptr, *countGroup = nullptr, *starRow = nullptr;
    std::array<platform::Sprite*, 3> stars{};
};

// Call Play before any helper that uses `scene`, whose pointers are null until the first load has
// built it. Play registers the scenes itself, so a test that uses it need not call SetUpScenes
// first.
class MenusFixture : public PlayFixture {
protected:
    // Level files are read from the fixture's resource folder for the test's length.
    MenusFixture() { SetResourceRoot(resourceRoot().string()); }
    // Undoes the constructor's setting, which is not stored in the fixture, so that later tests do
    // not go on reading from this one's folder.
    ~MenusFixture() override { SetResourceRoot(""); }

    // Both the name of the panel's audio object and the filter in Ticks; sharing the constant
    // keeps the two in step.
    static constexpr const char* kTickSource = "CompleteSound";

    // Registers the scenes; the test then writes levels, sets the progress store and calls Play.
    void SetUpScenes() {
        platform::Runtime& rt = runtime();
        // Builds nothing and only counts, which is enough for a test to see that the main menu was
        // entered.
        rt.RegisterScene("MainMenu", [this](platform::Runtime&) { ++mainMenuLoads; });
        rt.RegisterScene("GameScene", [this](platform::Runtime&) {
            ++gameSceneLoads;
            BuildGameScene();
        });
    }
    // Chooses the level and enters the play scene, then runs the frames of the scene start.
    void Play(MapName::MapType set, int level) {
        // The level choice is stored in the shared LevelControl before the load, so it is already
        // in place when the new scene starts.
        SetUpScenes();
        LevelControl* progress = LevelControl::Instance();
        progress->difficultType = set;
        progress->currentLevel = level;
        runtime().LoadSceneNow("GameScene");
        backend().RunFrames(2);
    }

    // Taps the centre of a control; the click lands in the second frame.
    void Click(platform::SceneObject* control) {
        // A failed ASSERT leaves only Click, not the calling test, which carries on with its next
        // line.
        ASSERT_NE(control, nullptr);
        // Looks at the parents too, so a control inside a hidden panel fails here with its name
        // and not later as a click that did nothing.
        ASSERT_TRUE(control->activeInHierarchy()) << control->name() << " is not shown";
        const glm::vec3 p = control->transform().position();
        backend().Tap(scene.uiRoot->RootToScreen(glm::vec2(p.x, p.y)));
        backend().RunFrames(2);
    }
    // A roll request from inside the next frame, as the input layer makes it; then `frames` more.
    void Roll(int direction, int frames = 0) {
        // The callback reads scene.game when it runs, not when it is queued, so it reaches the
        // driver of the scene current in that frame.
        scene.calls->pending.push_back([this, direction] { scene.game->Roll(direction); });
        // The first frame carries out the request and `frames` are extra: Roll(d, 10) runs 11
        // frames.
        backend().RunFrames(1 + frames);
    }
    void RunSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame, where the cast alone would cut off. With a step
        // of 0.02, one second is 50 frames even if the division yields 49.99; a time under half a
        // step runs no frame.
        backend().RunFrames(static_cast<int>(seconds / backend().fixedDeltaTime() + 0.5f));
    }

    // The enabled flags of the four top-bar buttons: options, restart, map, home.
    std::array<bool, 4> TopBarEnabled() const {
        // Reads the Button component's flag, not whether the object is shown; a disabled button
        // can still be visible.
        auto on = [](platform::SceneObject* o) { return o->GetComponent<platform::Button>()->isEnabled(); };
        // This order fixes what each position in the array means, so a test that expects a mixed
        // state has to list its flags the same way.
        return {on(scene.optionButton), on(scene.restartButton), on(scene.mapButton), on(scene.homeButton)};
    }
    static constexpr std::array<bool, 4> kAllEnabled{true, true, true, true};
    static constexpr std::array<bool, 4> kAllDisabled{false, false, false, false};

    std::string CountText() const { return scene.gui->stepCountLabel->text(); }
    // Reads the object's own flag only. A control in a hidden panel still counts as shown here,
    // although Click would refuse it, so ask about the panel itself.
    bool Shown(platform::SceneObject* o) const { return o->activeSelf(); }

    // Plays recorded from the level-complete panel's tick source, by clip name.
    std::vector<std::string> Ticks() const {
        // Keeps the order in which the mixer recorded the plays, so a test can check the sequence
        // of clips as well as their number.
        std::vector<std::string> out;
        for (const auto& call : backend_const().mixer().plays())
            if (call.source == kTickSource) out.push_back(call.clip);
        return out;
    }

    // Replaced as a whole at the end of each build, never field by field.
    MenuScene scene;
    // Play itself accounts for one load, so a replay that reloads the scene shows as 2.
    int gameSceneLoads = 0;
    int mainMenuLoads = 0;

private:
    // Lets const helpers reach the non-const backend(). The cast is valid because test fixtures
    // are not created as const objects; use it only for reading.
    platform::HeadlessBackend& backend_const() const { return const_cast<MenusFixture*>(this)->backend(); }

    // Depths are layered: the top bar is 0 with its controls at 1, the map background is 5, and
    // the menus are 10 with their controls at 11 or 12. A new panel needs a depth that fits this
    // order.
    platform::SceneObject* Panel(const char* name, platform::Transform& parent, int depth) {
        platform::SceneObject* panel = runtime().CreateObject(name, &parent);
        panel->AddComponent<platform::Widget>()->depth = depth;
        return panel;
    }
    // Makes a sprite with a button, 90 by 50 units and centred on `at`, relative to the parent.
    // Click taps the centre, so controls shown together must be more than 90 apart across or 50
    // apart upwards; the closest here are 100 and 80. The name also serves as the sprite's name.
    platform::SceneObject* Control(const char* name, platform::Transform& parent, glm::vec2 at, int depth,
                                   std::function<void()> onClick) {
        platform::SceneObject* o = runtime().CreateObject(name, &parent);
        o->transform().SetLocalPosition(glm::vec3(at, 0.0f));
        auto* sprite = o->AddComponent<platform::Sprite>();
        sprite->size = {90.0f, 50.0f};
        sprite->depth = depth;
        sprite->spriteName = name;
        o->AddComponent<platform::Button>()->onClick = std::move(onClick);
        return o;
    }
    // The size of 100 matches the 100 units per cell at which MapDisplay places its tiles, so
    // neighbouring tiles meet edge to edge.
    static platform::ObjectTemplate MapTile(const char* name) {
        return {name, [](platform::SceneObject& copy) {
                    copy.AddComponent<platform::Sprite>()->size = glm::vec2(100.0f);
                }};
    }

    void BuildGameScene() {
        platform::Runtime& rt = runtime();
        // Everything is collected in this local and handed to `scene` at the end. Click handlers
        // outlive it, so they must capture copied pointers such as `gui` or `c`, never a reference
        // to `s`.
        MenuScene s;
        s.calls = rt.CreateObject("Calls")->AddComponent<FrameCalls>();

        // Camera rig: the camera under its parent, the look-at point, the rig.
        platform::SceneObject* cameraParent = rt.CreateObject("CameraParent");
        platform::SceneObject* cameraObject = rt.CreateObject("Main Camera", &cameraParent->transform());
        cameraObject->AddComponent<platform::Camera>()->taggedMain = true;
        platform::SceneObject* lookAt = rt.CreateObject("Target");
        s.camera = rt.CreateObject("CameraControl")->AddComponent<CameraControl>();
        s.camera->target = lookAt;

        // The block (silent: the mixer then records only the panel's ticks).
        platform::SceneObject* cubeRoot = rt.CreateObject("Player");
        s.cube = cubeRoot->AddComponent<CubeAction>();
        // One template for each block length, 2 and 3, with the long side along x.
        s.cube->Cube2Prefab = BoxTemplate("Cube2", {2, 1, 1}, true);
        s.cube->Cube3Prefab = BoxTemplate("Cube3", {3, 1, 1}, true);
        s.cube->FinalPrefab = BoxTemplate("FinalBox");
        s.cube->selectionPrefab = BoxTemplate("Selection");

        platform::SceneObject* driver = rt.CreateObject("GameManager");
        s.game = driver->AddComponent<GameManager>();
        s.game->GroundPrefab = BoxTemplate("Ground");
        s.game->BoxPrefab = BoxTemplate("Box");
        s.game->main = s.camera;
        s.game->playerCube = s.cube;

        // The UI: top bar, overview map, panels.
        platform::SceneObject* ui = rt.CreateObject("UI Root");
        s.uiRoot = ui->AddComponent<platform::UIRoot>();
        platform::Transform& root = ui->transform();
        platform::SceneObject* guiObject = rt.CreateObject("GUI", &root);
        // Kept as a plain pointer so that the handlers below can capture it by value.
        GUI_Manager* gui = guiObject->AddComponent<GUI_Manager>();
        s.gui = gui;
        // One half of a two-way link: the driver reaches the menus through menuControl, and the
        // menus reach the driver through gui->control, set further down.
        s.game->menuControl = gui;

        s.topBar = Panel("TopBar", root, 0);
        s.optionButton = Control("OptionButton", s.topBar->transform(), {-450, 280}, 1,
                                 [gui] { gui->OnClickOptionButton(); });
        s.restartButton = Control("RestartButton", s.topBar->transform(), {-350, 280}, 1,
                                  [gui] { gui->OnClickRestartButton(); });
        s.homeButton =
            Control("HomeButton", s.topBar->transform(), {-250, 280}, 1, [gui] { gui->OnClickHomeButton(); });
        s.mapButton =
            Control("MapButton", s.topBar->transform(), {450, 250}, 1, [gui] { gui->OnClickShowmap(); });
        platform::SceneObject* counter = rt.CreateObject("StepCount", &s.topBar->transform());
        counter->transform().SetLocalPosition({0, 280, 0});
        gui->stepCountLabel = counter->AddComponent<platform::Label>();
        gui->stepCountLabel->SetText("0");

        s.mapBackground = Panel("MapBackground", root, 5);
        platform::SceneObject* mapObject = rt.CreateObject("MapDisplay", &root);
        s.mapDisplay = mapObject->AddComponent<MapDisplay>();
        // The same object opens the map when clicked and marks where the thumbnail sits, so it has
        // to be created before this line.
        s.mapDisplay->button = s.mapButton;
        s.mapDisplay->background = s.mapBackground;
        s.mapDisplay->Empty = MapTile("MapEmpty");
        s.mapDisplay->Ground = MapTile("MapGround");
        s.mapDisplay->box = MapTile("MapBox");
        s.mapDisplay->Target = MapTile("MapTarget");
        s.mapDisplay->Current = MapTile("MapCurrent");

        platform::SceneObject* restartMenu = Panel("RestartMenu", root, 10);
        s.restartYes = Control("RestartYes", restartMenu->transform(), {-100, -50}, 11,
                               [gui] { gui->OnClickRestartYesButton(); });
        s.restartNo = Control("RestartNo", restartMenu->transform(), {100, -50}, 11,
                              [gui] { gui->OnClickRestartNoButton(); });
        platform::SceneObject* optionMenu = Panel("OptionMenu", root, 10);
        s.optionReturn = Control("OptionReturn", optionMenu->transform(), {0, 80}, 11,
                                 [gui] { gui->OnClickOptionReturnButton(); });
        s.optionMain = Control("OptionMain", optionMenu->transform(), {0, 0}, 11,
                               [gui] { gui->OnClickOptionMainButton(); });
        s.optionSolution = Control("OptionSolution", optionMenu->transform(), {0, -80}, 11,
                                   [gui] { gui->OnClickOptionSolutionButton(); });
        platform::SceneObject* solutionMenu = Panel("SolutionCompletedMenu", root, 10);
        s.solutionConfirm = Control("SolutionConfirm", solutionMenu->transform(), {0, -50}, 11,
                                    [gui] { gui->OnClickPlaySolutionCompletedConfirmed(); });
        // Hangs from the UI root, not from the map background, so hiding the background does not
        // hide it. That is why it has its own entry in the list of hidden objects below.
        s.mapBack = Control("MapBackButton", root, {0, -270}, 11, [gui] { gui->OnClickHidemap(); });
        platform::SceneObject* levelCompletedMenu = Panel("LevelCompletedMenu", root, 10);

        // The level-complete panel with its component.
        platform::SceneObject* completeMenu = Panel("GameCompletedMenu", root, 10);
        platform::Transform& panel = completeMenu->transform();
        s.completed = completeMenu->AddComponent<GameCompleted>();
        s.completed->control = s.game;
        s.completeBackground = Panel("CompleteBackground", panel, 10);
        s.countGroup = Panel("Counts", panel, 11);
        // The component receives the whole group, so both count labels can be shown or hidden
        // through one object.
        s.completed->labels = s.countGroup;
        s.completed->targetLabel =
            rt.CreateObject("Target", &s.countGroup->transform())->AddComponent<platform::Label>();
        s.completed->currentLabel =
            rt.CreateObject("Current", &s.countGroup->transform())->AddComponent<platform::Label>();
        // Placed directly under the panel, outside the counts group, so switching that group off
        // leaves the set's name alone.
        s.completed->difficultLabel = rt.CreateObject("SetName", &panel)->AddComponent<platform::Label>();
        s.starRow = Panel("Stars", panel, 11);
        s.completed->starLabels = s.starRow;
        for (int i = 0; i < 3; ++i) {
            s.stars[static_cast<std::size_t>(i)] =
                rt.CreateObject("Star" + std::to_string(i), &s.starRow->transform())
                    ->AddComponent<platform::Sprite>();
        }
        // Copies the pointers, so the loop above must have filled all three first.
        s.completed->star = s.stars;
        // Replay and main menu go to the panel's own component, while the next button below goes
        // to GUI_Manager.
        s.replayButton =
            Control("ReplayButton", panel, {-150, -200}, 12, [c = s.completed] { c->ReplayLevel(); });
        s.mainMenuButton =
            Control("MainMenuButton", panel, {0, -200}, 12, [c = s.completed] { c->MainMenu(); });
        s.nextButton = Control("NextButton", panel, {150, -200}, 12, [gui] { gui->NextLevel(); });
        s.completed->buttons = {s.replayButton, s.mainMenuButton, s.nextButton};
        s.completed->background = s.completeBackground;
        // The two clips have different names so that the list from Ticks shows which one played.
        s.completed->chip1 = {"Sound/tick1", 0.1f};
        s.completed->chip2 = {"Sound/tick2", 0.1f};
        // Has to carry kTickSource as its name, or Ticks would find no plays at all.
        s.completed->sound = rt.CreateObject(kTickSource, &panel)->AddComponent<platform::AudioSource>();

        gui->control = s.game;
        gui->map = s.mapDisplay;
        // The menus get the Button components here, as they enable and disable these four, whereas
        // the panels below are passed as objects to be shown or hidden.
        gui->restartButton = s.restartButton->GetComponent<platform::Button>();
        gui->optionButton = s.optionButton->GetComponent<platform::Button>();
        gui->homeButton = s.homeButton->GetComponent<platform::Button>();
        gui->mapButton = s.mapButton->GetComponent<platform::Button>();
        gui->RestartMenu = restartMenu;
        gui->OptionMenu = optionMenu;
        gui->solutionCompletedMenu = solutionMenu;
        gui->gameCompletedMenu = completeMenu;
        gui->mapBackButton = s.mapBack;
        gui->levelCompletedMenu = levelCompletedMenu;
        gui->topBar = s.topBar;

        // Every panel and the map's back control start hidden.
        for (platform::SceneObject* hidden : {s.mapBackground, restartMenu, optionMenu, solutionMenu,
                                              s.mapBack, levelCompletedMenu, completeMenu})
            hidden->SetActive(false);
        // Done last, so tests get a scene that is fully wired and has its panels hidden, and every
        // pointer from the previous load is replaced at once.
        scene = s;
    }
};

}  // namespace tumbrix::play_test
