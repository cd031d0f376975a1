// LanguageMarks: ticks the current language on the language choice each time the panel is
// shown. Relies on the scene's LoadLanguage; marks[i] is the tick beside language value i
// (0 English, 1 traditional, 2 simplified Chinese).
#pragma once

#include <array>

#include "platform/runtime/Component.h"

namespace platform {
class SceneObject;
}

namespace tumbrix {

class LoadLanguage;

class LanguageMarks : public platform::Component {
public:
    LoadLanguage* language = nullptr;
    std::array<platform::SceneObject*, 3> marks{};

    void OnEnable() override;
};

}  // namespace tumbrix
