#pragma once
// A sound in memory: interleaved 16-bit samples at the clip's own rate.
//
// WAV files are read as RIFF chunks in any order, unknown chunks skipped:
// PCM with 8-bit (unsigned) or 16-bit (signed) samples, mono or stereo, any
// positive rate, also in the extensible header form. Anything else, or a file
// whose chunks do not fit inside it, is refused with an AudioClipError that
// names the file and the fault. A trailing part-frame of data is dropped.
//
// A clip loaded from a file reads only the file's chunk headers and format at
// load; its samples are decoded from the file the first time decoded() is
// asked for (a sounding device asks when it starts a voice), so a process that
// never sounds a clip never decodes it. Its length is known from the header
// from the start.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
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
    // Frame after frame, channels interleaved; empty in a file's clip until decoded() has been called.
    std::vector<int16_t> samples;

    AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    size_t frameCount() const;
    // Seconds.
    float length() const { return sampleRate > 0 ? float(double(frameCount()) / sampleRate) : 0; }

    // The clip with its samples, decoding a file's clip on the first call. A file that can no longer be read,
    // or changed so that it no longer decodes, logs one error and leaves the clip silent for its length.
    const AudioClip& decoded() const;

    static std::shared_ptr<const AudioClip> loadWav(const std::filesystem::path& file);
    // `name` labels the clip and its errors.
    static std::shared_ptr<const AudioClip> fromWav(std::span<const uint8_t> bytes, std::string name);

    // Where a file's clip finds its samples until they are decoded.
    struct PendingData {
        std::filesystem::path file;
        uint64_t offset = 0;  // of the data chunk's body
        uint64_t size = 0;    // whole frames only
        int bitsPerSample = 16;
    };

private:
    void decodePending() const;

    size_t pendingFrames_ = 0;
    std::optional<PendingData> pending_;
    mutable std::once_flag decodeOnce_;
};

}  // namespace quiver
