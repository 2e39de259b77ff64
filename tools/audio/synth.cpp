/*
 * Renders a JSON clip recipe into a buffer of float samples. Synthesise sizes the buffer once,
 * then the music loop and the single notes are added into it through AddNote, so sounds overlap by
 * plain summing. Echo runs on the finished mix, and levelling comes after it because echoes can
 * raise the peak. Randomness comes from seeded generators only, so a recipe gives the same clip
 * each time.
 */
#include "tools/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sound {
namespace {

using nlohmann::json;
constexpr double kTau = 6.283185307179586;

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles it, so 81 gives 880 Hz.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A linear congruential generator that relies on 32-bit wraparound; equal seeds give equal
// sequences.
struct Noise {
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, which are the least random in such a generator, and maps the other
        // 24 to -1 up to just below 1.
        return float(state >> 8) / float(1 << 23) - 1.f;
    }
};

double Wave(const std::string& wave, double phase, Noise& noise) {
    // Keeps the fraction of a cycle, from 0 to below 1, so the phase may grow without limit.
    const double p = phase - std::floor(phase);
    // Held at 0.7 because a square wave sounds louder than the others at the same peak.
    if (wave == "square") return p < 0.5 ? 0.7 : -0.7;
    if (wave == "saw") return 2 * p - 1;
    if (wave == "tri") return 1 - 4 * std::abs(p - 0.5);
    if (wave == "noise") return noise.Next();
    // Any unknown wave name falls through to a sine.
    return std::sin(kTau * p);
}

// One note added into `out`: a wave with an attack, an exponential decay (or a held level) and a
// short release, its pitch sliding and wobbling, optionally low-passed.
void AddNote(std::vector<float>& out, const json& n, int rate, std::uint32_t seed) {
    const double start = n.value("t", 0.0), length = n.value("d", 0.1);
    // A note number "n" takes precedence over a frequency "f".
    double freq = n.contains("n") ? MidiToHz(n["n"].get<double>()) : n.value("f", 440.0);
    const double slideTo = n.value("slide", 1.0);  // end frequency as a multiple of the start
    const std::string wave = n.value("wave", "sine");
    // The lower bound on the attack keeps the envelope from dividing by zero.
    const double vol = n.value("vol", 0.5), attack = std::max(n.value("attack", 0.005), 1e-4);
    // The release lasts 20 ms, or a quarter of a note shorter than 80 ms.
    const double decay = n.value("decay", 0.0), release = std::min(0.02, length / 4);
    const double vibrato = n.value("vibrato", 0.0), vibratoRate = n.value("vibratoRate", 6.0);
    const double cutoff = n.value("lp", 0.0);
    const double tremolo = n.value("tremolo", 0.0);
    // The multiplication spreads consecutive seeds far apart.
    Noise noise{seed * 2654435761u + 1};
    const std::size_t first = std::size_t(std::max(0.0, start) * rate);
    const std::size_t count = std::size_t(length * rate);
    // Smoothing factor of a one-pole low-pass: 2500 Hz at a rate of 44100 gives about 0.30. A
    // factor of 1 passes the wave unchanged.
    const double lpK = cutoff > 0 ? 1 - std::exp(-kTau * cutoff / rate) : 1;
    double phase = 0, filtered = 0;
    // Notes running past the end of the clip are cut off there.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = double(i) / rate;
        double env = std::min(1.0, t / attack);
        // The decay starts counting once the attack is over, and after `decay` seconds the level
        // is down to about 0.37.
        if (decay > 0) env *= std::exp(-(t - std::min(t, attack)) / decay);
        if (t > length - release) env *= std::max(0.0, (length - t) / release);
        if (tremolo > 0) env *= 1 - tremolo * (0.5 + 0.5 * std::sin(kTau * 10 * t));
        // The slide is exponential, so it covers equal musical intervals in equal times: with a
        // slide of 2, the halfway factor is about 1.41.
        const double f = freq * std::pow(slideTo, t / length) * (1 + vibrato * std::sin(kTau * vibratoRate * t));
        // Summing up the phase keeps the wave continuous while the frequency changes.
        phase += f / rate;
        double v = Wave(wave, phase, noise);
        filtered += lpK * (v - filtered);
        out[first + i] += float(filtered * env * vol);
    }
}

// A calm loop: a chord per bar held by a soft pad, a bass on the strong beats and a seeded
// pentatonic melody on eighths with rests, repeating for the whole clip.
void AddMusic(std::vector<float>& out, const json& m, int rate, double seconds) {
    // Seconds per beat: a tempo of 84 gives about 0.714, and a bar of four beats about 2.86.
    const double beat = 60.0 / m.value("tempo", 84.0);
    const int root = m.value("root", 60);
    const std::vector<int> scale = m.value("scale", std::vector<int>{0, 2, 4, 7, 9});
    const std::vector<std::vector<int>> chords =
        m.value("chords", std::vector<std::vector<int>>{{0, 4, 7}, {9, 12, 16}, {5, 9, 12}, {7, 11, 14}});
    const std::string lead = m.value("lead", "tri"), pad = m.value("pad", "sine");
    const double leadVol = m.value("leadVol", 0.16), padVol = m.value("padVol", 0.07),
                 bassVol = m.value("bassVol", 0.14);
    const double rest = m.value("rest", 0.35);
    Noise pick{m.value("seed", 1u) * 7919u + 3};
    const double bar = 4 * beat;
    // Position of the melody in the scale, carried across bars so that it wanders instead of
    // jumping.
    int degree = 2;
    // The last bar may reach past the clip; AddNote trims it.
    for (int b = 0; b * bar < seconds; ++b) {
        const auto& chord = chords[std::size_t(b) % chords.size()];
        const double t0 = b * bar;
        // The pad sits an octave below the root, and its slow attack softens the chord changes.
        for (int tone : chord)
            AddNote(out,
                    {{"n", root + tone - 12}, {"t", t0}, {"d", bar}, {"wave", pad}, {"vol", padVol}, {"attack", 0.4}},
                    rate, b);
        // Beats one and three, with the chord's first tone two octaves down.
        for (int k = 0; k < 4; k += 2)
            AddNote(out,
                    {{"n", root + chord[0] - 24},
                     {"t", t0 + k * beat},
                     {"d", beat * 1.5},
                     {"wave", "sine"},
                     {"vol", bassVol},
                     {"decay", 0.5}},
                    rate, b);
        for (int e = 0; e < 8; ++e) {
            // The draw is mapped to 0..1, so a rest of 0.35 silences about a third of the eighths.
            // A rest uses one draw and a note two, so changing `rest` also changes the tune after
            // it.
            if ((pick.Next() + 1) / 2 < rest) continue;
            // Moves by at most two scale steps and stays within two octaves of the scale.
            degree = std::clamp(degree + int(std::lround(pick.Next() * 2)), 0, int(scale.size()) * 2 - 1);
            // Degrees past the scale's end wrap an octave up: degree 7 of the default five notes
            // is scale[2] + 12 = 16 above the root.
            const int note = root + scale[std::size_t(degree) % scale.size()] + 12 * (degree / int(scale.size()));
            AddNote(out,
                    {{"n", note},
                     {"t", t0 + e * beat / 2},
                     {"d", beat * 0.9},
                     {"wave", lead},
                     {"vol", leadVol},
                     {"decay", 0.35},
                     {"lp", 2500}},
                    rate, b * 8 + e);
        }
    }
}

}  // namespace

std::vector<float> Synthesise(const json& recipe, double seconds, int rate, std::string& error) {
    if (!recipe.is_object() || seconds <= 0 || rate <= 0) {
        error = "a clip recipe is an object, with a length above zero";
        return {};
    }
    std::vector<float> out(std::size_t(std::llround(seconds * rate)), 0.f);
    try {
        if (auto m = recipe.find("music"); m != recipe.end()) AddMusic(out, *m, rate, seconds);
        std::uint32_t seed = 1;
        // Each note gets its own seed, so noise notes in this list do not repeat one another.
        for (const auto& n : recipe.value("notes", json::array())) AddNote(out, n, rate, seed++);
        // Repeats of the notes ("echo": [delay, gain, times]).
        if (auto e = recipe.find("echo"); e != recipe.end() && e->size() == 3) {
            const std::size_t delay = std::size_t((*e)[0].get<double>() * rate);
            const float gain = (*e)[1].get<float>();
            // Going from the end down, each pass reads samples it has not changed yet; going up
            // would feed the echo back into itself within one pass. Later passes work on the
            // result of earlier ones.
            for (int k = 0; k < (*e)[2].get<int>(); ++k)
                for (std::size_t i = out.size(); i-- > delay;) out[i] += out[i - delay] * gain;
        }
    } catch (const json::exception& e) {
        error = std::string("malformed clip recipe: ") + e.what();
        return {};
    }
    // Loudness: peaks at the recipe's level (0.8 unless told), never clipping; short fades at
    // both ends so a clip never clicks.
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::abs(v));
    const float level = recipe.value("level", 0.8f);
    // A silent clip stays as it is, which avoids dividing by zero. A peak of 0.4 at level 0.8
    // doubles every sample.
    if (peak > 0)
        for (float& v : out) v *= level / peak;
    // The fade lasts 5 ms, 220 samples at 44100, and at most half the clip, so the two fades never
    // overlap.
    const std::size_t fade = std::min(out.size() / 2, std::size_t(rate / 200));
    for (std::size_t i = 0; i < fade; ++i) {
        const float k = float(i) / float(fade);
        out[i] *= k;
        out[out.size() - 1 - i] *= k;
    }
    return out;
}

}  // namespace sound
