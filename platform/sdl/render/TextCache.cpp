// TextCache: fontconfig match + language coverage check, SDL_ttf blended rendering converted to
// RGBA bytes, GL upload without mipmaps (labels draw near their natural size).
#include "platform/sdl/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/render/GlTextureStore.h"
#include "platform/sdl/render/RenderLog.h"
#include "platform/ui/TextLayout.h"

namespace platform::sdl {

// Turns a string, size and language into a texture of white glyphs, choosing a font through
// fontconfig and drawing with SDL_ttf. After BeginFrame, Get looks in entries_; on a miss it goes
// through RenderInto and Font, which calls FindFontFace once per language, and then uploads the
// result. Fit uses the same fonts to choose line breaks and a size, and its result can be handed
// to Get. The scratch buffers and open fonts are shared by these methods, so calls on one cache
// must not overlap. A missing font gives an empty result or, from Fit, the text unchanged.
TextLanguage TextLanguageFromName(std::string_view name) {
    if (name == "Chinese1") return TextLanguage::TraditionalChinese;
    if (name == "Chinese2") return TextLanguage::SimplifiedChinese;
    return TextLanguage::English;
}

const char* FontconfigLanguage(TextLanguage language) {
    switch (language) {
        case TextLanguage::TraditionalChinese:
            return "zh-tw";
        case TextLanguage::SimplifiedChinese:
            return "zh-cn";
        case TextLanguage::English:
            break;
    }
    return "en";
}

std::optional<FontFace> FindFontFace(TextLanguage language) {
    const char* lang = FontconfigLanguage(language);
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
    // FcFontMatch expects a pattern that has been through both substitutions: the first applies
    // the configuration's rules, the second fills in defaults.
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
        // `file` points into `match`, so FontFace copies it before the pattern is destroyed. Only
        // FcLangDifferentLang is refused above, so a face listed for the same language in another
        // territory passes.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && covers) {
            // A pattern without an index leaves this at 0, the first face in the file.
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            face = FontFace{reinterpret_cast<const char*>(file), index};
        }
        FcPatternDestroy(match);
    }
    if (!face) RenderLog("text: no installed font covers '%s'; labels in it draw nothing", query.c_str());
    return face;
}

// Makes the English query of FindFontFace and throws the match away; what stays is the state
// fontconfig has loaded for the process. Font still does its own lookup later.
void WarmFontLookup() {
    if (!FcInit()) return;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans:lang=en"));
    if (!pattern) return;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
}

// The alignment is left out, so texts that differ only in it share a hash and KeyEqual tells them
// apart. Any field added here must also be compared there, or equal keys could hash differently.
std::size_t TextCache::KeyHash::operator()(const KeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    h ^= (static_cast<std::size_t>(k.pixelSize) << 2) + static_cast<std::size_t>(k.language) +
         0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// The running value is shifted into each step, so the order of the parts counts: a 200 x 50 box
// and a 50 x 200 box normally hash differently.
std::size_t TextCache::FitKeyHash::operator()(const FitKeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    for (const std::size_t part : {std::size_t(k.pixelSize), std::size_t(k.language), std::size_t(k.maxWidth),
                                   std::size_t(k.maxHeight), std::size_t(k.wrap)})
        h ^= part + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

TextCache::TextCache() {
    // SDL_ttf counts TTF_Init calls; each cache holds one and gives it back when destroyed.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) RenderLog("text: SDL_ttf does not start: %s; labels draw nothing", TTF_GetError());
}

TextCache::~TextCache() {
    // Releasing the textures needs the GL context still current. Fonts are closed before TTF_Quit,
    // because SDL_ttf must still be running for TTF_CloseFont.
    entries_.clear();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize, TextLanguage language) {
    if (!ttfReady_) return nullptr;
    const int lang = static_cast<int>(language);
    auto found = fonts_.find({lang, pixelSize});
    if (found != fonts_.end()) return found->second;
    // An empty faces_ slot can mean "not looked for" or "nothing found"; looked_ tells them apart,
    // so a language without a font is searched for once.
    if (!looked_[lang]) {
        looked_[lang] = true;
        faces_[lang] = FindFontFace(language);
    }
    TTF_Font* font = nullptr;
    // One failed open drops the face for the whole language: sizes not opened yet then give null,
    // while sizes already in fonts_ keep working.
    if (faces_[lang]) {
        font = TTF_OpenFontIndex(faces_[lang]->file.c_str(), pixelSize, faces_[lang]->index);
        if (!font) {
            RenderLog("text: [%s] face %d does not open: %s; labels in '%s' draw nothing",
                      faces_[lang]->file.c_str(), faces_[lang]->index, TTF_GetError(),
                      FontconfigLanguage(language));
            faces_[lang].reset();  // one line, then silence
        }
    }
    if (font) fonts_.emplace(std::make_pair(lang, pixelSize), font);
    return font;
}

std::optional<RgbaImage> TextCache::RenderImage(std::string_view text, int pixelSize, TextLanguage language,
                                                TextAlign align) {
    RgbaImage image;
    if (!RenderInto(text, pixelSize, language, align, image)) return std::nullopt;
    return image;
}

bool TextCache::RenderInto(std::string_view text, int pixelSize, TextLanguage language, TextAlign align,
                           RgbaImage& image) {
    if (text.empty()) return false;
    pixelSize = std::clamp(pixelSize, kMinTextPixels, kMaxTextPixels);
    TTF_Font* font = Font(pixelSize, language);
    if (!font) return false;
    // A string_view need not end in a zero byte, but SDL_ttf reads C strings. The member string
    // keeps its storage between calls.
    std::string& terminated = scratchText_;
    terminated.assign(text);
    // Measure line by line first, so an absurdly long text is refused before SDL_ttf allocates it.
    int widest = 0, lines = 0;
    // The `<=` counts an empty last line: "a\n" has size 2, so start runs 0, then 2, and lines
    // ends at 2.
    for (std::size_t start = 0; start <= terminated.size(); ++lines) {
        std::size_t end = terminated.find('\n', start);
        if (end == std::string::npos) end = terminated.size();
        scratchLine_.assign(terminated, start, end - start);
        int w = 0, h = 0;
        if (!scratchLine_.empty() && TTF_SizeUTF8(font, scratchLine_.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        start = end + 1;
    }
    // Empty lines add height as well. With a line skip of 50, 100 lines make 5000 pixels, which is
    // over the limit of 4096.
    const long tall = static_cast<long>(lines) * TTF_FontLineSkip(font);
    if (widest > kMaxTextTextureSide || tall > kMaxTextTextureSide) {
        RenderLog("text: \"%.40s...\" would be %dx%ld pixels; not drawn (limit %d)", terminated.c_str(),
                  widest, tall, kMaxTextTextureSide);
        return false;
    }
    const SDL_Color white{255, 255, 255, 255};
    // The font is shared and remembers its alignment, so it is set each time; otherwise the
    // previous text's choice would carry over.
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    // A wrap length of 0 makes SDL_ttf break at '\n' only, so the lines chosen by Fit are kept.
    SDL_Surface* glyphs = terminated.find('\n') == std::string::npos
                              ? TTF_RenderUTF8_Blended(font, terminated.c_str(), white)
                              : TTF_RenderUTF8_Blended_Wrapped(font, terminated.c_str(), white, 0);
    if (!glyphs) {
        RenderLog("text: rendering \"%.40s\" failed: %s", terminated.c_str(), TTF_GetError());
        return false;
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on either endianness, as RgbaImage and
    // the upload expect.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) {
        RenderLog("text: converting glyphs failed: %s", SDL_GetError());
        return false;
    }
    // The first write to `image`: each failure above returns with it untouched.
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row because a surface's pitch may be larger than width * 4, while RgbaImage
    // has no padding.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            image.pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

bool TextCache::HasGlyph(std::uint32_t codePoint, int pixelSize, TextLanguage language) {
    TTF_Font* font = Font(std::clamp(pixelSize, kMinTextPixels, kMaxTextPixels), language);
    return font && TTF_GlyphIsProvided32(font, codePoint) != 0;
}

// The returned reference survives later insertions but not the clear below, so use it before
// calling Fit with another text or box.
const FittedText& TextCache::Fit(std::string_view text, int pixelSize, TextLanguage language, int maxWidth,
                                 int maxHeight, bool wrap) {
    pixelSize = std::clamp(pixelSize, kMinTextPixels, kMaxTextPixels);
    const FitKeyView key{text, pixelSize, language, maxWidth, maxHeight, wrap};
    if (auto found = fitted_.find(key); found != fitted_.end()) return found->second;
    if (fitted_.size() > 4096) fitted_.clear();  // a text that changes every frame must not grow this

    // Stands as the answer if no font opens: the original text at the clamped size.
    FittedText result{std::string(text), pixelSize};
    const int smallest = std::max(kMinTextPixels, pixelSize / 2);
    // From 20 the sizes tried are 20, 18, 16, 14, 12 and 10. If none fits, the result of the last
    // one stays and may overflow the box.
    for (int size = pixelSize; size >= smallest; size = std::min(size - 1, size * 9 / 10)) {
        TTF_Font* font = Font(size, language);
        if (font == nullptr) break;  // no font: drawn as it is (or not at all)
        // A piece that cannot be measured counts as width 0, so it never forces a smaller size.
        const auto measure = [this, font](std::string_view piece) {
            scratchMeasure_.assign(piece);
            int w = 0, h = 0;
            return piece.empty() || TTF_SizeUTF8(font, scratchMeasure_.c_str(), &w, &h) != 0 ? 0.0f
                                                                                             : float(w);
        };
        // One word on one line that fits as it is (a number, a short caption): nothing to break.
        if (text.find_first_of(" \n") == std::string_view::npos && measure(text) <= float(maxWidth)) {
            result = {std::string(text), size};
            break;
        }
        // Without wrap the limit is so wide that only explicit breaks split the text.
        const std::vector<std::string> lines = BreakLines(text, wrap ? float(maxWidth) : 1e9f, measure);
        float widest = 0.0f;
        std::string joined;
        for (const std::string& line : lines) {
            widest = std::max(widest, measure(line));
            if (!joined.empty()) joined += '\n';
            joined += line;
        }
        result = {std::move(joined), size};
        // Three lines with a skip of 24 need 72 pixels, so a maxHeight of 60 sends the loop to a
        // smaller size, where the text is broken afresh.
        const bool fitsHeight =
            !wrap || lines.size() <= 1 || int(lines.size()) * TTF_FontLineSkip(font) <= maxHeight;
        if (widest <= float(maxWidth) && fitsHeight) break;
    }
    // Stored under the size asked for, not the size found, so the same request hits next time. The
    // key owns a copy of the text, as the caller's view may not last.
    return fitted_
        .emplace(FitKey{std::string(text), pixelSize, language, maxWidth, maxHeight, wrap}, std::move(result))
        .first->second;
}

void TextCache::BeginFrame() {
    ++frame_;
    // The sweep runs every 60th frame, so entries outlive the limit a little: one last used in
    // frame 5 is 595 frames old at 600 and stays, then goes at 660.
    if (frame_ % 60 != 0) return;
    std::erase_if(entries_,
                  [&](const auto& item) { return frame_ - item.second.lastUsed > kEvictAfterFrames; });
}

const TextTexture* TextCache::Get(std::string_view text, int pixelSize, TextLanguage language,
                                  TextAlign align) {
    if (text.empty()) return nullptr;
    // Clamped before the lookup, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, kMinTextPixels, kMaxTextPixels);
    // One line looks the same whatever the alignment: one texture for all three.
    if (text.find('\n') == std::string_view::npos) align = TextAlign::Center;
    auto found = entries_.find(KeyView{text, pixelSize, language, align});
    if (found == entries_.end()) {
        const RgbaImage* image =
            RenderInto(text, pixelSize, language, align, scratchImage_) ? &scratchImage_ : nullptr;
        Entry entry;
        if (image) {
            // GL's first row is the bottom one: the rows go up flipped, through a kept buffer.
            const std::size_t row = static_cast<std::size_t>(image->width) * 4;
            scratchFlipped_.width = image->width;
            scratchFlipped_.height = image->height;
            scratchFlipped_.pixels.resize(image->pixels.size());
            for (int y = 0; y < image->height; ++y)
                std::memcpy(
                    scratchFlipped_.pixels.data() + static_cast<std::size_t>(image->height - 1 - y) * row,
                    image->pixels.data() + static_cast<std::size_t>(y) * row, row);
            entry.texture = UploadTextureLevels(scratchFlipped_, {}, false, false);
            entry.info = {entry.texture.Get(), image->width, image->height};
            TextTexture& ink = entry.info;
            // Starts inverted, left at the width and right at -1, so the first inked pixel sets
            // both. Ink in columns 2 to 7 gives inkLeft 2 and inkRight 7, both inclusive; a blank
            // image keeps min > max. The unflipped image is scanned, so rows count from the top.
            ink.inkLeft = image->width;
            ink.inkTop = image->height;
            for (int y = 0; y < image->height; ++y) {
                for (int x = 0; x < image->width; ++x) {
                    if (image->At(x, y).a == 0) continue;
                    ink.inkLeft = std::min(ink.inkLeft, x);
                    ink.inkRight = std::max(ink.inkRight, x);
                    ink.inkTop = std::min(ink.inkTop, y);
                    ink.inkBottom = std::max(ink.inkBottom, y);
                }
            }
            if (entry.texture) ++texturesMade_;
        }
        // A failed render is remembered too, so a missing font costs one attempt, not one a frame.
        found = entries_.emplace(Key{std::string(text), pixelSize, language, align}, std::move(entry)).first;
    }
    // Failed entries are refreshed too, so a text asked for every frame is not tried again; once
    // evicted, it gets a new attempt.
    found->second.lastUsed = frame_;
    return found->second.info.texture ? &found->second.info : nullptr;
}

}  // namespace platform::sdl
