#pragma once
// Extension point of the scenario fixture. Engine modules add their own readers and drivers
// (UI texts and button presses, the settings store, physics queries) as extensions instead of
// growing the fixture itself:
//
//   class StoreReader : public eng::test::ScenarioExtension {
//   public:
//       explicit StoreReader(eng::test::Scenario& s);
//       int getInt(std::string_view key);
//   };
//   scenario.extension<StoreReader>().getInt("haveCoins");
//
// An extension is made on first use with its constructor taking the Scenario, or up front for
// every scenario when registered with registerDefaultExtension (from a static initialiser of a
// module's testing library, e.g. to point the store at a scratch file before any scene loads).

#include <functional>
#include <memory>
#include <vector>

namespace eng::test {

class Scenario;

class ScenarioExtension {
public:
    virtual ~ScenarioExtension() = default;
    // Around every frame the fixture runs.
    virtual void beforeFrame() {}
    virtual void afterFrame() {}
    // After a scene became active, whether the test or the game loaded it.
    virtual void sceneLoaded() {}
    // Before the world is torn down, while every object still exists.
    virtual void beforeTeardown() {}
};

using ExtensionFactory = std::function<std::unique_ptr<ScenarioExtension>(Scenario&)>;

// Every Scenario made afterwards creates one extension from this factory, right after its
// World exists, in registration order. Returns true so it can initialise a static.
bool registerDefaultExtension(ExtensionFactory factory);
const std::vector<ExtensionFactory>& defaultExtensions();

} // namespace eng::test
