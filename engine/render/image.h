#pragma once
// An RGBA8 picture in memory: generated pixel data, PNG files, screenshots.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/render_types.h"

namespace eng::gfx {

class Image {
public:
    Image() = default;
    // A width x height picture filled with one colour.
    Image(int width, int height, uint32_t fillRgba8 = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // Rows top to bottom, 4 bytes per pixel (r, g, b, a).
    const uint8_t* data() const { return pixels_.data(); }
    uint8_t* data() { return pixels_.data(); }
    size_t sizeBytes() const { return pixels_.size(); }

    // (0, 0) is the top-left pixel. Out-of-range reads return 0.
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t rgba8);
    Color pixelColor(int x, int y) const { return unpackRgba8(pixel(x, y)); }

    // Reads an 8- or 16-bit PNG of any colour type, converted to RGBA8. On failure the image is
    // left empty and error (if given) says why, naming the file.
    static Image loadPng(const std::string& path, std::string* error = nullptr);
    // Writes an RGBA8 PNG. Returns false with a reason when the file cannot be written.
    bool writePng(const std::string& path, std::string* error = nullptr) const;

    void flipVertically();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace eng::gfx
