// WAV reading: the sample layouts and chunk arrangements accepted, and a
// clear error for each kind of malformed file.

#include "platform/audio/audio_clip.h"

#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace quiver {
namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, as WAV stores its numbers: 0xFFFE becomes FE FF. Bits above the lowest 16 are
// dropped.
void put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Copies exactly four characters and no terminator, so a tag must be at least four long; "fmt "
// therefore carries its trailing space.
void putTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// The size field counts the body without its pad byte: a body of 5 bytes is written as size 5 but
// takes up 6, so that the next chunk starts on an even offset. Passing pad as false leaves that
// byte out.
void putChunk(Bytes& b, const char* tag, const Bytes& body, bool pad = true) {
    putTag(b, tag);
    put32(b, uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (pad && body.size() % 2) b.push_back(0);
}

// The defaults describe a valid file, 8000 Hz mono 16-bit PCM, so a test names only the fields it
// changes. Designated initialisers must keep the order in which the fields are declared.
struct Fmt {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    int blockAlign = -1;  // -1: the right one
    bool extensible = false;
    // Final length of the chunk body, whatever the other fields wrote. An extensible header needs
    // 40 here or its tail is cut off.
    size_t size = 16;
};

Bytes fmtBody(const Fmt& f) {
    Bytes b;
    // Bytes in one frame: 2 channels of 16 bits give 4. It follows the other fields, so a case
    // with an odd channel count or sample width does not also get a wrong block align, unless it
    // asks for one.
    uint16_t align = f.blockAlign >= 0 ? uint16_t(f.blockAlign) : uint16_t(f.channels * f.bits / 8);
    // 0xFFFE marks an extensible header; the real format number then moves into the first bytes of
    // the sub-format below.
    put16(b, f.extensible ? 0xFFFE : f.format);
    put16(b, f.channels);
    put32(b, f.rate);
    put32(b, f.rate * align);
    put16(b, align);
    put16(b, f.bits);
    if (f.extensible) {
        put16(b, 22);        // extension size
        put16(b, f.bits);    // valid bits
        put32(b, 0);         // channel mask
        put16(b, f.format);  // sub-format GUID, first two bytes
        // 26 bytes are written by now, so 14 filler bytes complete the 40.
        b.resize(40, 0x11);  // rest of the GUID
    }
    // Grown with zeros first and then cut, so size works both ways: 18 adds two zero bytes after
    // the 16 of the plain header, while 14 cuts off the bits field.
    b.resize(std::max(b.size(), f.size), 0);
    if (b.size() > f.size) b.resize(f.size);
    return b;
}

Bytes riff(const Bytes& chunks, const char* form = "WAVE") {
    Bytes b;
    putTag(b, "RIFF");
    // The RIFF size leaves out the tag and the size field themselves but includes the four bytes
    // of the form tag, hence the 4.
    put32(b, uint32_t(chunks.size() + 4));
    putTag(b, form);
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}

Bytes wav(const Fmt& f, const Bytes& data) {
    Bytes chunks;
    putChunk(chunks, "fmt ", fmtBody(f));
    putChunk(chunks, "data", data);
    return riff(chunks);
}

Bytes pcm16(std::initializer_list<int16_t> samples) {
    Bytes b;
    // The cast keeps the two's complement bits: -2 becomes 0xFFFE and is stored as FE FF.
    for (int16_t s : samples) put16(b, uint16_t(s));
    return b;
}

// frames counts whole frames over all channels. firstSamples is interleaved and may be just a
// beginning of the decoded samples, as in the 44.1 kHz case, which lists one frame of two.
struct GoodCase {
    const char* what;
    Bytes file;
    int rate, channels;
    size_t frames;
    std::vector<int16_t> firstSamples;
};

std::vector<GoodCase> goodCases() {
    Bytes listFirst;
    putChunk(listFirst, "LIST", Bytes{'I', 'N', 'F', 'O', 'x'});  // odd size: padded
    putChunk(listFirst, "fmt ", fmtBody({.channels = 2, .rate = 22050}));
    // Stereo 16-bit frames take 4 bytes, so these 10 bytes hold two whole frames, and the fifth
    // sample has to be dropped.
    putChunk(listFirst, "data", pcm16({1, 2, 3, 4, 5}));  // a part-frame at the end
    Bytes dataFirst;
    putChunk(dataFirst, "data", Bytes{0x80, 0xFF, 0x00}, false);  // odd, last chunk, pad byte missing
    Bytes dataFirstWithFmt = dataFirst;
    // Another chunk follows now, so the pad byte left out above is needed for "fmt " to be found
    // on its even offset.
    dataFirstWithFmt.push_back(0);
    putChunk(dataFirstWithFmt, "fmt ", fmtBody({.bits = 8}));

    // The 8-bit expectations are (byte - 128) * 256, because 8-bit WAV samples are unsigned with
    // their middle at 128: 0x80 gives 0, 0xFF gives 127 * 256 = 32512, and 0x00 gives -32768.
    return {
        {"16-bit mono", wav({}, pcm16({-2, 32767, -32768})), 8000, 1, 3, {-2, 32767, -32768}},
        {"8-bit mono",
         wav({.rate = 11025, .bits = 8}, {0x80, 0xFF, 0x00, 0x40}),
         11025,
         1,
         4,
         {0, 32512, -32768, -16384}},
        {"8-bit stereo",
         wav({.channels = 2, .rate = 48000, .bits = 8}, {0x80, 0x80, 0x90, 0x70}),
         48000,
         2,
         2,
         {0, 0, 4096, -4096}},
        {"16-bit stereo, 44.1 kHz", wav({.channels = 2, .rate = 44100}, pcm16({7, -7, 8, -8})), 44100, 2, 2, {7, -7}},
        {"fmt with extension bytes", wav({.size = 18}, pcm16({9})), 8000, 1, 1, {9}},
        {"extensible header",
         wav({.channels = 2, .rate = 16000, .extensible = true, .size = 40}, pcm16({5, 6})),
         16000,
         2,
         1,
         {5, 6}},
        {"unknown chunk first, part-frame dropped", riff(listFirst), 22050, 2, 2, {1, 2, 3, 4}},
        {"data before fmt", riff(dataFirstWithFmt), 8000, 1, 3, {0, 32512, -32768}},
        {"empty data", wav({}, {}), 8000, 1, 0, {}},
    };
}

TEST(AudioClipTest, ReadsEverySupportedLayout) {
    for (const auto& c : goodCases()) {
        SCOPED_TRACE(c.what);
        auto clip = AudioClip::fromWav(c.file, "cue");
        EXPECT_EQ(clip->name, "cue");
        EXPECT_EQ(clip->sampleRate, c.rate);
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->frameCount(), c.frames);
        EXPECT_FLOAT_EQ(clip->length(), float(double(c.frames) / c.rate));
        // Has to be fatal, as the loop below indexes the clip's samples by the length of the
        // expected list.
        ASSERT_GE(clip->samples.size(), c.firstSamples.size());
        for (size_t i = 0; i < c.firstSamples.size(); ++i) EXPECT_EQ(clip->samples[i], c.firstSamples[i]) << i;
    }
}

// error is the whole message, starting with the name that was passed to fromWav.
struct BadCase {
    const char* what;
    Bytes file;
    const char* error;
};

TEST(AudioClipTest, RefusesMalformedFilesSayingWhy) {
    Bytes noFmt, noData, truncatedData, truncatedFmt;
    putChunk(noFmt, "data", pcm16({1}));
    putChunk(noData, "fmt ", fmtBody({}));
    putChunk(truncatedData, "fmt ", fmtBody({}));
    putTag(truncatedData, "data");
    // The header is written by hand because putChunk records the true size; this one claims 1000
    // bytes and is followed by 10.
    put32(truncatedData, 1000);
    truncatedData.insert(truncatedData.end(), 10, 0);
    putTag(truncatedFmt, "fmt ");
    put32(truncatedFmt, 16);
    truncatedFmt.insert(truncatedFmt.end(), 6, 0);

    // Apart from the damage it is named for, a case is kept well formed, so that no other check
    // can answer first. Three channels, for example, still get a matching block align of 6; only
    // the last case sets a wrong one, 2 where 2 channels of 16 bits need 4.
    const BadCase cases[] = {
        {"empty file", {}, "cue: not a RIFF file"},
        {"short header", {'R', 'I', 'F', 'F', 0, 0}, "cue: not a RIFF file"},
        {"other RIFF form", riff({}, "AVI "), "cue: a RIFF file, but not WAVE"},
        {"no fmt", riff(noFmt), "cue: no 'fmt ' chunk"},
        {"no data", riff(noData), "cue: no 'data' chunk"},
        {"data runs past the end", riff(truncatedData), "cue: chunk 'data' claims 1000 bytes, but only 10 remain"},
        {"fmt runs past the end", riff(truncatedFmt), "cue: chunk 'fmt ' claims 16 bytes, but only 6 remain"},
        {"fmt too short", wav({.size = 14}, {}), "cue: 'fmt ' chunk is 14 bytes, at least 16 are needed"},
        {"float samples", wav({.format = 3, .bits = 32}, {}), "cue: sample format 3 is not supported (PCM only)"},
        {"extensible float", wav({.format = 3, .bits = 32, .extensible = true, .size = 40}, {}),
         "cue: sample format 3 is not supported (PCM only)"},
        {"short extensible", wav({.extensible = true, .size = 24}, {}),
         "cue: extensible 'fmt ' chunk is 24 bytes, 40 are needed"},
        {"24-bit", wav({.bits = 24}, {}), "cue: 24-bit samples are not supported (8 or 16 only)"},
        {"three channels", wav({.channels = 3}, {}), "cue: 3 channels are not supported (mono or stereo only)"},
        {"no channels", wav({.channels = 0}, {}), "cue: 0 channels are not supported (mono or stereo only)"},
        {"rate 0", wav({.rate = 0}, {}), "cue: sample rate is 0"},
        {"wrong block align", wav({.channels = 2, .blockAlign = 2}, {}),
         "cue: block align 2 does not match 2 channels of 16-bit samples"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            AudioClip::fromWav(c.file, "cue");
            // Reached only if nothing was thrown. It does not end the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted";
        } catch (const AudioClipError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the caller reads it. An existing file is replaced.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Per process: other build trees may run these tests at the same moment.
std::filesystem::path testDir() {
    auto dir = std::filesystem::path(testing::TempDir()) / ("quiver_audio_clip_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(AudioClipTest, AFileIsDecodedOnFirstAskWithItsLengthKnownBefore) {
    auto dir = testDir();
    for (const auto& c : goodCases()) {
        SCOPED_TRACE(c.what);
        auto file = dir / "cue.wav";
        // The same path is overwritten for the next case, which works because a clip is decoded
        // before its turn of the loop ends.
        writeFile(file, c.file);
        auto clip = AudioClip::loadWav(file);
        EXPECT_EQ(clip->sampleRate, c.rate);
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->frameCount(), c.frames);
        EXPECT_TRUE(clip->samples.empty()) << "decoded at load";
        const AudioClip& decoded = clip->decoded();
        // Decoding fills the clip in place and hands back the same object, so sharers of the clip
        // see the samples too.
        EXPECT_EQ(&decoded, clip.get());
        EXPECT_EQ(decoded.samples, AudioClip::fromWav(c.file, "cue")->samples);
        EXPECT_EQ(decoded.frameCount(), c.frames);
    }
    std::filesystem::remove_all(dir);
}

TEST(AudioClipTest, AFileGoneOrChangedBeforeDecodingIsSilentForItsLength) {
    auto dir = testDir();
    auto file = dir / "tap.wav";
    // An empty replacement means that the file stays removed. The second is a valid WAV with the
    // same four samples, but its LIST chunk pushes the data 12 bytes further on than it was at
    // load, and that alone must give silence.
    const std::pair<const char*, Bytes> afterLoad[] = {
        {"removed", {}},
        {"data moved", riff([] {
             Bytes chunks;
             putChunk(chunks, "LIST", Bytes{'I', 'N', 'F', 'O'});
             putChunk(chunks, "fmt ", fmtBody({}));
             putChunk(chunks, "data", pcm16({1, 2, 3, 4}));
             return chunks;
         }())},
        {"no longer WAV", riff({}, "WAVX")},
    };
    for (const auto& [what, replacement] : afterLoad) {
        SCOPED_TRACE(what);
        writeFile(file, wav({}, pcm16({1, 2, 3, 4})));
        auto clip = AudioClip::loadWav(file);
        std::filesystem::remove(file);
        if (!replacement.empty()) writeFile(file, replacement);
        LogCapture log;
        // Parentheses make this four zeros: the length promised at load is kept though the data is
        // lost.
        EXPECT_EQ(clip->decoded().samples, std::vector<int16_t>(4, 0));
        EXPECT_EQ(clip->frameCount(), 4u);
        // A second ask must neither try again nor log again, which the single line below confirms.
        clip->decoded();
        ASSERT_EQ(log.lines().size(), 1u) << "one line, on the first ask only";
        EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
    }
    std::filesystem::remove_all(dir);
}

TEST(AudioClipTest, LoadsAFileNamedAfterItAndNamesTheFileInErrors) {
    auto dir = testDir();
    auto good = dir / "tap.wav";
    auto bad = dir / "broken.wav";
    // Ten samples at 100 a second last 0.1 s.
    writeFile(good, wav({.rate = 100}, pcm16({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})));
    writeFile(bad, riff({}, "WAVX"));

    auto clip = AudioClip::loadWav(good);
    EXPECT_EQ(clip->name, "tap");
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    try {
        AudioClip::loadWav(bad);
        ADD_FAILURE() << "accepted";
    } catch (const AudioClipError& e) {
        // A clip is named by the bare file name, but the error gives the full path.
        EXPECT_EQ(std::string(e.what()), bad.string() + ": a RIFF file, but not WAVE");
    }
    EXPECT_THROW(AudioClip::loadWav(dir / "missing.wav"), AudioClipError);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quiver
