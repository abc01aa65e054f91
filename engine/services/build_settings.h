#pragma once
// Settings of the build: product name, service keys and links, read from
// content/project/build_settings.json. Keys live here, not in code, so a store build can
// carry its own without a code change. Secrets are never logged.

#include <filesystem>
#include <string>

namespace eng {

struct BuildSettings {
    std::string productName = "Frontline Strike";
    std::string adServiceKey;
    std::string adProvider = "local";  // "local": in-game panels; "none": reports no ads
    std::string analyticsGameKey;
    std::string analyticsSecretKey;
    bool analyticsEnabled = true;
    std::string privacyPolicyLink;
    std::string termsLink;

    // Missing file: defaults. A malformed file: defaults, and false with the reason.
    bool load(const std::filesystem::path& file, std::string& error);
};

}  // namespace eng
