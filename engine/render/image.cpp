/*
 * Keeps a picture as one tightly packed byte buffer of width * height * 4 and moves it to and from
 * PNG files through libpng. Single pixels travel as a packed 32-bit word copied byte for byte into
 * that buffer. Loading and saving share one error route: pngError stores libpng's message and
 * jumps back to the setjmp of the running function, which destroys the libpng structs and fills
 * the caller's error text.
 */
#include "engine/render/image.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <png.h>

namespace eng::gfx {

uint32_t packRgba8(const Color& c) {
    // Clamps first, then adds 0.5 so that the truncating cast rounds to nearest: 0.5 gives 127.5 +
    // 0.5 = 128, and 1.7 is held at 255.
    auto channel = [](float v) -> uint32_t {
        v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        return static_cast<uint32_t>(v * 255.0f + 0.5f);
    };
    // Red takes the lowest byte, so on a little-endian machine the word lies in memory as r, g, b,
    // a. Opaque red is 0xff0000ff.
    return channel(c.r) | (channel(c.g) << 8) | (channel(c.b) << 16) | (channel(c.a) << 24);
}

Color unpackRgba8(uint32_t p) {
    return {(p & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, ((p >> 16) & 0xff) / 255.0f,
            ((p >> 24) & 0xff) / 255.0f};
}

Image::Image(int width, int height, uint32_t fill) : width_(width), height_(height) {
    if (width_ < 0 || height_ < 0) width_ = height_ = 0;
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4)
        std::memcpy(&pixels_[i], &fill, 4);
}

uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    uint32_t p;
    // Rows have no padding: in a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    std::memcpy(&p, &pixels_[(static_cast<size_t>(y) * width_ + x) * 4], 4);
    return p;
}

void Image::setPixel(int x, int y, uint32_t rgba8) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::memcpy(&pixels_[(static_cast<size_t>(y) * width_ + x) * 4], &rgba8, 4);
}

void Image::flipVertically() {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Each step swaps two rows, so half the height is enough: with height 5, rows 0 and 1 trade
    // with 4 and 3, and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = &pixels_[y * row];
        uint8_t* b = &pixels_[(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// libpng reports errors through longjmp; keep the message for the caller.
void pngError(png_structp png, png_const_charp message) {
    // The pointer is the pngMessage string given when the struct was created. libpng requires that
    // an error handler doesn't return, hence the jump at the end.
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text) *text = message;
    png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) {}

} // namespace

Image Image::loadPng(const std::string& path, std::string* error) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        setError(error, path + ": cannot open (" + std::strerror(errno) + ")");
        return {};
    }
    png_byte signature[8];
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        setError(error, path + ": not a PNG file");
        return {};
    }
    std::string pngMessage;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &pngMessage, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        setError(error, path + ": out of memory");
        return {};
    }
    Image image;
    std::vector<png_bytep> rows;
    // Returns 0 at first and nonzero when pngError jumps back here, so it has to be set up before
    // the reading calls below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        setError(error, path + ": broken PNG (" + pngMessage + ")");
        return {};
    }
    png_init_io(png, file.get());
    // The signature check already consumed these 8 bytes, so libpng must not look for them again.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    // The cap bounds the pixel buffer at 16384 * 16384 * 4 bytes, which is 1 GiB.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        png_destroy_read_struct(&png, &info, nullptr);
        setError(error, path + ": unsupported PNG size " + std::to_string(w) + "x" + std::to_string(h));
        return {};
    }
    // Normalise every colour type and depth to 8-bit RGBA.
    const int colorType = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    // Transparency from a tRNS chunk becomes a real alpha channel; the filler below then reaches
    // only images that still have no alpha, and makes them opaque.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Must follow all the transform requests, because it fixes the row layout: from here a row
    // takes w * 4 bytes, as the row pointers expect.
    png_read_update_info(png, info);

    image = Image(static_cast<int>(w), static_cast<int>(h));
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = image.data() + static_cast<size_t>(y) * w * 4;
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file cut off after its pixels still fails as broken.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

bool Image::writePng(const std::string& path, std::string* error) const {
    if (empty()) {
        setError(error, path + ": nothing to write (empty image)");
        return false;
    }
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        setError(error, path + ": cannot create (" + std::strerror(errno) + ")");
        return false;
    }
    std::string pngMessage;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngMessage, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        setError(error, path + ": out of memory");
        return false;
    }
    std::vector<png_bytep> rows(height_);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        setError(error, path + ": cannot write PNG (" + pngMessage + ")");
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height_; ++y)
        rows[y] = const_cast<png_bytep>(pixels_.data() + static_cast<size_t>(y) * width_ * 4);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // stdio may still hold the last bytes, so a full disk can show up only here; without the check
    // the call would report success.
    if (std::fflush(file.get()) != 0) {
        setError(error, path + ": write failed (" + std::strerror(errno) + ")");
        return false;
    }
    return true;
}

} // namespace eng::gfx
