#pragma once
// The weapon table, content/tables/weapons.json: one row per slot of the player's rig with the
// weapon's identity and numbers. Read once per World, on first use. A missing or malformed
// file, or a row with a bad value, is reported once through the log (naming the file and the
// row) and its rows are left out; weapons whose row is missing keep their configured values.

#include "engine/core/engine_system.h"
#include "engine/core/world.h"

#include <string>
#include <vector>

namespace game {

struct WeaponStats {
    int slot = -1;
    std::string id;        // template name below weapons/
    std::string name;      // shown in the inventory
    std::string key;       // ownership key in the settings store, empty for none
    std::string behaviour; // component type of the weapon behaviour
    int row = 0;           // inventory row
    float damage = 50.f;   // per pellet (melee: per strike; flames, saws: per second; launchers: blast)
    float fireRate = 1.f;  // shots per second
    int clip = 20;         // rounds per magazine, 0: none
    int spare = 200;       // rounds carried besides the clip, -1: no ammunition
    float range = 100.f;   // metres
    float spreadHip = 0.08f, spreadAim = 0.02f;
    int pellets = 1;
    float force = 500.f;
    float reloadTime = 2.f; // seconds
    float drawTime = 0.5f;  // seconds
    bool automatic = false;
    bool scope = false;
    std::string projectile; // template of launched projectiles, if any
    float projectileSpeed = 0.f;
};

class WeaponTable : public eng::EngineSystem {
public:
    static constexpr const char* kFile = "tables/weapons.json";
    static constexpr int kSlots = 33;

    explicit WeaponTable(eng::World& world);
    static const WeaponTable& of(eng::World& world) { return world.ensureSystem<WeaponTable>(); }

    // The row of a slot, or nullptr.
    const WeaponStats* slot(int slot) const;
    const std::vector<std::string>& rowNames() const { return rowNames_; }
    // Problems found while reading (also logged), empty when the table is sound.
    const std::vector<std::string>& problems() const { return problems_; }

    // Reads a table from JSON text; `source` names it in problems. Exposed for tests.
    void parse(const std::string& text, const std::string& source);

private:
    std::vector<WeaponStats> slots_;
    std::vector<std::string> rowNames_;
    std::vector<std::string> problems_;
};

} // namespace game
