// Language ticks.
#include "frontend/LanguageMarks.h"

#include "frontend/LoadLanguage.h"
#include "platform/runtime/SceneObject.h"

namespace tumbrix {

void LanguageMarks::OnEnable() {
    const int current = language != nullptr ? language->language() : 0;
    for (int i = 0; i < 3; ++i) {
        if (marks[i] != nullptr) marks[i]->SetActive(i == current);
    }
}

}  // namespace tumbrix
