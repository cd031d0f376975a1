// Death tests: misuse of the runtime that breaks its invariants aborts with a message instead of
// corrupting the scene (re-entered frames, hierarchy changes during show/hide, cycles, bad times).
#include <gtest/gtest.h>

#include <limits>

#include "tests/platform/runtime/RuntimeTestSupport.h"

namespace platform::test {
namespace {

// RunFrame calls Update, which calls RunFrame again on the same runtime, so the second call starts
// before the first has returned. EXPECT_DEATH runs its block in a child process, so each test
// builds its Runtime inside the block and the parent goes on unaffected.
TEST(InvariantDeathTest, RunFrameInsideAFrame) {
    struct Reenter : Component {
        void Update() override { runtime().RunFrame(0.1f); }
    };
    EXPECT_DEATH(
        {
            Runtime runtime;
            runtime.CreateObject("r")->AddComponent<Reenter>();
            runtime.RunFrame(0.1f);
        },
        "RunFrame called from inside a frame");
}

TEST(InvariantDeathTest, BadFrameTimes) {
    EXPECT_DEATH(
        {
            Runtime runtime;
            runtime.RunFrame(-0.1f);
        },
        "finite, non-negative frame time");
    // NaN has its own case because every ordered comparison with it is false: a plain "less than
    // zero" check would stop -0.1 but let NaN through.
    EXPECT_DEATH(
        {
            Runtime runtime;
            runtime.RunFrame(std::numeric_limits<float>::quiet_NaN());
        },
        "finite, non-negative frame time");
}

// b is created as a child of a, so putting a under b would close the loop a, b, a, and a walk up
// the parents would never reach a root.
TEST(InvariantDeathTest, ReparentingUnderADescendant) {
    EXPECT_DEATH(
        {
            Runtime runtime;
            SceneObject* a = runtime.CreateObject("a");
            SceneObject* b = runtime.CreateObject("b", &a->transform());
            a->transform().SetParent(&b->transform());
        },
        "descendants");
}

TEST(InvariantDeathTest, ReparentingWhileShowing) {
    struct Mover : Component {
        Transform* target = nullptr;
        void OnEnable() override {
            // The component is added to a visible object while target is still null, so an enable
            // at that point does nothing. The target is set while the object is hidden, which
            // leaves the reparenting to happen in the middle of SetActive(true).
            if (target != nullptr) transform().SetParent(target);
        }
    };
    EXPECT_DEATH(
        {
            Runtime runtime;
            SceneObject* obj = runtime.CreateObject("obj");
            SceneObject* other = runtime.CreateObject("other");
            auto* mover = obj->AddComponent<Mover>();
            obj->SetActive(false);
            mover->target = &other->transform();
            obj->SetActive(true);
        },
        "being shown or hidden");
}

// A scene is registered first, so the expected message is about calling from Update and not about
// an empty scene list.
TEST(InvariantDeathTest, LoadSceneNowInsideAFrame) {
    struct Loader : Component {
        void Update() override { runtime().LoadSceneNow(0); }
    };
    EXPECT_DEATH(
        {
            Runtime runtime;
            runtime.RegisterScene("S", [](Runtime&) {});
            runtime.CreateObject("l")->AddComponent<Loader>();
            runtime.RunFrame(0.1f);
        },
        "use LoadScene");
}

TEST(InvariantDeathTest, BadWaitsAndIntervals) {
    struct Waiter : Component {
        // StartRoutine runs the body up to its first wait, so the NaN is met there and no frame
        // has to run.
        Routine NanWait() { co_await WaitSeconds{std::numeric_limits<float>::quiet_NaN()}; }
    };
    EXPECT_DEATH(
        {
            Runtime runtime;
            auto* w = runtime.CreateObject("w")->AddComponent<Waiter>();
            w->StartRoutine(w->NanWait());
        },
        "not NaN");
    // The zero delay is not what the message names; the zero interval is, as a repeat that adds
    // nothing to its time would be due again at once.
    EXPECT_DEATH(
        {
            Runtime runtime;
            runtime.CreateObject("w")->AddComponent<Waiter>()->InvokeRepeating("x", 0.0f, 0.0f);
        },
        "repeat interval");
}

TEST(InvariantDeathTest, DuplicateSceneNames) {
    EXPECT_DEATH(
        {
            Runtime runtime;
            runtime.RegisterScene("GameScene", [](Runtime&) {});
            runtime.RegisterScene("GameScene", [](Runtime&) {});
        },
        "already registered");
}

TEST(InvariantDeathTest, ComponentUsedFromItsConstructor) {
    struct Eager : Component {
        // The base constructor has finished here, but AddComponent has not got its component back
        // yet, so there is no object whose transform could be returned.
        Eager() { transform(); }
    };
    EXPECT_DEATH(
        {
            Runtime runtime;
            runtime.CreateObject("e")->AddComponent<Eager>();
        },
        "before it was added");
}

}  // namespace
}  // namespace platform::test
