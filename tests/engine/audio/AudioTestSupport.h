#pragma once
// Shared pieces of the audio tests: a loopback system or a clean skip, a
// pure tone clip whose frequency is known, and measures of rendered sound.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/internal/LoopbackAudioSystem.h"

namespace kvtest {

/// A loopback system, or nullptr after marking the test skipped.
#define KV_LOOPBACK_OR_SKIP(var)                \
    auto var = kv::LoopbackAudioSystem::Open(); \
    if (!var) GTEST_SKIP() << "OpenAL has no ALC_SOFT_loopback: nothing to render"

/// A sine of `frequency` Hz lasting `seconds`, at 22.05 kHz, half of full scale.
inline kv::AudioClip ToneClip(std::string name, double frequency, double seconds) {
    kv::AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = 22050;
    clip.samples.resize(std::size_t(seconds * clip.sampleRate));
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = std::int16_t(
            std::lround(16000 * std::sin(2 * 3.14159265358979 * frequency * double(i) / 22050)));
    return clip;
}

inline float Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float p = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

inline double Rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i, ++n) sum += double(s[i]) * s[i];
    return n ? std::sqrt(sum / double(n)) : 0;
}

/// Sign changes, ignoring a band around zero so that silence counts none.
inline int ZeroCrossings(const std::vector<float>& s, float band = 1e-4f) {
    int count = 0;
    int last = 0;
    for (float v : s) {
        const int sign = v > band ? 1 : (v < -band ? -1 : 0);
        if (sign != 0 && last != 0 && sign != last) ++count;
        if (sign != 0) last = sign;
    }
    return count;
}

/// The frequency in [lo, hi] with the most energy in the given samples (1 Hz steps).
inline double StrongestFrequency(const std::vector<std::int16_t>& s, int rate, std::size_t from,
                                 std::size_t count, double lo, double hi) {
    double best = lo, bestPower = -1;
    for (double f = lo; f <= hi; f += 1) {
        const double w = 2 * 3.14159265358979 * f / rate;
        const double c = 2 * std::cos(w);
        double q1 = 0, q2 = 0;
        for (std::size_t i = from; i < std::min(from + count, s.size()); ++i) {
            const double q0 = c * q1 - q2 + s[i];
            q2 = q1;
            q1 = q0;
        }
        const double power = q1 * q1 + q2 * q2 - c * q1 * q2;
        if (power > bestPower) {
            bestPower = power;
            best = f;
        }
    }
    return best;
}

/// FNV-1a over the samples: equal hashes mean equal clips for our purposes.
inline std::uint64_t HashSamples(const std::vector<std::int16_t>& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::int16_t v : s) {
        h ^= std::uint16_t(v);
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace kvtest
