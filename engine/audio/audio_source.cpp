/*
 * Counts each sound's elapsed time itself and uses the back end only to make it heard, so a sound
 * without a voice ends on schedule too. Play and PlayOneShot start a sound and enter the source in
 * a shared registry. One frame hook advances the registered sources, ends sounds that have reached
 * their clip's length and drops sources with none left. Stop, which disabling and destruction also
 * run, ends the voices early.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/reset.h"

namespace engine {
namespace {

struct Playing {
    std::vector<AudioSource*> sources;
    int hook = -1;
};

Playing& Registry() {
    static Playing playing;
    return playing;
}

}  // namespace

AudioSource::AudioSource(const AudioSource& o)
    : Cloneable<AudioSource>(o), clip_(o.clip_), loop_(o.loop_), volume_(o.volume_), mute_(o.mute_) {}

AudioSource::~AudioSource() {
    Stop();
    // The registry holds raw pointers, so the source has to leave it before it is gone.
    Untrack();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // Only the sound started with Play ends here; one-shots carry their own clip and play on.
    if (main_) EndSound(*main_);
    main_.reset();
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) { loop_ = loop; }

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

AudioSource::Sound AudioSource::StartSound(std::shared_ptr<AudioClip> clip, float scale, bool loop) {
    Sound s{std::move(clip), scale, loop};
    // A muted source still starts its voice, at volume 0, so that unmuting can make it heard
    // midway.
    if (const ClipData* data = s.clip->data()) s.voice = Audio::Backend().Start(*data, Effective(s), loop);
    return s;
}

void AudioSource::EndSound(Sound& s) {
    if (s.voice >= 0) Audio::Backend().Stop(s.voice);
    s.voice = -1;
}

void AudioSource::Play() {
    if (paused_) {
        UnPause();
        // With only one-shots paused there is no clip to resume, so Play goes on and starts it
        // from the beginning.
        if (main_) return;
    }
    if (main_) EndSound(*main_);
    main_.reset();
    if (!clip_ || !IsActiveAndEnabled()) return;
    main_ = StartSound(clip_, 1, loop_);
    Track();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    shots_.push_back(StartSound(clip, std::max(volumeScale, 0.f), false));
    // A shot added to a paused source is held like the others, and Advance counts no time for it
    // until UnPause.
    if (paused_ && shots_.back().voice >= 0) Audio::Backend().SetPaused(shots_.back().voice, true);
    Track();
}

void AudioSource::Stop() {
    if (main_) EndSound(*main_);
    main_.reset();
    for (auto& s : shots_) EndSound(s);
    shots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    if (main_ && main_->voice >= 0) Audio::Backend().SetPaused(main_->voice, true);
    for (auto& s : shots_)
        if (s.voice >= 0) Audio::Backend().SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (main_ && main_->voice >= 0) Audio::Backend().SetPaused(main_->voice, false);
    for (auto& s : shots_)
        if (s.voice >= 0) Audio::Backend().SetPaused(s.voice, false);
}

bool AudioSource::IsPlaying() const { return main_.has_value() && !paused_; }

float AudioSource::time() const { return main_ ? main_->elapsed : 0.f; }

int AudioSource::SoundCount() const { return (main_ ? 1 : 0) + static_cast<int>(shots_.size()); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::ApplyVolume() {
    if (main_ && main_->voice >= 0) Audio::Backend().SetVolume(main_->voice, Effective(*main_));
    for (auto& s : shots_)
        if (s.voice >= 0) Audio::Backend().SetVolume(s.voice, Effective(s));
}

void AudioSource::Advance(float seconds) {
    if (paused_) return;
    auto ended = [seconds](Sound& s) {
        s.elapsed += seconds;
        if (s.loop) {
            // Wraps instead of going back to 0: 2.1 seconds into a 2 second loop leaves about 0.1.
            // A length of 0 is left out because fmod by zero gives NaN.
            if (s.clip->length() > 0) s.elapsed = std::fmod(s.elapsed, s.clip->length());
            return false;
        }
        if (s.elapsed < s.clip->length()) return false;
        EndSound(s);
        return true;
    };
    if (main_ && ended(*main_)) main_.reset();
    // The predicate also adds the time, which works because erase_if calls it exactly once per
    // shot.
    std::erase_if(shots_, ended);
}

void AudioSource::Track() {
    if (tracked_) return;
    auto& reg = Registry();
    // One hook serves all sources and is added with the first sound. The reset callback puts it
    // back to -1, so the next sound adds it again.
    if (reg.hook < 0) {
        reg.hook = FrameLoop::AddHook(FramePhase::Services,
                                      [] { AdvanceAll(Time::IsPaused() ? 0.f : Time::UnscaledDeltaTime()); });
        Resets::Register(&reg, [] { Registry() = {}; });
    }
    reg.sources.push_back(this);
    tracked_ = true;
}

void AudioSource::Untrack() {
    if (!tracked_) return;
    std::erase(Registry().sources, this);
    tracked_ = false;
}

void AudioSource::AdvanceAll(float seconds) {
    auto sources = Registry().sources;  // sources that fall silent leave the list
    for (AudioSource* source : sources) {
        source->Advance(seconds);
        if (source->SoundCount() == 0) source->Untrack();
    }
}

}  // namespace engine
