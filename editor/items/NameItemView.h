#ifndef TAVIK_EDITOR_NAMEITEMVIEW_H
#define TAVIK_EDITOR_NAMEITEMVIEW_H

// The panel of an item whose only editable member is its name: the caption
// "name" above an embedded name editor whose steps are steps of the item.
// Instantiated in the .cpp of each panel of the family
// (CollisionLayerPortView, PropertyPortView, InfluencePortView,
// CollisionLayerView).

#include "editor/items/NameStringView.h"
#include "editor/kit/EditorPanel.h"
#include "editor/kit/MemberEditor.h"

namespace Tavik {

template <class Item> class NameItemView : public EditorPanel<Item>
{
public:
    struct Name : MemberOf<Item, NameString>
    {
        static constexpr char const* name = "name";
        static NameString* of(Item* item) { return item->getName(); }
    };

    NameItemView(wxWindow* parent, Item* item, UndoManagerBase<Item>* undoManager, bool withToolbar);

    void handleNotification(Linkable const* sender, Event event) override;

    NameStringView* getNameEditor() const { return name.getEditor(); }
    MemberEditor<Name> const& getNameField() const { return name; }

private:
    MemberEditor<Name> name;
};

} // namespace Tavik

#endif
