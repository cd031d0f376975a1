// The desktop's glyphs: a font per language found through fontconfig ("sans:lang=en" / "zh-tw" /
// "zh-cn") and opened with SDL2_ttf at the face index it names, so the two Chinese get their own
// glyph forms. Main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/gl/TextRasteriser.h"

typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

using gl::TextAlign;
using gl::TextLanguage;

struct FontFace {
    std::string file;
    int index = 0;
};
// The face fontconfig picks for "sans:lang=<language>", or nothing (with one log line) when no
// installed font covers the language.
std::optional<FontFace> FindFontFace(TextLanguage language);
// Starts fontconfig and makes one match, which reads its configuration and font caches (about
// 10 ms), so the first label drawn does not wait for that. Logs nothing; any thread.
void WarmFontLookup();

class SdlTextRasteriser : public gl::TextRasteriser {
public:
    SdlTextRasteriser();
    ~SdlTextRasteriser() override;
    SdlTextRasteriser(const SdlTextRasteriser&) = delete;
    SdlTextRasteriser& operator=(const SdlTextRasteriser&) = delete;

    bool HasFace(int pixelSize, TextLanguage language) override;
    int LineWidth(std::string_view line, int pixelSize, TextLanguage language) override;
    int LineSkip(int pixelSize, TextLanguage language) override;
    bool Render(std::string_view text, int pixelSize, TextLanguage language, TextAlign align,
                RgbaImage& image) override;
    bool HasGlyph(std::uint32_t codePoint, int pixelSize, TextLanguage language) override;

private:
    TTF_Font* Font(int pixelSize, TextLanguage language);

    bool ttfReady_ = false;
    std::optional<FontFace> faces_[3];
    bool looked_[3] = {false, false, false};
    std::map<std::pair<int, int>, TTF_Font*> fonts_;  // (language, pixel size)
    std::string scratch_;  // SDL_ttf wants terminated strings; kept for its storage
};

}  // namespace platform::sdl
