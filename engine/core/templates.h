#pragma once
// Templates: reusable object trees in content/templates/<name>.json (one object entry,
// see SceneLoader), instantiated by scenes and by code. References inside a template are
// paths relative to its root ("." is the root itself).

#include "engine/core/field_codec.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class World;

// A field naming a template.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }

private:
    std::string name_;
};

class Templates {
public:
    explicit Templates(World& world);
    ~Templates();
    Templates(const Templates&) = delete;
    Templates& operator=(const Templates&) = delete;

    std::filesystem::path fileOf(std::string_view name) const;
    bool exists(std::string_view name) const;
    // Builds an uncommitted tree; errors are appended (and the result is nullptr) on failure.
    SceneObject* build(std::string_view name, std::vector<std::string>& errors, int depth = 0);
    // An uncommitted copy of a live tree; references inside the tree point into the copy.
    SceneObject* cloneTree(SceneObject& original);
    void clearCache();

private:
    const Json* parsed(std::string_view name, std::string& error);

    World& world_;
    std::unordered_map<std::string, std::unique_ptr<Json>> parsed_;
};

template <>
struct FieldCodec<TemplateRef> {
    static std::string typeName() { return "template"; }
    static bool read(const Json& j, TemplateRef& out, ReadContext& ctx);
    static void write(const TemplateRef& v, Json& out, WriteContext& ctx);
    static void remap(TemplateRef&, const CloneMap&) {}
};

} // namespace eng
