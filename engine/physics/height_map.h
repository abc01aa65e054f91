#pragma once

// A grid of heights from 0 to 1 for terrain colliders, loaded from content/ (scene fields of
// type AssetRef<HeightMap>) or filled in code. Files: a grey PNG (8 or 16 bits; colour images
// are read as their grey level) or a .raw/.r16 file of 16-bit little-endian samples forming a
// square. Image row r becomes grid row r, at z = r * cell size.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct HeightMap {
    int columns = 0;            // along X
    int rows = 0;               // along Z
    std::vector<float> heights; // rows * columns, row by row, each 0..1

    bool valid() const {
        return columns >= 2 && rows >= 2 && heights.size() == size_t(columns) * size_t(rows);
    }
};

// By extension: .png, .raw or .r16. Null with a message for anything else or a bad file.
std::shared_ptr<HeightMap> loadHeightMap(const std::filesystem::path& file, std::string& error);

} // namespace eng
