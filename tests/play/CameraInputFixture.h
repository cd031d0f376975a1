// Fixture of the camera-rig and touch-input tests on the headless backend: the camera under its
// parent with the look-at point and the rig, a flat "WaterPlane" collider at the block's resting
// height, and (for input tests) a whole small play scene: block, play driver, minimal menus and
// overview map, TouchManager and one UI button. Helpers turn board displacements into screen
// drags. Relies on PlayFixture for the backend and level files; it pokes no component's insides.
#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levels/LevelControl.h"
#include "levels/MapName.h"
#include "levels/ResourceText.h"
#include "platform/physics/BoxCollider.h"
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
#include "play/GameManager.h"
#include "play/MapDisplay.h"
#include "play/TouchManager.h"
#include "tests/play/PlayFixture.h"

namespace tumbrix::play_test {

// Frames of the glide home, plus one: the rig is settled after this many frames from Initial.
inline constexpr int kGlideSettleFrames = 21;

class CameraInputFixture : public PlayFixture {
protected:
    CameraInputFixture() { SetResourceRoot(resourceRoot().string()); }
    ~CameraInputFixture() override { SetResourceRoot(""); }

    // ---- the rig alone ----

    // Camera (field of view as the scene sets it) under its parent at the origin, the look-at
    // point, the rig, the water collider, and a FrameCalls for calls made inside a frame.
    void BuildRig() {
        runtime().Build([this] { MakeRig(); });
    }

    // Calls Initial inside the next frame, the way the play driver does at scene start.
    void InitialInFrame(int x, int y) {
        calls->pending.push_back([this, x, y] { rig->Initial(x, y); });
        backend().RunFrames(1);
    }

    // ---- the whole play scene ----

    // Writes `board` as Easy level 0, selects it and builds the scene; the first frame (scene
    // start) has not run yet.
    void BuildPlay(const MapData& board) {
        WriteLevel(MapName::MapType::Easy, 0, board);
        runtime();  // the progress store lives in the running game
        LevelControl* progress = LevelControl::Instance();
        progress->difficultType = MapName::MapType::Easy;
        progress->currentLevel = 0;
        runtime().Build([this] { MakePlay(); });
    }
    // BuildPlay, then the scene start and the whole glide home.
    void StartPlay(const MapData& board) {
        BuildPlay(board);
        backend().RunFrames(kGlideSettleFrames + 1);
        ASSERT_FALSE(rig->isGoingToHome);
    }

    // ---- geometry through the real camera ----

    glm::vec2 PixelOf(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }
    // Where the camera's ray through `pixel` meets the plane of height 0, if it does.
    std::optional<glm::vec3> PlanePointUnder(glm::vec2 pixel) const {
        const platform::Ray ray = camera->ScreenPointToRay(pixel);
        if (std::fabs(ray.direction.y) < 1e-6f) return std::nullopt;
        const float t = -ray.origin.y / ray.direction.y;
        if (t <= 0.0f) return std::nullopt;
        return ray.GetPoint(t);
    }
    // The screen point of the block's body centre.
    glm::vec2 BlockPixel() const {
        platform::SceneObject* body = runtime_const().FindObject("CubeImage");
        EXPECT_NE(body, nullptr);
        return body ? PixelOf(body->transform().position()) : glm::vec2(0.0f);
    }
    // Pixels along a press from `start` whose point on the water moves by board displacement
    // delta * k / steps in frame k (k = 1..steps): exact steps across the water, not the screen.
    std::vector<glm::vec2> BoardPath(glm::vec2 start, glm::vec2 delta, int steps) const {
        const std::optional<glm::vec3> origin = PlanePointUnder(start);
        EXPECT_TRUE(origin.has_value());
        std::vector<glm::vec2> path{start};
        for (int k = 1; k <= steps; ++k) {
            const glm::vec2 d = delta * (static_cast<float>(k) / static_cast<float>(steps));
            path.push_back(PixelOf(*origin + glm::vec3(d.x, 0.0f, d.y)));
        }
        return path;
    }

    // A press that follows `path` (one position per frame, the first is the press) and, when
    // `release`, lifts on the frame after the last position, where it rests.
    void Press(const std::vector<glm::vec2>& path, bool mouse, bool release = true,
               platform::PointerButton button = platform::PointerButton::Primary) {
        platform::HeadlessBackend& b = backend();
        if (mouse) {
            b.MouseDown(path.front(), button);
            for (std::size_t i = 1; i < path.size(); ++i) b.MouseMove(path[i]);
            if (release) b.MouseUp(button);
        } else {
            std::vector<std::vector<platform::ScriptTouch>> frames;
            for (const glm::vec2& p : path) frames.push_back({{kFingerId, p}});
            if (release) frames.push_back({});
            b.TouchFrames(frames);
        }
    }
    // A swipe from the block by a board displacement, resting at its end before the release.
    void SwipeFromBlock(glm::vec2 delta, bool mouse, int steps = 6) {
        Press(BoardPath(BlockPixel(), delta, steps), mouse);
        backend().RunFrames(steps + 2);
    }
    void WaitRollEnd() { backend().RunFrames(10); }

    bool MarksShown() const {
        for (platform::SceneObject* mark : cube->selection)
            if (mark != nullptr && mark->activeSelf()) return true;
        return false;
    }
    glm::vec3 LookAt() const { return target->transform().position(); }
    // The camera's horizontal distance from the look-at point's vertical line.
    float LineDistance() const {
        const glm::vec3 e = camera->transform().position();
        const glm::vec3 t = LookAt();
        return glm::length(glm::vec2(e.x - t.x, e.z - t.z));
    }

    static constexpr platform::TouchId kFingerId = 7;

    // The rig.
    platform::SceneObject* cameraParent = nullptr;
    platform::Camera* camera = nullptr;
    platform::SceneObject* target = nullptr;
    CameraControl* rig = nullptr;
    FrameCalls* calls = nullptr;
    platform::SceneObject* water = nullptr;
    // The play scene.
    GameManager* game = nullptr;
    CubeAction* cube = nullptr;
    TouchManager* touch = nullptr;
    GUI_Manager* gui = nullptr;
    platform::UIRoot* uiRoot = nullptr;
    platform::SceneObject* testButton = nullptr;  // a UI button the test may move over the block
    int testButtonClicks = 0;

private:
    const platform::Runtime& runtime_const() const {
        return const_cast<CameraInputFixture*>(this)->runtime();
    }

    void MakeRig() {
        platform::Runtime& rt = runtime();
        calls = rt.CreateObject("Calls")->AddComponent<FrameCalls>();
        cameraParent = rt.CreateObject("CameraParent");
        platform::SceneObject* cameraObject = rt.CreateObject("Main Camera", &cameraParent->transform());
        camera = cameraObject->AddComponent<platform::Camera>();
        camera->taggedMain = true;
        camera->fieldOfView = CameraControl::kSceneFieldOfView;
        target = rt.CreateObject("LookAt");
        rig = cameraObject->AddComponent<CameraControl>();
        rig->target = target;
        water = rt.CreateObject("WaterPlane");
        auto* collider = water->AddComponent<platform::BoxCollider>();
        collider->size = glm::vec3(400.0f, 0.0f, 400.0f);
    }

    platform::SceneObject* UIControl(const char* name, platform::Transform& parent, glm::vec2 at,
                                     std::function<void()> onClick) {
        platform::SceneObject* o = runtime().CreateObject(name, &parent);
        o->transform().SetLocalPosition(glm::vec3(at, 0.0f));
        auto* sprite = o->AddComponent<platform::Sprite>();
        sprite->size = {60.0f, 40.0f};
        sprite->spriteName = name;
        o->AddComponent<platform::Button>()->onClick = std::move(onClick);
        return o;
    }

    void MakePlay() {
        MakeRig();
        platform::Runtime& rt = runtime();
        cube = rt.CreateObject("Player")->AddComponent<CubeAction>();
        cube->Cube2Prefab = BoxTemplate("Cube2", {2, 1, 1}, true);
        cube->Cube3Prefab = BoxTemplate("Cube3", {3, 1, 1}, true);
        cube->FinalPrefab = BoxTemplate("FinalBox");
        cube->selectionPrefab = BoxTemplate("Selection");

        game = rt.CreateObject("GameManager")->AddComponent<GameManager>();
        game->GroundPrefab = BoxTemplate("Ground");
        game->BoxPrefab = BoxTemplate("Box");
        game->main = rig;
        game->playerCube = cube;

        // Minimal menus: the top bar in the top-left corner, hidden panels, the overview map.
        platform::SceneObject* ui = rt.CreateObject("UI Root");
        uiRoot = ui->AddComponent<platform::UIRoot>();
        platform::Transform& root = ui->transform();
        gui = rt.CreateObject("GUI", &root)->AddComponent<GUI_Manager>();
        game->menuControl = gui;
        gui->control = game;
        GUI_Manager* menus = gui;
        gui->optionButton = UIControl("Option", root, {-520, 290}, [menus] {
                                menus->OnClickOptionButton();
                            })->GetComponent<platform::Button>();
        gui->restartButton = UIControl("Restart", root, {-450, 290}, [menus] {
                                 menus->OnClickRestartButton();
                             })->GetComponent<platform::Button>();
        gui->homeButton = UIControl("Home", root, {-380, 290}, [menus] {
                              menus->OnClickHomeButton();
                          })->GetComponent<platform::Button>();
        platform::SceneObject* mapButton =
            UIControl("Map", root, {-310, 290}, [menus] { menus->OnClickShowmap(); });
        gui->mapButton = mapButton->GetComponent<platform::Button>();
        auto panel = [&](const char* name) {
            platform::SceneObject* o = rt.CreateObject(name, &root);
            o->SetActive(false);
            return o;
        };
        gui->RestartMenu = panel("RestartMenu");
        gui->OptionMenu = panel("OptionMenu");
        gui->solutionCompletedMenu = panel("SolutionCompletedMenu");
        gui->gameCompletedMenu = panel("GameCompletedMenu");
        gui->mapBackButton = panel("MapBack");
        gui->levelCompletedMenu = panel("LevelCompletedMenu");
        gui->topBar = nullptr;
        gui->stepCountLabel = rt.CreateObject("StepCount", &root)->AddComponent<platform::Label>();
        MapDisplay* mapDisplay = rt.CreateObject("MapDisplay", &root)->AddComponent<MapDisplay>();
        mapDisplay->button = mapButton;
        mapDisplay->background = panel("MapBackground");
        for (platform::ObjectTemplate* tile : {&mapDisplay->Empty, &mapDisplay->Ground, &mapDisplay->box,
                                               &mapDisplay->Target, &mapDisplay->Current})
            *tile = platform::ObjectTemplate{"MapTile", nullptr};
        gui->map = mapDisplay;

        testButtonClicks = 0;
        testButton = UIControl("TestButton", root, {560, -290}, [this] { ++testButtonClicks; });

        touch = rt.CreateObject("TouchManager")->AddComponent<TouchManager>();
        touch->cam = rig;
        touch->game = game;
    }
};

}  // namespace tumbrix::play_test
