#pragma once
// An audio device for tests: decodes any file to a second of samples and remembers every voice
// it was asked to play, in a map the test owns (it outlives the device, which resets drop).
#include <map>
#include <memory>

#include "engine/audio/audio_backend.h"

namespace test_support {

class RecordingAudio final : public engine::AudioBackend {
public:
    struct Voice {
        float volume = 0;
        bool loop = false;
        bool paused = false;
        bool stopped = false;
    };
    using Voices = std::map<int, Voice>;

    explicit RecordingAudio(Voices* voices) : voices_(voices) {}

    std::shared_ptr<const engine::ClipData> Decode(const std::filesystem::path&) override {
        ++decodes_;
        return std::make_shared<Samples>();
    }
    int Decodes() const { return decodes_; }
    int Start(const engine::ClipData&, float volume, bool loop) override {
        const int id = static_cast<int>(voices_->size());
        (*voices_)[id] = {volume, loop};
        return id;
    }
    void SetVolume(int voice, float volume) override { voices_->at(voice).volume = volume; }
    void SetPaused(int voice, bool paused) override { voices_->at(voice).paused = paused; }
    void Stop(int voice) override { voices_->at(voice).stopped = true; }

private:
    struct Samples final : engine::ClipData {
        float Length() const override { return 1.0f; }
    };
    Voices* voices_;
    int decodes_ = 0;
};

}  // namespace test_support
