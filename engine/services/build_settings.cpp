/*
 * Overlays values from an optional JSON file onto the defaults already in the struct, key by key.
 */
#include "engine/services/build_settings.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace eng {

bool BuildSettings::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) return true;
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = file.string() + ": malformed JSON; using the built-in service settings";
        return false;
    }
    // A key that is absent or not a string leaves the current value alone, so a number for
    // productName keeps the default name.
    auto str = [&](const char* key, std::string& out) {
        if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
    };
    str("productName", productName);
    str("adServiceKey", adServiceKey);
    str("adProvider", adProvider);
    str("analyticsGameKey", analyticsGameKey);
    str("analyticsSecretKey", analyticsSecretKey);
    str("privacyPolicyLink", privacyPolicyLink);
    str("termsLink", termsLink);
    if (auto it = j.find("analyticsEnabled"); it != j.end() && it->is_boolean()) analyticsEnabled = it->get<bool>();
    return true;
}

}  // namespace eng
