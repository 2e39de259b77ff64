#pragma once
// A sound emitter on a node: one clip played with Play (looping or not) and any number of
// overlapping one-shot sounds. Its volume and mute flag act on everything it plays; the mute flag
// silences without touching the volume.
//
//   auto* music = node->AddComponent<AudioSource>();
//   music->SetLoop(true);
//   music->SetClip(AudioClips::Load("Assets/GameAssets/Audio/Music/village_theme.ogg"));
//   music->Play();
//   effects->PlayOneShot(click, 0.5f);  // at half the source's volume
//
// Time: a sound advances with the real frame delta while the application is in the foreground and
// ends after its clip's length (a looping one never ends), whether the device plays samples or
// silence; the sources are advanced at the start of each frame. Disabling or destroying the
// source stops it.
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);  // copies the settings, not what is playing
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    // Clamped to 0..1; acts on the sounds already playing.
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Resumes a paused source; otherwise starts the clip from its beginning.
    void Play();
    // Stops the clip and every one-shot sound.
    void Stop();
    // Holds everything the source plays, where it is.
    void Pause();
    void UnPause();
    // Plays `clip` once at volume() * volumeScale, over whatever plays already.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);

    // The clip started with Play is playing (not paused, not ended).
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    // Seconds into the clip started with Play (0 when none).
    float time() const;
    // Sounds not yet ended: the clip and the one-shots.
    int SoundCount() const;

    void OnDisable() override;

    // Called by the engine once a frame: advances every playing source by `seconds`.
    static void AdvanceAll(float seconds);

private:
    struct Sound {
        std::shared_ptr<AudioClip> clip;
        float scale = 1;
        bool loop = false;
        float elapsed = 0;
        int voice = -1;  // the back end's voice, -1 when silent
    };

    float Effective(const Sound& s) const { return mute_ ? 0.f : volume_ * s.scale; }
    Sound StartSound(std::shared_ptr<AudioClip> clip, float scale, bool loop);
    static void EndSound(Sound& s);
    void ApplyVolume();
    void Advance(float seconds);
    void Track();
    void Untrack();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    bool paused_ = false;
    bool tracked_ = false;
    std::optional<Sound> main_;
    std::vector<Sound> shots_;
};

}  // namespace engine
