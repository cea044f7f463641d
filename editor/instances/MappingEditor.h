#ifndef TAVIK_MAPPINGEDITOR_H
#define TAVIK_MAPPINGEDITOR_H

// The editor of one keyed mapping of a panel's model (the generic parameter
// values of a starter, the port values of a registration): a 400 by 120 block
// with its title above a splitter, the list of the keys on the left and, on
// the right, the value view of the selected key. How a panel declares one:
//
//   TAVIK_MODEL_MAPPING(GenericParamConfigMapping, ObjectInstanceStarter, GenericParamConfigMapping,
//                       "genericParamConfigMapping", GenericParamConfigView);
//   using EditGenericParamConfigMappingValueCommand = MappingValueCommand<GenericParamConfigMapping>;
//   using GenericParamConfigMappingValueUndoManager = MappingValueUndoManager<GenericParamConfigMapping>;
//
//   mapping = new MappingEditor<GenericParamConfigMapping>(this, "genericParamConfigMapping", 3, model,
//                                                          undoManager);
//
// and passes its model's events on from handleNotification:
//
//   if (sender == model) mapping->handleMappingEvent(event);
//
// The mapping is described through the model's get<Stem>Keys and
// get<Stem>Value; an expression mapping (TAVIK_MODEL_EXPRESSION_MAPPING)
// gives its values the scope of get<Stem>PossibleVarNames. Every key has its
// value view, built hidden when the key appears, with a forwarding undo
// manager through which each of its steps lands on the panel's history as one
// value command that finds the value again through its key. The block
// follows "<member>Keys_sourceChanged" (rebuilt, nothing selected),
// "_sourceNewItem", "_sourceRemovedItem", "_sourceMovedItem" (the moved key
// keeps its view and its selection) and "_sourceChangedItem". A value view
// is destroyed before the forwarding manager that it uses.

#include "editor/kit/MemberForwarding.h"
#include "editor/UndoManager.h"
#include "model/core/Event.h"

#include "foundation/List.h"

#include <wx/panel.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class wxBoxSizer;
class wxListBox;
class wxValidator;

namespace Tavik {

namespace MappingDetail {

template <class L> struct KeyOf;
template <class T> struct KeyOf<My::List<T*>>
{
    using type = T;
};

} // namespace MappingDetail

#define TAVIK_MODEL_MAPPING(Name, ModelType, Stem, memberName, ValueView)                                    \
    struct Name                                                                                              \
    {                                                                                                        \
        using Model = ModelType;                                                                             \
        using Key = typename ::Tavik::MappingDetail::KeyOf<                                                  \
            std::decay_t<decltype(std::declval<Model const&>().get##Stem##Keys())>>::type;                   \
        using Value = std::remove_pointer_t<decltype(std::declval<Model&>().get##Stem##Value(nullptr))>;     \
        using View = ValueView;                                                                              \
        static char const* member() { return memberName; }                                                   \
        template <class M> static My::List<Key*> keys(M const& m) { return m.get##Stem##Keys(); }            \
        template <class M> static Value* value(M& m, Key* key) { return m.get##Stem##Value(key); }           \
        template <class M> static wxValidator* validator(M&, Value& value)                                   \
        {                                                                                                    \
            return new ValueView##Validator(&value);                                                         \
        }                                                                                                    \
    }

// Values are expressions over the names the model offers for them.
#define TAVIK_MODEL_EXPRESSION_MAPPING(Name, ModelType, Stem, memberName)                                    \
    struct Name                                                                                              \
    {                                                                                                        \
        using Model = ModelType;                                                                             \
        using Key = typename ::Tavik::MappingDetail::KeyOf<                                                  \
            std::decay_t<decltype(std::declval<Model const&>().get##Stem##Keys())>>::type;                   \
        using Value = ::Tavik::VarExpr;                                                                      \
        using View = ::Tavik::VarExprView;                                                                   \
        static char const* member() { return memberName; }                                                   \
        template <class M> static My::List<Key*> keys(M const& m) { return m.get##Stem##Keys(); }            \
        template <class M> static Value* value(M& m, Key* key) { return m.get##Stem##Value(key); }           \
        template <class M> static wxValidator* validator(M& m, Value& value)                                 \
        {                                                                                                    \
            return new ::Tavik::VarExprViewValidator(&value, m.get##Stem##PossibleVarNames(), {});           \
        }                                                                                                    \
    }

// The value of one key, as a member that a forwarding undo manager and its
// commands reach through the model (see MemberForwarding.h).
template <class Mp> struct MappingValue
{
    using Item = typename Mp::Model;
    using Type = typename Mp::Value;
    using Key = typename Mp::Key;

    explicit MappingValue(Key* key = nullptr) : key(key) {}
    // The model refuses a key that is not among its current ones.
    Type* of(Item* model) const { return Mp::value(*model, key); }

    Key* key;
};

template <class Mp> using MappingValueCommand = MemberEditCommand<MappingValue<Mp>>;
template <class Mp> using MappingValueUndoManager = MemberUndoManager<MappingValue<Mp>>;

// The toolkit side, compiled once.
class MappingEditorBase : public wxPanel
{
public:
    MappingEditorBase(wxWindow* parent, wxString const& title, int listId, std::string member);
    ~MappingEditorBase() override;

    wxListBox* getList() const { return list; }
    wxPanel* getValuePane() const { return valuePane; }
    // The value view shown in the value pane, or null.
    wxWindow* getShownWindow() const { return shown.get(); }
    wxWindow* getValueWindow(unsigned int entry) const;

    // Answers whether the event was one of the mapping's.
    bool handleMappingEvent(Event const& event);
    // Shows the value view of the selected key, or none (the list's handler).
    void showSelected();
    // Gives every value view the validator, and so the scope, that the model
    // gives its value now.
    void rescope();

protected:
    struct Entry
    {
        Entry() = default;
        Entry(Entry const&) = delete;
        Entry& operator=(Entry const&) = delete;
        virtual ~Entry(); // the view goes before the forwarding manager it uses

        std::unique_ptr<ForwardingUndoManager> forwarder;
        wxWeakRef<wxWindow> view;
    };

    // Called by the derived constructor, once the model is known: the keys,
    // the first one selected.
    void fill();

    virtual unsigned int keyCount() const = 0;
    virtual std::string keyText(unsigned int index) const = 0;
    // The entry of key `index`, its view built hidden in `pane`.
    virtual std::unique_ptr<Entry> makeEntry(wxWindow* pane, unsigned int index) = 0;
    virtual void setValidator(Entry& entry) = 0;

    Entry* entryAt(unsigned int row) const;

private:
    void hideShown();
    void rebuild();
    void insertKey(int index);
    void removeKey(int index);
    void moveKey(int from, int to);
    void relabel();
    void drop(Entry* entry);
    Entry* selected() const;
    void select(Entry* entry);

    std::string member;
    wxListBox* list = nullptr;
    wxPanel* valuePane = nullptr;
    wxBoxSizer* valueSizer = nullptr;
    wxWeakRef<wxWindow> shown;
    std::vector<std::unique_ptr<Entry>> entries; // in no particular order: the rows hold their place
};

template <class Mp> class MappingEditor : public MappingEditorBase
{
public:
    using Model = typename Mp::Model;
    using Key = typename Mp::Key;
    using Value = typename Mp::Value;
    using View = typename Mp::View;
    using ValueUndoManager = MappingValueUndoManager<Mp>;

    MappingEditor(wxWindow* parent, wxString const& title, int listId, Model* model,
                  UndoManagerBase<Model>* undoManager)
        : MappingEditorBase(parent, title, listId, Mp::member()), model(model), undoManager(undoManager)
    {
        fill();
    }

    View* getValueView(unsigned int entry) const { return static_cast<View*>(getValueWindow(entry)); }
    View* getShownValueView() const { return static_cast<View*>(getShownWindow()); }
    ValueUndoManager* getValueUndoManager(unsigned int entry) const
    {
        Entry* found = entryAt(entry);
        return found ? static_cast<Typed*>(found)->manager : nullptr;
    }

protected:
    unsigned int keyCount() const override { return Mp::keys(*model).getSize(); }
    std::string keyText(unsigned int index) const override { return Mp::keys(*model)[index]->represent(); }

    std::unique_ptr<Entry> makeEntry(wxWindow* pane, unsigned int index) override
    {
        Key* key = Mp::keys(*model)[index];
        auto entry = std::make_unique<Typed>();
        entry->value = Mp::value(*model, key);
        entry->manager = new ValueUndoManager(undoManager, MappingValue<Mp>(key));
        entry->forwarder.reset(entry->manager);
        View* view = new View(pane, entry->value, entry->manager, false);
        entry->view = view;
        view->Hide();
        setValidator(*entry);
        return entry;
    }

    void setValidator(Entry& entry) override
    {
        Typed& typed = static_cast<Typed&>(entry);
        std::unique_ptr<wxValidator> validator(Mp::validator(*model, *typed.value));
        if (wxWindow* view = typed.view.get())
            view->SetValidator(*validator); // the window keeps a clone
    }

private:
    struct Typed : Entry
    {
        Value* value = nullptr;
        ValueUndoManager* manager = nullptr; // owned as the entry's forwarder
    };

    Model* model;
    UndoManagerBase<Model>* undoManager;
};

} // namespace Tavik

#endif
