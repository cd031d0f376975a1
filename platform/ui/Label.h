// Label: a widget that shows a line of text with a font size, colour and alignment. Given a
// localization key it shows the key's text in the current language and follows every change of
// language (or a table reload) at once while it is enabled, and catches up when shown again.
// The text stays inside the label's rectangle: the backend breaks it into lines at the width
// (`size.x`; explicit '\n' breaks are kept) and steps the font down when a word is wider or the
// lines are taller than `size.y`. Relies on Widget and Localization::Current(). Measures and
// draws no glyphs: the backend does.
#pragma once

#include "platform/ui/Localization.h"
#include "platform/ui/Widget.h"

#include <string>
#include <string_view>

namespace platform {

enum class TextAlignment { Left, Center, Right };

class Label : public Widget {
public:
    int fontSize = 32;                                // UI units
    TextAlignment alignment = TextAlignment::Center;  // of the block of text and of its lines
    bool wrap = true;  // false: one line (explicit breaks only), still made small enough for the width
    // The language whose font draws the text ("English", "Chinese1", "Chinese2"); empty: the
    // current language. A language menu writes each language's name in its own script this way.
    std::string fontLanguage;

    ~Label() override;

    const std::string& text() const { return text_; }
    // Shows `text` as it is and drops any key.
    void SetText(std::string text);
    const std::string& key() const { return key_; }
    // Shows the text for `key` in the current language from now on; an empty key keeps the
    // text shown and stops following the language.
    void SetKey(std::string key);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    std::string text_;
    std::string key_;
    Localization::ListenerId listener_ = 0;
};

}  // namespace platform
