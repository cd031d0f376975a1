// Language ticks: the mark beside the language in use is shown, the other two hidden, each
// time the language choice comes up.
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
