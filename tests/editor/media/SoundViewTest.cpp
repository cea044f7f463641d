// The sound editor in a window: importing sound files written by the test,
// the format line, and playing through the program's sound layer.

#include "editor/media/SoundView.h"
#include "tests/editor/media/MediaTestFiles.h"
#include "tests/editor/support/EditorTest.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <sndfile.h>

#include <cmath>
#include <vector>

using namespace EditorTest;

namespace {

// A WAV file of 16-bit frames: a tone of the given length in seconds.
wxString writeWav(MediaTest::TempDir const& dir, wxString const& name, int rate, int channels, double seconds)
{
    wxString const path = dir.file(name);
    SF_INFO info = {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.fn_str(), SFM_WRITE, &info);
    // A function with a result cannot use ASSERT, so EXPECT records the failure and the path is
    // returned all the same; the caller then imports a file that is not there.
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    if (!file)
        return path;
    // The product is cut to whole frames: 22050 * 0.1 gives 2205, and 12345 * 0.05 = 617.25 gives
    // 617.
    int const frames = int(rate * seconds);
    // Samples are interleaved: channel c of frame f stands at f * channels + c, so in stereo the
    // second channel of frame 3 is sample 7. The amplitude of 8000 stays within a short.
    std::vector<short> samples(std::size_t(frames) * std::size_t(channels));
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples[std::size_t(f * channels + c)] = short(8000 * std::sin(f * 0.05 * (c + 1)));
    // The count is in frames, not in samples. The close that follows completes the file before a
    // test reads it.
    sf_writef_short(file, samples.data(), frames);
    sf_close(file);
    return path;
}

class SoundViewTest : public MediaTest::MediaPanelTest<Tavik::Sound, Tavik::SoundView>
{
protected:
    void play() { clickButton(findByLabel(view, "Play")); }
    std::string info() { return shown(view->getInfoText()->GetLabel()); }

    Tavik::Sound& sound = model;
};

TEST_F(SoundViewTest, NewSoundShowsItsFormatAndCannotPlay)
{
    EXPECT_EQ(info(), "(rate:8hz, channels:1, bits:8)");
    play();
    EXPECT_EQ(prompts->messageTexts(), std::vector<std::string>{"Empty sound data!"});
    EXPECT_EQ(prompts->asked.back().style, wxOK | wxICON_ERROR);
    EXPECT_FALSE(view->getStream());
}

TEST_F(SoundViewTest, ImportTakesSamplesFormatAndNameInOneStep)
{
    // Set on the model directly, so it is no step of the history; undoing the import must bring
    // this name back.
    sound.getName()->set("old");
    import(writeWav(dir, "jump.wav", 22050, 2, 0.1));
    EXPECT_EQ(sound.getName()->get(), "jump");
    EXPECT_EQ(sound.getSampleRate(), 22050);
    EXPECT_EQ(sound.getChannelCount(), 2);
    // Counted in bytes, where the format line counts bits: 2 * 8 = 16.
    EXPECT_EQ(sound.getSampleSize(), 2);
    // 22050 * 0.1 = 2205 frames, each of 2 channels of 2 bytes: 8820 bytes.
    EXPECT_EQ(sound.getSamplesBlob().getSize(), 2205u * 2 * 2);
    EXPECT_EQ(info(), "(rate:22050hz, channels:2, bits:16)");
    EXPECT_EQ(shown(view->getNameEditor().getEditor()->getTextCtrl()->GetValue()), "jump");
    EXPECT_EQ(steps(), 1u);

    // Tool 0 undoes and tool 1 redoes. Name, samples and format come back together because the
    // import is one step.
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(sound.getName()->get(), "old");
    EXPECT_EQ(sound.getSamplesBlob().getSize(), 0u);
    EXPECT_EQ(info(), "(rate:8hz, channels:1, bits:8)");
    clickTool(view->getToolbar(), 1);
    EXPECT_EQ(sound.getName()->get(), "jump");
    EXPECT_EQ(info(), "(rate:22050hz, channels:2, bits:16)");

    // Name edits land on the same history.
    typeText(view->getNameEditor().getEditor()->getTextCtrl(), "leap");
    EXPECT_EQ(steps(), 2u);
    // Undoes the typing alone, so the name falls back to the imported one, not to "old".
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(sound.getName()->get(), "jump");
}

TEST_F(SoundViewTest, UnreadableOrCancelledFilesChangeNothing)
{
    import(dir.write("noise.wav", "RIFF not a sound at all"));
    import(dir.file("missing.wav"));
    EXPECT_EQ(prompts->messageTexts(),
              (std::vector<std::string>{"Sound loading failed!", "Sound loading failed!"}));
    import("");
    // An empty path is a cancelled prompt, so there is no third message.
    EXPECT_EQ(prompts->messageTexts().size(), 2u);
    // A FIFO would block the read, a device never end it: both refused at once.
    import(dir.fifo("fifo.wav"));
    import("/dev/zero");
    EXPECT_EQ(prompts->messageTexts(), std::vector<std::string>(4, "Sound loading failed!"));
    EXPECT_EQ(steps(), 0u);
    EXPECT_EQ(info(), "(rate:8hz, channels:1, bits:8)");
}

TEST_F(SoundViewTest, UnsupportedRateImportsAndTheValidatorRefusesIt)
{
    import(writeWav(dir, "beep.wav", 12345, 1, 0.05));
    EXPECT_EQ(info(), "(rate:12345hz, channels:1, bits:16)");
    // The validator reads the sound when it is asked, so the same one judges the second import
    // below, and then complains of the name with its space.
    Tavik::SoundViewValidator validator(&sound);
    EXPECT_FALSE(validator.Validate(view));
    EXPECT_EQ(prompts->messageTexts(), std::vector<std::string>{"Channel rate not supported!"});

    import(writeWav(dir, "my sound.wav", 8000, 1, 0.05));
    EXPECT_EQ(sound.getName()->get(), "my sound");
    EXPECT_FALSE(validator.Validate(view));
    EXPECT_EQ(prompts->messageTexts().back(), "<name>::Invalid value 'my sound'!");
}

TEST_F(SoundViewTest, PlayGoesThroughTheSoundLayerAndASecondPlayStopsTheFirst)
{
    import(writeWav(dir, "hum.wav", 22050, 2, 2.0));
    // The tone lasts two seconds, so the first stream would still be playing at the second press
    // if that press did not stop it.
    play();
    Tavik::Audio::OutputStream const first = view->getStream();
    ASSERT_TRUE(first) << "the null driver gives a device";
    EXPECT_TRUE(first.isPlaying());
    play();
    Tavik::Audio::OutputStream const second = view->getStream();
    ASSERT_TRUE(second);
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    EXPECT_TRUE(prompts->messageTexts().empty());
}

TEST_F(SoundViewTest, SizesThatDescribeNoFramesAreRefusedWhenPlaying)
{
    unsigned char const bytes[6] = {1, 2, 3, 4, 5, 6};
    // Each pair gives the last and the second argument of readSamples. Their products are 0, 0 and
    // -1, so no frame has a usable size although six bytes are there.
    for (auto const& format : std::vector<std::pair<int, int>>{{0, 2}, {2, 0}, {-1, 1}}) {
        sound.readSamples(My::Blob(bytes, 6), format.second, 22050, format.first);
        play();
        EXPECT_EQ(prompts->messageTexts().back(), "Could not read the sound data!")
            << format.first << " " << format.second;
    }
    // Here both sizes are positive and the rate of 0 is the fault.
    sound.readSamples(My::Blob(bytes, 6), 1, 0, 1);
    play();
    EXPECT_EQ(prompts->messageTexts().back(), "Could not read the sound data!");
}

TEST_F(SoundViewTest, AssignedSoundShowsItsNewFormatAndName)
{
    Tavik::Sound other;
    unsigned char const bytes[4] = {1, 2, 3, 4};
    other.readSamples(My::Blob(bytes, 4), 2, 44100, 2);
    other.getName()->set("bell");
    sound = other;
    EXPECT_EQ(info(), "(rate:44100hz, channels:2, bits:16)");
    EXPECT_EQ(shown(view->getNameEditor().getEditor()->getTextCtrl()->GetValue()), "bell");
    typeText(view->getNameEditor().getEditor()->getTextCtrl(), "gong");
    EXPECT_EQ(sound.getName()->get(), "gong");

    // The frame owns both views as its children and destroys them. Without the toolbar flag the
    // getter gives null; without a sound the view builds no children, even with the flag set.
    auto* plain = new Tavik::SoundView(frame, &sound, nullptr, false);
    EXPECT_EQ(plain->getToolbar(), nullptr);
    auto* empty = new Tavik::SoundView(frame, nullptr, nullptr, true);
    EXPECT_TRUE(empty->GetChildren().empty());
}

} // namespace
