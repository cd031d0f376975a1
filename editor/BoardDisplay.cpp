// The editor's board on screen: see BoardDisplay.h.
#include "editor/BoardDisplay.h"

#include <algorithm>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace tumbrix::editor {
namespace {

using platform::SceneObject;

struct ElementLook {
    const char* name;
    glm::vec3 pieceScale;
    float rise;  // height step of a standing stack
    float lift;  // height of a lying row
};

ElementLook LookOfElement(BoardDisplay::Element which) {
    switch (which) {
        case BoardDisplay::Element::Start:
            return {"StartElement", {0.8f, 0.1f, 0.8f}, 0.2f, 0.2f};
        case BoardDisplay::Element::End:
            return {"EndEement", {0.8f, 0.1f, 0.8f}, 0.2f, 0.2f};
        default:
            return {"MovingElement", {0.6f, 0.1f, 0.6f}, 1.0f, 1.0f};
    }
}

}  // namespace

void BoardDisplay::Bind(platform::Runtime& runtime, platform::Transform& parent, TileLooks looks) {
    runtime_ = &runtime;
    parent_ = &parent;
    looks_ = std::move(looks);
}

SceneObject*& BoardDisplay::Slot(Element which) {
    return which == Element::Start ? startElement : which == Element::End ? endElement : movingElement;
}

SceneObject* BoardDisplay::element(Element which) const {
    return which == Element::Start ? startElement : which == Element::End ? endElement : movingElement;
}

void BoardDisplay::Paint(SceneObject* obj, const std::shared_ptr<platform::Material>& look) {
    if (obj == nullptr) return;
    for (platform::MeshRenderer* r : obj->GetComponentsInChildren<platform::MeshRenderer>(true))
        r->SetSharedMaterial(look);
}

const std::shared_ptr<platform::Material>& BoardDisplay::LookOf(MapStatus kind) const {
    return kind == MapStatus::k_hasGround   ? looks_.filled
           : kind == MapStatus::k_hasObject ? looks_.object
                                            : looks_.empty;
}

void BoardDisplay::Show(const MapData& map) {
    if (runtime_ == nullptr || looks_.prefab == nullptr) return;
    const std::int32_t W = map.boardSizeX;
    const std::int32_t H = map.boardSizeY;
    board = runtime_->CreateObject("Board", parent_);
    board->transform().SetLocalPosition({0.0f, -0.2f, 0.0f});
    boardElement.assign(static_cast<std::size_t>(std::max(W, 0)), {});
    for (std::int32_t x = 0; x < W; ++x) {
        auto& column = boardElement[static_cast<std::size_t>(x)];
        column.assign(static_cast<std::size_t>(std::max(H, 0)), nullptr);
        for (std::int32_t y = 0; y < H; ++y) {
            SceneObject* tile = runtime_->Instantiate(*looks_.prefab, &board->transform());
            tile->transform().SetLocalPosition({static_cast<float>(x), 0.0f, static_cast<float>(y)});
            Paint(tile, LookOf(map.data(x, y)));
            column[static_cast<std::size_t>(y)] = tile;
        }
    }
    Shape(Element::Start, map, map.cubeStartPosition.state);
    Shape(Element::End, map, map.cubeFinalPosition.state);
    Place(Element::Start, map.cubeStartPosition);
    Place(Element::End, map.cubeFinalPosition);
}

void BoardDisplay::Remove() {
    for (SceneObject** obj : {&board, &startElement, &endElement, &movingElement}) {
        if (*obj != nullptr) (*obj)->Destroy();
        *obj = nullptr;
    }
    boardElement.clear();
}

void BoardDisplay::Repaint(const MapData& map) {
    for (std::int32_t x = 0; x < map.boardSizeX && x < static_cast<std::int32_t>(boardElement.size()); ++x) {
        const auto& column = boardElement[static_cast<std::size_t>(x)];
        for (std::int32_t y = 0; y < map.boardSizeY && y < static_cast<std::int32_t>(column.size()); ++y)
            Paint(column[static_cast<std::size_t>(y)], LookOf(map.data(x, y)));
    }
}

bool BoardDisplay::Fits(const MapData& map) const {
    return static_cast<std::int32_t>(boardElement.size()) == map.boardSizeX &&
           (boardElement.empty() ||
            static_cast<std::int32_t>(boardElement.front().size()) == map.boardSizeY) &&
           startElement != nullptr &&
           static_cast<std::int32_t>(startElement->transform().childCount()) ==
               std::min(map.cubeSize, kMaxPieces);
}

void BoardDisplay::Shape(Element which, const MapData& map, std::int32_t state) {
    const ElementLook look = LookOfElement(which);
    SceneObject*& element = Slot(which);
    if (element == nullptr) {
        if (runtime_ == nullptr || looks_.prefab == nullptr) return;
        element = runtime_->CreateObject(look.name, parent_);
        std::int32_t pieces = map.cubeSize;
        if (pieces > kMaxPieces) {
            platform::Log("Editor", "block length " + std::to_string(pieces) +
                                        " is longer than any board; \"" + look.name + "\" shows " +
                                        std::to_string(kMaxPieces) + " pieces");
            pieces = kMaxPieces;
        }
        const std::shared_ptr<platform::Material>& material = which == Element::Start ? looks_.start
                                                              : which == Element::End ? looks_.end
                                                                                      : looks_.moving;
        for (std::int32_t i = 0; i < pieces; ++i) {
            SceneObject* piece = runtime_->Instantiate(*looks_.prefab, &element->transform());
            piece->transform().SetLocalScale(look.pieceScale);
            Paint(piece, material);
        }
    }
    if (state < 0 || state > 2) return;
    const auto& pieces = element->transform().children();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const float k = static_cast<float>(i);
        glm::vec3 at{0.0f};
        if (state == kStateStanding) at = {0.0f, look.rise * (k + 1.0f), 0.0f};
        if (state == kStateAlongX) at = {k, look.lift, 0.0f};
        if (state == kStateAlongY) at = {0.0f, look.lift, k};
        pieces[i]->SetLocalPosition(at);
    }
}

void BoardDisplay::Place(Element which, const CubePosition& at) {
    if (SceneObject* element = Slot(which))
        element->transform().SetLocalPosition({static_cast<float>(at.x), 0.0f, static_cast<float>(at.y)});
}

// The element's pieces stand for the block's cells at heights 1 to n (standing) or 1 (lying), so
// its bottom lies at 0.5 and the pivot edge at that height.
BoardDisplay::Pose BoardDisplay::TipPose(const CubePosition& from, std::int32_t direction,
                                         std::int32_t cubeSize, float fraction) {
    const std::int32_t n = std::clamp(cubeSize, 1, kMaxPieces);
    const float x0 = static_cast<float>(from.x), y0 = static_cast<float>(from.y);
    const float x1 = x0 + (from.state == kStateAlongX ? float(n - 1) : 0.0f);
    const float y1 = y0 + (from.state == kStateAlongY ? float(n - 1) : 0.0f);
    glm::vec3 pivot{0.0f, 0.5f, 0.0f};
    glm::vec3 axis{0.0f};
    switch (direction) {
        case kDirUp:
            pivot.x = x0, pivot.z = y1 + 0.5f, axis = {1.0f, 0.0f, 0.0f};
            break;
        case kDirDown:
            pivot.x = x0, pivot.z = y0 - 0.5f, axis = {-1.0f, 0.0f, 0.0f};
            break;
        case kDirRight:
            pivot.x = x1 + 0.5f, pivot.z = y0, axis = {0.0f, 0.0f, -1.0f};
            break;
        default:
            pivot.x = x0 - 0.5f, pivot.z = y0, axis = {0.0f, 0.0f, 1.0f};
            break;
    }
    const glm::vec3 start{x0, 0.0f, y0};
    const float angle = glm::radians(90.0f * std::clamp(fraction, 0.0f, 1.0f));
    const glm::quat turn = glm::angleAxis(angle, axis);
    return {pivot + turn * (start - pivot), turn};
}

void BoardDisplay::Frame(const MapData& map, float controlsWidth, float stripsHeight) {
    platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        platform::Log("Editor", "no main camera: the board is not framed and clicks find no cell");
        return;
    }
    const std::int32_t W = map.boardSizeX;
    const std::int32_t H = map.boardSizeY;
    camera->transform().SetPosition(
        {static_cast<float>(W) * 0.5f - 0.5f, 10.0f, static_cast<float>(H) * 0.5f - 0.5f});
    // Three and a half rows above and below the board (H / 2 is a whole number division: a
    // 7-row board gets 6.5); more only when the board would reach under the controls.
    float size = static_cast<float>(H / 2) + 3.5f;
    const float halfFree = 320.0f * camera->aspect() - controlsWidth;
    if (controlsWidth > 0.0f && halfFree > 40.0f)
        size = std::max(size, (static_cast<float>(W) * 0.5f + 0.5f) * 320.0f / halfFree);
    // Likewise a tall board and the strips above and below it.
    if (stripsHeight > 0.0f && stripsHeight < 280.0f)
        size = std::max(size, (static_cast<float>(H) * 0.5f + 0.5f) * 320.0f / (320.0f - stripsHeight));
    camera->orthographicSize = size;
}

}  // namespace tumbrix::editor
