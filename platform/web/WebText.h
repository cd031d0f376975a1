// The browser build's glyphs: one font file per language (Generated/Fonts/text-en.ttf,
// text-zh-tw.otf, text-zh-cn.otf, cut at build time to the glyphs the game's texts use), drawn
// with stb_truetype. Sized as the desktop sizes its faces (the pixel size is the em), with
// advances and kerning summed for a line's width, so labels fit alike on both. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/TextRasteriser.h"

namespace platform::web {

using gl::TextAlign;
using gl::TextLanguage;

class WebText : public gl::TextRasteriser {
public:
    // `fonts`: the folder that holds the three font files.
    explicit WebText(std::filesystem::path fonts);
    ~WebText() override;

    // The file a language's face is read from.
    static const char* FontFileName(TextLanguage language);

    bool HasFace(int pixelSize, TextLanguage language) override;
    int LineWidth(std::string_view line, int pixelSize, TextLanguage language) override;
    int LineSkip(int pixelSize, TextLanguage language) override;
    bool Render(std::string_view text, int pixelSize, TextLanguage language, TextAlign align,
                RgbaImage& image) override;
    bool HasGlyph(std::uint32_t codePoint, int pixelSize, TextLanguage language) override;

private:
    struct Face;
    Face* FaceOf(TextLanguage language);

    std::filesystem::path folder_;
    std::unique_ptr<Face> faces_[3];
    bool looked_[3] = {false, false, false};
    std::vector<std::uint8_t> glyph_;  // one glyph's coverage, kept for its storage
};

}  // namespace platform::web
