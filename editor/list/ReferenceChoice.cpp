/*
 * Keeps a drop-down in step with one reference member of a model. A pick travels through
 * onChoice() to the derived class's choose(), while the member's events arrive in
 * handleReferenceEvent(), which touches single entries or rebuilds them all, replaying compound
 * events as simpler ones through itself. Texts and counts are read from the model as each event is
 * handled, so the model must already have changed by then.
 */
#include "editor/list/ReferenceChoice.h"

#include "editor/kit/ControlSize.h"
#include "editor/kit/Guard.h"
#include "editor/kit/ModelText.h"
#include "editor/kit/Prompts.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Tavik {

ReferenceChoiceBase::ReferenceChoiceBase(wxWindow* parent, wxString const& caption, int choiceId,
                                         std::string member, bool handledHere)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(130, 20), wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      member(std::move(member))
{
    auto* label =
        new wxStaticText(this, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    choice = new wxChoice(this, choiceId, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator,
                          "choice");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Caption and choice share the width 2 to 3 beside a spacer that does not grow.
    row->Add(label, 2, wxEXPAND | wxFIXED_MINSIZE | wxRIGHT, controlGap());
    row->Add(choice, 3, wxEXPAND | wxFIXED_MINSIZE, 0);
    row->Add(30, 20, 0, 0, 0);
    row->Layout();
    SetSizerAndFit(row, true);
    if (!handledHere)
        return;
    // Handled here and nowhere else: nested panels reuse the same small ids.
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { guarded(this, [this] { onChoice(); }); }, choiceId);
}

// Reaches pure virtual functions, so the base constructor cannot call it.
void ReferenceChoiceBase::fill() { handleReferenceEvent(Event(member + "_sourceChanged", -1, -1)); }

void ReferenceChoiceBase::onChoice()
{
    int const entry = choice->GetSelection();
    // No selection (-1) and the blank entry 0 both mean no target; entry 3 means value 2.
    choose(entry <= 0 ? -1 : entry - 1);
    // A choice the model did not take (a failure, the same target) shows the model again.
    select(currentValue() + 1);
}

void ReferenceChoiceBase::select(int entry)
{
    if (entry >= 0 && static_cast<unsigned int>(entry) < choice->GetCount())
        choice->SetSelection(entry);
    else
        choice->SetSelection(wxNOT_FOUND);
}

bool ReferenceChoiceBase::handleReferenceEvent(Event const& event)
{
    std::string const& name = event.name;
    // A longer member name sharing this prefix gets past here, but its suffix matches no branch
    // below and still answers false.
    if (name.size() <= member.size() || name.compare(0, member.size(), member) != 0)
        return false;
    std::string const suffix = name.substr(member.size());
    int const entries = static_cast<int>(choice->GetCount());
    int const i = event.index;
    auto valid = [this](int value) { return value >= 0 && static_cast<unsigned int>(value) < valueCount(); };
    if (suffix == "_changed") {
        select(currentValue() + 1);
    } else if (suffix == "_sourceChanged") {
        choice->Clear();
        choice->Append(wxString());
        for (unsigned int k = 0; k < valueCount(); ++k)
            handleReferenceEvent(Event(member + "_sourceNewItem", static_cast<int>(k), -1));
        // Comes last: Clear() dropped the selection, and select() can only pick entries that
        // exist.
        handleReferenceEvent(Event(member + "_changed", -1, -1));
    } else if (suffix == "_sourceNewItem") {
        // With 3 values shown there are 4 entries, so i = 3 still fits and appends at position 4.
        if (valid(i) && i + 1 <= entries)
            choice->Insert(shownText(valueText(static_cast<unsigned int>(i))),
                           static_cast<unsigned int>(i + 1));
    } else if (suffix == "_sourceRemovedItem") {
        // Checked against the entries alone, since the model no longer holds the removed value.
        if (i >= 0 && i + 1 < entries)
            choice->Delete(static_cast<unsigned int>(i + 1));
    } else if (suffix == "_sourceMovedItem") {
        handleReferenceEvent(Event(member + "_sourceRemovedItem", event.index, -1));
        handleReferenceEvent(Event(member + "_sourceNewItem", event.toIndex, -1));
    } else if (suffix == "_sourceChangedItem") {
        if (valid(i) && i + 1 < entries) {
            // Saved first, so that replacing the text cannot lose the selection.
            int const selected = choice->GetSelection();
            choice->SetString(static_cast<unsigned int>(i + 1),
                              shownText(valueText(static_cast<unsigned int>(i))));
            select(selected);
        }
    } else {
        return false;
    }
    return true;
}

} // namespace Tavik
