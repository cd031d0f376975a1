// TextCache: lines measured and fitted through the rasteriser, its RGBA glyphs uploaded to GL
// without mipmaps (labels draw near their natural size).
#include "platform/gl/TextCache.h"

#include <algorithm>
#include <cstring>

#include "platform/gl/GlTextureStore.h"
#include "platform/gl/RenderLog.h"
#include "platform/ui/TextLayout.h"

namespace platform::gl {

TextLanguage TextLanguageFromName(std::string_view name) {
    if (name == "Chinese1") return TextLanguage::TraditionalChinese;
    if (name == "Chinese2") return TextLanguage::SimplifiedChinese;
    return TextLanguage::English;
}

const char* TextLanguageTag(TextLanguage language) {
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

std::size_t TextCache::KeyHash::operator()(const KeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    h ^= (static_cast<std::size_t>(k.pixelSize) << 2) + static_cast<std::size_t>(k.language) +
         0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

std::size_t TextCache::FitKeyHash::operator()(const FitKeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    for (const std::size_t part : {std::size_t(k.pixelSize), std::size_t(k.language), std::size_t(k.maxWidth),
                                   std::size_t(k.maxHeight), std::size_t(k.wrap)})
        h ^= part + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

TextCache::TextCache(std::shared_ptr<TextRasteriser> glyphs) : glyphs_(std::move(glyphs)) {}

TextCache::~TextCache() = default;

bool TextCache::HasFace(int pixelSize, TextLanguage language) {
    return glyphs_ && glyphs_->HasFace(pixelSize, language);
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
    if (!HasFace(pixelSize, language)) return false;
    // Measure line by line first, so an absurdly long text is refused before its pixels are made.
    int widest = 0, lines = 0;
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        widest = std::max(widest, glyphs_->LineWidth(text.substr(start, end - start), pixelSize, language));
        start = end + 1;
    }
    const long tall = static_cast<long>(lines) * glyphs_->LineSkip(pixelSize, language);
    if (widest > kMaxTextTextureSide || tall > kMaxTextTextureSide) {
        scratchText_.assign(text.substr(0, 40));
        RenderLog("text: \"%s...\" would be %dx%ld pixels; not drawn (limit %d)", scratchText_.c_str(),
                  widest, tall, kMaxTextTextureSide);
        return false;
    }
    return glyphs_->Render(text, pixelSize, language, align, image);
}

bool TextCache::HasGlyph(std::uint32_t codePoint, int pixelSize, TextLanguage language) {
    pixelSize = std::clamp(pixelSize, kMinTextPixels, kMaxTextPixels);
    return HasFace(pixelSize, language) && glyphs_->HasGlyph(codePoint, pixelSize, language);
}

const FittedText& TextCache::Fit(std::string_view text, int pixelSize, TextLanguage language, int maxWidth,
                                 int maxHeight, bool wrap) {
    pixelSize = std::clamp(pixelSize, kMinTextPixels, kMaxTextPixels);
    const FitKeyView key{text, pixelSize, language, maxWidth, maxHeight, wrap};
    if (auto found = fitted_.find(key); found != fitted_.end()) return found->second;
    if (fitted_.size() > 4096) fitted_.clear();  // a text that changes every frame must not grow this

    FittedText result{std::string(text), pixelSize};
    const int smallest = std::max(kMinTextPixels, pixelSize / 2);
    for (int size = pixelSize; size >= smallest; size = std::min(size - 1, size * 9 / 10)) {
        if (!HasFace(size, language)) break;  // no font: drawn as it is (or not at all)
        const auto measure = [this, size, language](std::string_view piece) {
            return float(glyphs_->LineWidth(piece, size, language));
        };
        // One word on one line that fits as it is (a number, a short caption): nothing to break.
        if (text.find_first_of(" \n") == std::string_view::npos && measure(text) <= float(maxWidth)) {
            result = {std::string(text), size};
            break;
        }
        const std::vector<std::string> lines = BreakLines(text, wrap ? float(maxWidth) : 1e9f, measure);
        float widest = 0.0f;
        std::string joined;
        for (const std::string& line : lines) {
            widest = std::max(widest, measure(line));
            if (!joined.empty()) joined += '\n';
            joined += line;
        }
        result = {std::move(joined), size};
        const bool fitsHeight =
            !wrap || lines.size() <= 1 || int(lines.size()) * glyphs_->LineSkip(size, language) <= maxHeight;
        if (widest <= float(maxWidth) && fitsHeight) break;
    }
    return fitted_
        .emplace(FitKey{std::string(text), pixelSize, language, maxWidth, maxHeight, wrap}, std::move(result))
        .first->second;
}

void TextCache::BeginFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    std::erase_if(entries_,
                  [&](const auto& item) { return frame_ - item.second.lastUsed > kEvictAfterFrames; });
}

const TextTexture* TextCache::Get(std::string_view text, int pixelSize, TextLanguage language,
                                  TextAlign align) {
    if (text.empty()) return nullptr;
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
    found->second.lastUsed = frame_;
    return found->second.info.texture ? &found->second.info : nullptr;
}

}  // namespace platform::gl
