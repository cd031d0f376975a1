// PNG encode and decode for RgbaImage through stb_image / stb_image_write (Debian's libstb holds
// the implementations). Failures log one RENDER line and return an empty result; nothing throws.
// Files are read and written whole; no streaming, no colour management.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/render/Renderer.h"

namespace platform {

// The renderer's read-back (rows bottom-up) as a picture (rows top-down).
RgbaImage FromBottomUp(const PixelImage& pixels);

// PNG bytes of the image, or empty when the image is empty or encoding fails.
std::vector<std::uint8_t> EncodePng(const RgbaImage& image);

// Creates or empties `path` and writes the PNG. False (and one log line) on any failure.
bool WritePng(const std::string& path, const RgbaImage& image);
bool WritePng(const std::string& path, const PixelImage& pixels);

// Decodes PNG (or any format stb_image reads) to RGBA. `what` names the source in the log line.
// Images wider or taller than kMaxImageSide are refused rather than allocated.
inline constexpr int kMaxImageSide = 8192;
std::optional<RgbaImage> DecodeImage(std::span<const std::uint8_t> bytes, const std::string& what);
std::optional<RgbaImage> LoadImageFile(const std::string& path);

}  // namespace platform
