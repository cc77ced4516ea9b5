// The synthesised clips: all there, deterministic, never clipping, loops
// that do not click at the seam, and each one shaped like what it is named.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/internal/ClipLibrary.h"
#include "engine/audio/internal/ClipSynthesis.h"
#include "engine/core/Random.h"

namespace {

using kv::AudioClip;
using kv::ClipLibrary;

struct ClipExpectation {
    const char* name;
    bool seamless;
    double minSeconds, maxSeconds;
};

// The names content files and SoundController data refer to.
const ClipExpectation kClips[] = {
    {"horn", false, 1.0, 2.5},          {"brake", true, 1.0, 4.0},
    {"engine_idle", true, 1.0, 4.0},    {"run_slow", true, 1.0, 4.0},
    {"run_fast", true, 1.0, 4.0},       {"crowd", true, 2.0, 8.0},
    {"click", false, 0.01, 0.1},        {"click2", false, 0.01, 0.1},
    {"crash", false, 1.0, 4.0},         {"jingle_complete", false, 0.8, 3.0},
    {"jingle_failed", false, 0.8, 3.0}, {"music", true, 8.0, 30.0},
    {"wind", true, 1.0, 4.0},           {"motor", true, 0.5, 4.0},
    {"joint", false, 0.05, 0.5},        {"horn_hold", true, 0.5, 4.0},
    {"chime", false, 1.0, 3.0},         {"crossing_bell", true, 0.5, 4.0},
};

const AudioClip& Clip(const char* name) {
    const AudioClip* clip = ClipLibrary::Standard().Find(name);
    EXPECT_NE(clip, nullptr) << name;
    static const AudioClip empty;
    return clip ? *clip : empty;
}

double SecondsToSample(const AudioClip& c, double s) {
    return s * c.sampleRate;
}

std::vector<float> AsFloat(const AudioClip& c) {
    std::vector<float> out(c.samples.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = c.samples[i] / 32768.0f;
    return out;
}

TEST(ClipLibrary, HoldsEveryNamedClipAudibleAndUnclipped) {
    const ClipLibrary& library = ClipLibrary::Standard();
    ASSERT_EQ(library.clips().size(), std::size(kClips));
    for (const ClipExpectation& e : kClips) {
        SCOPED_TRACE(e.name);
        const AudioClip* clip = library.Find(e.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate, ClipLibrary::kSampleRate);
        EXPECT_EQ(clip->seamless, e.seamless);
        EXPECT_GE(clip->duration(), e.minSeconds);
        EXPECT_LE(clip->duration(), e.maxSeconds);
        const auto [lo, hi] = std::minmax_element(clip->samples.begin(), clip->samples.end());
        const int peak = std::max(-int(*lo), int(*hi));
        EXPECT_GT(peak, 32767 / 10) << "too quiet to hear";
        EXPECT_LT(peak, 32767 * 95 / 100) << "no headroom: it would clip in the mix";
    }
    EXPECT_EQ(library.Find("no_such_clip"), nullptr);
}

TEST(ClipLibrary, SynthesisIsDeterministicAndLeavesTheSharedRandomAlone) {
    struct RestoreSeed {
        std::uint64_t seed = kv::Random::Shared().Seed();
        ~RestoreSeed() { kv::Random::Shared().Seed(seed); }
    } restore;
    kv::Random::Shared().Seed(7);
    const ClipLibrary first = ClipLibrary::Synthesise();
    const std::uint64_t drawAfterSynthesis = kv::Random::Shared().NextU64();
    kv::Random::Shared().Seed(7);
    EXPECT_EQ(kv::Random::Shared().NextU64(), drawAfterSynthesis)
        << "making clips must not move the game's random sequence";

    kv::Random::Shared().Seed(12345);
    const ClipLibrary second = ClipLibrary::Synthesise();
    ASSERT_EQ(first.clips().size(), second.clips().size());
    for (std::size_t i = 0; i < first.clips().size(); ++i) {
        SCOPED_TRACE(first.clips()[i].name);
        EXPECT_EQ(kvtest::HashSamples(first.clips()[i].samples),
                  kvtest::HashSamples(second.clips()[i].samples));
        EXPECT_EQ(kvtest::HashSamples(first.clips()[i].samples),
                  kvtest::HashSamples(ClipLibrary::Standard().clips()[i].samples));
    }
}

// A loop that jumps at its seam clicks every time round: the step from the
// last sample to the first must look like the steps around it.
TEST(ClipLibrary, LoopsRunIntoTheirStartWithoutAClick) {
    for (const AudioClip& clip : ClipLibrary::Standard().clips()) {
        if (!clip.seamless) continue;
        SCOPED_TRACE(clip.name);
        const std::vector<float> s = AsFloat(clip);
        const long long n = (long long)s.size();
        const long long around = clip.sampleRate / 200;  // 5 ms each side
        double squares = 0;
        for (long long i = -around; i < around; ++i) {
            if (i == -1) continue;  // the seam itself
            const float a = s[std::size_t((i + n) % n)], b = s[std::size_t((i + 1 + n) % n)];
            squares += double(b - a) * (b - a);
        }
        const double localStep = std::sqrt(squares / double(2 * around - 1));
        EXPECT_LE(std::fabs(s.front() - s.back()), 4 * localStep + 1e-4);
    }
}

// Noise beds are made into loops by blending their overrun into the start.
// A tone that does not fit the loop a whole number of times shows whether
// the seam is mended: cut short, it jumps; blended, it steps like a sine.
TEST(ClipLibrary, CrossfadeMendsTheSeamOfAToneThatDoesNotFit) {
    const std::size_t loop = 22050;
    std::vector<float> rendered(loop + 2205);
    for (std::size_t i = 0; i < rendered.size(); ++i)
        rendered[i] = float(std::sin(2 * 3.14159265358979 * 97.3 * double(i) / 22050));
    const float maxStep = float(2 * 3.14159265358979 * 97.3 / 22050);
    ASSERT_GT(std::fabs(rendered[0] - rendered[loop - 1]), 20 * maxStep) << "the fixture must jump";

    std::vector<float> looped = rendered;
    kv::audio_internal::CrossfadeIntoLoop(looped, loop);
    ASSERT_EQ(looped.size(), loop);
    EXPECT_EQ(looped[0], rendered[loop]) << "the start carries on from the end";
    EXPECT_LE(std::fabs(looped[0] - looped[loop - 1]), 1.01f * maxStep);
    for (std::size_t i = 1; i < loop; ++i)
        ASSERT_LE(std::fabs(looped[i] - looped[i - 1]), 2 * maxStep) << "a jump inside, at " << i;

    std::vector<float> exact(rendered.begin(), rendered.begin() + loop);
    kv::audio_internal::CrossfadeIntoLoop(exact, loop);
    EXPECT_EQ(exact, std::vector<float>(rendered.begin(), rendered.begin() + loop))
        << "without an overrun there is nothing to blend";
}

// A one-shot that stops on a non-zero sample ends with a click.
TEST(ClipLibrary, OneShotsEndOnSilence) {
    for (const AudioClip& clip : ClipLibrary::Standard().clips()) {
        if (clip.seamless) continue;
        SCOPED_TRACE(clip.name);
        EXPECT_LT(std::abs(int(clip.samples.back())), 64);
    }
}

struct PitchCase {
    const char* name;
    double fromSecond, forSeconds;  // the window looked at
    double lo, hi;                  // the band searched
    double expectHz, toleranceHz;
};

// The notes that make each clip what it is.
const PitchCase kPitches[] = {
    {"horn", 0.4, 0.5, 280, 340, 311.1, 3},               // the lower reed of the chord
    {"horn", 0.4, 0.5, 345, 400, 370.0, 3},               // and the upper one
    {"jingle_complete", 0.0, 0.1, 400, 1200, 523.3, 6},   // starts on C
    {"jingle_complete", 0.6, 0.3, 400, 1200, 1046.5, 6},  // ends an octave up
    {"jingle_failed", 0.0, 0.2, 300, 450, 392.0, 6},      // starts on G
    {"jingle_failed", 0.97, 0.25, 300, 450, 329.6, 10},   // falls to E
    {"engine_idle", 0.0, 1.0, 150, 300, 220.0, 2},        // 44 Hz at the idle pitch of 0.2
    {"brake", 0.0, 1.0, 1500, 3000, 2350.0, 40},          // the squeal
};

TEST(ClipLibrary, EachClipSoundsOnItsNotes) {
    for (const PitchCase& p : kPitches) {
        const AudioClip& clip = Clip(p.name);
        SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(p.fromSecond) + " s");
        const double f = kvtest::StrongestFrequency(
            clip.samples, clip.sampleRate, std::size_t(SecondsToSample(clip, p.fromSecond)),
            std::size_t(SecondsToSample(clip, p.forSeconds)), p.lo, p.hi);
        EXPECT_NEAR(f, p.expectHz, p.toleranceHz);
    }
}

// Rising edges of a 5 ms loudness envelope through half its maximum: the
// wheel hits of a clatter loop.
int Hits(const AudioClip& clip) {
    const std::vector<float> s = AsFloat(clip);
    const std::size_t frame = std::size_t(SecondsToSample(clip, 0.005));
    std::vector<double> env;
    for (std::size_t i = 0; i + frame <= s.size(); i += frame)
        env.push_back(kvtest::Rms(s, i, i + frame));
    const double top = *std::max_element(env.begin(), env.end());
    int hits = 0;
    for (std::size_t i = 1; i < env.size(); ++i) hits += env[i] >= top / 2 && env[i - 1] < top / 2;
    return hits;
}

TEST(ClipLibrary, RunningLoopsClatterFasterWhenFast) {
    const AudioClip& slow = Clip("run_slow");
    const AudioClip& fast = Clip("run_fast");
    const double slowRate = Hits(slow) / slow.duration();
    const double fastRate = Hits(fast) / fast.duration();
    EXPECT_GE(Hits(slow), 3) << "a joint gives a da-dum per bogie";
    EXPECT_GT(fastRate, 1.5 * slowRate);
}

TEST(ClipLibrary, ClicksAreCrispAndTheCrashDiesAway) {
    // The first button click is the brighter of the two.
    const std::vector<float> click = AsFloat(Clip("click"));
    const std::vector<float> click2 = AsFloat(Clip("click2"));
    EXPECT_GT(kvtest::ZeroCrossings(click) / Clip("click").duration(),
              kvtest::ZeroCrossings(click2) / Clip("click2").duration());

    const AudioClip& crash = Clip("crash");
    const std::vector<float> s = AsFloat(crash);
    const double impact = kvtest::Rms(s, 0, std::size_t(SecondsToSample(crash, 0.3)));
    const double end =
        kvtest::Rms(s, s.size() - std::size_t(SecondsToSample(crash, 0.5)), s.size());
    EXPECT_GT(impact, 8 * end);
}

}  // namespace
