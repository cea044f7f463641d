#ifndef TAVIK_EDITOR_EDITORPANEL_H
#define TAVIK_EDITOR_EDITORPANEL_H

// The shape of every editor panel: a window linked to the model object that
// it edits (borrowed), an undo manager (borrowed, or its own when none is
// given), and an optional toolbar with tool 0 "Undo" and tool 1 "Redo".
//
//   class FooView : public EditorPanel<Foo> {
//   public:
//       FooView(wxWindow* parent, Foo* model, UndoManagerBase<Foo>* undoManager, bool withToolbar)
//           : EditorPanel(parent, model, undoManager, withToolbar)
//       {
//           if (!getModel())
//               return;                       // a null model leaves the panel empty
//           // controls numbered from 2, their events bound on this panel, never skipped
//           addRow(contentSizerOrWindow, proportion);
//           addMember(someMemberEditor);      // a MemberEditor<M> field (see MemberEditor.h)
//           handleNotification(getModel(), Event("changed", -1, -1)); // if it shows values itself
//           finishLayout();
//       }
//       void handleNotification(Linkable const* sender, Event event) override;
//   };
//
// An edit is a command given to record(command). Undo and Redo are handled
// here and report failures in the "Message" box; so must every handler
// (see Guard.h). Destruction breaks the links, destroys the child windows,
// and only then frees the undo manager that they may use.

#include "editor/kit/Guard.h"
#include "editor/kit/MemberForwarding.h"
#include "editor/UndoManager.h"
#include "foundation/Owner.h"
#include "model/core/Event.h"

#include <wx/event.h>
#include <wx/panel.h>

class wxBoxSizer;
class wxSizer;
class wxToolBar;

namespace Tavik {

// The part of every panel that does not depend on the model's class.
class PanelBase : public wxPanel, public Linkable
{
public:
    explicit PanelBase(wxWindow* parent);
    ~PanelBase() override;

    wxToolBar* getToolbar() const { return toolbar; }

    // Rows of the panel's vertical sizer, below the toolbar (sections such
    // as a list editor add theirs too).
    void addRow(wxWindow* row, int proportion = 0, int flags = wxEXPAND | wxFIXED_MINSIZE, int border = 0);
    void addRow(wxSizer* row, int proportion = 1, int flags = wxEXPAND | wxFIXED_MINSIZE, int border = 0);

protected:
    void makeToolbar();
    // Realises the toolbar and fits the panel to its rows.
    void finishLayout();
    // The first steps of destruction, for the most derived panel base.
    void dismantle();

private:
    wxBoxSizer* topSizer();

    wxToolBar* toolbar = nullptr;
    wxBoxSizer* top = nullptr;
};

template <class X, class Base = PanelBase> class EditorPanel : public Base
{
public:
    using Model = X;

    X* getModel() const { return model; }
    UndoManagerBase<X>* getUndoManager() const { return undoManager; }

    // Tools 0 and 1.
    void onUndo(wxCommandEvent&)
    {
        if (model && !isForwarding(undoManager))
            guarded(this, [this] { undoManager->undo(model); });
    }
    void onRedo(wxCommandEvent&)
    {
        if (model && !isForwarding(undoManager))
            guarded(this, [this] { undoManager->redo(model); });
    }

    // Gives `command` to the undo manager; a failure is shown and answered
    // false, and leaves both histories as they were.
    bool record(UMCommand<X>& command)
    {
        return model && guarded(this, [&] { undoManager->doCommand(model, &command); });
    }

    ~EditorPanel() override { this->dismantle(); }

protected:
    EditorPanel(wxWindow* parent, X* model, UndoManagerBase<X>* undoManager, bool withToolbar) : Base(parent)
    {
        // Bound even without a toolbar: a stray id 0 or 1 stops here instead
        // of reaching an enclosing panel's history.
        this->Bind(wxEVT_TOOL, &EditorPanel::onUndo, this, 0);
        this->Bind(wxEVT_TOOL, &EditorPanel::onRedo, this, 1);
        if (!model)
            return;
        this->model = model;
        this->linkTo(model);
        if (!undoManager) {
            ownUndoManager.set(new UndoManager<X>(-1));
            undoManager = ownUndoManager.get();
        }
        this->undoManager = undoManager;
        if (withToolbar) {
            // A forwarding history hands out no command to undo.
            wxASSERT_MSG(!isForwarding(undoManager), "no toolbar on a forwarding undo manager");
            if (!isForwarding(undoManager))
                this->makeToolbar();
        }
    }

    // Builds a member editor's captioned field on this panel, as the next row.
    template <class Field> void addMember(Field& field, int proportion = 0)
    {
        this->addRow(field.build(this, *this, model, undoManager), proportion);
    }

private:
    X* model = nullptr;
    UndoManagerBase<X>* undoManager = nullptr;
    My::Owner<UndoManager<X>> ownUndoManager;
};

} // namespace Tavik

#endif
