/*
 * Builds the editor panel of an Image and keeps it in step with the model. User actions become
 * commands given to record; a command's execute changes the Image and returns the command that
 * undoes it. The handlers do not redraw the boxes themselves: handleNotification does that,
 * choosing by event name which of the picture, transparency and mask boxes to rebuild. During an
 * import the member imported carries the chosen picture from onBrowseImage to showPicture, so that
 * the box can share its pixels.
 */
#include "editor/media/ImageView.h"

#include "editor/kit/ControlSize.h"
#include "editor/kit/ModelText.h"
#include "editor/media/ImageBox.h"
#include "editor/media/MediaData.h"
#include "editor/media/PicturePrompt.h"
#include "editor/media/ScrollEvents.h"
#include "foundation/CollisionMask.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <cstring>
#include <memory>

namespace Tavik {

namespace {

wxImageBox* makeBox(wxWindow* parent)
{
    auto* box = new wxImageBox(parent, -1);
    // A box starts with a placeholder picture, so it has something to paint before the model's
    // first data arrives.
    box->GetImage() = MediaData::blackPicture();
    box->UpdatePaintBox();
    box->SetSize(64, 64);
    return box;
}

wxStaticText* caption(wxWindow* parent, wxString const& text, long style = 0)
{
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, style, "staticText");
}

wxStaticLine* separator(wxWindow* parent)
{
    return new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                            "staticLine");
}

// Lets a box's picture go before its next one is made: two of them at once
// would double its memory for a moment.
void clear(wxImageBox* box) { box->GetImage() = wxImage(); }

void show(wxImageBox* box, wxImage const& picture)
{
    // The picture is assigned through the reference that GetImage returns, and UpdatePaintBox
    // follows so that the box works from the new one. wxImage assignment shares pixels and copies
    // none.
    box->GetImage() = picture;
    box->UpdatePaintBox();
}

} // namespace

ImageView::EditDataCommand::EditDataCommand(void const* pixels, unsigned int width, unsigned int height)
    : data(pixels, static_cast<unsigned long>(width) * height * 3), width(width), height(height)
{}

ImageView::EditDataCommand ImageView::EditDataCommand::borrowing(void const* pixels, unsigned int width,
                                                                 unsigned int height)
{
    EditDataCommand command(width, height);
    // Only the pointer is kept, so the caller's pixels must stay alive until execute has run.
    command.borrowed = pixels;
    return command;
}

My::IPoly<UMCommand<Image>>* ImageView::EditDataCommand::execute(Image* image)
{
    // The inverse is built first, while the image still holds its old pixels, and with the
    // constructor that takes data rather than by borrowing, because the image's buffer is about to
    // be replaced. The unique_ptr frees it if readRGBdata throws; otherwise release passes
    // ownership to the caller.
    std::unique_ptr<My::IPoly<UMCommand<Image>>> inverse(new My::Poly<UMCommand<Image>, EditDataCommand>(
        new EditDataCommand(image->getRGBData(), image->getWidth(), image->getHeight())));
    image->readRGBdata(borrowed ? borrowed : data.getData(), width, height);
    return inverse.release();
}

My::IPoly<UMCommand<Image>>* ImageView::EditDefaultCollisionMaskPrecisionCommand::execute(Image* image)
{
    // Reads both old precisions before they are overwritten. Since the inverse is the same kind of
    // command, executing it yields the redo in turn.
    std::unique_ptr<My::IPoly<UMCommand<Image>>> inverse(
        new My::Poly<UMCommand<Image>, EditDefaultCollisionMaskPrecisionCommand>(
            new EditDefaultCollisionMaskPrecisionCommand(image->getDefaultCollisionMaskXPrecision(),
                                                         image->getDefaultCollisionMaskYPrecision())));
    image->setDefaultCollisionMaskPrecision(x, y);
    return inverse.release();
}

ImageView::ImageView(wxWindow* parent, Image* image, UndoManagerBase<Image>* undoManager, bool withToolbar)
    : EditorPanel(parent, image, undoManager, withToolbar)
{
    // Without an image no controls are made and no handlers bound; handleNotification returns
    // early in that case too, so the missing controls are not touched.
    if (!image)
        return;
    browseButton = wholeText(
        new wxButton(this, 2, "Browse", wxDefaultPosition, wxSize(50, 20), 0, wxDefaultValidator, "button"));
    // The ids tie controls to handlers: 2 is the button here, 3 and 4 the sliders below. Changing
    // one means changing both places.
    Bind(wxEVT_BUTTON, &ImageView::onBrowseImage, this, 2);
    wxPanel* nameField = nameEditor.build(this, *this, image, getUndoManager());
    wxPanel* colorField = colorEditor.build(this, *this, image, getUndoManager());
    pictureBox = makeBox(this);
    transparencyBox = makeBox(this);
    maskBox = makeBox(this);
    xSlider = new wxSlider(this, 3, 50, 0, 100, wxDefaultPosition, wxDefaultSize,
                           wxSL_HORIZONTAL | wxSL_LABELS, wxDefaultValidator, "slider");
    ySlider = new wxSlider(this, 4, 50, 0, 100, wxDefaultPosition, wxDefaultSize,
                           wxSL_HORIZONTAL | wxSL_LABELS, wxDefaultValidator, "slider");
    bindScrollEvents(this, 3, &ImageView::onChangeXPrecision);
    bindScrollEvents(this, 4, &ImageView::onChangeYPrecision);

    // Fills the panel by replaying the model's own events. This must come after the boxes, sliders
    // and sub-editors exist, because the handler uses them unchecked. The first event draws all
    // three boxes, the second sets the sliders.
    handleNotification(image, Event("data_changed", -1, -1));
    handleNotification(image, Event("defaultCollisionMaskPrecision_changed", -1, -1));

    int const wide = wxEXPAND | wxALL | wxFIXED_MINSIZE;
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(browseButton, 0, wxALL | wxFIXED_MINSIZE, 3);
    // The three boxes have proportion 1 and share the spare height; the other rows have 0 and keep
    // theirs.
    content->Add(pictureBox, 1, wide, 3);
    content->Add(nameField, 0, wide, 3);
    content->Add(separator(this), 0, wide, 3);
    content->Add(caption(this, "Transparency mask", wxBORDER_SIMPLE), 0, wide, 3);
    content->Add(colorField, 0, wide, 3);
    content->Add(transparencyBox, 1, wide, 3);
    content->Add(separator(this), 0, wide, 3);
    content->Add(caption(this, "Default collision mask", wxBORDER_SIMPLE), 0, wide, 3);
    content->Add(maskBox, 1, wide, 3);
    content->Add(caption(this, "Horizontal precision"), 0, wide, 3);
    content->Add(xSlider, 0, wide, 3);
    content->Add(caption(this, "Vertical precision"), 0, wide, 3);
    content->Add(ySlider, 0, wide, 3);
    addRow(content, 1);
    finishLayout();
}

ImageView::~ImageView() = default;

void ImageView::handleNotification(Linkable const* sender, Event event)
{
    Image* image = getModel();
    // Events from any other sender stop here, before the sub-editors see them.
    if (!image || sender != image)
        return;
    nameEditor.follow(sender, event);
    colorEditor.follow(sender, event);
    std::string const& name = event.name;
    // The mask depends on everything: new data redraws all three boxes, a new transparent colour
    // the lower two, a new precision the mask alone.
    bool const data = name == "data_changed";
    bool const color = name == "transparentColor_changed";
    bool const precision = name == "defaultCollisionMaskPrecision_changed";
    if (data)
        showPicture();
    if (data || color)
        showTransparency();
    if (data || color || precision)
        showMask();
    if (precision) {
        // Setting a wxSlider from code sends no scroll event, so following the model does not
        // record another command.
        xSlider->SetValue(MediaData::precisionPosition(image->getDefaultCollisionMaskXPrecision()));
        ySlider->SetValue(MediaData::precisionPosition(image->getDefaultCollisionMaskYPrecision()));
    }
}

void ImageView::showPicture()
{
    Image* image = getModel();
    clear(pictureBox);
    // Widened before multiplying, so that the product is not formed in unsigned int.
    std::size_t const bytes = std::size_t(image->getWidth()) * image->getHeight() * 3;
    // The shortcut needs proof that the model now holds exactly the imported picture. The sizes
    // are compared before memcmp, which could otherwise read past the end of the smaller buffer.
    // Outside an import, imported is empty and the copy below is made.
    if (imported.IsOk() && image->getRGBData() && unsigned(imported.GetWidth()) == image->getWidth() &&
        unsigned(imported.GetHeight()) == image->getHeight() &&
        std::memcmp(imported.GetData(), image->getRGBData(), bytes) == 0) {
        show(pictureBox, imported); // the same bytes, in memory of its own
        return;
    }
    show(pictureBox, MediaData::copyPicture(image->getRGBData(), image->getWidth(), image->getHeight()));
}

void ImageView::showTransparency()
{
    Image* image = getModel();
    // Without pixels, or with a size that pictureFits refuses, the box falls back to the
    // placeholder instead of keeping a stale preview.
    if (!image->getRGBData() || !MediaData::pictureFits(image->getWidth(), image->getHeight())) {
        show(transparencyBox, MediaData::blackPicture());
        return;
    }
    My::Color const key = image->getTransparentColor()->get();
    clear(transparencyBox);
    show(transparencyBox,
         MediaData::transparencyPicture(image->getRGBData(), image->getWidth(), image->getHeight(),
                                        key.getR(), key.getG(), key.getB()));
}

void ImageView::showMask()
{
    Image* image = getModel();
    unsigned int const width = image->getWidth();
    unsigned int const height = image->getHeight();
    if (!image->getRGBData() || !MediaData::pictureFits(width, height)) {
        show(maskBox, MediaData::blackPicture());
        return;
    }
    // Made as the image compiles its own: the picture, the transparent colour
    // as key, the default precisions.
    clear(maskBox);
    // A local mask rebuilt on each call, so no earlier result has to be invalidated when the
    // colour or a precision changes.
    My::CollisionMask mask;
    mask.setXPrecision(image->getDefaultCollisionMaskXPrecision());
    mask.setYPrecision(image->getDefaultCollisionMaskYPrecision());
    mask.readRGBImg(image->getRGBData(), int(width), int(height), image->getTransparentColor()->get(),
                    My::Color(255, 255, 255, 255));
    show(maskBox, MediaData::maskPicture(mask, width, height));
}

void ImageView::onBrowseImage(wxCommandEvent&)
{
    wxImage picture;
    wxString const path = askPicture(this, picture);
    // An empty path ends the import with the model and the boxes unchanged.
    if (path.empty())
        return;
    // The RGB bytes only: transparency is the transparent colour's business.
    // The model takes its copy from the picture, which the box then shows.
    EditDataCommand data = EditDataCommand::borrowing(picture.GetData(), unsigned(picture.GetWidth()),
                                                      unsigned(picture.GetHeight()));
    // The command holds a bare pointer into this pixel buffer. wxImage counts references, so
    // imported shares the buffer and keeps it alive when picture is emptied on the next line;
    // emptying picture first would leave the pointer dangling.
    imported = picture;
    picture = wxImage();
    bool const done = record(data);
    // Cleared whether or not record succeeded, so later changes such as an undo are not compared
    // with an old import, and the pixels are not held longer than the box needs them.
    imported = wxImage();
    if (!done)
        return;
    // The image takes its name from the chosen file, but only after its data was accepted, so a
    // failed import does not rename it.
    EditNameCommand rename(new My::Poly<UMCommand<NameString>, NameStringView::EditCommand>(
        new NameStringView::EditCommand(toModelText(MediaData::fileTitle(path)))));
    record(rename);
}

void ImageView::onChangeXPrecision(wxScrollEvent&)
{
    // Slider position 75 becomes 0.75. The other axis is read from the model and not from its
    // slider, which has only 101 positions and could round a finer value.
    EditDefaultCollisionMaskPrecisionCommand command(xSlider->GetValue() / 100.0,
                                                     getModel()->getDefaultCollisionMaskYPrecision());
    record(command);
}

void ImageView::onChangeYPrecision(wxScrollEvent&)
{
    // The same with the axes exchanged: the horizontal precision passes through unchanged.
    EditDefaultCollisionMaskPrecisionCommand command(getModel()->getDefaultCollisionMaskXPrecision(),
                                                     ySlider->GetValue() / 100.0);
    record(command);
}

} // namespace Tavik
