/*
 * Runs a timed reveal as a coroutine: activation hides the listed objects, then the sequence
 * waits, shows and plays step by step. An empty object, clip or source skips only its own part of
 * a step, while the wait still counts. The codec at the end carries a step between JSON and memory
 * field by field.
 */
#include "game/mission/scripting/sequence_activator.h"

#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"
#include "game/mission/scripting/script_util.h"

#include <nlohmann/json.hpp>

namespace game {

void SequenceActivator::Awake() {
    if (!_ac)
        if (auto* own = getComponent<eng::AudioSource>()) _ac = eng::Handle<eng::AudioSource>(own);
}

void SequenceActivator::OnEnable() {
    for (const SequenceStep& step : _sequence)
        scripting::setActive(step._g, false);
    // Started after the loop above, so the hiding cannot undo a step that has already been shown.
    startSequence(ActivateSequence());
}

eng::Sequence SequenceActivator::ActivateSequence() {
    // A copy: the scene may rewrite the list while the sequence runs.
    const std::vector<SequenceStep> steps = _sequence;
    for (const SequenceStep& step : steps) {
        // Waits are relative to the previous step: times of 0.1, 0.5 and 0.1 show their objects
        // about 0.1, 0.6 and 0.7 s after the start.
        co_await eng::WaitForRealSeconds(step._time);
        scripting::setActive(step._g, true);
        PlaySound(step._audio);
    }
}

void SequenceActivator::PlaySound(Clip clip) {
    if (eng::AudioSource* source = _ac.get(); source && clip) source->PlayOneShot(clip);
}

} // namespace game

namespace eng {

bool FieldCodec<game::SequenceStep>::read(const Json& j, game::SequenceStep& out, ReadContext& ctx) {
    if (!jsonv::isObject(j)) {
        ctx.error("expected a sequence step object, found " + jsonv::describe(j));
        return false;
    }
    bool ok = true;
    // An absent member keeps what out already holds, 0.1 s for _time in a fresh step. A member
    // that fails clears ok, yet the ones after it are still read.
    if (const Json* m = jsonv::member(j, "_g")) ok &= FieldCodec<ObjectHandle>::read(*m, out._g, ctx);
    if (const Json* m = jsonv::member(j, "_time")) ok &= FieldCodec<float>::read(*m, out._time, ctx);
    if (const Json* m = jsonv::member(j, "_audio")) ok &= FieldCodec<game::Clip>::read(*m, out._audio, ctx);
    return ok;
}

void FieldCodec<game::SequenceStep>::write(const game::SequenceStep& v, Json& out, WriteContext& ctx) {
    out = Json::object();
    FieldCodec<ObjectHandle>::write(v._g, out["_g"], ctx);
    FieldCodec<float>::write(v._time, out["_time"], ctx);
    FieldCodec<game::Clip>::write(v._audio, out["_audio"], ctx);
}

} // namespace eng
