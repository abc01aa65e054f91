/*
 * Turns .obj text into a triangle list and wraps it, with its bounds, as a shareable collision
 * mesh. Loading by path opens the file, parses it and hands the data to fromData, which checks the
 * indices itself because code can also call it directly. Parse errors name the text line, and the
 * file loader puts the path in front.
 */
#include "engine/physics/collision_mesh.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <glm/common.hpp>

#include "engine/core/assets.h"

namespace eng {

namespace {

// Mesh collider fields load .obj files through the asset cache.
const bool kObjLoaderRegistered = [] {
    Assets::registerLoader<CollisionMesh>([](const std::filesystem::path& file, std::string& error) {
        return loadObjCollisionMesh(file, error);
    });
    return true;
}();

// Cuts the first token off line and returns it as a view into the same text, so it lasts no longer
// than that buffer. An empty result means the line is used up. Carriage return counts as blank, so
// Windows line endings do not stick to the last token.
std::string_view nextToken(std::string_view& line) {
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    size_t end = line.find_first_of(" \t\r", start);
    if (end == std::string_view::npos) end = line.size();
    std::string_view token = line.substr(start, end - start);
    line.remove_prefix(end);
    return token;
}

bool parseFloat(std::string_view token, float& out) {
    if (token.empty()) return false;
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, out);
    // Requires the whole token to be consumed, so "1.5x" is refused instead of read as 1.5.
    return ec == std::errc() && ptr == end;
}

// The position index of a face corner ("7", "7/2", "7//3", "-1/..."), zero-based.
bool parseCorner(std::string_view token, size_t vertexCount, uint32_t& out) {
    const std::string_view position = token.substr(0, token.find('/'));
    long long index = 0;
    const char* end = position.data() + position.size();
    auto [ptr, ec] = std::from_chars(position.data(), end, index);
    if (ec != std::errc() || ptr != end || index == 0) return false;
    // File indices start at 1, and negative ones count back from the vertices read so far: with 8
    // vertices, 7 becomes 6 and -1 becomes 7. A face naming a vertex that comes later in the file
    // fails the range check.
    const long long resolved = index > 0 ? index - 1 : static_cast<long long>(vertexCount) + index;
    if (resolved < 0 || resolved >= static_cast<long long>(vertexCount)) return false;
    out = static_cast<uint32_t>(resolved);
    return true;
}

} // namespace

std::shared_ptr<CollisionMesh> CollisionMesh::fromData(MeshData data) {
    if (data.vertices.empty() || data.indices.empty() || data.indices.size() % 3 != 0) return nullptr;
    for (uint32_t index : data.indices)
        if (index >= data.vertices.size()) return nullptr;
    auto result = std::make_shared<CollisionMesh>();
    // Starts from a real vertex, since starting from zero would stretch the bounds of a mesh away
    // from the origin.
    result->boundsMin = result->boundsMax = data.vertices.front();
    for (const glm::vec3& v : data.vertices) {
        result->boundsMin = glm::min(result->boundsMin, v);
        result->boundsMax = glm::max(result->boundsMax, v);
    }
    // Moves the data last, because the loops above still read it.
    result->mesh = std::make_shared<const MeshData>(std::move(data));
    return result;
}

bool parseObjMesh(std::istream& in, MeshData& out, std::string& error) {
    out = MeshData{};
    std::string text;
    std::vector<uint32_t> corners;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        std::string_view line = text;
        const std::string_view keyword = nextToken(line);
        // Compares the whole keyword, so "vn" and "vt" lines are skipped and do not shift the
        // position indices.
        if (keyword == "v") {
            glm::vec3 v;
            for (int i = 0; i < 3; ++i)
                if (!parseFloat(nextToken(line), v[i])) {
                    error = "line " + std::to_string(lineNumber) + ": malformed vertex";
                    return false;
                }
            out.vertices.push_back(v);
        } else if (keyword == "f") {
            corners.clear();
            for (std::string_view token = nextToken(line); !token.empty(); token = nextToken(line)) {
                uint32_t index = 0;
                if (!parseCorner(token, out.vertices.size(), index)) {
                    error = "line " + std::to_string(lineNumber) + ": bad vertex index '" +
                            std::string(token) + "'";
                    return false;
                }
                corners.push_back(index);
            }
            if (corners.size() < 3) {
                error = "line " + std::to_string(lineNumber) + ": a face needs at least three corners";
                return false;
            }
            // Fans around the first corner, giving two triangles fewer than corners: 0 1 2 3
            // becomes 0 1 2 and 0 2 3.
            for (size_t i = 1; i + 1 < corners.size(); ++i)
                out.indices.insert(out.indices.end(), {corners[0], corners[i], corners[i + 1]});
        }
    }
    if (out.indices.empty()) {
        error = "no faces";
        return false;
    }
    return true;
}

std::shared_ptr<CollisionMesh> loadObjCollisionMesh(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return nullptr;
    }
    MeshData data;
    if (!parseObjMesh(in, data, error)) {
        error = file.string() + ": " + error;
        return nullptr;
    }
    // A successful parse already meets the checks in fromData, so they cannot yield null without a
    // message here.
    return CollisionMesh::fromData(std::move(data));
}

} // namespace eng
