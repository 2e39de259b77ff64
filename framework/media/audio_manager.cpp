/*
 * Turns names into clips through the AudioConfig rows and plays them on two sources. Awake creates
 * the sources, and Init, which uses them unchecked, must come after it. Init collects the rows and
 * fills the clip dictionaries, where a null clip means a known name that isn't loaded yet. Music
 * requests end in ChangePlay, while short sounds go straight to the effect source.
 */
#include "framework/media/audio_manager.h"

#include "config/config_helper.h"
#include "engine/core/prefs.h"
#include "framework/my_log.h"
#include "framework/ui/ui_hooks.h"

namespace Framework {
using TolvaneConfig::AudioConfigDefine;
using TolvaneConfig::AudioType;

void AudioManager::Awake() {
    MonoSingleton::Awake();
    // A second instance stops here and adds no sources.
    if (_instance != this) return;
    MusicSource = node()->AddComponent<engine::AudioSource>();
    AudioClipSource = node()->AddComponent<engine::AudioSource>();
    Long_ClipDic.clear();
    Short_ClipDic.clear();
}

void AudioManager::Init() {
    // The list keeps pointers to the table's own rows, so Init must run again if the table is
    // reloaded.
    _audioConfig.clear();
    if (auto* tables = TolvaneConfig::ConfigHelper::tableConfig())
        for (const auto& row : tables->AudioConfig) _audioConfig.push_back(&row);
    DeSerializationConfig();
    // The first run stores both switches as on. Later, a value other than 1 counts as off.
    if (!engine::Prefs::HasKey("Main")) engine::Prefs::SetInt("Main", 1);
    if (!engine::Prefs::HasKey("Clip")) engine::Prefs::SetInt("Clip", 1);
    MuteMainMusic(engine::Prefs::GetInt("Main") != 1);
    MuteClipMusic(engine::Prefs::GetInt("Clip") != 1);
    MusicSource->SetLoop(true);
}

// Sorts the rows by sound type. For a repeated long or short name the first row wins; for
// preloaded main music the last one does.
void AudioManager::DeSerializationConfig() {
    for (const AudioConfigDefine* row : _audioConfig) {
        // Null for main music, which is kept in MainAudio instead of a dictionary.
        ClipDic* dic = row->soundType == AudioType::LongMusic    ? &Long_ClipDic
                       : row->soundType == AudioType::ShortSound ? &Short_ClipDic
                                                                 : nullptr;
        if (row->isPreLoad) {
            if (dic && !dic->contains(row->formName)) {
                dic->emplace(row->formName, LoadAudioClip(row->audioClipPath));
            } else if (row->soundType == AudioType::MainMusic) {
                MainAudio = {row->formName, LoadAudioClip(row->audioClipPath)};
            }
        } else if (dic && !dic->contains(row->formName)) {
            dic->emplace(row->formName, nullptr);  // loaded on first use
        }
    }
    _configLoaded = true;
}

// Scans in table order, so the first row of a repeated name is returned.
const AudioConfigDefine* AudioManager::FindRow(const std::string& formName) const {
    for (const AudioConfigDefine* row : _audioConfig)
        if (row->formName == formName) return row;
    return nullptr;
}

// Keeps a scale from 0 to 1 and plays anything else at full volume: 0.4 stays 0.4, 0 stays silent,
// and -1 or 1.5 becomes 1.
float AudioManager::RowVolume(const AudioConfigDefine& row) {
    return row.volumeScale >= 0 && row.volumeScale <= 1 ? row.volumeScale : 1.f;
}

void AudioManager::LongMusicCheckTrigger(const std::string& formName) {
    if (MainAudio.MainAudioClip && formName == MainAudio.FormName) {
        ChangePlay(MainAudio.MainAudioClip, _musicVolume);
        return;
    }
    auto it = Long_ClipDic.find(formName);
    if (it == Long_ClipDic.end()) return;  // the music on goes on
    const AudioConfigDefine* row = FindRow(formName);
    // A clip that fails to load stays null, so the next request for it tries again.
    if (!it->second && row) it->second = LoadAudioClip(row->audioClipPath);
    ChangePlay(it->second, row ? RowVolume(*row) : _musicVolume);
}

// A null clip leaves the current music untouched.
void AudioManager::ChangePlay(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (!clip) return;
    // Compared by clip name, so the same music loaded twice as separate objects still isn't
    // restarted. The volume passed in is ignored in that case too.
    if (curClip && curClip->name() == clip->name()) return;  // the same music goes on
    curClip = clip;
    MusicSource->Stop();
    MusicSource->SetClip(clip);
    // Stored before it is applied, because ApplyMusicVolume reads the field, and set before Play
    // so the new music doesn't begin at the old volume.
    _musicVolume = volume;
    ApplyMusicVolume();
    MusicSource->Play();
}

void AudioManager::ChangeMainMusic() { ChangePlay(MainAudio.MainAudioClip, 1); }

void AudioManager::ChangePVEMusic() {
    // The row is used for its path only; the volume is fixed at 1 and the clip isn't put in a
    // dictionary.
    const std::string path = GetAudioPath("UIPVEView");
    if (path.empty()) return;
    ChangePlay(LoadAudioClip(path), 1);
}

void AudioManager::PlayShortSound(const std::string& name) {
    float length = 0;
    PlayShortSound(name, length);
}

void AudioManager::PlayShortSound(const std::string& name, float& length) {
    // Zeroed first, so each early return below reports that nothing played.
    length = 0;
    if (!_configLoaded) return;
    const AudioConfigDefine* row = FindRow(name);
    auto it = Short_ClipDic.find(name);
    if (it == Short_ClipDic.end()) return;
    if (!it->second && row) it->second = LoadAudioClip(row->audioClipPath);
    if (!it->second) return;
    // The channel keeps the player's switch; the row's volume goes with this sound only.
    ApplyClipVolume(1);
    AudioClipSource->PlayOneShot(it->second, row ? RowVolume(*row) : 1.f);
    // Set even when the player's switch is off, since the sound then runs at channel volume 0.
    length = it->second->length();
    MyLog::Log("短音效的长度" + std::to_string(length));
}

void AudioManager::PlayLoopShortSound(const std::string& name) {
    if (!_configLoaded) return;
    const AudioConfigDefine* row = FindRow(name);
    auto it = Short_ClipDic.find(name);
    if (it == Short_ClipDic.end()) return;
    if (!it->second && row) it->second = LoadAudioClip(row->audioClipPath);
    if (!it->second) return;
    // The loop's own volume holds on the channel until the next short sound.
    ApplyClipVolume(row ? RowVolume(*row) : 1.f);
    // Looping needs the clip set on the source itself, unlike the one-shot above.
    AudioClipSource->SetClip(it->second);
    AudioClipSource->SetLoop(true);
    AudioClipSource->Play();
}

std::string AudioManager::GetAudioPath(const std::string& formName) const {
    const AudioConfigDefine* row = FindRow(formName);
    return row ? row->audioClipPath : std::string();
}

std::shared_ptr<engine::AudioClip> AudioManager::LoadAudioClip(const std::string& audioPath) const {
    return engine::AudioClips::Load(audioPath);
}

void AudioManager::AudioPause() {
    MusicSource->Pause();
    AudioClipSource->Pause();
}

void AudioManager::AudioPlay() {
    MusicSource->Play();
    AudioClipSource->Play();
}

void AudioManager::AudioStop() {
    MusicSource->Stop();
    AudioClipSource->Stop();
}

void AudioManager::ApplyMusicVolume() { MusicSource->SetVolume(_mainOn ? _musicVolume : 0.f); }

void AudioManager::ApplyClipVolume(float volume) { AudioClipSource->SetVolume(_clipOn ? volume : 0.f); }

void AudioManager::MuteMainMusic(bool isMute) {
    _mainOn = !isMute;
    ApplyMusicVolume();
}

void AudioManager::MuteClipMusic(bool isMute) {
    _clipOn = !isMute;
    // No effect volume is remembered, so this sets 1 or 0.
    ApplyClipVolume(1);
}

void AudioManager::SetMainMusicMute(bool isMute) { MusicSource->SetMute(isMute); }

void AudioManager::SetClipMusicMute(bool isMute) { AudioClipSource->SetMute(isMute); }

void AudioManager::MuteSound(bool mute) {
    SetMainMusicMute(mute);
    SetClipMusicMute(mute);
}

}  // namespace Framework
