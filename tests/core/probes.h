#pragma once
// Components the core tests are built from. Probes write what happens to them into one
// journal ("Name:Callback"), so a test can compare the order of callbacks with a table.

#include "engine/core/call_list.h"
#include "engine/core/reflect.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"

#include <string>
#include <vector>

namespace coretest {

// The callbacks recorded since the last take, in order.
std::vector<std::string>& journal();
std::vector<std::string> takeJournal();
void note(const eng::Component& c, std::string_view event);

// The test content folder (scenes/, templates/ and project/ of its own).
std::string dataDir();

// Records its lifecycle callbacks; takes part in no per-frame phase.
class Probe : public eng::Component {
public:
    void Awake() override { note(*this, "Awake"); }
    void OnEnable() override { note(*this, "OnEnable"); }
    void Start() override;
    void OnDisable() override { note(*this, "OnDisable"); }
    void OnDestroy() override { note(*this, "OnDestroy"); }

    uint64_t startFrame = 0; // frame count when Start ran
    int starts = 0;
    ENG_COMPONENT(Probe, eng::Component)
};

// A Probe that also counts its per-frame callbacks (they are not journalled: too many).
class UpdateProbe : public Probe {
public:
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override;
    void LateUpdate() override { ++lateUpdates; }

    int fixedUpdates = 0, updates = 0, lateUpdates = 0;
    uint64_t firstUpdateFrame = 0;
    ENG_COMPONENT(UpdateProbe, Probe)
};

// Answers named messages; remembers what it was given.
class Receiver : public eng::Component {
public:
    void Ping() { note(*this, "Ping"); }
    void Hit(float amount) {
        lastFloat = amount;
        note(*this, "Hit");
    }
    void Count(int n) {
        lastInt = n;
        note(*this, "Count");
    }
    void Flag(bool b) {
        lastBool = b;
        note(*this, "Flag");
    }
    void Named(std::string s) {
        lastString = std::move(s);
        note(*this, "Named");
    }
    void Move(glm::vec3 v) {
        lastVec = v;
        note(*this, "Move");
    }
    void Aim(eng::ObjectHandle h) {
        lastObject = h;
        note(*this, "Aim");
    }

    float lastFloat = -1.f;
    int lastInt = -1;
    bool lastBool = false;
    std::string lastString;
    glm::vec3 lastVec{-1.f};
    eng::ObjectHandle lastObject;
    ENG_COMPONENT(Receiver, eng::Component, ENG_FIELDS(lastFloat, lastInt, lastString),
                  ENG_OPS(Ping, Hit, Count, Flag, Named, Move, Aim))
};

// A second receiver type, so an object can hold two components answering one message.
class EchoReceiver : public eng::Component {
public:
    void Ping() { note(*this, "EchoPing"); }
    ENG_COMPONENT(EchoReceiver, eng::Component, ENG_OPS(Ping))
};

enum class Kind { Light, Medium, Heavy };
ENG_ENUM_NAMES(Kind, "Light", "Medium", "Heavy")

// A field of every kind the scene reader knows.
class Configurable : public eng::Component {
public:
    int count = 1;
    float speed = 1.f;
    double precise = 0.0;
    bool flag = false;
    std::string label = "none";
    glm::vec2 size{0.f};
    glm::vec3 offset{0.f};
    glm::quat turn{1.f, 0.f, 0.f, 0.f};
    eng::Color tint = eng::Color::white();
    Kind kind = Kind::Light;
    unsigned mask = 0;
    std::vector<int> values;
    std::vector<std::string> names;
    std::vector<bool> switches;
    eng::ObjectHandle target;
    eng::Handle<Probe> probe;
    std::vector<eng::ObjectHandle> targets;
    eng::TemplateRef spawn;
    eng::CallList onFire;

    void Fire() { onFire.invoke(); }
    void FireWith(float v) { onFire.invoke(eng::Value(v)); }
    ENG_COMPONENT(Configurable, eng::Component,
                  ENG_FIELDS(count, speed, precise, flag, label, size, offset, turn, tint, kind, mask, values,
                             names, switches, target, probe, targets, spawn, onFire),
                  ENG_OPS(Fire, FireWith))
};

// The manager pattern: the first instance keeps itself across loads and publishes itself in a
// static handle; a later duplicate (the same manager placed in the next scene) destroys itself.
class Manager : public eng::Component {
public:
    static eng::Handle<Manager> Instance;
    static int awakes, starts, destroys;

    void Awake() override;
    void Start() override { ++starts; }
    void OnDestroy() override { ++destroys; }
    void Visit() { ++visits; }

    int visits = 0;
    ENG_COMPONENT(Manager, eng::Component, ENG_FIELDS(visits), ENG_OPS(Visit))
};

} // namespace coretest
