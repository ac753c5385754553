#pragma once
// A sound held in memory: mono float samples, made by the synthesiser at start-up.

#include <string>
#include <vector>

namespace platform {

struct AudioClip {
    std::string name;
    int sample_rate = 44100;
    std::vector<float> samples;  // mono, -1..1

    // Seconds at pitch 1.
    float length() const {
        return sample_rate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sample_rate) : 0.0f;
    }
};

}  // namespace platform
