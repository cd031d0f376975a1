// PNG through stb: encode to memory, write with stdio, decode from memory with a size check
// made before stb allocates the pixels.
#include "platform/image/PngCodec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/runtime/Log.h"

namespace platform {
namespace {
// One engine-log line under the tag "Render" (where the drawing code logs its image failures too).
__attribute__((format(printf, 1, 2))) void RenderLog(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    const int wrote = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // vsnprintf returns the length the full text would have had. A 1500-character message is
    // therefore cut to the 1023 that fit, and a formatting error (negative) logs an empty line.
    std::size_t length = wrote > 0 ? static_cast<std::size_t>(wrote) : 0;
    if (length >= sizeof line) length = sizeof line - 1;
    platform::Log("Render", std::string_view(line, length));
}

// Write callback for stb, which may deliver the PNG in several pieces; `context` is the output
// vector of EncodePng, and each piece goes on its end.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

// Gives an empty image when the size is not positive or the byte count does not match it, so the
// row copies stay inside both buffers. For 2x3 pixels a row is 8 bytes, and source row 0, the
// bottom one, lands at byte 16.
RgbaImage FromBottomUp(const PixelImage& pixels) {
    RgbaImage image;
    const std::size_t rowBytes = static_cast<std::size_t>(std::max(pixels.width, 0)) * 4;
    if (pixels.width <= 0 || pixels.height <= 0 || pixels.rgba.size() != rowBytes * pixels.height)
        return image;
    image.width = pixels.width;
    image.height = pixels.height;
    image.pixels.resize(pixels.rgba.size());
    for (int row = 0; row < pixels.height; ++row) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(pixels.height - 1 - row) * rowBytes,
                    pixels.rgba.data() + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    }
    return image;
}

// An empty result is the failure signal that WritePng tests for.
std::vector<std::uint8_t> EncodePng(const RgbaImage& image) {
    std::vector<std::uint8_t> out;
    if (image.Empty()) {
        RenderLog("png: nothing to encode (empty image)");
        return out;
    }
    if (!stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.pixels.data(),
                                image.width * 4)) {
        RenderLog("png: encoding a %dx%d image failed", image.width, image.height);
        // stb may have delivered some bytes before failing; clearing them keeps a partial PNG from
        // passing as a result.
        out.clear();
    }
    return out;
}

bool WritePng(const std::string& path, const RgbaImage& image) {
    // Encoding comes before fopen, because "wb" truncates: a picture that cannot be encoded leaves
    // an existing file as it was.
    std::vector<std::uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        RenderLog("png: [%s] cannot open for writing: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, since buffered bytes may fail only when they are flushed there.
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) RenderLog("png: [%s] write failed", path.c_str());
    return ok;
}

bool WritePng(const std::string& path, const PixelImage& pixels) {
    return WritePng(path, FromBottomUp(pixels));
}

std::optional<RgbaImage> DecodeImage(std::span<const std::uint8_t> bytes, const std::string& what) {
    // stb takes the length as an int, so a larger buffer is turned away before the cast. `what`
    // serves only as the label in the log lines.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        RenderLog("image: [%s] no data", what.c_str());
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    const auto length = static_cast<int>(bytes.size());
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
        RenderLog("image: [%s] not a readable image: %s", what.c_str(), stbi_failure_reason());
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        RenderLog("image: [%s] size %dx%d refused (limit %d)", what.c_str(), w, h, kMaxImageSide);
        return std::nullopt;
    }
    // The final 4 asks stb for RGBA whatever the file holds, so the buffer is w * h * 4 bytes even
    // for a grey picture; `channels` reports the file's own count.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!data) {
        RenderLog("image: [%s] decoding failed: %s", what.c_str(), stbi_failure_reason());
        return std::nullopt;
    }
    RgbaImage image;
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    // The pixels were copied into the vector above, so stb's own buffer has to be released here.
    stbi_image_free(data);
    return image;
}

std::optional<RgbaImage> LoadImageFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        RenderLog("image: [%s] cannot open: %s", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[16384];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
        // Tested after each chunk of 16 KiB, so memory use passes the limit by at most about one
        // chunk. A file of exactly 64 MiB is still accepted.
        if (bytes.size() > (64u << 20)) {
            std::fclose(file);
            RenderLog("image: [%s] larger than 64 MiB, refused", path.c_str());
            return std::nullopt;
        }
    }
    std::fclose(file);
    // An empty file arrives here with no bytes and is reported by DecodeImage, with the path as
    // its label.
    return DecodeImage(bytes, path);
}

}  // namespace platform
