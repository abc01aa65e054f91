#pragma once
// A list of calls made when something happens (a button click, a slider change): calls of
// reflected operations stored in scene files, plus listeners added by code.
// Scene form: [{"target": "Canvas/Menu", "type": "MenuScript", "op": "OnPlay", "arg": 2}, ...]

#include "engine/core/field_codec.h"

#include <functional>
#include <vector>

namespace eng {

class OpAccess;

class CallList {
public:
    struct StoredCall {
        ComponentHandle target;
        const OpAccess* op = nullptr;
        Value arg;
        // As written in the file, so the list can be printed again.
        std::string targetPath, typeName, opName;
    };

    // Stored calls first, in order, then listeners. An argument passed here replaces the
    // stored one only for calls stored without an argument (a slider passing its value).
    void invoke(const Value& dynamicArg = {}) const;
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void addStoredCall(Component& target, Name op, Value arg = {});
    void removeAllListeners() { listeners_.clear(); }
    size_t size() const { return stored_.size() + listeners_.size(); }

    std::vector<StoredCall>& stored() { return stored_; }
    const std::vector<StoredCall>& stored() const { return stored_; }

private:
    std::vector<StoredCall> stored_;
    std::vector<std::function<void()>> listeners_;
};

template <>
struct FieldCodec<CallList> {
    static std::string typeName() { return "calls"; }
    static bool read(const Json& j, CallList& out, ReadContext& ctx);
    static void write(const CallList& v, Json& out, WriteContext& ctx);
    static void remap(CallList& v, const CloneMap& m);
};

} // namespace eng
