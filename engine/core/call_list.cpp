/*
 * Runs the calls of a CallList and converts the stored ones to and from scene JSON. read() looks
 * up type and operation by name at once, but leaves finding the target object to a deferred
 * callback that fills in the handle. invoke() needs both the target and the operation, and passes
 * over an entry that lacks either. The names from the file stay beside the resolved pointers, so
 * write() can still print a call whose target was not found.
 */
#include "engine/core/call_list.h"

#include "engine/core/log.h"
#include "engine/core/type_info.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace eng {

void CallList::invoke(const Value& dynamicArg) const {
    // Copy: a call may change this list (a button rewiring itself).
    const std::vector<StoredCall> calls = stored_;
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const StoredCall& c : calls) {
        Component* target = c.target.get();
        if (!target || !c.op) continue;
        // With 2 stored, a slider passing 0.7 still sends 2; with nothing stored, it sends 0.7.
        c.op->call(*target, c.arg.empty() ? dynamicArg : c.arg);
    }
    for (const auto& l : listeners)
        l();
}

void CallList::addStoredCall(Component& target, Name op, Value arg) {
    const OpAccess* access = target.type().findOp(op);
    if (!access) {
        logError("'", target.type().name().str(), "' has no operation '", op.str(), "'");
        return;
    }
    // The path is taken now as a fallback for write(), which prefers the live object's path.
    stored_.push_back({ComponentHandle(&target), access, std::move(arg), target.object().path(),
                       std::string(target.type().name().str()), std::string(op.str())});
}

namespace {
// False for a shape an operation cannot take, which used to be dropped without a word.
bool valueFromJson(const Json& j, Value& out) {
    // Null gives a default Value, the same as leaving "arg" out. Integers are tested before
    // numbers in general because is_number() accepts both: 2 becomes an int, 2.0 a float.
    if (j.is_null())
        out = Value();
    else if (j.is_boolean())
        out = Value(j.get<bool>());
    else if (j.is_number_integer())
        out = Value(j.get<int>());
    else if (j.is_number())
        out = Value(j.get<float>());
    else if (j.is_string())
        out = Value(j.get<std::string>());
    else if (j.is_array() && (j.size() == 2 || j.size() == 3) &&
             std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); }))
        out = j.size() == 2 ? Value(glm::vec2(j[0].get<float>(), j[1].get<float>()))
                            : Value(glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>()));
    else
        return false;
    return true;
}
} // namespace

// A bad entry is reported and makes the result false, but the loop goes on, so one read reports
// the problems of all entries. The bad entry keeps its place in the list with a null op, which
// invoke() skips.
bool FieldCodec<CallList>::read(const Json& j, CallList& out, ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.error("expected an array of calls, found " + jsonv::describe(j));
        return false;
    }
    out = CallList();
    // Sized once, before the loop: each deferred callback holds a reference to its element, so the
    // vector must not grow or shrink until those callbacks have run.
    out.stored().resize(j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        if (!e.is_object() || !e.contains("target") || !e.contains("type") || !e.contains("op") ||
            !e["target"].is_string() || !e["type"].is_string() || !e["op"].is_string()) {
            ctx.error("call " + std::to_string(i) + " needs \"target\", \"type\" and \"op\" strings");
            ok = false;
            continue;
        }
        CallList::StoredCall& call = out.stored()[i];
        call.targetPath = e["target"].get<std::string>();
        call.typeName = e["type"].get<std::string>();
        call.opName = e["op"].get<std::string>();
        if (e.contains("arg") && !valueFromJson(e["arg"], call.arg)) {
            ctx.error("call " + std::to_string(i) +
                      ": \"arg\" must be a bool, a number, a string, [x, y] or [x, y, z], found " +
                      jsonv::describe(e["arg"]));
            ok = false;
            continue;
        }
        const TypeInfo* type = TypeRegistry::instance().find(Name(call.typeName));
        if (!type) {
            ctx.error("call " + std::to_string(i) + ": unknown component type '" + call.typeName + "'");
            ok = false;
            continue;
        }
        call.op = type->findOp(Name(call.opName));
        if (!call.op) {
            ctx.error("call " + std::to_string(i) + ": '" + call.typeName + "' has no operation '" +
                      call.opName + "'");
            ok = false;
            continue;
        }
        // call is captured by reference so the callback can set its target later; type is a
        // pointer copied into the callback. The returned text is the error message, and an empty
        // string means success.
        ctx.deferObject(call.targetPath, [&call, type](SceneObject* o) -> std::string {
            Component* c = o->getComponent(*type);
            if (!c) return "object '" + o->path() + "' has no " + call.typeName;
            call.target = ComponentHandle(c);
            return {};
        });
    }
    return ok;
}

void FieldCodec<CallList>::write(const CallList& v, Json& out, WriteContext& ctx) {
    out = Json::array();
    for (const auto& c : v.stored()) {
        Json e;
        Component* t = c.target.get();
        // The live object's current path wins over the one read from the file, so a call still
        // names its target after that object was renamed or moved.
        e["target"] = t && ctx.pathOf ? ctx.pathOf(&t->object()) : c.targetPath;
        e["type"] = c.typeName;
        e["op"] = c.opName;
        // A value that holds none of the types below writes no "arg" key, and read() then leaves
        // the default Value in place.
        const auto& s = c.arg.storage();
        if (auto* b = std::get_if<bool>(&s))
            e["arg"] = *b;
        else if (auto* i = std::get_if<int>(&s))
            e["arg"] = *i;
        else if (auto* f = std::get_if<float>(&s))
            e["arg"] = *f;
        else if (auto* str = std::get_if<std::string>(&s))
            e["arg"] = *str;
        else if (auto* v2 = std::get_if<glm::vec2>(&s))
            e["arg"] = {v2->x, v2->y};
        else if (auto* v3 = std::get_if<glm::vec3>(&s))
            e["arg"] = {v3->x, v3->y, v3->z};
        out.push_back(std::move(e));
    }
}

// Only the target handle goes through the clone map. The operation and the names depend on the
// component type, which does not change, and targetPath keeps its old text.
void FieldCodec<CallList>::remap(CallList& v, const CloneMap& m) {
    for (auto& c : v.stored())
        c.target = m.remap(c.target);
    // Listeners added by code belong to the original's owner and are not copied.
    v.removeAllListeners();
}

} // namespace eng
