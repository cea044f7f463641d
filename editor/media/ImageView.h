#ifndef TAVIK_IMAGEVIEW_H
#define TAVIK_IMAGEVIEW_H

// The editor of one image: imports its picture from a file, edits its name,
// transparent colour and default collision mask precision, and shows the
// picture, its transparency mask and its collision mask as the collision
// test will see it.

#include "editor/items/ColorView.h"
#include "editor/items/NameStringView.h"
#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/kit/MemberEditor.h"
#include "foundation/Blob.h"
#include "model/media/Image.h"

class wxButton;
class wxImageBox;
class wxScrollEvent;
class wxSlider;

namespace Tavik {

class ImageView : public EditorPanel<Image>
{
public:
    struct Name : MemberOf<Image, NameString>
    {
        static constexpr char const* name = "name";
        static NameString* of(Image* image) { return image->getName(); }
    };
    struct TransparentColor : MemberOf<Image, Color>
    {
        static constexpr char const* name = "transparentColor";
        static Color* of(Image* image) { return image->getTransparentColor(); }
    };

    using EditNameCommand = MemberEditCommand<Name>;

    // Replaces the picture: its own copy of width x height x 3 RGB bytes.
    class EditDataCommand : public UMCommand<Image>
    {
    public:
        EditDataCommand(void const* data, unsigned int width, unsigned int height);
        // Reads the bytes where they are, which must outlive the command: for
        // a command executed once and never stored (a large picture is not
        // copied one time more).
        static EditDataCommand borrowing(void const* data, unsigned int width, unsigned int height);
        My::IPoly<UMCommand<Image>>* execute(Image* image) override;

    private:
        EditDataCommand(unsigned int width, unsigned int height) : width(width), height(height) {}

        My::Blob data;
        void const* borrowed = nullptr;
        unsigned int width;
        unsigned int height;
    };

    class EditDefaultCollisionMaskPrecisionCommand : public UMCommand<Image>
    {
    public:
        EditDefaultCollisionMaskPrecisionCommand(double x, double y) : x(x), y(y) {}
        My::IPoly<UMCommand<Image>>* execute(Image* image) override;

    private:
        double x;
        double y;
    };

    ImageView(wxWindow* parent, Image* image, UndoManagerBase<Image>* undoManager, bool withToolbar);
    ~ImageView() override;

    void handleNotification(Linkable const* sender, Event event) override;

    void onBrowseImage(wxCommandEvent& event);
    void onChangeXPrecision(wxScrollEvent& event);
    void onChangeYPrecision(wxScrollEvent& event);

    wxImageBox* getPictureBox() const { return pictureBox; }
    wxImageBox* getTransparencyBox() const { return transparencyBox; }
    wxImageBox* getMaskBox() const { return maskBox; }
    wxSlider* getXSlider() const { return xSlider; }
    wxSlider* getYSlider() const { return ySlider; }
    MemberEditor<Name> const& getNameEditor() const { return nameEditor; }
    MemberEditor<TransparentColor> const& getColorEditor() const { return colorEditor; }

private:
    void showPicture();
    void showTransparency();
    void showMask();

    MemberEditor<Name> nameEditor;
    MemberEditor<TransparentColor> colorEditor;
    wxButton* browseButton = nullptr;
    wxImageBox* pictureBox = nullptr;
    wxImageBox* transparencyBox = nullptr;
    wxImageBox* maskBox = nullptr;
    wxSlider* xSlider = nullptr;
    wxSlider* ySlider = nullptr;
    // The picture being imported, while its command runs: the picture box
    // shows it rather than a copy of the same bytes.
    wxImage imported;
};

using ImageViewValidator = CheckValidator<Image>;

// The panel of an image in an item dialog.
template <> struct EditorOf<Image>
{
    using View = ImageView;
    static wxValidator* validator(Image* image) { return new ImageViewValidator(image); }
};

} // namespace Tavik

#endif
