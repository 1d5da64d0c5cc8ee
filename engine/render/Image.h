// An RGBA8 picture in memory, rows from the top down (PNG order): loaded from PNG, made from
// raw pixels, read back from a rendered frame, written as PNG.
#pragma once

#include <glm/ext/vector_uint4_sized.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    Image() = default;
    Image(int width, int height, glm::u8vec4 fill = glm::u8vec4(0));

    // Null (with an error log) when the file is missing or not a picture stb_image reads.
    static std::optional<Image> LoadPng(const std::string& path);
    // Width * height * 4 bytes, rows from the top; null (error log) when the size is wrong.
    static std::optional<Image> FromRgba(int width, int height, const std::uint8_t* rgba, std::size_t byteCount);

    // Writes the file whole or not at all (through a temporary file beside it). False, with an
    // error log and the reason in error when asked ("cannot write shot.png: No space left on
    // device"), when it cannot be written.
    bool WritePng(const std::string& path, std::string* error = nullptr) const;

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsEmpty() const { return width == 0 || height == 0; }
    // (0, 0) is the top-left pixel. No bounds check beyond an assertion.
    glm::u8vec4 Pixel(int x, int y) const;
    void SetPixel(int x, int y, glm::u8vec4 value);
    const std::vector<std::uint8_t>& Bytes() const { return pixels; }
    std::vector<std::uint8_t>& Bytes() { return pixels; }
    void FlipVertically();

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace engine
