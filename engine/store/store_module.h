#pragma once
// The settings store as part of the world's frame: changes are committed at the end of every
// frame that made any, the log is checkpointed at scene loads (behind the loading screen),
// and everything is synced at once when the app is paused or quits.

#include "engine/core/engine_system.h"
#include "engine/core/world.h"
#include "engine/store/settings_store.h"

#include <filesystem>

namespace eng {

class StoreModule : public EngineSystem {
public:
    explicit StoreModule(World& world);
    static SettingsStore& of(World& world) { return world.ensureSystem<StoreModule>().store(); }

    // Opens <dataDir>/settings.db; without it the store keeps values in memory only.
    bool open(const std::filesystem::path& dataDir);
    SettingsStore& store() { return store_; }

    void frameEnd() override { store_.commitFrame(); }
    void sceneLoaded() override { store_.checkpoint(); }
    void applicationPause(bool paused) override;
    void applicationQuit() override { store_.flush(); }
    int order() const override { return 1000; }  // after every other system's frameEnd

    static constexpr const char* kFileName = "settings.db";

private:
    SettingsStore store_;
};

// The running game's settings store.
inline SettingsStore& prefs() { return StoreModule::of(World::require()); }

}  // namespace eng
