#ifndef TAVIK_MEMBERDIALOG_H
#define TAVIK_MEMBERDIALOG_H

// The modal dialog "Edit <member>" of one member of a panel's model (an
// expression, the scene's system...): the member's editor (EditorOf) with its
// own Undo and Redo on a private history, above "Ok" and "Cancel". Ok after
// recorded steps records one CancelEditMemberCommand owning that history;
// anything else takes the steps back. The member is described as for a
// member editor (MemberForwarding.h):
//
//   struct System : MemberOf<Scene, Tavik::System> {
//       static constexpr char const* name = "system";
//       static Tavik::System* of(Scene* scene) { return scene->getSystem(); }
//   };
//   using CancelEditSystemCommand = CancelEditMemberCommand<System>;
//   editMemberInDialog<System>(this, scene, undoManager); // in a guarded handler
//
// The dialog checks the member with the validator that the description gives
// (MemberOf::validator: the editor's own unless the description hides it).

#include "editor/UndoManager.h"
#include "editor/kit/CancelEditMemberCommand.h"
#include "editor/kit/MemberForwarding.h"
#include "editor/kit/OneStepEdit.h"
#include "editor/list/ItemDialog.h"

#include "foundation/Poly.h"

#include <wx/string.h>

namespace Tavik {

// Runs the dialog "Edit <member>" on member M of `model` and records its
// outcome on `undoManager`.
template <class M>
void editMemberInDialog(wxWindow* parent, typename M::Item* model,
                        UndoManagerBase<typename M::Item>* undoManager)
{
    using Type = typename M::Type;
    Type* member = M::of(model);
    editAsOneStep(
        member,
        [&](UndoManagerBase<Type>* steps) {
            return ItemDialog<Type>(parent, wxString("Edit <") + M::name + ">", member, steps,
                                    M::validator(*model, *member))
                .run();
        },
        [&](UndoManager<Type>* steps) {
            undoManager->recordDone(new My::Poly<UMCommand<typename M::Item>, CancelEditMemberCommand<M>>(
                new CancelEditMemberCommand<M>(steps)));
        });
}

} // namespace Tavik

#endif
