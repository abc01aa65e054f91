/*
 * Keeps a run-time description of each component type and answers lookups by name. Constructing a
 * TypeInfo takes the next index from the single TypeRegistry and then registers the object there
 * by raw pointer, so it must outlive its use through the registry. Fields are searched along the
 * parent chain, operations through a per-type hash table built on the first findOp. addOp marks
 * just its own type's table stale, so ancestors need their operations before a derived type is
 * first searched.
 */
#include "engine/core/type_info.h"

#include "engine/core/log.h"

#include <cassert>
#include <unordered_map>

namespace eng {

TypeInfo::TypeInfo(Name name, const TypeInfo* parent, Factory factory)
    : name_(name), parent_(parent), factory_(factory), index_(TypeRegistry::instance().nextIndex()) {
    TypeRegistry::instance().add(*this);
}

void TypeInfo::addOp(std::unique_ptr<OpAccess> op) {
    ops_.push_back(std::move(op));
    opTableBuilt_ = false;
}

const FieldAccess* TypeInfo::findField(Name name) const {
    for (const TypeInfo* t = this; t; t = t->parent_)
        for (const auto& f : t->fields_)
            if (f->name() == name) return f.get();
    return nullptr;
}

void TypeInfo::listFields(std::vector<const FieldAccess*>& out) const {
    if (parent_) parent_->listFields(out);
    for (const auto& f : fields_)
        out.push_back(f.get());
}

void TypeInfo::buildOpTable() const {
    std::vector<const OpAccess*> all;
    for (const TypeInfo* t = this; t; t = t->parent_)
        for (const auto& op : t->ops_) {
            bool shadowed = false;
            for (const OpAccess* seen : all)
                shadowed |= seen->name() == op->name();
            if (!shadowed) all.push_back(op.get());
        }
    // At least half the slots stay empty, which is what ends the probe loop in findOp for an
    // unknown name. Three operations need 6 slots, so size goes from 4 to 8.
    size_t size = 4;
    while (size < all.size() * 2)
        size *= 2;
    opTable_.assign(size, nullptr);
    for (const OpAccess* op : all) {
        size_t i = op->name().id() & (size - 1);
        while (opTable_[i])
            i = (i + 1) & (size - 1);
        opTable_[i] = op;
    }
    opTableBuilt_ = true;
}

const OpAccess* TypeInfo::findOp(Name name) const {
    if (!opTableBuilt_) buildOpTable();
    const size_t mask = opTable_.size() - 1;
    for (size_t i = name.id() & mask;; i = (i + 1) & mask) {
        const OpAccess* op = opTable_[i];
        if (!op) return nullptr;
        if (op->name() == name) return op;
    }
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}

void TypeRegistry::add(TypeInfo& type) {
    // A duplicate is still added: types_ then holds both, and the name leads to the newer one.
    if (find(type.name())) logError("component type '", type.name().str(), "' is registered twice");
    types_.push_back(&type);
    byName_[type.name()] = &type;
}

const TypeInfo* TypeRegistry::find(Name name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

} // namespace eng
