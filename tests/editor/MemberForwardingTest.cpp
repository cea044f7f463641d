// Forwarding undo managers: a member editor's steps land as steps of the item
// on the item's history, reach the member through the item when they run,
// nest through positions, and copy deeply with a history.

#include "editor/kit/MemberForwarding.h"
#include "editor/kit/ValueEditCommand.h"
#include "model/interaction/GenericParam.h"
#include "model/object/LocalVar.h"
#include "model/object/Object.h"
#include "tests/model/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Tavik;

namespace {

using NameEdit = ValueEditCommand<NameString, std::string>;
using TextEdit = ValueEditCommand<VarExpr, std::string>;

struct Name : MemberOf<LocalVar, NameString>
{
    static constexpr char const* name = "name";
    static NameString* of(LocalVar* item) { return item->getName(); }
};

struct StartValue : MemberOf<LocalVar, VarExpr>
{
    static constexpr char const* name = "startValue";
    static VarExpr* of(LocalVar* item) { return item->getStartValue(); }
};

// A member reached through its position in a list.
struct DefaultValue : MemberOf<GenericParam, VarExpr>
{
    static constexpr char const* name = "defaultValue";
    static VarExpr* of(GenericParam* item) { return item->getDefaultValue(); }
};

struct LocalVarAt : MemberOf<Object, LocalVar>
{
    static constexpr char const* name = "localVars";
    unsigned int index = 0;
    LocalVar* of(Object* object) const
    {
        return index < object->getLocalVarsCount() ? object->getLocalVarsItem(index) : nullptr;
    }
};

TEST(MemberForwardingTest, MemberStepsAreItemStepsInOrder)
{
    LocalVar item;
    UndoManager<LocalVar> history(-1);
    MemberUndoManager<Name> names(&history);
    MemberUndoManager<StartValue> values(&history);

    NameEdit speed("speed");
    names.doCommand(item.getName(), &speed);
    TextEdit two("2");
    values.doCommand(item.getStartValue(), &two);
    EXPECT_EQ(history.getNbUndoCommands(), 2u);
    EXPECT_EQ(names.getNbUndoCommands(), 2u); // a forwarder reports the item's histories
    EXPECT_TRUE(values.canUndo());
    EXPECT_EQ(names.getUndoCommand(0), nullptr);

    history.undo(&item);
    EXPECT_EQ(item.getStartValue()->get(), "0");
    EXPECT_EQ(item.getName()->get(), "speed");
    history.undo(&item);
    EXPECT_EQ(item.getName()->get(), "<unnamed>");
    history.redo(&item);
    EXPECT_EQ(item.getName()->get(), "speed");
    EXPECT_TRUE(names.canRedo());

    // A member edit drops what the item could redo.
    NameEdit other("other");
    names.doCommand(item.getName(), &other);
    EXPECT_EQ(history.getNbRedoCommands(), 0u);

    // Nothing undoes through a forwarder: it has no command to hand out.
    names.undo(item.getName());
    names.redo(item.getName());
    EXPECT_EQ(item.getName()->get(), "other");
    EXPECT_EQ(history.getNbUndoCommands(), 2u);
}

TEST(MemberForwardingTest, StepsReachTheMemberThatTheItemHoldsWhenTheyRun)
{
    GenericParam item;
    UndoManager<GenericParam> history(-1);
    MemberUndoManager<DefaultValue> values(&history);
    TextEdit edit("x + 1");
    values.doCommand(item.getDefaultValue(), &edit);

    // Loading the item puts a new member object in place.
    VarExpr* const old = item.getDefaultValue();
    std::string const text = TavikTest::saveTextByRef(item);
    {
        std::istringstream in(text);
        boost::archive::text_iarchive ar(in);
        ar >> item;
    }
    ASSERT_NE(item.getDefaultValue(), old);
    history.undo(&item);
    EXPECT_EQ(item.getDefaultValue()->get(), "0");
    history.redo(&item);
    EXPECT_EQ(item.getDefaultValue()->get(), "x + 1");
}

TEST(MemberForwardingTest, ForwardersNestThroughPositionsAndHistoriesCopyDeeply)
{
    Object object;
    object.getLocalVarsNewItem();
    object.getLocalVarsNewItem();
    UndoManager<Object> history(-1);
    LocalVarAt second;
    second.index = 1;
    MemberUndoManager<LocalVarAt> vars(&history, second);
    MemberUndoManager<Name> names(&vars);

    NameEdit speed("speed");
    names.doCommand(object.getLocalVarsItem(1)->getName(), &speed);
    EXPECT_EQ(history.getNbUndoCommands(), 1u);
    EXPECT_EQ(object.getLocalVarsItem(0)->getName()->get(), "<unnamed>");

    UndoManager<Object> copy(history);
    history.undo(&object);
    EXPECT_EQ(object.getLocalVarsItem(1)->getName()->get(), "<unnamed>");
    copy.undo(&object); // its own copy of the step, still whole
    EXPECT_EQ(object.getLocalVarsItem(1)->getName()->get(), "<unnamed>");
    history.redo(&object);
    EXPECT_EQ(object.getLocalVarsItem(1)->getName()->get(), "speed");

    // A step whose member is gone fails and leaves both histories as they were.
    object.removeLocalVarsItem(1);
    EXPECT_THROW(history.undo(&object), My::Exception);
    EXPECT_EQ(history.getNbUndoCommands(), 1u);
    EXPECT_EQ(history.getNbRedoCommands(), 0u);
}

} // namespace
