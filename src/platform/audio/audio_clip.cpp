#include "platform/audio/audio_clip.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace quiver {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t read16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }
uint32_t read32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 3]) << 24);
}
bool tagIs(std::span<const uint8_t> b, size_t at, const char* tag) {
    for (int i = 0; i < 4; ++i)
        if (b[at + i] != uint8_t(tag[i])) return false;
    return true;
}
std::string tagText(std::span<const uint8_t> b, size_t at) {
    std::string out;
    for (int i = 0; i < 4; ++i) {
        char c = char(b[at + i]);
        out += (c >= 32 && c < 127) ? c : '?';
    }
    return out;
}

struct Format {
    uint16_t channels;
    uint32_t sampleRate;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
};

class WavReader {
public:
    // Errors name `label`, the clip is called `clipName`.
    WavReader(std::span<const uint8_t> bytes, std::string label, std::string clipName)
        : bytes_(bytes), label_(std::move(label)), clipName_(std::move(clipName)) {}

    std::shared_ptr<const AudioClip> read() {
        readHeader();
        readChunks();
        if (!format_) fail("no 'fmt ' chunk");
        if (!data_) fail("no 'data' chunk");
        return decode();
    }

private:
    [[noreturn]] void fail(const std::string& what) const { throw AudioClipError(label_ + ": " + what); }

    void readHeader() {
        if (bytes_.size() < 12 || !tagIs(bytes_, 0, "RIFF")) fail("not a RIFF file");
        if (!tagIs(bytes_, 8, "WAVE")) fail("a RIFF file, but not WAVE");
        // Writers often get the RIFF size wrong; the chunks themselves must still fit the file.
        end_ = bytes_.size();
    }

    void readChunks() {
        size_t at = 12;
        while (at + 8 <= end_) {
            std::string tag = tagText(bytes_, at);
            uint32_t size = read32(bytes_, at + 4);
            size_t body = at + 8;
            if (size > end_ - body)
                fail("chunk '" + tag + "' claims " + std::to_string(size) + " bytes, but only " +
                     std::to_string(end_ - body) + " remain");
            if (tag == "fmt ") readFormat(body, size);
            else if (tag == "data") data_ = bytes_.subspan(body, size);
            at = body + size + (size & 1);  // chunks are padded to even length
        }
    }

    void readFormat(size_t at, uint32_t size) {
        if (size < 16) fail("'fmt ' chunk is " + std::to_string(size) + " bytes, at least 16 are needed");
        uint16_t tag = read16(bytes_, at);
        if (tag == kFormatExtensible) {
            if (size < 40) fail("extensible 'fmt ' chunk is " + std::to_string(size) + " bytes, 40 are needed");
            tag = read16(bytes_, at + 24);  // first two bytes of the sub-format GUID
        }
        if (tag != kFormatPcm) fail("sample format " + std::to_string(tag) + " is not supported (PCM only)");
        Format f{read16(bytes_, at + 2), read32(bytes_, at + 4), read16(bytes_, at + 12), read16(bytes_, at + 14)};
        if (f.channels != 1 && f.channels != 2)
            fail(std::to_string(f.channels) + " channels are not supported (mono or stereo only)");
        if (f.bitsPerSample != 8 && f.bitsPerSample != 16)
            fail(std::to_string(f.bitsPerSample) + "-bit samples are not supported (8 or 16 only)");
        if (f.sampleRate == 0) fail("sample rate is 0");
        if (f.blockAlign != f.channels * f.bitsPerSample / 8)
            fail("block align " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
                 " channels of " + std::to_string(f.bitsPerSample) + "-bit samples");
        format_ = f;
    }

    std::shared_ptr<const AudioClip> decode() const {
        auto clip = std::make_shared<AudioClip>();
        clip->name = clipName_;
        clip->sampleRate = int(format_->sampleRate);
        clip->channels = format_->channels;
        size_t frames = data_->size() / format_->blockAlign;
        size_t count = frames * format_->channels;
        clip->samples.resize(count);
        for (size_t i = 0; i < count; ++i)
            clip->samples[i] = format_->bitsPerSample == 8 ? int16_t((int((*data_)[i]) - 128) * 256)
                                                           : int16_t(read16(*data_, i * 2));
        return clip;
    }

    std::span<const uint8_t> bytes_;
    std::string label_;
    std::string clipName_;
    size_t end_ = 0;
    std::optional<Format> format_;
    std::optional<std::span<const uint8_t>> data_;
};

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::fromWav(std::span<const uint8_t> bytes, std::string name) {
    return WavReader(bytes, name, name).read();
}

std::shared_ptr<const AudioClip> AudioClip::loadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AudioClipError(file.string() + ": cannot be read");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw AudioClipError(file.string() + ": cannot be read");
    return WavReader(bytes, file.string(), file.stem().string()).read();
}

}  // namespace quiver
