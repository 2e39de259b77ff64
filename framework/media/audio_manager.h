#pragma once
// The game's sound: a looping music channel whose music follows the window entered last, and an
// effect channel for short sounds played once by name. What exists, where its clip lies, whether
// it loads at start and how loud it is comes from the AudioConfig table.
//
// Each channel is silenced in two separate ways: the player's switch (preferences "Main" and
// "Clip", 1 on, 0 off; the channel's volume is 0 while off) and a mute flag (loading, rewarded
// videos) that leaves the volume alone. A row's own volume applies to its own music or sound only:
// a row of volume 0 is silent itself and never switches its channel off for later sounds.
//
//   AudioManager::Instance()->PlayShortSound("ui_btn");
//   AudioManager::Instance()->LongMusicCheckTrigger("UIBeautyContestView");  // window entered
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/records_services.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "framework/mono_singleton.h"

namespace Framework {

struct MainAudioStu {
    std::string FormName;
    std::shared_ptr<engine::AudioClip> MainAudioClip;
};

class AudioManager : public MonoSingleton<AudioManager> {
public:
    using ClipDic = std::map<std::string, std::shared_ptr<engine::AudioClip>>;

    // Adds the music channel, then the effect channel.
    void Awake() override;

    // Once at start-up, before any window opens; also plugs the manager into the window
    // manager's and the buttons' sound slots (UIHooks).
    void Init();
    void DeSerializationConfig();

    // The window (or music name) entered last chooses the music; the window manager calls this
    // whenever a window enters.
    void LongMusicCheckTrigger(const std::string& formName);
    void ChangePlay(const std::shared_ptr<engine::AudioClip>& clip, float volume);
    void ChangeMainMusic();
    void ChangePVEMusic();

    void PlayShortSound(const std::string& name);
    // `length`: the seconds of the sound played, 0 when nothing played.
    void PlayShortSound(const std::string& name, float& length);
    void PlayLoopShortSound(const std::string& name);

    // The clip path of the first row of that name ("" when none).
    std::string GetAudioPath(const std::string& formName) const;
    std::shared_ptr<engine::AudioClip> LoadAudioClip(const std::string& audioPath) const;
    std::shared_ptr<engine::AudioClip> GetMainAudioClip() const { return MainAudio.MainAudioClip; }
    std::shared_ptr<engine::AudioClip> GetCurClip() const { return curClip; }

    void AudioPause();
    void AudioPlay();
    void AudioStop();

    // The player's switches: off silences the channel (volume 0), on gives it back.
    void MuteMainMusic(bool isMute);
    void MuteClipMusic(bool isMute);
    // Temporary silence that leaves the switches and volumes alone.
    void SetMainMusicMute(bool isMute);
    void SetClipMusicMute(bool isMute);
    void MuteSound(bool mute);

    ClipDic Long_ClipDic;
    ClipDic Short_ClipDic;
    MainAudioStu MainAudio;
    std::vector<const TolvaneConfig::AudioConfigDefine*> _audioConfig;
    engine::AudioSource* MusicSource = nullptr;
    engine::AudioSource* AudioClipSource = nullptr;
    std::shared_ptr<engine::AudioClip> curClip;

private:
    const TolvaneConfig::AudioConfigDefine* FindRow(const std::string& formName) const;
    static float RowVolume(const TolvaneConfig::AudioConfigDefine& row);
    void ApplyMusicVolume();
    void ApplyClipVolume(float volume);

    bool _configLoaded = false;
    bool _mainOn = true;
    bool _clipOn = true;
    float _musicVolume = 1;  // the volume of the music now on, apart from the switch
};

}  // namespace Framework
