/*
 * Turns the weapon JSON into an array indexed by slot number, checking each row on its own so that
 * one bad row does not cost the others. The constructor loads the file and hands its text to
 * parse, which replaces all earlier contents; slot then answers lookups. An entry whose own slot
 * is still -1 counts as empty, both for lookups and for spotting duplicates.
 */
#include "game/player/weapons/weapon_table.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace game {

namespace {

using nlohmann::json;

// Reads an optional member into out; a member of the wrong kind is a problem.
template <class T>
bool readMember(const json& row, const char* key, T& out, std::string& problem) {
    // An absent or null member is no error: out keeps the default it already had.
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) return true;
    try {
        out = it->get<T>();
        return true;
    } catch (const json::exception&) {
        problem = std::string("'") + key + "' has the wrong type (" + it->type_name() + ")";
        return false;
    }
}

} // namespace

WeaponTable::WeaponTable(eng::World& world) {
    const std::filesystem::path file = world.assets().resolve(kFile);
    std::ifstream in(file);
    // Returning here leaves the slot array empty, so every later lookup gives nullptr.
    if (!in) {
        problems_.push_back(std::string(kFile) + ": cannot be read");
        eng::logError(problems_.back());
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    parse(text.str(), kFile);
}

void WeaponTable::parse(const std::string& text, const std::string& source) {
    slots_.clear();
    rowNames_.clear();
    problems_.clear();
    auto report = [&](std::string problem) {
        problems_.push_back(source + ": " + problem);
        eng::logError(problems_.back());
    };
    // The last argument turns exceptions off; bad text yields a discarded value, tested next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        report("not a JSON object");
        return;
    }
    // Row names are optional, and entries that are not strings are skipped without a report.
    if (auto rows = doc.find("rows"); rows != doc.end() && rows->is_array())
        for (const json& r : *rows)
            if (r.is_string()) rowNames_.push_back(r.get<std::string>());
    auto list = doc.find("slots");
    if (list == doc.end() || !list->is_array()) {
        report("no \"slots\" list");
        return;
    }
    // Sized before any row is read, so rows may come in any order and gaps stay marked empty.
    slots_.resize(kSlots);
    for (size_t i = 0; i < list->size(); ++i) {
        const json& row = (*list)[i];
        std::string problem;
        WeaponStats s;
        bool ok = row.is_object();
        if (!ok) problem = "not an object";
        // The chain stops at the first member of the wrong type, so problem describes that one.
        ok = ok && readMember(row, "slot", s.slot, problem) && readMember(row, "id", s.id, problem) &&
             readMember(row, "name", s.name, problem) && readMember(row, "key", s.key, problem) &&
             readMember(row, "behaviour", s.behaviour, problem) && readMember(row, "row", s.row, problem) &&
             readMember(row, "damage", s.damage, problem) &&
             readMember(row, "fireRate", s.fireRate, problem) && readMember(row, "clip", s.clip, problem) &&
             readMember(row, "spare", s.spare, problem) && readMember(row, "range", s.range, problem) &&
             readMember(row, "spreadHip", s.spreadHip, problem) &&
             readMember(row, "spreadAim", s.spreadAim, problem) &&
             readMember(row, "pellets", s.pellets, problem) && readMember(row, "force", s.force, problem) &&
             readMember(row, "reloadTime", s.reloadTime, problem) &&
             readMember(row, "drawTime", s.drawTime, problem) &&
             readMember(row, "automatic", s.automatic, problem) &&
             readMember(row, "scope", s.scope, problem) &&
             readMember(row, "projectile", s.projectile, problem) &&
             readMember(row, "projectileSpeed", s.projectileSpeed, problem);
        // Must come before the duplicate test, which indexes with this number. A row with no
        // "slot" keeps -1 and is reported here as outside 0..32.
        if (ok && (s.slot < 0 || s.slot >= kSlots)) {
            ok = false;
            problem = "slot " + std::to_string(s.slot) + " is outside 0.." + std::to_string(kSlots - 1);
        }
        // A clip of 0 and a spare of -1 are legal, meaning no magazine and no ammunition.
        if (ok && (s.fireRate <= 0.f || s.pellets < 1 || s.clip < 0 || s.spare < -1 || s.range <= 0.f)) {
            ok = false;
            problem =
                "fireRate and range must be above 0, pellets at least 1, clip at least 0, spare at least -1";
        }
        // The first valid row for a slot stays; later ones are reported and dropped.
        if (ok && slots_[static_cast<size_t>(s.slot)].slot >= 0) {
            ok = false;
            problem = "slot " + std::to_string(s.slot) + " appears twice";
        }
        if (!ok) {
            report("row " + std::to_string(i) + ": " + problem);
            continue;
        }
        slots_[static_cast<size_t>(s.slot)] = std::move(s);
    }
}

const WeaponStats* WeaponTable::slot(int slot) const {
    // Also covers a table that failed to load, where the array is empty and no index is valid.
    if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return nullptr;
    const WeaponStats& s = slots_[static_cast<size_t>(slot)];
    return s.slot >= 0 ? &s : nullptr;
}

} // namespace game
