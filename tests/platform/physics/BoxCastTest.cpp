// Cast math against single boxes, checked against hand-worked numbers: a 45-degree box, a
// rotated and scaled box, a sheared box (rotated child of a stretched parent), and sphere
// sweeps that graze an edge or a corner; plus a seeded sweep check against an independent
// distance measure. Uses BoxCast only, no scene objects.
#include "platform/physics/BoxCast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <random>

namespace platform {
namespace {

constexpr float kTol = 1e-4f;
const float kHalfDiag = std::sqrt(0.5f);  // half the diagonal of a unit square

BoxShape Box(const glm::mat4& objectToScene, const glm::vec3& centre = glm::vec3(0.0f),
             const glm::vec3& size = glm::vec3(1.0f)) {
    BoxShape box;
    box.centre = glm::vec3(objectToScene * glm::vec4(centre, 1.0f));
    box.basis = glm::mat3(objectToScene);
    box.halfSize = size * 0.5f;
    return box;
}

glm::mat4 Trs(const glm::vec3& t, const glm::quat& r, const glm::vec3& s) {
    return glm::translate(glm::mat4(1.0f), t) * glm::mat4_cast(r) * glm::scale(glm::mat4(1.0f), s);
}

glm::quat AboutY(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

TEST(RaycastBox, HitsTheFaceOfABoxTurned45DegreesAboutY) {
    // Unit cube turned 45 degrees: its local -x face has the scene normal (-1, 0, 1) / sqrt 2
    // and is the plane dot(p, n) = 0.5. The ray at z = 0.2 meets it at x = 0.2 - sqrt(0.5),
    // after 5.2 - sqrt(0.5) units (it crosses the plane of the -z face earlier, outside the box).
    const BoxShape box = Box(Trs({0, 0, 0}, AboutY(45), {1, 1, 1}));
    const auto hit = RaycastBox(Ray({-5, 0, 0.2f}, {1, 0, 0}), box);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5.2f - kHalfDiag, kTol);
    ExpectVec(hit->point, {0.2f - kHalfDiag, 0, 0.2f}, "point");
    ExpectVec(hit->normal, glm::vec3(-1, 0, 1) / std::sqrt(2.0f), "normal");
}

TEST(RaycastBox, RotatedAndScaledBoxWithOffsetCentre) {
    // Object at (1, 0, 0), turned +90 about y (local +x -> scene -z, local +z -> scene +x),
    // scaled (2, 1, 4); collider centre (0.5, 0, 0) and unit size. In scene space the box
    // spans x in [-1, 3], y in [-0.5, 0.5], z in [-2, 0].
    const BoxShape box = Box(Trs({1, 0, 0}, AboutY(90), {2, 1, 4}), {0.5f, 0, 0});
    struct Case {
        Ray ray;
        float distance;
        glm::vec3 point, normal;
    };
    const Case cases[] = {
        {Ray({0, 0, -10}, {0, 0, 1}), 8.0f, {0, 0, -2}, {0, 0, -1}},
        {Ray({0, 0, 10}, {0, 0, -1}), 10.0f, {0, 0, 0}, {0, 0, 1}},
        {Ray({-10, 0.25f, -1}, {1, 0, 0}), 9.0f, {-1, 0.25f, -1}, {-1, 0, 0}},
        {Ray({2.5f, 7, -0.5f}, {0, -1, 0}), 6.5f, {2.5f, 0.5f, -0.5f}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const auto hit = RaycastBox(c.ray, box);
        ASSERT_TRUE(hit) << c.distance;
        EXPECT_NEAR(hit->distance, c.distance, kTol);
        ExpectVec(hit->point, c.point, "point");
        ExpectVec(hit->normal, c.normal, "normal");
    }
    // Just outside the box along each axis: no hit.
    EXPECT_FALSE(RaycastBox(Ray({3.01f, 0, -10}, {0, 0, 1}), box));
    EXPECT_FALSE(RaycastBox(Ray({0, 0.51f, -10}, {0, 0, 1}), box));
    EXPECT_FALSE(RaycastBox(Ray({-10, 0, 0.01f}, {1, 0, 0}), box));
}

TEST(RaycastBox, ShearedBoxOfARotatedChildUnderAStretchedParent) {
    // Parent scale (2, 1, 1), child turned 45 about y: the unit cube's cross-section is the
    // rhombus (+-sqrt 2, 0), (0, +-sqrt 0.5). Its upper-right edge is z = sqrt(0.5) - x / 2,
    // with outward normal (1, 0, 2) / sqrt 5 -- not the child's rotated face normal.
    const glm::mat4 m = glm::scale(glm::mat4(1.0f), glm::vec3(2, 1, 1)) * glm::mat4_cast(AboutY(45));
    const BoxShape box = Box(m);
    const auto hit = RaycastBox(Ray({0.5f, 0, 10}, {0, 0, -1}), box);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10.0f - (kHalfDiag - 0.25f), kTol);
    ExpectVec(hit->normal, glm::vec3(1, 0, 2) / std::sqrt(5.0f), "normal");
    EXPECT_FALSE(RaycastBox(Ray({1.5f, 0, 10}, {0, 0, -1}), box));  // beyond the rhombus tip
}

TEST(RaycastBox, RayFromInsideOrPointingAwayMisses) {
    const BoxShape box = Box(glm::mat4(1.0f));
    EXPECT_FALSE(RaycastBox(Ray({0, 0, 0}, {1, 0, 0}), box));      // starts inside
    EXPECT_FALSE(RaycastBox(Ray({0.5f, 0, 0}, {1, 0, 0}), box));   // starts on the surface
    EXPECT_FALSE(RaycastBox(Ray({-2, 0, 0}, {-1, 0, 0}), box));    // box behind the ray
    EXPECT_FALSE(RaycastBox(Ray({-2, 0.6f, 0}, {1, 0, 0}), box));  // parallel, above
    EXPECT_FALSE(RaycastBox(Ray({-2, 0, 0}, {0, 0, 0}), box));     // no direction
}

TEST(RaycastBox, FlatBoxLikeAWaterPlaneIsHitFromAbove) {
    // A collider with zero height is a plane patch: rays hit it, with the upward normal.
    const BoxShape box = Box(Trs({0, -1, 0}, glm::quat(1, 0, 0, 0), {10, 1, 10}), {0, 0, 0}, {1, 0, 1});
    const auto hit = RaycastBox(Ray({1, 5, -2}, glm::vec3(0, -1, 1)), box);
    ASSERT_TRUE(hit);
    ExpectVec(hit->point, {1, -1, 4}, "point");
    ExpectVec(hit->normal, {0, 1, 0}, "normal");
    EXPECT_NEAR(hit->distance, 6.0f * std::sqrt(2.0f), kTol);
}

TEST(RaycastBox, ZeroScaleBoxIsNeverHit) {
    const BoxShape box = Box(Trs({0, 0, 0}, glm::quat(1, 0, 0, 0), {1, 0, 1}));
    EXPECT_FALSE(box.IsValid());
    EXPECT_FALSE(RaycastBox(Ray({0, 5, 0}, {0, -1, 0}), box));
    EXPECT_FALSE(SphereCastBox(Ray({0, 5, 0}, {0, -1, 0}), 0.3f, box));
}

TEST(SphereCastBox, FaceEdgeAndCornerContactsOfAUnitCube) {
    // Sphere of radius 0.3 moving along +z from z = -5 past the cube [-0.5, 0.5]^3.
    //  face:   path x = 0.3       -> centre stops at z = -0.8                   distance 4.2
    //  edge:   path x = 0.7       -> (0.2)^2 + (z + 0.5)^2 = 0.09, z = -0.5 - sqrt 0.05
    //  corner: path x = y = 0.7   -> 0.04 + 0.04 + (z + 0.5)^2 = 0.09, z = -0.6   distance 4.4
    const BoxShape box = Box(glm::mat4(1.0f));
    const float edgeZ = -0.5f - std::sqrt(0.05f);
    struct Case {
        const char* name;
        glm::vec3 from;
        float distance;
        glm::vec3 point;
    };
    const Case cases[] = {
        {"face", {0.3f, 0, -5}, 4.2f, {0.3f, 0, -0.5f}},
        {"edge", {0.7f, 0, -5}, edgeZ + 5.0f, {0.5f, 0, -0.5f}},
        {"corner", {0.7f, 0.7f, -5}, 4.4f, {0.5f, 0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        const auto hit = SphereCastBox(Ray(c.from, {0, 0, 1}), 0.3f, box);
        ASSERT_TRUE(hit) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, kTol) << c.name;
        ExpectVec(hit->point, c.point, c.name);
        const glm::vec3 centre = c.from + glm::vec3(0, 0, c.distance);
        ExpectVec(hit->normal, (centre - c.point) / 0.3f, c.name);
        EXPECT_NEAR(glm::length(hit->normal), 1.0f, kTol) << c.name;
    }
    // The slab test on the inflated box alone would call these hits; the rounded edge and
    // corner let them pass.
    EXPECT_FALSE(SphereCastBox(Ray({0.79f, 0.79f, -5}, {0, 0, 1}), 0.3f, box));
    EXPECT_FALSE(SphereCastBox(Ray({0.81f, 0, -5}, {0, 0, 1}), 0.3f, box));
}

TEST(SphereCastBox, GrazesTheLeadingEdgeOfA45DegreeBox) {
    // The turned cube presents its vertical edge at x = -sqrt(0.5); a sphere on the x axis
    // touches it when its centre is 0.3 short of it.
    const BoxShape box = Box(Trs({0, 0, 0}, AboutY(45), {1, 1, 1}));
    const auto hit = SphereCastBox(Ray({-5, 0, 0}, {1, 0, 0}), 0.3f, box);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5.0f - kHalfDiag - 0.3f, kTol);
    ExpectVec(hit->point, {-kHalfDiag, 0, 0}, "point");
    ExpectVec(hit->normal, {-1, 0, 0}, "normal");
}

TEST(SphereCastBox, StartingOverlapReportsDistanceZero) {
    const BoxShape box = Box(glm::mat4(1.0f));
    // Centre outside the box but within the radius: nearest box point, normal against the sweep.
    auto hit = SphereCastBox(Ray({0.7f, 0, 0}, {0, 0, 1}), 0.3f, box);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->distance, 0.0f);
    ExpectVec(hit->point, {0.5f, 0, 0}, "point");
    ExpectVec(hit->normal, {0, 0, -1}, "normal");
    // Centre inside: the origin itself.
    hit = SphereCastBox(Ray({0.1f, 0.2f, 0}, {1, 0, 0}), 0.3f, box);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->distance, 0.0f);
    ExpectVec(hit->point, {0.1f, 0.2f, 0}, "point");
    ExpectVec(hit->normal, {-1, 0, 0}, "normal");
}

TEST(SphereCastBox, ZeroRadiusIsARayCast) {
    const BoxShape box = Box(Trs({0, 0, 0}, AboutY(45), {1, 1, 1}));
    const Ray ray({-5, 0, 0.2f}, {1, 0, 0});
    const auto sweep = SphereCastBox(ray, 0.0f, box);
    const auto cast = RaycastBox(ray, box);
    ASSERT_TRUE(sweep && cast);
    EXPECT_FLOAT_EQ(sweep->distance, cast->distance);
    EXPECT_FALSE(SphereCastBox(Ray({0, 0, 0}, {1, 0, 0}), 0.0f, box));  // inside: ray rule
}

// Distance from p to a box with orthogonal axes, by clamping in the box's own frame: an
// independent measure to check the sweep against.
float DistanceToOrientedBox(const glm::vec3& p, const glm::vec3& centre, const glm::quat& rotation,
                            const glm::vec3& half) {
    const glm::vec3 local = glm::inverse(rotation) * (p - centre);
    const glm::vec3 clamped = glm::clamp(local, -half, half);
    return glm::length(local - clamped);
}

TEST(SphereCastBox, FirstContactIsWhereTheSweptSphereFirstTouches) {
    std::mt19937 rng(20240611u);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> positive(0.2f, 2.0f);
    int hits = 0;
    for (int n = 0; n < 500; ++n) {
        const glm::quat rotation = glm::normalize(glm::quat(unit(rng), unit(rng), unit(rng), unit(rng)));
        const glm::vec3 scale(positive(rng), positive(rng), positive(rng));
        const glm::vec3 position(unit(rng), unit(rng), unit(rng));
        const BoxShape box = Box(Trs(position, rotation, scale));
        const glm::vec3 half = scale * 0.5f;
        const float radius = positive(rng) * 0.5f;
        const glm::vec3 from = position + glm::normalize(glm::vec3(unit(rng), unit(rng), unit(rng))) * 6.0f;
        const glm::vec3 aim = position + glm::vec3(unit(rng), unit(rng), unit(rng)) * 1.5f;
        const Ray ray(from, aim - from);
        const auto hit = SphereCastBox(ray, radius, box);
        // Where the centre is at the reported distance, the sphere just touches; a hair
        // earlier it is clear of the box. A miss is clear all along the path.
        if (hit) {
            ++hits;
            EXPECT_NEAR(DistanceToOrientedBox(ray.GetPoint(hit->distance), position, rotation, half), radius,
                        2e-3f);
            EXPECT_GT(DistanceToOrientedBox(ray.GetPoint(hit->distance - 0.01f), position, rotation, half),
                      radius);
            EXPECT_NEAR(DistanceToOrientedBox(hit->point, position, rotation, half), 0.0f, 2e-3f);
        } else {
            for (float t = 0.0f; t < 14.0f; t += 0.01f) {
                ASSERT_GT(DistanceToOrientedBox(ray.GetPoint(t), position, rotation, half), radius - 1e-3f)
                    << "missed a contact at t = " << t;
            }
        }
    }
    EXPECT_GT(hits, 100);  // the aim keeps most sweeps on target; the check above needs both kinds
    EXPECT_LT(hits, 500);
}

TEST(ClosestPointOnBox, OutsideInsideAndOnAShearedBox) {
    const BoxShape cube = Box(glm::mat4(1.0f));
    ExpectVec(ClosestPointOnBox({2, 0.2f, 0}, cube), {0.5f, 0.2f, 0}, "face");
    ExpectVec(ClosestPointOnBox({2, 2, 0}, cube), {0.5f, 0.5f, 0}, "edge");
    ExpectVec(ClosestPointOnBox({0.1f, 0, 0}, cube), {0.1f, 0, 0}, "inside");
    // The rhombus of the sheared box: the nearest point to (1, 0, 1) lies on the edge
    // z = sqrt(0.5) - x / 2, found along its normal (1, 2) / sqrt 5.
    const glm::mat4 m = glm::scale(glm::mat4(1.0f), glm::vec3(2, 1, 1)) * glm::mat4_cast(AboutY(45));
    const glm::vec3 p(1, 0, 1);
    const glm::vec3 q = ClosestPointOnBox(p, Box(m));
    EXPECT_NEAR(q.z, kHalfDiag - q.x / 2.0f, kTol);
    const glm::vec3 d = glm::normalize(p - q);
    ExpectVec(d, glm::vec3(1, 0, 2) / std::sqrt(5.0f), "direction");
}

}  // namespace
}  // namespace platform
