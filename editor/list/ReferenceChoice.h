#ifndef TAVIK_REFERENCECHOICE_H
#define TAVIK_REFERENCECHOICE_H

// The row that picks the target of one reference member of a panel's model:
// a caption and a choice whose entry 0 is empty (no target) and whose entry
// k + 1 shows the represent() text of possible value k. How a panel declares
// one (the reference named with TAVIK_MODEL_REFERENCE, ReferenceCommand.h):
//
//   varChoice = new ReferenceChoice<VarReference>(this, "localVar", 2, model, undoManager);
//
// and passes its model's events on from handleNotification:
//
//   if (sender == model) varChoice->handleReferenceEvent(event);
//
// The row fills itself at construction ("<member>_sourceChanged") and follows
// "<member>_changed", "_sourceChanged", "_sourceNewItem", "_sourceRemovedItem",
// "_sourceMovedItem" and "_sourceChangedItem" (a renamed target keeps its
// selection). Picking an entry that differs from the model's target records
// one ChangeReferenceCommand through the panel's undo manager, so Undo and a
// dialog's Cancel take it back.

#include "editor/list/ReferenceCommand.h"
#include "editor/UndoManager.h"
#include "model/core/Event.h"

#include "foundation/List.h"

#include <wx/panel.h>
#include <wx/string.h>

#include <string>

class wxChoice;

namespace Tavik {

class ReferenceChoiceBase : public wxPanel
{
public:
    // With `handledHere` false the panel's own event table routes the
    // choice's event to onChoice(), which then may throw.
    ReferenceChoiceBase(wxWindow* parent, wxString const& caption, int choiceId, std::string member,
                        bool handledHere = true);

    wxChoice* getChoice() const { return choice; }
    // Answers whether the event was one of the member's.
    bool handleReferenceEvent(Event const& event);
    // Makes the selected entry the model's target.
    void onChoice();

protected:
    // Called by the derived constructor, once the model is known.
    void fill();

    virtual unsigned int valueCount() const = 0;
    virtual std::string valueText(unsigned int index) const = 0;
    // The current target's position among the possible values, or -1.
    virtual int currentValue() const = 0;
    // Makes value `index` (-1: none) the target.
    virtual void choose(int index) = 0;

private:
    void select(int entry);

    std::string member;
    wxChoice* choice = nullptr;
};

template <class R> class ReferenceChoice : public ReferenceChoiceBase
{
public:
    using Model = typename R::Model;
    using Target = typename R::Target;

    ReferenceChoice(wxWindow* parent, wxString const& caption, int choiceId, Model* model,
                    UndoManagerBase<Model>* undoManager, bool handledHere = true)
        : ReferenceChoiceBase(parent, caption, choiceId, R::member(), handledHere), model(model),
          undoManager(undoManager)
    {
        fill();
    }

protected:
    unsigned int valueCount() const override { return R::possibleVals(*model).getSize(); }
    std::string valueText(unsigned int index) const override
    {
        return R::possibleVals(*model)[index]->represent();
    }
    int currentValue() const override
    {
        Target* current = R::get(*model);
        if (!current)
            return -1;
        unsigned int const found = R::possibleVals(*model).findFirst(current);
        return found == My::List<Target*>::notFound ? -1 : static_cast<int>(found);
    }
    void choose(int index) override
    {
        My::List<Target*> const vals = R::possibleVals(*model);
        Target* target =
            index >= 0 && static_cast<unsigned int>(index) < vals.getSize() ? vals[index] : nullptr;
        if (target == R::get(*model))
            return;
        ChangeReferenceCommand<R> change(target);
        undoManager->doCommand(model, &change);
    }

private:
    Model* model;
    UndoManagerBase<Model>* undoManager;
};

} // namespace Tavik

#endif
