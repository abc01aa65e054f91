/*
 * Loads terrain heights from a PNG or a headerless square of 16-bit samples, chosen by file
 * extension in any letter case, and scales them to the range 0 to 1. Both readers refuse sides
 * under 2 or over kMaxSide and keep the samples in file order. A failure returns null with a
 * message that starts with the file path.
 */
#include "engine/physics/height_map.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include <png.h>

#include "engine/core/assets.h"

namespace eng {

namespace {

const bool kHeightMapLoaderRegistered = [] {
    Assets::registerLoader<HeightMap>(
        [](const std::filesystem::path& file, std::string& error) { return loadHeightMap(file, error); });
    return true;
}();

// Refuses images far beyond any terrain we ship, so a corrupt header cannot ask for gigabytes.
constexpr uint32_t kMaxSide = 8192;

std::shared_ptr<HeightMap> loadPng(const std::filesystem::path& file, std::string& error) {
    png_image image{};
    // libpng checks this field, and expects the rest to be zeroed, before it will read the header.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = file.string() + ": " + image.message;
        return nullptr;
    }
    // At this point only the header has been read, so a bad size is refused before the pixel
    // buffers are allocated.
    if (image.width < 2 || image.height < 2 || image.width > kMaxSide || image.height > kMaxSide) {
        // The begin call left reader state attached to image, which has to be freed when leaving
        // without the final read.
        png_image_free(&image);
        error = file.string() + ": a height map must be 2 to " + std::to_string(kMaxSide) + " pixels a side";
        return nullptr;
    }
    // Heights are data, not colour: read grey at the file's own depth, so libpng applies no
    // gamma conversion (it would for 8-bit samples read as 16-bit, or the other way round).
    const bool sixteenBit = (image.format & PNG_FORMAT_FLAG_LINEAR) != 0;
    image.format = sixteenBit ? PNG_FORMAT_LINEAR_Y : PNG_FORMAT_GRAY;
    const size_t count = size_t(image.width) * image.height;
    // Just one of the two buffers gets a size, matching the sample width requested above; the
    // other stays empty.
    std::vector<uint16_t> wide(sixteenBit ? count : 0);
    std::vector<uint8_t> narrow(sixteenBit ? 0 : count);
    void* buffer = sixteenBit ? static_cast<void*>(wide.data()) : static_cast<void*>(narrow.data());
    // A row stride of 0 means tightly packed rows, which is what count allows for.
    if (!png_image_finish_read(&image, nullptr, buffer, 0, nullptr)) {
        error = file.string() + ": " + image.message;
        png_image_free(&image);
        return nullptr;
    }
    auto map = std::make_shared<HeightMap>();
    map->columns = int(image.width);
    map->rows = int(image.height);
    map->heights.resize(count);
    // Dividing by the largest sample value makes full white exactly 1 at either depth; an 8-bit 51
    // becomes 0.2.
    for (size_t i = 0; i < count; ++i)
        map->heights[i] = sixteenBit ? float(wide[i]) / 65535.0f : float(narrow[i]) / 255.0f;
    return map;
}

std::shared_ptr<HeightMap> loadRaw16(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return nullptr;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t samples = bytes.size() / 2;
    // The file has no header, so the side comes from its length. Rounding the root and squaring it
    // back exposes sizes that are not square: 132098 bytes are 66049 samples, side 257, while
    // 132100 bytes also round to 257 but fail the check.
    const auto side = static_cast<size_t>(std::lround(std::sqrt(double(samples))));
    if (bytes.size() % 2 != 0 || side < 2 || side > kMaxSide || side * side != samples) {
        error = file.string() + ": a raw height map holds a square of 16-bit samples (" +
                std::to_string(bytes.size()) + " bytes is not one)";
        return nullptr;
    }
    auto map = std::make_shared<HeightMap>();
    map->columns = map->rows = int(side);
    map->heights.resize(samples);
    // Samples are stored low byte first and combined by hand, so the result does not depend on the
    // machine's byte order: bytes 0x00 0x80 give 32768, about 0.5.
    for (size_t i = 0; i < samples; ++i)
        map->heights[i] = float(bytes[2 * i] | (bytes[2 * i + 1] << 8)) / 65535.0f;
    return map;
}

} // namespace

std::shared_ptr<HeightMap> loadHeightMap(const std::filesystem::path& file, std::string& error) {
    std::string ext = file.extension().string();
    // Taking unsigned char matters because tolower is undefined for negative values, which a plain
    // char can hold.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".png") return loadPng(file, error);
    if (ext == ".raw" || ext == ".r16") return loadRaw16(file, error);
    error = file.string() + ": height maps are .png, .raw or .r16 files";
    return nullptr;
}

} // namespace eng
