#pragma once
// A sound in memory: interleaved 16-bit samples at the clip's own rate.
//
// WAV files are read as RIFF chunks in any order, unknown chunks skipped:
// PCM with 8-bit (unsigned) or 16-bit (signed) samples, mono or stereo, any
// positive rate, also in the extensible header form. Anything else, or a file
// whose chunks do not fit inside it, is refused with an AudioClipError that
// names the file and the fault. A trailing part-frame of data is dropped.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace quiver {

class AudioClipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AudioClip {
public:
    std::string name;
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // frame after frame, channels interleaved

    size_t frameCount() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    // Seconds.
    float length() const { return sampleRate > 0 ? float(double(frameCount()) / sampleRate) : 0; }

    static std::shared_ptr<const AudioClip> loadWav(const std::filesystem::path& file);
    // `name` labels the clip and its errors.
    static std::shared_ptr<const AudioClip> fromWav(std::span<const uint8_t> bytes, std::string name);
};

}  // namespace quiver
