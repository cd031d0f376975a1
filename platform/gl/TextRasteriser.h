// Where the text cache gets its glyphs: a face per language, opened at a pixel size, that
// measures a line and draws lines of text into white pixels with coverage in alpha. The desktop
// draws with SDL2_ttf on fonts fontconfig finds; the browser build with its own font files. The
// cache above it does the fitting, breaking and size limits, so labels lay out alike on both.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/image/Image.h"

namespace platform::gl {

enum class TextLanguage { English = 0, TraditionalChinese = 1, SimplifiedChinese = 2 };

// The UI's language names "English", "Chinese1", "Chinese2"; anything else reads as English.
TextLanguage TextLanguageFromName(std::string_view uiLanguage);
// "en", "zh-tw", "zh-cn".
const char* TextLanguageTag(TextLanguage language);

// How lines of a wrapped text line up with each other.
enum class TextAlign { Left = 0, Center = 1, Right = 2 };

class TextRasteriser {
public:
    virtual ~TextRasteriser() = default;

    // Whether the language has a usable face at this size (opened now if needed). A language
    // without one logs one line, once, and its text draws nothing.
    virtual bool HasFace(int pixelSize, TextLanguage language) = 0;
    // The width in pixels of one line (no '\n') at this size; 0 for empty text or no face.
    virtual int LineWidth(std::string_view line, int pixelSize, TextLanguage language) = 0;
    // The distance from one line's top to the next one's at this size; 0 without a face.
    virtual int LineSkip(int pixelSize, TextLanguage language) = 0;
    // White glyphs on transparent pixels, lines split at '\n' and lined up by `align`, rows from
    // the top, into `image` (whose storage is reused). False, with `image` untouched, when
    // nothing is drawn (no face, a failure, logged).
    virtual bool Render(std::string_view text, int pixelSize, TextLanguage language, TextAlign align,
                        RgbaImage& image) = 0;
    // Whether the language's face has a glyph for the code point (false without a face).
    virtual bool HasGlyph(std::uint32_t codePoint, int pixelSize, TextLanguage language) = 0;
};

}  // namespace platform::gl
