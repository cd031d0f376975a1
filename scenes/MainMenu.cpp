// Main menu layout, in the UI root's 640-unit-high space (origin at the screen's centre, y up;
// the width is 640 x aspect: 1138 at 16:9, 853 at 4:3, so everything wider than 800 units is
// kept off the sides). The title demo's board sits under the title; the sub-panels dim it.
// Colours: the badge's navy and cyan, the block's orange, the tiles' cream.
#include "scenes/MainMenu.h"
#include "scenes/UIParts.h"

#include "scenes/BoardLooks.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "core/MapData.h"
#include "device/DevicePlugin.h"
#include "device/PrivacyButton.h"
#include "device/PrivacyPolicy.h"
#include "frontend/CardFit.h"
#include "frontend/DailyProgress.h"
#include "frontend/Demo.h"
#include "frontend/LanguageMarks.h"
#include "frontend/LevelMenu.h"
#include "frontend/LevelSelectMenu.h"
#include "frontend/LevelSetProgress.h"
#include "frontend/LoadLanguage.h"
#include "frontend/MenuControl.h"
#include "frontend/MenuFocus.h"
#include "frontend/MyLevelsMenu.h"
#include "frontend/OptionMenu.h"
#include "frontend/SelectButton.h"
#include "frontend/SoundControl.h"
#include "frontend/ToggleButton.h"
#include "frontend/UIShift.h"
#include "levels/LevelFileError.h"
#include "levels/MapName.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/PanelMotion.h"
#include "platform/ui/ScreenLayout.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "play/ContactShade.h"
#include "play/CubeAction.h"
#include "play/WaterAction.h"
#include "play/WaterEdge.h"
#include "promotion/OtherGamesButton.h"
#include "promotion/PromotionSettings.h"
#include "scenes/CaptureObjects.h"
#include "scenes/PanelFit.h"

namespace tumbrix {
namespace {

using platform::Button;
using platform::Label;
using platform::Runtime;
using platform::SceneObject;
using platform::Sprite;
using platform::TextAlignment;

glm::vec4 Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, alpha};
}

const glm::vec4 kCream = Hex(0xFFF3D6);
const glm::vec4 kInk = Hex(0x1E3348);        // text on cream
const glm::vec4 kOrange = Hex(0xF5A03A);     // the main action
const glm::vec4 kOrangeInk = Hex(0x3A1F05);  // text on orange
const glm::vec4 kPlate = Hex(0xFFF1D0);      // other buttons
const glm::vec4 kGold = Hex(0xFFC83D);
const glm::vec4 kRed = Hex(0xE5533D);

// Sliced borders of the generated faces, in their own pixels (which the UI takes as units).
const glm::vec4 kButtonBorder{44.0f, 52.0f, 44.0f, 40.0f};
const glm::vec4 kPanelBorder{44.0f, 44.0f, 44.0f, 44.0f};
const glm::vec4 kRingBorder{40.0f, 40.0f, 40.0f, 40.0f};

// Back buttons sit in the top-left corner, moved right on a screen with a cutout on the left.
const glm::vec2 kBackOffset{70.0f, -62.0f};
const glm::vec2 kBackShift{130.0f, -62.0f};
// The outward buttons' column down the left side, with the same shift.
constexpr float kColumnX = 66.0f;
constexpr float kColumnShiftX = 126.0f;

// A panel that fades and slides in each time it shows: a bare widget carries its alpha.
void ComesIn(SceneObject& panel) {
    panel.AddComponent<platform::Widget>();
    panel.AddComponent<platform::PanelMotion>();
}

class Layout {
public:
    explicit Layout(Runtime& runtime) : rt_(runtime) {}

    SceneObject* Child(SceneObject& parent, std::string name, glm::vec2 at) {
        SceneObject* obj = rt_.CreateObject(std::move(name), &parent.transform());
        obj->transform().SetLocalPosition({at, 0.0f});
        return obj;
    }

    // A label showing the text for `key` in the current language.
    Label* Text(SceneObject& parent, std::string name, glm::vec2 at, const std::string& key, int fontSize,
                glm::vec4 colour, glm::vec2 size, TextAlignment alignment = TextAlignment::Center) {
        Label* label = Child(parent, std::move(name), at)->AddComponent<Label>();
        if (!key.empty()) label->SetKey(key);
        label->fontSize = fontSize;
        label->color = colour;
        label->size = size;
        label->alignment = alignment;
        return label;
    }

    Sprite* Picture(SceneObject& parent, std::string name, glm::vec2 at, std::string sprite, glm::vec2 size,
                    glm::vec4 colour = glm::vec4(1.0f)) {
        Sprite* s = Child(parent, std::move(name), at)->AddComponent<Sprite>();
        s->spriteName = std::move(sprite);
        s->size = size;
        s->color = colour;
        return s;
    }

    Button* Plate(SceneObject& parent, std::string name, glm::vec2 at, glm::vec2 size, glm::vec4 tint,
                  std::function<void()> onClick) {
        Sprite* face = Picture(parent, std::move(name), at, "menu-button", size, tint);
        face->type = platform::SpriteType::Sliced;
        face->border = kButtonBorder;
        Button* button = face->object().AddComponent<Button>();
        button->onClick = std::move(onClick);
        scenes::AddPressFeedback(*button);
        return button;
    }

    // A plate with a caption; with an icon the caption moves right of it.
    Button* CaptionedPlate(SceneObject& parent, std::string name, glm::vec2 at, glm::vec2 size,
                           glm::vec4 tint, const std::string& key, int fontSize, glm::vec4 ink,
                           const std::string& icon, std::function<void()> onClick) {
        Button* button = Plate(parent, std::move(name), at, size, tint, std::move(onClick));
        SceneObject& obj = button->object();
        const float lift = 5.0f;  // the face's lip: captions sit on the upper face
        if (icon.empty()) {
            Text(obj, "Caption", {0.0f, lift}, key, fontSize, ink, {size.x - 40.0f, size.y * 0.7f});
        } else {
            const float iconSize = size.y * 0.52f;
            Picture(obj, "Icon", {-size.x * 0.5f + 34.0f + iconSize * 0.5f, lift}, icon, {iconSize, iconSize},
                    ink);
            Text(obj, "Caption", {iconSize * 0.5f + 10.0f, lift}, key, fontSize, ink,
                 {size.x - iconSize - 70.0f, size.y * 0.7f});
        }
        return button;
    }

    Button* Round(SceneObject& parent, std::string name, glm::vec2 at, float diameter, glm::vec4 tint,
                  const std::string& icon, glm::vec4 iconColour, std::function<void()> onClick) {
        Sprite* face = Picture(parent, std::move(name), at, "round-button",
                               {diameter, diameter * 136.0f / 128.0f}, tint);
        Button* button = face->object().AddComponent<Button>();
        button->onClick = std::move(onClick);
        scenes::AddPressFeedback(*button);
        Picture(face->object(), "Icon", {0.0f, diameter * 5.0f / 128.0f}, icon, glm::vec2(diameter * 0.5f),
                iconColour);
        return button;
    }

    // Pins the object to a side of the screen, moved to `shift` where the screen has a left cutout.
    void PinLeft(SceneObject& obj, platform::AnchorSide side, glm::vec2 offset, glm::vec2 shift) {
        auto* anchor = obj.AddComponent<platform::Anchor>();
        anchor->side = side;
        anchor->pixelOffset = offset;
        obj.AddComponent<UIShift>()->shift = shift;
    }

    Button* BackButton(SceneObject& panel, std::function<void()> onClick) {
        Button* back =
            Round(panel, "Back", {0.0f, 0.0f}, 76.0f, kPlate, "icon-back", kInk, std::move(onClick));
        PinLeft(back->object(), platform::AnchorSide::TopLeft, kBackOffset, kBackShift);
        return back;
    }

    // Everything behind a sub-panel is dimmed; the dim layer takes no presses.
    void Dim(SceneObject& panel) {
        Picture(panel, "Dim", {0.0f, 0.0f}, "", {4000.0f, 4000.0f}, Hex(0x02070D, 0.55f));
    }

    Sprite* Panel(SceneObject& parent, std::string name, glm::vec2 at, glm::vec2 size) {
        Sprite* face = Picture(parent, std::move(name), at, "menu-panel", size);
        face->type = platform::SpriteType::Sliced;
        face->border = kPanelBorder;
        return face;
    }

    // A panel's heading on a banner of its own.
    Label* Heading(SceneObject& parent, glm::vec2 at, const std::string& key, float width = 480.0f) {
        Panel(parent, "Heading Banner", at, {width, 80.0f});
        return Text(parent, "Heading", at, key, 40, kCream, {width - 40.0f, 60.0f});
    }

private:
    Runtime& rt_;
};

std::shared_ptr<platform::Material> Colour(std::string name, glm::vec4 colour) {
    auto material = std::make_shared<platform::Material>();
    material->name = std::move(name);
    material->color = colour;
    return material;
}

// The title demo: board templates, the block and the water, with the camera aimed at the board.
void BuildTitleDemo(Runtime& runtime) {
    // The builder reads the board only for its size; the demo reads it again when it starts.
    glm::vec2 boardSize{8.0f, 7.0f};
    try {
        if (std::optional<MapData> board = MapData::Load(Demo::kBoardName))
            boardSize = {static_cast<float>(board->boardSizeX), static_cast<float>(board->boardSizeY)};
    } catch (const LevelFileError&) {
        // the demo logs it when it starts
    }
    const glm::vec3 centre{(boardSize.x - 1.0f) * 0.5f, 0.0f, (boardSize.y - 1.0f) * 0.5f};
    const float reach = std::max(boardSize.x, boardSize.y);

    SceneObject* cameraObject = runtime.CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->clearFlags = platform::CameraClearFlags::SolidColor;
    camera->backgroundColor = Hex(0x0C3050);
    camera->fieldOfView = 40.0f;
    camera->taggedMain = true;
    scenes::AddCameraImage(*cameraObject);
    // Looking down at 55 degrees from the board's near side, far enough back that the board fits
    // the band between the title and the main buttons.
    const float distance = 2.6f * reach + 6.0f;
    const float pitch = 55.0f;
    const glm::vec3 back{0.0f, std::sin(glm::radians(pitch)) * distance,
                         -std::cos(glm::radians(pitch)) * distance};
    // Aimed a little in front of the board's centre, which lifts the board towards the title.
    const glm::vec3 aim = centre - glm::vec3(0.0f, 0.0f, 0.7f);
    cameraObject->transform().SetPosition(aim + back);
    cameraObject->transform().SetEulerAngles({pitch, 0.0f, 0.0f});

    // The play scene's water textures, scrolling, under an evening tint that keeps the menus'
    // light text readable.
    SceneObject* water = runtime.CreateObject("Water");
    water->transform().SetPosition(centre + glm::vec3(0.0f, -0.9f, 0.0f));
    water->transform().SetLocalScale({20.0f, 1.0f, 20.0f});
    auto* waterRenderer = water->AddComponent<platform::MeshRenderer>();
    waterRenderer->mesh = platform::MeshKind::Plane;
    auto waterMaterial = Colour("Water", Hex(0x6C9CC4));
    const struct {
        const char* property;
        const char* texture;
        float repeat;
    } layers[] = {{"_Texture1", "water-colour1", 13.0f},
                  {"_Texture2", "water-colour2", 8.5f},
                  {"_BumpMap1", "water-bump1", 17.0f},
                  {"_BumpMap2", "water-bump2", 10.5f},
                  {"_DistortionMap", "water-distortion", 6.0f}};
    for (const auto& layer : layers) {
        waterMaterial->SetTexture(layer.property, platform::TextureRef{layer.texture, 0});
        waterMaterial->SetTextureScale(layer.property, glm::vec2(layer.repeat));
    }
    waterRenderer->SetSharedMaterial(waterMaterial);
    auto* flow = water->AddComponent<WaterAction>();
    flow->texture1Speed = {0.12f, 0.07f};
    flow->texture2Speed = {-0.08f, 0.05f};
    flow->bumpMap1Speed = {0.15f, -0.10f};
    flow->bumpMap2Speed = {-0.11f, -0.13f};
    flow->distort1Speed = {0.05f, 0.06f};

    // The play scene's looks, so the title board looks like the boards the player will roll on.
    const scenes::BoardMaterials looks = scenes::BoardMaterials::Make();

    SceneObject* demoObject = runtime.CreateObject("Title Demo");
    auto* demo = demoObject->AddComponent<Demo>();
    demo->GroundPrefab = scenes::GroundTile(runtime, looks);
    demo->BoxPrefab = scenes::ObstacleBox(runtime, looks);
    auto* shade = runtime.CreateObject("ContactShade")->AddComponent<ContactShade>();
    shade->map = &demo->map;
    shade->edge = looks.contactEdge;
    shade->corner = looks.contactCorner;
    auto* foam = runtime.CreateObject("WaterEdge")->AddComponent<WaterEdge>();
    foam->map = &demo->map;
    foam->material = looks.foam;

    SceneObject* blockObject = runtime.CreateObject("Demo Block");
    auto* cube = blockObject->AddComponent<CubeAction>();
    cube->Cube2Prefab = scenes::BlockBody(runtime, 2, looks, false);
    cube->Cube3Prefab = scenes::BlockBody(runtime, 3, looks, false);
    demo->playerCube = cube;  // silent: the title's rolls make no sound under the music
}

// ---- laying the menu out for the screen ----
//
// Three shapes of screen. Wide (a desktop window, a tablet held sideways): the layout the
// builder makes, 640 units high. Upright (a phone or tablet held upright): 480 units wide and at
// least 640 high; sub-panels put their heading beside the back button and their body below.
// Short (a phone held sideways, where the root is under 640 units high so that a finger is at
// most 64 units): sub-panels keep a band down the left for the back button, the heading and the
// paging, and their body takes the rest. Every position is measured from the safe area.

bool Wide(const platform::ScreenShape& shape) {
    return !shape.upright && shape.size.y >= 639.0f;
}

platform::SceneObject* ChildOf(SceneObject& parent, std::string_view name) {
    platform::Transform* t = parent.transform().Find(name);
    return t != nullptr ? &t->object() : nullptr;
}

void Put(SceneObject* obj, glm::vec2 at) {
    if (obj == nullptr) return;
    obj->transform().SetLocalPosition({at, obj->transform().localPosition().z});
}

template <typename W>
void Resize(SceneObject* obj, glm::vec2 size) {
    if (obj == nullptr) return;
    if (auto* w = obj->GetComponent<W>()) w->size = size;
}

// A sub-panel's heading and the room its body has.
struct PanelPlan {
    glm::vec2 heading{0.0f};
    float headingWidth = 480.0f;
    platform::UIRect body;  // wide screens: the whole screen
    platform::UIRect band;  // short screens: the band down the left under the heading
};

constexpr float kBandWidth = 250.0f;

PanelPlan PlanOf(const platform::ScreenShape& shape, glm::vec2 wideHeading, float wideWidth) {
    const platform::UIRect& safe = shape.safe;
    PanelPlan plan;
    if (Wide(shape)) {
        plan.heading = wideHeading;
        plan.headingWidth = wideWidth;
        plan.body = {-shape.size * 0.5f, shape.size * 0.5f};
    } else if (shape.upright) {
        // Right of the back button (70 in, 76 wide), as high as it.
        const float left = safe.min.x + kBackOffset.x + 48.0f, right = safe.max.x - 10.0f;
        plan.heading = {(left + right) * 0.5f, safe.max.y + kBackOffset.y};
        plan.headingWidth = right - left;
        plan.body = {safe.min + glm::vec2(14.0f), {safe.max.x - 14.0f, safe.max.y - 112.0f}};
    } else {
        const float left = safe.min.x + 12.0f, right = left + kBandWidth;
        plan.heading = {(left + right) * 0.5f, safe.max.y + kBackOffset.y - 96.0f};
        plan.headingWidth = kBandWidth;
        plan.band = {{left, safe.min.y + 8.0f}, {right, plan.heading.y - 48.0f}};
        plan.body = {{right + 14.0f, safe.min.y + 8.0f}, safe.max - glm::vec2(12.0f, 8.0f)};
    }
    return plan;
}

void PlaceHeading(SceneObject& panel, std::string_view labelName, const PanelPlan& plan) {
    SceneObject* banner = ChildOf(panel, "Heading Banner");
    SceneObject* label = ChildOf(panel, labelName);
    Put(banner, plan.heading);
    Put(label, plan.heading);
    Resize<Sprite>(banner, {plan.headingWidth, 80.0f});
    Resize<Label>(label, {plan.headingWidth - 40.0f, 60.0f});
}

// A set's row at `width` and `height` (500 x 70 as built): the mark, the name from just right of
// it, and at the right the stars earned over the levels finished, each with its icon, ending
// well clear of the row's rounded end.
void ShapeSetRow(SceneObject& row, float width, float height = 70.0f) {
    Resize<Sprite>(&row, {width, height});
    const float half = width * 0.5f, nameWidth = std::max(60.0f, width - 220.0f),
                lift = 5.0f * height / 70.0f;
    Put(ChildOf(row, "Mark"), {-half + 45.0f, lift});
    Put(ChildOf(row, "Name"), {-half + 70.0f + nameWidth * 0.5f, lift});
    Resize<Label>(ChildOf(row, "Name"), {nameWidth, std::min(44.0f, height - 12.0f)});
    const float upper = 20.0f * height / 70.0f, lower = -10.0f * height / 70.0f;
    Put(ChildOf(row, "Star"), {half - 150.0f, upper});
    Put(ChildOf(row, "Stars"), {half - 80.0f, upper - 1.0f});
    Put(ChildOf(row, "Finished"), {half - 150.0f, lower});
    Put(ChildOf(row, "Levels"), {half - 80.0f, lower - 1.0f});
}

// A plate with an icon and a caption at `width` (the icon keeps to the left edge).
void ShapeIconPlate(SceneObject& plate, float width) {
    auto* face = plate.GetComponent<Sprite>();
    if (face == nullptr) return;
    face->size.x = width;
    const float iconSize = face->size.y * 0.52f;
    Put(ChildOf(plate, "Icon"), {-width * 0.5f + 34.0f + iconSize * 0.5f, 5.0f});
    Put(ChildOf(plate, "Caption"), {iconSize * 0.5f + 10.0f, 5.0f});
    Resize<Label>(ChildOf(plate, "Caption"), {width - iconSize - 70.0f, face->size.y * 0.7f});
}

// One of the player's levels at `width` and `height` (590 x 72 as built): the name across the
// row, the details under it and the three stars at the details' right.
void ShapeMyLevelRow(SceneObject& row, float width, float height) {
    Resize<Sprite>(&row, {width, height});
    const float half = width * 0.5f, k = height / 72.0f;
    const float nameWidth = width - 50.0f, detailsWidth = std::min(380.0f, width - 130.0f);
    Put(ChildOf(row, "Name"), {-half + 20.0f + nameWidth * 0.5f, 16.0f * k});
    Resize<Label>(ChildOf(row, "Name"), {nameWidth, 32.0f * k});
    Put(ChildOf(row, "Details"), {-half + 20.0f + detailsWidth * 0.5f, -14.0f * k});
    Resize<Label>(ChildOf(row, "Details"), {detailsWidth, 26.0f * k});
    for (int s = 0; s < 3; ++s) {
        Put(ChildOf(row, "Star " + std::to_string(s)), {half - 99.0f + 30.0f * s, -9.0f * k});
        Resize<Sprite>(ChildOf(row, "Star " + std::to_string(s)),
                       glm::vec2(std::min(26.0f, 26.0f * k + 4.0f)));
    }
}

// A round button of Layout::Round at another diameter, its icon with it.
void ShapeRound(SceneObject* button, float diameter) {
    if (button == nullptr) return;
    Resize<Sprite>(button, {diameter, diameter * 136.0f / 128.0f});
    Put(ChildOf(*button, "Icon"), {0.0f, diameter * 5.0f / 128.0f});
    Resize<Sprite>(ChildOf(*button, "Icon"), glm::vec2(diameter * 0.5f));
}

void SetAnchor(SceneObject* obj, platform::AnchorSide side, glm::vec2 offset) {
    if (obj == nullptr) return;
    if (auto* anchor = obj->GetComponent<platform::Anchor>()) {
        anchor->side = side;
        anchor->pixelOffset = offset;
        anchor->Apply();
    }
}

// The outward buttons (bottom first, as the builder made them), the other game's button.
struct MainPanelParts {
    std::vector<SceneObject*> outward;
    SceneObject* otherGame = nullptr;
    SceneObject* notice = nullptr;
};

void LayOutMainPanel(SceneObject& panel, const MainPanelParts& parts, const platform::ScreenShape& shape) {
    SceneObject* title = ChildOf(panel, main_menu::kTitle);
    SceneObject* play = ChildOf(panel, "Play");
    SceneObject* options = ChildOf(panel, "Options Button");
    const platform::UIRect& safe = shape.safe;
    const bool shifted = UIShift::isShift;
    if (Wide(shape) || !shape.upright) {
        // Wide: as built. Short: the same order, measured from the safe area's foot and top.
        const bool wide = Wide(shape);
        const float optionsY = wide ? -266.0f : safe.min.y + 50.0f;
        const float playY = wide ? -168.0f : optionsY + 100.0f;
        Put(play, {0.0f, playY});
        Put(options, {0.0f, optionsY});
        const float room = safe.max.y - (playY + 50.0f) - 24.0f;
        const float titleHeight = wide ? 164.0f : std::min(164.0f, room);
        Resize<Sprite>(title, {titleHeight * 560.0f / 164.0f, titleHeight});
        Put(title, {0.0f, wide ? 196.0f : safe.max.y - 12.0f - titleHeight * 0.5f});
        float y = wide ? -242.0f : safe.min.y + 60.0f - safe.centre().y;
        for (SceneObject* b : parts.outward) {
            auto* anchor = b->GetComponent<platform::Anchor>();
            const float x = anchor != nullptr && anchor->side == platform::AnchorSide::Left && shifted
                                ? anchor->pixelOffset.x
                                : kColumnX;
            SetAnchor(b, platform::AnchorSide::Left, {x, y});
            Resize<Label>(ChildOf(*b, "Caption"), {120.0f, 24.0f});
            y += 100.0f;
        }
        const float otherY = wide ? -232.0f : safe.min.y + 70.0f - safe.centre().y;
        SetAnchor(parts.otherGame, platform::AnchorSide::Right, {-kColumnX - 10.0f, otherY});
        SetAnchor(parts.notice, platform::AnchorSide::Left,
                  {(shifted ? kColumnShiftX : kColumnX) + 180.0f, wide ? -62.0f : 0.0f});
        return;
    }
    // Upright: the title across the top, the outward buttons in a row along the foot, play and
    // options above them; the title board shows between.
    const float titleWidth = std::min(560.0f, safe.size().x - 40.0f);
    const float titleHeight = titleWidth * 164.0f / 560.0f;
    Resize<Sprite>(title, {titleWidth, titleHeight});
    Put(title, {safe.centre().x, safe.max.y - 30.0f - titleHeight * 0.5f});
    std::vector<SceneObject*> row(parts.outward.rbegin(), parts.outward.rend());
    if (parts.otherGame != nullptr) row.push_back(parts.otherGame);
    const float rowY = 72.0f;
    const float step = row.empty() ? 0.0f : std::min(130.0f, (safe.size().x - 20.0f) / float(row.size()));
    for (std::size_t i = 0; i < row.size(); ++i) {
        const float x = (float(i) - float(row.size() - 1) * 0.5f) * step;
        SetAnchor(row[i], platform::AnchorSide::Bottom, {x, rowY});
        if (row[i] != parts.otherGame)
            Resize<Label>(ChildOf(*row[i], "Caption"), {std::min(120.0f, step - 8.0f), 24.0f});
    }
    const float optionsY = safe.min.y + rowY + 34.0f + 40.0f + 38.0f;
    Put(options, {safe.centre().x, optionsY});
    Put(play, {safe.centre().x, optionsY + 38.0f + 18.0f + 50.0f});
    SetAnchor(parts.notice, platform::AnchorSide::Bottom, {0.0f, rowY + 110.0f});
}

// The rows of the set list, as built: every plate of the panel but its back arrow, in the order
// they were made (the sets, then My levels; a row added later takes its place among them).
struct BuiltRow {
    SceneObject* row;
    glm::vec2 at;
    glm::vec2 size;
};

std::vector<BuiltRow> SetRows(SceneObject& panel) {
    std::vector<BuiltRow> rows;
    for (platform::Transform* t : panel.transform().children()) {
        SceneObject& obj = t->object();
        if (obj.name() == "Back" || obj.GetComponent<Button>() == nullptr) continue;
        const auto* face = obj.GetComponent<Sprite>();
        rows.push_back(
            {&obj, glm::vec2(t->localPosition()), face != nullptr ? face->size : glm::vec2(500.0f, 70.0f)});
    }
    return rows;
}

void LayOutSets(SceneObject& panel, const std::vector<BuiltRow>& rows, const platform::ScreenShape& shape) {
    const PanelPlan plan = PlanOf(shape, {0.0f, 250.0f}, 480.0f);
    PlaceHeading(panel, "Heading", plan);
    // One column, or two where the rows would not fit one above the other (more sets on a phone
    // held sideways).
    const auto stepFor = [&](std::size_t perColumn) {
        return std::min(84.0f, (plan.body.size().y - 70.0f) / float(std::max<std::size_t>(perColumn, 2) - 1));
    };
    // Upright the column stays one, its rows lower where they must be (never under a finger).
    const std::size_t columns = !Wide(shape) && !shape.upright && stepFor(rows.size()) < 76.0f ? 2 : 1;
    const std::size_t perColumn = (rows.size() + columns - 1) / columns;
    const float step = stepFor(perColumn);
    const float rowHeight = !Wide(shape) && step < 76.0f ? std::max(shape.finger, step - 6.0f) : 70.0f;
    const float top = plan.body.centre().y + step * float(perColumn - 1) * 0.5f;
    const float columnWidth = (plan.body.size().x - 20.0f * float(columns - 1)) / float(columns);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BuiltRow& r = rows[i];
        const bool wide = Wide(shape);
        const float width = wide ? r.size.x : std::min(r.size.x, columnWidth);
        const std::size_t column = i / perColumn, place = i % perColumn;
        const float x = plan.body.min.x + columnWidth * (float(column) + 0.5f) + 20.0f * float(column);
        const float height = wide ? r.size.y : std::min(r.size.y, rowHeight);
        if (ChildOf(*r.row, "Mark") != nullptr) {
            ShapeSetRow(*r.row, width, height);
        } else if (ChildOf(*r.row, "Icon") != nullptr) {
            Resize<Sprite>(r.row, {width, height});
            ShapeIconPlate(*r.row, width);
        } else {
            Resize<Sprite>(r.row, {width, height});
        }
        Put(r.row, wide ? r.at : glm::vec2(x, top - step * float(place)));
    }
}

// The paging row: previous, "page / pages", next; on a short screen in the band's foot.
void PlacePaging(SceneObject& panel, const platform::ScreenShape& shape, const PanelPlan& plan, float wideY,
                 float wideGap, float wideCentre) {
    SceneObject* previous = ChildOf(panel, "Previous Page");
    SceneObject* next = ChildOf(panel, "Next Page");
    SceneObject* page = ChildOf(panel, "Page");
    if (Wide(shape)) {
        Put(previous, {wideCentre - wideGap, wideY});
        Put(next, {wideCentre + wideGap, wideY});
        Put(page, {wideCentre, wideY + 4.0f});
        Resize<Label>(page, {200.0f, 44.0f});
        return;
    }
    const platform::UIRect& area = shape.upright ? plan.body : plan.band;
    const float y = area.min.y + 44.0f;
    const float gap = std::min(150.0f, area.size().x * 0.5f - 42.0f);
    Put(previous, {area.centre().x - gap, y});
    Put(next, {area.centre().x + gap, y});
    Put(page, {area.centre().x, y + 4.0f});
    Resize<Label>(page, {std::min(200.0f, gap * 2.0f - 90.0f), 44.0f});
}

void LayOutLevelPages(SceneObject& panel, LevelSelectMenu& select, const platform::ScreenShape& shape) {
    const PanelPlan plan = PlanOf(shape, {0.0f, 244.0f}, 440.0f);
    PlaceHeading(panel, "Set Name", plan);
    PlacePaging(panel, shape, plan, -252.0f, 170.0f, 0.0f);
    SceneObject* note = ChildOf(panel, "Locked Note");
    if (Wide(shape)) {
        Put(note, {0.0f, -196.0f});
        Resize<Label>(note, {std::min(760.0f, shape.safe.size().x - 20.0f), 30.0f});
    } else if (shape.upright) {
        Put(note, {plan.body.centre().x, plan.body.min.y + 112.0f});
        Resize<Label>(note, {plan.body.size().x, 56.0f});
    } else {
        Put(note, {plan.band.centre().x, plan.band.min.y + 130.0f});
        Resize<Label>(note, {plan.band.size().x, 84.0f});
    }
    if (Wide(shape)) {
        select.columns = 5;
        select.cellStep = {200.0f, 200.0f};
        select.gridCentre = {0.0f, 0.0f};
        select.tileScale = 1.0f;
        select.spreadByAspect = true;
    } else {
        // The grid of the most columns that gives the biggest tiles; upright, the fewest.
        platform::UIRect area = plan.body;
        if (shape.upright) area.min.y += 96.0f + 48.0f;  // the paging row and the note above it
        constexpr float kGap = 20.0f;
        float best = 0.0f;
        int bestColumns = 5;
        static constexpr std::array<int, 3> kUpright{2, 3, 5}, kShort{5, 3, 5};
        for (int columns : shape.upright ? kUpright : kShort) {
            const int rows = (10 + columns - 1) / columns;
            const float tile = std::min({150.0f, (area.size().x - kGap * float(columns - 1)) / float(columns),
                                         (area.size().y - kGap * float(rows - 1)) / float(rows)});
            if (tile > best + 0.5f) {
                best = tile;
                bestColumns = columns;
            }
        }
        select.columns = bestColumns;
        select.tileScale = best / 150.0f;
        select.cellStep = glm::vec2(best + kGap);
        select.gridCentre = area.centre();
        select.spreadByAspect = false;
    }
    select.PlacePage();
}

void LayOutMyLevels(SceneObject& panel, const platform::ScreenShape& shape) {
    const PanelPlan plan = PlanOf(shape, {0.0f, 250.0f}, 480.0f);
    PlaceHeading(panel, "Heading", plan);
    SceneObject* listObject = ChildOf(panel, "List");
    if (listObject == nullptr) return;
    SceneObject& items = *listObject;  // the rows, their buttons, the paging and Paste Code
    SceneObject* paste = ChildOf(items, "Paste Code");
    SceneObject* message = ChildOf(panel, "Message");
    const bool wide = Wide(shape);
    // The rows and the two buttons beside each; the list's area below the heading.
    platform::UIRect list = plan.body;
    if (shape.upright) list.min.y += 96.0f + 84.0f + 40.0f;  // paging, paste, the message
    if (!shape.upright && !wide) list.min.y += 40.0f;        // the message under the rows
    // Beside a row: its share button 42 to the right of its edge, its actions 74 further.
    constexpr float kBeside = 42.0f + 74.0f + 32.0f;
    const float rowWidth = wide ? 590.0f : std::min(590.0f, list.size().x - kBeside);
    // Five rows 8 apart; where the list is short (a tablet upright) the rows get lower, never
    // under a finger.
    const float rowHeight =
        wide ? 72.0f : std::clamp((list.size().y - 32.0f) / 5.0f, std::max(shape.finger, 48.0f), 72.0f);
    const float step = wide ? 80.0f : rowHeight + 8.0f;
    const float top = wide ? 160.0f : list.centre().y + step * 2.0f;
    const float rowX = wide ? -75.0f : list.min.x + rowWidth * 0.5f;
    const float buttonSize = wide ? 64.0f : std::min(64.0f, rowHeight - 4.0f);
    for (int r = 0; r < 5; ++r) {
        const float y = top - step * float(r);
        if (SceneObject* row = ChildOf(items, "Level " + std::to_string(r))) {
            ShapeMyLevelRow(*row, rowWidth, rowHeight);
            Put(row, {rowX, y});
        }
        SceneObject* copy = ChildOf(items, "Copy Code " + std::to_string(r));
        ShapeRound(copy, buttonSize);
        Put(copy, {rowX + rowWidth * 0.5f + 42.0f, y});
        SceneObject* more = ChildOf(items, "Level Actions " + std::to_string(r));
        ShapeRound(more, buttonSize);
        Put(more, {rowX + rowWidth * 0.5f + 42.0f + 74.0f, y});
    }
    if (wide) {
        PlacePaging(items, shape, plan, -276.0f, 170.0f, -60.0f);
        Put(paste, {296.0f, -276.0f});
        ShapeIconPlate(*paste, 230.0f);
        Put(message, {0.0f, -222.0f});
        Resize<Label>(message, {std::min(900.0f, shape.safe.size().x - 20.0f), 34.0f});
        return;
    }
    PlacePaging(items, shape, plan, 0.0f, 0.0f, 0.0f);
    if (shape.upright) {
        Put(paste, {plan.body.centre().x, plan.body.min.y + 96.0f + 42.0f});
        Put(message, {plan.body.centre().x, plan.body.min.y + 96.0f + 84.0f + 20.0f});
        Resize<Label>(message, {plan.body.size().x, 34.0f});
    } else {
        Put(paste, {plan.band.centre().x, plan.band.min.y + 44.0f + 88.0f});
        Put(message, {list.centre().x, plan.body.min.y + 20.0f});
        Resize<Label>(message, {list.size().x, 34.0f});
    }
    if (paste != nullptr) ShapeIconPlate(*paste, std::min(230.0f, shape.upright ? 300.0f : kBandWidth));
}

// A card with rows (options, language): the card and its rows move as one; upright the card is
// no wider than the screen, short the heading leaves the card and the card loses its top.
void LayOutCard(SceneObject& panel, const platform::ScreenShape& shape, glm::vec2 wideHeading,
                glm::vec2 wideCard, float wideCardY, const std::vector<std::pair<SceneObject*, float>>& rows,
                CardFit* fit) {
    const PanelPlan plan = PlanOf(shape, wideHeading, 480.0f);
    PlaceHeading(panel, "Heading", plan);
    auto* card =
        ChildOf(panel, "Panel") != nullptr ? ChildOf(panel, "Panel")->GetComponent<Sprite>() : nullptr;
    glm::vec2 cardSize = wideCard;
    float cardY = wideCardY;
    float x = 0.0f, shiftY = 0.0f;
    if (!Wide(shape)) {
        x = plan.body.centre().x;
        cardSize.x = std::min(wideCard.x, plan.body.size().x);
        // The heading's share of the card (its top, down to 40 above the first row) goes.
        const float cardTop = wideCardY + wideCard.y * 0.5f;
        const float firstRowTop = rows.empty() ? cardTop : rows.front().second + 40.0f;
        const float trim = shape.upright ? 0.0f : std::max(0.0f, cardTop - (firstRowTop + 30.0f));
        cardSize.y -= trim;
        cardY -= trim * 0.5f;
        // Centred in the body.
        shiftY = plan.body.centre().y - cardY;
        if (shape.upright) shiftY = std::min(shiftY, plan.body.max.y - (cardY + cardSize.y * 0.5f));
    }
    for (const auto& [row, y] : rows) Put(row, {x, y + shiftY});
    if (fit != nullptr && card != nullptr) {
        fit->Refit(cardSize, cardY + shiftY);
        Put(&card->object(), {x, card->transform().localPosition().y});
    } else if (card != nullptr) {
        card->size = cardSize;
        Put(&card->object(), {x, cardY + shiftY});
    }
}

// A plain caption on the exit question's plates leaves this much of the plate free (both ends).
constexpr float kCaptionMargin = 72.0f;

void LayOutExit(SceneObject& panel, const platform::ScreenShape& shape) {
    const bool narrow = shape.upright;
    const glm::vec2 c = Wide(shape) ? glm::vec2(0.0f) : shape.safe.centre();
    Put(ChildOf(panel, "Panel"), c);
    Resize<Sprite>(ChildOf(panel, "Panel"),
                   {narrow ? std::min(580.0f, shape.safe.size().x - 12.0f) : 580.0f, 290.0f});
    Put(ChildOf(panel, "Question"), c + glm::vec2(0.0f, 62.0f));
    Resize<Label>(ChildOf(panel, "Question"), {narrow ? shape.safe.size().x - 60.0f : 520.0f, 60.0f});
    const float gap = narrow ? 108.0f : 130.0f, width = narrow ? 200.0f : 230.0f;
    for (auto [name, side] : {std::pair{"Quit", -1.0f}, {"Keep Playing", 1.0f}}) {
        SceneObject* b = ChildOf(panel, name);
        Put(b, c + glm::vec2(side * gap, -52.0f));
        if (b == nullptr) continue;
        if (ChildOf(*b, "Icon") != nullptr) {
            ShapeIconPlate(*b, width);
        } else {
            Resize<Sprite>(b, {width, 84.0f});
            Resize<Label>(ChildOf(*b, "Caption"), {width - kCaptionMargin, 84.0f * 0.7f});
        }
    }
}

}  // namespace

void BuildMainMenu(Runtime& runtime) {
    runtime.Build([&] {
        Layout ui(runtime);
        BuildTitleDemo(runtime);

        SceneObject* musicObject = runtime.CreateObject("Music Player");
        auto* musicSource = musicObject->AddComponent<platform::AudioSource>();
        musicSource->loop = true;
        musicSource->SetVolume(0.55f);
        auto* music = musicObject->AddComponent<SoundControl>();
        music->play = musicSource;
        music->music1 = {"Music/music1", 20.0f};
        music->music2 = {"Music/music2", 22.857f};

        auto* language = runtime.CreateObject("Language")->AddComponent<LoadLanguage>();

        SceneObject* root = runtime.CreateObject("UI Root");
        scenes::AddGameUIRoot(*root);
        auto* menu = root->AddComponent<MenuControl>();
        menu->language = language;

        // ---- main panel ----
        SceneObject* mainPanel = ui.Child(*root, std::string(main_menu::kMainPanel), {0.0f, 0.0f});
        Sprite* title = ui.Picture(*mainPanel, std::string(main_menu::kTitle), {0.0f, 196.0f}, "title-eng",
                                   {560.0f, 164.0f});
        title->plainWhenMissing = false;  // without its picture the title shows nothing, not a white box
        Button* play = ui.CaptionedPlate(*mainPanel, "Play", {0.0f, -168.0f}, {330.0f, 100.0f}, kOrange,
                                         "k_play", 46, kOrangeInk, "", [menu] { menu->LoadLevelMenu(); });
        ui.CaptionedPlate(*mainPanel, "Options Button", {0.0f, -266.0f}, {260.0f, 76.0f}, kPlate, "k_options",
                          30, kInk, "icon-gear", [menu] { menu->LoadOptionMenu(); });

        // Outward buttons down the left side; the store's own buttons only where the device has them.
        // No leaderboard button: the leaderboard hook opens nothing on any platform.
        struct Outward {
            const char* name;
            const char* icon;
            const char* key;
            std::function<void()> onClick;
            bool storeOnly;
        };
        const Outward outward[] = {
            {"Rate Button", "icon-star", "k_rate", [menu] { menu->CallReview(); }, true},
            {"More Games Button", "icon-games", "k_moreGames", [menu] { menu->CallMoreGames(); }, true},
            {"Community Button", "icon-people", "k_community", [menu] { menu->ShowFacebook(); }, false},
            {"Invite Button", "icon-share", "k_invite", [menu] { menu->OnClickInviteButton(); }, false},
        };
        const bool store = DevicePluginPresent();
        float y = -242.0f;  // from the bottom up
        SceneObject* invite = nullptr;
        MainPanelParts mainParts;
        for (int i = static_cast<int>(std::size(outward)) - 1; i >= 0; --i) {
            const Outward& o = outward[i];
            if (o.storeOnly && !store) continue;
            Button* b = ui.Round(*mainPanel, o.name, {0.0f, 0.0f}, 64.0f, kPlate, o.icon, kInk, o.onClick);
            ui.Text(b->object(), "Caption", {0.0f, -48.0f}, o.key, 17, kCream, {120.0f, 24.0f});
            ui.PinLeft(b->object(), platform::AnchorSide::Left, {kColumnX, y}, {kColumnShiftX, y});
            if (std::string_view(o.name) == "Invite Button") invite = &b->object();
            mainParts.outward.push_back(&b->object());
            y += 100.0f;
        }
        // One other game of the maker's, drawn anew each time the panel shows, in the bottom-right
        // corner opposite the outward column: its icon is the button, on a round plate. Its store
        // page opens on the device only, so elsewhere the button is not placed.
        if (store) {
            SceneObject* other = ui.Child(*mainPanel, "Other Game Button", {0.0f, 0.0f});
            auto* anchor = other->AddComponent<platform::Anchor>();
            anchor->side = platform::AnchorSide::Right;
            anchor->pixelOffset = {-kColumnX - 10.0f, -232.0f};
            ui.Picture(*other, "Plate", {0.0f, 0.0f}, "round-button", {84.0f, 84.0f * 136.0f / 128.0f},
                       kPlate);
            Sprite* icon = ui.Picture(*other, "Icon", {0.0f, 3.0f}, "", {60.0f, 60.0f});
            icon->object().AddComponent<Button>();
            SceneObject* caption =
                &ui.Text(*other, "Caption", {0.0f, -58.0f}, "k_moreGames", 17, kCream, {140.0f, 24.0f})
                     ->object();
            caption->SetActive(false);  // the button shows it when it is made
            auto* otherGame = other->AddComponent<OtherGamesButton>();
            otherGame->currentGameName = std::string(PromotionSettings::kThisGame);
            otherGame->button = icon;
            otherGame->label = caption;
            mainParts.otherGame = other;
        }

        // Where an invitation goes to the clipboard, a note says so for a moment: above the
        // outward column (which holds only the community and invite buttons off the device), clear
        // of every button at any proportion of the screen.
        SceneObject* notice = ui.Child(*root, "Invite Notice", {0.0f, 0.0f});
        {
            Sprite* face = notice->AddComponent<Sprite>();
            face->spriteName = "menu-panel";
            face->type = platform::SpriteType::Sliced;
            face->border = kPanelBorder;
            face->size = {400.0f, 64.0f};
            face->depth = 40;
            ui.Text(*notice, "Text", {0.0f, 0.0f}, "k_inviteCopied", 22, kCream, {370.0f, 40.0f})->depth = 41;
            ui.PinLeft(*notice, platform::AnchorSide::Left, {kColumnX + 180.0f, -62.0f},
                       {kColumnShiftX + 180.0f, -62.0f});
        }
        mainParts.notice = notice;

        // ---- difficulty menu ----
        SceneObject* levelPanel = ui.Child(*root, std::string(main_menu::kLevelMenu), {0.0f, 0.0f});
        ComesIn(*levelPanel);
        ui.Dim(*levelPanel);
        auto* levelMenu = levelPanel->AddComponent<LevelMenu>();
        levelMenu->control = menu;
        ui.Heading(*levelPanel, {0.0f, 250.0f}, "k_chooseSet");
        struct SetChoice {
            MapName::MapType set;
            void (LevelMenu::*choose)();
            glm::vec4 colour;  // of the set's mark: green for the gentlest, red for the hardest
        };
        const SetChoice sets[] = {
            {MapName::MapType::Before, &LevelMenu::OnClickBeforeLevel, Hex(0x56B35A)},
            {MapName::MapType::Easy, &LevelMenu::OnClickEasyLevel, Hex(0x33A3C4)},
            {MapName::MapType::Normal, &LevelMenu::OnClickNormalLevel, Hex(0x4A72CF)},
            {MapName::MapType::Hard, &LevelMenu::OnClickHardLevel, Hex(0xE8842A)},
            {MapName::MapType::VeryHard, &LevelMenu::OnClickVeryHardLevel, Hex(0xD6433A)}};
        // Five sets, and the player's own levels and the daily level below them.
        constexpr float kSetTop = 165.0f, kSetStep = 76.0f;
        Button* firstSet = nullptr;
        for (int i = 0; i < 5; ++i) {
            const SetChoice c = sets[i];
            Button* b = ui.Plate(*levelPanel, "Set " + std::string(MapName::NameKey(c.set)),
                                 {0.0f, kSetTop - kSetStep * i}, {500.0f, 70.0f}, kPlate,
                                 [levelMenu, c] { (levelMenu->*c.choose)(); });
            if (i == 0) firstSet = b;
            SceneObject& obj = b->object();
            ui.Picture(obj, "Mark", {-205.0f, 5.0f}, "circle", {24.0f, 24.0f}, c.colour);
            // Left-aligned from just right of the mark.
            ui.Text(obj, "Name", {-180.0f + 140.0f, 5.0f}, std::string(MapName::NameKey(c.set)), 32, kInk,
                    {280.0f, 44.0f}, TextAlignment::Left);
            // Stars earned above, levels finished below, in a column that ends clear of the
            // card's rounded end.
            ui.Picture(obj, "Star", {100.0f, 20.0f}, "icon-star", {26.0f, 26.0f}, Hex(0xE0A11B));
            Label* stars =
                ui.Text(obj, "Stars", {170.0f, 19.0f}, "", 22, kInk, {110.0f, 30.0f}, TextAlignment::Left);
            ui.Picture(obj, "Finished", {100.0f, -10.0f}, "icon-check", {24.0f, 24.0f}, Hex(0x2F8F46));
            Label* finished =
                ui.Text(obj, "Levels", {170.0f, -11.0f}, "", 22, kInk, {110.0f, 30.0f}, TextAlignment::Left);
            auto* progress = obj.AddComponent<LevelSetProgress>();
            progress->set = c.set;
            progress->label = stars;
            progress->finishedLabel = finished;
        }
        // The player's own levels and the daily level share the row below the sets.
        ui.CaptionedPlate(*levelPanel, "My Levels", {-127.0f, kSetTop - kSetStep * 5}, {246.0f, 70.0f},
                          kPlate, "k_myLevels", 28, kInk, "icon-page",
                          [levelMenu] { levelMenu->OnClickMyLevels(); });
        {
            Button* daily = ui.Plate(*levelPanel, "Daily", {112.0f, kSetTop - kSetStep * 5}, {220.0f, 70.0f},
                                     kPlate, [levelMenu] { levelMenu->OnClickDaily(); });
            SceneObject& obj = daily->object();
            ui.Picture(obj, "Mark", {-80.0f, 5.0f}, "circle", {24.0f, 24.0f}, Hex(0x8E5BC8));
            ui.Text(obj, "Caption", {14.0f, 17.0f}, "k_daily", 26, kInk, {150.0f, 32.0f});
            Label* line = ui.Text(obj, "Today", {14.0f, -11.0f}, "", 21, Hex(0xC98A0E), {150.0f, 26.0f});
            obj.AddComponent<DailyProgress>()->label = line;
        }
        ui.BackButton(*levelPanel, [levelMenu] { levelMenu->OnClickReturn(); });

        // ---- the player's own levels ----
        SceneObject* myPanel = ui.Child(*root, "MyLevelsMenu", {0.0f, 0.0f});
        ui.Dim(*myPanel);
        ui.Heading(*myPanel, {0.0f, 250.0f}, "k_myLevels");
        auto* mine = myPanel->AddComponent<MyLevelsMenu>();
        mine->control = menu;
        // Everything of the list, put away while one level's panel is open (so that no press
        // reaches a row behind the panel).
        SceneObject* myList = ui.Child(*myPanel, "List", {0.0f, 0.0f});
        mine->list = myList;
        Button* firstMine = nullptr;
        for (int r = 0; r < 5; ++r) {
            const float y = 160.0f - 80.0f * r;
            Button* open = ui.Plate(*myList, "Level " + std::to_string(r), {-75.0f, y}, {590.0f, 72.0f},
                                    kPlate, [mine, r] { mine->Open(r); });
            if (r == 0) firstMine = open;
            SceneObject& obj = open->object();
            MyLevelsMenu::Row row;
            row.object = &obj;
            row.face = obj.GetComponent<Sprite>();
            // One line each: a long name is made smaller to fit, never wrapped under the details,
            // and has the row's whole width (the stars sit on the details' line).
            row.name =
                ui.Text(obj, "Name", {-5.0f, 16.0f}, "", 24, kInk, {540.0f, 32.0f}, TextAlignment::Left);
            row.name->wrap = false;
            row.details =
                ui.Text(obj, "Details", {-85.0f, -14.0f}, "", 18, kInk, {380.0f, 26.0f}, TextAlignment::Left);
            row.details->wrap = false;
            for (int s = 0; s < 3; ++s)
                row.stars.push_back(ui.Picture(obj, "Star " + std::to_string(s), {196.0f + 30.0f * s, -9.0f},
                                               "icon-star", {26.0f, 26.0f}, Hex(0xE0A11B)));
            // Beside the row, not on it, so that the focus ring can stop at them.
            row.copy = ui.Round(*myList, "Copy Code " + std::to_string(r), {262.0f, y}, 64.0f, kPlate,
                                "icon-share", kInk, [mine, r] { mine->Copy(r); });
            row.more = ui.Round(*myList, "Level Actions " + std::to_string(r), {336.0f, y}, 64.0f, kPlate,
                                "icon-gear", kInk, [mine, r] { mine->OpenLevelPanel(r); });
            mine->rows.push_back(row);
        }
        mine->message = ui.Text(*myPanel, "Message", {0.0f, -222.0f}, "", 22, kCream, {900.0f, 34.0f});
        // The page row under the list, and Paste Code at its right: inside a 4:3 screen (854 units).
        Button* minePrevious = ui.Round(*myList, "Previous Page", {-230.0f, -276.0f}, 76.0f, kPlate,
                                        "icon-arrow", kInk, [mine] { mine->PreviousPage(); });
        minePrevious->object().transform().Find("Icon")->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
        mine->previous = minePrevious;
        mine->next = ui.Round(*myList, "Next Page", {110.0f, -276.0f}, 76.0f, kPlate, "icon-arrow", kInk,
                              [mine] { mine->NextPage(); });
        mine->pageLabel = ui.Text(*myList, "Page", {-60.0f, -272.0f}, "", 30, kCream, {200.0f, 44.0f});
        ui.CaptionedPlate(*myList, "Paste Code", {296.0f, -276.0f}, {230.0f, 70.0f}, kPlate, "k_pasteCode",
                          26, kInk, "icon-paste", [mine] { mine->Paste(); });
        ui.BackButton(*myPanel, [mine] { mine->OnClickReturn(); });

        // One level's panel over the list: rename or delete it (after a question).
        SceneObject* levelCard = ui.Child(*myPanel, "Level Panel", {0.0f, 0.0f});
        ui.Dim(*levelCard);
        ui.Panel(*levelCard, "Card", {0.0f, 0.0f}, {640.0f, 330.0f});
        mine->levelPanel = levelCard;
        // The level's name, at a size that a name of the longest kind still fits made smaller.
        mine->levelTitle = ui.Text(*levelCard, "Level Name", {0.0f, 110.0f}, "", 26, kCream, {560.0f, 48.0f});
        mine->levelTitle->wrap = false;
        mine->panelMessage =
            ui.Text(*levelCard, "Panel Message", {0.0f, -10.0f}, "", 22, kCream, {560.0f, 60.0f});

        SceneObject* actions = ui.Child(*levelCard, "Actions", {0.0f, 0.0f});
        Button* renameButton =
            ui.CaptionedPlate(*actions, "Rename", {-180.0f, -20.0f}, {170.0f, 76.0f}, kPlate, "k_rename", 26,
                              kInk, "", [mine] { mine->StartRename(); });
        ui.CaptionedPlate(*actions, "Delete", {0.0f, -20.0f}, {170.0f, 76.0f}, kRed, "k_delete", 26, kCream,
                          "", [mine] { mine->AskDelete(); });
        ui.CaptionedPlate(*actions, "Cancel", {180.0f, -20.0f}, {170.0f, 76.0f}, kPlate, "k_cancel", 26, kInk,
                          "", [mine] { mine->CloseLevelPanel(); });
        mine->actions = actions;

        SceneObject* question = ui.Child(*levelCard, "Delete Question", {0.0f, 0.0f});
        ui.Text(*question, "Question", {0.0f, 40.0f}, "k_deleteQuestion", 26, kCream, {560.0f, 80.0f});
        ui.CaptionedPlate(*question, "Delete Level", {-130.0f, -80.0f}, {220.0f, 76.0f}, kRed, "k_delete", 28,
                          kCream, "", [mine] { mine->ConfirmDelete(); });
        Button* keep = ui.CaptionedPlate(*question, "Keep Level", {130.0f, -80.0f}, {220.0f, 76.0f}, kPlate,
                                         "k_keep", 28, kInk, "", [mine] { mine->CloseLevelPanel(); });
        mine->deleteQuestion = question;

        SceneObject* renaming = ui.Child(*levelCard, "Rename Field", {0.0f, 0.0f});
        ui.Panel(*renaming, "Field", {0.0f, 45.0f}, {560.0f, 64.0f});
        mine->nameField = ui.Text(*renaming, "Typed Name", {0.0f, 45.0f}, "", 24, kCream, {540.0f, 44.0f});
        mine->nameField->wrap = false;
        ui.CaptionedPlate(*renaming, "Rename OK", {-130.0f, -100.0f}, {220.0f, 76.0f}, kPlate, "k_ok", 28,
                          kInk, "", [mine] { mine->AcceptRename(); });
        ui.CaptionedPlate(*renaming, "Rename Cancel", {130.0f, -100.0f}, {220.0f, 76.0f}, kPlate, "k_cancel",
                          28, kInk, "", [mine] { mine->CloseLevelPanel(); });
        mine->renaming = renaming;
        levelCard->SetActive(false);

        // ---- level pages ----
        SceneObject* selectPanel = ui.Child(*root, std::string(main_menu::kSelectMenu), {0.0f, 0.0f});
        ComesIn(*selectPanel);
        ui.Dim(*selectPanel);
        ui.Panel(*selectPanel, "Heading Banner", {0.0f, 244.0f}, {440.0f, 80.0f});
        Label* setName = ui.Text(*selectPanel, "Set Name", {0.0f, 244.0f}, "", 40, kCream, {400.0f, 60.0f});
        auto* select = selectPanel->AddComponent<LevelSelectMenu>();
        select->controlMenu = menu;
        select->difficultLabel = setName;
        // The template is the locked look: the lock tile, the number small above the lock, the
        // button disabled (drawn as it is: the tile itself shows it is locked).
        select->button = {"Level Button", [](SceneObject& copy) {
                              Runtime& rt = copy.runtime();
                              auto* image = copy.AddComponent<Sprite>();
                              image->spriteName = "level-locked";
                              image->size = {150.0f, 150.0f};
                              auto* button = copy.AddComponent<Button>();
                              button->disabledColor = glm::vec4(1.0f);
                              button->SetIsEnabled(false);
                              SceneObject* number = rt.CreateObject("Number", &copy.transform());
                              // High enough that the stars of a played level (drawn on the tile
                              // under its middle) leave the number clear.
                              number->transform().SetLocalPosition({0.0f, 36.0f, 0.0f});
                              auto* label = number->AddComponent<Label>();
                              label->fontSize = 40;
                              label->color = kInk;
                              label->size = {130.0f, 64.0f};
                              // A finished level's tick, in the tile's top right corner.
                              SceneObject* tick = rt.CreateObject("Finished", &copy.transform());
                              tick->transform().SetLocalPosition({50.0f, 50.0f, 0.0f});
                              auto* badge = tick->AddComponent<Sprite>();
                              badge->spriteName = "circle";
                              badge->size = {40.0f, 40.0f};
                              badge->color = Hex(0x2F8F46);
                              SceneObject* tickIcon = rt.CreateObject("Icon", &tick->transform());
                              auto* icon = tickIcon->AddComponent<Sprite>();
                              icon->spriteName = "icon-check";
                              icon->size = {28.0f, 28.0f};
                              icon->color = glm::vec4(1.0f);
                              tick->SetActive(false);
                              auto* selectButton = copy.AddComponent<SelectButton>();
                              selectButton->finishedMark = tick;
                              selectButton->buttonImage = image;
                              selectButton->button = button;
                              selectButton->label = label;
                              button->onClick = [selectButton] { selectButton->OnButtonClick(); };
                          }};
        Button* left = ui.Round(*selectPanel, "Previous Page", {-170.0f, -252.0f}, 76.0f, kPlate,
                                "icon-arrow", kInk, [select] { select->PreviousMenu(); });
        left->object().transform().Find("Icon")->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
        Button* right = ui.Round(*selectPanel, "Next Page", {170.0f, -252.0f}, 76.0f, kPlate, "icon-arrow",
                                 kInk, [select] { select->NextMenu(); });
        select->leftButton = left;
        select->rightButton = right;
        select->pageLabel = ui.Text(*selectPanel, "Page", {0.0f, -248.0f}, "", 30, kCream, {200.0f, 44.0f});
        // Said for a moment when a locked tile is tapped: which level opens it.
        select->lockedNote =
            ui.Text(*selectPanel, "Locked Note", {0.0f, -196.0f}, "", 22, kCream, {760.0f, 30.0f});
        ui.BackButton(*selectPanel, [select] { select->OnClickReturnButton(); });

        // ---- options ----
        SceneObject* optionPanel = ui.Child(*root, std::string(main_menu::kOptionMenu), {0.0f, 0.0f});
        ComesIn(*optionPanel);
        ui.Dim(*optionPanel);
        Sprite* optionCard = ui.Panel(*optionPanel, "Panel", {0.0f, -38.0f}, {560.0f, 504.0f});
        ui.Heading(*optionPanel, {0.0f, 226.0f}, "k_options");
        auto* options = optionPanel->AddComponent<OptionMenu>();
        options->control = menu;
        options->music = music;
        auto toggleRow = [&](std::string name, float y, std::function<void()> flip, const char* on,
                             const char* off, Label** label, ToggleButton** toggle) {
            Button* row = ui.Plate(*optionPanel, std::move(name), {0.0f, y}, {440.0f, 80.0f}, kPlate, flip);
            Sprite* icon = ui.Picture(row->object(), "Icon", {-170.0f, 5.0f}, on, {50.0f, 50.0f}, kInk);
            auto* iconButton = icon->object().AddComponent<Button>();
            iconButton->onClick = flip;
            auto* t = icon->object().AddComponent<ToggleButton>();
            t->button = iconButton;
            t->image = icon;
            t->OnImageName = on;
            t->OffImageName = off;
            *toggle = t;
            *label = ui.Text(row->object(), "Caption", {25.0f, 5.0f}, "", 32, kInk, {320.0f, 50.0f});
            return row;
        };
        Button* soundRow = toggleRow(
            "Sound", 118.0f, [options] { options->ChangeSoundState(); }, "icon-sound-on", "icon-sound-off",
            &options->soundLabel, &options->soundToggle);
        toggleRow(
            "Music", 30.0f, [options] { options->ChangeMusicState(); }, "icon-music-on", "icon-music-off",
            &options->musicLabel, &options->musicToggle);
        ui.CaptionedPlate(*optionPanel, "Language Button", {0.0f, -58.0f}, {440.0f, 80.0f}, kPlate,
                          "k_language", 32, kInk, "icon-globe", [options] { options->OnClickLanguage(); });
        ui.CaptionedPlate(*optionPanel, "Privacy Policy", {0.0f, -150.0f}, {440.0f, 64.0f}, kPlate,
                          "k_privacyPolicy", 24, kInk, "icon-page", [] { PrivacyPolicy::Open(); });
        auto* privacy = optionPanel->AddComponent<PrivacyButton>();
        Button* choices = ui.CaptionedPlate(*optionPanel, "Privacy Choices", {0.0f, -220.0f}, {440.0f, 64.0f},
                                            kPlate, "k_privacyChoices", 24, kInk, "icon-shield",
                                            [privacy] { privacy->OnClickChangePrivacy(); });
        privacy->button = &choices->object();
        // Where the privacy choice does not apply, the card ends under the privacy policy.
        auto* fit = optionPanel->AddComponent<CardFit>();
        fit->card = optionCard;
        fit->rows = {{&choices->object(), 70.0f}};
        ui.BackButton(*optionPanel, [options] { options->OnClickRetrun(); });

        // ---- language choice: each language's name in its own script ----
        SceneObject* languagePanel = ui.Child(*root, std::string(main_menu::kLanguageMenu), {0.0f, 0.0f});
        ComesIn(*languagePanel);
        ui.Dim(*languagePanel);
        ui.Panel(*languagePanel, "Panel", {0.0f, -6.0f}, {480.0f, 372.0f});
        ui.Heading(*languagePanel, {0.0f, 180.0f}, "k_language");
        auto* marks = languagePanel->AddComponent<LanguageMarks>();
        marks->language = language;
        struct Choice {
            const char* name;
            const char* key;
            std::string_view font;
            void (MenuControl::*select)();
        };
        const Choice choicesOfLanguage[] = {
            {"English", "k_langEnglish", platform::Localization::kEnglish, &MenuControl::SelectEng},
            {"Traditional Chinese", "k_langTraditional", platform::Localization::kChinese1,
             &MenuControl::SelectTri},
            {"Simplified Chinese", "k_langSimplified", platform::Localization::kChinese2,
             &MenuControl::SelectSim},
        };
        std::array<Button*, 3> languageButtons{};
        for (int i = 0; i < 3; ++i) {
            const Choice c = choicesOfLanguage[i];
            Button* b = ui.Plate(*languagePanel, c.name, {0.0f, 70.0f - 92.0f * i}, {380.0f, 80.0f}, kPlate,
                                 [menu, c] { (menu->*c.select)(); });
            languageButtons[static_cast<std::size_t>(i)] = b;
            Label* name = ui.Text(b->object(), "Caption", {-10.0f, 5.0f}, c.key, 32, kInk, {260.0f, 50.0f});
            name->fontLanguage = std::string(c.font);
            marks->marks[i] =
                &ui.Picture(b->object(), "Tick", {150.0f, 5.0f}, "icon-check", {40.0f, 40.0f}, Hex(0x2F8F46))
                     ->object();
        }
        ui.BackButton(*languagePanel, [menu] { menu->ReturnFromLanguageMenu(); });

        // ---- exit confirmation ----
        SceneObject* exitPanel = ui.Child(*root, std::string(main_menu::kExitMenu), {0.0f, 0.0f});
        ComesIn(*exitPanel);
        ui.Dim(*exitPanel);
        ui.Panel(*exitPanel, "Panel", {0.0f, 0.0f}, {580.0f, 290.0f});
        ui.Text(*exitPanel, "Question", {0.0f, 62.0f}, "k_exitQuestion", 38, kCream, {520.0f, 60.0f});
        ui.CaptionedPlate(*exitPanel, "Quit", {-130.0f, -52.0f}, {230.0f, 84.0f}, kRed, "k_quit", 32, kCream,
                          "icon-door", [menu] { menu->OnClickExitGame(); });
        Button* stay =
            ui.CaptionedPlate(*exitPanel, "Keep Playing", {130.0f, -52.0f}, {230.0f, 84.0f}, kPlate,
                              "k_keepPlaying", 26, kInk, "", [menu] { menu->OnClickEscButton(); });

        // ---- every panel laid out again whenever the screen changes shape ----
        auto setRows = std::make_shared<std::vector<BuiltRow>>(SetRows(*levelPanel));
        auto levelFit = std::make_shared<std::unique_ptr<scenes::PanelFit>>();
        auto* screenLayout = root->AddComponent<platform::ScreenLayout>();
        screenLayout->layout = [=](const platform::ScreenShape& shape) {
            LayOutMainPanel(*mainPanel, mainParts, shape);
            LayOutSets(*levelPanel, *setRows, shape);
            LayOutLevelPages(*selectPanel, *select, shape);
            LayOutMyLevels(*myPanel, shape);
            // One level's panel (rename, delete): fitted into a narrower screen as built.
            if (!*levelFit)
                *levelFit = std::make_unique<scenes::PanelFit>(
                    *levelCard, platform::UIRect{{-320.0f, -165.0f}, {320.0f, 165.0f}},
                    ChildOf(*levelCard, "Card"));
            const platform::UIRect built = (*levelFit)->built();
            if (Wide(shape)) {
                (*levelFit)->Apply(built, shape.finger);
            } else {
                const glm::vec2 size = glm::min(built.size(), shape.safe.size() - glm::vec2(16.0f));
                const glm::vec2 c = shape.safe.centre();
                (*levelFit)->Apply({c - size * 0.5f, c + size * 0.5f}, shape.finger);
            }
            auto row = [&](SceneObject& panel, const char* name, float y) {
                return std::pair{ChildOf(panel, name), y};
            };
            LayOutCard(
                *optionPanel, shape, {0.0f, 226.0f}, {560.0f, 504.0f}, -38.0f,
                {row(*optionPanel, "Sound", 118.0f), row(*optionPanel, "Music", 30.0f),
                 row(*optionPanel, "Language Button", -58.0f), row(*optionPanel, "Privacy Policy", -150.0f),
                 row(*optionPanel, "Privacy Choices", -220.0f)},
                fit);
            LayOutCard(
                *languagePanel, shape, {0.0f, 180.0f}, {480.0f, 372.0f}, -6.0f,
                {row(*languagePanel, "English", 70.0f), row(*languagePanel, "Traditional Chinese", -22.0f),
                 row(*languagePanel, "Simplified Chinese", -114.0f)},
                nullptr);
            LayOutExit(*exitPanel, shape);
        };

        // ---- keyboard and gamepad focus ----
        Sprite* ring = ui.Picture(*root, "Focus Ring", {0.0f, 0.0f}, "focus-ring", {100.0f, 100.0f},
                                  Hex(0xFFFFFF, 0.95f));
        ring->type = platform::SpriteType::Sliced;
        ring->border = kRingBorder;
        ring->depth = 50;
        auto* focus = root->AddComponent<MenuFocus>();
        focus->ring = ring;
        mine->focus = focus;
        focus->panels = {
            {exitPanel, stay, {}},
            {languagePanel,
             languageButtons[0],
             {},
             [language, languageButtons]() -> Button* {
                 const int current = language->language();
                 return current >= 0 && current < 3 ? languageButtons[static_cast<std::size_t>(current)]
                                                    : nullptr;
             }},
            {optionPanel, soundRow, {}},
            {selectPanel, nullptr, {-400.0f, 100.0f}},
            {levelPanel, firstSet, {}},
            {question, keep, {}},
            {levelCard, renameButton, {}},
            {myPanel, firstMine, {}},
            {mainPanel, play, {}},
        };

        menu->MainMenu = mainPanel;
        menu->LanguageMenu = languagePanel;
        menu->SelectMenu = selectPanel;
        menu->exitMenu = exitPanel;
        menu->optionMenu = optionPanel;
        menu->levelMenu = levelPanel;
        menu->myLevelsMenu = myPanel;
        menu->title = title;
        menu->inviteButton = invite;
        menu->inviteNotice = notice;
        // The back key (a phone's Back, the browser's) steps back as each panel's back arrow.
        menu->backSteps = {
            {languagePanel, [menu] { menu->ReturnFromLanguageMenu(); }},
            {optionPanel, [options] { options->OnClickRetrun(); }},
            {selectPanel, [select] { select->OnClickReturnButton(); }},
            // With one level's panel open, the list's own back closes that panel first.
            {myPanel,
             [mine] {
                 if (mine->levelPanel == nullptr || !mine->levelPanel->activeSelf()) mine->OnClickReturn();
             }},
            {levelPanel, [levelMenu] { levelMenu->OnClickReturn(); }},
        };

        // At scene start only the main panel is up.
        for (SceneObject* panel :
             {levelPanel, myPanel, selectPanel, optionPanel, languagePanel, exitPanel, notice})
            panel->SetActive(false);
        // Over the title, clear of every button; where a panel has buttons there, low, in the middle or
        // smaller at a side.
        scenes::AddSaveNotice(runtime, *root,
                              {{platform::AnchorSide::Top, {0.0f, -64.0f}},
                               {platform::AnchorSide::Bottom, {0.0f, 64.0f}},
                               {platform::AnchorSide::Center, {0.0f, 0.0f}},
                               {platform::AnchorSide::Left, {190.0f, 0.0f}, 0.75f},
                               {platform::AnchorSide::Right, {-190.0f, 0.0f}, 0.75f}});
        scenes::AddClickSound(runtime);
        scenes::AddScreenCapture(runtime);
    });
}

}  // namespace tumbrix
