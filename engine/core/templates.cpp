/*
 * Creates object trees from named JSON files or by copying an existing tree. build gets its JSON
 * through parsed, which caches documents by name, lets SceneLoader create the objects and resolves
 * references last. cloneTree follows the same order, structure first and fields second, because a
 * field may refer to an object that is created later. The codec at the end stores a template field
 * as its name.
 */
#include "engine/core/templates.h"

#include "engine/core/assets.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"

#include <nlohmann/json.hpp>

namespace eng {

Templates::Templates(World& world) : world_(world) {}
Templates::~Templates() = default;
// Frees the parsed documents, so pointers returned by parsed must not be held across this call.
// The next build reads its file again.
void Templates::clearCache() {
    parsed_.clear();
}

std::filesystem::path Templates::fileOf(std::string_view name) const {
    const std::filesystem::path rel = std::filesystem::path("templates") / (std::string(name) + ".json");
    return world_.assets().resolve(rel.string());
}

bool Templates::exists(std::string_view name) const {
    // An empty name would otherwise look for a file called just ".json".
    if (name.empty()) return false;
    const auto file = fileOf(name);
    return !file.empty() && std::filesystem::is_regular_file(file);
}

// The returned pointer belongs to the cache. Failures are not cached, so a file that appears later
// is found on the next call.
const Json* Templates::parsed(std::string_view name, std::string& error) {
    const std::string key(name);
    if (auto it = parsed_.find(key); it != parsed_.end()) return it->second.get();
    const auto file = fileOf(name);
    if (file.empty() || !std::filesystem::is_regular_file(file)) {
        error = "template '" + key + "' does not exist";
        return nullptr;
    }
    auto json = std::make_unique<Json>();
    // Parsing goes into a local document first, so a malformed file never enters the cache.
    if (!SceneLoader::parseFile(file, *json, error)) return nullptr;
    return (parsed_[key] = std::move(json)).get();
}

SceneObject* Templates::build(std::string_view name, std::vector<std::string>& errors, int depth) {
    std::string error;
    const Json* json = parsed(name, error);
    if (!json) {
        errors.push_back(error);
        return nullptr;
    }
    ReadContext ctx("templates/" + std::string(name) + ".json");
    SceneLoader loader(world_, ctx);
    SceneObject* root = loader.buildObject(*json, nullptr, depth);
    if (root) {
        // Runs once the whole tree exists, so a reference may name an object that comes later in
        // the file. An empty path means the root, as "." does.
        ctx.resolveDeferred([root](std::string_view path) -> SceneObject* {
            if (path.empty() || path == ".") return root;
            Transform* t = root->transform().find(path);
            return t ? &t->object() : nullptr;
        });
    }
    // Tested after resolving, so errors from building and from references are reported together. A
    // single error discards the whole tree.
    if (!ctx.ok()) {
        errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
        world_.discardUncommitted(root);
        return nullptr;
    }
    return root;
}

namespace {
// First pass of cloneTree: creates objects depth first, parents before children. It records old
// and new addresses in map, and component pairs whose fields are still to be copied.
SceneObject* copyStructure(World& world, SceneObject& src, SceneObject* parent, CloneMap& map,
                           std::vector<std::pair<Component*, Component*>>& pairs) {
    SceneObject* dst = world.newObject(src.name());
    map.map[&src] = dst;
    if (parent) dst->transform().setParent(&parent->transform(), false);
    dst->setTag(src.tag());
    dst->setLayer(src.layer());
    dst->setActive(src.activeSelf());
    dst->transform().setLocalPosition(src.transform().localPosition());
    dst->transform().setLocalRotation(src.transform().localRotation());
    dst->transform().setLocalScale(src.transform().localScale());
    for (const auto& c : src.components()) {
        // An abstract type cannot be instantiated, so such a component gets neither a copy nor a
        // map entry.
        if (c->type().isAbstract()) continue;
        Component* copy = dst->addComponent(c->type());
        copy->setEnabled(c->enabled());
        map.map[c.get()] = copy;
        pairs.emplace_back(c.get(), copy);
    }
    for (Transform* t : src.transform().children())
        copyStructure(world, t->object(), dst, map, pairs);
    return dst;
}
} // namespace

SceneObject* Templates::cloneTree(SceneObject& original) {
    CloneMap map;
    std::vector<std::pair<Component*, Component*>> pairs;
    SceneObject* root = copyStructure(world_, original, nullptr, map, pairs);
    std::vector<const FieldAccess*> fields;
    for (auto& [src, dst] : pairs) {
        fields.clear();
        src->type().listFields(fields);
        // The map now covers the whole tree, so a field can be redirected to its copy wherever the
        // target sits.
        for (const FieldAccess* f : fields)
            f->copy(*src, *dst, map);
    }
    return root;
}

bool FieldCodec<TemplateRef>::read(const Json& j, TemplateRef& out, ReadContext& ctx) {
    // Null reads as an empty reference, matching what write produces for one.
    if (jsonv::isNull(j)) {
        out = {};
        return true;
    }
    if (!jsonv::isString(j)) {
        ctx.error("expected a template name, found " + jsonv::describe(j));
        return false;
    }
    const std::string name = jsonv::getString(j);
    World* w = World::current();
    // The name is checked while reading, so a missing template is reported at load. Without a
    // current World there is nothing to check against, and the read fails too.
    if (!w || !w->templates().exists(name)) {
        ctx.error("template '" + name + "' does not exist");
        return false;
    }
    out = TemplateRef(name);
    return true;
}

void FieldCodec<TemplateRef>::write(const TemplateRef& v, Json& out, WriteContext&) {
    if (v.empty())
        jsonv::setNull(out);
    else
        jsonv::setString(out, v.name());
}

} // namespace eng
