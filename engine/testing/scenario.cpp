/*
 * Runs a World by hand for tests. The stepping methods all go through frame(), which wraps one
 * world frame in the extensions' hooks, and SceneWatch, a system inside the World, passes scene
 * loads on to the same extensions. Objects are looked up with find(); object() and component()
 * build on it and turn a missing result into ScenarioError. Field access goes through JSON: a read
 * writes the field out and decodes it again, a write feeds JSON to the field's reader.
 */
#include "engine/testing/scenario.h"

#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"

#include <cmath>

namespace eng::test {

// Tells the extensions about every scene switch, including those the game makes itself.
class SceneWatch final : public EngineSystem {
public:
    explicit SceneWatch(World&) {}
    void sceneLoaded() override {
        if (scenario) scenario->notifySceneLoaded();
    }
    // Null until the Scenario constructor sets it, and null again before the world is destroyed.
    Scenario* scenario = nullptr;
};

Scenario::Scenario(ScenarioOptions options) : log_(options.echoLog) {
    WorldConfig config;
    config.contentDir = std::move(options.contentDir);
    config.seed = options.seed;
    world_ = std::make_unique<World>(std::move(config));
    // Hooked up before the default extensions are made, so a scene load started by one of them
    // already reaches those added before it.
    world_->ensureSystem<SceneWatch>().scenario = this;
    // The build order is optional: content without this file skips the load.
    if (std::filesystem::is_regular_file(contentDir() / "scenes" / "build_order.json"))
        world_->scenes().loadBuildOrder();
    for (const ExtensionFactory& make : defaultExtensions())
        if (std::unique_ptr<ScenarioExtension> e = make(*this)) {
            // typeid on a reference to a polymorphic object yields its dynamic type, so
            // extension<E>() later finds this instance under E instead of making a second one. A
            // factory that returns null adds nothing.
            ScenarioExtension& ref = *e;
            addExtension(std::move(e), std::type_index(typeid(ref)));
        }
}

Scenario::~Scenario() {
    // The hooks run first, while the world is whole. The watch is then detached so that a scene
    // notification during teardown cannot call back into this fixture.
    for (auto& e : extensions_)
        e->beforeTeardown();
    world_->ensureSystem<SceneWatch>().scenario = nullptr;
    world_.reset();
    // Extensions may hold handles or system pointers; they go once the world is gone.
    extensionsByType_.clear();
    extensions_.clear();
}

void Scenario::addExtension(std::unique_ptr<ScenarioExtension> e, std::type_index key) {
    // The raw pointer stays valid when extensions_ grows, because only the owning unique_ptrs
    // move. If two extensions share a key, the map keeps the later one, while both stay in the
    // list and get their hooks.
    extensionsByType_[key] = e.get();
    extensions_.push_back(std::move(e));
}

void Scenario::notifySceneLoaded() {
    for (auto& e : extensions_)
        e->sceneLoaded();
}

// ---------------------------------------------------------------- time

void Scenario::frame(double frameDt, double realDt) {
    // Before and after hooks both run in the order the extensions were added.
    for (auto& e : extensions_)
        e->beforeFrame();
    world_->runFrame(frameDt, realDt);
    for (auto& e : extensions_)
        e->afterFrame();
}

void Scenario::step(int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        frame(dt, dt);
}

void Scenario::stepSeconds(double seconds, double dt) {
    // The small subtraction absorbs rounding in the division: 0.5 s at 1/60 s is 30 frames, and a
    // quotient a hair above 30 must not become 31. 0.51 s gives 30.6, so 31 frames; 0 s still runs
    // one.
    const int frames = std::max(1, static_cast<int>(std::ceil(seconds / dt - 1e-9)));
    step(frames, dt);
}

// A condition that already holds still costs one frame, and with maxFrames 0 done() is not called
// at all.
bool Scenario::stepUntil(const std::function<bool()>& done, int maxFrames, double dt) {
    for (int i = 0; i < maxFrames; ++i) {
        frame(dt, dt);
        if (done()) return true;
    }
    return false;
}

void Scenario::stepReal(int frames, double realDt) {
    for (int i = 0; i < frames; ++i)
        frame(0.0, realDt);
}

// ---------------------------------------------------------------- scenes and objects

bool Scenario::loadScene(std::string_view name) {
    return world_->scenes().loadSceneNow(name);
}

const std::vector<std::string>& Scenario::sceneErrors() const {
    return world_->scenes().lastErrors();
}

SceneObject& Scenario::create(std::string_view name, SceneObject* parent) {
    return *world_->createObject(name, parent);
}

SceneObject& Scenario::instantiate(std::string_view templateName, SceneObject* parent) {
    SceneObject* o = world_->instantiate(TemplateRef(std::string(templateName)), parent);
    // The captured log goes into the message, so the failing test shows what was logged up to
    // then.
    if (!o)
        throw ScenarioError("template '" + std::string(templateName) + "' does not build:\n" + log_.dump());
    return *o;
}

// Splits "Canvas/Menu/Play" into root "Canvas" and the rest "Menu/Play"; a leading slash is
// dropped first. Roots of the active scene are tried before persistent ones, and roots queued for
// destruction are skipped. When several roots share a name, one without the rest of the path does
// not end the search. The World's own look-up comes last and gets the path as it was passed in.
SceneObject* Scenario::find(std::string_view path) const {
    std::string_view rest = path;
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    const size_t slash = rest.find('/');
    const std::string_view rootName = rest.substr(0, slash);
    const std::string_view below =
        slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    for (Scene* scene : {&world_->activeScene(), &world_->persistentScene()})
        for (SceneObject* root : scene->roots()) {
            if (root->name() != rootName || root->isDestroyQueued()) continue;
            if (below.empty()) return root;
            if (Transform* t = root->transform().find(below)) return &t->object();
        }
    return world_->find(path);
}

SceneObject& Scenario::object(std::string_view path) const {
    SceneObject* o = find(path);
    if (!o) throw ScenarioError("no object at '" + std::string(path) + "'");
    return *o;
}

Component& Scenario::component(std::string_view path, std::string_view typeName) const {
    SceneObject& o = object(path);
    const TypeInfo* type = TypeRegistry::instance().find(Name(typeName));
    if (!type) throw ScenarioError("no component type '" + std::string(typeName) + "' is registered");
    Component* c = o.getComponent(*type);
    if (!c) throw ScenarioError("'" + o.path() + "' has no " + std::string(typeName));
    return *c;
}

// ---------------------------------------------------------------- operations and messages

void Scenario::call(std::string_view path, std::string_view op, const Value& arg) {
    SceneObject& o = object(path);
    const Name opName(op);
    // Stops at the first component that has the operation, so later ones with the same operation
    // are not called.
    for (const auto& c : o.components()) {
        if (c->type().findOp(opName)) {
            c->call(opName, arg);
            return;
        }
    }
    throw ScenarioError("no component of '" + o.path() + "' has an operation '" + std::string(op) + "'");
}

void Scenario::callOn(std::string_view path, std::string_view typeName, std::string_view op,
                      const Value& arg) {
    Component& c = component(path, typeName);
    if (!c.call(Name(op), arg))
        throw ScenarioError(std::string(typeName) + " of '" + c.object().path() + "' has no operation '" +
                            std::string(op) + "'");
}

bool Scenario::send(std::string_view path, std::string_view op, const Value& arg, SendOptions options) {
    return object(path).sendMessage(Name(op), arg, options);
}

// ---------------------------------------------------------------- fields

std::string Scenario::describeField(std::string_view path, std::string_view typeName,
                                    std::string_view field) {
    return "'" + std::string(path) + "' " + std::string(typeName) + "." + std::string(field);
}

const FieldAccess& Scenario::fieldAccess(std::string_view path, std::string_view typeName,
                                         std::string_view field) const {
    const Component& c = component(path, typeName);
    const FieldAccess* f = c.type().findField(Name(field));
    if (!f) throw ScenarioError(describeField(path, typeName, field) + " is not a reflected field");
    return *f;
}

ReadContext Scenario::fieldContext(std::string_view path, std::string_view typeName,
                                   std::string_view field) const {
    ReadContext ctx("test");
    // Takes the found object's own path, so errors name it in full even when the caller passed a
    // shorter form.
    ctx.objectPath = object(path).path();
    ctx.componentType = std::string(typeName);
    ctx.fieldName = std::string(field);
    return ctx;
}

nlohmann::json Scenario::fieldJson(std::string_view path, std::string_view typeName,
                                   std::string_view field) const {
    const FieldAccess& f = fieldAccess(path, typeName, field);
    WriteContext ctx;
    ctx.pathOf = [](const SceneObject* o) { return o->path(); };
    nlohmann::json out;
    f.write(component(path, typeName), out, ctx);
    return out;
}

nlohmann::json Scenario::writeField(const FieldAccess& f, const Component& c,
                                    std::vector<SceneObject*>& referenced) {
    WriteContext ctx;
    // Each reference is written as its index in referenced: the first becomes "#0", the second
    // "#1". objectFromToken turns these back into the same pointers, so the list must outlive the
    // decoding.
    ctx.pathOf = [&referenced](const SceneObject* o) {
        referenced.push_back(const_cast<SceneObject*>(o));
        return "#" + std::to_string(referenced.size() - 1);
    };
    nlohmann::json out;
    f.write(c, out, ctx);
    return out;
}

SceneObject* Scenario::objectFromToken(std::string_view token, const std::vector<SceneObject*>& referenced) {
    // The shortest valid token is "#0". Anything shorter or without the '#', or an index past the
    // end of the list, gives null.
    if (token.size() < 2 || token.front() != '#') return nullptr;
    const size_t i = std::stoul(std::string(token.substr(1)));
    return i < referenced.size() ? referenced[i] : nullptr;
}

void Scenario::setField(std::string_view path, std::string_view typeName, std::string_view field,
                        const nlohmann::json& value) {
    const FieldAccess& f = fieldAccess(path, typeName, field);
    Component& c = component(path, typeName);
    ReadContext ctx = fieldContext(path, typeName, field);
    f.read(c, value, ctx);
    // Referenced objects are looked up only after the read, with the same rules as find(). Errors
    // are checked last so that those from both steps count; only the first is reported.
    ctx.resolveDeferred([this](std::string_view p) { return find(p); });
    if (!ctx.ok()) throw ScenarioError(ctx.errors().front());
}

} // namespace eng::test
