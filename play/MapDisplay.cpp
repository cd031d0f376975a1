// MapDisplay: builds the overview map's tiles and footprints and moves the block's footprint;
// switches between the thumbnail on the map button and the enlarged map. Relies on the runtime's
// templates and transforms only; the look of every piece is the scene's.
#include "play/MapDisplay.h"

#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/Assert.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace tumbrix {

namespace {
constexpr float kCell = 100.0f;            // map units per cell
constexpr float kBoardHeight = 4.5f;       // enlarged: the board is 450 units tall
constexpr float kThumbnailFactor = 0.23f;  // thumbnail size relative to the enlarged map
constexpr float kPieceScale = 0.9f;        // footprint pieces leave a gap between cells
const glm::vec3 kEnlargedPosition(0.0f, 20.0f, 0.0f);
}  // namespace

void MapDisplay::Awake() {
    TUMBRIX_ASSERT(button != nullptr, "MapDisplay: the scene must set `button`");
    TUMBRIX_ASSERT(background != nullptr, "MapDisplay: the scene must set `background`");
}

void MapDisplay::CreateMap(const MapData& data) {
    map = &data;
    if (body != nullptr) {
        body->Destroy();
        body = nullptr;
        currentBody = nullptr;
    }
    // A board that cannot be drawn (no rows, or cells missing from its grid) would divide by
    // zero or read outside the grid; it gets no map.
    if (data.boardSizeX <= 0 || data.boardSizeY <= 0 || data.data.SizeX() < data.boardSizeX ||
        data.data.SizeY() < data.boardSizeY) {
        platform::Log("MapDisplay", "board of " + std::to_string(data.boardSizeX) + " x " +
                                        std::to_string(data.boardSizeY) + " with a grid of " +
                                        std::to_string(data.data.SizeX()) + " x " +
                                        std::to_string(data.data.SizeY()) + ": no overview map");
        return;
    }

    platform::Runtime& rt = runtime();
    body = rt.CreateObject("body", &transform());
    body->transform().SetLocalScale(glm::vec3(1.0f));

    scale = kBoardHeight / static_cast<float>(data.boardSizeY);
    body->transform().SetLocalPosition(glm::vec3(-static_cast<float>(data.boardSizeX - 1) * kCell * 0.5f,
                                                 -static_cast<float>(data.boardSizeY - 1) * kCell * 0.5f,
                                                 0.0f));
    transform().SetLocalScale(glm::vec3(scale * kThumbnailFactor, scale * kThumbnailFactor, 1.0f));
    transform().SetPosition(button->transform().position());

    for (int x = 0; x < data.boardSizeX; ++x) {
        for (int y = 0; y < data.boardSizeY; ++y) {
            const MapStatus cell = data.data(x, y);
            const platform::ObjectTemplate& tile = cell == MapStatus::k_hasGround   ? Ground
                                                   : cell == MapStatus::k_hasObject ? box
                                                                                    : Empty;
            platform::SceneObject* copy = rt.Instantiate(tile, &body->transform());
            copy->transform().SetLocalScale(glm::vec3(1.0f));
            copy->transform().SetLocalPosition(glm::vec3(kCell * x, kCell * y, 0.0f));
        }
    }

    const CubePosition goal = data.cubeFinalPosition;
    platform::SceneObject* end = CreateCube(Target, goal);
    end->SetName("End");
    end->transform().SetParent(&body->transform(), false);
    end->transform().SetLocalScale(glm::vec3(1.0f));
    end->transform().SetLocalPosition(glm::vec3(kCell * goal.x, kCell * goal.y, 0.0f));

    const CubePosition start = data.cubeStartPosition;
    currentBody = CreateCube(Current, start);
    currentBody->SetName("Current");
    currentBody->transform().SetParent(&body->transform(), false);
    currentBody->transform().SetLocalScale(glm::vec3(1.0f));
    currentBody->transform().SetLocalPosition(glm::vec3(kCell * start.x, kCell * start.y, 0.0f));
}

platform::SceneObject* MapDisplay::CreateCube(const platform::ObjectTemplate& tmpl, CubePosition cube) {
    TUMBRIX_ASSERT(map != nullptr, "MapDisplay::CreateCube needs the board of CreateMap");
    platform::Runtime& rt = runtime();
    platform::SceneObject* footprint = rt.CreateObject("");
    for (int i = 0; i < map->cubeSize; ++i) {
        platform::SceneObject* piece = rt.Instantiate(tmpl, &footprint->transform());
        piece->transform().SetLocalScale(glm::vec3(kPieceScale, kPieceScale, 1.0f));
        piece->transform().SetLocalPosition(glm::vec3(0.0f));
    }
    LayOutPieces(*footprint, cube.state);
    return footprint;
}

void MapDisplay::LayOutPieces(platform::SceneObject& footprint, int state) const {
    const auto& pieces = footprint.transform().children();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const float offset = kCell * static_cast<float>(i);
        if (state == kStateAlongX) {
            pieces[i]->SetLocalPosition(glm::vec3(offset, 0.0f, 0.0f));
        } else if (state == kStateAlongY) {
            pieces[i]->SetLocalPosition(glm::vec3(0.0f, offset, 0.0f));
        } else if (state == kStateStanding) {
            pieces[i]->SetLocalPosition(glm::vec3(0.0f));
        }
        // Any other state leaves the pieces where they are.
    }
}

void MapDisplay::UpdateCubePosition(CubePosition cubePosition) {
    if (currentBody == nullptr) return;  // no map was built
    LayOutPieces(*currentBody, cubePosition.state);
    currentBody->transform().SetLocalPosition(
        glm::vec3(kCell * cubePosition.x, kCell * cubePosition.y, 0.0f));
}

void MapDisplay::LateUpdate() {
    if (body == nullptr || enlarged_) return;
    // The thumbnail goes with its button: when the top bar steps aside, it does too.
    const bool shown = button->activeInHierarchy();
    if (body->activeSelf() != shown) body->SetActive(shown);
    transform().SetPosition(button->transform().position());
}

void MapDisplay::ShowMap() {
    enlarged_ = true;
    if (body != nullptr) body->SetActive(true);
    background->SetActive(true);
    transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    transform().SetLocalPosition(kEnlargedPosition);
}

void MapDisplay::HideMap() {
    enlarged_ = false;
    background->SetActive(false);
    transform().SetLocalScale(glm::vec3(scale * kThumbnailFactor, scale * kThumbnailFactor, 1.0f));
    transform().SetPosition(button->transform().position());
}

}  // namespace tumbrix
