// Label text and its link to the localization table's change notification.
#include "platform/ui/Label.h"

namespace platform {

// Shows fixed text or text looked up by key, staying subscribed to Localization while enabled so
// that each notification runs Refresh.
Label::~Label() {
    if (listener_) Localization::Current().Unsubscribe(listener_);
}

void Label::SetText(std::string text) {
    // Without this, the next notification would replace the fixed text with the old key's text.
    key_.clear();
    text_ = std::move(text);
}

void Label::SetKey(std::string key) {
    key_ = std::move(key);
    Refresh();
}

void Label::Refresh() {
    if (!key_.empty()) text_ = Localization::Current().Get(key_);
}

void Label::OnEnable() {
    Widget::OnEnable();
    if (!listener_) listener_ = Localization::Current().Subscribe([this] { Refresh(); });
    Refresh();
}

void Label::OnDisable() {
    if (listener_) Localization::Current().Unsubscribe(listener_);
    listener_ = 0;
    Widget::OnDisable();
}

}  // namespace platform
