// KeyHelp: the panel that lists every key, gamepad control and gesture of the play scene, on three
// pages (keyboard, gamepad, touch and mouse). Its rows are made from PlayControls' table when the
// panel is created, one row per action with all of its keys, so the panel shows exactly what
// KeyboardControl acts on. Relies on PlayControls, the UI labels and the page objects set in the
// scene; opening and closing it is the menus' (GUI_Manager).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "play/PlayControls.h"

namespace platform {
class Button;
class Label;
class SceneObject;
}  // namespace platform

namespace tumbrix {

class KeyHelp : public platform::Component {
public:
    enum Page { kKeyboard = 0, kGamepad = 1, kGestures = 2, kPageCount = 3 };

    struct Row {
        std::string caption;        // the keys, joined ("Backspace, Ctrl+Z, U"), or the gesture's key
        std::string actionKey;      // localization key of what it does
        bool captionIsKey = false;  // the caption is a localization key (gestures)
    };
    // The rows of a page, in the table's order.
    static std::vector<Row> Rows(Page page);

    // --- set in the scene ---
    std::array<platform::SceneObject*, kPageCount> pages{};  // empty nodes the rows go into
    std::array<platform::Button*, kPageCount> tabs{};        // the page tabs
    float top = 0.0f;                                        // y of the first row in the page's space
    float rowHeight = 30.0f;                                 // UI units between rows
    float columnGap = 16.0f;  // between the keys (right-aligned) and what they do (left-aligned)
    float split = 0.0f;       // x of the gap's middle: where the two columns meet
    // A page with fewer rows than the longest spreads them up to this much wider apart, and
    // every page's rows are centred on the longest page's, so no page leaves half the card empty.
    float maxSpread = 1.6f;
    glm::vec2 captionSize{300.0f, 28.0f};
    glm::vec2 actionSize{420.0f, 28.0f};
    int fontSize = 20;
    int depth = 0;
    glm::vec4 captionColour{1.0f};
    glm::vec4 actionColour{1.0f};
    glm::vec4 tabFace{1.0f};      // face of a tab ...
    glm::vec4 openTabFace{1.0f};  // ... and of the open page's tab

    // Creation step: fills the pages from the table and shows the first.
    void Awake() override;
    void ShowPage(Page page);
    Page page() const { return page_; }
    // The labels of a page's rows: keys, then what they do, row by row.
    const std::vector<platform::Label*>& labels(Page page) const { return labels_[std::size_t(page)]; }

private:
    Page page_ = kKeyboard;
    std::array<std::vector<platform::Label*>, kPageCount> labels_;
};

}  // namespace tumbrix
