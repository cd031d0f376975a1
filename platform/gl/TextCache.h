// Text for labels: glyphs from a TextRasteriser (a face per language, so the two Chinese get
// their own glyph forms); one texture per (text, pixel size, language), dropped when unused for
// a while. Needs a current GL context for textures; main thread only. Draws nothing itself.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#if __has_include(<memory_resource>)
#include <memory_resource>
#define TUMBRIX_TEXT_NODE_POOL 1
#else
#define TUMBRIX_TEXT_NODE_POOL 0
#endif
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <memory>

#include "platform/gl/GlHandles.h"
#include "platform/gl/TextRasteriser.h"
#include "platform/image/Image.h"

namespace platform::gl {

struct TextTexture {
    GLuint texture = 0;
    int width = 0;   // pixels
    int height = 0;  // pixels
    // The pixels that carry ink (alpha above 0), rows from the top; empty (min > max) for none.
    int inkLeft = 0, inkTop = 0, inkRight = -1, inkBottom = -1;
};

// A text fitted into a box: its lines joined by '\n' and the pixel size they fit at.
struct FittedText {
    std::string lines;
    int pixelSize = 0;
};

inline constexpr int kMinTextPixels = 4;
inline constexpr int kMaxTextPixels = 512;
inline constexpr std::uint64_t kEvictAfterFrames = 600;
// Text that would need a larger texture is logged once and not drawn.
inline constexpr int kMaxTextTextureSide = 4096;

// Glyphs are white with coverage in alpha and the label's colour tints them when drawn, so a
// colour change needs no new texture. A language with no usable font logs one line and its text
// gives no texture; a failed text is remembered, so it is not retried every frame. Without a
// rasteriser every text is treated as one with no font.
class TextCache {
public:
    explicit TextCache(std::shared_ptr<TextRasteriser> glyphs = nullptr);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Call once per frame before the first Get; drops entries not used for a while.
    void BeginFrame();
    // The texture for this text, made now if needed. Null for empty text or a missing font.
    // The pointer stays valid until the next BeginFrame.
    const TextTexture* Get(std::string_view text, int pixelSize, TextLanguage language,
                           TextAlign align = TextAlign::Center);
    // `text` broken into lines no wider than `maxWidth` pixels at `pixelSize`; when a word is
    // still wider, or more than one line is taller than `maxHeight`, the size steps down (to half
    // at most) until it fits. Without `wrap` only explicit breaks count and the size steps down
    // until the widest line fits. Cached; without a font the text comes back as it is.
    const FittedText& Fit(std::string_view text, int pixelSize, TextLanguage language, int maxWidth,
                          int maxHeight, bool wrap = true);
    // White glyphs on transparent pixels, without GL. Empty for empty text or a missing font.
    std::optional<RgbaImage> RenderImage(std::string_view text, int pixelSize, TextLanguage language,
                                         TextAlign align = TextAlign::Center);
    // Whether the language's font has a glyph for the code point (false without a font).
    bool HasGlyph(std::uint32_t codePoint, int pixelSize, TextLanguage language);

    std::size_t EntryCount() const { return entries_.size(); }
    std::size_t TexturesMade() const { return texturesMade_; }

private:
    struct Key {
        std::string text;
        int pixelSize;
        TextLanguage language;
        TextAlign align;
    };
    struct KeyView {
        std::string_view text;
        int pixelSize;
        TextLanguage language;
        TextAlign align;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const;
        std::size_t operator()(const Key& k) const {
            return (*this)(KeyView{k.text, k.pixelSize, k.language, k.align});
        }
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.text, k.pixelSize, k.language, k.align}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            KeyView x = View(a), y = View(b);
            return x.pixelSize == y.pixelSize && x.language == y.language && x.align == y.align &&
                   x.text == y.text;
        }
    };
    struct Entry {
        GlTexture texture;
        TextTexture info;
        std::uint64_t lastUsed = 0;
    };

    // What a fitted text is looked up by: the text, the size asked for and the box.
    struct FitKey {
        std::string text;
        int pixelSize;
        TextLanguage language;
        int maxWidth, maxHeight;
        bool wrap;
    };
    struct FitKeyView {
        std::string_view text;
        int pixelSize;
        TextLanguage language;
        int maxWidth, maxHeight;
        bool wrap;
    };
    struct FitKeyHash {
        using is_transparent = void;
        std::size_t operator()(const FitKeyView& k) const;
        std::size_t operator()(const FitKey& k) const {
            return (*this)(FitKeyView{k.text, k.pixelSize, k.language, k.maxWidth, k.maxHeight, k.wrap});
        }
    };
    struct FitKeyEqual {
        using is_transparent = void;
        static FitKeyView View(const FitKey& k) {
            return {k.text, k.pixelSize, k.language, k.maxWidth, k.maxHeight, k.wrap};
        }
        static FitKeyView View(const FitKeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            FitKeyView x = View(a), y = View(b);
            return x.pixelSize == y.pixelSize && x.language == y.language && x.maxWidth == y.maxWidth &&
                   x.maxHeight == y.maxHeight && x.wrap == y.wrap && x.text == y.text;
        }
    };

    bool HasFace(int pixelSize, TextLanguage language);
    // RenderImage into `image`, whose storage is reused; false (image untouched) when nothing
    // is drawn.
    bool RenderInto(std::string_view text, int pixelSize, TextLanguage language, TextAlign align,
                    RgbaImage& image);

    std::shared_ptr<TextRasteriser> glyphs_;
    std::uint64_t frame_ = 0;
    std::size_t texturesMade_ = 0;
    // The caches' nodes come from a pool that takes back what eviction frees, and the scratch
    // buffers below keep their storage: a label that shows a new text (the move counter) makes
    // its texture without a heap allocation once the caches are warm.
#if TUMBRIX_TEXT_NODE_POOL
    std::pmr::unsynchronized_pool_resource nodes_;
    template <class K, class V, class H, class E>
    using NodeMap = std::pmr::unordered_map<K, V, H, E>;
#define TUMBRIX_TEXT_NODES \
    { &nodes_ }
#else
    // A library without memory resources (the browser build's): plain maps, so a new text costs
    // its nodes there.
    template <class K, class V, class H, class E>
    using NodeMap = std::unordered_map<K, V, H, E>;
#define TUMBRIX_TEXT_NODES \
    {}
#endif
    NodeMap<Key, Entry, KeyHash, KeyEqual> entries_ TUMBRIX_TEXT_NODES;
    RgbaImage scratchImage_, scratchFlipped_;
    std::string scratchText_;
    // Looked up without making a key, so a label drawn again allocates nothing.
    NodeMap<FitKey, FittedText, FitKeyHash, FitKeyEqual> fitted_ TUMBRIX_TEXT_NODES;
#undef TUMBRIX_TEXT_NODES
};

}  // namespace platform::gl
