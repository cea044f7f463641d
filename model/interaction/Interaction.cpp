/*
 * Ties an interaction's name, parameters, temporary variables, ports, influences and actions into
 * one unit that is checked, compiled, copied and archived together. The scope functions supply the
 * names and functions that its influences' expressions may use. Loading reads the whole record
 * into temporary owners, tests the texts in it and only then replaces the members. Copying is a
 * save followed by a load through memory, so save and load must keep the same order for copies
 * too.
 */
#include "model/interaction/Interaction.h"

#include "model/actions/ConditionalInteractionAction.h"
#include "model/actions/VarChangeInteractionAction.h"
#include "model/archive/Archive.h"
#include "model/core/ItemListDefs.h"
#include "model/core/ListMember.h"
#include "runtime/CollisionLayerPortRunner.h"
#include "runtime/GenericParamRunner.h"
#include "runtime/InfluenceRunner.h"
#include "runtime/InteractionRunner.h"
#include "runtime/NameStringRunner.h"
#include "runtime/PropertyPortRunner.h"
#include "runtime/TemporaryVarRunner.h"

#include "foundation/Exception.h"
#include "foundation/String.h"

#include <memory>
#include <sstream>
#include <vector>

namespace Tavik {

namespace {

// compile() has given up its runner, so addOwn takes it over at once; the runners stand in the
// order of their items.
template <class T, class Runner> void compileItems(My::List<T> const& list, My::List<Runner>& runners)
{
    for (unsigned int i = 0; i < list.getSize(); ++i)
        runners.addOwn(list[i].compile());
}

// Serves the items whose runners are given the interaction's runner: temporary variables and
// influences.
template <class T, class Runner>
void compileItems(My::List<T> const& list, InteractionRunner* interactionRunner, My::List<Runner>& runners)
{
    for (unsigned int i = 0; i < list.getSize(); ++i)
        runners.addOwn(list[i].compile(interactionRunner));
}

// Puts the item's place in front of its error: a blank expression in the influence 'push' comes
// out as "<influences>['push']::<otherReceivedValue>::Empty value forbidden!".
template <class T> void checkItems(My::List<T> const& list, char const* member)
{
    for (unsigned int i = 0; i < list.getSize(); ++i) {
        try {
            list[i].check();
        } catch (My::Exception const& e) {
            throw My::Exception(std::string("<") + member + ">['" + list[i].getName()->get() +
                                "']::" + e.what());
        }
    }
}

// The two vectors run in parallel: names[k] was met in the list members[k]. The caller passes them
// on from list to list, so a clash is found within a list and across lists. With 'mass' noted from
// genericParams, a 'mass' in propertyPorts throws, and the message names both places.
template <class T>
void noteNames(My::List<T> const& list, char const* member, std::vector<std::string>& names,
               std::vector<std::string>& members)
{
    for (unsigned int i = 0; i < list.getSize(); ++i) {
        std::string const itemName = list[i].getName()->get();
        for (std::size_t k = 0; k < names.size(); ++k)
            if (names[k] == itemName)
                throw My::Exception("duplicate names not allowed in ['genericParams', 'temporaryVars', "
                                    "'collisionLayerPorts', 'propertyPorts']: <" +
                                    members[k] + ">::['" + itemName + "'] and <" + member + ">::['" +
                                    itemName + "']");
        names.push_back(itemName);
        members.push_back(member);
    }
}

template <class T>
void addNames(My::List<std::string>& names, My::List<T> const& list, std::string const& prefix)
{
    for (unsigned int i = 0; i < list.getSize(); ++i)
        names.add(prefix + list[i].getName()->get());
}

// Items read from an archive and not yet installed.
template <class T> using Loaded = std::vector<std::unique_ptr<T>>;

// Mirrors saveItems: the count, then that many items. If one fails to read, the unique_ptrs free
// those before it.
template <class T, class Archive> Loaded<T> loadItems(Archive& ar, char const* member)
{
    Loaded<T> items;
    unsigned int const count = readCount(ar, member);
    for (unsigned int i = 0; i < count; ++i)
        items.push_back(readOwned<T>(ar, member));
    return items;
}

template <class T, class P, class Archive> void saveItems(Archive& ar, ItemList<T, P> const& list)
{
    writeCount(ar, list.count());
    for (unsigned int i = 0; i < list.count(); ++i) {
        T const* item = list.item(i);
        writePointer(ar, item);
    }
}

// The text archive reads a text cut short at the end of a file as NUL bytes
// without an error; no text that save writes holds one.
void refuseCutText(std::string const& text, char const* member)
{
    if (text.find('\0') != std::string::npos)
        throwArchiveError(std::string("Damaged text in '") + member + "'!");
}

// Walks the action tree: a conditional has its own condition tested, then both branches, however
// deep they nest. An error from any depth carries the name of the top list.
void refuseCutTexts(InteractionAction const* action)
{
    if (auto const* change = dynamic_cast<VarChangeInteractionAction const*>(action)) {
        refuseCutText(change->getValue()->get(), "interactionActions");
    } else if (auto const* conditional = dynamic_cast<ConditionalInteractionAction const*>(action)) {
        refuseCutText(conditional->getCondition()->get(), "interactionActions");
        for (unsigned int i = 0; i < conditional->getIfActionsCount(); ++i)
            refuseCutTexts(conditional->getIfActionsItem(i));
        for (unsigned int i = 0; i < conditional->getElseActionsCount(); ++i)
            refuseCutTexts(conditional->getElseActionsItem(i));
    }
}

template <class T> void refuseCutNames(Loaded<T> const& items, char const* member)
{
    for (std::unique_ptr<T> const& item : items)
        refuseCutText(item->getName()->get(), member);
}

// The interactions whose records an input archive is reading, innermost last.
struct InteractionsInLoad
{
    std::vector<Interaction const*> stack;
};

// Only the address counts: it is the key under which the archive keeps the helper. The cast is
// needed because get_helper takes a void pointer that is not const.
char const inLoadKey = 0;

// The archive makes the helper on the first request and returns the same one afterwards, so nested
// reads from one archive share a stack.
template <class Archive> InteractionsInLoad& interactionsInLoad(Archive& ar)
{
    return ar.template get_helper<InteractionsInLoad>(const_cast<char*>(&inLoadKey));
}

// Keeps this interaction on the stack while its record is read.
template <class Archive> class InLoad
{
public:
    InLoad(Archive& ar, Interaction const* interaction) : stack(interactionsInLoad(ar).stack)
    {
        stack.push_back(interaction);
    }
    // Runs when a read throws too, so the stack keeps matching the reads still under way.
    ~InLoad() { stack.pop_back(); }
    InLoad(InLoad const&) = delete;
    InLoad& operator=(InLoad const&) = delete;

private:
    std::vector<Interaction const*>& stack;
};

} // namespace

// Values are matched to these names by position, so the order must agree with the code that
// supplies them at run time. Parameter k, temporary variable t, property mass and layer hull give
// shapeX, shapeY, k, t, each.mass, each.hull, other.mass, other.hull: eight names, or seven
// without temporary variables. The interaction must not be null.
My::List<std::string> interactionScopeVarNames(Interaction const* interaction, bool withTemporaryVars)
{
    My::List<std::string> names;
    names.add("shapeX");
    names.add("shapeY");
    for (unsigned int i = 0; i < interaction->getGenericParamsCount(); ++i)
        names.add(interaction->getGenericParamsItem(i)->getName()->get());
    if (withTemporaryVars)
        for (unsigned int i = 0; i < interaction->getTemporaryVarsCount(); ++i)
            names.add(interaction->getTemporaryVarsItem(i)->getName()->get());
    for (char const* prefix : {"each.", "other."}) {
        for (unsigned int i = 0; i < interaction->getPropertyPortsCount(); ++i)
            names.add(prefix + interaction->getPropertyPortsItem(i)->getName()->get());
        for (unsigned int i = 0; i < interaction->getCollisionLayerPortsCount(); ++i)
            names.add(prefix + interaction->getCollisionLayerPortsItem(i)->getName()->get());
    }
    return names;
}

My::List<My::NumExpr::FuncDecl> interactionScopeFuncDecls()
{
    My::List<My::NumExpr::FuncDecl> funcs;
    funcs.add(My::NumExpr::FuncDecl("colliding", 2));
    return funcs;
}

// While an interaction is being read, the parent named in an item's record must be the innermost
// one on the stack; otherwise an item could be owned by one interaction and read the scope of
// another. With an empty stack, as when an influence is read on its own, there is nothing to
// compare with.
template <class Archive> Interaction* readInteractionParent(Archive& ar, char const* member)
{
    Interaction* interaction = readFixedParent<Interaction>(ar, member);
    std::vector<Interaction const*> const& stack = interactionsInLoad(ar).stack;
    if (!stack.empty() && stack.back() != interaction)
        throwArchiveError(std::string("Foreign interaction in '") + member + "'!");
    return interaction;
}

// The template's body stands in this source file, so it is instantiated here for both input
// archives; Influence::load links against these.
template Interaction* readInteractionParent(boost::archive::text_iarchive&, char const*);
template Interaction* readInteractionParent(boost::archive::binary_iarchive&, char const*);

Interaction::Interaction() : name(new NameString) { linkTo(name.get()); }

Interaction::Interaction(Interaction const& other) : Linkable()
{
    // C++ runs no destructor for an object whose constructor throws, so the parts are taken down
    // by hand.
    try {
        copy(other);
    } catch (...) {
        // A copy can fail (a tree too deep for the archive): what it made goes
        // as in the destructor, before its members could call back into it.
        dismantle();
        throw;
    }
}

Interaction& Interaction::operator=(Interaction const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

Interaction::~Interaction() { dismantle(); }

// The order counts. Links are cut first, so that parts going away cannot notify a half-empty
// interaction; "deleting" is announced while listeners can still read everything; then the lists
// are emptied in the reverse of the order in which load fills them.
void Interaction::dismantle()
{
    breakLink(name.get());
    genericParams.breakLinks();
    temporaryVars.breakLinks();
    collisionLayerPorts.breakLinks();
    influences.breakLinks();
    propertyPorts.breakLinks();
    interactionActions.breakLinks();
    announce(*this, "deleting");
    interactionActions.items().clear();
    propertyPorts.items().clear();
    influences.items().clear();
    collisionLayerPorts.items().clear();
    temporaryVars.items().clear();
    genericParams.items().clear();
    name.clean();
}

void Interaction::handleNotification(Linkable const* sender, Event event)
{
    if (event.name != "changed")
        return;
    if (sender == name.get()) {
        announce(*this, "name_changed");
        announce(*this, "changed");
    }
    genericParams.reannounceChange(sender);
    temporaryVars.reannounceChange(sender);
    collisionLayerPorts.reannounceChange(sender);
    influences.reannounceChange(sender);
    propertyPorts.reannounceChange(sender);
    interactionActions.reannounceChange(sender);
}

void Interaction::check() const
{
    // These four lists feed interactionScopeVarNames, so they share one set of names. Influence
    // names are not in that scope: an influence may be called the same as a parameter and is
    // compared only with other influences, further down.
    std::vector<std::string> names;
    std::vector<std::string> members;
    noteNames(genericParams.items(), "genericParams", names, members);
    noteNames(temporaryVars.items(), "temporaryVars", names, members);
    noteNames(collisionLayerPorts.items(), "collisionLayerPorts", names, members);
    noteNames(propertyPorts.items(), "propertyPorts", names, members);

    try {
        name.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<name>::" + e.what());
    }
    checkItems(genericParams.items(), "genericParams");
    checkItems(temporaryVars.items(), "temporaryVars");
    checkItems(collisionLayerPorts.items(), "collisionLayerPorts");
    // For influences named a, b, a, the pair k = 0, j = 2 throws; j != k keeps an item from
    // clashing with itself.
    for (unsigned int k = 0; k < influences.count(); ++k)
        for (unsigned int j = 0; j < influences.count(); ++j) {
            std::string const influenceName = influences.item(k)->getName()->get();
            if (j != k && influences.item(j)->getName()->get() == influenceName)
                throw My::Exception("Identification conflict in <influences>: '" + influenceName + "' and '" +
                                    influenceName + "'!");
        }
    checkItems(influences.items(), "influences");
    checkItems(propertyPorts.items(), "propertyPorts");
    checkInteractionActionItems(interactionActions.items(), "interactionActions");
}

InteractionRunner* Interaction::compile() const
{
    // Temporary variables, influences and actions are given the bare pointer while the unique_ptr
    // still owns the runner. release() hands over the same object, so those pointers stay good.
    auto runner = std::make_unique<InteractionRunner>();
    runner->name.set(name.get()->compile());
    compileItems(genericParams.items(), runner->genericParams);
    compileItems(temporaryVars.items(), runner.get(), runner->temporaryVars);
    compileItems(collisionLayerPorts.items(), runner->collisionLayerPorts);
    compileItems(influences.items(), runner.get(), runner->influences);
    compileItems(propertyPorts.items(), runner->propertyPorts);
    compileInteractionActionItems(interactionActions.items(), runner.get(), runner->interactionActions);
    return runner.release();
}

std::string Interaction::represent() const { return name.get()->get(); }

void Interaction::copy(Interaction const& other)
{
    onArchiveStack([&] {
        // Through an archive, so that the copied items refer to this
        // interaction and to each other, not to the source. The source is
        // written first: one that no reader would take back is refused before
        // this interaction changes.
        std::stringstream stream(std::ios::in | std::ios::out | std::ios::binary);
        {
            // The inner block ends the output archive before the stream is read, so that all it
            // wrote has reached the stream.
            boost::archive::binary_oarchive out(stream, 0);
            writeAsCopy(out, levelInScene);
            out << other;
        }
        name = other.name;
        linkTo(name.get());
        announceReconstructed(*this, "name");
        boost::archive::binary_iarchive in(stream, 0);
        archiveRecordDepth(in) = levelInScene;
        in >> *this;
    });
}

template <class Archive> void Interaction::save(Archive& ar, unsigned int) const
{
    OwnActionTrees<Archive> trees(ar);
    NameString const* n = name.get();
    // From here on the order is the record's layout, which load follows member by member.
    writePointer(ar, n);
    saveItems(ar, genericParams);
    saveItems(ar, temporaryVars);
    saveItems(ar, collisionLayerPorts);
    saveItems(ar, influences);
    saveItems(ar, propertyPorts);
    saveInteractionActionItems(ar, interactionActions.items(), interactionActionsTags);
}

template <class Archive> void Interaction::load(Archive& ar, unsigned int)
{
    try {
        // The whole record is read before anything is replaced: a damaged
        // archive leaves the interaction as it was.
        InLoad<Archive> inLoad(ar, this);
        OwnActionTrees<Archive> trees(ar);
        std::unique_ptr<NameString> newName = readOwned<NameString>(ar, "name");
        Loaded<GenericParam> newGenericParams = loadItems<GenericParam>(ar, "genericParams");
        Loaded<TemporaryVar> newTemporaryVars = loadItems<TemporaryVar>(ar, "temporaryVars");
        Loaded<CollisionLayerPort> newCollisionLayerPorts =
            loadItems<CollisionLayerPort>(ar, "collisionLayerPorts");
        Loaded<Influence> newInfluences = loadItems<Influence>(ar, "influences");
        Loaded<PropertyPort> newPropertyPorts = loadItems<PropertyPort>(ar, "propertyPorts");
        LoadedInteractionActions newActions =
            loadInteractionActionItems(ar, interactionActionsTags, "interactionActions");
        // The texts are tested after the last read and before the first replacement, so a refused
        // text also leaves the interaction unchanged.
        refuseCutText(newName->get(), "name");
        refuseCutNames(newGenericParams, "genericParams");
        for (std::unique_ptr<GenericParam> const& item : newGenericParams)
            refuseCutText(item->getDefaultValue()->get(), "genericParams");
        refuseCutNames(newTemporaryVars, "temporaryVars");
        for (std::unique_ptr<TemporaryVar> const& item : newTemporaryVars)
            refuseCutText(item->getStartValue()->get(), "temporaryVars");
        refuseCutNames(newCollisionLayerPorts, "collisionLayerPorts");
        refuseCutNames(newInfluences, "influences");
        for (std::unique_ptr<Influence> const& item : newInfluences)
            refuseCutText(item->getOtherReceivedValue()->get(), "influences");
        refuseCutNames(newPropertyPorts, "propertyPorts");
        for (std::unique_ptr<My::IPoly<InteractionAction>> const& item : newActions)
            refuseCutTexts(item->get());

        replaceOwned(*this, name, std::move(newName));
        announceReconstructed(*this, "name");
        genericParams.replaceWith(newGenericParams);
        temporaryVars.replaceWith(newTemporaryVars);
        collisionLayerPorts.replaceWith(newCollisionLayerPorts);
        influences.replaceWith(newInfluences);
        propertyPorts.replaceWith(newPropertyPorts);
        interactionActions.replaceWith(std::move(newActions));
    } catch (...) {
        // Unwinding is over by now: items not installed are freed and this interaction is off the
        // stack. Since this call may destroy the object, only the rethrow follows it.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(Interaction)

template class ItemList<TemporaryVar, Interaction>;
template class ItemList<CollisionLayerPort>;
// An influence holds a pointer to its interaction, so its list names the parent type; the two port
// lists go without one.
template class ItemList<Influence, Interaction>;
template class ItemList<PropertyPort>;

} // namespace Tavik
