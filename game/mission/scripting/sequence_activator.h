#pragma once
// Brings objects up one after another: on activation every object of the sequence is hidden,
// then each record in order waits its `_time` (real time), shows its object and plays its clip
// once on the activator's own sound source (when both exist).

#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "game/shell/sound_handler_script.h"

#include <vector>

namespace game {

struct SequenceStep {
    eng::ObjectHandle _g;
    float _time = 0.1f; // seconds of real time before it shows
    Clip _audio;
};

class SequenceActivator : public eng::Component {
public:
    std::vector<SequenceStep> _sequence;
    eng::Handle<eng::AudioSource> _ac; // its own sound source, taken on creation when not set

    void Awake() override;
    void OnEnable() override;

    eng::Sequence ActivateSequence();
    // Plays the clip once on the own source (not reachable by name: operations take no clips).
    void PlaySound(Clip clip);

    ENG_COMPONENT(SequenceActivator, eng::Component, ENG_FIELDS(_sequence, _ac), ENG_OPS(ActivateSequence))
};

} // namespace game

namespace eng {

template <>
struct FieldCodec<game::SequenceStep> {
    static std::string typeName() { return "SequenceStep"; }
    static bool read(const Json& j, game::SequenceStep& out, ReadContext& ctx);
    static void write(const game::SequenceStep& v, Json& out, WriteContext& ctx);
    static void remap(game::SequenceStep& v, const CloneMap& m) { FieldCodec<ObjectHandle>::remap(v._g, m); }
};

} // namespace eng
