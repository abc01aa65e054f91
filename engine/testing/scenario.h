#pragma once
// The scenario fixture: a World on a clock driven by hand, for engine unit tests and for
// scenario tests of game features.
//
//   eng::test::Scenario s;                       // content from $GAME_CONTENT_DIR / content/
//   ASSERT_TRUE(s.loadScene("MainMenu"));        // switches at once
//   s.call("Canvas/Menu", "OnPlay");             // first component of that object with OnPlay
//   s.step(30);                                  // 30 frames of 1/60 s
//   EXPECT_EQ(s.field<int>("Canvas/Menu", "MenuScript", "screen"), 2);
//   EXPECT_TRUE(s.log().errors().empty()) << s.log().dump();
//
// Objects are addressed by path from a scene root ("Canvas/Menu/Play"), inactive ones
// included; a bare name that no root has falls back to the World's look-up of active objects.
// A request the fixture cannot satisfy (no such object, component, operation or field, a
// field read as the wrong type) throws ScenarioError, which fails the test with its message.
//
// One World exists at a time, so one Scenario at a time.

#include "engine/core/field_codec.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/testing/log_capture.h"
#include "engine/testing/scenario_extension.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng::test {

class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScenarioOptions {
    std::filesystem::path contentDir{}; // empty: $GAME_CONTENT_DIR, else the repository's content/
    uint64_t seed = 1;
    bool echoLog = false; // print captured log lines too (GAME_TEST_LOG=1 does it for every test)
};

constexpr double kFrameTime = 1.0 / 60.0;

class Scenario {
public:
    explicit Scenario(ScenarioOptions options = {});
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    World& world() { return *world_; }
    Clock& clock() { return world_->clock(); }
    LogCapture& log() { return log_; }
    const std::filesystem::path& contentDir() const { return world_->config().contentDir; }

    // ------------------------------------------------------------ time
    // Frames of dt seconds each; game and real time both advance by dt per frame.
    void step(int frames = 1, double dt = kFrameTime);
    // As many dt frames as cover `seconds` (at least one).
    void stepSeconds(double seconds, double dt = kFrameTime);
    // Steps until done() holds (checked after each frame); false when maxFrames ran out.
    bool stepUntil(const std::function<bool()>& done, int maxFrames, double dt = kFrameTime);
    // Frames in which only real time passes (frame time 0): game time, fixed steps and
    // game-time waits stand still whatever the time scale.
    void stepReal(int frames, double realDt = kFrameTime);
    // Real time passes without a frame; it is seen by the next frame.
    void advanceRealTime(double seconds) { clock().advanceRealTime(seconds); }
    // One frame with its unscaled frame time and its real time given separately.
    void frame(double frameDt, double realDt);
    void setTimeScale(float scale) { clock().setTimeScale(scale); }

    // ------------------------------------------------------------ scenes and objects
    // Loads a scene from contentDir()/scenes and switches to it now. False when it does not
    // load (the current scene goes on); the reasons are in sceneErrors() and the log.
    [[nodiscard]] bool loadScene(std::string_view name);
    const std::vector<std::string>& sceneErrors() const;

    SceneObject& create(std::string_view name, SceneObject* parent = nullptr);
    template <class T>
    T& add(SceneObject& object) {
        T* c = object.addComponent<T>();
        if (!c) throw ScenarioError("cannot add a " + std::string(T::staticType().name().str()));
        return *c;
    }
    // A new object holding one component of type T.
    template <class T>
    T& createWith(std::string_view name, SceneObject* parent = nullptr) {
        return add<T>(create(name, parent));
    }
    // An instance of contentDir()/templates/<name>.json; throws when it does not build.
    SceneObject& instantiate(std::string_view templateName, SceneObject* parent = nullptr);

    // nullptr when nothing is at that path.
    SceneObject* find(std::string_view path) const;
    // Throws when nothing is at that path.
    SceneObject& object(std::string_view path) const;
    template <class T>
    T& component(std::string_view path) const {
        SceneObject& o = object(path);
        T* c = o.getComponent<T>();
        if (!c) throw ScenarioError("'" + o.path() + "' has no " + std::string(T::staticType().name().str()));
        return *c;
    }
    // By registered type name (derived types count).
    Component& component(std::string_view path, std::string_view typeName) const;

    // ------------------------------------------------------------ operations and messages
    // Calls the operation on the first component of the object that has it (the way a
    // button's binding or an animation event would). Throws when none has it.
    void call(std::string_view path, std::string_view op, const Value& arg = {});
    // Calls the operation on the object's component of that type.
    void callOn(std::string_view path, std::string_view typeName, std::string_view op, const Value& arg = {});
    // A named message to the object; returns whether anything answered.
    bool send(std::string_view path, std::string_view op, const Value& arg = {},
              SendOptions options = SendOptions::DontRequireReceiver);

    // ------------------------------------------------------------ fields by reflection
    // The field as a scene file would write it (references as object paths).
    nlohmann::json fieldJson(std::string_view path, std::string_view typeName, std::string_view field) const;
    // The field read into T, which must be the field's own type (float for a float field).
    template <class T>
    T field(std::string_view path, std::string_view typeName, std::string_view fieldName) const {
        const FieldAccess& f = fieldAccess(path, typeName, fieldName);
        if (f.typeName() != FieldCodec<T>::typeName())
            throw ScenarioError(describeField(path, typeName, fieldName) + " is a " + f.typeName() +
                                ", read as a " + FieldCodec<T>::typeName());
        // References travel as tokens naming the exact object, so duplicate names cannot mislead.
        std::vector<SceneObject*> referenced;
        nlohmann::json j = writeField(f, component(path, typeName), referenced);
        T out{};
        ReadContext ctx = fieldContext(path, typeName, fieldName);
        FieldCodec<T>::read(j, out, ctx);
        ctx.resolveDeferred([&](std::string_view token) { return objectFromToken(token, referenced); });
        if (!ctx.ok()) throw ScenarioError(ctx.errors().front());
        return out;
    }
    // Sets the field from JSON as a scene file would (references as paths resolved here).
    void setField(std::string_view path, std::string_view typeName, std::string_view field,
                  const nlohmann::json& value);

    // ------------------------------------------------------------ extensions
    template <class E>
    E& extension() {
        auto it = extensionsByType_.find(std::type_index(typeid(E)));
        if (it != extensionsByType_.end()) return static_cast<E&>(*it->second);
        auto e = std::make_unique<E>(*this);
        E& ref = *e;
        addExtension(std::move(e), std::type_index(typeid(E)));
        return ref;
    }

private:
    const FieldAccess& fieldAccess(std::string_view path, std::string_view typeName,
                                   std::string_view field) const;
    static std::string describeField(std::string_view path, std::string_view typeName,
                                     std::string_view field);
    // Errors then read like the scene reader's: "test: object 'A/B', component 'T', field 'f': ...".
    ReadContext fieldContext(std::string_view path, std::string_view typeName, std::string_view field) const;
    static nlohmann::json writeField(const FieldAccess& f, const Component& c,
                                     std::vector<SceneObject*>& referenced);
    static SceneObject* objectFromToken(std::string_view token, const std::vector<SceneObject*>& referenced);
    void addExtension(std::unique_ptr<ScenarioExtension> e, std::type_index key);
    friend class SceneWatch;
    void notifySceneLoaded();

    LogCapture log_; // first in, last out: the World logs while it is made and torn down
    std::unique_ptr<World> world_;
    std::vector<std::unique_ptr<ScenarioExtension>> extensions_;
    std::unordered_map<std::type_index, ScenarioExtension*> extensionsByType_;
};

} // namespace eng::test
