/*
 * Maps content-relative paths to files and finds the current world's Assets, or null without a
 * world.
 */
#include "engine/core/assets.h"

#include "engine/core/world.h"

namespace eng {

std::filesystem::path Assets::resolve(std::string_view relativePath) const {
    const std::filesystem::path rel(relativePath);
    if (rel.empty() || rel.is_absolute()) return {};
    // Normalising turns a/../../b into ../b, so a climb shows in the first element.
    const std::filesystem::path normal = rel.lexically_normal();
    if (normal.empty() || *normal.begin() == "..") return {};
    return contentDir_ / normal;
}

namespace detail {
Assets* currentAssets() {
    return World::current() ? &World::current()->assets() : nullptr;
}
} // namespace detail

} // namespace eng
