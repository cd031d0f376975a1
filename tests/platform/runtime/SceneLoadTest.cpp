// Scenes and builds: loading by name and index at the end of the frame, survivors, the steps of
// everything torn down and built, the duplicate singleton that removes itself, first-request
// singletons, unknown scenes, and builds that run creation steps after the fields are wired.
#include <gtest/gtest.h>

#include "tests/platform/runtime/RuntimeTestSupport.h"

namespace platform::test {
namespace {

// A persistent singleton made on first request, like the progress store.
class Keeper : public Recorder {
public:
    using Recorder::Recorder;
    // Static, so it is shared by every test in the process. It is null until the first Instance()
    // call and null again once the held component runs OnDestroy.
    static Keeper* instance;
    // The journal matters only on the call that creates the object. Later calls return the held
    // pointer and ignore their argument.
    static Keeper* Instance(Journal* journal) {
        if (instance == nullptr) {
            SceneObject* obj = Runtime::Current()->CreateObject("LevelControl");
            // The mark works because the object is made without a parent. A child is refused, as
            // AChildCannotSurviveOnItsOwn shows.
            obj->DontDestroyOnLoad();
            instance = obj->AddComponent<Keeper>(journal);
        }
        return instance;
    }
    void OnDestroy() override {
        Recorder::OnDestroy();
        // Clearing the pointer on destruction lets the next Instance() call make a new object
        // instead of returning a dangling one.
        if (instance == this) instance = nullptr;
    }
};
Keeper* Keeper::instance = nullptr;

// A singleton placed in a scene that survives loads; a copy placed in a later scene removes
// itself in its creation step, like the capture tool.
class Placed : public Recorder {
public:
    using Recorder::Recorder;
    static Placed* share;
    void Awake() override {
        Recorder::Awake();
        // The first copy finds share null and goes on to claim it. A later copy finds another
        // component there and takes the branch.
        if (share != nullptr && share != this) {
            // Destroy() does not end the object on the spot: its OnEnable still runs after this
            // Awake, then OnDisable and OnDestroy follow. Returning here leaves share on the first
            // copy and this one without the survivor mark.
            object().Destroy();
            return;
        }
        share = this;
        object().DontDestroyOnLoad();
    }
    void OnDestroy() override {
        Recorder::OnDestroy();
        // A duplicate runs this step too. Without the comparison, its removal would clear the
        // pointer to the original that is still alive.
        if (share == this) share = nullptr;
    }
};
Placed* Placed::share = nullptr;

// Gives each test a runtime with three registered scenes. Registration order sets the indices:
// Boot is 0, MainMenu 1 and GameScene 2, and the tests rely on these numbers.
class SceneLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The statics outlive a test while the runtime does not, so a pointer left by an earlier
        // test must not be taken for a live singleton.
        Keeper::instance = nullptr;
        Placed::share = nullptr;
        runtime.RegisterScene(
            "Boot", [this](Runtime& rt) { rt.CreateObject("boot")->AddComponent<Recorder>(&journal); });
        // The button's Recorder is added before the menu's, though the menu object is made first.
        // Creation steps follow the order of adding (button.Awake, then menu.Awake), while updates
        // go menu first.
        runtime.RegisterScene("MainMenu", [this](Runtime& rt) {
            SceneObject* menu = rt.CreateObject("menu");
            rt.CreateObject("button", &menu->transform())->AddComponent<Recorder>(&journal);
            menu->AddComponent<Recorder>(&journal);
            rt.CreateObject("ScreenCapture")->AddComponent<Placed>(&journal);
        });
        runtime.RegisterScene(
            "GameScene", [this](Runtime& rt) { rt.CreateObject("game")->AddComponent<Recorder>(&journal); });
    }
    // Declared before runtime and so destroyed after it: the recorders hold a pointer to this
    // journal, which must stay valid for as long as the runtime can call them.
    Journal journal;
    Runtime runtime;
};

TEST_F(SceneLoad, LoadHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
    // Unlike LoadScene, this builds the scene inside the call, so the name and index can be
    // checked without running a frame.
    runtime.LoadSceneNow("MainMenu");
    EXPECT_EQ(runtime.activeSceneName(), "MainMenu");
    EXPECT_EQ(runtime.activeSceneIndex(), 1);
    Keeper::Instance(&journal);
    // Uses up the first-frame Start steps, so that the journal compared below holds only updates,
    // render and the load.
    runtime.RunFrame(0.1f);
    journal.clear();

    // Asks for the load from the first Update of the frame, the earliest point in the expected
    // order. It is no Recorder, so it adds no lines of its own.
    struct Loader : Component {
        void Update() override { runtime().LoadScene("GameScene"); }
    };
    runtime.FindObject("menu")->AddComponent<Loader>();
    journal.clear();
    // The callback runs after every LateUpdate and before the load, so it can still see the old
    // scene with the request pending.
    runtime.RunFrame(0.1f, [&] {
        journal.push_back("render");
        EXPECT_TRUE(runtime.sceneLoadPending());
        EXPECT_EQ(runtime.activeSceneName(), "MainMenu") << "the load waits for the end of the frame";
    });
    // OnDisable runs through the whole menu tree before the first OnDestroy. The new object gets
    // Awake and OnEnable in this frame, but its Start waits for the next one.
    const Journal expected = {
        "menu.Update", "button.Update", "ScreenCapture.Update", "LevelControl.Update", "menu.LateUpdate",
        "button.LateUpdate", "ScreenCapture.LateUpdate", "LevelControl.LateUpdate", "render",
        // every root not marked to survive goes, with its children: hidden, then destroyed
        "menu.OnDisable", "button.OnDisable", "menu.OnDestroy", "button.OnDestroy",
        // then the new scene is built
        "game.Awake", "game.OnEnable"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(runtime.activeSceneName(), "GameScene");
    EXPECT_EQ(runtime.activeSceneIndex(), 2);
    EXPECT_NE(runtime.FindObject("LevelControl"), nullptr);
    EXPECT_NE(runtime.FindObject("ScreenCapture"), nullptr);
    EXPECT_EQ(runtime.FindObject("menu"), nullptr);
    // The three are game, ScreenCapture and LevelControl; the button went with its parent.
    EXPECT_EQ(runtime.objectCount(), 3u);

    journal.clear();
    runtime.RunFrame(0.1f);
    // The new object's Start comes even before the updates of the survivors, which are older.
    EXPECT_EQ(journal.front(), "game.Start") << "new objects start before their first Update";
}

TEST_F(SceneLoad, ADuplicateSingletonRemovesItselfBeforeItStarts) {
    runtime.LoadSceneNow("MainMenu");
    Placed* original = Placed::share;
    ASSERT_NE(original, nullptr);
    runtime.RunFrame(0.1f);
    journal.clear();

    runtime.LoadScene("MainMenu");  // back to the menu: the scene places a second copy
    runtime.RunFrame(0.1f);
    EXPECT_EQ(Placed::share, original);
    std::size_t copies = 0;
    for (SceneObject* obj : runtime.Objects()) copies += obj->name() == "ScreenCapture" ? 1 : 0;
    EXPECT_EQ(copies, 1u);
    // The copy ran its creation and shown steps, then its hidden and destroyed steps, all at the
    // end of the frame of the load; it never started.
    const auto tail = Journal(journal.end() - 8, journal.end());
    // The frame writes 18 lines: six updates and late updates, four for tearing down the old menu
    // and button, and these last eight. OnEnable of the copy appears although its Awake had
    // already called Destroy().
    EXPECT_EQ(tail, (Journal{"button.Awake", "button.OnEnable", "menu.Awake", "menu.OnEnable",
                             "ScreenCapture.Awake", "ScreenCapture.OnEnable", "ScreenCapture.OnDisable",
                             "ScreenCapture.OnDestroy"}));
    journal.clear();
    runtime.RunFrame(0.1f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "ScreenCapture.Start"), 0);
    // One Update comes from the original; a second would mean the copy is still alive. No Start is
    // expected because the original started before the journal was cleared.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "ScreenCapture.Update"), 1);
}

TEST_F(SceneLoad, AFirstRequestSingletonIsMadeOnceAndSurvives) {
    runtime.LoadSceneNow("Boot");
    Keeper* first = Keeper::Instance(&journal);
    EXPECT_EQ(Keeper::Instance(&journal), first);
    // No frame has run yet: outside a build, AddComponent runs Awake before it returns.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "LevelControl.Awake"), 1);
    runtime.LoadScene("GameScene");
    runtime.RunFrame(0.1f);
    runtime.LoadScene(0);
    runtime.RunFrame(0.1f);
    EXPECT_EQ(Keeper::instance, first);
    // The journal is never cleared in this test, so the count covers both loads. A survivor is not
    // started again when a scene changes.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "LevelControl.Start"), 1);
}

TEST_F(SceneLoad, ARoutineOfASurvivorRunsAcrossLoads) {
    struct Checker : Component {
        int ticks = 0;
        void Start() override { StartRoutine(Loop()); }
        // Never returns by itself. Each wait begins when the last one ended, so with frames of 0.5
        // s it ticks on every second frame.
        Routine Loop() {
            for (;;) {
                co_await WaitSeconds{1.0f};
                ++ticks;
            }
        }
    };
    runtime.LoadSceneNow("Boot");
    SceneObject* manager = runtime.CreateObject("DeviceCall Manager");
    manager->DontDestroyOnLoad();
    auto* checker = manager->AddComponent<Checker>();
    // Ten frames bring the time to 5.0. The loads happen at the ends of the frames at 2.5 and 4.0,
    // and the tick after 4.5 would be due at 5.5, past the last frame.
    for (int i = 0; i < 10; ++i) {
        if (i == 4) runtime.LoadScene("MainMenu");
        if (i == 7) runtime.LoadScene("GameScene");
        runtime.RunFrame(0.5f);
    }
    EXPECT_EQ(checker->ticks, 4);  // started at 0.5; ticks at 1.5, 2.5, 3.5, 4.5
}

TEST_F(SceneLoad, UnknownScenesAreLoggedAndIgnored) {
    LogCapture logs;
    runtime.LoadSceneNow("Boot");
    runtime.LoadScene("NoSuchScene");
    // Valid indices here are 0 to 2, so 17 tests the upper bound and -1 the lower.
    runtime.LoadScene(17);
    runtime.LoadScene(-1);
    // A bad request is turned down when it is made and leaves nothing pending for the end of the
    // frame.
    EXPECT_FALSE(runtime.sceneLoadPending());
    runtime.RunFrame(0.1f);
    EXPECT_EQ(runtime.activeSceneName(), "Boot");
    EXPECT_NE(runtime.FindObject("boot"), nullptr);
    // One line for each refused request, and none from the good load or the frame.
    ASSERT_EQ(logs.lines.size(), 3u);
    EXPECT_NE(logs.lines[0].find("NoSuchScene"), std::string::npos);
}

TEST_F(SceneLoad, TheLastRequestOfAFrameWins) {
    runtime.LoadSceneNow("Boot");
    runtime.LoadScene("MainMenu");
    // Replaces the pending request instead of queueing behind it, so one frame is enough to end in
    // GameScene.
    runtime.LoadScene("GameScene");
    runtime.RunFrame(0.1f);
    EXPECT_EQ(runtime.activeSceneName(), "GameScene");
    EXPECT_EQ(runtime.FindObject("menu"), nullptr);
}

TEST_F(SceneLoad, AChildCannotSurviveOnItsOwn) {
    LogCapture logs;
    runtime.LoadSceneNow("MainMenu");
    SceneObject* button = runtime.FindObject("button");
    // Survival belongs to a root and covers its children. On a child the call logs one line and
    // leaves the flag false.
    button->DontDestroyOnLoad();
    EXPECT_FALSE(button->survivesSceneLoad());
    EXPECT_EQ(logs.lines.size(), 1u);
}

// Builds: fields wired by the builder are in place when the creation step runs.
class Wired : public Component {
public:
    int speed = 0;
    // Tells three cases apart: -1 means Awake has not run, 0 that it ran before the wiring, and
    // any other value that it saw the wired speed.
    int speedSeenInAwake = -1;
    bool partnerSeenInAwake = false;
    Wired* partner = nullptr;
    glm::vec3 positionSeenInAwake{-1.0f};
    void Awake() override {
        speedSeenInAwake = speed;
        partnerSeenInAwake = partner != nullptr;
        positionSeenInAwake = transform().position();
    }
};

TEST(Build, CreationStepsRunAfterTheBuilderHasWiredTheFields) {
    Runtime runtime;
    Wired* a = nullptr;
    Wired* b = nullptr;
    runtime.RegisterScene("S", [&](Runtime& rt) {
        a = rt.CreateObject("a")->AddComponent<Wired>();
        b = rt.CreateObject("b")->AddComponent<Wired>();
        a->speed = 5;
        // This works in either direction: b is made after a, yet a's Awake sees it, because
        // creation steps wait until the whole builder has returned.
        a->partner = b;
        b->partner = a;
        EXPECT_EQ(a->speedSeenInAwake, -1) << "no creation step inside the build";
    });
    runtime.LoadSceneNow("S");
    EXPECT_EQ(a->speedSeenInAwake, 5);
    EXPECT_TRUE(a->partnerSeenInAwake);
    EXPECT_TRUE(b->partnerSeenInAwake);
}

TEST(Build, OutsideABuildAddComponentRunsTheCreationStepAtOnce) {
    Runtime runtime;
    Wired* w = runtime.CreateObject("w")->AddComponent<Wired>();
    // 0 and not -1: Awake ran inside AddComponent, before a caller could set speed.
    EXPECT_EQ(w->speedSeenInAwake, 0);
}

TEST(Build, AnObjectHiddenByItsBuilderGetsNoShownStep) {
    Journal journal;
    Runtime runtime;
    // Build() defers creation steps just as a scene's builder does, but needs no registered scene.
    runtime.Build([&] {
        SceneObject* panel = runtime.CreateObject("panel");
        panel->AddComponent<Recorder>(&journal);
        panel->SetActive(false);
    });
    // Hiding does not hold back Awake, only OnEnable. There is no OnDisable either, as the object
    // was never shown.
    EXPECT_EQ(journal, (Journal{"panel.Awake"}));
}

TEST(Instantiate, CopiesKeepTheTemplateNameAndArePlacedBeforeTheirCreationStep) {
    Runtime runtime;
    // The function runs once for each copy and may add components, set the scale and create
    // children under the copy.
    const ObjectTemplate tile{"GroundPrefab", [](SceneObject& copy) {
                                  copy.AddComponent<Wired>()->speed = 3;
                                  copy.transform().SetLocalScale({1.0f, 0.5f, 1.0f});
                                  copy.runtime().CreateObject("edge", &copy.transform());
                              }};
    SceneObject* board = runtime.CreateObject("Board");
    board->transform().SetPosition({10.0f, 0.0f, 0.0f});
    SceneObject* a = runtime.Instantiate(tile, &board->transform());
    a->transform().SetLocalPosition({2.0f, -1.5f, 3.0f});
    // The pose given here is in scene space, not relative to the parent. With the board at x = 10,
    // a scene x of 1 becomes a local x of 1 - 10 = -9.
    SceneObject* b =
        runtime.Instantiate(tile, {1.0f, 2.0f, 3.0f}, EulerToQuat({0.0f, 90.0f, 0.0f}), &board->transform());
    EXPECT_EQ(a->name(), "GroundPrefab");
    EXPECT_EQ(b->name(), "GroundPrefab");
    EXPECT_EQ(a->transform().parent(), &board->transform());
    // Only the two copies count; each edge is a child of its copy, not of the board.
    EXPECT_EQ(board->transform().childCount(), 2u);
    EXPECT_NE(a->transform().Find("edge"), nullptr);
    EXPECT_EQ(a->GetComponent<Wired>()->speedSeenInAwake, 3);
    // Awake recorded the final scene position, so both the parent and the pose were set before it
    // ran.
    const glm::vec3 seen = b->GetComponent<Wired>()->positionSeenInAwake;
    EXPECT_NEAR(seen.x, 1.0f, 1e-5f);
    EXPECT_NEAR(seen.y, 2.0f, 1e-5f);
    EXPECT_NEAR(seen.z, 3.0f, 1e-5f);
    EXPECT_NEAR(b->transform().localPosition().x, -9.0f, 1e-5f);
    EXPECT_NEAR(b->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(b->transform().localScale(), glm::vec3(1.0f, 0.5f, 1.0f));
    // Copies are independent objects.
    EXPECT_NE(a->id(), b->id());
    a->SetName("GroundPrefab-0");
    EXPECT_EQ(b->name(), "GroundPrefab");
}

TEST(Instantiate, ACreationStepThatMakesCopiesGetsThemFullyCreated) {
    // A component that, when created, makes copies of a template and uses them at once.
    struct Maker : Component {
        const ObjectTemplate* tmpl = nullptr;
        int seenSpeed = -1;
        void Awake() override {
            // This Awake runs while a scene load is finishing its creation steps. The nested copy
            // must still get its own Awake before Instantiate returns, or the next line would read
            // -1.
            SceneObject* copy = runtime().Instantiate(*tmpl);
            seenSpeed = copy->GetComponent<Wired>()->speedSeenInAwake;
        }
    };
    Runtime runtime;
    const ObjectTemplate tmpl{"piece", [](SceneObject& copy) { copy.AddComponent<Wired>()->speed = 8; }};
    Maker* maker = nullptr;
    runtime.RegisterScene("S", [&](Runtime& rt) {
        maker = rt.CreateObject("maker")->AddComponent<Maker>();
        // Must be set inside the builder, since Awake dereferences it as soon as the build ends.
        maker->tmpl = &tmpl;
    });
    runtime.LoadSceneNow(0);
    EXPECT_EQ(maker->seenSpeed, 8);
}

}  // namespace
}  // namespace platform::test
