#ifndef TAVIK_EDITOR_SCENEITEMEDITORS_H
#define TAVIK_EDITOR_SCENEITEMEDITORS_H

// Which panel edits each item of a scene in its dialog: the object,
// interaction, starter, registration and system editors. The starter,
// registration and system editors are taken from their own headers as soon
// as those exist; until then a stand-in panel edits what the item's check
// needs first (a starter's name and what it starts, a registration's
// starter), so that items can be created, named and confirmed. A stand-in
// goes with the #else branch that declares it once its real editor is in
// (and a build folder made before then needs the scene panel rebuilt).

#include "editor/list/ItemDialog.h"

#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/kit/MemberEditor.h"
#include "editor/kit/NameStringView.h"
#include "editor/list/ReferenceChoice.h"
#include "model/Interaction.h"
#include "model/InteractionInstanceStarter.h"
#include "model/NameString.h"
#include "model/Object.h"
#include "model/ObjectInInteractionRegistration.h"
#include "model/ObjectInstanceStarter.h"
#include "model/System.h"

#include <type_traits>

namespace Tavik {

// ---- stand-ins ---------------------------------------------------------

// The name of an item, edited as one step of the item's history.
template <class K> struct StandInName : MemberOf<K, NameString>
{
    static constexpr char const* name = "name";
    static NameString* of(K* item) { return item->getName(); }
};

struct NoReference
{
};

// A stand-in panel: the item's name and, for a starter or a registration,
// what it refers to.
template <class K, class R = NoReference, bool named = true> class StandInItemView : public EditorPanel<K>
{
public:
    StandInItemView(wxWindow* parent, K* item, UndoManagerBase<K>* undoManager, bool withToolbar)
        : EditorPanel<K>(parent, item, undoManager, withToolbar)
    {
        if (!item)
            return;
        if constexpr (named)
            this->addMember(nameField);
        if constexpr (!std::is_same_v<R, NoReference>) {
            reference = new ReferenceChoice<R>(this, R::member(), 2, item, this->getUndoManager());
            this->addRow(reference);
        }
        this->finishLayout();
    }
    ~StandInItemView() override { this->DestroyChildren(); }

    void handleNotification(Linkable const* sender, Event event) override
    {
        if (sender != this->getModel())
            return;
        if constexpr (named)
            nameField.follow(sender, event);
        if (reference)
            reference->handleReferenceEvent(event);
    }

    ReferenceChoiceBase* getReference() const { return reference; }

private:
    struct Unnamed
    {
    };
    std::conditional_t<named, MemberEditor<StandInName<K>>, Unnamed> nameField;
    ReferenceChoiceBase* reference = nullptr;
};

TAVIK_MODEL_REFERENCE(StandInObjectReference, ObjectInstanceStarter, ObjectReference, "objectReference");
TAVIK_MODEL_REFERENCE(StandInInteractionReference, InteractionInstanceStarter, InteractionReference,
                      "interactionReference");
TAVIK_MODEL_REFERENCE(StandInRegisteredStarter, ObjectInInteractionRegistration,
                      ObjectInstanceStarterReference, "objectInstanceStarterReference");

} // namespace Tavik

// ---- the editors --------------------------------------------------------

#include "editor/object/ObjectView.h"

#include "editor/interaction/InteractionView.h"

#if __has_include("editor/instances/ObjectInstanceStarterView.h")
#include "editor/instances/ObjectInstanceStarterView.h"
#else
namespace Tavik {
template <> struct EditorOf<ObjectInstanceStarter>
{
    using View = StandInItemView<ObjectInstanceStarter, StandInObjectReference>;
    static wxValidator* validator(ObjectInstanceStarter* item)
    {
        return new CheckValidator<ObjectInstanceStarter>(item);
    }
};
} // namespace Tavik
#endif

#if __has_include("editor/instances/InteractionInstanceStarterView.h")
#include "editor/instances/InteractionInstanceStarterView.h"
#else
namespace Tavik {
template <> struct EditorOf<InteractionInstanceStarter>
{
    using View = StandInItemView<InteractionInstanceStarter, StandInInteractionReference>;
    static wxValidator* validator(InteractionInstanceStarter* item)
    {
        return new CheckValidator<InteractionInstanceStarter>(item);
    }
};
} // namespace Tavik
#endif

#if __has_include("editor/instances/ObjectInInteractionRegistrationView.h")
#include "editor/instances/ObjectInInteractionRegistrationView.h"
#else
namespace Tavik {
template <> struct EditorOf<ObjectInInteractionRegistration>
{
    using View = StandInItemView<ObjectInInteractionRegistration, StandInRegisteredStarter, false>;
    static wxValidator* validator(ObjectInInteractionRegistration* item)
    {
        return new CheckValidator<ObjectInInteractionRegistration>(item);
    }
};
} // namespace Tavik
#endif

#if __has_include("editor/instances/SystemView.h")
#include "editor/instances/SystemView.h"
namespace Tavik {
struct SystemEditor
{
    using View = SystemView;
    using Validator = SystemViewValidator;
};
} // namespace Tavik
#else
namespace Tavik {
// The system's registrations need the registration editor: until it is in,
// the system's dialog only says so.
class StandInSystemView : public EditorPanel<System>
{
public:
    StandInSystemView(wxWindow* parent, System* system, UndoManagerBase<System>* undoManager,
                      bool withToolbar);
    ~StandInSystemView() override { DestroyChildren(); }
};
struct SystemEditor
{
    using View = StandInSystemView;
    using Validator = CheckValidator<System>;
};
} // namespace Tavik
#endif

#endif
