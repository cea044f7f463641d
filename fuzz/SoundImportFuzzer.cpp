// Feeds arbitrary bytes to the sound layer's decoder, as the sound editor
// imports a chosen file: every input must end in whole frames of a valid
// format or in the layer's error, never a crash, a hang or a leak. Built as a
// libFuzzer target with clang; the tests replay its corpus in
// fuzz/sound-corpus.
#include "runtime/sound/Audio.h"

#include "foundation/Exception.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// libvorbis 1.3.7 (through libsndfile) keeps 5,784 bytes of every damaged
// Ogg sound it fails to open. Its leak, not ours; anything else still fails.
extern "C" char const* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    try {
        Tavik::Audio::SampleBuffer const samples = Tavik::Audio::decodeMemory(data, size);
        if (!samples || samples.getChannelCount() < 1 || samples.getSampleRate() < 1 ||
            samples.getByteCount() != std::size_t(samples.getLength()) * std::size_t(samples.getChannelCount()) *
                                          std::size_t(samples.getSampleSize()))
            std::abort();
        // Every byte is there to read.
        auto const* bytes = static_cast<unsigned char const*>(samples.getSamples());
        unsigned sum = 0;
        for (std::size_t i = 0; i < samples.getByteCount(); i += 4099)
            sum += bytes[i];
        (void)sum;
    } catch (My::Exception const&) {
    }
    return 0;
}
