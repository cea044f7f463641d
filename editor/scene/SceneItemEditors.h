#ifndef TAVIK_EDITOR_SCENEITEMEDITORS_H
#define TAVIK_EDITOR_SCENEITEMEDITORS_H

// Which panel edits each item of a scene in its dialog: the object,
// interaction, starter and system editors. Each is taken from its own header
// as soon as that header exists; until then a stand-in panel edits what the
// item's check needs first (its name, and a starter's object or interaction),
// so that items can be created, named and confirmed. A stand-in is removed
// with the #else branch that declares it once its real editor is in.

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

// A stand-in panel: the item's name and, for a starter, what it starts.
template <class K, class R = NoReference> class StandInItemView : public EditorPanel<K>
{
public:
    StandInItemView(wxWindow* parent, K* item, UndoManagerBase<K>* undoManager, bool withToolbar)
        : EditorPanel<K>(parent, item, undoManager, withToolbar)
    {
        if (!item)
            return;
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
        nameField.follow(sender, event);
        if (reference)
            reference->handleReferenceEvent(event);
    }

    MemberEditor<StandInName<K>>& getNameField() { return nameField; }
    ReferenceChoiceBase* getReference() const { return reference; }

private:
    MemberEditor<StandInName<K>> nameField;
    ReferenceChoiceBase* reference = nullptr;
};

TAVIK_MODEL_REFERENCE(StandInObjectReference, ObjectInstanceStarter, ObjectReference, "objectReference");
TAVIK_MODEL_REFERENCE(StandInInteractionReference, InteractionInstanceStarter, InteractionReference,
                      "interactionReference");

} // namespace Tavik

// ---- the editors --------------------------------------------------------

#if __has_include("editor/object/ObjectView.h")
#include "editor/object/ObjectView.h"
#else
namespace Tavik {
template <> struct ItemEditor<Object>
{
    using View = StandInItemView<Object>;
    using Validator = CheckValidator<Object>;
};
} // namespace Tavik
#endif

#if __has_include("editor/interaction/InteractionView.h")
#include "editor/interaction/InteractionView.h"
#else
namespace Tavik {
template <> struct ItemEditor<Interaction>
{
    using View = StandInItemView<Interaction>;
    using Validator = CheckValidator<Interaction>;
};
} // namespace Tavik
#endif

#if __has_include("editor/instances/ObjectInstanceStarterView.h")
#include "editor/instances/ObjectInstanceStarterView.h"
#else
namespace Tavik {
template <> struct ItemEditor<ObjectInstanceStarter>
{
    using View = StandInItemView<ObjectInstanceStarter, StandInObjectReference>;
    using Validator = CheckValidator<ObjectInstanceStarter>;
};
} // namespace Tavik
#endif

#if __has_include("editor/instances/InteractionInstanceStarterView.h")
#include "editor/instances/InteractionInstanceStarterView.h"
#else
namespace Tavik {
template <> struct ItemEditor<InteractionInstanceStarter>
{
    using View = StandInItemView<InteractionInstanceStarter, StandInInteractionReference>;
    using Validator = CheckValidator<InteractionInstanceStarter>;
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
