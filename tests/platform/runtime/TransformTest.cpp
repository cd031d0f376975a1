// Transforms against hand-worked numbers: the Euler convention (z, then x, then y; angles in
// [0, 360)), turns about a pivot edge as a rolling block makes them, LookAt, parent and child
// poses, re-parenting with and without keeping the scene pose, and finding children by path.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "tests/platform/runtime/RuntimeTestSupport.h"

namespace platform::test {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what,
                float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(Transform, EulerConventionTable) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 input;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},  // +90 about y: forward turns to the right
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},  // +90 about x: up turns to forward
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},  // +90 about z: right turns to up
        {{0, -90, 0}, {1, 0, 0}, {0, 0, 1}},
        {{180, 0, 0}, {0, 0, 1}, {0, 0, -1}},
        // z first, then x, then y: (90, 90, 0) takes forward to down (x), then down stays down.
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
        // (0, 90, 90): right to up (z), then up stays up (y).
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
        // (90, 0, 90): right to up (z), up to forward (x).
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const glm::quat q = EulerToQuat(c.euler);
        ExpectNear(q * c.input, c.expected,
                   "euler (" + std::to_string(c.euler.x) + ", " + std::to_string(c.euler.y) + ", " +
                       std::to_string(c.euler.z) + ")");
    }
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        glm::vec3 set;
        glm::vec3 read;
    };
    // Looking straight down (x = 90), all of the turn is y, and z folds into y.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}}, {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},       {{0, 0, -45}, {0, 0, 315}},   {{0, 450, 0}, {0, 90, 0}},
        {{30, 200, 300}, {30, 200, 300}}, {{90, 30, 0}, {90, 30, 0}},   {{90, 30, 20}, {90, 10, 0}},
        {{270, 0, 0}, {270, 0, 0}},
    };
    Runtime runtime;
    Transform& t = runtime.CreateObject("t")->transform();
    for (const Case& c : cases) {
        t.SetLocalEulerAngles(c.set);
        const glm::vec3 e = t.localEulerAngles();
        ExpectNear(e, c.read,
                   "set " + std::to_string(c.set.x) + ", " + std::to_string(c.set.y) + ", " +
                       std::to_string(c.set.z),
                   2e-3f);
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // Whatever the angles read, they mean the same rotation.
        const glm::quat back = EulerToQuat(e);
        EXPECT_NEAR(std::abs(glm::dot(back, t.localRotation())), 1.0f, 1e-5f);
    }
}

TEST(Transform, ABlockStandingOnACellRollsRightAboutItsEdge) {
    // A 1x1x2 block stands on cell (0, 0): root at (0, 0, 0), its body a child lying along x in
    // its own frame, turned 90 about z and lifted to (0, 1, 0) so it stands. The roll to the right
    // turns the root 90 degrees about the edge through (0.5, 0, *) along -z.
    Runtime runtime;
    SceneObject* root = runtime.CreateObject("cube");
    SceneObject* body = runtime.CreateObject("CubeImage", &root->transform());
    body->transform().SetLocalEulerAngles({0, 0, 90});
    body->transform().SetLocalPosition({0, 1, 0});
    body->transform().SetLocalScale({2, 1, 1});

    root->transform().RotateAround({0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, 90.0f);

    // It now lies along x on cells 1 and 2: centre (1.5, 0.5, 0); the body is back to its own
    // (lying) orientation, and its long axis runs along x.
    ExpectNear(body->transform().position(), {1.5f, 0.5f, 0.0f}, "body centre");
    ExpectNear(root->transform().position(), {0.5f, 0.5f, 0.0f}, "root");
    ExpectNear(root->transform().eulerAngles(), {0, 0, 270}, "root euler", 1e-3f);
    ExpectNear(body->transform().eulerAngles(), {0, 0, 0}, "body euler", 1e-3f);
    ExpectNear(body->transform().TransformVector({1, 0, 0}), {2, 0, 0}, "long axis");
    // Its ends sit over the cell centres 1 and 2 (half a length either side of the centre).
    ExpectNear(body->transform().TransformPoint({-0.25f, 0, 0}), {1.0f, 0.5f, 0}, "near end cell");
    ExpectNear(body->transform().TransformPoint({0.25f, 0, 0}), {2.0f, 0.5f, 0}, "far end cell");

    // Rolling on (up, about the edge z = 0.5 along +x) stands nothing up: a lying block rolls
    // sideways and stays lying along x, one cell further in z.
    root->transform().RotateAround({0.0f, 0.0f, 0.5f}, {1.0f, 0.0f, 0.0f}, 90.0f);
    ExpectNear(body->transform().position(), {1.5f, 0.5f, 1.0f}, "after the roll up");
    ExpectNear(body->transform().TransformVector({1, 0, 0}), {2, 0, 0}, "still along x");
}

TEST(Transform, RollsInEveryDirectionCarryTheTopTheWayOfTheRoll) {
    struct Case {
        glm::vec3 pivot;
        glm::vec3 axis;
        glm::vec3 topAfter;  // where the top centre of a unit cube on cell (0,0) ends up
    };
    const Case cases[] = {
        {{0, 0, 0.5f}, {1, 0, 0}, {0, 0.5f, 1.0f}},     // up (+z)
        {{0.5f, 0, 0}, {0, 0, -1}, {1.0f, 0.5f, 0}},    // right (+x)
        {{0, 0, -0.5f}, {-1, 0, 0}, {0, 0.5f, -1.0f}},  // down (-z)
        {{-0.5f, 0, 0}, {0, 0, 1}, {-1.0f, 0.5f, 0}},   // left (-x)
    };
    for (const Case& c : cases) {
        Runtime runtime;
        Transform& t = runtime.CreateObject("cube")->transform();
        t.SetPosition({0, 0.5f, 0});
        t.RotateAround(c.pivot, c.axis, 90.0f);
        ExpectNear(t.position(), {c.topAfter.x, 0.5f, c.topAfter.z}, "centre");
        ExpectNear(t.TransformPoint({0, 0.5f, 0}),
                   {c.topAfter.x + (c.topAfter.x > 0   ? 0.5f
                                    : c.topAfter.x < 0 ? -0.5f
                                                       : 0.0f),
                    0.5f,
                    c.topAfter.z + (c.topAfter.z > 0   ? 0.5f
                                    : c.topAfter.z < 0 ? -0.5f
                                                       : 0.0f)},
                   "old top now faces the roll");
    }
}

TEST(Transform, LookAt) {
    Runtime runtime;
    Transform& t = runtime.CreateObject("camera")->transform();
    t.SetPosition({0, 0, 0});
    t.LookAt(glm::vec3{1, 0, 1});
    ExpectNear(t.forward(), glm::normalize(glm::vec3{1, 0, 1}), "forward");
    ExpectNear(t.up(), {0, 1, 0}, "up");
    ExpectNear(t.eulerAngles(), {0, 45, 0}, "euler", 1e-3f);

    // A camera above and behind, looking down at the origin: x angle is the downward tilt.
    t.SetPosition({0, 6, -6});
    t.LookAt(glm::vec3{0, 0, 0});
    ExpectNear(t.eulerAngles(), {45, 0, 0}, "tilted down", 1e-3f);
    ExpectNear(t.right(), {1, 0, 0}, "right stays level");

    // Straight down along worldUp: no NaN, forward still points at the target.
    t.SetPosition({0, 5, 0});
    t.LookAt(glm::vec3{0, 0, 0});
    ExpectNear(t.forward(), {0, -1, 0}, "straight down");
    EXPECT_FALSE(glm::any(glm::isnan(t.eulerAngles())));
    // At its own position: nothing changes.
    const glm::quat before = t.rotation();
    t.LookAt(t.position());
    EXPECT_EQ(t.rotation(), before);
}

TEST(Transform, ChildPosesFollowTheParent) {
    Runtime runtime;
    Transform& parent = runtime.CreateObject("parent")->transform();
    Transform& child = runtime.CreateObject("child", &parent)->transform();
    parent.SetPosition({1, 2, 3});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalEulerAngles({0, 0, 90});

    // +90 about y takes +x to -z; the scale doubles the offset.
    ExpectNear(child.position(), {1, 2, 1}, "child position");
    ExpectNear(child.lossyScale(), {2, 2, 2}, "child scale");
    ExpectNear(child.right(), parent.rotation() * glm::vec3(0, 1, 0), "child right");
    ExpectNear(child.eulerAngles(), QuatToEuler(EulerToQuat({0, 90, 0}) * EulerToQuat({0, 0, 90})),
               "child euler");
    ExpectNear(glm::vec3(child.localToWorldMatrix()[3]), {1, 2, 1}, "matrix translation");

    // Setting the scene position goes through the parent.
    child.SetPosition({1, 2, 5});
    ExpectNear(child.localPosition(), {-1, 0, 0}, "local from scene");
    child.SetRotation(glm::quat(1, 0, 0, 0));
    ExpectNear(child.eulerAngles(), {0, 0, 0}, "scene rotation set", 1e-3f);
}

TEST(Transform, TransformPointRoundTrips) {
    Runtime runtime;
    Transform& a = runtime.CreateObject("a")->transform();
    Transform& b = runtime.CreateObject("b", &a)->transform();
    a.SetPosition({3, -1, 2});
    a.SetEulerAngles({10, 200, 30});
    a.SetLocalScale({1, 2, 0.5f});
    b.SetLocalPosition({0.5f, 1, -2});
    b.SetLocalEulerAngles({45, 10, 300});
    const glm::vec3 points[] = {{0, 0, 0}, {1, 2, 3}, {-5, 0.25f, 7}};
    for (const glm::vec3& p : points) {
        ExpectNear(b.InverseTransformPoint(b.TransformPoint(p)), p, "point", 1e-4f);
        ExpectNear(b.TransformPoint(b.InverseTransformPoint(p)), p, "world point", 1e-4f);
        ExpectNear(b.InverseTransformDirection(b.TransformDirection(p)), p, "direction", 1e-4f);
        const glm::vec4 viaMatrix = b.localToWorldMatrix() * glm::vec4(p, 1.0f);
        ExpectNear(b.TransformPoint(p), glm::vec3(viaMatrix), "matrix", 1e-4f);
    }
    // Directions ignore scale and position.
    ExpectNear(b.TransformDirection({0, 0, 1}), b.forward(), "forward");
    EXPECT_NEAR(glm::length(b.TransformDirection({0, 0, 1})), 1.0f, 1e-5f);
}

TEST(Transform, ReparentingKeepsTheScenePoseOnlyWhenAsked) {
    Runtime runtime;
    Transform& holder = runtime.CreateObject("holder")->transform();
    holder.SetPosition({10, 0, 0});
    holder.SetEulerAngles({0, 90, 0});
    holder.SetLocalScale({2, 2, 2});

    Transform& kept = runtime.CreateObject("kept")->transform();
    kept.SetPosition({1, 2, 3});
    kept.SetEulerAngles({0, 30, 0});
    kept.SetParent(&holder, true);
    ExpectNear(kept.position(), {1, 2, 3}, "kept position");
    ExpectNear(kept.eulerAngles(), {0, 30, 0}, "kept rotation", 1e-3f);
    ExpectNear(kept.lossyScale(), {1, 1, 1}, "kept scale");

    Transform& moved = runtime.CreateObject("moved")->transform();
    moved.SetPosition({1, 0, 0});
    moved.SetParent(&holder, false);
    ExpectNear(moved.localPosition(), {1, 0, 0}, "local kept");
    ExpectNear(moved.position(), {10, 0, -2}, "moved with the holder");

    kept.SetParent(nullptr, true);
    ExpectNear(kept.position(), {1, 2, 3}, "back to the root");
    EXPECT_EQ(holder.childCount(), 1u);
    EXPECT_EQ(&kept.root(), &kept);
    EXPECT_EQ(&moved.root(), &holder);
    EXPECT_TRUE(moved.IsChildOf(holder));
    EXPECT_FALSE(holder.IsChildOf(moved));
}

// The scene matrix is kept between reads: every change above or at an object must show in it.
TEST(Transform, TheKeptSceneMatrixFollowsEveryChangeAboveIt) {
    // The matrix made afresh from the local poses, for comparison.
    const auto chain = [](const Transform& t) {
        glm::mat4 m(1.0f);
        for (const Transform* at = &t; at != nullptr; at = at->parent()) {
            m = glm::translate(glm::mat4(1.0f), at->localPosition()) * glm::mat4_cast(at->localRotation()) *
                glm::scale(glm::mat4(1.0f), at->localScale()) * m;
        }
        return m;
    };
    struct Change {
        const char* what;
        void (*apply)(Transform& root, Transform& middle, Transform& leaf, Transform& other);
    };
    const Change changes[] = {
        {"root moved",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetPosition({4, 0, 1});
         }},
        {"root turned",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetEulerAngles({0, 30, 0});
         }},
        {"root scaled",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetLocalScale({2, 1, 2});
         }},
        {"middle turned in place",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.Rotate({0, 0, 20}, Space::Self);
         }},
        {"middle turned in the scene",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.Rotate({0, 1, 0}, 15.0f, Space::World);
         }},
        {"middle rolled about an edge",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.RotateAround({1, 0, 0}, {0, 0, 1}, -90.0f);
         }},
        {"leaf moved locally",
         [](Transform&, Transform&, Transform& l, Transform&) {
             l.SetLocalPosition({0, 3, 0});
         }},
        {"leaf turned locally",
         [](Transform&, Transform&, Transform& l, Transform&) {
             l.SetLocalRotation(EulerToQuat({10, 0, 0}));
         }},
        {"middle re-parented keeping its pose",
         [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, true); }},
        {"middle re-parented keeping its local pose",
         [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); }},
        {"middle made a root",
         [](Transform&, Transform& m, Transform&, Transform&) { m.SetParent(nullptr, false); }},
        {"middle looks elsewhere",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.LookAt({5, 5, 5});
         }},
    };
    for (const Change& change : changes) {
        Runtime runtime;
        Transform& root = runtime.CreateObject("root")->transform();
        Transform& middle = runtime.CreateObject("middle", &root)->transform();
        Transform& leaf = runtime.CreateObject("leaf", &middle)->transform();
        Transform& other = runtime.CreateObject("other")->transform();
        root.SetPosition({1, 2, 3});
        middle.SetLocalPosition({0, 1, 0});
        middle.SetLocalEulerAngles({0, 45, 0});
        leaf.SetLocalPosition({1, 0, 0});
        other.SetPosition({-2, 0, 0});
        other.SetLocalScale({0.5f, 0.5f, 0.5f});
        (void)leaf.localToWorldMatrix();  // kept
        (void)middle.localToWorldMatrix();
        change.apply(root, middle, leaf, other);
        const glm::mat4 kept = leaf.localToWorldMatrix(), fresh = chain(leaf);
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(kept[c][r], fresh[c][r], 1e-4f) << change.what;
        }
        ExpectNear(leaf.position(), glm::vec3(fresh[3]), change.what);
    }
}

TEST(Transform, FindByNameAndPathIncludesInactiveChildren) {
    Runtime runtime;
    SceneObject* ui = runtime.CreateObject("UI");
    SceneObject* menu = runtime.CreateObject("Menu", &ui->transform());
    SceneObject* button = runtime.CreateObject("Button", &menu->transform());
    menu->SetActive(false);
    EXPECT_EQ(ui->transform().Find("Menu"), &menu->transform());
    EXPECT_EQ(ui->transform().Find("Menu/Button"), &button->transform());
    EXPECT_EQ(ui->transform().Find("Button"), nullptr) << "one level per name";
    EXPECT_EQ(ui->transform().Find("Menu/Nope"), nullptr);
    EXPECT_EQ(ui->transform().Find(""), nullptr);
}

TEST(Transform, MotionHelpers) {
    Runtime runtime;
    Transform& t = runtime.CreateObject("t")->transform();
    t.SetEulerAngles({0, 90, 0});
    t.Translate({0, 0, 1});  // own forward is scene +x
    ExpectNear(t.position(), {1, 0, 0}, "translate self");
    t.Translate({0, 0, 1}, Space::World);
    ExpectNear(t.position(), {1, 0, 1}, "translate world");
    t.Rotate({0, 0, 90});  // about its own forward (scene +x)
    ExpectNear(t.up(), {0, 0, 1}, "rotate self");
    t.SetEulerAngles({0, 0, 0});
    t.Rotate({0, 1, 0}, 90.0f, Space::World);
    ExpectNear(t.forward(), {1, 0, 0}, "rotate axis");
    const glm::vec3 before = t.position();
    t.RotateAround({0, 0, 0}, {0, 0, 0}, 90.0f);  // no axis: no turn
    ExpectNear(t.position(), before, "zero axis");
}

}  // namespace
}  // namespace platform::test
