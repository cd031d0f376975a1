// RaycastAll / SphereCastAll over scene objects: colliders under rotated and scaled parents,
// the ignore-ray-casts layer, inactive objects and disabled colliders, sorting by distance,
// and the registry following show, hide and destroy. Uses a headless Runtime.
#include "platform/physics/Physics.h"

#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

constexpr float kTol = 1e-4f;

class PhysicsTest : public ::testing::Test {
protected:
    Runtime runtime;

    BoxCollider* AddBox(const std::string& name, const glm::vec3& position,
                        const glm::vec3& scale = glm::vec3(1), Transform* parent = nullptr) {
        SceneObject* obj = runtime.CreateObject(name, parent);
        obj->transform().SetLocalPosition(position);
        obj->transform().SetLocalScale(scale);
        return obj->AddComponent<BoxCollider>();
    }

    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& h : hits) names.push_back(h.object().name());
        return names;
    }
};

TEST_F(PhysicsTest, HitsAreSortedNearestFirstWithPointNormalAndObject) {
    AddBox("far", {0, 0, 10});
    AddBox("near", {0, 0, 3});
    AddBox("middle", {0, 0, 6}, {2, 2, 2});
    AddBox("aside", {5, 0, 6});
    const auto hits = RaycastAll(Ray({0, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"near", "middle", "far"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].distance, 2.5f, kTol);
    EXPECT_NEAR(hits[1].distance, 5.0f, kTol);
    EXPECT_NEAR(hits[1].point.z, 5.0f, kTol);
    EXPECT_NEAR(hits[1].normal.z, -1.0f, kTol);
    EXPECT_NEAR(hits[2].distance, 9.5f, kTol);
}

TEST_F(PhysicsTest, ColliderUnderARotatedScaledParentWithCentreOffset) {
    // Parent at (10, 0, 0) turned +90 about y (local +x -> scene -z) and scaled 2; child box
    // scaled (1, 1, 3) with centre (0, 0, 0.5) and size (1, 1, 1): in the parent's frame the
    // box spans z in [0, 3], so in the scene it spans x in [10, 16] and z in [-1, 1].
    SceneObject* parent = runtime.CreateObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    parent->transform().SetLocalScale(glm::vec3(2));
    BoxCollider* box = AddBox("child", {0, 0, 0}, {1, 1, 3}, &parent->transform());
    box->center = {0, 0, 0.5f};
    auto hits = RaycastAll(Ray({20, 0, 0.5f}, {-1, 0, 0}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 4.0f, kTol);
    EXPECT_NEAR(hits[0].normal.x, 1.0f, kTol);
    hits = RaycastAll(Ray({12, 0, -5}, {0, 0, 1}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].point.z, -1.0f, kTol);
    EXPECT_TRUE(RaycastAll(Ray({9.9f, 0, -5}, {0, 0, 1})).empty());
}

TEST_F(PhysicsTest, IgnoreLayerInactiveObjectsAndDisabledCollidersAreSkipped) {
    BoxCollider* ignored = AddBox("ignored", {0, 0, 2});
    ignored->object().SetLayer(kLayerIgnoreRaycast);
    BoxCollider* hidden = AddBox("hidden", {0, 0, 4});
    hidden->object().SetActive(false);
    SceneObject* hiddenParent = runtime.CreateObject("hiddenParent");
    AddBox("underHiddenParent", {0, 0, 6}, glm::vec3(1), &hiddenParent->transform());
    hiddenParent->SetActive(false);
    BoxCollider* disabled = AddBox("disabled", {0, 0, 8});
    disabled->SetEnabled(false);
    AddBox("plain", {0, 0, 10});

    const Ray ray({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Names(RaycastAll(ray)), (std::vector<std::string>{"plain"}));
    EXPECT_EQ(Names(SphereCastAll(ray, 0.3f)), (std::vector<std::string>{"plain"}));

    // Showing and enabling bring them back, in distance order.
    ignored->object().SetLayer(kLayerDefault);
    hidden->object().SetActive(true);
    hiddenParent->SetActive(true);
    disabled->SetEnabled(true);
    EXPECT_EQ(Names(RaycastAll(ray)),
              (std::vector<std::string>{"ignored", "hidden", "underHiddenParent", "disabled", "plain"}));
}

TEST_F(PhysicsTest, DestroyedColliderLeavesAtTheEndOfTheFrame) {
    BoxCollider* box = AddBox("doomed", {0, 0, 3});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    box->object().Destroy();
    EXPECT_EQ(RaycastAll(ray).size(), 1u);  // still in place until the frame ends
    runtime.RunFrame(1.0f / 30.0f);
    EXPECT_TRUE(RaycastAll(ray).empty());
    EXPECT_TRUE(BoxCollider::Enabled().empty());
}

TEST_F(PhysicsTest, SphereCastTouchesTheBlockBodyThatARayMisses) {
    // The block's body 1 x 1 x 2 standing at the origin; a touch ray passing 0.2 beside its
    // corner edge misses it, the sphere of radius 0.3 along the same ray touches the edge.
    AddBox("CubeImage", {0, 1, 0}, {1, 2, 1});
    const Ray ray({0.7f, 1, -5}, {0, 0, 1});
    EXPECT_TRUE(RaycastAll(ray).empty());
    const auto hits = SphereCastAll(ray, 0.3f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object().name(), "CubeImage");
    EXPECT_NEAR(hits[0].distance, 5.0f - 0.5f - std::sqrt(0.05f), kTol);
    EXPECT_NEAR(hits[0].point.x, 0.5f, kTol);
}

TEST_F(PhysicsTest, StartingInsideABox) {
    AddBox("around", {0, 0, 0}, glm::vec3(4));
    AddBox("ahead", {0, 0, 10});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Names(RaycastAll(ray)), (std::vector<std::string>{"ahead"}));
    const auto sweep = SphereCastAll(ray, 0.3f);
    EXPECT_EQ(Names(sweep), (std::vector<std::string>{"around", "ahead"}));
    EXPECT_EQ(sweep[0].distance, 0.0f);
    EXPECT_NEAR(sweep[0].normal.z, -1.0f, kTol);
}

TEST_F(PhysicsTest, ZeroScaleColliderLogsOnceAndIsSkipped) {
    std::vector<std::string> lines;
    ScopedLogSink sink([&](std::string_view tag, std::string_view line) {
        lines.push_back(std::string(tag) + ": " + std::string(line));
    });
    AddBox("squashed", {0, 0, 3}, {1, 0, 1});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    EXPECT_TRUE(RaycastAll(ray).empty());
    EXPECT_TRUE(SphereCastAll(ray, 0.3f).empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("squashed"), std::string::npos);
}

}  // namespace
}  // namespace platform
