#ifndef TAVIK_SOUNDVIEW_H
#define TAVIK_SOUNDVIEW_H

// The editor of one sound: imports its samples from a sound file (with the
// file's name, as one undo step), edits its name, shows its format and
// plays it through the program's sound layer.

#include "editor/items/NameStringView.h"
#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/kit/MemberEditor.h"
#include "foundation/Owner.h"
#include "model/media/Sound.h"
#include "runtime/sound/Audio.h"

class wxButton;
class wxStaticText;

namespace Tavik {

class SoundView : public EditorPanel<Sound>
{
public:
    struct Name : MemberOf<Sound, NameString>
    {
        static constexpr char const* name = "name";
        static NameString* of(Sound* sound) { return sound->getName(); }
    };


    // Writes the held sound's samples, format and name into its target.
    class EditDataCommand : public UMCommand<Sound>
    {
    public:
        // Adopts `sound`.
        explicit EditDataCommand(Sound* sound) { this->sound.set(sound); }
        EditDataCommand(EditDataCommand const& other) = default; // the held sound is copied deeply

        My::IPoly<UMCommand<Sound>>* execute(Sound* target) override;

    private:
        My::Owner<Sound> sound;
    };

    SoundView(wxWindow* parent, Sound* sound, UndoManagerBase<Sound>* undoManager, bool withToolbar);
    ~SoundView() override;

    void handleNotification(Linkable const* sender, Event event) override;

    void onBrowseSound(wxCommandEvent& event);
    void onPlaySound(wxCommandEvent& event);

    wxStaticText* getInfoText() const { return infoText; }
    MemberEditor<Name> const& getNameEditor() const { return nameEditor; }
    // The playing of the last Play (empty before the first one).
    Audio::OutputStream const& getStream() const { return stream; }

private:
    MemberEditor<Name> nameEditor;
    wxButton* browseButton = nullptr;
    wxStaticText* infoText = nullptr;
    wxButton* playButton = nullptr;
    // Released stream first, device last.
    Audio::Device device;
    Audio::SampleBuffer buffer;
    Audio::OutputStream stream;
};

using SoundViewValidator = CheckValidator<Sound>;

// The panel of a sound in an item dialog.
template <> struct EditorOf<Sound>
{
    using View = SoundView;
    static wxValidator* validator(Sound* sound) { return new SoundViewValidator(sound); }
};

} // namespace Tavik

#endif
