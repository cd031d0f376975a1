// CubeAction: placement of the body, goal ghost and selection marks by the block's position,
// the roll animation (incremental turns about the pivot edge, then the exact resting pose), the
// roll sound and the replay. Rule questions go to the block's own CanRoll.
#include "play/CubeAction.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/TweenAlpha.h"
#include "play/BoardBuild.h"
#include "settings/SoundManager.h"

namespace tumbrix {
namespace {

// The nearest matrix with only -1, 0 and 1 entries: every rotation the block can rest in. Each
// roll ends on one of these exactly, so thousands of rolls leave no drift.
glm::mat3 NearestRightAngles(const glm::mat3& m) {
    // Rounding removes the float noise of a quarter turn: a cosine of about -4e-8 becomes 0 and a
    // sine of 0.9999999 becomes 1. It suits matrices near a right-angled pose; at 45 degrees the
    // entries of 0.707 would round to 1 and the result would be no rotation.
    glm::mat3 r(0.0f);
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < 3; ++row) r[c][row] = std::round(m[c][row]);
    }
    return r;
}

// Shared by the methods that put rule questions to the board. They catch BoardRangeError, log it
// here under their own name and give up the action, so the exception does not leave them.
void LogRangeError(const char* operation, const std::exception& e) {
    platform::Log("CubeAction", std::string(operation) + " stopped: " + e.what());
}

}  // namespace

void CubeAction::Awake() {
    // Read once: switching sound effects on later does not give this block its sound back.
    if (sound != nullptr && !SoundManager::isSoundEnable()) sound->SetEnabled(false);
}

// Picks between the two body models and sizes the ghost and marks to match: 3 for a board whose
// cubeSize is 3, otherwise 2, also without a board.
int CubeAction::DrawnLength() const {
    return map != nullptr && map->cubeSize == 3 ? 3 : 2;
}

void CubeAction::Initial() {
    TUMBRIX_ASSERT(map != nullptr, "CubeAction::Initial needs the board: set map first");
    // The cube inside `roll` is scratch space, left empty here; PlaceMark and Roll copy `position`
    // into it before each question.
    roll = CanRoll{map, {}};
    position = map->cubeStartPosition;
    CreateInitialCube();
    CreateFinalPositionImage();
    selection = {};
    CreateSelectionImage();
}

// Builds the block alone, without goal ghost or marks, so entries of `selection` may be null and
// the methods that use them have to check.
void CubeAction::Demo() {
    TUMBRIX_ASSERT(map != nullptr, "CubeAction::Demo needs the board: set map first");
    roll = CanRoll{map, {}};
    position = map->cubeStartPosition;
    CreateInitialCube();
}

void CubeAction::CreateInitialCube() {
    const CubePosition start = map->cubeStartPosition;
    const int n = DrawnLength();
    // Rolls turn this object itself, so its rotation is reset before the body is hung under it;
    // the body's local pose below assumes an unturned parent.
    transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform().SetPosition({float(start.x), 0.0f, float(start.y)});

    platform::SceneObject* body = runtime().Instantiate(n == 3 ? Cube3Prefab : Cube2Prefab, &transform());
    // CameraControl::CheckIsTouchCube finds the block by this exact name, so renaming it here
    // alone would stop touches from registering.
    body->SetName("CubeImage");
    platform::Transform& t = body->transform();
    // Distance from the centre of the block's first cell to the middle of its length: 0.5 for
    // length 2, 1 for length 3. The position names the end with the lowest coordinates, so the
    // offset is always towards plus.
    const float along = float(n - 1) / 2.0f;
    switch (start.state) {
        case kStateAlongX:
            t.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
            t.SetLocalPosition({along, 0.5f, 0.0f});
            break;
        case kStateAlongY:
            t.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
            t.SetLocalPosition({0.0f, 0.5f, along});
            break;
        default:
            // The model lies along x when unturned; a quarter turn about z stands it up, with its
            // centre at half its length, so that its foot is at height 0.
            t.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
            t.SetLocalPosition({0.0f, float(n) / 2.0f, 0.0f});
            break;
    }
}

void CubeAction::CreateFinalPositionImage() {
    const CubePosition goal = map->cubeFinalPosition;
    const int n = DrawnLength();
    platform::SceneObject* final = runtime().CreateObject("Final");
    final->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The goal's inset and its light stand on the floor of the goal's recess, below the board's level.
    final->transform().SetPosition({float(goal.x), -kGoalDepth, float(goal.y)});

    platform::SceneObject* image = runtime().Instantiate(FinalPrefab, &final->transform());
    image->SetName("Image");
    platform::Transform& t = image->transform();
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const float along = float(n - 1) / 2.0f;
    switch (goal.state) {
        case kStateAlongX:
            t.SetLocalPosition({along, 0.5f, 0.0f});
            t.SetLocalScale({float(n), 1.0f, 1.0f});
            break;
        case kStateAlongY:
            t.SetLocalPosition({0.0f, 0.5f, along});
            t.SetLocalScale({1.0f, 1.0f, float(n)});
            break;
        default:
            t.SetLocalPosition({0.0f, float(n) / 2.0f, 0.0f});
            t.SetLocalScale({1.0f, float(n), 1.0f});
            break;
    }
    // The ghost breathes between its material's own opacity and 0.3 for as long as it exists.
    platform::TweenAlpha::FadeTo(*image, 0.3f, 1.5f, platform::TweenLoop::PingPong,
                                 platform::TweenEase::EaseInQuad);
}

void CubeAction::CreateSelectionImage() {
    for (int i = 0; i < 4; ++i) {
        platform::SceneObject* mark = runtime().Instantiate(selectionPrefab);
        selection[std::size_t(i)] = mark;
        mark->SetName(mark->name() + "-" + std::to_string(i));
        mark->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        mark->SetActive(false);
    }
}

// A trial on `roll` alone: the caller sets roll.cube first, and after true finds the destination
// there. Nothing in the scene moves, and an unknown direction counts as refused.
bool CubeAction::VirtualRoll(int direction) {
    switch (direction) {
        case kDirUp:
            return roll.Up();
        case kDirRight:
            return roll.Right();
        case kDirDown:
            return roll.Down();
        case kDirLeft:
            return roll.Left();
        default:
            return false;
    }
}

void CubeAction::DrawSelectionImage(bool state) {
    if (!state) {
        for (platform::SceneObject* mark : selection) {
            if (mark != nullptr) mark->SetActive(false);
        }
        return;
    }
    try {
        for (int d = 0; d < 4; ++d) {
            platform::SceneObject* mark = selection[std::size_t(d)];
            if (mark == nullptr) continue;  // Demo builds no marks
            // A mark shows exactly when the roll in its direction is allowed. If PlaceMark throws,
            // the loop ends, and this mark and those after it keep the visibility they had.
            mark->SetActive(PlaceMark(d));
        }
    } catch (const BoardRangeError& e) {
        LogRangeError("DrawSelectionImage", e);
    }
}

bool CubeAction::PlaceMark(int d) {
    platform::SceneObject* mark = selection[std::size_t(d)];
    // Set anew for each direction, because the previous trial may have left the cube at its own
    // destination.
    roll.cube = position;
    if (mark == nullptr || !VirtualRoll(d)) return false;
    const float n = float(DrawnLength());
    const CubePosition to = roll.cube;
    platform::Transform& t = mark->transform();
    switch (to.state) {
        case kStateAlongX:
            // The slab is 0.1 thick and centred at 0.05, so its underside lies at height 0. For a
            // destination at (3, 4) along x with length 2, its centre is at x = 3.5 and its scale
            // is 2.
            t.SetLocalPosition({float(to.x) + (n - 1.0f) / 2.0f, 0.05f, float(to.y)});
            t.SetLocalScale({n, 0.1f, 1.0f});
            break;
        case kStateAlongY:
            t.SetLocalPosition({float(to.x), 0.05f, float(to.y) + (n - 1.0f) / 2.0f});
            t.SetLocalScale({1.0f, 0.1f, n});
            break;
        default:
            t.SetLocalPosition({float(to.x), 0.05f, float(to.y)});
            t.SetLocalScale({1.0f, 0.1f, 1.0f});
            break;
    }
    return true;
}

void CubeAction::PulseHint(int direction, float seconds) {
    // The old pulse goes first, so that its mark has its resting size and opacity back before
    // PlaceMark and HintPulse work with it. A direction outside 0 to 3 thus simply stops the hint.
    StopHintPulse();
    if (direction < 0 || direction > 3) return;
    platform::SceneObject* mark = selection[std::size_t(direction)];
    try {
        if (mark == nullptr || !PlaceMark(direction)) return;
    } catch (const BoardRangeError& e) {
        LogRangeError("PulseHint", e);
        return;
    }
    mark->SetActive(true);
    // Set before the routine starts, since the routine puts it back to -1 when it finishes; the
    // other order could mark a finished pulse as running.
    hintDirection_ = direction;
    hintRoutine_ = StartRoutine(HintPulse(mark, seconds));
}

platform::Routine CubeAction::HintPulse(platform::SceneObject* mark, float seconds) {
    auto* renderer = mark->GetComponent<platform::MeshRenderer>();
    if (renderer != nullptr) hintBaseAlpha_ = renderer->material().color.a;
    platform::Transform& t = mark->transform();
    // The resting pose is kept in members as well as locals, because StopHintPulse must restore it
    // when the routine is stopped before reaching its own clean-up.
    hintRestPosition_ = t.localPosition();
    hintRestScale_ = t.localScale();
    const glm::vec3 restPosition = hintRestPosition_;
    const glm::vec3 restScale = hintRestScale_;
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        // Four beats a second between the mark's own opacity and fully opaque; on each beat the
        // slab swells upwards, so it shows even where the block hides the cells behind it.
        const float beat = 0.5f - 0.5f * std::cos(elapsed * 2.0f * 3.14159265f * 4.0f);
        if (renderer != nullptr)
            renderer->material().color.a = hintBaseAlpha_ + (1.0f - hintBaseAlpha_) * beat;
        const float height = restScale.y + kHintSwell * beat;
        t.SetLocalScale({restScale.x, height, restScale.z});
        // The underside stays put while the slab grows: its centre is the resting underside plus
        // half the new height. With a rest height of 0.1 centred at 0.05, a height of 0.3 would be
        // centred at 0.15.
        t.SetLocalPosition(
            {restPosition.x, restPosition.y - restScale.y / 2.0f + height / 2.0f, restPosition.z});
        co_await platform::NextFrame{};
        elapsed += runtime().time().deltaTime();
    }
    t.SetLocalScale(restScale);
    t.SetLocalPosition(restPosition);
    if (renderer != nullptr) renderer->material().color.a = hintBaseAlpha_;
    mark->SetActive(false);
    hintDirection_ = -1;
}

void CubeAction::StopHintPulse() {
    // A negative direction means no pulse is running, and then the saved opacity and pose must not
    // be applied.
    if (hintDirection_ < 0) return;
    StopRoutine(hintRoutine_);
    platform::SceneObject* mark = selection[std::size_t(hintDirection_)];
    if (auto* renderer = mark->GetComponent<platform::MeshRenderer>())
        renderer->material().color.a = hintBaseAlpha_;
    mark->transform().SetLocalScale(hintRestScale_);
    mark->transform().SetLocalPosition(hintRestPosition_);
    mark->SetActive(false);
    hintDirection_ = -1;
}

void CubeAction::Roll(int direction) {
    if (isRotating) return;
    CubePosition destination;
    try {
        // The rules are asked before anything is changed, so a refused roll or a range error
        // leaves the block's position and pose as they were.
        roll.cube = position;
        if (!VirtualRoll(direction)) return;
        destination = roll.cube;
    } catch (const BoardRangeError& e) {
        LogRangeError("Roll", e);
        return;
    }
    // A bump leaves the block tilted in mid-motion. ActionRotation derives its landing pose from
    // the pose it finds, so the block must be back at rest first.
    if (isBumping) EndBump();
    glm::vec3 point(0.0f);
    glm::vec3 axis(0.0f);
    // PivotOf reads `position`, so it has to run before the destination is stored below. The
    // logical position then changes at the start of the turn, not at its end.
    PivotOf(direction, point, axis);
    StartRoutine(ActionRotation(point, axis));
    position = destination;
    if (onRollStarted) onRollStarted(direction);
}

// The pivot is the bottom edge on the side the block rolls towards, and the axis is signed so that
// a positive angle tips the block that way.
void CubeAction::PivotOf(int direction, glm::vec3& point, glm::vec3& axis) const {
    const CubePosition from = position;
    const float x = float(from.x);
    const float y = float(from.y);
    const int n = map->cubeSize;
    switch (direction) {
        case kDirUp: {
            // Lying along the direction of travel, the block's leading edge is n - 1 cells further
            // on. At (3, 4) along y with n = 2, the edge is at z = 5.5; standing there, it is at
            // 4.5.
            const float e = from.state == kStateAlongY ? float(n - 1) : 0.0f;
            point = {x, 0.0f, y + e + 0.5f};
            axis = {1.0f, 0.0f, 0.0f};
            break;
        }
        case kDirRight: {
            const float e = from.state == kStateAlongX ? float(n - 1) : 0.0f;
            point = {x + e + 0.5f, 0.0f, y};
            axis = {0.0f, 0.0f, -1.0f};
            break;
        }
        case kDirDown:
            // Towards minus no extension is needed: `position` is already the block's end on that
            // side. The same holds for left.
            point = {x, 0.0f, y - 0.5f};
            axis = {-1.0f, 0.0f, 0.0f};
            break;
        default:
            point = {x - 0.5f, 0.0f, y};
            axis = {0.0f, 0.0f, 1.0f};
            break;
    }
}

void CubeAction::Bump(int direction) {
    if (isRotating || direction < 0 || direction > 3) return;
    // Ending the earlier bump first keeps a tilted pose from being saved as the resting pose
    // below.
    if (isBumping) EndBump();
    glm::vec3 point(0.0f);
    glm::vec3 axis(0.0f);
    PivotOf(direction, point, axis);
    bumpRestPosition_ = transform().position();
    bumpRestRotation_ = transform().rotation();
    bumpRoutine_ = StartRoutine(ActionBump(point, axis));
}

void CubeAction::EndBump() {
    StopRoutine(bumpRoutine_);
    transform().SetPositionAndRotation(bumpRestPosition_, bumpRestRotation_);
    isBumping = false;
}

platform::Routine CubeAction::ActionBump(glm::vec3 point, glm::vec3 axis) {
    isBumping = true;
    if (sound != nullptr && !bumpClip.name.empty()) {
        sound->clip = bumpClip;
        sound->Play();
    }
    const std::uint32_t homeAtStart = homeCount_;
    float elapsed = 0.0f;
    for (;;) {
        elapsed += runtime().time().deltaTime();
        if (homeCount_ != homeAtStart) break;  // Home put the block elsewhere: leave it there
        // Out and back on one arc: quick towards the blocked side, settling back.
        const float t = std::min(elapsed / kBumpSeconds, 1.0f);
        const float angle = kBumpDegrees * std::sin(3.14159265f * t) * (1.0f - 0.35f * t);
        // Each frame starts again from the resting pose and applies the whole angle, so no error
        // builds up. Halfway, at t = 0.5, the angle is 0.825 of kBumpDegrees; at t = 1 the resting
        // pose alone remains.
        transform().SetPositionAndRotation(bumpRestPosition_, bumpRestRotation_);
        if (t < 1.0f) transform().RotateAround(point, axis, angle);
        if (t >= 1.0f) break;
        co_await platform::EndOfFrame{};
    }
    isBumping = false;
}

platform::Routine CubeAction::ActionRotation(glm::vec3 point, glm::vec3 axis) {
    isRotating = true;
    float total = 0.0f;
    bool running = true;
    PlaySound();

    // The resting pose after exactly 90 degrees, from the pose at the start: a quarter turn about
    // an axis-aligned line maps coordinates exactly, so the block lands on the grid every time.
    const std::uint32_t homeAtStart = homeCount_;
    const glm::mat3 quarter = NearestRightAngles(glm::mat3_cast(glm::angleAxis(glm::radians(90.0f), axis)));
    // Standing at (3, 0, 4) and rolling right about (3.5, 0, 4), this object ends at (3.5, 0.5,
    // 4). After a roll its transform is therefore not the block's cell; `position` is.
    const glm::vec3 endPosition = point + quarter * (transform().position() - point);
    const glm::quat endRotation =
        glm::normalize(glm::quat_cast(NearestRightAngles(quarter * glm::mat3_cast(transform().rotation()))));

    for (;;) {
        // Frame time x 10 x 90, multiplied in this order in single precision: at 30 and 20 frames
        // per second the steps then add up to exactly 90 (one more step of 0 ends the roll).
        float angle = runtime().time().deltaTime() * 10.0f * 90.0f;
        total += angle;
        // At 0.04 s a frame the steps are 36 degrees, so the totals run 36, 72, 108 and the third
        // frame lands the block.
        if (total > 90.0f) {
            running = false;
            angle -= total - 90.0f;
        }
        // After Home the block stands at the start: the rest of this turn must not move it.
        if (homeCount_ == homeAtStart) {
            if (running) {
                transform().RotateAround(point, axis, angle);
            } else {
                // The landing uses the pose worked out at the start, which discards the rounding
                // gathered by the turns before it.
                transform().SetPositionAndRotation(endPosition, endRotation);
            }
        }
        // The wait comes before the exit test, so isRotating stays true until the frame that shows
        // the landed block has ended.
        co_await platform::EndOfFrame{};
        if (!running) break;
    }
    isRotating = false;
}

void CubeAction::PlaySound() {
    if (sound == nullptr) return;
    // The clip is chosen only once a source is known, so a block without sound draws no random
    // number.
    sound->clip = runtime().random().Range(0, 2) == 0 ? chip1 : chip2;
    sound->Play();
}

void CubeAction::Home() {
    position = map->cubeStartPosition;
    transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform().SetPosition({float(position.x), 0.0f, float(position.y)});
    // Tells a running roll or bump to leave the block alone from now on. A roll still runs out its
    // time, and Roll refuses new ones until isRotating is cleared.
    ++homeCount_;
}

// The list is taken by value because the routine outlives the call that starts it, and a reference
// could dangle after the first wait.
platform::Routine CubeAction::RollSequence(std::vector<int> rolls) {
    Home();
    for (const int d : rolls) {
        co_await platform::NextFrame{};
        // A refused roll starts no turn, so the sequence goes on to the next direction.
        Roll(d);
        while (isRotating) co_await platform::EndOfFrame{};
    }
}

// Plays the board's stored path from wherever the block stands; unlike RollSequence it does not
// call Home first.
platform::Routine CubeAction::AutoRotate() {
    const std::size_t length = map->path.size();
    for (std::size_t i = 0; i < length; ++i) {
        Roll(map->path[i]);
        // A quarter turn at 900 degrees per second takes about 0.1 s. The loop after this wait
        // covers whatever is left at the actual frame rate, and the 0.3 s then separates the
        // rolls.
        co_await platform::WaitSeconds{0.1f};
        while (isRotating) co_await platform::EndOfFrame{};
        co_await platform::WaitSeconds{0.3f};
    }
}

}  // namespace tumbrix
