// The play scene's layout and looks. Scene units: one cell per unit, the block resting on the
// plane y = 0, ground tiles flush with it, water below; the drag-measuring collider "WaterPlane"
// lies on the block's plane so a drag across the board moves one cell per cell dragged. UI units:
// the root is 640 high, origin at the centre; the top bar hangs from the top edge by anchors.
// Depths: top bar 2-8, overview map 20-26, panels 40-80 (each panel above the ones it replaces),
// the promotion menu 90-96 over all of them.
#include "scenes/GameScene.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "frontend/LoadLanguage.h"
#include "frontend/MenuFocus.h"
#include "frontend/SoundControl.h"
#include "levels/TestPlay.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelMotion.h"
#include "platform/ui/ScalePulse.h"
#include "platform/ui/ScreenLayout.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "play/CameraControl.h"
#include "play/ContactShade.h"
#include "play/CubeAction.h"
#include "play/FirstPlayGuide.h"
#include "play/GUI_Manager.h"
#include "play/GameCompleted.h"
#include "play/GameManager.h"
#include "play/KeyHelp.h"
#include "play/KeyboardControl.h"
#include "play/LevelIntro.h"
#include "play/MapDisplay.h"
#include "play/OverviewMapFit.h"
#include "play/ReplayControls.h"
#include "play/RouteReplay.h"
#include "play/TouchManager.h"
#include "play/WaterEdge.h"
#include "play/WinMoment.h"
#include "promotion/PromoteIcon.h"
#include "promotion/PromoteIconMenu.h"
#include "scenes/BoardLooks.h"
#include "scenes/CaptureObjects.h"
#include "scenes/PanelFit.h"
#include "scenes/UIParts.h"

namespace tumbrix {
namespace {

using platform::Runtime;
using platform::SceneObject;
using namespace scenes;

// ---------------------------------------------------------------------------------------------
// UI pieces

const glm::vec4 kBarColour{0.05f, 0.14f, 0.24f, 0.62f};
const glm::vec4 kButtonFace{0.98f, 0.80f, 0.38f, 1.0f};
const glm::vec4 kQuietFace{0.80f, 0.88f, 0.95f, 1.0f};
const glm::vec4 kOpenTabFace{0.47f, 0.80f, 0.74f, 1.0f};
const glm::vec4 kPanelFace{0.97f, 0.95f, 0.90f, 1.0f};
const glm::vec4 kPanelText{0.16f, 0.20f, 0.28f, 1.0f};
const glm::vec4 kLightText{0.96f, 0.97f, 1.0f, 1.0f};
const glm::vec4 kDim{0.02f, 0.06f, 0.12f, 0.5f};

// A hidden panel: a dim over the whole screen and a card of `size` in the middle.
// A panel that fades and slides in each time it shows: a bare widget carries its alpha.
void ComesIn(SceneObject& panel) {
    panel.AddComponent<platform::Widget>();
    panel.AddComponent<platform::PanelMotion>();
}

SceneObject* Panel(Runtime& rt, SceneObject& root, std::string name, glm::vec2 size, int depth) {
    SceneObject* panel = Node(rt, root, std::move(name));
    ComesIn(*panel);
    SceneObject* dim = Node(rt, *panel, "Dim");
    AddSprite(*dim, "", {4000.0f, 2000.0f}, kDim, depth);
    SceneObject* card = Node(rt, *panel, "Card");
    AddSprite(*card, "panel", size, kPanelFace, depth + 1, 30.0f);
    panel->SetActive(false);
    return panel;
}

// A cell of the overview map: 100 map units per cell, drawn a little smaller so the grid shows.
platform::ObjectTemplate MapTile(const char* name, glm::vec4 colour, int depth) {
    return {name, [colour, depth](SceneObject& copy) {
                auto* s = copy.AddComponent<platform::Sprite>();
                s->size = {94.0f, 94.0f};
                s->color = colour;
                s->depth = depth;
            }};
}

// ---------------------------------------------------------------------------------------------

struct Scene {
    GameManager* game = nullptr;
    CubeAction* cube = nullptr;
    CameraControl* rig = nullptr;
    platform::Camera* camera = nullptr;
    GUI_Manager* gui = nullptr;
    MapDisplay* map = nullptr;
    WinMoment* win = nullptr;
    SceneObject* replayBar = nullptr;
    SceneObject* completePanel = nullptr;       // the level-complete panel's visible part
    SceneObject* completeBackground = nullptr;  // its backdrop, the first thing its reveal shows
    // The control each panel's keyboard focus starts on.
    platform::Button* restartNo = nullptr;
    platform::Button* optionReturn = nullptr;
    platform::Button* solutionConfirm = nullptr;
    platform::Button* completeNext = nullptr;
    platform::Button* setCompletedMain = nullptr;
    platform::Button* missingMain = nullptr;
    PromoteIconMenu* promoteMenu = nullptr;
    platform::Button* promoteNoThanks = nullptr;
    platform::Button* keyHelpClose = nullptr;
    SceneObject* missingNotice = nullptr;
};

void BuildWorld(Runtime& rt, Scene& s) {
    // The play driver first: its scene start builds the board and frames the camera before any
    // other start step of the scene runs.
    s.game = rt.CreateObject("GameManager")->AddComponent<GameManager>();

    SceneObject* parent = rt.CreateObject("Camera Parent");
    SceneObject* cameraObject = rt.CreateObject("Main Camera", &parent->transform());
    s.camera = cameraObject->AddComponent<platform::Camera>();
    s.camera->taggedMain = true;
    s.camera->fieldOfView = CameraControl::kSceneFieldOfView;
    s.camera->nearClipPlane = 0.1f;
    s.camera->clearFlags = platform::CameraClearFlags::SolidColor;
    s.camera->backgroundColor = kSky;
    s.rig = cameraObject->AddComponent<CameraControl>();
    s.rig->target = rt.CreateObject("Camera Target");
    AddCameraImage(*cameraObject);

    BuildWater(rt);

    // Music while the level is played too, when the music switch is on (read at scene start).
    SceneObject* musicObject = rt.CreateObject("Music Player");
    auto* musicSource = musicObject->AddComponent<platform::AudioSource>();
    musicSource->loop = true;
    musicSource->SetVolume(0.4f);
    auto* music = musicObject->AddComponent<SoundControl>();
    music->play = musicSource;
    music->music1 = {"Music/play1", 26.667f};
    music->music2 = {"Music/play2", 29.091f};

    SceneObject* cubeObject = rt.CreateObject("PlayerCube");
    auto* rollSound = cubeObject->AddComponent<platform::AudioSource>();
    s.cube = cubeObject->AddComponent<CubeAction>();
    s.cube->chip1 = {"Sounds/roll-a", 0.42f};
    s.cube->chip2 = {"Sounds/roll-b", 0.45f};
    s.cube->bumpClip = {"Sounds/bump", 0.2f};
    s.cube->sound = rollSound;
    const BoardMaterials looks = BoardMaterials::Make();
    s.cube->Cube2Prefab = BlockBody(rt, 2, looks, true);
    s.cube->Cube3Prefab = BlockBody(rt, 3, looks, true);
    s.cube->FinalPrefab = GoalInset(rt, looks);
    s.cube->selectionPrefab = SelectionMark(looks);

    s.game->GroundPrefab = GroundTile(rt, looks);
    s.game->BoxPrefab = ObstacleBox(rt, looks);
    // After the play driver, whose start step loads the board this reads.
    auto* shade = rt.CreateObject("ContactShade")->AddComponent<ContactShade>();
    shade->map = &s.game->map;
    shade->edge = looks.contactEdge;
    shade->corner = looks.contactCorner;
    auto* foam = rt.CreateObject("WaterEdge")->AddComponent<WaterEdge>();
    foam->map = &s.game->map;
    foam->material = looks.foam;
    s.game->main = s.rig;
    s.game->playerCube = s.cube;

    // The win's ring of light: four glowing slabs that run out from the goal and fade.
    s.win = rt.CreateObject("WinMoment")->AddComponent<WinMoment>();
    s.win->block = s.cube;
    s.win->map = &s.game->map;
    s.win->ringMaterial = Translucent("Win Ring", glm::vec4(1.0f));
    s.win->ringMaterial->emission = 1.0f;
    s.win->ring = rt.CreateObject("WinRing");
    for (int i = 0; i < 4; ++i) {
        SceneObject* side = rt.CreateObject("Side" + std::to_string(i), &s.win->ring->transform());
        AddBox(*side, s.win->ringMaterial);
        s.win->ringSides[std::size_t(i)] = side;
    }
    // A set's sparks: small gold lights turned on a corner, one material, drawn only while they rise.
    auto sparkMaterial = Translucent("Win Spark", glm::vec4(1.0f, 0.88f, 0.45f, 0.9f));
    sparkMaterial->emission = 1.0f;
    SceneObject* sparks = rt.CreateObject("WinSparks");
    for (int i = 0; i < 48; ++i) {
        SceneObject* spark = rt.CreateObject("Spark", &sparks->transform());
        spark->transform().SetLocalEulerAngles({45.0f, 45.0f, 0.0f});
        AddBox(*spark, sparkMaterial);
        s.win->sparks.push_back(spark);
    }
}

void BuildTopBar(Runtime& rt, SceneObject& root, Scene& s, SceneObject*& topBar) {
    GUI_Manager* gui = s.gui;
    topBar = Node(rt, root, "Top Bar");
    SceneObject* strip = Node(rt, *topBar, "Strip");
    Anchored(*strip, platform::AnchorSide::Top, {0.0f, -42.0f});
    AddSprite(*strip, "", {4000.0f, 84.0f}, kBarColour, 2);

    // Five buttons and the map fit beside the counter down to a 4:3 screen (854 units wide).
    const glm::vec2 buttonSize{108.0f, 60.0f};
    auto barButton = [&](const char* name, platform::AnchorSide side, glm::vec2 offset, const char* key,
                         std::function<void()> click) {
        platform::Button* b =
            AddButton(rt, *topBar, name, {0.0f, 0.0f}, buttonSize, key, kButtonFace, 4, std::move(click), 22);
        Anchored(b->object(), side, offset);
        return b;
    };
    gui->optionButton = barButton("OptionButton", platform::AnchorSide::TopLeft, {64.0f, -42.0f}, "k_options",
                                  [gui] { gui->OnClickOptionButton(); });
    gui->restartButton = barButton("RestartButton", platform::AnchorSide::TopLeft, {180.0f, -42.0f},
                                   "k_restart", [gui] { gui->OnClickRestartButton(); });
    gui->undoButton = barButton("UndoButton", platform::AnchorSide::TopLeft, {296.0f, -42.0f}, "k_undo",
                                [gui] { gui->OnClickUndoButton(); });
    gui->homeButton = barButton("HomeButton", platform::AnchorSide::TopRight, {-198.0f, -42.0f}, "k_home",
                                [gui] { gui->OnClickHomeButton(); });
    gui->hintButton = barButton("HintButton", platform::AnchorSide::TopRight, {-314.0f, -42.0f}, "k_hint",
                                [gui] { gui->OnClickHintButton(); });

    // The overview map's thumbnail sits on this button, so it is square and hangs below the bar.
    SceneObject* mapButtonObject = Node(rt, *topBar, "MapButton");
    Anchored(*mapButtonObject, platform::AnchorSide::TopRight, {-76.0f, -66.0f});
    // Opaque: it hangs half over the bar and half over the board, and would show both.
    AddSprite(*mapButtonObject, "panel", {124.0f, 124.0f}, {0.10f, 0.24f, 0.38f, 1.0f}, 4, 30.0f);
    gui->mapButton = mapButtonObject->AddComponent<platform::Button>();
    gui->mapButton->onClick = [gui] { gui->OnClickShowmap(); };

    SceneObject* counter = Node(rt, *topBar, "Counter");
    Anchored(*counter, platform::AnchorSide::Top, {0.0f, -42.0f});
    // The caption names the level too ("Easy 7 · Moves"), so the player always knows which it is.
    gui->countCaption = AddLabel(rt, *counter, "Caption", {0.0f, 22.0f}, {150.0f, 26.0f}, "k_moves", 20,
                                 {0.80f, 0.88f, 0.95f, 1.0f}, 5);
    gui->stepCountLabel =
        AddLabel(rt, *counter, "StepCount", {0.0f, -10.0f}, {120.0f, 50.0f}, "", 42, kLightText, 5);
    gui->stepCountLabel->SetText("0");
    // A refused roll still counts: the number swells for a moment so the player sees it.
    gui->countPulse = gui->stepCountLabel->object().AddComponent<platform::ScalePulse>();

    // Said under the bar when a hint finds no way to the goal; it hides itself.
    gui->hintNotice = Node(rt, root, "HintNotice");
    Anchored(*gui->hintNotice, platform::AnchorSide::Top, {0.0f, -130.0f});
    AddSprite(*Node(rt, *gui->hintNotice, "Card"), "panel", {560.0f, 64.0f}, kPanelFace, 9, 30.0f);
    AddLabel(rt, *gui->hintNotice, "Text", {0.0f, 0.0f}, {530.0f, 44.0f}, "k_hintUnreachable", 24, kPanelText,
             10);
    gui->hintNotice->SetActive(false);
}

void BuildOverviewMap(Runtime& rt, SceneObject& root, Scene& s) {
    // The backdrop of the enlarged map is opaque: the board and the top bar would show through
    // it as shapes among the map's cells.
    SceneObject* background = Node(rt, root, "MapBackground");
    AddSprite(*background, "", {4000.0f, 2000.0f}, {0.03f, 0.09f, 0.16f, 1.0f}, 20);
    background->SetActive(false);

    // The map's frame is created after the play driver, so its start step (after the driver's,
    // which draws the map) can fit wide boards into the thumbnail's place and the screen.
    SceneObject* frame = Node(rt, root, "OverviewMapFrame");
    SceneObject* mapObject = Node(rt, *frame, "OverviewMap");
    s.map = mapObject->AddComponent<MapDisplay>();
    frame->AddComponent<OverviewMapFit>()->map = s.map;
    s.map->button = &s.gui->mapButton->object();
    s.map->background = background;
    s.map->Empty = MapTile("Empty", {0.20f, 0.42f, 0.58f, 0.35f}, 21);
    s.map->Ground = MapTile("Ground", {0.90f, 0.85f, 0.72f, 1.0f}, 21);
    s.map->box = MapTile("Box", {0.56f, 0.30f, 0.20f, 1.0f}, 22);
    s.map->Target = MapTile("Target", {0.30f, 0.90f, 0.50f, 0.9f}, 23);
    s.map->Current = MapTile("Current", {0.95f, 0.47f, 0.16f, 1.0f}, 24);

    GUI_Manager* gui = s.gui;
    platform::Button* back = AddButton(rt, root, "MapBackButton", {0.0f, 0.0f}, {230.0f, 68.0f}, "k_back",
                                       kButtonFace, 30, [gui] { gui->OnClickHidemap(); });
    Anchored(back->object(), platform::AnchorSide::Bottom, {0.0f, 60.0f});
    gui->mapBackButton = &back->object();
    gui->mapBackButton->SetActive(false);
}

void BuildPanels(Runtime& rt, SceneObject& root, Scene& s) {
    GUI_Manager* gui = s.gui;
    const glm::vec2 wide{300.0f, 66.0f};

    gui->RestartMenu = Panel(rt, root, "RestartMenu", {520.0f, 260.0f}, 40);
    AddLabel(rt, *gui->RestartMenu, "Question", {0.0f, 45.0f}, {480.0f, 50.0f}, "k_restartQuestion", 32,
             kPanelText, 42);
    AddButton(rt, *gui->RestartMenu, "Yes", {-120.0f, -55.0f}, {200.0f, 66.0f}, "k_yes", kButtonFace, 43,
              [gui] { gui->OnClickRestartYesButton(); });
    s.restartNo = AddButton(rt, *gui->RestartMenu, "No", {120.0f, -55.0f}, {200.0f, 66.0f}, "k_no",
                            kQuietFace, 43, [gui] { gui->OnClickRestartNoButton(); });

    gui->OptionMenu = Panel(rt, root, "OptionMenu", {500.0f, 430.0f}, 40);
    AddLabel(rt, *gui->OptionMenu, "Title", {0.0f, 165.0f}, {440.0f, 50.0f}, "k_options", 34, kPanelText, 42);
    s.optionReturn = AddButton(rt, *gui->OptionMenu, "Return", {0.0f, 90.0f}, wide, "k_resume", kButtonFace,
                               43, [gui] { gui->OnClickOptionReturnButton(); });
    AddButton(rt, *gui->OptionMenu, "Solution", {0.0f, 15.0f}, wide, "k_solution", kQuietFace, 43,
              [gui] { gui->OnClickOptionSolutionButton(); });
    const glm::vec2 half{220.0f, 62.0f};
    AddButton(
        rt, *gui->OptionMenu, "HowToPlay", {-115.0f, -60.0f}, half, "k_howToPlay", kQuietFace, 43,
        [gui] { gui->OnClickHowToPlayButton(); }, 22);
    AddButton(
        rt, *gui->OptionMenu, "KeyHelp", {115.0f, -60.0f}, half, "k_keyHelp", kQuietFace, 43,
        [gui] { gui->OnClickKeyHelpButton(); }, 22);
    AddButton(rt, *gui->OptionMenu, "MainMenu", {0.0f, -135.0f}, wide, "k_mainMenu", kQuietFace, 43,
              [gui] { gui->OnClickOptionMainButton(); });

    // The end-of-replay notice leaves the board in view: it sits low and dims nothing.
    gui->solutionCompletedMenu = Node(rt, root, "SolutionCompletedMenu", {0.0f, -190.0f});
    ComesIn(*gui->solutionCompletedMenu);
    SceneObject* noticeCard = Node(rt, *gui->solutionCompletedMenu, "Card");
    AddSprite(*noticeCard, "panel", {560.0f, 190.0f}, kPanelFace, 41, 30.0f);
    AddLabel(rt, *gui->solutionCompletedMenu, "Text", {0.0f, 38.0f}, {520.0f, 44.0f}, "k_solutionCompleted",
             28, kPanelText, 42);
    s.solutionConfirm =
        AddButton(rt, *gui->solutionCompletedMenu, "Confirm", {0.0f, -42.0f}, {200.0f, 62.0f}, "k_ok",
                  kButtonFace, 43, [gui] { gui->OnClickPlaySolutionCompletedConfirmed(); });
    gui->solutionCompletedMenu->SetActive(false);

    // A replay's bar, low over the board: what plays and how far, then step back, pause / play,
    // step forward and the speed, each big enough for a finger.
    SceneObject* bar = Node(rt, root, "ReplayBar", {0.0f, -250.0f});
    ComesIn(*bar);
    AddSprite(*Node(rt, *bar, "Card"), "panel", {660.0f, 104.0f}, kPanelFace, 44, 30.0f);
    auto* replay = bar->AddComponent<ReplayControls>();
    replay->control = s.game;
    replay->bar = bar;
    replay->title = AddLabel(rt, *bar, "Title", {-222.0f, 17.0f}, {190.0f, 32.0f}, "k_replaySolution", 22,
                             kPanelText, 45);
    replay->progress = AddLabel(rt, *bar, "Progress", {-222.0f, -19.0f}, {190.0f, 32.0f}, "", 22,
                                {0.45f, 0.50f, 0.58f, 1.0f}, 45);
    const glm::vec2 control{88.0f, 72.0f};
    auto barControl = [&](const char* name, float x, glm::vec4 face, std::function<void()> click) {
        platform::Button* b = AddButton(rt, *bar, name, {x, 0.0f}, control, "", face, 46, std::move(click));
        return AddLabel(rt, b->object(), "Caption", {0.0f, 0.0f}, control - glm::vec2(12.0f, 8.0f), "", 30,
                        kButtonText, 47);
    };
    barControl("StepBack", -64.0f, kQuietFace, [replay] { replay->StepBack(); })->SetText("|\u25c0");
    replay->pauseCaption = barControl("Pause", 34.0f, kButtonFace, [replay] { replay->TogglePause(); });
    barControl("StepForward", 132.0f, kQuietFace, [replay] { replay->StepForward(); })->SetText("\u25b6|");
    replay->speedCaption = barControl("Speed", 252.0f, kQuietFace, [replay] { replay->CycleSpeed(); });
    s.game->replayControls = replay;
    s.replayBar = bar;
    bar->SetActive(false);
}

void BuildLevelComplete(Runtime& rt, SceneObject& root, Scene& s) {
    GUI_Manager* gui = s.gui;
    SceneObject* menu = Node(rt, root, "GameCompletedMenu");
    auto* tickSound = menu->AddComponent<platform::AudioSource>();
    auto* done = menu->AddComponent<GameCompleted>();
    done->control = s.game;
    done->sound = tickSound;
    done->chip1 = {"Sounds/tick-a", 0.25f};
    done->chip2 = {"Sounds/tick-b", 0.09f};
    done->sting = {"Sounds/complete-sting", 1.6f};
    done->stingSound = menu->AddComponent<platform::AudioSource>();

    // What the player sees lies under "Panel", which a promotion strip hides while its menu is
    // open: hiding the menu's own object would abort the reveal (and the stars it stores).
    SceneObject* panel = Node(rt, *menu, "Panel");
    ComesIn(*panel);
    s.completePanel = panel;
    SceneObject* background = Node(rt, *panel, "Background");
    AddSprite(*Node(rt, *background, "Dim"), "", {4000.0f, 2000.0f}, kDim, 50);
    // The card ends 212 below the centre, so the promotion strip under it keeps clear of the
    // screen's bottom edge.
    AddSprite(*Node(rt, *background, "Card"), "panel", {620.0f, 424.0f}, kPanelFace, 51, 30.0f);
    AddLabel(rt, *background, "Title", {0.0f, 175.0f}, {560.0f, 56.0f}, "k_levelCompleted", 40, kPanelText,
             52);
    done->difficultLabel = AddLabel(rt, *background, "SetName", {0.0f, 134.0f}, {560.0f, 32.0f}, "", 24,
                                    {0.45f, 0.50f, 0.58f, 1.0f}, 52);
    done->background = background;
    s.completeBackground = background;

    SceneObject* counts = Node(rt, *panel, "Counts", {0.0f, 50.0f});
    AddLabel(rt, *counts, "TargetCaption", {-120.0f, 24.0f}, {220.0f, 30.0f}, "k_target", 22,
             {0.45f, 0.50f, 0.58f, 1.0f}, 53);
    done->targetLabel =
        AddLabel(rt, *counts, "Target", {-120.0f, -16.0f}, {220.0f, 50.0f}, "", 44, kPanelText, 53);
    AddLabel(rt, *counts, "CurrentCaption", {120.0f, 24.0f}, {220.0f, 30.0f}, "k_moves", 22,
             {0.45f, 0.50f, 0.58f, 1.0f}, 53);
    done->currentLabel =
        AddLabel(rt, *counts, "Current", {120.0f, -16.0f}, {220.0f, 50.0f}, "", 44, kPanelText, 53);
    done->labels = counts;

    SceneObject* stars = Node(rt, *panel, "Stars", {0.0f, -60.0f});
    for (int i = 0; i < 3; ++i) {
        SceneObject* star =
            Node(rt, *stars, "Star" + std::to_string(i), {float(i - 1) * 112.0f, i == 1 ? 10.0f : 0.0f});
        done->star[std::size_t(i)] =
            AddSprite(*star, "star", i == 1 ? glm::vec2(104.0f) : glm::vec2(90.0f), glm::vec4(1.0f), 53);
    }
    done->starLabels = stars;

    const glm::vec2 size{176.0f, 64.0f};
    done->buttons[0] =
        &AddButton(rt, *panel, "Replay", {-192.0f, -162.0f}, size, "k_replay", kQuietFace, 54, [done] {
             done->ReplayLevel();
         })->object();
    done->buttons[1] =
        &AddButton(rt, *panel, "MainMenu", {0.0f, -162.0f}, size, "k_mainMenu", kQuietFace, 54, [done] {
             done->MainMenu();
         })->object();
    s.completeNext = AddButton(rt, *panel, "Next", {192.0f, -162.0f}, size, "k_nextLevel", kButtonFace, 54,
                               [gui] { gui->NextLevel(); });
    done->buttons[2] = &s.completeNext->object();

    // The player's own route: the best count under the set's name, and once the reveal is over a
    // control beside the stars that replays the moves just made.
    auto* route = menu->AddComponent<RouteReplay>();
    route->control = s.game;
    route->panel = panel;
    route->revealedWhen = done->buttons[2];
    route->bestLabel = AddLabel(rt, *background, "Best", {0.0f, 107.0f}, {560.0f, 26.0f}, "", 20,
                                {0.45f, 0.50f, 0.58f, 1.0f}, 53);
    auto* bestPulse = route->bestLabel->object().AddComponent<platform::ScalePulse>();
    bestPulse->peak = 1.45f;
    bestPulse->seconds = 0.5f;
    route->button = &AddButton(
                         rt, *panel, "MyRoute", {236.0f, -60.0f}, {120.0f, 54.0f}, "k_myRoute", kQuietFace,
                         54, [route] { route->OnClickReplayRoute(); }, 20)
                         ->object();
    gui->gameCompletedMenu = menu;
    // The reveal shows its parts one by one: hidden from the start, so the frame in which the
    // panel first shows (before its start step) draws none of them.
    for (SceneObject* part : {done->background, done->labels, done->starLabels, done->buttons[0],
                              done->buttons[1], done->buttons[2], route->button})
        part->SetActive(false);
    menu->SetActive(false);

    Runtime* runtime = &rt;
    gui->levelCompletedMenu = Panel(rt, root, "LevelCompletedMenu", {620.0f, 280.0f}, 60);
    // The set's moment on the card: three gold stars and the words swell in as it shows.
    for (int i = 0; i < 3; ++i) {
        SceneObject* star = Node(rt, *gui->levelCompletedMenu, "Star" + std::to_string(i),
                                 {float(i - 1) * 86.0f, i == 1 ? 96.0f : 88.0f});
        AddSprite(*star, "star", glm::vec2(i == 1 ? 78.0f : 66.0f), glm::vec4(1.0f), 62);
        auto* swell = star->AddComponent<platform::ScalePulse>();
        swell->peak = 1.9f;
        swell->seconds = 0.35f + 0.15f * float(i);
    }
    SceneObject* setText = &AddLabel(rt, *gui->levelCompletedMenu, "Text", {0.0f, 22.0f}, {580.0f, 50.0f},
                                     "k_setCompleted", 30, kPanelText, 62)
                                ->object();
    auto* textSwell = setText->AddComponent<platform::ScalePulse>();
    textSwell->peak = 1.25f;
    textSwell->seconds = 0.5f;
    s.setCompletedMain =
        AddButton(rt, *gui->levelCompletedMenu, "MainMenu", {0.0f, -70.0f}, {300.0f, 66.0f}, "k_mainMenu",
                  kButtonFace, 63, [runtime] { runtime->LoadScene(TestPlay::ExitScene("MainMenu")); });
}

// The promotion menu the two strips share: hidden, above every panel. Its captions and its text
// are set by the menu when it is shown.
PromoteIconMenu* BuildPromoteIconMenu(Runtime& rt, SceneObject& root, platform::Button*& noThanksOut) {
    SceneObject* menuObject = Node(rt, root, "PromoteIconMenu");
    ComesIn(*menuObject);  // its picture, text and buttons fade in with it, like every panel
    auto* menu = menuObject->AddComponent<PromoteIconMenu>();
    menu->currentGame = PromoteLink::AppName::Tumbrix;
    AddSprite(*Node(rt, *menuObject, "Dim"), "", {4000.0f, 2000.0f}, kDim, 90);
    AddSprite(*Node(rt, *menuObject, "Card"), "panel", {600.0f, 520.0f}, kPanelFace, 91, 30.0f);
    menu->promoteImage = AddSprite(*Node(rt, *menuObject, "Picture", {0.0f, 80.0f}), "", {512.0f, 288.0f},
                                   glm::vec4(1.0f), 92);
    // The game's name under its picture, what it is about below the name.
    menu->gameName =
        AddLabel(rt, *menuObject, "Name", {0.0f, -84.0f}, {540.0f, 40.0f}, "", 28, kPanelText, 92);
    menu->title = AddLabel(rt, *menuObject, "Title", {0.0f, -124.0f}, {540.0f, 44.0f}, "", 20,
                           {0.35f, 0.40f, 0.48f, 1.0f}, 92);
    platform::Button* download = AddButton(rt, *menuObject, "Download", {-130.0f, -195.0f}, {230.0f, 66.0f},
                                           "", kButtonFace, 93, [menu] { menu->OnClickDownload(); });
    menu->downloadTitle =
        AddLabel(rt, download->object(), "Caption", {0.0f, 0.0f}, {214.0f, 58.0f}, "", 26, kButtonText, 94);
    platform::Button* noThanks = AddButton(rt, *menuObject, "NoThanks", {130.0f, -195.0f}, {230.0f, 66.0f},
                                           "", kQuietFace, 93, [menu] { menu->OnClickNotDownload(); });
    menu->notDownloadTitle =
        AddLabel(rt, noThanks->object(), "Caption", {0.0f, 0.0f}, {214.0f, 58.0f}, "", 26, kButtonText, 94);
    menuObject->SetActive(false);
    noThanksOut = noThanks;
    return menu;
}

// A strip of four game icons at `at` in `panel`, which it hides while the menu is open. The icons
// are buttons whose normal sprite is the game's key; the strip binds their clicks.
PromoteIcon* PromoteStrip(Runtime& rt, SceneObject& holder, SceneObject& panel, std::string name,
                          glm::vec2 at, int depth, PromoteIconMenu* menu) {
    SceneObject* stripObject = Node(rt, holder, std::move(name), at);
    constexpr int kIcons = 4;
    constexpr float kStep = 92.0f;
    // A tray in the panel's colour holds the icons, each with its game's name under it, so they
    // read as part of the panel.
    AddSprite(*Node(rt, *stripObject, "Tray"), "panel", {kIcons * kStep + 16.0f, 100.0f}, kPanelFace,
              depth - 1, 24.0f);
    SceneObject* icons = Node(rt, *stripObject, "Icons");
    auto* strip = stripObject->AddComponent<PromoteIcon>();
    strip->parent = &panel;
    strip->promoteMenu = menu;
    strip->iconLocation = &icons->transform();
    for (int i = 0; i < kIcons; ++i) {
        const float x = (float(i) - (kIcons - 1) * 0.5f) * kStep;
        SceneObject* icon = Node(rt, *icons, "Icon" + std::to_string(i), {x, 11.0f});
        AddSprite(*icon, "", {66.0f, 66.0f}, glm::vec4(1.0f), depth);
        strip->icons.push_back(icon->AddComponent<platform::Button>());
        platform::Label* caption = AddLabel(rt, *stripObject, "Caption" + std::to_string(i), {x, -34.0f},
                                            {kStep - 6.0f, 20.0f}, "", 14, kPanelText, depth);
        caption->fontLanguage = std::string(platform::Localization::kEnglish);  // Latin names
        strip->captions.push_back(caption);
    }
    return strip;
}

void BuildPromotion(Runtime& rt, SceneObject& root, Scene& s) {
    PromoteIconMenu* menu = BuildPromoteIconMenu(rt, root, s.promoteNoThanks);
    s.promoteMenu = menu;
    // Below each card, clear of its buttons: the level-complete card ends 212 below the centre,
    // the options card 190. The level-complete strip belongs to the panel's backdrop, so it
    // shows when the reveal shows the backdrop, not before.
    s.gui->promoteIcon1 =
        PromoteStrip(rt, *s.completeBackground, *s.completePanel, "PromoteIcon1", {0.0f, -264.0f}, 55, menu);
    s.gui->promoteIcon2 =
        PromoteStrip(rt, *s.gui->OptionMenu, *s.gui->OptionMenu, "PromoteIcon2", {0.0f, -262.0f}, 43, menu);
}

void BuildMissingLevelNotice(Runtime& rt, SceneObject& root, Scene& s) {
    Runtime* runtime = &rt;
    SceneObject* notice = Panel(rt, root, "MissingLevelNotice", {640.0f, 300.0f}, 70);
    AddLabel(rt, *notice, "Text", {0.0f, 70.0f}, {600.0f, 50.0f}, "k_levelMissing", 30, kPanelText, 72);
    s.game->missingLevelLabel = AddLabel(rt, *notice, "Detail", {0.0f, 15.0f}, {600.0f, 30.0f}, "", 20,
                                         {0.45f, 0.50f, 0.58f, 1.0f}, 72);
    s.missingMain =
        AddButton(rt, *notice, "MainMenu", {0.0f, -80.0f}, {300.0f, 66.0f}, "k_mainMenu", kButtonFace, 73,
                  [runtime] { runtime->LoadScene(TestPlay::ExitScene("MainMenu")); });
    s.game->missingLevelNotice = notice;
    s.missingNotice = notice;
}

// The first-play guidance (at the foot of the screen, over the board; it takes no presses, so drags
// reach the block through it) and the key and gesture help opened from the options.
void BuildPlayerAids(Runtime& rt, SceneObject& root, Scene& s) {
    GUI_Manager* gui = s.gui;
    SceneObject* guideObject = Node(rt, root, "FirstPlayGuide");
    auto* guide = guideObject->AddComponent<FirstPlayGuide>();
    guide->game = s.game;
    SceneObject* card = Node(rt, *guideObject, "Card");
    Anchored(*card, platform::AnchorSide::Bottom, {0.0f, 118.0f});
    AddSprite(*Node(rt, *card, "Face"), "panel", {700.0f, 200.0f}, {0.97f, 0.95f, 0.90f, 0.92f}, 12, 30.0f);
    AddLabel(rt, *card, "Title", {0.0f, 66.0f}, {660.0f, 34.0f}, "k_guideTitle", 26, kPanelText, 13);
    guide->howLabel = AddLabel(rt, *card, "HowToRoll", {0.0f, 28.0f}, {660.0f, 30.0f}, "k_guideRollMouse", 22,
                               kPanelText, 13);
    AddLabel(rt, *card, "Goal", {0.0f, -6.0f}, {660.0f, 30.0f}, "k_guideGoal", 22, kPanelText, 13);
    AddLabel(rt, *card, "Stars", {0.0f, -40.0f}, {660.0f, 30.0f}, "k_guideStars", 22, kPanelText, 13);
    AddLabel(rt, *card, "Dismiss", {0.0f, -74.0f}, {660.0f, 24.0f}, "k_guideDismiss", 16,
             {0.45f, 0.50f, 0.58f, 1.0f}, 13);
    guide->panel = card;
    card->SetActive(false);
    gui->guide = guide;

    // The line a level introduces something new with, where the guidance stands (never both).
    SceneObject* introObject = Node(rt, root, "LevelIntro");
    auto* intro = introObject->AddComponent<LevelIntro>();
    intro->game = s.game;
    intro->guide = guide;
    SceneObject* introCard = Node(rt, *introObject, "Card");
    Anchored(*introCard, platform::AnchorSide::Bottom, {0.0f, 118.0f});
    AddSprite(*Node(rt, *introCard, "Face"), "panel", {700.0f, 120.0f}, {0.97f, 0.95f, 0.90f, 0.92f}, 12,
              30.0f);
    intro->line = AddLabel(rt, *introCard, "Line", {0.0f, 12.0f}, {660.0f, 60.0f}, "", 22, kPanelText, 13);
    AddLabel(rt, *introCard, "Dismiss", {0.0f, -36.0f}, {660.0f, 24.0f}, "k_guideDismiss", 16,
             {0.45f, 0.50f, 0.58f, 1.0f}, 13);
    intro->panel = introCard;
    introCard->SetActive(false);
    gui->intro = intro;

    // The help: a card with three page tabs, the rows of the open page, and a close control. The
    // top bar steps aside while it is up, so the card has the screen's height for the longest
    // page (the gamepad's twelve rows); it is as wide as a 4:3 screen (854 units) allows.
    SceneObject* help = Panel(rt, root, "KeyHelpPanel", {820.0f, 590.0f}, 44);
    AddLabel(rt, *help, "Title", {0.0f, 255.0f}, {760.0f, 40.0f}, "k_keyHelp", 30, kPanelText, 46);
    auto* keyHelp = help->AddComponent<KeyHelp>();
    const char* tabKeys[] = {"k_helpKeyboard", "k_helpGamepad", "k_helpGestures"};
    for (int p = 0; p < KeyHelp::kPageCount; ++p) {
        keyHelp->tabs[std::size_t(p)] = AddButton(
            rt, *help, std::string("Tab") + std::to_string(p), {float(p - 1) * 250.0f, 195.0f},
            {236.0f, 54.0f}, tabKeys[p], kQuietFace, 47,
            [keyHelp, p] { keyHelp->ShowPage(KeyHelp::Page(p)); }, 20);
        keyHelp->pages[std::size_t(p)] = Node(rt, *help, std::string("Page") + std::to_string(p));
    }
    keyHelp->top = 140.0f;
    keyHelp->rowHeight = 30.0f;
    // The columns meet left of the middle: the keys are short, what they do is long, and the
    // rows together sit centred on the card.
    keyHelp->captionSize = {280.0f, 28.0f};
    keyHelp->actionSize = {450.0f, 28.0f};
    keyHelp->split = -85.0f;
    keyHelp->fontSize = 19;
    keyHelp->depth = 46;
    keyHelp->captionColour = {0.40f, 0.30f, 0.12f, 1.0f};
    keyHelp->actionColour = kPanelText;
    keyHelp->tabFace = kQuietFace;
    keyHelp->openTabFace = kOpenTabFace;  // not the primary button's colour: a place, not an action
    s.keyHelpClose = AddButton(rt, *help, "Close", {0.0f, -250.0f}, {240.0f, 60.0f}, "k_back", kButtonFace,
                               47, [gui] { gui->OnClickKeyHelpCloseButton(); });
    gui->keyHelpPanel = help;
}

// ---- laying the play scene out for the screen ----
//
// Wide screens (desktop windows, tablets sideways) keep the scene as built. A phone held sideways
// (a root under 640 units high, so a finger is 64 units) keeps the one-row bar with taller
// buttons. Upright, the bar has two rows: options, the move counter and home above; restart, undo
// and hint below; the map's thumbnail at the right of both. Every panel is fitted into the room
// the bar leaves (or the whole safe area where the bar steps aside), no bigger than built.

bool WideScreen(const platform::ScreenShape& shape) {
    return !shape.upright && shape.size.y >= 639.0f;
}

void Pin(SceneObject* obj, platform::AnchorSide side, glm::vec2 offset) {
    if (obj == nullptr) return;
    if (auto* a = obj->GetComponent<platform::Anchor>()) {
        a->side = side;
        a->pixelOffset = offset;
        a->Apply();
    }
}

struct FittedPanel {
    SceneObject* panel;
    std::unique_ptr<PanelFit> fit;
    glm::vec2 builtAt;  // the panel's own position in the root as built
    bool underBar;      // shown with the top bar up: kept below it
    bool low;           // sits at the foot of the screen (a notice that leaves the board in view)
    // On a phone held sideways: the panel's own arrangement about `centre` (its space), after the
    // built one is put back; `height` is what it needs, and `overBar` lets it cover the dimmed bar.
    std::function<void(glm::vec2 centre)> arrangeShort;
    float shortHeight = 0.0f;
    bool overBar = false;
    // Upright, the card may grow this much taller than built (where its rows are many and the
    // screen narrow, so that its texts wrap instead of shrinking).
    float uprightGrowth = 1.0f;
};

// A button of AddButton at another size, its caption with it.
void SizeButton(SceneObject* button, glm::vec2 size) {
    if (button == nullptr) return;
    if (auto* face = button->GetComponent<platform::Sprite>()) face->size = size;
    if (platform::Transform* caption = button->transform().Find("Caption"))
        if (auto* label = caption->object().GetComponent<platform::Label>())
            label->size = size - glm::vec2(16.0f, 8.0f);
}

void PutAt(SceneObject& panel, std::string_view path, glm::vec2 at) {
    if (platform::Transform* t = panel.transform().Find(path))
        t->SetLocalPosition({at, t->localPosition().z});
}

template <typename W>
void SizeOf(SceneObject& panel, std::string_view path, glm::vec2 size) {
    if (platform::Transform* t = panel.transform().Find(path))
        if (auto* w = t->object().GetComponent<W>()) w->size = size;
}

// The options on a phone held sideways: two columns under the title, the promotion strip under
// the right one.
void ArrangeOptionsShort(SceneObject& panel, glm::vec2 c) {
    PutAt(panel, "Card", c + glm::vec2(0.0f, -8.0f));
    SizeOf<platform::Sprite>(panel, "Card", {720.0f, 322.0f});
    PutAt(panel, "Title", c + glm::vec2(0.0f, 115.0f));
    const struct {
        const char* name;
        glm::vec2 at;
    } rows[] = {{"Return", {-175.0f, 45.0f}},
                {"Solution", {-175.0f, -30.0f}},
                {"MainMenu", {-175.0f, -105.0f}},
                {"HowToPlay", {175.0f, 45.0f}},
                {"KeyHelp", {175.0f, -30.0f}}};
    for (const auto& r : rows) {
        PutAt(panel, r.name, c + r.at);
        platform::Transform* t = panel.transform().Find(r.name);
        SizeButton(t != nullptr ? &t->object() : nullptr, {300.0f, 66.0f});
    }
    PutAt(panel, "PromoteIcon2", c + glm::vec2(175.0f, -113.0f));
}

// The key help on a phone held sideways: the close control, the three tabs and the title share
// one row over the rows of the open page, so the gamepad's twelve rows fit the screen's height.
void ArrangeKeyHelpShort(SceneObject& panel, glm::vec2 c) {
    PutAt(panel, "Card", c);
    SizeOf<platform::Sprite>(panel, "Card", {820.0f, 440.0f});
    const float header = c.y + 185.0f;
    const struct {
        const char* name;
        float x;
    } row[] = {{"Close", -320.0f}, {"Tab0", -150.0f}, {"Tab1", 20.0f}, {"Tab2", 190.0f}};
    for (const auto& r : row) {
        PutAt(panel, r.name, {c.x + r.x, header});
        platform::Transform* t = panel.transform().Find(r.name);
        SizeButton(t != nullptr ? &t->object() : nullptr, {160.0f, 64.0f});
    }
    PutAt(panel, "Title", {c.x + 335.0f, header});
    SizeOf<platform::Label>(panel, "Title", {130.0f, 40.0f});
    for (int p = 0; p < KeyHelp::kPageCount; ++p) PutAt(panel, "Page" + std::to_string(p), {c.x, c.y - 8.0f});
}

// The level-complete card on a phone held sideways: the names and counts left, the stars and the
// own-route control right, the three ways on along the foot of the right half.
void ArrangeCompleteShort(SceneObject& panel, glm::vec2 c) {
    PutAt(panel, "Background/Card", c);
    SizeOf<platform::Sprite>(panel, "Background/Card", {940.0f, 380.0f});
    const glm::vec2 left = c + glm::vec2(-235.0f, 0.0f), right = c + glm::vec2(235.0f, 0.0f);
    PutAt(panel, "Background/Title", left + glm::vec2(0.0f, 150.0f));
    PutAt(panel, "Background/SetName", left + glm::vec2(0.0f, 107.0f));
    PutAt(panel, "Background/Best", left + glm::vec2(0.0f, 79.0f));
    for (const char* name : {"Background/Title", "Background/SetName", "Background/Best"})
        if (platform::Transform* t = panel.transform().Find(name))
            if (auto* label = t->object().GetComponent<platform::Label>()) label->size.x = 420.0f;
    PutAt(panel, "Counts", left + glm::vec2(0.0f, 10.0f));
    PutAt(panel, "Background/PromoteIcon1", left + glm::vec2(0.0f, -120.0f));
    PutAt(panel, "Stars", right + glm::vec2(0.0f, 95.0f));
    PutAt(panel, "MyRoute", right + glm::vec2(0.0f, 5.0f));
    const struct {
        const char* name;
        float x;
    } ways[] = {{"Replay", -150.0f}, {"MainMenu", 0.0f}, {"Next", 150.0f}};
    for (const auto& w : ways) {
        PutAt(panel, w.name, right + glm::vec2(w.x, -120.0f));
        platform::Transform* t = panel.transform().Find(w.name);
        SizeButton(t != nullptr ? &t->object() : nullptr, {140.0f, 64.0f});
    }
    platform::Transform* route = panel.transform().Find("MyRoute");
    SizeButton(route != nullptr ? &route->object() : nullptr, {160.0f, 64.0f});
}

struct PlayScreen {
    SceneObject* root = nullptr;
    SceneObject* strip = nullptr;
    SceneObject* counter = nullptr;
    SceneObject* mapButton = nullptr;
    SceneObject* hintNotice = nullptr;
    SceneObject* mapFrame = nullptr;  // the overview map's parent: the enlarged map is centred on it
    SceneObject* mapBack = nullptr;
    std::vector<std::pair<SceneObject*, glm::vec2>> barButtons;  // as built: TopLeft / TopRight offsets
    std::vector<FittedPanel> panels;
    CameraControl* rig = nullptr;
    SceneObject* guide = nullptr;  // the first-play note's card
    LevelIntro* intro = nullptr;   // the line a level introduces something new with
    bool recorded = false;

    // How far above the safe area's foot the board's home view begins: clear of the note at the
    // foot (the first-play guidance, 200 units tall, or a level's intro line, 120) while the level
    // opens with one, so that the note never lies over the board's foot.
    float NoteClearance() const {
        if (guide != nullptr && guide->activeSelf()) return 230.0f;
        if (intro != nullptr && intro->shown()) return 190.0f;
        return 16.0f;
    }

    void Record(SceneObject& at, std::string_view cardPath, platform::UIRect content, bool underBar,
                bool low) {
        platform::Transform* card = at.transform().Find(cardPath);
        SceneObject* cardObject = card != nullptr ? &card->object() : nullptr;
        FittedPanel fitted;
        fitted.panel = &at;
        fitted.fit = std::make_unique<PanelFit>(at, content, cardObject);
        fitted.builtAt = glm::vec2(at.transform().localPosition());
        fitted.underBar = underBar;
        fitted.low = low;
        panels.push_back(std::move(fitted));
    }

    // The bottom of the bar in root units, when it shows.
    float BarBottom(const platform::ScreenShape& shape) const {
        return shape.safe.max.y - (shape.upright ? 168.0f : 84.0f);
    }

    void LayOut(const platform::ScreenShape& shape) {
        const bool wide = WideScreen(shape);
        const platform::UIRect& safe = shape.safe;
        // The bar.
        const glm::vec2 buttonSize =
            wide ? glm::vec2(108.0f, 60.0f)
                 : glm::vec2(shape.upright ? 100.0f : 108.0f, std::max(64.0f, shape.finger));
        for (auto& [button, offset] : barButtons)
            if (auto* face = button->GetComponent<platform::Sprite>()) face->size = buttonSize;
        const float inset = shape.size.y * 0.5f - safe.max.y;  // what the notch takes at the top
        if (auto* face = strip->GetComponent<platform::Sprite>())
            face->size.y = (shape.upright ? 168.0f : 84.0f) + inset;
        // The strip runs up under the notch, from the screen's top edge.
        if (auto* a = strip->GetComponent<platform::Anchor>()) a->insideSafeArea = false;
        Pin(strip, platform::AnchorSide::Top, {0.0f, -((shape.upright ? 168.0f : 84.0f) + inset) * 0.5f});
        if (!shape.upright) {
            for (auto& [button, offset] : barButtons)
                Pin(button, offset.x > 0.0f ? platform::AnchorSide::TopLeft : platform::AnchorSide::TopRight,
                    offset);
            Pin(counter, platform::AnchorSide::Top, {0.0f, -42.0f});
            Pin(mapButton, platform::AnchorSide::TopRight, {-76.0f, -66.0f});
            Pin(hintNotice, platform::AnchorSide::Top, {0.0f, -130.0f});
        } else {
            // Left of the map's thumbnail: three columns, two rows.
            const float room = safe.size().x - 124.0f - 30.0f;
            const float columns[3] = {10.0f + buttonSize.x * 0.5f, 10.0f + room * 0.5f,
                                      10.0f + room - buttonSize.x * 0.5f};
            const char* const names[2][3] = {{"OptionButton", nullptr, "HomeButton"},
                                             {"RestartButton", "UndoButton", "HintButton"}};
            for (auto& [button, offset] : barButtons)
                for (int r = 0; r < 2; ++r)
                    for (int c = 0; c < 3; ++c)
                        if (names[r][c] != nullptr && button->name() == names[r][c])
                            Pin(button, platform::AnchorSide::TopLeft,
                                {columns[c], -42.0f - 80.0f * float(r)});
            Pin(counter, platform::AnchorSide::TopLeft, {columns[1], -42.0f});
            Pin(mapButton, platform::AnchorSide::TopRight, {-72.0f, -82.0f});
            Pin(hintNotice, platform::AnchorSide::Top, {0.0f, -168.0f - 44.0f});
        }
        // The enlarged map (450 units tall, 20 above its parent) in the middle of the safe area;
        // on a phone held sideways its back control goes to the corner, clear of it.
        if (mapFrame != nullptr) {
            const float y = wide ? 0.0f : safe.centre().y - 20.0f;
            mapFrame->transform().SetLocalPosition({0.0f, y, mapFrame->transform().localPosition().z});
        }
        if (wide || shape.upright)
            Pin(mapBack, platform::AnchorSide::Bottom, {0.0f, 60.0f});
        else
            Pin(mapBack, platform::AnchorSide::BottomRight, {-135.0f, 50.0f});
        // The board's home view: the space under the bar (and, sideways, under the map's
        // thumbnail that hangs below it), inside the safe area.
        if (rig != nullptr) {
            const glm::vec2 half = shape.size * 0.5f;
            if (wide) {
                // The board keeps clear of a note at the foot, while the level opens with one.
                const float noteTop = (safe.min.y + NoteClearance() + half.y) / shape.size.y;
                rig->viewArea = {0.04f, std::max(0.05f, noteTop), 0.96f, 0.85f};
            } else {
                const float top = shape.upright ? BarBottom(shape) : safe.max.y - 128.0f;
                // The board keeps clear of a note at the foot too, while the level opens with one,
                // where that leaves it a quarter of the screen's height; on a phone held sideways
                // and shorter still there is no room for both, and the note lies over the board's
                // foot.
                float bottom = safe.min.y + NoteClearance();
                if (top - 12.0f - bottom < 0.25f * shape.size.y) bottom = safe.min.y + 16.0f;
                const float right = safe.max.x - 12.0f;
                rig->viewArea = {(safe.min.x + 12.0f + half.x) / shape.size.x,
                                 (bottom + half.y) / shape.size.y, (right + half.x) / shape.size.x,
                                 (top - 12.0f + half.y) / shape.size.y};
            }
            rig->Reframe();
        }
        // The panels.
        for (const FittedPanel& p : panels) {
            const platform::UIRect built = p.fit->built();
            if (wide) {
                p.fit->Apply(built, shape.finger);
                continue;
            }
            const bool anchored = p.panel->GetComponent<platform::Anchor>() != nullptr;
            platform::UIRect area{safe.min + glm::vec2(8.0f), safe.max - glm::vec2(8.0f)};
            if (p.underBar && !(p.overBar && !shape.upright)) area.max.y = BarBottom(shape) - 8.0f;
            if (!shape.upright && p.arrangeShort && p.shortHeight <= area.size().y) {
                p.fit->Apply(built, shape.finger);
                p.arrangeShort(area.centre() - p.builtAt);
                continue;
            }
            glm::vec2 size =
                glm::min(built.size() * glm::vec2(1.0f, shape.upright ? p.uprightGrowth : 1.0f), area.size());
            glm::vec2 centre = area.centre();
            if (p.low) centre.y = area.min.y + size.y * 0.5f + (shape.upright ? 40.0f : 0.0f);
            // In the panel's own space: an anchored panel keeps its own place, the rest are at
            // their built place in the root.
            const glm::vec2 origin = anchored ? glm::vec2(p.panel->transform().localPosition()) : p.builtAt;
            centre = anchored ? built.centre() : centre - origin;
            p.fit->Apply({centre - size * 0.5f, centre + size * 0.5f}, shape.finger);
        }
    }
};

// Keyboard and gamepad in every panel: arrows (a pad's d-pad or stick) move a ring between the
// open panel's controls, Enter or Space (the pad's south button) presses the one in the ring.
// The ring is above every panel; the first panel of the list that is shown is the open one.
void BuildPanelFocus(Runtime& rt, SceneObject& root, Scene& s) {
    SceneObject* ringObject = Node(rt, root, "Focus Ring");
    platform::Sprite* ring =
        AddSprite(*ringObject, "focus-ring", {100.0f, 100.0f}, {1.0f, 1.0f, 1.0f, 0.95f}, 99, 40.0f);
    auto* focus = root.AddComponent<MenuFocus>();
    focus->ring = ring;
    GUI_Manager* gui = s.gui;
    focus->panels = {
        {&s.promoteMenu->object(), s.promoteNoThanks, {}},
        {s.missingNotice, s.missingMain, {}},
        {gui->levelCompletedMenu, s.setCompletedMain, {}},
        {s.completePanel, s.completeNext, {}},
        {gui->solutionCompletedMenu, s.solutionConfirm, {}},
        {gui->RestartMenu, s.restartNo, {}},
        {gui->keyHelpPanel, s.keyHelpClose, {}},
        {gui->OptionMenu, s.optionReturn, {}},
        {gui->mapBackButton, nullptr, {}},
    };
    // The level-complete panel's Next Level comes with the reveal's controls: the ring waits for
    // it rather than sitting on a promotion tile meanwhile.
    for (MenuFocus::Panel& panel : focus->panels)
        if (panel.panel == s.completePanel) panel.waitForFirst = true;
}

// The scene's layout for every screen, recorded as built at its first run (when every component
// has made what it makes at creation) and laid out again whenever the screen changes shape.
void BuildScreenLayout(SceneObject& root, Scene& s, SceneObject* topBar) {
    auto screen = std::make_shared<PlayScreen>();
    GUI_Manager* gui = s.gui;
    SceneObject* completePanel = s.completePanel;
    SceneObject* replayBar = s.replayBar;
    SceneObject* missing = s.missingNotice;
    SceneObject* promote = &s.promoteMenu->object();
    SceneObject* rootObject = &root;
    CameraControl* rig = s.rig;
    root.AddComponent<platform::ScreenLayout>()->layout = [=](const platform::ScreenShape& shape) {
        PlayScreen& p = *screen;
        if (!p.recorded) {
            p.recorded = true;
            auto child = [](SceneObject& at, std::string_view name) {
                platform::Transform* t = at.transform().Find(name);
                return t != nullptr ? &t->object() : nullptr;
            };
            p.root = rootObject;
            p.rig = rig;
            p.guide = gui->guide != nullptr ? gui->guide->panel : nullptr;
            p.intro = gui->intro;
            p.strip = child(*topBar, "Strip");
            p.counter = child(*topBar, "Counter");
            p.mapButton = &gui->mapButton->object();
            p.hintNotice = gui->hintNotice;
            p.mapFrame = child(*rootObject, "OverviewMapFrame");
            p.mapBack = gui->mapBackButton;
            for (platform::Button* b :
                 {gui->optionButton, gui->restartButton, gui->undoButton, gui->homeButton, gui->hintButton})
                p.barButtons.emplace_back(&b->object(), b->GetComponent<platform::Anchor>()->pixelOffset);
            auto rect = [](float left, float bottom, float right, float top) {
                return platform::UIRect{{left, bottom}, {right, top}};
            };
            p.Record(*gui->RestartMenu, "Card", rect(-260, -130, 260, 130), true, false);
            // The options' card and the promotion strip below it.
            p.Record(*gui->OptionMenu, "Card", rect(-250, -308, 250, 215), true, false);
            p.panels.back().arrangeShort = [menu = gui->OptionMenu](glm::vec2 c) {
                ArrangeOptionsShort(*menu, c);
            };
            p.panels.back().shortHeight = 310.0f;
            p.panels.back().fit->Keep(*child(*gui->OptionMenu, "PromoteIcon2"));
            p.Record(*gui->solutionCompletedMenu, "Card", rect(-280, -95, 280, 95), true, true);
            p.Record(*replayBar, "Card", rect(-330, -52, 330, 52), true, true);
            // The level-complete card and its promotion strip.
            p.Record(*completePanel, "Background/Card", rect(-310, -314, 310, 212), true, false);
            p.panels.back().arrangeShort = [completePanel](glm::vec2 c) {
                ArrangeCompleteShort(*completePanel, c);
            };
            p.panels.back().shortHeight = 380.0f;
            p.panels.back().overBar = true;
            p.panels.back().fit->Keep(*child(*completePanel, "Background/PromoteIcon1"));
            p.Record(*gui->levelCompletedMenu, "Card", rect(-310, -140, 310, 140), true, false);
            p.Record(*missing, "Card", rect(-320, -150, 320, 150), false, false);
            p.Record(*promote, "Card", rect(-300, -260, 300, 260), false, false);
            p.Record(*gui->keyHelpPanel, "Card", rect(-410, -295, 410, 295), false, false);
            p.panels.back().arrangeShort = [help = gui->keyHelpPanel](glm::vec2 c) {
                ArrangeKeyHelpShort(*help, c);
            };
            p.panels.back().shortHeight = 440.0f;
            p.panels.back().uprightGrowth = 1.45f;
            p.Record(*gui->hintNotice, "Card", rect(-280, -32, 280, 32), true, false);
            if (gui->guide != nullptr && gui->guide->panel != nullptr)
                p.Record(*gui->guide->panel, "Face", rect(-350, -100, 350, 100), true, false);
            if (gui->intro != nullptr && gui->intro->panel != nullptr)
                p.Record(*gui->intro->panel, "Face", rect(-350, -60, 350, 60), true, false);
        }
        p.LayOut(shape);
    };
}
}  // namespace

void BuildGameScene(Runtime& runtime) {
    runtime.Build([&] {
        // The stored language first, so every text of the scene comes up in it: the play scene is
        // also opened without the main menu (the editor's test play, a level given at start-up).
        runtime.CreateObject("Language")->AddComponent<LoadLanguage>();
        Scene s;
        BuildWorld(runtime, s);

        SceneObject* root = runtime.CreateObject("UI Root");
        AddGameUIRoot(*root);
        s.gui = root->AddComponent<GUI_Manager>();
        s.gui->control = s.game;
        s.gui->winMoment = s.win;
        s.game->menuControl = s.gui;

        SceneObject* topBar = nullptr;
        BuildTopBar(runtime, *root, s, topBar);
        s.gui->topBar = topBar;
        BuildOverviewMap(runtime, *root, s);
        s.gui->map = s.map;
        BuildPanels(runtime, *root, s);
        BuildPlayerAids(runtime, *root, s);
        BuildLevelComplete(runtime, *root, s);
        BuildMissingLevelNotice(runtime, *root, s);
        BuildPromotion(runtime, *root, s);
        // Low on the screen, where it hides at most the promotion strip of the level-complete
        // panel; else under the top bar, over its middle (while the bar's buttons rest), over the
        // middle of the screen, or smaller at a side.
        AddSaveNotice(runtime, *root,
                      {{platform::AnchorSide::Bottom, {0.0f, 56.0f}},
                       {platform::AnchorSide::Top, {0.0f, -150.0f}},
                       {platform::AnchorSide::Top, {0.0f, -54.0f}},
                       {platform::AnchorSide::Center, {0.0f, 0.0f}},
                       {platform::AnchorSide::Left, {190.0f, 0.0f}, 0.75f},
                       {platform::AnchorSide::Right, {-190.0f, 0.0f}, 0.75f}},
                      {s.gui->promoteIcon1 != nullptr ? &s.gui->promoteIcon1->object() : nullptr});
        BuildPanelFocus(runtime, *root, s);
        BuildScreenLayout(*root, s, topBar);
        AddClickSound(runtime);
        AddScreenCapture(runtime);

        auto* touch = runtime.CreateObject("TouchManager")->AddComponent<TouchManager>();
        touch->cam = s.rig;
        touch->game = s.game;
        auto* keys = runtime.CreateObject("KeyboardControl")->AddComponent<KeyboardControl>();
        keys->game = s.game;
        keys->menus = s.gui;
        keys->view = s.camera;
    });
}

}  // namespace tumbrix
