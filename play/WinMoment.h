// WinMoment: what the board does when the level is won. As soon as the last roll has come to
// rest the block settles into the goal with a small drop, and a ring of light runs out from the
// goal across the whole board and fades. Winning the last level of a set, and the set-completed
// panel itself, send three rings, gold, one after another, and sparks of light rise over the
// board's cells in a wave from the goal outwards, all of it over in under two seconds; a key, click
// or tap skips it. The whole scene celebrates. Relies on
// the block (its rest and its root) and the board's size; it changes no progress and blocks no
// control (the level-complete panel comes up over it).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"

namespace platform {
class Material;
class SceneObject;
}  // namespace platform

namespace tumbrix {

class CubeAction;
struct MapData;

class WinMoment : public platform::Component {
public:
    // --- set in the scene ---
    CubeAction* block = nullptr;
    const MapData* map = nullptr;
    // The ring: an object with four thin slabs as children (near, far, left, right of the goal,
    // any order), drawn with `ringMaterial`, hidden until a win.
    platform::SceneObject* ring = nullptr;
    std::array<platform::SceneObject*, 4> ringSides{};
    std::shared_ptr<platform::Material> ringMaterial;
    glm::vec4 ringColour{0.70f, 1.0f, 0.80f, 0.9f};    // a level's ring
    glm::vec4 grandColour{1.0f, 0.85f, 0.35f, 0.95f};  // a set's rings

    static constexpr float kDrop = 0.05f;         // how far the block settles into the goal
    static constexpr float kDropSeconds = 0.14f;  // and how long it takes
    static constexpr float kRingSpeed = 14.0f;    // cells a second
    static constexpr float kRingWidth = 0.24f;
    static constexpr float kGrandGap = 0.35f;  // between the rings of a set's moment
    static constexpr int kGrandRings = 3;

    // A set's sparks: small glowing objects (children of nothing in particular), hidden until a
    // set's moment, each then rising over a cell of the board. Set in the scene; may be empty.
    std::vector<platform::SceneObject*> sparks;
    static constexpr float kSparkLife = 0.8f;   // seconds one spark rises and fades
    static constexpr float kSparkWave = 0.8f;   // seconds the wave takes to reach the farthest spark
    static constexpr float kSparkRise = 3.2f;   // cells a spark rises over its life
    static constexpr float kSparkSize = 0.24f;  // at its fullest

    void Start() override;
    void Update() override;
    // The level is won: the moment starts when the block rests (it may still be rolling).
    // `grand` for a set's moment.
    void Begin(bool grand);
    // A set's moment of rings alone (the set-completed panel), the block left as it is.
    void Celebrate();
    // Whether a ring is still running out.
    bool ringRunning() const { return ringsLeft_ > 0; }
    // How far the running ring is from the goal's edge, in cells (0 before it starts).
    float ringReach() const { return reach_; }
    // How far the block has settled (0 to kDrop).
    float settled() const { return settled_; }
    // Whether a set's moment (its rings or its sparks) is still under way.
    bool grandRunning() const { return grand_ && (ringsLeft_ > 0 || sparksPending_ || sparkTime_ >= 0.0f); }
    // How many sparks show now.
    int sparksShown() const;
    // Ends whatever of the moment still runs at once (the block's settle excepted).
    void Skip();

private:
    void StartRings(bool grand, int count);
    void PlaceRing();
    void StartSparks();
    void PlaceSparks();

    bool waitingForRest_ = false;
    float dropTime_ = -1.0f;  // seconds into the drop, or -1
    float settled_ = 0.0f;
    float restY_ = 0.0f;
    int ringsLeft_ = 0;
    float reach_ = 0.0f;
    float maxReach_ = 1.0f;
    float gapLeft_ = 0.0f;
    glm::vec4 colour_{1.0f};
    glm::vec2 centre_{0.0f};  // the goal's footprint in scene x, z
    glm::vec2 half_{0.5f};    // its half size
    bool grand_ = false;
    bool sparksPending_ = false;        // they start with the first ring
    bool startedThisFrame_ = false;     // the press that started the moment does not skip it
    float sparkTime_ = -1.0f;           // seconds into the sparks, or -1
    std::vector<glm::vec3> sparkHome_;  // where each spark starts, over its cell
    std::vector<float> sparkDelay_;     // when it starts
};

}  // namespace tumbrix
