/*
 * Reads WAV data from memory or disk by one path: a ByteSource hands out bytes, WavReader walks
 * the chunks and finds the format and the place of the samples, and decodeSamples turns those
 * bytes into 16-bit values. fromWav does all of it at once. loadWav stops after the chunk walk and
 * keeps the path and data position; the first decoded() call walks the file again, compares it
 * with what was kept, and then fills the samples.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include "platform/core/log.h"

namespace quiver {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Little-endian, as RIFF stores numbers: the bytes 0x34 0x12 give 0x1234. The caller makes sure
// both bytes exist.
uint16_t read16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }
uint32_t read32(std::span<const uint8_t> b, size_t at) {
    // Each byte is widened to unsigned before its shift, because 0x80 or more moved up 24 places
    // would not fit a signed int.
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
        // Unprintable bytes become '?', which keeps error messages readable and cannot turn a
        // damaged tag into "fmt " or "data".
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

// The bytes a reader walks: a span in memory, or a file read piece by piece.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual size_t size() const = 0;
    // `count` bytes from `at`, which the caller has checked lie inside; valid until the next read.
    virtual std::span<const uint8_t> read(size_t at, size_t count) = 0;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    size_t size() const override { return bytes_.size(); }
    std::span<const uint8_t> read(size_t at, size_t count) override { return bytes_.subspan(at, count); }

private:
    // A view only: the caller's bytes must outlive this source.
    std::span<const uint8_t> bytes_;
};

class FileSource : public ByteSource {
public:
    explicit FileSource(const std::filesystem::path& file) : in_(file, std::ios::binary), label_(file.string()) {
        if (!in_) throw AudioClipError(label_ + ": cannot be read");
        in_.seekg(0, std::ios::end);
        auto end = in_.tellg();
        // tellg gives -1 on failure, which would become a huge size if converted unchecked.
        if (end < 0) throw AudioClipError(label_ + ": cannot be read");
        size_ = size_t(end);
    }
    size_t size() const override { return size_; }
    std::span<const uint8_t> read(size_t at, size_t count) override {
        buffer_.resize(count);
        in_.seekg(std::streamoff(at));
        in_.read(reinterpret_cast<char*>(buffer_.data()), std::streamsize(count));
        // A short read also sets the fail state, so a file that shrank after it was opened throws
        // here instead of yielding stale bytes.
        if (!in_) throw AudioClipError(label_ + ": cannot be read");
        return buffer_;
    }

private:
    std::ifstream in_;
    std::string label_;
    size_t size_ = 0;
    std::vector<uint8_t> buffer_;
};

struct DataChunk {
    size_t offset;
    size_t size;
};

// 8-bit samples are unsigned around 128 and are scaled to the 16-bit range: 0 becomes -32768, 128
// becomes 0 and 255 becomes 32512. 16-bit samples keep their bit pattern, read as signed.
std::vector<int16_t> decodeSamples(std::span<const uint8_t> data, int bitsPerSample) {
    size_t count = bitsPerSample == 8 ? data.size() : data.size() / 2;
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = bitsPerSample == 8 ? int16_t((int(data[i]) - 128) * 256) : int16_t(read16(data, i * 2));
    return out;
}

// Walks a WAV file's chunks and checks its format; the samples themselves are not read.
class WavReader {
public:
    // Errors name `label`.
    WavReader(ByteSource& source, std::string label) : source_(source), label_(std::move(label)) {}

    // Must succeed before format() or data() is called, as both dereference optionals set here.
    // Presence is checked after the whole walk because the two chunks may come in either order.
    void read() {
        readHeader();
        readChunks();
        if (!format_) fail("no 'fmt ' chunk");
        if (!data_) fail("no 'data' chunk");
    }

    const Format& format() const { return *format_; }
    // The data chunk cut to whole frames.
    DataChunk data() const { return {data_->offset, data_->size / format_->blockAlign * format_->blockAlign}; }

private:
    [[noreturn]] void fail(const std::string& what) const { throw AudioClipError(label_ + ": " + what); }

    void readHeader() {
        if (source_.size() < 12) fail("not a RIFF file");
        auto header = source_.read(0, 12);
        if (!tagIs(header, 0, "RIFF")) fail("not a RIFF file");
        if (!tagIs(header, 8, "WAVE")) fail("a RIFF file, but not WAVE");
        // Writers often get the RIFF size wrong; the chunks themselves must still fit the file.
        end_ = source_.size();
    }

    void readChunks() {
        size_t at = 12;
        // Fewer than 8 bytes left cannot hold a chunk header, so such a tail is ignored.
        while (at + 8 <= end_) {
            auto head = source_.read(at, 8);
            // Tag and size are copied out before readFormat reads again, since a file source
            // reuses the buffer that head points into.
            std::string tag = tagText(head, 0);
            uint32_t size = read32(head, 4);
            size_t body = at + 8;
            // The loop condition keeps body at or below end_, so this subtraction cannot wrap,
            // whereas body + size could where size_t is 32 bits.
            if (size > end_ - body)
                fail("chunk '" + tag + "' claims " + std::to_string(size) + " bytes, but only " +
                     std::to_string(end_ - body) + " remain");
            if (tag == "fmt ") readFormat(body, size);
            else if (tag == "data") data_ = DataChunk{body, size};
            // A 5-byte body at 20 ends at 25, so the next chunk starts at 26. If the last chunk
            // lacks its pad byte, the position lands one past the end and the loop simply stops.
            at = body + size + (size & 1);  // chunks are padded to even length
        }
    }

    void readFormat(size_t at, uint32_t size) {
        if (size < 16) fail("'fmt ' chunk is " + std::to_string(size) + " bytes, at least 16 are needed");
        // The fields used below lie in the first 16 bytes, or the first 40 for the extensible
        // form; anything longer is left unread.
        auto body = source_.read(at, std::min<size_t>(size, 40));
        uint16_t tag = read16(body, 0);
        if (tag == kFormatExtensible) {
            if (size < 40) fail("extensible 'fmt ' chunk is " + std::to_string(size) + " bytes, 40 are needed");
            tag = read16(body, 24);  // first two bytes of the sub-format GUID
        }
        if (tag != kFormatPcm) fail("sample format " + std::to_string(tag) + " is not supported (PCM only)");
        Format f{read16(body, 2), read32(body, 4), read16(body, 12), read16(body, 14)};
        if (f.channels != 1 && f.channels != 2)
            fail(std::to_string(f.channels) + " channels are not supported (mono or stereo only)");
        if (f.bitsPerSample != 8 && f.bitsPerSample != 16)
            fail(std::to_string(f.bitsPerSample) + "-bit samples are not supported (8 or 16 only)");
        if (f.sampleRate == 0) fail("sample rate is 0");
        // 16-bit stereo must give 2 * 16 / 8 = 4. This also rules out 0, by which data() and
        // loadWav would otherwise divide.
        if (f.blockAlign != f.channels * f.bitsPerSample / 8)
            fail("block align " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
                 " channels of " + std::to_string(f.bitsPerSample) + "-bit samples");
        format_ = f;
    }

    ByteSource& source_;
    std::string label_;
    size_t end_ = 0;
    std::optional<Format> format_;
    std::optional<DataChunk> data_;
};

}  // namespace

size_t AudioClip::frameCount() const {
    // The pending data stays set after decoding, so a file's clip keeps answering from the
    // header's count and never looks at samples that another thread may be filling.
    if (pending_) return pendingFrames_;
    return channels > 0 ? samples.size() / size_t(channels) : 0;
}

const AudioClip& AudioClip::decoded() const {
    // Threads that arrive during the first decode wait for it to finish. decodePending catches
    // AudioClipError itself, so a failed decode also counts as done and is not tried or logged
    // again.
    if (pending_) std::call_once(decodeOnce_, [this] { decodePending(); });
    return *this;
}

// Every clip with pending data was made by loadWav and lives in a non-const object, so its samples may be filled here.
void AudioClip::decodePending() const {
    auto& out = const_cast<std::vector<int16_t>&>(samples);
    size_t wanted = pendingFrames_ * size_t(channels);
    try {
        FileSource source(pending_->file);
        WavReader reader(source, pending_->file.string());
        reader.read();
        DataChunk data = reader.data();
        // Frame count and length were already given out from the old values, so a data chunk that
        // moved or changed size, or another sample width, is refused.
        if (data.offset != pending_->offset || data.size != pending_->size ||
            int(reader.format().bitsPerSample) != pending_->bitsPerSample)
            throw AudioClipError(pending_->file.string() + ": changed since it was loaded");
        out = decodeSamples(source.read(data.offset, data.size), pending_->bitsPerSample);
    } catch (const AudioClipError& e) {
        Log::error(std::string(e.what()) + "; the clip stays silent");
        // Zeros for the promised number of frames keep the samples in step with frameCount().
        out.assign(wanted, 0);
    }
}

std::shared_ptr<const AudioClip> AudioClip::fromWav(std::span<const uint8_t> bytes, std::string name) {
    MemorySource source(bytes);
    WavReader reader(source, name);
    reader.read();
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = int(reader.format().sampleRate);
    clip->channels = reader.format().channels;
    DataChunk data = reader.data();
    clip->samples = decodeSamples(bytes.subspan(data.offset, data.size), reader.format().bitsPerSample);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::loadWav(const std::filesystem::path& file) {
    FileSource source(file);
    WavReader reader(source, file.string());
    reader.read();
    auto clip = std::make_shared<AudioClip>();
    clip->name = file.stem().string();
    clip->sampleRate = int(reader.format().sampleRate);
    clip->channels = reader.format().channels;
    DataChunk data = reader.data();
    // The size is already cut to whole frames, so this divides evenly: 10 data bytes of 16-bit
    // stereo were cut to 8, which makes 2 frames.
    clip->pendingFrames_ = data.size / reader.format().blockAlign;
    clip->pending_ = PendingData{file, data.offset, data.size, reader.format().bitsPerSample};
    return clip;
}

}  // namespace quiver
