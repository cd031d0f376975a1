// KeyHelp: rows from the control table, one per action, on three pages.
#include "play/KeyHelp.h"

#include <algorithm>
#include <array>

#include "platform/runtime/Assert.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace tumbrix {

std::vector<KeyHelp::Row> KeyHelp::Rows(Page page) {
    std::vector<Row> rows;
    if (page == kGestures) {
        for (const GestureHelp& g : PlayGestures())
            rows.push_back({std::string(g.gestureKey), std::string(g.actionKey), true});
        return rows;
    }
    const ControlDevice device = page == kKeyboard ? ControlDevice::Keyboard : ControlDevice::Gamepad;
    std::vector<PlayAction> order;
    for (const KeyBinding& b : PlayKeyBindings()) {
        if (b.device != device) continue;
        const std::string actionKey(ActionHelpKey(b.action));
        auto same =
            std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.actionKey == actionKey; });
        if (same == rows.end()) {
            rows.push_back({std::string(b.caption), actionKey, b.caption.starts_with("k_")});
        } else if (!b.caption.empty()) {
            same->caption += ", " + std::string(b.caption);
        }
    }
    return rows;
}

void KeyHelp::Awake() {
    std::array<std::vector<Row>, kPageCount> rows;
    std::size_t longest = 1;
    for (int p = 0; p < kPageCount; ++p) {
        rows[std::size_t(p)] = Rows(Page(p));
        longest = std::max(longest, rows[std::size_t(p)].size());
    }
    const float middle = top - rowHeight * float(longest - 1) * 0.5f;
    for (int p = 0; p < kPageCount; ++p) {
        platform::SceneObject* pageObject = pages[std::size_t(p)];
        TUMBRIX_ASSERT(pageObject != nullptr, "KeyHelp: the scene must set the three pages");
        const std::vector<Row>& pageRows = rows[std::size_t(p)];
        const float n = float(std::max<std::size_t>(pageRows.size(), 1));
        const float step = std::min(rowHeight * float(longest) / n, rowHeight * maxSpread);
        float y = middle + step * (n - 1.0f) * 0.5f;
        int i = 0;
        for (const Row& row : pageRows) {
            const auto make = [&](const std::string& name, float x, glm::vec2 size,
                                  platform::TextAlignment align, glm::vec4 colour) {
                platform::SceneObject* o = runtime().CreateObject(name, &pageObject->transform());
                o->transform().SetLocalPosition({x, y, 0.0f});
                auto* label = o->AddComponent<platform::Label>();
                label->size = size;
                label->fontSize = fontSize;
                label->alignment = align;
                label->color = colour;
                label->depth = depth;
                labels_[std::size_t(p)].push_back(label);
                return label;
            };
            platform::Label* keys =
                make("Keys" + std::to_string(i), split - columnGap / 2.0f - captionSize.x / 2.0f, captionSize,
                     platform::TextAlignment::Right, captionColour);
            if (row.captionIsKey) {
                keys->SetKey(row.caption);
            } else {
                keys->SetText(row.caption);
            }
            make("Does" + std::to_string(i), split + columnGap / 2.0f + actionSize.x / 2.0f, actionSize,
                 platform::TextAlignment::Left, actionColour)
                ->SetKey(row.actionKey);
            y -= step;
            ++i;
        }
    }
    ShowPage(kKeyboard);
}

// Tabs are optional, as is a tab's Sprite; a missing one is skipped and the page still switches.
void KeyHelp::ShowPage(Page page) {
    page_ = page;
    for (int p = 0; p < kPageCount; ++p) {
        if (pages[std::size_t(p)] != nullptr) pages[std::size_t(p)]->SetActive(p == page);
        // The open page's tab wears the bright face: it is where you are.
        if (tabs[std::size_t(p)] == nullptr) continue;
        if (auto* face = tabs[std::size_t(p)]->GetComponent<platform::Sprite>())
            face->color = p == page ? openTabFace : tabFace;
    }
}

}  // namespace tumbrix
