// The synthesiser: every sound of the game made from sine partials, noise
// and a few filters, in mono at a low rate (the phone speaker is the target).
// Decisions to know:
// - Loops are built to be seamless. Tones in a loop use whole numbers of
//   cycles over its length, events (clicks, notes) are written round the end
//   back into the start, and noise beds are cross-faded at the seam.
// - Noise comes from a kv::Random with a fixed seed per clip, never the
//   shared service: the clips must sound the same whatever seed the game was
//   started with, and making them must not shift the game's random sequence.
// - Each clip is scaled to its own peak level below full scale, so nothing
//   clips and the mix of engine, brake and horn stays under the master gain.
// It never reads files and never takes the wall clock.

#include "engine/audio/internal/ClipSynthesis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/core/Random.h"

namespace kv::audio_internal {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// One cycle of a waveform in a table: several times quicker than std::sin
// per sample, and the whole library must be made in a few tens of
// milliseconds. A table can hold a sum of harmonics, so a sustained note
// costs one read per sample however many partials it has.
class WaveTable {
public:
    static constexpr int kSize = 2048;
    template <class PartialList>
    explicit WaveTable(const PartialList& partials) {
        for (int i = 0; i <= kSize; ++i) {
            double v = 0;
            for (const auto& p : partials)
                v += p.amplitude * std::sin(kTwoPi * p.ratio * i / kSize);
            table_[std::size_t(i)] = float(v);
        }
    }
    // phase in cycles, any value
    float operator()(double phase) const { return Unit(float(phase - std::floor(phase))); }
    // phase in cycles, already in [0, 1)
    float Unit(float phase) const {
        const float x = phase * kSize;
        // A phase just under 1 can round to exactly 1 in float: wrap the index
        // rather than read past the table.
        const int whole = int(x);
        const float f = x - float(whole);
        const int i = whole & (kSize - 1);
        return table_[std::size_t(i)] + (table_[std::size_t(i) + 1] - table_[std::size_t(i)]) * f;
    }

private:
    std::array<float, kSize + 1> table_{};
};

struct Partial {
    double ratio;  // of the fundamental
    float amplitude;
};

const WaveTable& Sine() {
    static const WaveTable table(std::array<Partial, 1>{{{1, 1}}});
    return table;
}

// A buffer being mixed. A circular one wraps writes past its end back to
// the start: that is how a note ringing over the loop point lands in the loop.
struct Track {
    int rate = 22050;
    std::vector<float> data;
    bool circular = false;

    Track(int sampleRate, double seconds, bool wraps)
        : rate(sampleRate),
          data(std::size_t(std::max(1.0, seconds * sampleRate))),
          circular(wraps) {}

    int size() const { return int(data.size()); }
    double seconds() const { return double(data.size()) / rate; }
    void Add(long long index, float v) {
        if (circular) {
            const long long n = size();
            data[std::size_t(((index % n) + n) % n)] += v;
        } else if (index >= 0 && index < size()) {
            data[std::size_t(index)] += v;
        }
    }
};

// Walks a run of samples from a start index, wrapping on a circular track
// and dropping what falls outside a plain one, without a division per sample.
class Writer {
public:
    Writer(Track& t, long long start) : t_(t), n_(t.size()) {
        index_ = t.circular ? ((start % n_) + n_) % n_ : start;
    }
    void Put(float v) {
        if (index_ >= 0 && index_ < n_) t_.data[std::size_t(index_)] += v;
        if (++index_ == n_ && t_.circular) index_ = 0;
    }
    // Nothing further can land: a plain track has been passed.
    bool Done() const { return !t_.circular && index_ >= n_; }

private:
    Track& t_;
    long long n_;
    long long index_;
};

// The nearest frequency with a whole number of cycles over a loop, so that
// the loop's end meets its start in phase.
double Snap(double frequency, double loopSeconds) {
    return std::max(1.0, std::round(frequency * loopSeconds)) / loopSeconds;
}

struct Note {
    double start = 0;   // s
    double length = 1;  // s, before the release
    double frequency = 440;
    float amplitude = 1;
    double attack = 0.01;   // s
    double release = 0.05;  // s, after length
    double decay = 0;       // s, exponential time constant while held; 0 = sustained
    double vibratoHz = 0;
    double vibratoDepth = 0;  // fraction of the frequency
    double glide = 0;         // fraction of the frequency gained (or lost) over the note
};

// Adds a note made of partials. Higher partials of a decaying note die
// faster, as struck and plucked things do. The envelope and the pitch curve
// are worked out once per note; the inner loop per partial is only a phase
// step, a table read and a multiply, which keeps start-up quick.
void AddNote(Track& t, const Note& n, std::initializer_list<Partial> partials) {
    const WaveTable& sine = Sine();
    const long long first = std::llround(n.start * t.rate);
    const std::size_t count =
        std::size_t(std::max(0ll, std::llround((n.length + n.release) * t.rate)));
    const double holdEnd = n.length * t.rate;
    const double perAttack = 1.0 / std::max(1.0, n.attack * t.rate);
    const double perRelease = 1.0 / std::max(1.0, n.release * t.rate);
    const double glidePerSample = count > 0 ? n.glide / double(count) : 0;
    const double vibratoStep = n.vibratoHz / t.rate;

    static thread_local std::vector<float> envelope, bend;
    envelope.resize(count);
    bend.resize(count);
    double vibrato = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = double(i);
        double env = std::min(1.0, x * perAttack);
        if (x > holdEnd) env *= std::max(0.0, 1.0 - (x - holdEnd) * perRelease);
        envelope[i] = float(env);
        double b = 1 + glidePerSample * x;
        if (n.vibratoDepth > 0) {
            b *= 1 + n.vibratoDepth * sine.Unit(float(vibrato));
            vibrato += vibratoStep;
            if (vibrato >= 1) vibrato -= 1;
        }
        bend[i] = float(b);
    }
    const float* env = envelope.data();
    const float* pitch = bend.data();

    // A held note of whole harmonics is one waveform: read it once per sample.
    const bool harmonic =
        n.decay <= 0 && std::all_of(partials.begin(), partials.end(), [&](auto& p) {
            return p.ratio == std::floor(p.ratio) && n.frequency * p.ratio < 0.5 * t.rate;
        });
    if (harmonic) {
        const WaveTable wave(partials);
        const float base = float(n.frequency / t.rate);
        float phase = 0;
        Writer out(t, first);
        for (std::size_t i = 0; i < count && !out.Done(); ++i) {
            phase += base * pitch[i];
            if (phase >= 1) phase -= 1;
            out.Put(n.amplitude * env[i] * wave.Unit(phase));
        }
        return;
    }
    for (const Partial& p : partials) {
        const float base = float(n.frequency * p.ratio / t.rate);
        if (base >= 0.5f) continue;  // above what the rate can carry
        const float decayStep =
            n.decay > 0 ? float(std::exp(-std::sqrt(p.ratio) / (n.decay * t.rate))) : 1.0f;
        const float amplitude = n.amplitude * p.amplitude;
        float decay = amplitude, phase = 0;
        Writer out(t, first);
        for (std::size_t i = 0; i < count && !out.Done(); ++i) {
            phase += base * pitch[i];
            if (phase >= 1) phase -= 1;
            out.Put(env[i] * decay * sine.Unit(phase));
            decay *= decayStep;
            if (decay < 1e-3f * amplitude) break;  // 60 dB down: lost under the mix
        }
    }
}

// A steady tone over the whole track: snapped to the loop length when the
// track wraps, so a loop is exactly periodic.
void AddDrone(Track& t, double frequency, float amplitude, double amDepth = 0, double amHz = 0,
              const WaveTable& wave = Sine()) {
    const WaveTable& sine = Sine();
    const double f = t.circular ? Snap(frequency, t.seconds()) : frequency;
    const double am = t.circular && amHz > 0 ? Snap(amHz, t.seconds()) : amHz;
    for (int i = 0; i < t.size(); ++i) {
        const double time = double(i) / t.rate;
        const double gain = 1 - amDepth * 0.5 * (1 - sine(am * time));
        t.data[std::size_t(i)] += amplitude * float(gain) * wave(f * time);
    }
}

// One-pole low-pass, enough to turn white noise into rumble or hiss.
class LowPass {
public:
    LowPass(double cutoff, int rate) : a_(float(1 - std::exp(-kTwoPi * cutoff / rate))) {}
    float operator()(float x) { return y_ += a_ * (x - y_); }

private:
    float a_;
    float y_ = 0;
};

// A band-pass biquad (constant peak gain): formants, squeal and clang bands.
class BandPass {
public:
    BandPass(double centre, double q, int rate) { Tune(centre, q, rate); }
    void Tune(double centre, double q, int rate) {
        const double w = kTwoPi * std::min(centre, rate * 0.45) / rate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0_ = float(alpha / a0);
        b2_ = -b0_;
        a1_ = float(-2 * std::cos(w) / a0);
        a2_ = float((1 - alpha) / a0);
    }
    float operator()(float x) {
        const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

float White(Random& rng) {
    return rng.Value() * 2 - 1;
}

}  // namespace

void CrossfadeIntoLoop(std::vector<float>& rendered, std::size_t loopLength) {
    if (loopLength == 0 || rendered.size() <= loopLength) return;
    const std::size_t overrun = std::min(rendered.size() - loopLength, loopLength);
    for (std::size_t i = 0; i < overrun; ++i) {
        const float w = float(i) / float(overrun);
        rendered[i] = rendered[i] * w + rendered[loopLength + i] * (1 - w);
    }
    rendered.resize(loopLength);
}

namespace {

// Makes a noise bed loop: renders `fade` seconds more than the track and
// blends that overrun into the start.
template <class Source>
void AddLoopedNoise(Track& t, double fade, Source&& next) {
    const std::size_t n = t.data.size();
    std::vector<float> bed(n + std::size_t(std::min(double(n / 2), fade * t.rate)));
    for (float& s : bed) s = next();
    CrossfadeIntoLoop(bed, n);
    for (std::size_t i = 0; i < n; ++i) t.data[i] += bed[i];
}

// A short hit: a burst of band-passed noise with a fast decay.
void AddNoiseHit(Track& t, Random& rng, double start, double decay, double centre, double q,
                 float amplitude) {
    BandPass band(centre, q, t.rate);
    const long long first = std::llround(start * t.rate);
    const long long count = std::llround(decay * 6 * t.rate);
    for (long long i = 0; i < count; ++i) {
        const double time = double(i) / t.rate;
        t.Add(first + i, amplitude * float(std::exp(-time / decay)) * band(White(rng)));
    }
}

double MidiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

AudioClip Finish(std::string name, Track& t, float peak) {
    std::vector<float>& d = t.data;
    if (t.circular) {
        // A loop carries no offset: it would thump each time a source starts.
        double mean = 0;
        for (float v : d) mean += v;
        mean /= double(d.size());
        for (float& v : d) v -= float(mean);
    } else {
        // One-shots end on silence, whatever their tails did.
        const int fade = std::min(int(d.size()), t.rate / 200);
        for (int i = 0; i < fade; ++i) d[d.size() - 1 - std::size_t(i)] *= float(i) / fade;
    }
    float top = 0;
    for (float v : d) top = std::max(top, std::fabs(v));
    const float scale = top > 0 ? peak / top : 0;
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = t.rate;
    clip.seamless = t.circular;
    clip.samples.resize(d.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
        const float v = std::clamp(d[i] * scale, -1.0f, 1.0f) * 32767.0f;
        clip.samples[i] = std::int16_t(v >= 0 ? int(v + 0.5f) : -int(-v + 0.5f));
    }
    return clip;
}

// ---- the clips ------------------------------------------------------------

// Two reeds a minor third apart, each doubled slightly off pitch for body.
AudioClip Horn(int rate) {
    Track t(rate, 1.6, false);
    for (double f : {311.13, 369.99}) {
        for (double detune : {1.0, 1.004}) {
            Note n;
            n.frequency = f * detune;
            n.length = 1.45;
            n.attack = 0.04;
            n.release = 0.15;
            n.vibratoHz = 5.5;
            n.vibratoDepth = 0.002;
            AddNote(t, n, {{1, 1}, {2, 0.55f}, {3, 0.4f}, {4, 0.22f}, {5, 0.14f}, {6, 0.08f}});
        }
    }
    return Finish("horn", t, 0.8f);
}

// Steel on steel: a wavering high whistle over gritty band noise.
AudioClip Brake(int rate) {
    Track t(rate, 2.0, true);
    const double loop = t.seconds();
    Note squeal;
    squeal.frequency = Snap(2350, loop);
    squeal.length = loop;
    squeal.attack = 0;
    squeal.release = 0.001;
    squeal.vibratoHz = Snap(6, loop);
    squeal.vibratoDepth = 0.012;
    squeal.amplitude = 0.5f;
    AddNote(t, squeal, {{1, 1}, {1.5, 0.25f}, {2, 0.15f}});
    Random rng(0xB4A3E);
    BandPass grit(3200, 2.5, rate);
    LowPass rumble(300, rate);
    AddLoopedNoise(t, 0.15, [&] {
        const float w = White(rng);
        return 0.9f * grit(w) + 0.6f * rumble(White(rng));
    });
    return Finish("brake", t, 0.6f);
}

// Made five times too high on purpose: the game plays the idle loop at a
// pitch of 0.2, which brings it down to a slow diesel chug.
AudioClip EngineIdle(int rate) {
    Track t(rate, 2.0, true);
    const WaveTable diesel(std::initializer_list<Partial>{
        {1, 1}, {2, 0.7f}, {3, 0.5f}, {4, 0.3f}, {5, 0.2f}, {6, 0.12f}, {8, 0.06f}});
    AddDrone(t, 220, 0.4f, 0.7, 30, diesel);
    Random rng(0x1D1E);
    LowPass body(1500, rate);
    AddLoopedNoise(t, 0.1, [&] { return 0.5f * body(White(rng)); });
    return Finish("engine_idle", t, 0.7f);
}

// Air rushing past at speed: band noise that swells and sinks slowly, a
// higher whistle through the gaps over it. The game fades it in with speed.
AudioClip Wind(int rate) {
    Track t(rate, 3.0, true);
    Random rng(0x3117D);
    BandPass rush(700, 0.7, rate);
    BandPass whistle(2600, 4.0, rate);
    const double loop = t.seconds();
    std::size_t i = 0;
    AddLoopedNoise(t, 0.4, [&] {
        // Whole cycles over the loop, so the seam cannot be heard.
        const double at = double(i++) / rate;
        const float swell = 0.75f + 0.25f * float(std::sin(2 * 3.14159265358979 * at * 2 / loop));
        return swell * (1.2f * rush(White(rng)) + 0.35f * whistle(White(rng)));
    });
    return Finish("wind", t, 0.5f);
}

// The rail-joint rhythm: each coach end crossing a joint gives two axle hits
// (da-dum), then the next coach's first bogie (da-dum).
struct RunStyle {
    const char* name;
    double loopSeconds;
    double axleGap;     // s between the two axles of a bogie
    double bogieGap;    // s from one coach's last bogie to the next one's first
    double groupEvery;  // s between joint crossings
    float rollLevel;
    double rollCutoff;
    double humHz;
    float peak;
    std::uint64_t seed;
};

// One wheel over a rail joint: a tick of steel, a falling thump of the axle
// and a short ring of the rail.
void AddWheelHit(Track& t, Random& rng, double at, float level) {
    AddNoiseHit(t, rng, at, 0.012, 1800 + 600 * rng.Value(), 1.5, 1.6f * level);
    Note thump;
    thump.start = at;
    thump.frequency = 85;
    thump.length = 0.01;
    thump.attack = 0.002;
    thump.release = 0.08;
    thump.decay = 0.03;
    thump.amplitude = 0.9f * level;
    thump.glide = -0.3;
    AddNote(t, thump, {{1, 1}, {2, 0.3f}});
    Note ring;
    ring.start = at;
    ring.frequency = 1240 + 80 * rng.Value();
    ring.length = 0.002;
    ring.attack = 0.001;
    ring.release = 0.2;
    ring.decay = 0.05;
    ring.amplitude = 0.12f * level;
    AddNote(t, ring, {{1, 1}, {2.32, 0.6f}, {3.7, 0.3f}});
}

AudioClip Run(int rate, const RunStyle& style) {
    Track t(rate, style.loopSeconds, true);
    Random rng(style.seed);
    LowPass roll(style.rollCutoff, rate);
    LowPass roll2(style.rollCutoff * 0.5, rate);
    AddLoopedNoise(t, 0.1, [&] { return style.rollLevel * roll2(roll(White(rng))) * 3; });
    AddDrone(t, style.humHz, 0.05f, 0.3, 2);
    for (double group = 0; group < style.loopSeconds - 1e-6; group += style.groupEvery) {
        for (double hit : {0.0, style.axleGap, style.bogieGap, style.bogieGap + style.axleGap}) {
            const float level = 0.8f + 0.2f * rng.Value();
            AddWheelHit(t, rng, group + hit, level);
        }
    }
    return Finish(style.name, t, style.peak);
}

// A hall of people talking softly: voices whose vowels change syllable by
// syllable, each a buzz and a breath through two formant filters.
AudioClip Crowd(int rate) {
    Track t(rate, 4.0, true);
    struct Vowel {
        double f1, f2;
    };
    const Vowel vowels[] = {{800, 1200}, {400, 2000}, {300, 2300}, {500, 900}, {350, 750}};
    Random rng(0xC20D);
    const int voices = 6;
    const int n = t.size();
    const int fade = rate / 10;
    const WaveTable& sine = Sine();
    for (int v = 0; v < voices; ++v) {
        const float pitch = float((100 + 120 * rng.Value()) / rate);  // cycles per sample
        const float drift = float(0.7 / rate);
        BandPass f1(500, 6, rate), f2(1500, 8, rate);
        std::vector<float> line(std::size_t(n + fade));
        float phase = 0, driftPhase = float(v) / voices, syllable = 1, syllableStep = 0;
        float syllableLevel = 0;
        for (float& out : line) {
            if (syllable >= 1) {
                syllable = 0;
                syllableStep = float(1.0 / ((0.12 + 0.22 * rng.Value()) * rate));
                const Vowel& w = vowels[rng.Range(0, 5)];
                f1.Tune(w.f1 * (0.9 + 0.2 * rng.Value()), 6, rate);
                f2.Tune(w.f2 * (0.9 + 0.2 * rng.Value()), 8, rate);
                syllableLevel = rng.Value() < 0.25f ? 0.0f : 0.5f + 0.5f * rng.Value();  // pauses
            }
            const float env = syllableLevel * sine.Unit(0.5f * syllable);  // a half-sine swell
            syllable += syllableStep;
            phase += pitch * (1 + 0.03f * sine.Unit(driftPhase));
            if (phase >= 1) phase -= 1;
            driftPhase += drift;
            if (driftPhase >= 1) driftPhase -= 1;
            const float buzz = 2 * phase - 1;  // a sawtooth
            const float source = 0.6f * buzz + 0.5f * White(rng);
            out = env * (f1(source) + 0.6f * f2(source));
        }
        CrossfadeIntoLoop(line, std::size_t(n));
        for (int i = 0; i < n; ++i) t.data[std::size_t(i)] += line[std::size_t(i)];
    }
    // A room: the murmur is soft and a little muffled.
    // Each pass first runs over the loop's tail, so the filter enters the start
    // in the state the end leaves it in.
    for (int pass = 0; pass < 2; ++pass) {
        LowPass room(2500, rate);
        for (int i = n - rate / 50; i < n; ++i) room(t.data[std::size_t(i)]);
        for (float& x : t.data) x = room(x);
    }
    return Finish("crowd", t, 0.4f);
}

// A crisp tick: a bright decaying ping on a tiny noise transient.
AudioClip Click(int rate) {
    Track t(rate, 0.05, false);
    Random rng(0xC11C);
    AddNoiseHit(t, rng, 0, 0.0015, 5000, 1.0, 1.0f);
    Note ping;
    ping.frequency = 2600;
    ping.length = 0.001;
    ping.attack = 0.0005;
    ping.release = 0.04;
    ping.decay = 0.006;
    AddNote(t, ping, {{1, 1}, {1.9, 0.3f}});
    return Finish("click", t, 0.6f);
}

// A rounder, lower tock for the second kind of button.
AudioClip Click2(int rate) {
    Track t(rate, 0.08, false);
    Random rng(0xC11D);
    AddNoiseHit(t, rng, 0, 0.002, 2500, 1.2, 0.6f);
    Note tock;
    tock.frequency = 1100;
    tock.length = 0.001;
    tock.attack = 0.001;
    tock.release = 0.07;
    tock.decay = 0.014;
    tock.glide = -0.15;
    AddNote(t, tock, {{1, 1}, {1.5, 0.4f}});
    return Finish("click2", t, 0.6f);
}

// An impact, then metal landing: a boom, a burst of noise and clangs of
// inharmonic partials, with debris rumbling away, and under it all the
// scrape of a car sliding on its side: a grinding hiss and a screech that
// falls as the wreck slows, stuttering as steel sticks and slips.
AudioClip Crash(int rate) {
    Track t(rate, 2.8, false);
    Random rng(0xC7A5);
    Note boom;
    boom.frequency = 60;
    boom.length = 0.05;
    boom.attack = 0.003;
    boom.release = 1.2;
    boom.decay = 0.45;
    boom.glide = -0.45;
    boom.amplitude = 1.2f;
    AddNote(t, boom, {{1, 1}, {2, 0.4f}, {3, 0.2f}});
    AddNoiseHit(t, rng, 0, 0.25, 1200, 0.5, 1.6f);
    for (double at : {0.0, 0.13, 0.37, 0.72, 1.05}) {
        Note clang;
        clang.start = at;
        clang.frequency = 280 + 420 * rng.Value();
        clang.length = 0.005;
        clang.attack = 0.001;
        clang.release = 1.0;
        clang.decay = 0.35 + 0.3 * rng.Value();
        clang.amplitude = at == 0 ? 0.5f : 0.32f;
        AddNote(t, clang, {{1, 1}, {2.76, 0.7f}, {5.40, 0.45f}, {8.93, 0.25f}});
        AddNoiseHit(t, rng, at, 0.03, 2500, 1.0, 0.7f);
    }
    LowPass debris(400, rate);
    for (int i = 0; i < t.size(); ++i) {
        const double time = double(i) / rate;
        t.data[std::size_t(i)] += 0.8f * float(std::exp(-time / 0.7)) * debris(White(rng));
    }
    constexpr double kScrapeFrom = 0.12, kScrapeTo = 2.6;
    Note screech;
    screech.start = kScrapeFrom;
    screech.frequency = 1650;
    screech.length = kScrapeTo - kScrapeFrom - 0.5;
    screech.attack = 0.15;
    screech.release = 0.5;
    screech.glide = -0.45;
    screech.vibratoHz = 9;
    screech.vibratoDepth = 0.02;
    screech.amplitude = 0.12f;
    AddNote(t, screech, {{1, 1}, {2.31, 0.35f}});
    BandPass grind(2300, 5, rate);
    BandPass rasp(850, 2, rate);
    for (int i = 0; i < t.size(); ++i) {
        const double time = double(i) / rate;
        const float hiss = grind(White(rng)) + 0.6f * rasp(White(rng));
        if (time < kScrapeFrom || time > kScrapeTo) continue;
        const double rise = std::min(1.0, (time - kScrapeFrom) / 0.12);
        const double fall = 1 - (time - kScrapeFrom) / (kScrapeTo - kScrapeFrom);
        const double stutter = 0.65 + 0.35 * std::sin(kTwoPi * 23 * time + 3 * std::sin(time * 5));
        t.data[std::size_t(i)] += float(1.3 * rise * fall * stutter) * hiss;
    }
    return Finish("crash", t, 0.9f);
}

const std::initializer_list<Partial> kBell = {{1, 1}, {2, 0.35f}, {3, 0.15f}, {4.2, 0.06f}};

// Up the major chord to the octave, the last note left ringing over a chord.
AudioClip JingleComplete(int rate) {
    Track t(rate, 1.7, false);
    const int notes[] = {72, 76, 79, 84};  // C E G C
    for (int i = 0; i < 4; ++i) {
        Note n;
        n.start = 0.12 * i;
        n.frequency = MidiToHz(notes[i]);
        n.length = i == 3 ? 0.9 : 0.12;
        n.attack = 0.005;
        n.release = i == 3 ? 0.3 : 0.15;
        n.decay = i == 3 ? 0.6 : 0.25;
        AddNote(t, n, kBell);
    }
    for (int note : {60, 64, 67}) {
        Note pad;
        pad.start = 0.36;
        pad.frequency = MidiToHz(note);
        pad.length = 0.9;
        pad.attack = 0.05;
        pad.release = 0.3;
        pad.amplitude = 0.25f;
        AddNote(t, pad, {{1, 1}, {2, 0.3f}});
    }
    return Finish("jingle_complete", t, 0.7f);
}

// Down by semitones, the last note drooping: the sound of a missed stop.
AudioClip JingleFailed(int rate) {
    Track t(rate, 1.9, false);
    const int notes[] = {67, 66, 65, 64};  // G F# F E
    for (int i = 0; i < 4; ++i) {
        Note n;
        n.start = 0.32 * i;
        n.frequency = MidiToHz(notes[i]);
        n.length = i == 3 ? 0.5 : 0.24;
        n.attack = 0.02;
        n.release = i == 3 ? 0.1 : 0.06;
        n.vibratoHz = 5;
        n.vibratoDepth = i == 3 ? 0.01 : 0.0;
        n.glide = i == 3 ? -0.06 : 0.0;
        AddNote(t, n, {{1, 1}, {3, 0.33f}, {5, 0.2f}, {7, 0.1f}});  // a soft square
    }
    return Finish("jingle_failed", t, 0.7f);
}

// ---- the driving sounds -----------------------------------------------------
// Loops and hits the train's sound mixer shapes at run time: it sets their
// pitch and gain from the speed, the throttle and the brake, so each clip is
// made at one steady setting and stays plain.

// The traction motor and its gearing: a hum of whole harmonics with a firing
// beat, a whine above it and a breath of fan noise. Played at pitch 0.5 at
// rest and up to about 1.7 flat out.
AudioClip Motor(int rate) {
    Track t(rate, 1.0, true);
    const WaveTable hum(std::initializer_list<Partial>{
        {1, 1}, {2, 0.6f}, {3, 0.45f}, {4, 0.25f}, {6, 0.12f}, {8, 0.05f}});
    AddDrone(t, 110, 0.45f, 0.35, 12, hum);
    AddDrone(t, 660, 0.08f, 0.2, 3);
    Random rng(0x3070);
    LowPass fan(900, rate);
    AddLoopedNoise(t, 0.1, [&] { return 0.35f * fan(White(rng)); });
    return Finish("motor", t, 0.7f);
}

// One wheel over one rail joint, the hit of the running loops on its own.
// The mixer plays two per joint, one per axle of the bogie, at a rate set by
// the speed.
AudioClip Joint(int rate) {
    Track t(rate, 0.25, false);
    Random rng(0x1017);
    AddWheelHit(t, rng, 0, 1);
    return Finish("joint", t, 0.8f);
}

// The horn held down: the two reeds of `horn`, without an end, so the mixer
// can hold it as long as the button is and shape its attack and tail. No
// doubling here: a steady chord has the lower peak for its loudness, which
// lets it sit higher in the mix.
AudioClip HornHold(int rate) {
    Track t(rate, 1.0, true);
    const double loop = t.seconds();
    const WaveTable reed(std::initializer_list<Partial>{
        {1, 1}, {2, 0.55f}, {3, 0.4f}, {4, 0.22f}, {5, 0.14f}, {6, 0.08f}});
    for (double f : {311.13, 369.99}) AddDrone(t, Snap(f, loop), 0.5f, 0, 0, reed);
    // Every partial starts at phase 0, so they all climb together at the
    // first sample: a seam there is the steepest step of the loop. Turning
    // the loop round puts its start where the partials are spread.
    std::rotate(t.data.begin(), t.data.begin() + t.size() / 7, t.data.end());
    return Finish("horn_hold", t, 0.8f);
}

// The station's announcement: three soft bell notes falling, ding-dong-dong.
AudioClip Chime(int rate) {
    Track t(rate, 2.2, false);
    const int notes[] = {76, 72, 67};  // E C G
    for (int i = 0; i < 3; ++i) {
        Note n;
        n.start = 0.02 + 0.42 * i;
        n.frequency = MidiToHz(notes[i]);
        n.length = 0.05;
        n.attack = 0.01;
        n.release = i == 2 ? 1.2 : 0.8;
        n.decay = i == 2 ? 0.55 : 0.4;
        AddNote(t, n, kBell);
    }
    return Finish("chime", t, 0.7f);
}

// A level crossing's bell: two strikes a second on a small inharmonic bell,
// written round the loop point so the ring of one strike runs into the next.
AudioClip CrossingBell(int rate) {
    Track t(rate, 1.0, true);
    for (double at : {0.0, 0.5}) {
        Note strike;
        strike.start = at;
        strike.frequency = 1180;
        strike.length = 0.003;
        strike.attack = 0.001;
        strike.release = 0.9;
        strike.decay = 0.22;
        AddNote(t, strike, {{1, 1}, {2.41, 0.5f}, {3.9, 0.3f}, {5.6, 0.15f}});
    }
    return Finish("crossing_bell", t, 0.7f);
}

// The menu tune: four bars (C, A minor, F, G) at 75 beats a minute with a
// pad, a plucked bass and a bell melody, written round the loop point so it
// repeats without a seam.
AudioClip Music(int rate) {
    const double beat = 0.8;
    Track t(rate, 16 * beat, true);
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int bar = 0; bar < 4; ++bar) {
        for (int note : chords[bar]) {
            Note pad;
            pad.start = bar * 4 * beat;
            pad.frequency = MidiToHz(note);
            pad.length = 4 * beat;
            pad.attack = 0.4;
            pad.release = 0.5;
            pad.amplitude = 0.16f;
            pad.vibratoHz = 4.5;
            pad.vibratoDepth = 0.0015;
            AddNote(t, pad, {{1, 1}, {2, 0.25f}, {3, 0.08f}});
        }
        for (int half = 0; half < 2; ++half) {
            Note bass;
            bass.start = (bar * 4 + half * 2) * beat;
            bass.frequency = MidiToHz(chords[bar][0] - 24 + (half ? 7 : 0));
            bass.length = 1.6 * beat;
            bass.attack = 0.01;
            bass.release = 0.2;
            bass.decay = 0.6;
            bass.amplitude = 0.45f;
            AddNote(t, bass, {{1, 1}, {2, 0.5f}, {3, 0.15f}});
        }
    }
    struct MelodyNote {
        double beat, beats;
        int note;
    };
    const MelodyNote melody[] = {
        {0, 1, 76},  {1, 1, 79},  {2, 1, 81},  {3, 1, 79},   // C
        {4, 2, 76},  {6, 1, 72},  {7, 1, 74},                // Am
        {8, 1, 72},  {9, 1, 69},  {10, 1, 72}, {11, 1, 74},  // F
        {12, 2, 74}, {14, 1, 71}, {15, 1, 67},               // G
    };
    for (const MelodyNote& m : melody) {
        Note n;
        n.start = m.beat * beat;
        n.frequency = MidiToHz(m.note);
        n.length = m.beats * beat * 0.9;
        n.attack = 0.01;
        n.release = 0.4;
        n.decay = 0.5 * m.beats;
        n.amplitude = 0.35f;
        AddNote(t, n, kBell);
    }
    return Finish("music", t, 0.45f);
}

}  // namespace

std::vector<AudioClip> SynthesiseClips(int rate) {
    std::vector<AudioClip> clips;
    clips.push_back(Horn(rate));
    clips.push_back(Brake(rate));
    clips.push_back(EngineIdle(rate));
    clips.push_back(Run(rate, {"run_slow", 1.6, 0.16, 0.42, 1.6, 0.5f, 500, 100, 0.6f, 0x5105}));
    clips.push_back(Run(rate, {"run_fast", 1.6, 0.07, 0.19, 0.8, 0.9f, 900, 160, 0.7f, 0xFA57}));
    clips.push_back(Crowd(rate));
    clips.push_back(Wind(rate));
    clips.push_back(Click(rate));
    clips.push_back(Click2(rate));
    clips.push_back(Crash(rate));
    clips.push_back(JingleComplete(rate));
    clips.push_back(JingleFailed(rate));
    clips.push_back(Music(rate));
    clips.push_back(Motor(rate));
    clips.push_back(Joint(rate));
    clips.push_back(HornHold(rate));
    clips.push_back(Chime(rate));
    clips.push_back(CrossingBell(rate));
    return clips;
}

}  // namespace kv::audio_internal
