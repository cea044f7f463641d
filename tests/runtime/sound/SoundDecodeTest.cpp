/*
 * Checks sound decoding from both sides: what libsndfile writes must come back as the frames that
 * went in, and input that is no sound must end in a My::Exception that gives a reason. The two
 * parameterised tests run one body over a table of cases, through decodeFile and then
 * decodeMemory, so both entries answer for the same content. pattern makes the samples,
 * writeSoundFile stores them, and expectSamples compares the decoded buffer with them by way of
 * sampleAt. Tests that write files do so in a TempDir of their own, so they share no state.
 */
#include "runtime/sound/Audio.h"
#include "tests/runtime/sound/SoundTestSupport.h"

#include "foundation/Exception.h"

#include "../../../fuzz/SoundImportFuzzer.cpp"

#include <sys/stat.h>

using Tavik::Audio::SampleBuffer;
using Tavik::Audio::SampleFormat;
using namespace SoundTest;

namespace {

// One row of the encoding table: how the file is written, and the format its samples must have
// once decoded. The 8-bit rows expect Unsigned8 even where the file stores signed bytes; the
// 24-bit and float rows expect Signed16.
struct Encoding
{
    char const* name;
    int fileFormat;
    int channels;
    int rate;
    SampleFormat expected;
    int tolerance; // in 16-bit steps, for encodings that round
};

// Distinct per-channel patterns, so that swapped or misaligned channels show.
std::vector<short> pattern(int frames, int channels)
{
    std::vector<short> values;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            // Channel 0 climbs by 997 a frame and wraps at 65536; the others start at 16384, fall
            // by 256 and wrap after 128 frames. Frame 1 gives 997 - 32768 = -31771, which the mask
            // lowers to -32000, and 16384 - 256 = 16128, already a whole step.
            int const value = c == 0 ? (i * 997) % 65536 - 32768 : 16384 - (i * 256) % 32768;
            values.push_back(short(value & ~0xff)); // whole 8-bit steps: exact in every encoding
        }
    return values;
}

// The decoded value of one sample, back in 16-bit steps.
int sampleAt(SampleBuffer const& buffer, std::size_t index)
{
    auto const* bytes = static_cast<unsigned char const*>(buffer.getSamples());
    // Unsigned samples rest at 128, so byte 3 gives (3 - 128) * 256 = -32000, the value a 16-bit
    // buffer holds for the same sample.
    if (buffer.getFormat() == SampleFormat::Unsigned8)
        return (int(bytes[index]) - 128) * 256;
    // The low byte comes first: 0x00 and 0x83 make 0x8300, which is 33536 unsigned and -32000 as a
    // short. Without the cast to short, negative samples would come out as large positive ones.
    return short(static_cast<unsigned short>(bytes[2 * index] | (bytes[2 * index + 1] << 8)));
}

// The size checks are fatal and stand before the loop because sampleAt reads raw memory without a
// bound of its own. A failed ASSERT leaves only this function; the calling test goes on.
void expectSamples(SampleBuffer const& buffer, Encoding const& encoding, std::vector<short> const& written)
{
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer.getChannelCount(), encoding.channels);
    EXPECT_EQ(buffer.getSampleRate(), encoding.rate);
    EXPECT_EQ(buffer.getFormat(), encoding.expected);
    int const size = encoding.expected == SampleFormat::Unsigned8 ? 1 : 2;
    EXPECT_EQ(buffer.getSampleSize(), size);
    // getLength counts frames while written holds single samples: 1000 stereo frames are 2000
    // entries, or 4000 bytes at 16 bits.
    ASSERT_EQ(std::size_t(buffer.getLength()) * std::size_t(encoding.channels), written.size());
    ASSERT_EQ(buffer.getByteCount(), written.size() * std::size_t(size));
    for (std::size_t i = 0; i < written.size(); ++i)
        ASSERT_NEAR(sampleAt(buffer, i), written[i], encoding.tolerance) << "sample " << i;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Encoding; otherwise failures would show the raw bytes of the struct.
void PrintTo(Encoding const& encoding, std::ostream* out) { *out << encoding.name; }

class DecodeEncodings : public ::testing::TestWithParam<Encoding>
{
};

} // namespace

TEST_P(DecodeEncodings, fileAndMemoryGiveTheWrittenFramesInTheirFormat)
{
    Encoding const encoding = GetParam();
    TempDir dir;
    // The name has no extension, so the format has to be told from the content.
    std::string const path = dir.file("sound");
    std::vector<short> const written = pattern(1000, encoding.channels);
    writeSoundFile(path, encoding.fileFormat, encoding.channels, encoding.rate, written);

    SCOPED_TRACE("file");
    expectSamples(Tavik::Audio::decodeFile(path), encoding, written);

    // Both traces last until the end of the test: a failure from here on lists "file" as well as
    // "memory", one from the file half lists "file" alone.
    SCOPED_TRACE("memory");
    std::vector<unsigned char> const image = readBytes(path);
    expectSamples(Tavik::Audio::decodeMemory(image.data(), image.size()), encoding, written);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. Only the float row allows a difference, of one 16-bit step.
INSTANTIATE_TEST_SUITE_P(
    Sound, DecodeEncodings,
    ::testing::Values(
        Encoding{"wav8mono", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 8000, SampleFormat::Unsigned8, 0},
        Encoding{"wav8stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 11025, SampleFormat::Unsigned8, 0},
        Encoding{"wav16mono", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, SampleFormat::Signed16, 0},
        Encoding{"wav16stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, SampleFormat::Signed16, 0},
        Encoding{"aiff8signed", SF_FORMAT_AIFF | SF_FORMAT_PCM_S8, 2, 16000, SampleFormat::Unsigned8, 0},
        Encoding{"wav24", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 48000, SampleFormat::Signed16, 0},
        Encoding{"wavFloat", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 32000, SampleFormat::Signed16, 1},
        Encoding{"flac16", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 44100, SampleFormat::Signed16, 0},
        // Channel counts the player cannot use still decode; the model's check refuses them.
        Encoding{"wav16sixChannels", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 6, 44100, SampleFormat::Signed16, 0},
        Encoding{"wav16oddRate", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 12345, SampleFormat::Signed16, 0}),
    [](::testing::TestParamInfo<Encoding> const& info) { return std::string(info.param.name); });

TEST(SoundDecode, anEmptySoundIsAValidBufferWithoutFrames)
{
    TempDir dir;
    std::string const path = dir.file("empty.wav");
    writeSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050, {});

    SampleBuffer const buffer = Tavik::Audio::decodeFile(path);
    // The handle's truth says that decoding worked, not that there is sound in it. Channel count
    // and rate must still arrive, though no frame follows them.
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer.getLength(), 0);
    EXPECT_EQ(buffer.getByteCount(), 0u);
    EXPECT_EQ(buffer.getChannelCount(), 2);
    EXPECT_EQ(buffer.getSampleRate(), 22050);
    EXPECT_EQ(buffer.getFormat(), SampleFormat::Signed16);
}

TEST(SoundDecode, aFileCutInsideAFrameKeepsOnlyWholeFrames)
{
    TempDir dir;
    std::string const path = dir.file("cut.wav");
    std::vector<short> const written = pattern(100, 2);
    writeSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, written);
    std::vector<unsigned char> bytes = readBytes(path);
    // 100 stereo frames of 16 bits take 400 bytes, so whatever the file holds beyond these counts
    // as header. The cut leaves 203 of the 400, while the header was written for all 100 frames.
    std::size_t const header = bytes.size() - written.size() * 2;
    bytes.resize(header + 50 * 4 + 3); // 50 frames and three bytes of the next
    writeBytes(path, bytes);

    SampleBuffer const buffer = Tavik::Audio::decodeFile(path);
    ASSERT_TRUE(buffer);
    ASSERT_EQ(buffer.getLength(), 50);
    EXPECT_EQ(buffer.getByteCount(), 200u);
    // 50 frames of two channels are 100 samples; the three bytes left over must not show up as a
    // 51st frame.
    for (std::size_t i = 0; i < 100; ++i)
        ASSERT_EQ(sampleAt(buffer, i), written[i]) << "sample " << i;
}

namespace {

struct BrokenFile
{
    char const* name;
    std::vector<unsigned char> content;
};

// Copies by iterator, so zero bytes inside the string are kept. The RIFF case needs that, and
// gives its length of 16 for the same reason: a plain literal would end at its first zero.
std::vector<unsigned char> text(std::string const& value)
{
    return std::vector<unsigned char>(value.begin(), value.end());
}

void PrintTo(BrokenFile const& broken, std::ostream* out) { *out << broken.name; }

class DecodeBroken : public ::testing::TestWithParam<BrokenFile>
{
};

} // namespace

TEST_P(DecodeBroken, givesAClearErrorFromFileAndMemory)
{
    BrokenFile const broken = GetParam();
    TempDir dir;
    std::string const path = dir.file("broken.wav");
    writeBytes(path, broken.content);

    try {
        Tavik::Audio::decodeFile(path);
        // FAIL records the failure and returns from the test, so it does not pass through the
        // catch below and the memory half is skipped.
        FAIL() << "a broken file decoded";
    } catch (My::Exception const& error) {
        EXPECT_NE(error.what().find("Could not decode the sound file '" + path + "': "), std::string::npos)
            << error.what();
        // The fixed wording around the path is 36 characters long, so this asks for a reason of at
        // least five more.
        EXPECT_GT(error.what().size(), path.size() + 40) << "no reason given: " << error.what();
    }
    try {
        Tavik::Audio::decodeMemory(broken.content.data(), broken.content.size());
        FAIL() << "a broken block decoded";
    } catch (My::Exception const& error) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(error.what().rfind("Could not decode the sound data: ", 0), 0u) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sound, DecodeBroken,
    ::testing::Values(BrokenFile{"empty", {}},
                      BrokenFile{"garbage", text("this is not a sound at all, honestly")},
                      BrokenFile{"riffHeaderOnly", text(std::string("RIFF\x24\0\0\0WAVEfmt ", 16))},
                      BrokenFile{"zeroBytes", std::vector<unsigned char>(4096, 0)},
                      BrokenFile{"allOnes", std::vector<unsigned char>(4096, 0xff)}),
    [](::testing::TestParamInfo<BrokenFile> const& info) { return std::string(info.param.name); });

TEST(SoundDecode, missingFilesAndFoldersGiveClearErrors)
{
    TempDir dir;
    // An empty name leaves the path of the directory itself, which exists but holds no sound.
    for (std::string const& path : {dir.file("absent.wav"), dir.file("")}) {
        SCOPED_TRACE(path);
        try {
            Tavik::Audio::decodeFile(path);
            FAIL() << "decoded something that is no file";
        } catch (My::Exception const& error) {
            EXPECT_EQ(error.what().rfind("Could not decode the sound file '" + path + "': ", 0), 0u)
                << error.what();
        }
    }
    // A null block must throw whether its size is 0 or claims ten bytes that are not there.
    EXPECT_THROW(Tavik::Audio::decodeMemory(nullptr, 0), My::Exception);
    EXPECT_THROW(Tavik::Audio::decodeMemory(nullptr, 10), My::Exception);
}

// The library would wait on a FIFO for a writer and read a device without
// end: both are refused before it sees them.
TEST(SoundDecode, whatIsNoRegularFileIsRefusedAtOnce)
{
    TempDir dir;
    std::string const fifo = dir.file("fifo.wav");
    // Fatal, since without the FIFO the loop would only repeat the missing-file case.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (std::string const& path : {fifo, std::string("/dev/zero")}) {
        try {
            Tavik::Audio::decodeFile(path);
            FAIL() << "decoded " << path;
        } catch (My::Exception const& error) {
            // The whole text is compared, so the reason must be the refusal of the file type and
            // not an error from reading it.
            EXPECT_EQ(error.what(), "Could not decode the sound file '" + path + "': Cannot read '" + path +
                                        "': not a regular file");
        }
    }
}

// Every input the sound import fuzzer keeps decodes or fails cleanly.
TEST(SoundDecode, everyInputOfTheFuzzCorpusDecodesOrFailsCleanly)
{
    std::filesystem::path const corpus = std::filesystem::path(TAVIK_SOURCE_DIR) / "fuzz" / "sound-corpus";
    unsigned int inputs = 0;
    for (auto const& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().string());
        std::vector<unsigned char> const bytes = readBytes(entry.path().string());
        // Runs the fuzzer's own entry point, taken in by the include above. An exception that
        // escapes it fails the test, and the trace names the input.
        EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
        ++inputs;
    }
    // Guards against an empty corpus folder, with which the loop would pass without having checked
    // anything.
    EXPECT_GE(inputs, 8u);
}
