/*
 * Shows one sound as a panel that imports, renames, describes and plays it. An import decodes the
 * file first, copies the result into a new Sound and passes that to the undo manager inside an
 * EditDataCommand. The format line is rewritten on the sound's "changed" event, whatever caused
 * it. Playing goes from the model's samples to a buffer and then a stream, which the panel keeps
 * as members along with the device.
 */
#include "editor/media/SoundView.h"

#include "editor/kit/ControlSize.h"
#include "editor/kit/ModelText.h"
#include "editor/kit/Prompts.h"
#include "editor/media/MediaData.h"
#include "foundation/Exception.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>

namespace Tavik {

// Works by making a second command of the same type. If the target holds A and this command holds
// B, the target ends with B and the returned command holds A; executing that one restores A and
// returns a command holding B.
My::IPoly<UMCommand<Sound>>* SoundView::EditDataCommand::execute(Sound* target)
{
    auto* previous = new Sound();
    // The inverse adopts previous before any copying, and the unique_ptr keeps it until release()
    // hands it to the caller. The old values must be read before the target is overwritten below.
    std::unique_ptr<My::IPoly<UMCommand<Sound>>> inverse(
        new My::Poly<UMCommand<Sound>, EditDataCommand>(new EditDataCommand(previous)));
    previous->readSamples(target->getSamplesBlob(), target->getChannelCount(), target->getSampleRate(),
                          target->getSampleSize());
    previous->getName()->set(target->getName()->get());

    Sound* held = sound.get();
    target->readSamples(held->getSamplesBlob(), held->getChannelCount(), held->getSampleRate(),
                        held->getSampleSize());
    target->getName()->set(held->getName()->get());
    return inverse.release();
}

SoundView::SoundView(wxWindow* parent, Sound* sound, UndoManagerBase<Sound>* undoManager, bool withToolbar)
    : EditorPanel(parent, sound, undoManager, withToolbar)
{
    if (!sound)
        return;
    browseButton = wholeText(
        new wxButton(this, 2, "Browse", wxDefaultPosition, wxSize(50, 20), 0, wxDefaultValidator, "button"));
    Bind(wxEVT_BUTTON, &SoundView::onBrowseSound, this, 2);
    wxPanel* nameField = nameEditor.build(this, *this, sound, getUndoManager());
    infoText =
        new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    // Fills the format line by the route that later changes take. The handler uses nameEditor and
    // infoText, so both must be set up by now.
    handleNotification(sound, Event("changed", -1, -1));
    playButton = wholeText(
        new wxButton(this, 3, "Play", wxDefaultPosition, wxSize(50, 20), 0, wxDefaultValidator, "button"));
    Bind(wxEVT_BUTTON, &SoundView::onPlaySound, this, 3);

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(browseButton, 0, wxALL | wxFIXED_MINSIZE, 3);
    content->Add(nameField, 0, wxALL | wxFIXED_MINSIZE, 3);
    content->Add(infoText, 0, wxEXPAND | wxALL | wxFIXED_MINSIZE, 3);
    content->Add(playButton, 0, wxALL | wxFIXED_MINSIZE, 3);
    addRow(content, 1);
    finishLayout();
}

SoundView::~SoundView()
{
    // A sound still playing ends with the panel.
    stream = Audio::OutputStream();
    // The reverse of the order in which onPlaySound makes them: the device opens the stream on the
    // buffer.
    buffer = Audio::SampleBuffer();
    device = Audio::Device();
}

void SoundView::handleNotification(Linkable const* sender, Event event)
{
    Sound* sound = getModel();
    if (!sound || sender != sound)
        return;
    // Stands ahead of the filter on "changed", so the name editor sees the sound's other events
    // too.
    nameEditor.follow(sender, event);
    if (event.name != "changed")
        return;
    infoText->SetLabel(
        MediaData::soundFormatLine(sound->getSampleRate(), sound->getChannelCount(), sound->getSampleSize()));
    // A file read into a shown dialog: the longer line widens it.
    if (IsShownOnScreen())
        growForNewText(infoText);
}

void SoundView::onBrowseSound(wxCommandEvent&)
{
    wxString const path = askFile("Choose a sound file:", wxEmptyString, "*", wxFD_OPEN, this);
    if (path.empty())
        return;
    Audio::SampleBuffer samples;
    try {
        // Decoding ends before the model is touched, so a file that fails leaves the sound and its
        // history as they were.
        samples = Audio::decodeFile(chosenPath(path));
    } catch (My::Exception const&) {
        showError(wxString("Sound loading failed!"), this);
        return;
    } catch (std::exception const&) {
        showError(wxString("Sound loading failed!"), this); // no memory for the samples
        return;
    }
    guarded(this, [&] {
        auto* imported = new Sound();
        // The command owns the new sound before it is filled, so an exception below still frees
        // it.
        EditDataCommand command(imported);
        // The layer bounds the block: frames x channels x sample size bytes, within int.
        imported->readSamples(My::Blob(samples.getSamples(), samples.getByteCount()),
                              samples.getChannelCount(), samples.getSampleRate(), samples.getSampleSize());
        imported->getName()->set(toModelText(MediaData::fileTitle(path)));
        getUndoManager()->doCommand(getModel(), &command);
    });
}

void SoundView::onPlaySound(wxCommandEvent&)
{
    Sound* sound = getModel();
    My::Blob& samples = sound->getSamplesBlob();
    if (samples.getSize() == 0) {
        showError(wxString("Empty sound data!"), this);
        return;
    }
    // Opened at the first Play that has samples and kept for later ones; a failed open leaves it
    // empty, so the next click tries again.
    if (!device)
        device = Audio::Device::open();
    if (!device) {
        showError(wxString("Sound device could not be opened!"), this);
        return;
    }
    // With 2 channels of 2-byte samples a frame takes 4 bytes, so 176400 bytes make 44100 frames.
    // When no frame count can be had, the buffer stays empty and ends in the same error as a
    // failed creation.
    int frames = 0;
    bool const framed = MediaData::soundFrameCount(samples.getSize(), sound->getSampleSize(),
                                                   sound->getChannelCount(), frames);
    Audio::SampleFormat const format =
        sound->getSampleSize() != 1 ? Audio::SampleFormat::Signed16 : Audio::SampleFormat::Unsigned8;
    buffer = framed ? Audio::createSampleBuffer(samples.getData(), frames, sound->getChannelCount(),
                                                sound->getSampleRate(), format)
                    : Audio::SampleBuffer();
    if (!buffer) {
        showError(wxString("Could not read the sound data!"), this);
        return;
    }
    // Ends the sound of an earlier click, so that two do not play over each other.
    if (stream)
        stream.stop();
    stream = device.openStream(buffer);
    if (!stream) {
        showError(wxString("The sound could not be played!"), this);
        return;
    }
    stream.setVolume(1.0f);
    stream.play();
}

} // namespace Tavik
