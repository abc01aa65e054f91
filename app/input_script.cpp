/*
 * Checks a JSON array of timed actions and plays it into a running world. load reads the text and
 * parse validates it entry by entry; apply then works through one stretch at a time, the actions
 * between two waits, and opens the next stretch once the wait that closes the current one is met.
 * Frame and time values count from the moment their stretch began. run carries out a single due
 * action and relies on what parse has already checked.
 */
#include "app/input_script.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_codes.h"
#include "engine/input/input_module.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace app {

namespace {
// The matching key becomes the action's kind, and run compares against the same spellings. A kind
// added here without a branch in run would pass parse and then silently do nothing.
const char* const kPointKinds[] = {"touchDown", "touchMove", "touchUp"};
const char* const kTextKinds[] = {"tap",      "keyDown", "keyUp",      "button", "buttonDown",
                                  "buttonUp", "axis",    "screenshot", "report"};
const char* const kWaitKinds[] = {"waitScene", "waitShown"};
} // namespace

// A parse message gets the file name in front, so the caller can log the error as it stands.
bool InputScript::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return false;
    }
    std::stringstream s;
    s << in.rdbuf();
    if (!parse(s.str(), error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

// Entries are collected in a local list that replaces actions_ only at the end, so a failed parse
// leaves the earlier script and its progress as they were.
bool InputScript::parse(const std::string& text, std::string& error) {
    // The last argument turns exceptions off: malformed text gives a discarded value, tested next,
    // instead of a throw.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        error = "an input script is a JSON array of actions";
        return false;
    }
    std::vector<Action> actions;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        const std::string where = "action " + std::to_string(i);
        if (!e.is_object()) {
            error = where + " is not an object";
            return false;
        }
        Action a;
        bool isWait = false;
        for (const char* k : kWaitKinds)
            if (e.contains(k)) {
                if (!e[k].is_string() || e[k].get<std::string>().empty()) {
                    error = where + ": \"" + k + "\" needs a name";
                    return false;
                }
                // A wait has no time of its own, so a second key is refused: {"waitScene": "A",
                // "frame": 3} has size 2. An entry holding both kinds of wait fails the same way.
                if (isWait || e.size() != 1) {
                    error = where + ": a wait (\"" + k + "\") stands alone";
                    return false;
                }
                a.kind = k;
                a.text = e[k].get<std::string>();
                isWait = true;
            }
        if (isWait) {
            actions.push_back(std::move(a));
            continue;
        }
        // A usable "frame" wins over "time". The field not chosen keeps its -1, which apply reads
        // as not set.
        if (e.contains("frame") && e["frame"].is_number_integer() && e["frame"].get<int64_t>() >= 0)
            a.frame = e["frame"].get<int64_t>();
        else if (e.contains("time") && e["time"].is_number() && e["time"].get<double>() >= 0)
            a.time = e["time"].get<double>();
        else {
            error = where + " needs \"frame\" (a whole number >= 0) or \"time\" (seconds >= 0)";
            return false;
        }
        for (const char* k : kPointKinds)
            if (e.contains(k)) {
                const auto& p = e[k];
                if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                    error = where + ": \"" + k + "\" needs a point [x, y] in window pixels";
                    return false;
                }
                a.kind = k;
                a.point = {p[0].get<float>(), p[1].get<float>()};
                // Without "finger" the touch belongs to finger 0, so a script with a single touch
                // can leave it out.
                a.finger = e.value("finger", 0);
            }
        for (const char* k : kTextKinds)
            if (e.contains(k)) {
                if (!e[k].is_string() || e[k].get<std::string>().empty()) {
                    error = where + ": \"" + k + "\" needs a name";
                    return false;
                }
                a.kind = k;
                a.text = e[k].get<std::string>();
            }
        if (a.kind == "keyDown" || a.kind == "keyUp") {
            // This check lets run dereference the result of keyFromName without testing it.
            if (!eng::keyFromName(a.text)) {
                error = where + ": unknown key '" + a.text + "'";
                return false;
            }
        }
        if (a.kind == "axis") {
            if (!e.contains("value") || !e["value"].is_number()) {
                error = where + ": \"axis\" needs a \"value\"";
                return false;
            }
            a.value = e["value"].get<float>();
        }
        // The presence of the key is what counts, and it replaces any kind found above.
        if (e.contains("quit")) a.kind = "quit";
        if (a.kind.empty()) {
            error = where + " has no action (tap, touchDown, touchMove, touchUp, keyDown, keyUp, button, "
                            "buttonDown, buttonUp, axis, screenshot, report, quit, waitScene, waitShown)";
            return false;
        }
        actions.push_back(std::move(a));
    }
    // Frame actions and time actions each keep file order; the two kinds interleave as they fall due.
    actions_ = std::move(actions);
    // done_ runs parallel to actions_, index by index, so both must change together.
    done_.assign(actions_.size(), false);
    next_ = 0;
    quit_ = false;
    startStretch(0, 0, 0.0);
    return true;
}

// The stretch is half open and stops at the index of the next wait, or at the list's size when
// none is left. With tap, tap, waitShown, tap the first stretch is 0 to 2 and the one after the
// wait is 3 to 4. Two waits in a row give an empty stretch, which counts as done at once.
void InputScript::startStretch(size_t first, int64_t frame, double realTime) {
    stretchBegin_ = first;
    stretchEnd_ = first;
    while (stretchEnd_ < actions_.size() && !isWait(actions_[stretchEnd_]))
        ++stretchEnd_;
    stretchFrame_ = frame;
    stretchTime_ = realTime;
}

// One info line of what a player sees of an element: shown or hidden, its text (its own or the
// first one below it, as a button's label) and whether it takes a press.
void InputScript::report(const std::string& path, eng::World& world) {
    eng::SceneObject* o = world.find(path);
    if (!o) {
        eng::logInfo("input script: report '", path, "': missing");
        return;
    }
    std::string line = o->activeInHierarchy() ? "shown" : "hidden";
    const eng::Text* text = o->getComponentInChildren<eng::Text>(true);
    if (text) line += ", text '" + text->text + "'";
    if (const auto* s = o->getComponent<eng::Selectable>())
        line += s->isInteractable() ? ", interactable" : ", not interactable";
    eng::logInfo("input script: report '", path, "': ", line);
}

// An object that cannot be found is treated like a hidden one: the wait goes on, without an error.
bool InputScript::met(const Action& wait, eng::World& world) {
    if (wait.kind == "waitScene") return world.scenes().activeSceneName() == wait.text;
    const eng::SceneObject* o = world.find(wait.text);
    return o && o->activeInHierarchy();
}

// Names the wait that closes the current stretch, even while actions before it are still to run.
std::string InputScript::waitingFor() const {
    if (stretchEnd_ >= actions_.size()) return {};
    return actions_[stretchEnd_].kind + " " + actions_[stretchEnd_].text;
}

// apply marks the action done whatever happens here, so a tap that fails leaves a warning and is
// not tried again.
void InputScript::run(const Action& a, eng::World& world,
                      const std::function<void(const std::string&)>& screenshot) {
    eng::InputSystem& input = eng::InputModule::of(world);
    if (a.kind == "tap") {
        eng::SceneObject* o = world.find(a.text);
        if (!o || !eng::UiSystem::of(world).tap(*o))
            eng::logWarning("input script: cannot tap '", a.text, "'");
    } else if (a.kind == "touchDown") {
        input.injectTouchDown(a.finger, a.point);
    } else if (a.kind == "touchMove") {
        input.injectTouchMove(a.finger, a.point);
    } else if (a.kind == "touchUp") {
        input.injectTouchUp(a.finger, a.point);
    } else if (a.kind == "keyDown") {
        input.injectKeyDown(*eng::keyFromName(a.text));
    } else if (a.kind == "keyUp") {
        input.injectKeyUp(*eng::keyFromName(a.text));
    } else if (a.kind == "button") {
        input.injectButton(a.text, true);
        // Queued for the start of the next apply, which keeps the button down for the one frame in
        // between.
        releaseNext_.push_back(a.text);
    } else if (a.kind == "buttonDown") {
        input.injectButton(a.text, true);
    } else if (a.kind == "buttonUp") {
        input.injectButton(a.text, false);
    } else if (a.kind == "axis") {
        input.injectAxis(a.text, a.value);
    } else if (a.kind == "screenshot") {
        // An empty callback is accepted: the picture is dropped and the action still counts as
        // done.
        if (screenshot) screenshot(a.text);
    } else if (a.kind == "quit") {
        quit_ = true;
    } else if (a.kind == "report") {
        report(a.text, world);
    }
}

// Call it once for each frame with consecutive numbers: frame actions match by equality, so a
// skipped number would leave its action undone and hold up every later wait.
void InputScript::apply(eng::World& world, int64_t frame, double realTime,
                        const std::function<void(const std::string&)>& screenshot) {
    // Releases come before new presses. A "button" due now for the same name is then pressed
    // again, where the other order would cancel it.
    if (!releaseNext_.empty()) {
        eng::InputSystem& input = eng::InputModule::of(world);
        for (const auto& b : releaseNext_)
            input.injectButton(b, false);
        releaseNext_.clear();
    }
    // One call can pass several waits. Each turn either returns or moves on to a later stretch, so
    // the loop ends.
    for (;;) {
        bool stretchDone = true;
        for (size_t i = stretchBegin_; i < stretchEnd_; ++i) {
            if (done_[i]) continue;
            const Action& a = actions_[i];
            // A frame action needs the exact frame: after a wait met at frame 120, "frame": 30
            // runs at 150. A time action runs on the first frame at or past its time, so 2.5 runs
            // at 2.51 if the frame before came at 2.49; done_ keeps it from running again.
            const bool due = (a.frame >= 0 && a.frame == frame - stretchFrame_) ||
                             (a.time >= 0 && a.time <= realTime - stretchTime_);
            if (!due) {
                stretchDone = false;
                // The scan goes on past an action that is not due, since file order need not be
                // time order and a later entry may be due already.
                continue;
            }
            run(a, world, screenshot);
            done_[i] = true;
            ++next_;
        }
        if (!stretchDone || stretchEnd_ >= actions_.size() || !met(actions_[stretchEnd_], world)) return;
        eng::logInfo("input script: ", actions_[stretchEnd_].kind, " '", actions_[stretchEnd_].text,
                     "' met at frame ", frame);
        done_[stretchEnd_] = true;
        // Waits count as well, because finished compares next_ with the full number of entries.
        ++next_;
        // The new stretch starts at the current frame, so its actions with "frame": 0 run in the
        // next turn of this same call.
        startStretch(stretchEnd_ + 1, frame, realTime);
    }
}

} // namespace app
