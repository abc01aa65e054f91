#include "engine/store/store_module.h"

#include "engine/core/log.h"

namespace eng {

StoreModule::StoreModule(World&) {
    store_.setLogSink([](std::string_view line) { logWarning("store: ", line); });
}

bool StoreModule::open(const std::filesystem::path& dataDir) { return store_.open(dataDir / kFileName); }

void StoreModule::applicationPause(bool paused) {
    if (!paused) return;
    // A paused app may be killed without notice: make everything durable now.
    store_.checkpoint();
    store_.flush();
}

}  // namespace eng
