/*
 * Reads just enough of a PNG to learn its pixel size, and registers that loader with the asset
 * registry during static initialization.
 */
#include "engine/ui/sprite.h"

#include "engine/core/assets.h"

#include <fstream>

namespace eng {
namespace {

uint32_t bigEndian32(const unsigned char* p) {
    // The most significant byte comes first: 0, 0, 1, 0 reads as 256.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

std::shared_ptr<Sprite> loadSprite(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return nullptr;
    }
    // Covers the 8-byte signature, the first chunk's length and type, then width at offset 16 and
    // height at offset 20.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A file shorter than the header fails here as well, before any size is read.
    if (in.gcount() != sizeof header || !std::equal(signature, signature + 8, header) ||
        std::string(reinterpret_cast<char*>(header + 12), 4) != "IHDR") {
        error = file.string() + " is not a PNG image";
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->path = file.string();
    s->width = static_cast<int>(bigEndian32(header + 16));
    s->height = static_cast<int>(bigEndian32(header + 20));
    return s;
}

struct SpriteLoaderRegistration {
    SpriteLoaderRegistration() { registerSpriteLoader(); }
} registration;

}  // namespace

void registerSpriteLoader() { Assets::registerLoader<Sprite>(loadSprite); }

}  // namespace eng
