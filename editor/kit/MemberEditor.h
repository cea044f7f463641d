#ifndef TAVIK_EDITOR_MEMBEREDITOR_H
#define TAVIK_EDITOR_MEMBEREDITOR_H

// The field of a composite panel that edits one member of its item: a small
// panel holding the member's name as caption above an embedded editor of the
// member (no toolbar), whose steps land on the composite's history through a
// MemberUndoManager that the field owns. When the item announces
// "<member>_reconstructed", the field builds a new editor on the item's
// current member object.
//
//   MemberEditor<StartValue> startValue;                  // a panel member
//   addMember(startValue);                                // in the constructor
//   startValue.follow(sender, event);                     // in handleNotification
//
// Destroying the field destroys its editor first, then the forwarding
// manager that the editor used.

#include "editor/kit/MemberForwarding.h"
#include "model/core/Event.h"

#include <wx/panel.h>
#include <wx/weakref.h>

#include <memory>
#include <string>

class wxBoxSizer;

namespace Tavik {

// The part of a field that does not depend on the member's class.
class MemberField
{
public:
    MemberField(MemberField const&) = delete;
    MemberField& operator=(MemberField const&) = delete;

    wxPanel* getField() const { return field; }

protected:
    MemberField() = default;
    ~MemberField() = default;

    void makeField(wxWindow* parent, char const* caption);
    // Puts the editor after the caption.
    void place(wxWindow* editor, bool fit);
    // Detaches and destroys the editor, if it still exists.
    void drop();
    wxWindow* current() const { return editor.get(); }

private:
    wxPanel* field = nullptr;
    wxBoxSizer* sizer = nullptr;
    wxWeakRef<wxWindow> editor;
};

template <class M> class MemberEditor : public MemberField
{
public:
    using Item = typename M::Item;
    using Type = typename M::Type;
    using Editor = typename EditorOf<Type>::View;
    using EditCommand = MemberEditCommand<M>;
    using UndoManager = MemberUndoManager<M>;

    explicit MemberEditor(M reach = M()) : reach(reach) {}
    ~MemberEditor() { drop(); } // the forwarder goes after the editor that uses it

    // Builds the field in `parent`; `host` is the composite panel, which is
    // linked to the member as to its item.
    wxPanel* build(wxWindow* parent, Linkable& host, Item* item, UndoManagerBase<Item>* itemManager)
    {
        this->host = &host;
        this->item = item;
        this->itemManager = itemManager;
        makeField(parent, M::name);
        makeEditor(true);
        return getField();
    }

    // Rebuilds the editor when `sender` is the item and the event
    // "<member>_reconstructed"; answers whether it did.
    bool follow(Linkable const* sender, Event const& event)
    {
        if (!item || sender != item || event.name != reconstructed())
            return false;
        drop();
        makeEditor(false);
        return true;
    }

    Editor* getEditor() const { return static_cast<Editor*>(current()); }
    UndoManager* getUndoManager() const { return forwarder.get(); }
    M const& getReach() const { return reach; }

private:
    static std::string reconstructed() { return std::string(M::name) + "_reconstructed"; }

    void makeEditor(bool fit)
    {
        Type* member = reach.of(item);
        if (member)
            host->linkTo(member);
        forwarder.reset(new UndoManager(itemManager, reach));
        auto* editor = new Editor(getField(), member, forwarder.get(), false);
        if (member) {
            std::unique_ptr<wxValidator> validator(reach.validator(*item, *member));
            editor->SetValidator(*validator); // the window keeps a clone
        }
        place(editor, fit);
    }

    M reach;
    Linkable* host = nullptr;
    Item* item = nullptr;
    UndoManagerBase<Item>* itemManager = nullptr;
    std::unique_ptr<UndoManager> forwarder;
};

} // namespace Tavik

#endif
