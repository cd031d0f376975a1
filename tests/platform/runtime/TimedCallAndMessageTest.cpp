// Timed calls (Invoke, InvokeRepeating, CancelInvoke, IsInvoking) and named messages
// (RegisterMessage, SendMessage, BroadcastMessage): when they run, what a missing handler or a
// wrong argument type does, and how hiding and destroying the object affect them.
#include <gtest/gtest.h>

#include "tests/platform/runtime/RuntimeTestSupport.h"

namespace platform::test {
namespace {

// Registers three named operations that record their name and frame, such as "Tick@6". Timed calls
// find them by name, so these tests check both which operation ran and when.
class Timer : public Component {
public:
    std::vector<std::string> calls;
    void Awake() override {
        RegisterMessage("Tick", [this] { calls.push_back("Tick@" + std::to_string(frame())); });
        RegisterMessage("Tock", [this] { calls.push_back("Tock@" + std::to_string(frame())); });
        RegisterMessage("QuitGame", [this] {
            calls.push_back("QuitGame@" + std::to_string(frame()));
            runtime().RequestQuit();
        });
    }
    // Counts from 1: a call that runs in the first RunFrame is recorded as "@1".
    std::int64_t frame() const { return runtime().time().frameCount(); }
};

TEST(TimedCall, RunsOnTheFirstFrameWhoseTimeReachesTheDelay) {
    Runtime runtime;
    Timer* timer = runtime.CreateObject("timer")->AddComponent<Timer>();
    runtime.RunFrame(0.1f);       // time 0.1
    timer->Invoke("Tick", 0.5f);  // due at 0.6: frame 6
    // A delay of zero does not run the operation inside Invoke. It waits for the next RunFrame,
    // here frame 2.
    timer->Invoke("Tock", 0.0f);  // next frame
    EXPECT_TRUE(timer->IsInvoking("Tick"));
    EXPECT_TRUE(timer->IsInvoking());
    // Runs frames 2 to 9, three beyond the due frame, so a second run of a one-time call would
    // show in the list.
    for (int i = 0; i < 8; ++i) runtime.RunFrame(0.1f);
    EXPECT_EQ(timer->calls, (std::vector<std::string>{"Tock@2", "Tick@6"}));
    // A one-time call leaves the schedule once it has run.
    EXPECT_FALSE(timer->IsInvoking("Tick"));
    EXPECT_FALSE(timer->IsInvoking());
}

TEST(TimedCall, TheQuitCallOfTheDeviceManagerPattern) {
    // An exit button schedules "QuitGame" by name 0.1 s later and returns at once.
    Runtime runtime;
    Timer* timer = runtime.CreateObject("DeviceCall Manager")->AddComponent<Timer>();
    runtime.RunFrame(1.0f / 30.0f);
    timer->Invoke("QuitGame", 0.1f);
    EXPECT_FALSE(runtime.quitRequested());
    int frames = 0;
    // The cap ends the loop even if the quit request never comes.
    while (!runtime.quitRequested() && frames < 10) {
        runtime.RunFrame(1.0f / 30.0f);
        ++frames;
    }
    // The call was made at 1/30 s, so it is due at 4/30 s, which is the third frame of the loop.
    EXPECT_EQ(frames, 3);  // 0.1 s is three frames at 30 per second
}

TEST(TimedCall, DueCallsOfOneFrameRunEarliestFirst) {
    Runtime runtime;
    Timer* timer = runtime.CreateObject("timer")->AddComponent<Timer>();
    timer->Invoke("Tick", 0.3f);
    timer->Invoke("Tock", 0.1f);
    // One long frame passes both due times, 0.1 and 0.3. The order then follows the due times, not
    // the order of the Invoke calls, which was Tick first.
    runtime.RunFrame(1.0f);
    EXPECT_EQ(timer->calls, (std::vector<std::string>{"Tock@1", "Tick@1"}));
}

TEST(TimedCall, CancelByNameOrAll) {
    Runtime runtime;
    Timer* timer = runtime.CreateObject("timer")->AddComponent<Timer>();
    timer->Invoke("Tick", 0.2f);
    timer->Invoke("Tock", 0.2f);
    timer->CancelInvoke("Tick");
    EXPECT_FALSE(timer->IsInvoking("Tick"));
    EXPECT_TRUE(timer->IsInvoking("Tock"));
    // Moves the time to 0.5, past the due time of 0.2, so a Tick that was not cancelled would have
    // run as well.
    runtime.RunFrame(0.5f);
    EXPECT_EQ(timer->calls, (std::vector<std::string>{"Tock@1"}));

    timer->Invoke("Tick", 0.2f);
    timer->Invoke("Tock", 0.2f);
    // Without a name, every pending call of the component is dropped.
    timer->CancelInvoke();
    runtime.RunFrame(0.5f);
    // The one entry is the Tock from the first half of the test; the second half adds nothing.
    EXPECT_EQ(timer->calls.size(), 1u);
}

TEST(TimedCall, RepeatingCallsRunEveryIntervalUntilCancelled) {
    Runtime runtime;
    Timer* timer = runtime.CreateObject("timer")->AddComponent<Timer>();
    timer->InvokeRepeating("Tick", 0.2f, 0.3f);  // at 0.2, 0.5, 0.8, ...
    // Nine frames reach 0.9. The fourth run would be due at 0.8 + 0.3 = 1.1.
    for (int i = 0; i < 9; ++i) runtime.RunFrame(0.1f);
    EXPECT_EQ(timer->calls, (std::vector<std::string>{"Tick@2", "Tick@5", "Tick@8"}));
    // Unlike a one-time call, a repeating one stays scheduled after it has run.
    EXPECT_TRUE(timer->IsInvoking("Tick"));
    timer->CancelInvoke("Tick");
    // Goes on to 1.4, past the 1.1 at which the next run was due, so the unchanged count shows
    // that the cancel worked.
    for (int i = 0; i < 5; ++i) runtime.RunFrame(0.1f);
    EXPECT_EQ(timer->calls.size(), 3u);
}

TEST(TimedCall, AMissingOperationIsLoggedWhenDue) {
    LogCapture logs;
    Runtime runtime;
    Timer* timer = runtime.CreateObject("timer")->AddComponent<Timer>();
    // The name is not checked here. It is looked up only when the call is due, so the log stays
    // empty until the frame runs.
    timer->Invoke("loadNextScene", 0.0f);
    EXPECT_TRUE(logs.lines.empty());
    runtime.RunFrame(0.1f);
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("loadNextScene"), std::string::npos);
}

TEST(TimedCall, SurvivesHidingAndEndsWithTheObject) {
    struct Counting : Component {
        // Points to a counter owned by the test, which can still be read after the component has
        // been destroyed.
        int* count = nullptr;
        void Awake() override {
            RegisterMessage("Tick", [this] { ++*count; });
        }
    };
    Runtime runtime;
    int count = 0;
    SceneObject* obj = runtime.CreateObject("timer");
    auto* timer = obj->AddComponent<Counting>();
    // Awake has already run by now. That is fine because the handler reads the pointer only when
    // it is called.
    timer->count = &count;
    timer->Invoke("Tick", 0.1f);
    obj->SetActive(false);
    runtime.RunFrame(0.2f);
    EXPECT_EQ(count, 1) << "a hidden object's timed call still runs";

    // Scheduled at 0.2, so due at 0.3; the next frame reaches 0.4. The call is therefore really
    // due, and only the pending destruction keeps it from running.
    timer->Invoke("Tick", 0.1f);
    obj->Destroy();
    runtime.RunFrame(0.2f);  // due, but its object waits for destruction; then it is gone
    runtime.RunFrame(0.2f);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(runtime.objectCount(), 0u);
}

// Registers one handler for each accepted parameter type, plus one that takes the raw argument and
// one that takes none. Each adds a line to got, so a test can see which ran and with what value.
class Receiver : public Component {
public:
    std::vector<std::string> got;
    void Awake() override {
        RegisterMessage("OnButtonClick",
                        [this](int number) { got.push_back("click " + std::to_string(number)); });
        RegisterMessage("SetVolume", [this](float v) { got.push_back("volume " + std::to_string(v)); });
        RegisterMessage("SetFlag", [this](bool b) { got.push_back(b ? "flag on" : "flag off"); });
        RegisterMessage("Say", [this](const std::string& s) { got.push_back("say " + s); });
        RegisterMessage("Point",
                        [this](void* p) { got.push_back(p == this ? "point self" : "point other"); });
        // Takes the argument unconverted; index() tells which kind of value it holds. The test
        // expects 1 for an int.
        RegisterMessage("Any",
                        [this](const MessageArg& a) { got.push_back("any " + std::to_string(a.index())); });
        RegisterMessage("Plain", [this] { got.push_back("plain"); });
    }
};

TEST(Message, EveryHandlerSignatureReceivesItsArgument) {
    Runtime runtime;
    SceneObject* obj = runtime.CreateObject("target");
    Receiver* r = obj->AddComponent<Receiver>();
    obj->SendMessage("OnButtonClick", 7);
    obj->SendMessage("SetVolume", 0.5f);
    obj->SendMessage("SetFlag", true);
    // Wrapped in std::string because a bare literal is a char pointer, not a string.
    obj->SendMessage("Say", std::string("hi"));
    obj->SendMessage("Point", static_cast<void*>(r));
    obj->SendMessage("Any", 3);
    obj->SendMessage("Plain");
    obj->SendMessage("Plain", 5);  // a handler without parameters ignores the argument
    // std::to_string prints a float with six decimals, hence "0.500000".
    EXPECT_EQ(r->got, (std::vector<std::string>{"click 7", "volume 0.500000", "flag on", "say hi",
                                                "point self", "any 1", "plain", "plain"}));
}

TEST(Message, NoHandlerMeansNothingHappens) {
    LogCapture logs;
    Runtime runtime;
    SceneObject* obj = runtime.CreateObject("target");
    Receiver* r = obj->AddComponent<Receiver>();
    obj->SendMessage("NoSuchOperation", 1);
    // Covers an object with no components at all, besides the unknown name above.
    runtime.CreateObject("empty")->SendMessage("OnButtonClick", 1);
    EXPECT_TRUE(r->got.empty());
    // A message without a handler is silent, unlike a timed call whose operation is missing, which
    // is logged when due.
    EXPECT_TRUE(logs.lines.empty());
}

TEST(Message, AWrongArgumentTypeIsLoggedAndDropped) {
    LogCapture logs;
    Runtime runtime;
    SceneObject* obj = runtime.CreateObject("target");
    Receiver* r = obj->AddComponent<Receiver>();
    // A float is not narrowed to int: the handler is skipped, not called with 1.
    obj->SendMessage("OnButtonClick", 1.5f);
    // Leaving out the argument counts as a mismatch too when the handler expects one.
    obj->SendMessage("OnButtonClick");
    EXPECT_TRUE(r->got.empty());
    ASSERT_EQ(logs.lines.size(), 2u);
    EXPECT_NE(logs.lines[0].find("OnButtonClick"), std::string::npos);
    // The line names the expected type as well as the message.
    EXPECT_NE(logs.lines[0].find("int"), std::string::npos);
}

TEST(Message, GoesToEveryComponentInOrderButNotToHiddenObjects) {
    Runtime runtime;
    SceneObject* obj = runtime.CreateObject("target");
    Receiver* first = obj->AddComponent<Receiver>();
    Receiver* second = obj->AddComponent<Receiver>();
    second->SetEnabled(false);  // a disabled component still receives messages
    obj->SendMessage("OnButtonClick", 2);
    EXPECT_EQ(first->got, (std::vector<std::string>{"click 2"}));
    EXPECT_EQ(second->got, (std::vector<std::string>{"click 2"}));
    // Hiding the object stops messages even though disabling a component does not. Timed calls
    // differ, since they still run on a hidden object.
    obj->SetActive(false);
    obj->SendMessage("OnButtonClick", 3);
    EXPECT_EQ(first->got.size(), 1u);
}

TEST(Message, ARegistrationReplacesTheEarlierOneOfTheSameName) {
    struct Twice : Component {
        int which = 0;
        void Awake() override {
            RegisterMessage("Go", [this] { which = 1; });
            // Handlers are kept by name for each component, so this one takes the place of the
            // first.
            RegisterMessage("Go", [this] { which = 2; });
        }
    };
    Runtime runtime;
    SceneObject* obj = runtime.CreateObject("t");
    auto* t = obj->AddComponent<Twice>();
    obj->SendMessage("Go");
    EXPECT_EQ(t->which, 2);
    EXPECT_TRUE(t->HasMessage("Go"));
    EXPECT_FALSE(t->HasMessage("Stop"));
}

TEST(Message, BroadcastReachesActiveDescendants) {
    Runtime runtime;
    SceneObject* root = runtime.CreateObject("root");
    SceneObject* child = runtime.CreateObject("child", &root->transform());
    SceneObject* hidden = runtime.CreateObject("hidden", &root->transform());
    Receiver* a = root->AddComponent<Receiver>();
    Receiver* b = child->AddComponent<Receiver>();
    Receiver* c = hidden->AddComponent<Receiver>();
    hidden->SetActive(false);
    // Starts with the root's own components and goes down to its descendants. The hidden child is
    // skipped although the root above it is active.
    root->BroadcastMessage("Plain");
    EXPECT_EQ(a->got.size(), 1u);
    EXPECT_EQ(b->got.size(), 1u);
    EXPECT_TRUE(c->got.empty());
}

}  // namespace
}  // namespace platform::test
