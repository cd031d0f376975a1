// SdlTextRasteriser: the game's own font file, else a fontconfig match + language coverage check;
// SDL_ttf blended rendering converted to RGBA bytes.
#include "platform/sdl/render/SdlTextRasteriser.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstring>

#include "platform/gl/RenderLog.h"

namespace platform::sdl {
using gl::RenderLog;

namespace {
std::filesystem::path& ShippedFontFolder() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

void SetShippedFontFolder(std::filesystem::path folder) {
    ShippedFontFolder() = std::move(folder);
}

const char* ShippedFontName(TextLanguage language) {
    switch (language) {
        case TextLanguage::TraditionalChinese:
            return "text-zh-tw.otf";
        case TextLanguage::SimplifiedChinese:
            return "text-zh-cn.otf";
        case TextLanguage::English:
            break;
    }
    return "text-en.ttf";
}

std::optional<FontFace> FindFontFace(TextLanguage language) {
    if (const std::filesystem::path& folder = ShippedFontFolder(); !folder.empty()) {
        const std::filesystem::path shipped = folder / ShippedFontName(language);
        std::error_code error;
        if (std::filesystem::is_regular_file(shipped, error)) return FontFace{shipped.string(), 0, true};
        RenderLog("text: the game's font [%s] is missing; looking for an installed one for '%s'",
                  shipped.c_str(), gl::TextLanguageTag(language));
    }
    return FindInstalledFontFace(language);
}

std::optional<FontFace> FindInstalledFontFace(TextLanguage language) {
    const char* lang = gl::TextLanguageTag(language);
    if (!FcInit()) {
        RenderLog("text: fontconfig does not start; labels in '%s' draw nothing", lang);
        return std::nullopt;
    }
    const std::string query = std::string("sans:lang=") + lang;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str()));
    if (!pattern) {
        RenderLog("text: fontconfig cannot parse '%s'", query.c_str());
        return std::nullopt;
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::optional<FontFace> face;
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        FcLangSet* langs = nullptr;
        // fontconfig always offers its best match; only a face that covers the language counts.
        const bool covers =
            FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
            FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang)) != FcLangDifferentLang;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && covers) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            face = FontFace{reinterpret_cast<const char*>(file), index};
        }
        FcPatternDestroy(match);
    }
    if (!face) RenderLog("text: no installed font covers '%s'; labels in it draw nothing", query.c_str());
    return face;
}

void WarmFontLookup() {
    // With the game's own fonts fontconfig is not asked at all.
    std::error_code error;
    const std::filesystem::path& folder = ShippedFontFolder();
    if (!folder.empty() &&
        std::filesystem::is_regular_file(folder / ShippedFontName(TextLanguage::English), error))
        return;
    if (!FcInit()) return;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans:lang=en"));
    if (!pattern) return;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
}

SdlTextRasteriser::SdlTextRasteriser() {
    // SDL_ttf counts TTF_Init calls; each rasteriser holds one and gives it back when destroyed.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) RenderLog("text: SDL_ttf does not start: %s; labels draw nothing", TTF_GetError());
}

SdlTextRasteriser::~SdlTextRasteriser() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlTextRasteriser::Font(int pixelSize, TextLanguage language, bool installed) {
    if (!ttfReady_) return nullptr;
    // Slots 0-2: each language's own face; 3-5: its installed face, for text the game's lacks.
    const int slot = static_cast<int>(language) + (installed ? 3 : 0);
    auto found = fonts_.find({slot, pixelSize});
    if (found != fonts_.end()) return found->second;
    if (!looked_[slot]) {
        looked_[slot] = true;
        faces_[slot] = installed ? FindInstalledFontFace(language) : FindFontFace(language);
    }
    TTF_Font* font = nullptr;
    if (faces_[slot]) {
        font = TTF_OpenFontIndex(faces_[slot]->file.c_str(), pixelSize, faces_[slot]->index);
        if (!font) {
            RenderLog("text: [%s] face %d does not open: %s; labels in '%s' draw nothing",
                      faces_[slot]->file.c_str(), faces_[slot]->index, TTF_GetError(),
                      gl::TextLanguageTag(language));
            faces_[slot].reset();  // one line, then silence
        }
    }
    if (font) fonts_.emplace(std::make_pair(slot, pixelSize), font);
    return font;
}

TTF_Font* SdlTextRasteriser::FontFor(std::string_view text, int pixelSize, TextLanguage language) {
    TTF_Font* font = Font(pixelSize, language);
    const int lang = static_cast<int>(language);
    if (!font || !faces_[lang] || !faces_[lang]->shipped) return font;
    // The game's fonts hold only the characters of its own texts; a text with any other (a
    // player's level name) is drawn whole with the installed face of the language, which is the
    // same typeface in full, so its size and lines come out the same.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::uint32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        i += length;
        if (point < 0x20 || TTF_GlyphIsProvided32(font, point)) continue;
        if (!toldInstalled_[lang]) {
            toldInstalled_[lang] = true;
            RenderLog(
                "text: \"%.40s\" has characters the game's font for '%s' lacks; such text is drawn "
                "with an installed font",
                std::string(text).c_str(), gl::TextLanguageTag(language));
        }
        TTF_Font* installed = Font(pixelSize, language, true);
        return installed ? installed : font;
    }
    return font;
}

bool SdlTextRasteriser::HasFace(int pixelSize, TextLanguage language) {
    return Font(pixelSize, language) != nullptr;
}

int SdlTextRasteriser::LineWidth(std::string_view line, int pixelSize, TextLanguage language) {
    TTF_Font* font = FontFor(line, pixelSize, language);
    if (!font || line.empty()) return 0;
    scratch_.assign(line);
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) == 0 ? w : 0;
}

int SdlTextRasteriser::LineSkip(int pixelSize, TextLanguage language) {
    TTF_Font* font = Font(pixelSize, language);
    return font ? TTF_FontLineSkip(font) : 0;
}

bool SdlTextRasteriser::Render(std::string_view text, int pixelSize, TextLanguage language, TextAlign align,
                               RgbaImage& image) {
    TTF_Font* font = FontFor(text, pixelSize, language);
    if (!font || text.empty()) return false;
    scratch_.assign(text);
    const SDL_Color white{255, 255, 255, 255};
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* glyphs = scratch_.find('\n') == std::string::npos
                              ? TTF_RenderUTF8_Blended(font, scratch_.c_str(), white)
                              : TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), white, 0);
    if (!glyphs) {
        RenderLog("text: rendering \"%.40s\" failed: %s", scratch_.c_str(), TTF_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) {
        RenderLog("text: converting glyphs failed: %s", SDL_GetError());
        return false;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            image.pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

bool SdlTextRasteriser::HasGlyph(std::uint32_t codePoint, int pixelSize, TextLanguage language) {
    TTF_Font* font = Font(pixelSize, language);
    return font && TTF_GlyphIsProvided32(font, codePoint) != 0;
}

}  // namespace platform::sdl
