// WebText: font files read whole, faces opened with stb_truetype; a line is laid out glyph by
// glyph on whole pixels (each advance rounded, as FreeType's hinted advances are, and without
// kerning, which the desktop's SDL_ttf does not apply to these fonts either), and drawn with the
// greater coverage where glyphs overlap.
#include "platform/web/WebText.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/gl/RenderLog.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace platform::web {
using gl::RenderLog;

struct WebText::Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
    float Scale(int pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, float(pixelSize)); }
};

namespace {

// The next code point of UTF-8 text at `i` (advanced past it); U+FFFD for a broken sequence.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    std::uint32_t code = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (byte(i++) & 0x3F);
    }
    return code;
}

}  // namespace

WebText::WebText(std::filesystem::path fonts) : folder_(std::move(fonts)) {}

WebText::~WebText() = default;

const char* WebText::FontFileName(TextLanguage language) {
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

WebText::Face* WebText::FaceOf(TextLanguage language) {
    const int lang = static_cast<int>(language);
    if (looked_[lang]) return faces_[lang].get();
    looked_[lang] = true;
    const std::filesystem::path file = folder_ / FontFileName(language);
    std::ifstream in(file, std::ios::binary);
    auto face = std::make_unique<Face>();
    if (in) face->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = face->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
        RenderLog("text: [%s] is %s; labels in '%s' draw nothing", file.c_str(),
                  face->bytes.empty() ? "missing or empty" : "not a font", gl::TextLanguageTag(language));
        return nullptr;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    faces_[lang] = std::move(face);
    return faces_[lang].get();
}

bool WebText::HasFace(int, TextLanguage language) {
    return FaceOf(language) != nullptr;
}

int WebText::LineSkip(int pixelSize, TextLanguage language) {
    const Face* face = FaceOf(language);
    if (!face) return 0;
    return static_cast<int>(
        std::lround((face->ascent - face->descent + face->lineGap) * face->Scale(pixelSize)));
}

int WebText::LineWidth(std::string_view line, int pixelSize, TextLanguage language) {
    const Face* face = FaceOf(language);
    if (!face || line.empty()) return 0;
    const float scale = face->Scale(pixelSize);
    int width = 0;
    for (std::size_t i = 0; i < line.size();) {
        const int glyph = stbtt_FindGlyphIndex(&face->info, static_cast<int>(NextCodePoint(line, i)));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face->info, glyph, &advance, &bearing);
        width += static_cast<int>(std::lround(advance * scale));
    }
    return width;
}

bool WebText::Render(std::string_view text, int pixelSize, TextLanguage language, TextAlign align,
                     RgbaImage& image) {
    Face* face = FaceOf(language);
    if (!face || text.empty()) return false;
    const float scale = face->Scale(pixelSize);
    const int ascent = static_cast<int>(std::ceil(face->ascent * scale));
    const int height = ascent - static_cast<int>(std::floor(face->descent * scale));
    const int skip = LineSkip(pixelSize, language);
    int widest = 0, lines = 0;
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        widest = std::max(widest, LineWidth(text.substr(start, end - start), pixelSize, language));
        start = end + 1;
    }
    if (widest <= 0) return false;
    image.width = widest;
    image.height = lines == 1 ? height : (lines - 1) * skip + height;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    for (std::size_t p = 0; p < image.pixels.size(); p += 4)
        image.pixels[p] = image.pixels[p + 1] = image.pixels[p + 2] = 255;

    int row = 0;
    for (std::size_t start = 0; start <= text.size(); ++row) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const int width = LineWidth(line, pixelSize, language);
        int x = align == TextAlign::Left    ? 0
                : align == TextAlign::Right ? widest - width
                                            : (widest - width) / 2;
        const int baseline = row * skip + ascent;
        for (std::size_t i = 0; i < line.size();) {
            const int glyph = stbtt_FindGlyphIndex(&face->info, static_cast<int>(NextCodePoint(line, i)));
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&face->info, glyph, &advance, &bearing);
            // The pen moves as LineWidth measures, so the line ends where it was measured to.
            const int drawAt = x;
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBox(&face->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
            const int w = x1 - x0, h = y1 - y0;
            if (w > 0 && h > 0) {
                glyph_.assign(static_cast<std::size_t>(w) * h, 0);
                stbtt_MakeGlyphBitmap(&face->info, glyph_.data(), w, h, w, scale, scale, glyph);
                for (int gy = 0; gy < h; ++gy) {
                    const int py = baseline + y0 + gy;
                    if (py < 0 || py >= image.height) continue;
                    for (int gx = 0; gx < w; ++gx) {
                        const int px = drawAt + x0 + gx;
                        if (px < 0 || px >= image.width) continue;
                        std::uint8_t& alpha =
                            image.pixels[(static_cast<std::size_t>(py) * image.width + px) * 4 + 3];
                        alpha = std::max(alpha, glyph_[static_cast<std::size_t>(gy) * w + gx]);
                    }
                }
            }
            x += static_cast<int>(std::lround(advance * scale));
        }
    }
    return true;
}

bool WebText::HasGlyph(std::uint32_t codePoint, int, TextLanguage language) {
    const Face* face = FaceOf(language);
    return face && stbtt_FindGlyphIndex(&face->info, static_cast<int>(codePoint)) != 0;
}

}  // namespace platform::web
