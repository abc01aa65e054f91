/*
 * Removes one object from a list field that is reachable only through reflection. The field is
 * written to JSON with a number standing for each reference, the entries whose number leads back
 * to the member are dropped, and the remainder is read into the field through the same number
 * table.
 */
#include "game/mission/enemy/roster_lists.h"

#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game::rosters {

bool removeFromList(eng::Component* c, eng::Name field, const eng::SceneObject* member) {
    const eng::FieldAccess* f = c ? c->type().findField(field) : nullptr;
    if (!f || !member) return false;
    // Written with each referenced object numbered as it comes, read back from those numbers.
    std::vector<eng::SceneObject*> seen;
    eng::WriteContext wctx;
    wctx.pathOf = [&seen](const eng::SceneObject* o) {
        if (!o) return std::string();
        seen.push_back(const_cast<eng::SceneObject*>(o));
        return std::to_string(seen.size() - 1);
    };
    eng::Json list;
    f->write(*c, list, wctx);
    if (!list.is_array()) return false;
    eng::Json kept = eng::Json::array();
    bool removed = false;
    for (const eng::Json& entry : list) {
        if (entry.is_string()) {
            const size_t n = static_cast<size_t>(std::stoul(entry.get<std::string>()));
            if (n < seen.size() && seen[n] == member) {
                removed = true;
                continue;
            }
        }
        kept.push_back(entry);
    }
    // Returning here leaves the component's own list untouched when nothing matched.
    if (!removed) return false;
    eng::ReadContext rctx("roster");
    f->read(*c, kept, rctx);
    // Kept entries hold their first numbers, so `seen` must stay whole until this is done. A list
    // A, B, C is written as 0, 1, 2; without B, the entries 0 and 2 still resolve to A and C.
    rctx.resolveDeferred([&seen](std::string_view token) -> eng::SceneObject* {
        const size_t n = static_cast<size_t>(std::stoul(std::string(token)));
        return n < seen.size() ? seen[n] : nullptr;
    });
    return rctx.ok();
}

} // namespace game::rosters
