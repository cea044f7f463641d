/*
 * Turns a picture file, the step's image or a slider move into a complete new collision mask and
 * records it as one undoable edit. The handlers build that mask on a local copy and pass it to
 * recordMask; the model itself is written in the command's execute. The handlers do not refresh
 * the controls either: picture and sliders follow the model through its "changed" notification,
 * which the constructor also uses to fill them the first time.
 */
#include "editor/media/CollisionMaskView.h"

#include "editor/kit/ControlSize.h"
#include "editor/kit/Prompts.h"
#include "editor/media/ImageBox.h"
#include "editor/media/MediaData.h"
#include "editor/media/PicturePrompt.h"
#include "editor/media/ScrollEvents.h"
#include "model/media/AnimationStep.h"
#include "model/media/AnimationStepCollisionMasksWrapper.h"
#include "model/media/Image.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <memory>

namespace Tavik {

namespace {

My::Color const solidWhite(255, 255, 255, 255);

wxStaticText* caption(wxWindow* parent, wxString const& text)
{
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
}

} // namespace

// The inverse copies the target's mask, width and height, so it has to be built before set
// overwrites them. Executing the inverse builds an inverse in turn, which is how one class serves
// both undo and redo. The unique_ptr frees it if set throws; otherwise release hands it to the
// caller.
My::IPoly<UMCommand<CollisionMask>>* CollisionMaskView::EditDataCommand::execute(CollisionMask* target)
{
    std::unique_ptr<My::IPoly<UMCommand<CollisionMask>>> inverse(
        new My::Poly<UMCommand<CollisionMask>, EditDataCommand>(
            new EditDataCommand(target->get(), target->getWidth(), target->getHeight())));
    target->set(mask, width, height);
    return inverse.release();
}

CollisionMaskView::CollisionMaskView(wxWindow* parent, CollisionMask* mask,
                                     UndoManagerBase<CollisionMask>* undoManager, bool withToolbar)
    : EditorPanel(parent, mask, undoManager, withToolbar)
{
    // Without a mask no control is created and the member pointers stay null; handleNotification
    // tests the model first and so never reaches them.
    if (!mask)
        return;
    auto* load = wholeText(new wxButton(this, 2, "Load from image...", wxDefaultPosition, wxSize(200, 20), 0,
                                        wxDefaultValidator, "button"));
    auto* copy = wholeText(new wxButton(this, 3, "Copy step image transparency mask", wxDefaultPosition,
                                        wxSize(200, 20), 0, wxDefaultValidator, "button"));
    // The numbers 2 to 5 tie each control to its handler, so an id changed in a constructor call
    // must change in the matching bind call too.
    Bind(wxEVT_BUTTON, &CollisionMaskView::onBrowseImage, this, 2);
    Bind(wxEVT_BUTTON, &CollisionMaskView::onCopyStepImage, this, 3);
    imageBox = new wxImageBox(this, -1);
    imageBox->GetImage() = MediaData::blackPicture();
    imageBox->UpdatePaintBox();
    xPrecisionSlider = new wxSlider(this, 4, 50, 0, 100, wxDefaultPosition, wxDefaultSize,
                                    wxSL_VERTICAL | wxSL_LABELS, wxDefaultValidator, "slider");
    yPrecisionSlider = new wxSlider(this, 5, 50, 0, 100, wxDefaultPosition, wxDefaultSize,
                                    wxSL_VERTICAL | wxSL_LABELS, wxDefaultValidator, "slider");
    bindScrollEvents(this, 4, &CollisionMaskView::onChangeXPrecision);
    bindScrollEvents(this, 5, &CollisionMaskView::onChangeYPrecision);
    // Fills the new controls by the same path as a later change. It must come after the picture
    // box and both sliders exist, because the handler uses all three unchecked.
    handleNotification(mask, Event("changed", -1, -1));

    int const sizerFlags = wxEXPAND | wxFIXED_MINSIZE;
    int const controlFlags = wxEXPAND | wxFIXED_MINSIZE | wxALL;
    auto* picture = new wxBoxSizer(wxVERTICAL);
    picture->SetMinSize(200, 200);
    picture->Add(caption(this, "Mask image (white = solid)"), 0, controlFlags, 3);
    picture->Add(imageBox, 1, controlFlags, 3);
    picture->Add(load, 0, controlFlags, 3);
    picture->Add(copy, 0, controlFlags, 3);
    auto* horizontal = new wxBoxSizer(wxVERTICAL);
    horizontal->Add(caption(this, "Horizontal"), 0, controlFlags, 3);
    horizontal->Add(xPrecisionSlider, 1, controlFlags, 3);
    auto* vertical = new wxBoxSizer(wxVERTICAL);
    vertical->Add(caption(this, "Vertical"), 0, controlFlags, 3);
    vertical->Add(yPrecisionSlider, 1, controlFlags, 3);
    auto* sliders = new wxBoxSizer(wxHORIZONTAL);
    sliders->Add(horizontal, 0, sizerFlags, 0);
    sliders->Add(
        new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL, "staticLine"), 0,
        controlFlags, 3);
    sliders->Add(vertical, 0, sizerFlags, 0);
    auto* precision = new wxBoxSizer(wxVERTICAL);
    precision->Add(caption(this, "mask precision (%)"), 0, controlFlags, 3);
    precision->Add(sliders, 1, sizerFlags, 0);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->SetMinSize(400, 200);
    // Only the picture column has a proportion, so extra width goes to the mask image and the
    // sliders keep theirs.
    body->Add(picture, 1, sizerFlags, 0);
    body->Add(precision, 0, sizerFlags, 0);
    addRow(body, 1);
    finishLayout();
}

void CollisionMaskView::handleNotification(Linkable const* sender, Event event)
{
    CollisionMask* mask = getModel();
    if (!mask || sender != mask || event.name != "changed")
        return;
    // Assigning through GetImage() replaces just the stored picture. UpdatePaintBox then marks the
    // cached rendering as stale; without it the box could go on showing the old mask.
    imageBox->GetImage() = MediaData::maskPicture(mask->get(), mask->getWidth(), mask->getHeight());
    imageBox->UpdatePaintBox();
    xPrecisionSlider->SetValue(MediaData::precisionPosition(mask->get().getXPrecision()));
    yPrecisionSlider->SetValue(MediaData::precisionPosition(mask->get().getYPrecision()));
}

// Mask and picture size travel in one command, so a single undo restores them together.
void CollisionMaskView::recordMask(My::CollisionMask const& mask, int width, int height)
{
    EditDataCommand command(mask, width, height);
    record(command);
}

void CollisionMaskView::onBrowseImage(wxCommandEvent&)
{
    wxImage picture;
    // Cancelling either prompt, an empty path here or an invalid colour below, leaves before
    // anything is recorded.
    if (askPicture(this, picture).empty())
        return;
    wxColour const key = askColour(wxColour(255, 255, 255), "Select transparent colour:", this);
    if (!key.IsOk())
        return;
    // Solid wherever red, green or blue differs from the key; alpha plays no part.
    My::CollisionMask mask;
    // The mask starts out fresh, so the current precisions are carried over; otherwise loading a
    // picture would also reset what the sliders had set.
    mask.setXPrecision(getModel()->get().getXPrecision());
    mask.setYPrecision(getModel()->get().getYPrecision());
    mask.readRGBImg(picture.GetData(), picture.GetWidth(), picture.GetHeight(),
                    My::Color(key.Red(), key.Green(), key.Blue(), 0), solidWhite);
    recordMask(mask, picture.GetWidth(), picture.GetHeight());
}

void CollisionMaskView::onCopyStepImage(wxCommandEvent&)
{
    // Follows the owners upwards from mask to wrapper to step, then to the step's image. A null at
    // any link ends in the same error message.
    AnimationStepCollisionMasksWrapper const* wrapper =
        getModel()->getAnimationStepCollisionMasksWrapperFixedReference();
    AnimationStep const* step = wrapper ? wrapper->getAnimationStepFixedReference() : nullptr;
    Image const* image = step ? step->getImageReference() : nullptr;
    if (!image) {
        showError(wxString("Step image not defined!"), this);
        return;
    }
    unsigned int const width = image->getWidth();
    unsigned int const height = image->getHeight();
    My::CollisionMask mask;
    mask.setXPrecision(getModel()->get().getXPrecision());
    mask.setYPrecision(getModel()->get().getYPrecision());
    // The size is multiplied as std::size_t, since the product of two unsigned ints could wrap
    // first; a 640 x 480 picture gives 921600 bytes. If there is no pixel data or the picture does
    // not fit, reading is skipped, and the unread mask is still recorded with the image's width
    // and height.
    guarded(this, [&] {
        // The byte count form refuses a picture that its buffer does not hold.
        if (image->getRGBData() && MediaData::pictureFits(width, height))
            mask.readRGBImg(image->getRGBData(), std::size_t(width) * height * 3, int(width), int(height),
                            image->getTransparentColor()->get(), solidWhite);
        recordMask(mask, int(width), int(height));
    });
}

void CollisionMaskView::onChangeXPrecision(wxScrollEvent&)
{
    // Works on a copy, so the model keeps its old value for the inverse command to pick up. The
    // slider's 0 to 100 becomes 0.0 to 1.0: position 25 gives 0.25. Picture size and the other
    // precision pass through unchanged.
    My::CollisionMask mask = getModel()->get();
    mask.setXPrecision(xPrecisionSlider->GetValue() / 100.0);
    recordMask(mask, getModel()->getWidth(), getModel()->getHeight());
}

void CollisionMaskView::onChangeYPrecision(wxScrollEvent&)
{
    My::CollisionMask mask = getModel()->get();
    mask.setYPrecision(yPrecisionSlider->GetValue() / 100.0);
    recordMask(mask, getModel()->getWidth(), getModel()->getHeight());
}

} // namespace Tavik
