#pragma once
// A sound as the engine holds it before a backend takes it: mono 16-bit
// samples at one rate, with the name content files use to refer to it.

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<std::int16_t> samples;  // mono
    bool seamless = false;              // its end runs into its start without a click

    double duration() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

}  // namespace kv
