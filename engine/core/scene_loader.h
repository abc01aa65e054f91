#pragma once
// Builds object trees from scene and template files through the reflected fields.
//
// An object entry:
//   { "name": "Door", "tag": "Finish", "layer": 3 | "Enemies", "active": true,
//     "position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z],
//     "components": [ { "type": "Door", "enabled": true, "openAngle": 90 } ],
//     "children": [ ... ] }
// or an instance of a template, with overrides by "childPath:Type.field" ("Type.field" for
// the template's root, "childPath:active" for an object's active flag):
//   { "template": "Enemy", "name": "Enemy 1", "position": [...],
//     "overrides": { "Gun:GunScript.damage": 12 }, "components": [...], "children": [...] }
//
// Trees are built uncommitted: nothing runs and nothing is indexed until the caller commits
// them, so a file with errors is dropped without side effects.

#include "engine/core/field_codec.h"

#include <filesystem>
#include <string>
#include <vector>

namespace eng {

class World;

class SceneLoader {
public:
    SceneLoader(World& world, ReadContext& ctx) : world_(world), ctx_(ctx) {}

    // Reads a JSON file; on failure error names the file and the position.
    static bool parseFile(const std::filesystem::path& file, Json& out, std::string& error);

    // Builds every entry of an array of object entries as uncommitted roots.
    void buildRoots(const Json& entries, std::vector<SceneObject*>& roots);
    // Builds one entry under parent (nullptr: a root). Returns nullptr when it cannot exist.
    SceneObject* buildObject(const Json& entry, SceneObject* parent, int depth = 0);

private:
    SceneObject* buildPlain(const Json& entry, SceneObject* parent, int depth);
    SceneObject* buildFromTemplate(const Json& entry, SceneObject* parent, int depth);
    void applyObjectProperties(const Json& entry, SceneObject& o);
    void buildComponents(const Json& list, SceneObject& o);
    void readComponentFields(const Json& entry, Component& c);
    void buildChildren(const Json& list, SceneObject& o, int depth);
    void applyOverrides(const Json& overrides, SceneObject& root);
    std::string pathOf(const SceneObject& o) const;

    World& world_;
    ReadContext& ctx_;
};

} // namespace eng
