// Pictures in memory, PNG in and out through stb_image / stb_image_write.
#include "engine/render/Image.h"

#include "engine/core/FileOutput.h"
#include "engine/core/Log.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cassert>
#include <cstring>

namespace engine {

// Keeps pictures as tightly packed RGBA, four bytes a pixel, and moves them in and out of PNG
// files and raw buffers. The constructor clamps negative sizes to zero and sizes the buffer, and
// both loaders go through it before copying their data in, so the buffer holds width * height * 4
// bytes. Failed loads and writes are logged and reported as an empty optional or false, while
// pixel access relies on the caller for valid coordinates.
Image::Image(int width, int height, glm::u8vec4 fill)
    : width(std::max(0, width)), height(std::max(0, height)),
      pixels(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height) * 4) {
    for (std::size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], &fill, 4);
}

std::optional<Image> Image::LoadPng(const std::string& path) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // The last argument makes stb convert to four channels whatever the file holds; channels
    // receives the file's own count and is not needed further.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        Log::Error("Picture {0} could not be read: {1}", path, stbi_failure_reason());
        return std::nullopt;
    }
    Image image(w, h);
    std::memcpy(image.pixels.data(), data, image.pixels.size());
    stbi_image_free(data);
    return image;
}

std::optional<Image> Image::FromRgba(int width, int height, const std::uint8_t* rgba, std::size_t byteCount) {
    // Negative sides are clamped first, since converting them to size_t would wrap to a huge
    // count.
    const std::size_t expected = static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height)) * 4;
    if (width <= 0 || height <= 0 || rgba == nullptr || byteCount != expected) {
        Log::Error("RGBA picture of {0}x{1} needs {2} bytes, was given {3}", width, height, expected, byteCount);
        return std::nullopt;
    }
    Image image(width, height);
    std::memcpy(image.pixels.data(), rgba, expected);
    return image;
}

bool Image::WritePng(const std::string& path, std::string* error) const {
    // Encoded in memory first: stb's own file writer does not check its writes, so a full disk
    // would leave a cut-off file that reads as written.
    std::string png;
    // Without captures the lambda converts to the plain function pointer stb wants, so the string
    // travels through context. It appends because the data may come in several pieces.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    std::string why;
    // The last argument is the distance between rows in bytes.
    if (IsEmpty() || stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4) == 0)
        why = "cannot write " + path + ": the picture cannot be encoded";
    else
        WriteFileAtomically(path, png, why);
    // An empty why stands for success of both the encoding and the file write.
    if (why.empty()) return true;
    Log::Error("Picture {0} could not be written: {1}", path, why);
    if (error) *error = why;
    return false;
}

glm::u8vec4 Image::Pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width && y < height);
    // Widened before multiplying so that large pictures do not overflow int. In a picture 10 wide,
    // pixel (3, 2) starts at (2 * 10 + 3) * 4 = 92.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

void Image::SetPixel(int x, int y, glm::u8vec4 value) {
    assert(x >= 0 && y >= 0 && x < width && y < height);
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    std::memcpy(&pixels[at], &value, 4);
}

void Image::FlipVertically() {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> scratch(row);
    // The two ends move towards each other: of five rows, 0 swaps with 4 and 1 with 3, and row 2
    // stays. With no rows, bottom starts at -1 and nothing runs.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = &pixels[static_cast<std::size_t>(top) * row];
        std::uint8_t* b = &pixels[static_cast<std::size_t>(bottom) * row];
        std::memcpy(scratch.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, scratch.data(), row);
    }
}

}  // namespace engine
