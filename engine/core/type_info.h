#pragma once
// Run-time type information of components: name, parent type, the per-frame callbacks a type
// implements, its configurable fields and its callable operations. Filled from each
// component's one-line declaration (see reflect.h) and used for scene files, named messages,
// delayed calls and UI bindings.

#include "engine/core/name.h"
#include "engine/core/value.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;
class ReadContext;
class WriteContext;
class CloneMap;
using Json = nlohmann::json;

// One configurable field of a component type.
class FieldAccess {
public:
    FieldAccess(Name name, std::string typeName) : name_(name), typeName_(std::move(typeName)) {}
    virtual ~FieldAccess() = default;
    Name name() const { return name_; }
    const std::string& typeName() const { return typeName_; }

    // Reads the field from JSON; false (with an error in ctx) when the value does not fit.
    virtual bool read(Component& target, const Json& value, ReadContext& ctx) const = 0;
    virtual void write(const Component& source, Json& out, WriteContext& ctx) const = 0;
    // Copies the field for a clone; references into the cloned tree are remapped.
    virtual void copy(const Component& source, Component& target, const CloneMap& map) const = 0;

private:
    Name name_;
    std::string typeName_;
};

// One callable operation: no parameter or one.
class OpAccess {
public:
    OpAccess(Name name, int arity) : name_(name), arity_(arity) {}
    virtual ~OpAccess() = default;
    Name name() const { return name_; }
    int arity() const { return arity_; }
    virtual void call(Component& target, const Value& arg) const = 0;

private:
    Name name_;
    int arity_;
};

class TypeInfo {
public:
    using Factory = Component* (*)();

    TypeInfo(Name name, const TypeInfo* parent, Factory factory);

    Name name() const { return name_; }
    const TypeInfo* parent() const { return parent_; }
    uint32_t index() const { return index_; }
    bool isAbstract() const { return factory_ == nullptr; }
    Component* create() const { return factory_ ? factory_() : nullptr; }
    bool isA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->parent_)
            if (t == &other) return true;
        return false;
    }

    bool hasUpdate = false;
    bool hasLateUpdate = false;
    bool hasFixedUpdate = false;

    void addField(std::unique_ptr<FieldAccess> f) { fields_.push_back(std::move(f)); }
    void addOp(std::unique_ptr<OpAccess> op);
    const std::vector<std::unique_ptr<FieldAccess>>& ownFields() const { return fields_; }
    // Own fields first, then the parent's, so a derived type can shadow.
    const FieldAccess* findField(Name name) const;
    // Operations of the type and its ancestors, found through a small hash table.
    const OpAccess* findOp(Name name) const;
    void listFields(std::vector<const FieldAccess*>& out) const;

private:
    void buildOpTable() const;

    Name name_;
    const TypeInfo* parent_;
    Factory factory_;
    uint32_t index_;
    std::vector<std::unique_ptr<FieldAccess>> fields_;
    std::vector<std::unique_ptr<OpAccess>> ops_;
    mutable std::vector<const OpAccess*> opTable_; // open addressing, power-of-two size
    mutable bool opTableBuilt_ = false;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();
    void add(TypeInfo& type);
    const TypeInfo* find(Name name) const;
    const std::vector<TypeInfo*>& all() const { return types_; }
    uint32_t nextIndex() const { return static_cast<uint32_t>(types_.size()); }

private:
    std::vector<TypeInfo*> types_;
    std::unordered_map<Name, TypeInfo*> byName_;
};

} // namespace eng
