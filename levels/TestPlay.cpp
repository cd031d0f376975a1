// The test-play hand-over: see TestPlay.h.
#include "levels/TestPlay.h"

#include <utility>

#include "platform/runtime/Assert.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace tumbrix {

// Keeps the one running test play in a static pointer that the play scene can query. Begin creates
// a surviving object when the pointer is null, Awake registers it, and Begin then fills in the
// fields; End clears the pointer before asking for the object's destruction.
TestPlay* TestPlay::_instance = nullptr;

TestPlay* TestPlay::Current() {
    return _instance;
}

TestPlay* TestPlay::Begin(MapData board, std::string levelName, std::string returnScene,
                          std::shared_ptr<void> keep) {
    if (_instance == nullptr) {
        platform::Runtime* runtime = platform::Runtime::Current();
        TUMBRIX_ASSERT(runtime != nullptr, "TestPlay::Begin needs a running game");
        platform::SceneObject* object = runtime->CreateObject("TestPlay");
        object->DontDestroyOnLoad();
        object->AddComponent<TestPlay>();  // Awake makes it the instance
    }
    // Relies on Awake having run inside AddComponent, since the pointer is used at once. A reused
    // instance has all four fields replaced, which also lets go of the earlier `keep`.
    _instance->board = std::move(board);
    _instance->levelName = std::move(levelName);
    _instance->returnScene = std::move(returnScene);
    _instance->keep = std::move(keep);
    return _instance;
}

void TestPlay::End() {
    if (_instance == nullptr) return;
    TestPlay* ending = _instance;
    _instance = nullptr;  // over at once, although the object stays until the frame's end
    ending->object().Destroy();
}

std::string TestPlay::ExitScene(std::string_view normal) {
    return _instance != nullptr ? _instance->returnScene : std::string(normal);
}

void TestPlay::Awake() {
    if (_instance == nullptr) _instance = this;
}

void TestPlay::OnDestroy() {
    // The comparison matters when Begin follows End in the same frame: the old object's late
    // OnDestroy must not clear the new instance.
    if (_instance == this) _instance = nullptr;
}

}  // namespace tumbrix
