/*
 * Keeps a list of collision layers and one mask editor per layer in step with the wrapper's
 * mapping. Model events come to handleNotification, which changes the list box and the rows vector
 * at the same index, so a list selection is also an index into rows. The constructor fills both by
 * sending itself a source-changed event. Selecting a list entry leads to showSelected, which swaps
 * that row's editor into the sizer beside the list. An editor borrows its row's undo manager, so
 * the window is destroyed first.
 */
#include "editor/media/AnimationStepCollisionMasksWrapperView.h"

#include "editor/kit/ControlSize.h"
#include "editor/kit/ModelText.h"
#include "editor/media/CollisionMaskView.h"
#include "editor/media/ListRows.h"

#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Tavik {

namespace {

// The common prefix of the mapping's key events. handleNotification cuts it off and branches on
// the rest, such as "_sourceNewItem".
std::string const keysEvent = "collisionLayerCollisionMaskMappingKeys";

} // namespace

AnimationStepCollisionMasksWrapperView::AnimationStepCollisionMasksWrapperView(
    wxWindow* parent, AnimationStepCollisionMasksWrapper* model,
    UndoManagerBase<AnimationStepCollisionMasksWrapper>* undoManager, bool withToolbar)
    : EditorPanel(parent, model, undoManager, withToolbar)
{
    // Without a model no controls are built. The list and sizer pointers stay null, and
    // handleNotification returns before it would use them.
    if (!model)
        return;
    auto* content = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(400, 120),
                                wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    auto* caption = new wxStaticText(content, wxID_ANY, "CollisionLayer <- CollisionMask", wxDefaultPosition,
                                     wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL, "staticText");
    list = new wxListBox(content, 2, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                         wxLB_SINGLE | wxLB_NEEDED_SB | wxLB_HSCROLL, wxDefaultValidator, "listBox");
    maskPanel = new wxPanel(content, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    maskSizer = new wxBoxSizer(wxVERTICAL);
    maskPanel->SetSizer(maskSizer);
    auto* contentSizer = new wxBoxSizer(wxVERTICAL);
    contentSizer->Add(caption, 0, wxEXPAND | wxFIXED_MINSIZE, 0);
    // The mask editor has the room it needs, the list the rest.
    list->SetMinSize(wxSize(150, -1));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(list, 1, wxEXPAND, 0);
    row->Add(maskPanel, 0, wxEXPAND, 0);
    contentSizer->Add(row, 1, wxEXPAND | wxFIXED_MINSIZE, 0);
    content->SetSizer(contentSizer);
    // Id 2 is the list box's id. Its select event is a command event, so it climbs from the list
    // through the content panel to this one.
    Bind(wxEVT_LISTBOX, &AnimationStepCollisionMasksWrapperView::onCollisionLayerCollisionMaskMappingSelect,
         this, 2);

    // Has to come after the list, the mask panel and its sizer, because the handler writes to them
    // at once.
    handleNotification(model, Event(keysEvent + "_sourceChanged", -1, -1));
    // Setting a selection from code sends no select event, so the editor is shown by an explicit
    // call.
    if (!rows.empty()) {
        list->SetSelection(0);
        showSelected();
    }

    content->SetSize(500, 300);
    addRow(content, 1);
    finishLayout();
}

AnimationStepCollisionMasksWrapperView::~AnimationStepCollisionMasksWrapperView()
{
    // The members die before the base class destroys its child windows. Without this loop the
    // editors would outlive the undo managers they point to.
    shownEditor = nullptr;
    for (Row& row : rows)
        discard(row);
    rows.clear();
}

CollisionMaskView* AnimationStepCollisionMasksWrapperView::getRowEditor(unsigned int row) const
{
    return row < rows.size() ? rows[row].editor : nullptr;
}

void AnimationStepCollisionMasksWrapperView::discard(Row& row)
{
    if (row.editor)
        row.editor->Destroy(); // a child window: gone now, not at idle time
    row.editor = nullptr;
    row.undoManager.reset();
}

void AnimationStepCollisionMasksWrapperView::onCollisionLayerCollisionMaskMappingSelect(wxCommandEvent&)
{
    showSelected();
}

void AnimationStepCollisionMasksWrapperView::hideShown()
{
    if (!shownEditor)
        return;
    // Detach only takes the editor out of the layout. It remains a child of maskPanel and can be
    // added again later.
    maskSizer->Detach(shownEditor);
    shownEditor->Hide();
    shownEditor = nullptr;
}

void AnimationStepCollisionMasksWrapperView::showSelected()
{
    int const selection = list->GetSelection();
    // Done before the range check, so that no selection (-1) leaves the mask area empty.
    hideShown();
    if (selection < 0 || static_cast<std::size_t>(selection) >= rows.size())
        return;
    shownEditor = rows[std::size_t(selection)].editor;
    shownEditor->Show();
    maskSizer->Add(shownEditor, 1, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    maskPanel->InvalidateBestSize();
    growToBestSizes(this);
    Layout();
}

void AnimationStepCollisionMasksWrapperView::relabel()
{
    My::List<CollisionLayer*> const keys = getModel()->getCollisionLayerCollisionMaskMappingKeys();
    // Stops at the shorter of the two, so a list and a mapping of different length are never read
    // past their end.
    for (unsigned int r = 0; r < list->GetCount() && r < keys.getSize(); ++r) {
        wxString const text = shownText(keys[r]->represent());
        if (list->GetString(r) != text)
            list->SetString(r, text);
    }
}

void AnimationStepCollisionMasksWrapperView::handleNotification(Linkable const* sender, Event event)
{
    AnimationStepCollisionMasksWrapper* model = getModel();
    if (!model || sender != model)
        return;
    std::string const& name = event.name;
    if (name.compare(0, keysEvent.size(), keysEvent) != 0)
        return;
    std::string const suffix = name.substr(keysEvent.size());
    // The mapping is read as already changed: a new key is looked up at i, a moved one at its new
    // place. rowCount below still counts the rows before the change, so with 3 rows an insertion
    // may go to 0 through 3, a removal to 0 through 2.
    My::List<CollisionLayer*> const keys = model->getCollisionLayerCollisionMaskMappingKeys();
    int const i = event.index;
    int const rowCount = static_cast<int>(rows.size());
    if (suffix == "_sourceChanged") {
        // The shown editor must leave the sizer before discard destroys it.
        hideShown();
        list->Clear();
        for (Row& row : rows)
            discard(row);
        rows.clear();
        // Ascending order matters: each k then equals the row count at that moment and passes the
        // i > rowCount test.
        for (unsigned int k = 0; k < keys.getSize(); ++k)
            handleNotification(model, Event(keysEvent + "_sourceNewItem", static_cast<int>(k), -1));
    } else if (suffix == "_sourceNewItem") {
        if (i < 0 || static_cast<unsigned int>(i) >= keys.getSize() || i > rowCount)
            return;
        CollisionLayer* layer = keys[static_cast<unsigned int>(i)];
        CollisionMask* mask = model->getCollisionLayerCollisionMaskMappingValue(layer);
        Row row;
        // Made before the editor, which takes its raw pointer. Being on the heap, it keeps its
        // address when the vector shifts its rows. It finds the mask through the layer, so a move
        // needs no renumbering.
        row.undoManager.reset(
            new CollisionLayerCollisionMaskMappingValueUndoManager(getUndoManager(), LayerMask(layer)));
        row.editor = new CollisionMaskView(maskPanel, mask, row.undoManager.get(), false);
        row.editor->SetValidator(CollisionMaskViewValidator(mask));
        row.editor->Hide();
        insertRow(list, shownText(layer->represent()), static_cast<unsigned int>(i));
        rows.insert(rows.begin() + i, std::move(row));
        relabel();
    } else if (suffix == "_sourceRemovedItem") {
        if (i < 0 || i >= rowCount)
            return;
        // Kept alive in a local until the editor has been compared with the shown one and
        // detached. discard comes after that.
        Row removed = std::move(rows[std::size_t(i)]);
        rows.erase(rows.begin() + i);
        deleteRow(list, static_cast<unsigned int>(i));
        if (shownEditor == removed.editor)
            hideShown();
        showSelected();
        discard(removed);
        relabel();
    } else if (suffix == "_sourceMovedItem") {
        // The target index counts after the row is taken out: moving 0 to 2 in A B C leaves B C,
        // then gives B C A.
        int const j = event.toIndex;
        if (i < 0 || i >= rowCount || j < 0 || j >= rowCount ||
            static_cast<unsigned int>(j) >= keys.getSize())
            return;
        Row moved = std::move(rows[std::size_t(i)]);
        rows.erase(rows.begin() + i);
        rows.insert(rows.begin() + j, std::move(moved));
        // The selection stays on its layer.
        moveRow(list, static_cast<unsigned int>(i), static_cast<unsigned int>(j),
                shownText(keys[static_cast<unsigned int>(j)]->represent()));
        relabel();
    } else if (suffix == "_sourceChangedItem") {
        if (i < 0 || i >= rowCount || static_cast<unsigned int>(i) >= keys.getSize())
            return;
        list->SetString(static_cast<unsigned int>(i),
                        shownText(keys[static_cast<unsigned int>(i)]->represent()));
    }
}

} // namespace Tavik
