// Writes the seeds of the picture and sound import fuzzers from the example
// scenes' media: every picture as PNG, JPEG, BMP and GIF files, every sound
// as WAV, AIFF, FLAC and Ogg files, into fuzz/picture-corpus and
// fuzz/sound-corpus. Run it by hand after the examples change, then commit
// what it wrote:
//
//   cmake --build build/test --target make-media-seeds && build/test/fuzz/make-media-seeds
#include "examples/ExampleScenes.h"


#include <sndfile.h>

#include <wx/image.h>
#include <wx/init.h>
#include <wx/palette.h>
#include <wx/quantize.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#ifndef TAVIK_FUZZ_DIR
// Used when the build does not name the folder; the paths then start at the working directory.
#define TAVIK_FUZZ_DIR "."
#endif

namespace {

std::string const pictures = TAVIK_FUZZ_DIR "/picture-corpus/";
std::string const sounds = TAVIK_FUZZ_DIR "/sound-corpus/";

// Files that were really written, counted by save and writeSound; main prints the total.
int written = 0;

// The picture comes by value because SetOption below changes it: wxImage detaches the copy, so one
// file's options do not reach the next.
void save(wxImage picture, std::string const& name, wxBitmapType type,
          std::vector<std::pair<wxString, int>> const& options = {})
{
    for (auto const& option : options)
        picture.SetOption(option.first, option.second);
    if (picture.SaveFile(pictures + name, type))
        ++written;
    else
        std::cerr << "not written: " << name << "\n";
}

void writePicture(Tavik::Image const& image, std::string const& name)
{
    // The false leaves the pixels uncleared, since the copy below fills all of them: 3 bytes each,
    // so 24 bytes for a picture of 4 by 2.
    wxImage picture(int(image.getWidth()), int(image.getHeight()), false);
    std::copy_n(image.getRGBData(), image.getWidth() * image.getHeight() * 3, picture.GetData());
    save(picture, name + ".png", wxBITMAP_TYPE_PNG);
    save(picture, name + "-grey.png", wxBITMAP_TYPE_PNG, {{wxIMAGE_OPTION_PNG_FORMAT, wxPNG_TYPE_GREY}});
    save(picture, name + "-palette.png", wxBITMAP_TYPE_PNG, {{wxIMAGE_OPTION_PNG_FORMAT, wxPNG_TYPE_PALETTE}});
    // Copy is deep, so the alpha channel stays out of the JPEG, BMP and GIF files that follow.
    wxImage withAlpha = picture.Copy();
    withAlpha.InitAlpha();
    save(withAlpha, name + "-alpha.png", wxBITMAP_TYPE_PNG);
    save(picture, name + ".jpg", wxBITMAP_TYPE_JPEG, {{wxIMAGE_OPTION_QUALITY, 60}});
    save(picture, name + ".bmp", wxBITMAP_TYPE_BMP, {{wxIMAGE_OPTION_BMP_FORMAT, wxBMP_24BPP}});
    save(picture, name + "-8.bmp", wxBITMAP_TYPE_BMP, {{wxIMAGE_OPTION_BMP_FORMAT, wxBMP_8BPP_GREY}});
    save(picture, name + "-1.bmp", wxBITMAP_TYPE_BMP, {{wxIMAGE_OPTION_BMP_FORMAT, wxBMP_1BPP}});
    // GIFs hold a palette: the picture's colours reduced to 256 first.
    wxImage reduced;
    wxPalette* palette = nullptr;
    if (wxQuantize::Quantize(picture, reduced, &palette, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE)) {
        reduced.SetPalette(*palette);
        save(reduced, name + ".gif", wxBITMAP_TYPE_GIF);
    }
    // Quantize hands its palette to the caller, and the reduced picture keeps its own reference;
    // deleting null is harmless when none was made.
    delete palette;
}

// Brings the samples to interleaved 16-bit once and lets libsndfile encode them for each kind. For
// 16-bit stereo at 44,100 Hz a frame is 2 * 2 = 4 bytes, and at most 4,410 frames are taken; a
// shorter sound gives all its whole frames.
void writeSound(Tavik::Sound& sound, std::string const& name)
{
    int const channels = sound.getChannelCount();
    int const size = sound.getSampleSize();
    My::Blob& blob = sound.getSamplesBlob();
    // A tenth of a second at most: the seeds stay small.
    std::size_t const frames =
        std::min<std::size_t>(blob.getSize() / std::size_t(size * channels), std::size_t(sound.getSampleRate() / 10));
    std::vector<short> samples(frames * std::size_t(channels));
    auto const* bytes = static_cast<unsigned char const*>(blob.getData());
    // Samples of one byte are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512. Others are read as two bytes, low byte first: 0x34, 0x12 gives 0x1234.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = size == 1 ? short((bytes[i] - 128) * 256) : short(bytes[2 * i] | bytes[2 * i + 1] << 8);
    struct Kind
    {
        char const* extension;
        int format;
    } const kinds[] = {
        {".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},   {"-u8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8},
        {".aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16}, {".flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
        {".ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},   {"-adpcm.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM},
        {".au", SF_FORMAT_AU | SF_FORMAT_ULAW},
    };
    for (Kind const& kind : kinds) {
        std::string const path = sounds + name + kind.extension;
        // For writing, sf_open needs the rate, channels and format filled in beforehand; the other
        // fields start at zero.
        SF_INFO info{};
        info.samplerate = sound.getSampleRate();
        info.channels = channels;
        info.format = kind.format;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        if (!file) {
            std::cerr << "not written: " << path << ": " << sf_strerror(nullptr) << "\n";
            continue;
        }
        // Counts frames, not shorts: 4,410 stereo frames take 8,820 values from the buffer.
        sf_writef_short(file, samples.data(), sf_count_t(frames));
        // Closing writes out what is still buffered and frees the handle.
        sf_close(file);
        ++written;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Keeps wxWidgets initialised until main returns; the image handlers are registered only after
    // it.
    wxInitializer toolkit(argc, argv);
    wxInitAllImageHandlers(); // the writers; the import reads four of them
    for (TavikExamples::Example const& example : TavikExamples::examples()) {
        Tavik::Scene scene;
        example.build(scene);
        for (unsigned o = 0; o < scene.getObjectsCount(); ++o) {
            Tavik::Object* object = scene.getObjectsItem(o);
            for (unsigned i = 0; i < object->getImagesCount(); ++i) {
                Tavik::Image* image = object->getImagesItem(i);
                writePicture(*image, std::string(example.name) + "-" + image->getName()->get());
            }
            for (unsigned i = 0; i < object->getSoundsCount(); ++i) {
                Tavik::Sound* sound = object->getSoundsItem(i);
                writeSound(*sound, std::string(example.name) + "-" + sound->getName()->get());
            }
        }
    }
    std::cout << written << " seeds written\n";
    return 0;
}
