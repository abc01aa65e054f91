/*
 * Keeps one program-wide list of extension factories, built on first use so that static
 * initialisers can register in any order.
 */
#include "engine/testing/scenario_extension.h"

namespace eng::test {

namespace {
std::vector<ExtensionFactory>& factories() {
    static std::vector<ExtensionFactory> list;
    return list;
}
} // namespace

bool registerDefaultExtension(ExtensionFactory factory) {
    factories().push_back(std::move(factory));
    return true;
}

const std::vector<ExtensionFactory>& defaultExtensions() {
    return factories();
}

} // namespace eng::test
