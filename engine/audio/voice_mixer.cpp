/*
 * Keeps one playback cursor per voice slot and sums the sounding cursors into float samples.
 * setVoices() copies the caller's list into the cursors and marks them listed; render() then
 * carries on from there by itself until the next list arrives. live_ names the slots whose cursor
 * holds a clip, so both calls pass over idle slots. A voice dropped from the list needs one
 * render() to fade before a later setVoices() can free its cursor.
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace eng {

VoiceMixer::VoiceMixer(int outputRate, int outputChannels, uint32_t slotCount)
    : outputRate_(outputRate), outputChannels_(outputChannels), cursors_(slotCount) {
    if (outputRate_ <= 0 || outputChannels_ < 1 || outputChannels_ > 2)
        throw std::invalid_argument("VoiceMixer: output rate must be positive and channels 1 or 2");
    // A slot enters live_ only while its cursor has no clip, so it is there at most once and
    // push_back never outgrows this capacity.
    live_.reserve(slotCount);
}

void VoiceMixer::setVoices(std::span<const MixVoice> voices) {
    // Drop cursors that finished fading in an earlier render; the clip reference is released
    // here, on the caller's thread, never on the mixing thread.
    for (size_t i = 0; i < live_.size();) {
        Cursor& c = cursors_[live_[i]];
        if (!c.listed && !c.sounding) {
            c.clip.reset();
            // The last slot moves into position i, so i stays put and that slot is checked next.
            live_[i] = live_.back();
            live_.pop_back();
        } else {
            c.listed = false;
            ++i;
        }
    }
    for (const MixVoice& v : voices) {
        if (v.slot >= cursors_.size() || !v.clip) continue;
        Cursor& c = cursors_[v.slot];
        // The same serial keeps the frame that render() has reached; taking startFrame again would
        // make the sound jump. It also keeps a finished one-shot silent while it is still listed.
        const bool fresh = !c.clip || c.serial != v.serial;
        if (!c.clip) live_.push_back(v.slot);
        if (fresh) {
            c.clip = v.clip;
            c.serial = v.serial;
            c.frame = v.startFrame;
            c.gain = v.gain;
            c.sounding = true;
        }
        c.pitch = v.pitch;
        c.targetGain = v.gain;
        c.loop = v.loop;
        c.listed = true;
    }
}

void VoiceMixer::render(float* out, uint32_t frames) {
    std::fill(out, out + static_cast<size_t>(frames) * outputChannels_, 0.0f);
    for (uint32_t slot : live_) {
        Cursor& c = cursors_[slot];
        if (!c.sounding) continue;
        if (!c.listed) c.targetGain = 0.0f;
        renderCursor(c, out, frames);
        if (!c.listed) c.sounding = false; // faded out over this buffer
    }
    renderedFrames_ += frames;
}

void VoiceMixer::renderCursor(Cursor& c, float* out, uint32_t frames) {
    const AudioClip& clip = *c.clip;
    const uint32_t length = clip.frameCount();
    // Clip frames per output frame: a 22050 Hz clip at pitch 2 on a 44100 Hz output gives 2 *
    // 22050 / 44100 = 1.
    const double step = static_cast<double>(c.pitch) * clip.frequency() / outputRate_;
    const float startGain = c.gain;
    const float gainStep = (c.targetGain - startGain) / static_cast<float>(frames);
    c.gain = c.targetGain;
    if (step <= 0.0) return; // pitch 0 holds the voice where it is, silent
    if (startGain == 0.0f && c.targetGain == 0.0f) {
        // Inaudible (muted, volume 0): skip the arithmetic but keep the cursor in step.
        c.frame += step * frames;
        if (c.frame >= length) {
            if (c.loop)
                c.frame = std::fmod(c.frame, length);
            else
                c.sounding = false;
        }
        return;
    }
    const bool stereoClip = clip.channels() == 2;
    double pos = c.frame;
    for (uint32_t i = 0; i < frames; ++i) {
        if (pos >= length) {
            if (!c.loop) {
                c.sounding = false;
                break;
            }
            // A large step can pass the end by more than one clip length: with length 100,
            // position 250.5 wraps to 50.5.
            pos = std::fmod(pos, length);
        }
        const auto index = static_cast<uint32_t>(pos);
        const float frac = static_cast<float>(pos - index);
        // At the last frame a loop blends towards frame 0 to join the seam, while a one-shot holds
        // its last sample instead of reading past the clip.
        const uint32_t next = index + 1 < length ? index + 1 : (c.loop ? 0 : index);
        // Counting from i + 1 makes the last frame land on targetGain, which is where the next
        // buffer's ramp starts.
        const float gain = startGain + gainStep * static_cast<float>(i + 1);
        const float left = clip.sample(index, 0) + (clip.sample(next, 0) - clip.sample(index, 0)) * frac;
        const float right =
            stereoClip ? clip.sample(index, 1) + (clip.sample(next, 1) - clip.sample(index, 1)) * frac : left;
        if (outputChannels_ == 2) {
            out[2 * i] += left * gain;
            out[2 * i + 1] += right * gain;
        } else {
            out[i] += 0.5f * (left + right) * gain;
        }
        pos += step;
    }
    // This may lie past the end; the next render wraps it or ends the voice before any sample is
    // read.
    c.frame = pos;
}

} // namespace eng
