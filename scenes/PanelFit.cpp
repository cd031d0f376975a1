// PanelFit: see PanelFit.h.
#include "scenes/PanelFit.h"

#include <algorithm>
#include <functional>

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"

namespace tumbrix::scenes {

PanelFit::PanelFit(platform::SceneObject& panel, platform::UIRect card, platform::SceneObject* cardObject)
    : card_(card) {
    std::function<void(platform::Transform&, int, glm::vec2)> record = [&](platform::Transform& t, int parent,
                                                                           glm::vec2 origin) {
        for (platform::Transform* child : t.children()) {
            Item item;
            item.object = &child->object();
            item.parent = parent;
            item.local = glm::vec2(child->localPosition());
            item.panelSpace = origin + item.local;
            std::vector<platform::Widget*> widgets;
            for (const auto& c : child->object().components())
                if (auto* w = dynamic_cast<platform::Widget*>(c.get())) widgets.push_back(w);
            const auto* button = child->object().GetComponent<platform::Button>();
            for (platform::Widget* w : widgets) {
                item.widgets.push_back({w, w->size, button != nullptr && button->target() == w,
                                        w->size.x >= 2000.0f || w->size.y >= 2000.0f,
                                        &child->object() == cardObject,
                                        dynamic_cast<platform::Label*>(w) != nullptr});
            }
            const int index = static_cast<int>(items_.size());
            items_.push_back(std::move(item));
            record(*child, index, items_[std::size_t(index)].panelSpace);
        }
    };
    record(panel.transform(), -1, glm::vec2(0.0f));
}

void PanelFit::Keep(const platform::SceneObject& object) {
    for (Item& item : items_) {
        for (const platform::Transform* t = item.object->transform().parent(); t != nullptr; t = t->parent())
            if (&t->object() == &object) item.kept = true;
        if (item.object == &object) item.keptRoot = true;
    }
}

void PanelFit::Apply(const platform::UIRect& to, float finger) const {
    const glm::vec2 from = card_.size();
    const glm::vec2 f{from.x > 0.0f ? to.size().x / from.x : 1.0f,
                      from.y > 0.0f ? to.size().y / from.y : 1.0f};
    const float uniform = std::min(f.x, f.y);
    std::vector<glm::vec2> placed(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        const bool dimOnly = !item.widgets.empty() && std::all_of(item.widgets.begin(), item.widgets.end(),
                                                                  [](const Widget& w) { return w.dim; });
        const glm::vec2 parentAt = item.parent < 0 ? glm::vec2(0.0f) : placed[std::size_t(item.parent)];
        glm::vec2 at = to.centre() + (item.panelSpace - card_.centre()) * f;
        if (dimOnly) at = item.panelSpace;          // a backdrop stays where it was
        if (item.kept) at = parentAt + item.local;  // as built inside what is kept
        placed[i] = at;
        const glm::vec2 local = at - parentAt;
        platform::Transform& t = item.object->transform();
        t.SetLocalPosition({local, t.localPosition().z});
        for (const Widget& w : item.widgets) {
            if (w.dim) continue;
            if (item.kept || item.keptRoot) {
                w.widget->size = w.size;
            } else if (w.card) {
                w.widget->size = w.size * f;
            } else if (w.control) {
                // As wide and high as the card's new proportions make it (never larger than
                // built), never under a finger.
                w.widget->size = glm::max(glm::min(w.size * f, w.size), glm::vec2(finger));
            } else if (w.text) {
                // A taller card gives its texts room for a second line rather than smaller type.
                const float high = f.y > 1.0f ? f.y : std::min(1.0f, std::max(f.y, uniform));
                w.widget->size = {w.size.x * f.x, w.size.y * high};
            } else {
                w.widget->size = w.size * uniform;
            }
        }
    }
}

}  // namespace tumbrix::scenes
