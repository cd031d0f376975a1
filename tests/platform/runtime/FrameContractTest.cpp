// The frame contract: the order of lifecycle steps, routine resumption, timed calls, render and
// destruction within and across frames, read from a journal of step names. Also showing and
// hiding through the hierarchy, and which objects the per-frame walks reach.
#include <gtest/gtest.h>

#include "tests/platform/runtime/RuntimeTestSupport.h"

namespace platform::test {
namespace {

// The contract's main actor: starts a routine and a timed call, spawns an object during its
// first Update and destroys itself in its third.
class Actor : public Recorder {
public:
    using Recorder::Recorder;
    // The message is registered here so that the name is known before Start asks for a timed call
    // to it.
    void Awake() override {
        Recorder::Awake();
        RegisterMessage("Ping", [this] { Note("Ping"); });
    }
    void Start() override {
        Recorder::Start();
        // StartRoutine runs the body up to its first wait before it returns, which is why
        // "seq.begin" is noted ahead of the first Update.
        StartRoutine(Sequence());
        // A delay of zero does not mean at once. The call is made in Start of frame 1, and "Ping"
        // appears in frame 2, after the routines have resumed.
        Invoke("Ping", 0.0f);
    }
    // Update runs once per frame, so the counter doubles as a frame number: the new object is made
    // in the middle of the first walk, and the destruction is requested in the middle of the
    // third.
    void Update() override {
        Recorder::Update();
        ++updates_;
        if (updates_ == 1) runtime().CreateObject("B")->AddComponent<Recorder>(journal_);
        if (updates_ == 3) object().Destroy();
    }
    // Spread over frames, "seq.begin" falls in frame 1, and "seq.nextFrame" and "seq.endOfFrame"
    // in frame 2. "seq.third" would be due in frame 3, but Update destroys the object first, so
    // its absence shows that a doomed object's routine is not resumed.
    Routine Sequence() {
        Note("seq.begin");
        co_await NextFrame{};
        Note("seq.nextFrame");
        co_await EndOfFrame{};
        Note("seq.endOfFrame");
        co_await NextFrame{};
        Note("seq.third");
        co_await WaitSeconds{100.0f};
        Note("seq.never");
    }

private:
    int updates_ = 0;
};

TEST(FrameContract, StepsRunInContractOrderAcrossFrames) {
    Journal journal;
    Runtime runtime;
    runtime.CreateObject("A")->AddComponent<Actor>(&journal);
    auto render = [&] { journal.push_back("render"); };

    std::vector<Journal> frames;
    // exchange takes the notes so far and leaves an empty journal, so each entry holds one stage.
    // Entry 0 is creation, and entries 1 to 4 are the frames.
    frames.push_back(std::exchange(journal, {}));
    for (int f = 0; f < 4; ++f) {
        runtime.RunFrame(0.1f, render);
        frames.push_back(std::exchange(journal, {}));
    }

    const std::vector<Journal> expected = {
        // creation: Awake and OnEnable at once
        {"A.Awake", "A.OnEnable"},
        // frame 1: Start (its routine runs to its first wait inside Start), Update (which creates B:
        // its creation steps run at once), LateUpdate, render. B is not started in this frame.
        {"A.Start", "A.seq.begin", "A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate", "render"},
        // frame 2: B starts before any Update; routines resume, then the due timed call; the
        // end-of-frame wait resumes after render.
        {"B.Start", "A.Update", "B.Update", "A.seq.nextFrame", "A.Ping", "A.LateUpdate", "B.LateUpdate",
         "render", "A.seq.endOfFrame"},
        // frame 3: A destroys itself in Update: no more steps or routine resumption for it; its
        // hidden and destroyed steps come at the end of the frame, after render.
        {"A.Update", "B.Update", "B.LateUpdate", "render", "A.OnDisable", "A.OnDestroy"},
        // frame 4: A is gone.
        {"B.Update", "B.LateUpdate", "render"},
    };
    // An assertion rather than an expectation, because the loop below indexes both lists by the
    // same position.
    ASSERT_EQ(frames.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(frames[i], expected[i]) << "frame " << i;
    }
    EXPECT_EQ(runtime.FindObject("A"), nullptr);
    EXPECT_EQ(runtime.objectCount(), 1u);
    // The routine was still waiting when its object went, so the count also shows that it was
    // dropped with its owner.
    EXPECT_EQ(runtime.routines().runningCount(), 0u);
}

// The clock moves first, so the first Update already sees frame 1 and time 0.25, not zero. The
// second sees 0.25 + 0.5 = 0.75. These steps are exact in binary, which allows comparing the
// floats for equality.
TEST(FrameContract, TimeAdvancesBeforeTheFirstStepOfEachFrame) {
    struct Clock : Component {
        std::vector<std::pair<std::int64_t, float>> seen;
        void Update() override { seen.emplace_back(runtime().time().frameCount(), runtime().time().time()); }
    };
    Runtime runtime;
    auto* clock = runtime.CreateObject("clock")->AddComponent<Clock>();
    EXPECT_EQ(runtime.time().frameCount(), 0);
    runtime.RunFrame(0.25f);
    runtime.RunFrame(0.5f);
    ASSERT_EQ(clock->seen.size(), 2u);
    EXPECT_EQ(clock->seen[0], std::make_pair(std::int64_t{1}, 0.25f));
    EXPECT_EQ(clock->seen[1], std::make_pair(std::int64_t{2}, 0.75f));
    EXPECT_FLOAT_EQ(runtime.time().deltaTime(), 0.5f);
}

// The two components wait for different reasons. One joins an object that is already hidden, so it
// gets Awake but no OnEnable. The other is enabled on creation and then switched off, so it gets
// both OnEnable and OnDisable.
TEST(FrameContract, StartWaitsUntilTheComponentIsActiveAndEnabled) {
    Journal journal;
    Runtime runtime;
    SceneObject* hidden = runtime.CreateObject("H");
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>(&journal);
    auto* disabled = runtime.CreateObject("D")->AddComponent<Recorder>(&journal);
    disabled->SetEnabled(false);
    runtime.RunFrame(0.1f);
    EXPECT_EQ(journal, (Journal{"H.Awake", "D.Awake", "D.OnEnable", "D.OnDisable"}));

    journal.clear();
    // Enabling notes OnEnable during the call itself, while Start waits for the next frame and
    // runs there before any Update, although a frame has passed since creation.
    hidden->SetActive(true);
    disabled->SetEnabled(true);
    runtime.RunFrame(0.1f);
    EXPECT_EQ(journal, (Journal{"H.OnEnable", "D.OnEnable", "H.Start", "D.Start", "H.Update", "D.Update",
                                "H.LateUpdate", "D.LateUpdate"}));
}

// Differs from an object made in Update, which waits for the next frame. The start pass picks up
// objects added while it runs, so the new one gets Start, Update and LateUpdate in this same
// frame.
TEST(FrameContract, ObjectsMadeByStartAreStartedInTheSamePass) {
    struct Spawner : Recorder {
        using Recorder::Recorder;
        void Start() override {
            Recorder::Start();
            runtime().CreateObject("child-of-start")->AddComponent<Recorder>(journal_);
        }
        // The empty overrides keep the spawner's own later steps out of the journal, so the tail
        // shows just the new object's steps.
        void Update() override {}
        void LateUpdate() override {}
    };
    Journal journal;
    Runtime runtime;
    runtime.CreateObject("S")->AddComponent<Spawner>(&journal);
    runtime.RunFrame(0.1f);
    EXPECT_EQ(journal,
              (Journal{"S.Awake", "S.OnEnable", "S.Start", "child-of-start.Awake", "child-of-start.OnEnable",
                       "child-of-start.Start", "child-of-start.Update", "child-of-start.LateUpdate"}));
}

// A Start that readies a component the pass has gone by (on an earlier object): it starts the next
// frame, and in every frame after a pass in which nothing was ready to start.
TEST(FrameContract, AComponentReadiedBehindTheStartPassStartsTheNextFrame) {
    struct Enabler : Recorder {
        Enabler(Journal* journal, Component* target) : Recorder(journal), target_(target) {}
        void Start() override {
            Recorder::Start();
            target_->SetEnabled(true);
        }
        void Update() override {}
        void LateUpdate() override {}
        Component* target_;
    };
    Journal journal;
    Runtime runtime;
    auto* early = runtime.CreateObject("E")->AddComponent<Recorder>(&journal);
    early->SetEnabled(false);
    runtime.RunFrame(0.1f);  // nothing ready: the next pass has nothing to do unless told
    runtime.CreateObject("L")->AddComponent<Enabler>(&journal, early);
    journal.clear();
    runtime.RunFrame(0.1f);
    EXPECT_EQ(journal, (Journal{"L.Start", "E.OnEnable"}));  // not started, so no update yet
    journal.clear();
    runtime.RunFrame(0.1f);
    EXPECT_EQ(journal, (Journal{"E.Start", "E.Update", "E.LateUpdate"}));
}

TEST(FrameContract, HidingAParentHidesTheSubtreeButKeepsChildFlags) {
    Journal journal;
    Runtime runtime;
    SceneObject* parent = runtime.CreateObject("P");
    SceneObject* child = runtime.CreateObject("C", &parent->transform());
    SceneObject* off = runtime.CreateObject("O", &parent->transform());
    parent->AddComponent<Recorder>(&journal);
    child->AddComponent<Recorder>(&journal);
    off->AddComponent<Recorder>(&journal);
    // This child is switched off by its own flag before the parent changes. It has to stay hidden
    // when the parent is shown again, and it adds no notes either time.
    off->SetActive(false);
    journal.clear();

    parent->SetActive(false);
    // Steps run from the parent down. The child is told it was hidden, yet its own flag stays set,
    // and that flag is what brings it back when the parent returns.
    EXPECT_EQ(journal, (Journal{"P.OnDisable", "C.OnDisable"}));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    journal.clear();
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"P.OnEnable", "C.OnEnable"}));
    EXPECT_FALSE(off->activeInHierarchy());

    // Re-parenting an active object under a hidden one hides it.
    journal.clear();
    SceneObject* loose = runtime.CreateObject("L");
    loose->AddComponent<Recorder>(&journal);
    // The new parent is hidden by its own flag while its own parent is active, so the hidden state
    // has to be worked out again on attachment. OnDisable runs inside SetParent.
    loose->transform().SetParent(&off->transform());
    EXPECT_EQ(journal, (Journal{"L.Awake", "L.OnEnable", "L.OnDisable"}));
    EXPECT_FALSE(loose->activeInHierarchy());
}

// Showing has to happen in two passes: first mark the whole subtree active, then run the steps.
// With a single pass the parent's step would still find its child inactive.
TEST(FrameContract, ShownStepsSeeTheWholeSubtreeAlreadyActive) {
    struct Probe : Component {
        bool childActiveSeen = false;
        void OnEnable() override { childActiveSeen = transform().GetChild(0)->object().activeInHierarchy(); }
    };
    Runtime runtime;
    SceneObject* parent = runtime.CreateObject("P");
    runtime.CreateObject("C", &parent->transform());
    parent->SetActive(false);
    // Added while the object is hidden, so OnEnable is held back until SetActive(true), when the
    // child it reads is already in place.
    auto* probe = parent->AddComponent<Probe>();
    parent->SetActive(true);
    EXPECT_TRUE(probe->childActiveSeen);
}

TEST(FrameContract, AShowOrHideFromAShownStepSettlesConsistently) {
    // The parent's shown step hides one child before that child's own steps ran, and another child
    // hides itself from its shown step.
    struct HidesChild : Recorder {
        using Recorder::Recorder;
        SceneObject* victim = nullptr;
        void OnEnable() override {
            Recorder::OnEnable();
            if (victim != nullptr) victim->SetActive(false);
        }
    };
    struct HidesItself : Recorder {
        using Recorder::Recorder;
        void OnEnable() override {
            Recorder::OnEnable();
            object().SetActive(false);
        }
    };
    Journal journal;
    Runtime runtime;
    SceneObject* parent = runtime.CreateObject("P");
    SceneObject* victim = runtime.CreateObject("V", &parent->transform());
    SceneObject* shy = runtime.CreateObject("S", &parent->transform());
    parent->SetActive(false);
    auto* hider = parent->AddComponent<HidesChild>(&journal);
    victim->AddComponent<Recorder>(&journal);
    shy->AddComponent<HidesItself>(&journal);
    // Set while the parent is still hidden, so the pointer is ready before OnEnable runs for the
    // first time.
    hider->victim = victim;
    journal.clear();

    parent->SetActive(true);
    // OnEnable and OnDisable stay paired. The victim is hidden before its own OnEnable was due, so
    // it gets neither step. The other child has already received OnEnable when it hides itself, so
    // it gets both.
    EXPECT_EQ(journal, (Journal{"P.OnEnable", "S.OnEnable", "S.OnDisable"}));
    EXPECT_FALSE(victim->activeInHierarchy());
    EXPECT_FALSE(shy->activeInHierarchy());
    EXPECT_TRUE(parent->activeInHierarchy());
}

TEST(FrameContract, DestroyTakesEffectAtTheEndOfTheFrameWithChildren) {
    Journal journal;
    Runtime runtime;
    SceneObject* parent = runtime.CreateObject("P");
    SceneObject* child = runtime.CreateObject("C", &parent->transform());
    SceneObject* keeper = runtime.CreateObject("K");
    parent->AddComponent<Recorder>(&journal);
    child->AddComponent<Recorder>(&journal);
    // One full frame gets Start out of the way, so the next frame's notes hold just the render and
    // removal steps.
    runtime.RunFrame(0.1f);
    journal.clear();

    // The child is requested first, and is also covered by its parent's request. It must still go
    // once, and after its parent.
    child->Destroy();  // between frames: carried out at the end of the next frame
    parent->Destroy();
    // A requested object stays in the count until the flush, although lookup by name already skips
    // it.
    EXPECT_EQ(runtime.objectCount(), 3u);
    EXPECT_EQ(runtime.FindObject("P"), nullptr) << "an object being destroyed is not found";
    EXPECT_TRUE(child->destroyRequested());
    runtime.RunFrame(0.1f, [&] { journal.push_back("render"); });
    // Removal goes over the whole batch twice: OnDisable for parent and child, then OnDestroy for
    // both. No OnDestroy runs while another object of the batch still awaits its OnDisable.
    EXPECT_EQ(journal, (Journal{"render", "P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_EQ(runtime.objectCount(), 1u);
    EXPECT_EQ(keeper->transform().childCount(), 0u);
    EXPECT_EQ(runtime.FindObject("K"), keeper);
}

TEST(FrameContract, DestroyOfAChildDetachesItFromItsParent) {
    Runtime runtime;
    SceneObject* parent = runtime.CreateObject("P");
    SceneObject* a = runtime.CreateObject("a", &parent->transform());
    runtime.CreateObject("b", &parent->transform());
    a->Destroy();
    runtime.RunFrame(0.1f);
    // The removed child must leave no gap in the list, so its sibling moves to index 0. The
    // assertion guards the access that follows.
    ASSERT_EQ(parent->transform().childCount(), 1u);
    EXPECT_EQ(parent->transform().GetChild(0)->object().name(), "b");
}

// Each OnDestroy requests one more object while the flush is running, so the flush has to repeat
// until no request is left. A single pass over a fixed list would remove one link and leave two.
TEST(FrameContract, ObjectsDestroyedByOnDestroyGoInTheSameFlush) {
    struct Chain : Component {
        SceneObject* next = nullptr;
        int* destroyed = nullptr;
        void OnDestroy() override {
            ++*destroyed;
            if (next != nullptr) next->Destroy();
        }
    };
    Runtime runtime;
    int destroyed = 0;
    SceneObject* last = nullptr;
    for (int i = 0; i < 3; ++i) {
        SceneObject* obj = runtime.CreateObject("link");
        auto* c = obj->AddComponent<Chain>();
        c->destroyed = &destroyed;
        // Each link points to the one made before it, and the first has none. Destroying the
        // newest therefore sets off all three in turn.
        c->next = last;
        last = obj;
    }
    last->Destroy();
    runtime.RunFrame(0.1f);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(runtime.objectCount(), 0u);
}

// Names need not be unique. The search follows creation order and skips hidden objects, so hiding
// one twin exposes the other, and with both hidden the result is null.
TEST(FrameContract, FindObjectReturnsTheFirstActiveObjectOfThatName) {
    Runtime runtime;
    SceneObject* first = runtime.CreateObject("twin");
    SceneObject* second = runtime.CreateObject("twin");
    EXPECT_EQ(runtime.FindObject("twin"), first);
    first->SetActive(false);
    EXPECT_EQ(runtime.FindObject("twin"), second);
    second->SetActive(false);
    EXPECT_EQ(runtime.FindObject("twin"), nullptr);
    EXPECT_EQ(runtime.FindObject("nobody"), nullptr);
}

// The marker's object is active by its own flag but sits under a hidden one, so the search goes by
// the state in the hierarchy. Passing true lifts that filter.
TEST(FrameContract, GetComponentInChildrenSkipsInactiveObjectsUnlessAsked) {
    struct Marker : Component {};
    Runtime runtime;
    SceneObject* root = runtime.CreateObject("root");
    SceneObject* hidden = runtime.CreateObject("hidden", &root->transform());
    SceneObject* deep = runtime.CreateObject("deep", &hidden->transform());
    auto* marker = deep->AddComponent<Marker>();
    hidden->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), marker);
    hidden->SetActive(true);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), marker);
    // One object may carry several components of the same type, and the plural queries return each
    // of them.
    deep->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(deep->GetComponents<Marker>().size(), 2u);
}

TEST(FrameContract, ApplicationEventsReachActiveComponents) {
    struct Listener : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    Runtime runtime;
    auto* on = runtime.CreateObject("on")->AddComponent<Listener>();
    SceneObject* offObject = runtime.CreateObject("off");
    auto* off = offObject->AddComponent<Listener>();
    // Hidden rather than destroyed, so the component can still be read at the end to show that no
    // event reached it.
    offObject->SetActive(false);
    runtime.SendApplicationPause(true);
    runtime.SendApplicationPause(false);
    runtime.SendApplicationQuit();
    EXPECT_EQ(on->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(off->seen.empty());
}

// Runtimes nest: a new one becomes current, and its destruction gives the place back to the one
// before. They must therefore end in reverse order of creation, which block scopes ensure.
TEST(FrameContract, RuntimeIsCurrentWhileAlive) {
    EXPECT_EQ(Runtime::Current(), nullptr);
    {
        Runtime outer;
        EXPECT_EQ(Runtime::Current(), &outer);
        {
            Runtime inner;
            EXPECT_EQ(Runtime::Current(), &inner);
        }
        EXPECT_EQ(Runtime::Current(), &outer);
    }
    EXPECT_EQ(Runtime::Current(), nullptr);
}

TEST(FrameContract, DestroyingTheRuntimeRunsHiddenAndDestroyedSteps) {
    // Declared outside the block because the components still write their last notes while the
    // runtime is being destroyed.
    Journal journal;
    {
        Runtime runtime;
        SceneObject* p = runtime.CreateObject("P");
        // The child gets its component before the parent does, yet the parent's steps come first.
        // The order follows the hierarchy, not the order in which components were added.
        runtime.CreateObject("C", &p->transform())->AddComponent<Recorder>(&journal);
        p->AddComponent<Recorder>(&journal);
        journal.clear();
    }
    EXPECT_EQ(journal, (Journal{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
}

// The upper bound is excluded, so Range(-3, 4) has seven possible values, -3 to 3. The seeds are
// fixed, so the 200 draws repeat on each run and the check that all seven occur cannot fail by
// chance.
TEST(FrameContract, RandomIsSeededByTheRuntimeAndStaysInRange) {
    Runtime a(42);
    Runtime b(42);
    Runtime c(43);
    std::vector<int> seqA, seqB, seqC;
    for (int i = 0; i < 200; ++i) {
        seqA.push_back(a.random().Range(-3, 4));
        seqB.push_back(b.random().Range(-3, 4));
        seqC.push_back(c.random().Range(-3, 4));
    }
    EXPECT_EQ(seqA, seqB);
    EXPECT_NE(seqA, seqC);
    for (int v : seqA) {
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
    }
    // Every value of the range comes up.
    for (int v = -3; v < 4; ++v) EXPECT_NE(std::find(seqA.begin(), seqA.end(), v), seqA.end()) << v;
    // An empty range and a reversed one both return the lower argument, so callers get 5 in either
    // case instead of an error.
    EXPECT_EQ(a.random().Range(5, 5), 5);
    EXPECT_EQ(a.random().Range(5, 2), 5);
    // Seeding again restarts the sequence even after many draws, so the first value after each
    // seeding is the same.
    a.random().Seed(7);
    const int first = a.random().Range(0, 1000);
    a.random().Seed(7);
    EXPECT_EQ(a.random().Range(0, 1000), first);
}

}  // namespace
}  // namespace platform::test
