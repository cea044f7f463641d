#ifndef TAVIK_EDITOR_NAMEVALUEITEMVIEW_H
#define TAVIK_EDITOR_NAMEVALUEITEMVIEW_H

// The panel of an item with a name and one expression: the caption "name"
// above an embedded name editor, then the expression member's caption above
// an embedded expression editor that offers the item's scope. Both record on
// the item's one history, in the order of the edits. `Value` describes the
// expression member (see MemberForwarding.h) and gives the scope through its
// validator(). Instantiated in the .cpp of each panel of the family.

#include "editor/items/NameStringView.h"
#include "editor/items/VarExprView.h"
#include "editor/kit/EditorPanel.h"
#include "editor/kit/MemberEditor.h"

namespace Tavik {

template <class Item, class Value> class NameValueItemView : public EditorPanel<Item>
{
public:
    struct Name : MemberOf<Item, NameString>
    {
        static constexpr char const* name = "name";
        static NameString* of(Item* item) { return item->getName(); }
    };
    using EditNameCommand = MemberEditCommand<Name>;

    NameValueItemView(wxWindow* parent, Item* item, UndoManagerBase<Item>* undoManager, bool withToolbar);

    void handleNotification(Linkable const* sender, Event event) override;

    NameStringView* getNameEditor() const { return name.getEditor(); }
    VarExprView* getValueEditor() const { return value.getEditor(); }

private:
    MemberEditor<Name> name;
    MemberEditor<Value> value;
};

} // namespace Tavik

#endif
