/*
 * Turns parsed scene JSON into live objects, recursing from buildRoots through buildObject and
 * buildChildren. An entry is built either from scratch or from a template, and then gets its
 * properties, components and children in that order, with overrides ahead of the components.
 * Problems are reported through the shared ctx_, whose object path, component type and field name
 * must be set before each read so that messages point at the right place. Most faulty parts are
 * skipped while the rest of the scene still loads.
 */
#include "engine/core/scene_loader.h"

#include "engine/core/templates.h"
#include "engine/core/world.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace eng {

namespace {
// Depth 64 is still built and 65 is refused, which stops a template that includes itself.
constexpr int kMaxDepth = 64;

const std::vector<std::string>& plainKeys() {
    static const std::vector<std::string> keys{"name",     "tag",      "layer",    "active",
                                               "position", "rotation", "scale",    "components",
                                               "children", "template", "overrides"};
    return keys;
}

bool isKnownKey(const std::string& key) {
    for (const auto& k : plainKeys())
        if (k == key) return true;
    return false;
}
} // namespace

// On failure `out` keeps its old value, because the assignment happens only after parsing
// succeeds. `error` is written only on failure.
bool SceneLoader::parseFile(const std::filesystem::path& file, Json& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        out = Json::parse(buffer.str());
    } catch (const Json::parse_error& e) {
        error = file.string() + ": malformed JSON: " + e.what();
        return false;
    }
    return true;
}

void SceneLoader::buildRoots(const Json& entries, std::vector<SceneObject*>& roots) {
    if (!entries.is_array()) {
        ctx_.error("\"objects\" must be an array of object entries");
        return;
    }
    // An entry that fails yields null and is left out, so roots holds only built objects and the
    // following entries still load.
    for (const Json& e : entries)
        if (SceneObject* o = buildObject(e, nullptr)) roots.push_back(o);
}

SceneObject* SceneLoader::buildObject(const Json& entry, SceneObject* parent, int depth) {
    if (!entry.is_object()) {
        ctx_.error("an object entry must be a JSON object, found " + jsonv::describe(entry));
        return nullptr;
    }
    if (depth > kMaxDepth) {
        ctx_.error("objects nest deeper than " + std::to_string(kMaxDepth) +
                   " levels (a template including itself?)");
        return nullptr;
    }
    // Unknown keys are reported but don't stop the build. The object doesn't exist yet, so its
    // path is put together by hand: parent "Room" and name "Door" give "Room/Door", and a missing
    // name shows as "?".
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (!isKnownKey(it.key())) {
            ctx_.objectPath = (parent ? pathOf(*parent) + "/" : "") + entry.value("name", std::string("?"));
            ctx_.componentType.clear();
            ctx_.fieldName = it.key();
            ctx_.error("unknown object property");
            ctx_.fieldName.clear();
        }
    return entry.contains("template") ? buildFromTemplate(entry, parent, depth)
                                      : buildPlain(entry, parent, depth);
}

std::string SceneLoader::pathOf(const SceneObject& o) const {
    return o.path();
}

SceneObject* SceneLoader::buildPlain(const Json& entry, SceneObject* parent, int depth) {
    std::string name = "Object";
    if (auto* n = jsonv::member(entry, "name"); n && n->is_string()) name = n->get<std::string>();
    SceneObject* o = world_.newObject(name);
    // Parenting comes before the properties, so the local position, rotation and scale from the
    // entry are the last to be written.
    if (parent) o->transform().setParent(&parent->transform(), false);
    applyObjectProperties(entry, *o);
    if (auto* list = jsonv::member(entry, "components")) buildComponents(*list, *o);
    if (auto* kids = jsonv::member(entry, "children")) buildChildren(*kids, *o, depth);
    return o;
}

SceneObject* SceneLoader::buildFromTemplate(const Json& entry, SceneObject* parent, int depth) {
    const Json& t = entry["template"];
    ctx_.objectPath = (parent ? pathOf(*parent) + "/" : "") + entry.value("name", std::string("?"));
    ctx_.componentType.clear();
    ctx_.fieldName = "template";
    if (!t.is_string()) {
        ctx_.error("expected a template name, found " + jsonv::describe(t));
        return nullptr;
    }
    std::vector<std::string> errors;
    // Passing depth + 1 carries the nesting count into the template's own build, so a chain of
    // templates counts against the same limit as nested children.
    SceneObject* o = world_.templates().build(t.get<std::string>(), errors, depth + 1);
    if (!o) {
        for (auto& e : errors)
            ctx_.error(e);
        ctx_.fieldName.clear();
        return nullptr;
    }
    ctx_.fieldName.clear();
    if (parent) o->transform().setParent(&parent->transform(), false);
    applyObjectProperties(entry, *o);
    // Overrides run before the entry's own components and children are added, so they reach only
    // what the template brought along.
    if (auto* overrides = jsonv::member(entry, "overrides")) applyOverrides(*overrides, *o);
    if (auto* list = jsonv::member(entry, "components")) buildComponents(*list, *o);
    if (auto* kids = jsonv::member(entry, "children")) buildChildren(*kids, *o, depth);
    return o;
}

// Writes only the properties present in the entry. This matters for templates: an entry holding
// just "position" keeps the template's tag, layer, scale and active state.
void SceneLoader::applyObjectProperties(const Json& entry, SceneObject& o) {
    ctx_.objectPath = pathOf(o);
    ctx_.componentType.clear();
    // Returns false both for an absent key and for a value the codec rejects. The setters below
    // are then skipped, so the initial values of the locals never reach the object by themselves.
    auto readProp = [&](const char* key, auto& value) -> bool {
        const Json* j = jsonv::member(entry, key);
        if (!j) return false;
        ctx_.fieldName = key;
        const bool ok = FieldCodec<std::remove_reference_t<decltype(value)>>::read(*j, value, ctx_);
        ctx_.fieldName.clear();
        return ok;
    };
    // For a template object this is where the entry's name replaces the one from the template.
    if (auto* n = jsonv::member(entry, "name")) {
        if (n->is_string())
            o.setName(n->get<std::string>());
        else {
            ctx_.fieldName = "name";
            ctx_.error("expected a string, found " + jsonv::describe(*n));
            ctx_.fieldName.clear();
        }
    }
    std::string tag;
    if (readProp("tag", tag)) o.setTag(Name(tag));
    if (const Json* l = jsonv::member(entry, "layer")) {
        ctx_.fieldName = "layer";
        // Numbers 0 to 31 are accepted as they are; 32 or -1 falls through to the error. A name
        // counts as unknown when layerFromName returns a negative value.
        if (l->is_number_integer() && l->get<int>() >= 0 && l->get<int>() < 32)
            o.setLayer(l->get<int>());
        else if (l->is_string() && world_.tags().layerFromName(l->get<std::string>()) >= 0)
            o.setLayer(world_.tags().layerFromName(l->get<std::string>()));
        else
            ctx_.error("expected a layer number 0..31 or a layer name, found " + l->dump());
        ctx_.fieldName.clear();
    }
    bool active = true;
    if (readProp("active", active)) o.setActive(active);
    glm::vec3 v(0.f);
    if (readProp("position", v)) o.transform().setLocalPosition(v);
    glm::quat q(1, 0, 0, 0);
    if (readProp("rotation", q)) o.transform().setLocalRotation(q);
    glm::vec3 s(1.f);
    if (readProp("scale", s)) o.transform().setLocalScale(s);
}

void SceneLoader::buildComponents(const Json& list, SceneObject& o) {
    ctx_.objectPath = pathOf(o);
    ctx_.fieldName.clear();
    ctx_.componentType.clear();
    if (!list.is_array()) {
        ctx_.error("\"components\" must be an array");
        return;
    }
    for (const Json& entry : list) {
        // The context is set anew for each entry, because the previous one leaves its component
        // type behind and an error about a missing "type" would otherwise carry it.
        ctx_.objectPath = pathOf(o);
        ctx_.componentType.clear();
        ctx_.fieldName.clear();
        const Json* typeJ = jsonv::member(entry, "type");
        if (!typeJ || !typeJ->is_string()) {
            ctx_.error("a component entry needs a \"type\" string");
            continue;
        }
        const std::string typeName = typeJ->get<std::string>();
        ctx_.componentType = typeName;
        const TypeInfo* type = TypeRegistry::instance().find(Name(typeName));
        if (!type) {
            ctx_.error("unknown component type");
            continue;
        }
        // An abstract type has to be turned away before addComponent, since it has no factory to
        // create an instance.
        if (type->isAbstract()) {
            ctx_.error("component type is abstract");
            continue;
        }
        // The component is attached before its fields are read, so a bad field costs only that
        // field and the component stays.
        Component* c = o.addComponent(*type);
        readComponentFields(entry, *c);
    }
}

void SceneLoader::readComponentFields(const Json& entry, Component& c) {
    // The JSON library's default object type sorts its keys, so fields are applied alphabetically
    // and not in file order: "armed", then "enabled", then "speed". A field's reader should not
    // count on another field being set already.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        ctx_.fieldName = key;
        if (key == "enabled") {
            bool enabled = true;
            if (FieldCodec<bool>::read(it.value(), enabled, ctx_)) c.setEnabled(enabled);
            continue;
        }
        const FieldAccess* field = c.type().findField(Name(key));
        if (!field) {
            ctx_.error("unknown field");
            continue;
        }
        field->read(c, it.value(), ctx_);
    }
    ctx_.fieldName.clear();
}

void SceneLoader::buildChildren(const Json& list, SceneObject& o, int depth) {
    if (!list.is_array()) {
        ctx_.objectPath = pathOf(o);
        ctx_.error("\"children\" must be an array");
        return;
    }
    // The result can be ignored, because a built child has already attached itself to its parent
    // and a failed one has reported its error.
    for (const Json& child : list)
        buildObject(child, &o, depth + 1);
}

// Splits each key at the first colon and then at the first dot. "Lid:Door.openAngle" gives child
// "Lid", type "Door" and field "openAngle"; without a colon, "Door.openAngle" addresses the
// template's root. Each faulty key is reported and skipped.
void SceneLoader::applyOverrides(const Json& overrides, SceneObject& root) {
    if (!overrides.is_object()) {
        ctx_.objectPath = pathOf(root);
        ctx_.error("\"overrides\" must be an object of \"childPath:Type.field\" keys");
        return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        const size_t colon = key.find(':');
        const std::string childPath = colon == std::string::npos ? std::string() : key.substr(0, colon);
        const std::string target = colon == std::string::npos ? key : key.substr(colon + 1);
        Transform* t = childPath.empty() ? &root.transform() : root.transform().find(childPath);
        ctx_.objectPath = pathOf(root) + (childPath.empty() ? "" : "/" + childPath);
        ctx_.componentType.clear();
        ctx_.fieldName = key;
        if (!t) {
            ctx_.error("override names a child that the template does not have");
            continue;
        }
        SceneObject& o = t->object();
        // This check must precede the search for a dot, since "Lid:active" addresses the object
        // itself and has none.
        if (target == "active") {
            bool active = true;
            if (FieldCodec<bool>::read(it.value(), active, ctx_)) o.setActive(active);
            continue;
        }
        const size_t dot = target.find('.');
        if (dot == std::string::npos) {
            ctx_.error("override key must be \"childPath:Type.field\"");
            continue;
        }
        const std::string typeName = target.substr(0, dot);
        const std::string fieldName = target.substr(dot + 1);
        const TypeInfo* type = TypeRegistry::instance().find(Name(typeName));
        Component* c = type ? o.getComponent(*type) : nullptr;
        ctx_.componentType = typeName;
        ctx_.fieldName = fieldName;
        if (!c) {
            // A null component has two causes, and `type` tells them apart: the name is not
            // registered, or the object lacks that component.
            ctx_.error(type ? "the object has no such component" : "unknown component type");
            continue;
        }
        if (fieldName == "enabled") {
            bool enabled = true;
            if (FieldCodec<bool>::read(it.value(), enabled, ctx_)) c->setEnabled(enabled);
            continue;
        }
        const FieldAccess* field = c->type().findField(Name(fieldName));
        if (!field) {
            ctx_.error("unknown field");
            continue;
        }
        field->read(*c, it.value(), ctx_);
    }
    // Cleared so that later errors about this object don't name the last override's component and
    // field.
    ctx_.componentType.clear();
    ctx_.fieldName.clear();
}

} // namespace eng
