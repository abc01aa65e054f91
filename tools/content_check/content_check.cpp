// Loads every scene in <content>/scenes and every template in <content>/templates through the
// real loader: each tree is built uncommitted (nothing runs), every reference is resolved,
// then the tree is discarded. Prints each error; exits 1 when there is any, 2 on bad usage.

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Names of the JSON files below dir, relative to it and without ".json", sorted.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    if (!fs::is_directory(dir)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        fs::path rel = fs::relative(entry.path(), dir);
        rel.replace_extension();
        names.push_back(rel.generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: content_check [content-dir]\n");
        return 2;
    }
    int errors = 0, warnings = 0;
    eng::setLogSink([&](eng::LogLevel level, std::string_view text) {
        if (level == eng::LogLevel::Error) ++errors;
        if (level == eng::LogLevel::Warning) ++warnings;
        if (level >= eng::LogLevel::Warning)
            std::printf("%s: %.*s\n", level == eng::LogLevel::Error ? "error" : "warning",
                        static_cast<int>(text.size()), text.data());
    });

    eng::WorldConfig config;
    if (argc == 2) config.contentDir = argv[1];
    eng::World world(config);
    const fs::path content = world.config().contentDir;
    if (!fs::is_directory(content)) {
        std::fprintf(stderr, "content_check: '%s' is not a folder\n", content.string().c_str());
        return 2;
    }

    // The build order names scenes that must exist.
    eng::SceneManager& scenes = world.scenes();
    if (fs::exists(content / "scenes" / "build_order.json") && scenes.loadBuildOrder())
        for (const std::string& name : scenes.buildOrder())
            if (!scenes.sceneExists(name))
                eng::logError("scenes/build_order.json: scene '", name, "' does not exist");

    size_t sceneCount = 0;
    for (const std::string& name : namesIn(content / "scenes")) {
        if (name == "build_order") continue;
        ++sceneCount;
        std::vector<eng::SceneObject*> roots;
        if (scenes.buildScene(name, roots)) // errors are logged as they are found
            for (eng::SceneObject* r : roots)
                world.discardUncommitted(r);
    }

    size_t templateCount = 0;
    for (const std::string& name : namesIn(content / "templates")) {
        ++templateCount;
        std::vector<std::string> problems;
        if (eng::SceneObject* root = world.templates().build(name, problems)) world.discardUncommitted(root);
        for (const std::string& p : problems)
            eng::logError(p);
    }

    std::printf("content_check: %zu scenes, %zu templates in %s: %d errors, %d warnings\n", sceneCount,
                templateCount, content.string().c_str(), errors, warnings);
    eng::setLogSink({});
    return errors ? 1 : 0;
}
