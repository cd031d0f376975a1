// The desktop's glyphs: a font per language, the game's own (Generated/Fonts/text-en.ttf,
// text-zh-tw.otf, text-zh-cn.otf, cut at build time to the characters its texts use) or, when that
// file is missing, the one fontconfig finds ("sans:lang=en" / "zh-tw" / "zh-cn"), opened with
// SDL2_ttf at the face index it names, so the two Chinese get their own glyph forms. A text with a
// character the game's font lacks (a player's level name) is drawn with the installed face of its
// language instead. Main thread only.
#pragma once

#include <filesystem>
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
    bool shipped = false;  // one of the game's own fonts
};
// Where the game's own text fonts are (the Generated folder's "Fonts"); set before the first
// label is drawn. Unset, every language goes to fontconfig without a word.
void SetShippedFontFolder(std::filesystem::path folder);
// "text-en.ttf", "text-zh-tw.otf", "text-zh-cn.otf".
const char* ShippedFontName(TextLanguage language);
// The language's shipped font, or, when it is missing (one log line), the face fontconfig picks
// for "sans:lang=<language>"; nothing (with one log line) when no installed font covers it.
std::optional<FontFace> FindFontFace(TextLanguage language);
// The face fontconfig picks for "sans:lang=<language>", or nothing (with one log line). The
// game's own fonts hold only the characters of its texts; text with others is drawn with this.
std::optional<FontFace> FindInstalledFontFace(TextLanguage language);
// Starts fontconfig and makes one match, which reads its configuration and font caches (about
// 10 ms), so the first label drawn does not wait for that; nothing when the game's own fonts are
// there. Logs nothing; any thread.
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
    // The language's face, or with `installed` the one fontconfig finds for it.
    TTF_Font* Font(int pixelSize, TextLanguage language, bool installed = false);
    // The face that draws `text`: the language's, or its installed one when the text has a
    // character the game's own font lacks (one log line per language).
    TTF_Font* FontFor(std::string_view text, int pixelSize, TextLanguage language);

    bool ttfReady_ = false;
    std::optional<FontFace> faces_[6];  // by language, then the installed faces by language
    bool looked_[6] = {};
    bool toldInstalled_[3] = {};
    std::map<std::pair<int, int>, TTF_Font*> fonts_;  // (slot of faces_, pixel size)
    std::string scratch_;  // SDL_ttf wants terminated strings; kept for its storage
};

}  // namespace platform::sdl
