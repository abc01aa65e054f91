/*
 * Reads OBJ text in one pass into an indexed triangle mesh. Positions, UVs and normals collect in
 * separate lists, and each face corner picks from them by index; corners with the same three
 * indices share one output vertex. Faces can refer only to elements on earlier lines, since
 * indices are checked against the lists as they stand. The mesh is built locally and moved to the
 * caller at the end, so a failed parse leaves the output untouched.
 */
#include "engine/render/obj_loader.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace eng::gfx {

namespace {

// Walks one line word by word. An empty word means the line is used up, which the face loop relies
// on to stop.
struct Cursor {
    std::string_view rest;

    void skipSpace() {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
            rest.remove_prefix(1);
    }
    std::string_view word() {
        skipSpace();
        size_t n = 0;
        while (n < rest.size() && rest[n] != ' ' && rest[n] != '\t')
            ++n;
        std::string_view w = rest.substr(0, n);
        rest.remove_prefix(n);
        return w;
    }
    // The whole word has to be a number: "1.5" passes, "1.5x" fails because characters are left
    // over. The word is consumed either way.
    bool number(float& out) {
        std::string_view w = word();
        if (w.empty()) return false;
        auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
        return ec == std::errc() && ptr == w.data() + w.size();
    }
};

// With count 5, "5" gives 4, "-1" gives 4 and "-5" gives 0, while "6", "-6", "0" and an empty
// string are refused. On success the result can index the list without another check.
bool parseIndex(std::string_view s, int count, int& out) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || ptr != s.data() + s.size() || value == 0) return false;
    // OBJ counts from 1; negative numbers count back from the last element read so far.
    out = value > 0 ? value - 1 : count + value;
    return out >= 0 && out < count;
}

struct Corner {
    int position = -1, uv = -1, normal = -1;
    bool operator==(const Corner&) const = default;
};
// The shifts keep the three indices mostly in separate bits. Overlap for large or -1 values only
// costs collisions, because equality still compares all three.
struct CornerHash {
    size_t operator()(const Corner& c) const {
        return std::hash<long long>()((static_cast<long long>(c.position) << 40) ^
                                      (static_cast<long long>(c.uv) << 20) ^ c.normal);
    }
};

} // namespace

bool parseObj(std::string_view text, MeshData& out, std::string* error, std::string_view sourceName) {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::unordered_map<Corner, uint32_t, CornerHash> corners;
    MeshData mesh;
    bool missingNormals = false;
    int lineNumber = 0;
    auto fail = [&](const std::string& reason) {
        if (error) *error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + reason;
        return false;
    };

    std::vector<uint32_t> face;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; then everything left is removed, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);

        Cursor cur{line};
        const std::string_view tag = cur.word();
        if (tag.empty()) continue;
        if (tag == "v" || tag == "vn") {
            glm::vec3 p;
            if (!cur.number(p.x) || !cur.number(p.y) || !cur.number(p.z))
                return fail("expected three numbers after '" + std::string(tag) + "'");
            (tag == "v" ? positions : normals).push_back(p);
        } else if (tag == "vt") {
            glm::vec2 t;
            if (!cur.number(t.x)) return fail("expected a number after 'vt'");
            // The second coordinate is optional: if absent or unreadable it counts as 0, which the
            // flip below stores as 1.
            if (!cur.number(t.y)) t.y = 0.0f;
            // OBJ puts v = 0 at the bottom of the image; ours is at the top.
            uvs.push_back({t.x, 1.0f - t.y});
        } else if (tag == "f") {
            face.clear();
            for (std::string_view w = cur.word(); !w.empty(); w = cur.word()) {
                Corner c;
                const size_t s1 = w.find('/');
                if (!parseIndex(w.substr(0, s1), static_cast<int>(positions.size()), c.position))
                    return fail("bad vertex index '" + std::string(w) + "'");
                if (s1 != std::string_view::npos) {
                    std::string_view after = w.substr(s1 + 1);
                    // For "3//7" the rest is "/7", so s2 is 0, the UV part is empty and uv stays
                    // -1, while the normal index becomes 6. A second slash with nothing after it
                    // is an error.
                    const size_t s2 = after.find('/');
                    const std::string_view uvPart = after.substr(0, s2);
                    if (!uvPart.empty() && !parseIndex(uvPart, static_cast<int>(uvs.size()), c.uv))
                        return fail("bad texture coordinate index '" + std::string(w) + "'");
                    if (s2 != std::string_view::npos &&
                        !parseIndex(after.substr(s2 + 1), static_cast<int>(normals.size()), c.normal))
                        return fail("bad normal index '" + std::string(w) + "'");
                }
                // One corner without a normal anywhere is enough to have the whole mesh flattened
                // at the end, including faces that brought their own.
                if (c.normal < 0) missingNormals = true;
                // The candidate index is the current vertex count, so it is right only if the
                // vertex is appended straight after a successful insert.
                auto [it, inserted] = corners.try_emplace(c, static_cast<uint32_t>(mesh.vertices.size()));
                if (inserted) {
                    Vertex v;
                    v.position = positions[c.position];
                    if (c.uv >= 0) v.uv = uvs[c.uv];
                    if (c.normal >= 0) v.normal = normals[c.normal];
                    mesh.vertices.push_back(v);
                }
                face.push_back(it->second);
            }
            if (face.size() < 3) return fail("a face needs at least three corners");
            // A fan around the first corner: a quad 0 1 2 3 becomes (0, 1, 2) and (0, 2, 3), and n
            // corners give n - 2 triangles. This is correct for convex polygons only.
            for (size_t i = 1; i + 1 < face.size(); ++i)
                mesh.indices.insert(mesh.indices.end(), {face[0], face[i], face[i + 1]});
        }
        // Anything else (o, g, s, usemtl, mtllib, l, p) does not change the triangles.
    }
    if (mesh.indices.empty()) {
        lineNumber = 0;
        return fail("no faces");
    }
    if (missingNormals) mesh.flatten();
    out = std::move(mesh);
    return true;
}

bool loadObj(const std::string& path, MeshData& out, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = path + ": cannot open";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // The parser works on views into this temporary string, which lives until the call returns;
    // the mesh holds no views into it.
    return parseObj(text.str(), out, error, path);
}

} // namespace eng::gfx
