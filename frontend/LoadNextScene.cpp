// LoadNextScene: the timed call by name, then a load of the next scene by build index.
// The operation is registered under its own name so Invoke can find it.
#include "frontend/LoadNextScene.h"

#include "platform/runtime/Runtime.h"

namespace tumbrix {

void LoadNextScene::Awake() {
    RegisterMessage("loadNextScene", [this] { loadNextScene(); });
}

void LoadNextScene::Start() {
    Invoke("loadNextScene", withDelay);
}

void LoadNextScene::loadNextScene() {
    runtime().LoadScene(runtime().activeSceneIndex() + 1);
}

}  // namespace tumbrix
