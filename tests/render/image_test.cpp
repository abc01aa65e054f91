// PNG files in and out, and the errors a bad file gives.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/render/image.h"

namespace eng::gfx {
namespace {

// Only builds the path and creates nothing, which is why the same helper can also name a file that
// is meant to be missing.
std::string tempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

TEST(Image, PngRoundTripKeepsEveryPixel) {
    Image image(37, 11); // odd sizes catch row-stride mistakes
    // Each channel gets its own pattern and stays below 256, so none spills into the next: at most
    // 36 * 7 = 252, 10 * 23 = 230, 47 for x ^ y, and 236 for alpha. Swapped channels, rows or
    // columns therefore change some pixel.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(
                x, y, static_cast<uint32_t>(x * 7 | (y * 23) << 8 | (x ^ y) << 16 | (200 + x % 50) << 24));
    const std::string path = tempPath("render_image_roundtrip.png");
    std::string error;
    ASSERT_TRUE(image.writePng(path, &error)) << error;
    const Image back = Image::loadPng(path, &error);
    // The sizes are asserted first because the loop below compares pixel by pixel over the
    // original's extent.
    ASSERT_EQ(back.width(), 37) << error;
    ASSERT_EQ(back.height(), 11);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(back.pixel(x, y), image.pixel(x, y)) << x << "," << y;
    std::remove(path.c_str());
}

TEST(Image, BadFilesAreReportedNotCrashedOn) {
    const std::string garbage = tempPath("render_image_garbage.png");
    std::ofstream(garbage) << "definitely not a png";
    const std::string truncated = tempPath("render_image_truncated.png");
    {
        Image(64, 64, 0xff00ff00u).writePng(truncated);
        // Sixty bytes keep the 8-byte PNG signature and the 25-byte header chunk, so the loader
        // recognises the format and has to fail later, when the image data runs out.
        std::filesystem::resize_file(truncated, 60);
    }
    for (const std::string& path : {garbage, truncated, tempPath("render_image_missing.png")}) {
        std::string error;
        const Image image = Image::loadPng(path, &error);
        EXPECT_TRUE(image.empty()) << path;
        // rfind with position 0 can only match at the very start, so this is a prefix test.
        EXPECT_EQ(error.rfind(path, 0), 0u) << "the error names the file: " << error;
    }
    std::string error;
    EXPECT_FALSE(Image(4, 4).writePng("/nonexistent/dir/out.png", &error));
    EXPECT_FALSE(error.empty());
    // An image without pixels must be refused even though the path itself can be written.
    EXPECT_FALSE(Image().writePng(tempPath("render_image_empty.png"), &error));
    std::remove(garbage.c_str());
    std::remove(truncated.c_str());
}

TEST(Image, PixelAccessOutsideIsHarmless) {
    Image image(2, 2, 0x11223344u);
    EXPECT_EQ(image.pixel(1, 1), 0x11223344u);
    EXPECT_EQ(image.pixel(-1, 0), 0u);
    EXPECT_EQ(image.pixel(2, 0), 0u);
    image.setPixel(5, 5, 0); // ignored
    image.setPixel(0, 1, 0xaabbccddu);
    // The pixel written at (0, 1) in the bottom row of this 2 x 2 image must come out at (0, 0).
    image.flipVertically();
    EXPECT_EQ(image.pixel(0, 0), 0xaabbccddu);
    // Packed colours hold red in the lowest byte and alpha in the highest, so opaque red is
    // 0xff0000ff.
    EXPECT_EQ(packRgba8({1, 0, 0, 1}), 0xff0000ffu);
    EXPECT_EQ(unpackRgba8(0xff0000ffu), Color(1, 0, 0, 1));
}

} // namespace
} // namespace eng::gfx
