#pragma once

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <span>
#include <vector>

namespace eng {

// One sounding voice as the state machine hands it to the renderer after each update.
// `slot` is stable for the life of the voice; `serial` changes whenever the voice (re)starts or
// seeks, which tells the renderer to jump to `startFrame` instead of continuing its own cursor.
struct MixVoice {
    uint32_t slot = 0;
    uint64_t serial = 0;
    AudioClipRef clip;
    double startFrame = 0.0; // position in clip frames when the state was taken
    float pitch = 1.0f;      // playback speed factor, >= 0
    float gain = 1.0f;       // everything folded in: source volume, one-shot scale, mute, listener
    bool loop = false;
};

// Mixes voices into an interleaved float buffer at the output rate: each voice is resampled
// with linear interpolation at pitch * clipRate / outputRate, which gives pitch and rate
// conversion in one step. Gain changes are ramped across one buffer and a voice that leaves the
// list fades out over the next buffer, so volume steps, mutes and stops do not click.
//
// Not thread-safe; the device backend guards it with its own lock. render() does no allocation
// and releases no clip: clip references are only dropped in setVoices().
class VoiceMixer {
public:
    // outputChannels is 1 or 2; slotCount bounds MixVoice::slot.
    VoiceMixer(int outputRate, int outputChannels, uint32_t slotCount);

    int outputRate() const { return outputRate_; }
    int outputChannels() const { return outputChannels_; }

    // Replaces the set of sounding voices. Voices not in the list fade out on the next render.
    void setVoices(std::span<const MixVoice> voices);

    // Writes `frames` frames (frames * outputChannels floats), overwriting `out`. Output is the
    // plain sum of the voices; clamp when converting to integers.
    void render(float* out, uint32_t frames);

    // Frames rendered since construction (device tests watch it move).
    uint64_t renderedFrames() const { return renderedFrames_; }

private:
    struct Cursor {
        AudioClipRef clip;
        uint64_t serial = 0;
        double frame = 0.0;
        float pitch = 1.0f;
        float targetGain = 0.0f;
        float gain = 0.0f; // gain reached at the end of the last buffer
        bool loop = false;
        bool listed = false;   // in the latest setVoices() list
        bool sounding = false; // still producing samples (false once a one-shot ran off its end)
    };

    void renderCursor(Cursor& cursor, float* out, uint32_t frames);

    int outputRate_;
    int outputChannels_;
    std::vector<Cursor> cursors_;
    std::vector<uint32_t> live_; // slots with a cursor that is listed or fading
    uint64_t renderedFrames_ = 0;
};

} // namespace eng
