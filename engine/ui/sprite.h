#pragma once
// A sprite: an image file under content/ (PNG), known by path and pixel size. The renderer
// loads the pixels; the UI only needs the size (for preserving aspect) and the path.

#include <string>

namespace eng {

struct Sprite {
    std::string path;
    int width = 0;
    int height = 0;
};

// Registers the sprite loader with the asset registry (PNG header only).
void registerSpriteLoader();

}  // namespace eng
