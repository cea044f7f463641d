#ifndef TAVIK_SYSTEMVIEW_H
#define TAVIK_SYSTEMVIEW_H

// The panel of the scene's system: the list of its object instance
// registrations, each edited in a dialog of its own. New, Edit, Clone,
// Delete, Up and Down are one step each of the panel's history.

#include "editor/instances/ObjectInSystemRegistrationView.h"
#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/list/ListCommands.h"
#include "editor/list/ListSection.h"
#include "model/scene/ObjectInSystemRegistration.h"
#include "model/scene/System.h"

namespace Tavik {

class SystemView : public EditorPanel<System>
{
public:
    using ObjectInSystemRegistrations = ModelList<&System::objectInSystemRegistrations>;
    using InsertObjectInSystemRegistrationsItemCommand = InsertItemCommand<ObjectInSystemRegistrations>;
    using CutObjectInSystemRegistrationsItemCommand = CutItemCommand<ObjectInSystemRegistrations>;
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditObjectInSystemRegistrationsItemCommand, ObjectInSystemRegistrations,
                              ObjectInSystemRegistration);

    SystemView(wxWindow* parent, System* model, UndoManagerBase<System>* undoManager, bool withToolbar);

    void handleNotification(Linkable const* sender, Event event) override;

    ListSection<ObjectInSystemRegistrations>* getObjectInSystemRegistrations() const { return registrations; }

private:
    ListSection<ObjectInSystemRegistrations>* registrations = nullptr;
};

using SystemViewValidator = CheckValidator<System>;

template <> struct EditorOf<System>
{
    using View = SystemView;
    static wxValidator* validator(System* system) { return new SystemViewValidator(system); }
};

} // namespace Tavik

#endif
