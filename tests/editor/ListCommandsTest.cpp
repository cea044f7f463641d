/*
 * Exercises the commands that cut, insert, move and cancel edits of items in a model list, and the
 * one that changes a reference, by executing them directly on small model objects. Executing a
 * command returns its inverse, so the tests run a command, inspect what came back and run that in
 * turn. A cancel command owns the history of a dialog, replays it newest first and returns a
 * command that reapplies it oldest first. Test steps write the texts they set to a shared log,
 * which has to be cleared after recording and before the replay whose order is checked.
 */
#include "editor/list/ListCommands.h"
#include "editor/list/ReferenceCommand.h"

#include "model/actions/ConditionalAction.h"
#include "model/actions/DestroyAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/core/NameString.h"
#include "model/object/LocalVar.h"
#include "model/object/Object.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tavik {

// The names a panel would declare, here on their own.
struct Names
{
    using IfActions = ModelList<&ConditionalAction::ifActions, ConditionalAction>;
    using LocalVars = ModelList<&Object::localVars>;
    using InsertIfActionsItemCommand = InsertItemCommand<IfActions>;
    using CutIfActionsItemCommand = CutItemCommand<IfActions>;
    using MoveIfActionsItemCommand = MoveItemCommand<IfActions>;
    using CutLocalVarsItemCommand = CutItemCommand<LocalVars>;
    // The class name and the item type given here also appear in the message thrown when the item
    // at the index is of another kind.
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditIfActionsConditionalActionItemCommand, IfActions, ConditionalAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditIfActionsDestroyActionItemCommand, IfActions, DestroyAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditLocalVarsItemCommand, LocalVars, LocalVar);
    TAVIK_MODEL_REFERENCE(VarReference, VarChangeAction, VarReference, "varReference");
    using ChangeVarReferenceCommand = ChangeReferenceCommand<VarReference>;
};

} // namespace Tavik

namespace {

using namespace Tavik;
using Handle = My::IPoly<UMCommand<ConditionalAction>>;

// The texts set by SetCondition steps in order of execution. It outlives a single test, so the
// fixture empties it for each one.
std::vector<std::string> conditionLog;

// A dialog step on a nested conditional: sets its condition, logging the text.
class SetCondition : public UMCommand<ConditionalAction>
{
public:
    explicit SetCondition(std::string text, bool failing = false) : text(std::move(text)), failing(failing) {}

    // The inverse carries the text that was replaced, so undoing a step logs the old text: a step
    // from "a" to "x" logs "x" when done and "a" when undone.
    My::IPoly<UMCommand<ConditionalAction>>* execute(ConditionalAction* action) override
    {
        // Throws before the log and the condition are touched, so a failed step leaves no trace of
        // its own to take back.
        if (failing)
            throw My::Exception("step failed");
        conditionLog.push_back(text);
        std::string old = action->getCondition()->get();
        action->getCondition()->set(text);
        return new My::Poly<UMCommand<ConditionalAction>, SetCondition>(new SetCondition(old));
    }

private:
    std::string text;
    bool failing;
};

std::string rows(ConditionalAction const& action)
{
    std::string text;
    for (unsigned int i = 0; i < action.getIfActionsCount(); ++i)
        text += (i ? "|" : "") + action.getIfActionsItem(i)->represent();
    return text;
}

// Turns an exception into its text so that a refusal and its message can be checked in one
// comparison. Only My::Exception is caught; another type goes on to the test framework and fails
// the test.
std::string thrown(std::function<void()> const& f)
{
    try {
        f();
    } catch (My::Exception const& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

// A conditional whose ifActions are "if(a) ...", "Destroy();", "if(c) ...".
struct ListCommands : testing::Test
{
    ListCommands()
    {
        action.getIfActionsNewConditionalActionItem(0)->getCondition()->set("a");
        action.getIfActionsNewDestroyActionItem(1);
        action.getIfActionsNewConditionalActionItem(2)->getCondition()->set("c");
        // Done last in the constructor, so that each test starts with an empty log whatever an
        // earlier one recorded.
        conditionLog.clear();
    }

    // Runs a command and keeps what it returns.
    std::unique_ptr<Handle> run(UMCommand<ConditionalAction>& command)
    {
        // The caller owns the returned inverse. Where a test ignores the result, the inverse is
        // freed at the end of that statement.
        return std::unique_ptr<Handle>(command.execute(&action));
    }

    ConditionalAction* nested(unsigned int i)
    {
        // Yields null for an item of another kind, such as the DestroyAction at index 1.
        return dynamic_cast<ConditionalAction*>(action.getIfActionsItem(i));
    }

    ConditionalAction action;
};

TEST_F(ListCommands, CutReturnsAnInsertOfTheSameObjectAtTheSameIndex)
{
    Action* middle = action.getIfActionsItem(1);
    Names::CutIfActionsItemCommand cut(1);
    auto insert = run(cut);
    EXPECT_EQ("if(a) ...|if(c) ...", rows(action));
    auto* typed = dynamic_cast<Names::InsertIfActionsItemCommand*>(insert->get());
    ASSERT_NE(nullptr, typed);
    EXPECT_EQ(1, typed->getIndex());
    // Two levels: getItem returns the handle that the list stores for a polymorphic item, and its
    // get returns the action itself. The address equals the one read before the cut, so the action
    // was moved into the insert and not cloned.
    EXPECT_EQ(middle, typed->getItem()->get());

    auto cutAgain = run(*insert->get());
    EXPECT_EQ("if(a) ...|Destroy();|if(c) ...", rows(action));
    EXPECT_EQ(middle, action.getIfActionsItem(1)); // the very same object
    ASSERT_NE(nullptr, dynamic_cast<Names::CutIfActionsItemCommand*>(cutAgain->get()));
    EXPECT_EQ(1, dynamic_cast<Names::CutIfActionsItemCommand*>(cutAgain->get())->getIndex());
}

TEST_F(ListCommands, MoveReturnsTheMoveBack)
{
    // The target is the index at which the item ends up. Moving 2 to 0 turns a, Destroy, c into c,
    // a, Destroy, and the move back from 0 to 2 puts c last again.
    Names::MoveIfActionsItemCommand move(2, 0);
    auto back = run(move);
    EXPECT_EQ("if(c) ...|if(a) ...|Destroy();", rows(action));
    auto* typed = dynamic_cast<Names::MoveIfActionsItemCommand*>(back->get());
    ASSERT_NE(nullptr, typed);
    EXPECT_EQ(0, typed->getFrom());
    EXPECT_EQ(2, typed->getTo());
    run(*back->get());
    EXPECT_EQ("if(a) ...|Destroy();|if(c) ...", rows(action));
}

// With three items, cut, cancel and the source of a move accept 0..2, and so does the target of a
// move, because the list is one shorter once the item is out. An insert also accepts 3, the
// position after the last item. The message names the list and the offending index.
TEST_F(ListCommands, IndicesOutsideTheListAreRefusedBeforeAnyChange)
{
    auto item = std::make_unique<My::Poly<Action, DestroyAction>>(new DestroyAction);
    Names::CutIfActionsItemCommand cut3(3), cutNegative(-1);
    Names::MoveIfActionsItemCommand moveTo3(0, 3), moveFrom7(7, 0);
    Names::InsertIfActionsItemCommand insert4(4, item.release());
    Names::CancelEditIfActionsConditionalActionItemCommand cancel5(5, new UndoManager<ConditionalAction>(-1));
    EXPECT_EQ("<ifActions>[3]::Index out of range!", thrown([&] { run(cut3); }));
    EXPECT_EQ("<ifActions>[-1]::Index out of range!", thrown([&] { run(cutNegative); }));
    EXPECT_EQ("<ifActions>[3]::Index out of range!", thrown([&] { run(moveTo3); }));
    EXPECT_EQ("<ifActions>[7]::Index out of range!", thrown([&] { run(moveFrom7); }));
    EXPECT_EQ("<ifActions>[4]::Index out of range!", thrown([&] { run(insert4); }));
    EXPECT_EQ("<ifActions>[5]::Index out of range!", thrown([&] { run(cancel5); }));
    EXPECT_EQ("if(a) ...|Destroy();|if(c) ...", rows(action));
    // A refused insert must not have given its item away, or the item would belong neither to the
    // list nor to the command.
    EXPECT_NE(nullptr, insert4.getItem()); // still owns its item, freed with it

    Names::InsertIfActionsItemCommand atEnd(3, new My::Poly<Action, DestroyAction>(new DestroyAction));
    run(atEnd);
    EXPECT_EQ("if(a) ...|Destroy();|if(c) ...|Destroy();", rows(action));
}

// The dialog history of item 0: three condition edits, recorded as a
// private manager records them.
UndoManager<ConditionalAction>* threeEdits(ConditionalAction* item)
{
    // The condition goes from "a" over "x" and "y" to "z", so the undo steps hold "a", "x" and
    // "y", oldest first. The caller takes over the returned history and passes it on to a cancel
    // command, which frees it.
    auto* history = new UndoManager<ConditionalAction>(-1);
    for (char const* text : {"x", "y", "z"}) {
        SetCondition step(text);
        history->doCommand(item, &step);
    }
    return history;
}

TEST_F(ListCommands, CancelEditTakesTheDialogBackNewestFirstAndItsReturnReappliesOldestFirst)
{
    Names::CancelEditIfActionsConditionalActionItemCommand cancel(0, threeEdits(nested(0)));
    // Recording the edits has itself logged "x", "y" and "z", which must go before the replay is
    // compared.
    conditionLog.clear();

    auto redo = run(cancel);
    // Replayed newest first: the step holding "y" runs on "z", then "x", then "a", which restores
    // the condition from before the dialog.
    EXPECT_EQ((std::vector<std::string>{"y", "x", "a"}), conditionLog);
    EXPECT_EQ("if(a) ...|Destroy();|if(c) ...", rows(action));
    EXPECT_EQ(3u, cancel.getHistory()->getNbUndoCommands()); // the executed command keeps its steps
    auto* typed = dynamic_cast<Names::CancelEditIfActionsConditionalActionItemCommand*>(redo->get());
    ASSERT_NE(nullptr, typed);
    EXPECT_EQ(0, typed->getIndex());

    conditionLog.clear();
    // The inverse reapplies the edits in the order in which they were made and returns a cancel
    // command again, so undo and redo can alternate, as the third run shows.
    auto undo = run(*redo->get());
    EXPECT_EQ((std::vector<std::string>{"x", "y", "z"}), conditionLog);
    EXPECT_EQ("if(z) ...|Destroy();|if(c) ...", rows(action));

    conditionLog.clear();
    run(*undo->get());
    EXPECT_EQ((std::vector<std::string>{"y", "x", "a"}), conditionLog);
}

TEST_F(ListCommands, CancelEditWithoutStepsChangesNothing)
{
    Names::CancelEditIfActionsDestroyActionItemCommand cancel(1, new UndoManager<DestroyAction>(-1));
    auto back = run(cancel);
    EXPECT_EQ("if(a) ...|Destroy();|if(c) ...", rows(action));
    auto* typed = dynamic_cast<Names::CancelEditIfActionsDestroyActionItemCommand*>(back->get());
    ASSERT_NE(nullptr, typed);
    // Even with nothing to replay, the result is a cancel command with an empty history and not
    // null, so a caller can treat it like any other inverse.
    EXPECT_EQ(0u, typed->getHistory()->getNbUndoCommands());
}

TEST_F(ListCommands, CancelEditOfTheWrongKindThrowsItsClassMessageAndChangesNothing)
{
    // The history is recorded on item 0 but the command is aimed at index 1, which holds a
    // DestroyAction. That recording is also why the first row reads "if(z) ..." at the end.
    Names::CancelEditIfActionsConditionalActionItemCommand onDestroy(1, threeEdits(nested(0)));
    Names::CancelEditIfActionsDestroyActionItemCommand onConditional(2, new UndoManager<DestroyAction>(-1));
    conditionLog.clear();
    EXPECT_EQ("Invalid type: 'CancelEditIfActionsConditionalActionItemCommand' can only edit "
              "'ConditionalAction' object!",
              thrown([&] { run(onDestroy); }));
    EXPECT_EQ(
        "Invalid type: 'CancelEditIfActionsDestroyActionItemCommand' can only edit 'DestroyAction' object!",
        thrown([&] { run(onConditional); }));
    // The type is checked before the first step is replayed, so neither command has logged or
    // changed a thing.
    EXPECT_TRUE(conditionLog.empty());
    EXPECT_EQ("if(z) ...|Destroy();|if(c) ...", rows(action));
}

TEST_F(ListCommands, CancelEditThatFailsPartWayTakesBackWhatItReplayed)
{
    // Steps recorded in the dialog of item 0 (the one with "a" in its
    // condition): a delete of its nested item, then two edits; the oldest
    // step will fail when replayed.
    ConditionalAction* item = nested(0);
    item->getIfActionsNewDestroyActionItem(0);
    // The address is remembered to prove at the end that the history holds this very object and
    // not a clone.
    DestroyAction* nestedItem = dynamic_cast<DestroyAction*>(item->getIfActionsItem(0));
    auto* history = new UndoManager<ConditionalAction>(-1);
    // Pushed straight onto the undo stack, without being executed, because this step would already
    // throw in doCommand. As the oldest entry it is reached last in the replay.
    history->pushUndoCommand(
        new My::Poly<UMCommand<ConditionalAction>, SetCondition>(new SetCondition("", true)));
    Names::CutIfActionsItemCommand deleteNested(0);
    history->doCommand(item, &deleteNested); // the history now holds the insert of nestedItem
    SetCondition edit("b");
    history->doCommand(item, &edit);
    Names::CancelEditIfActionsConditionalActionItemCommand cancel(0, history);

    // The replay sets the condition to "a", puts the nested item back and then meets the failing
    // step. What was done is reversed in the opposite order: the nested item is cut again and the
    // condition returns to "b".
    EXPECT_EQ("step failed", thrown([&] { run(cancel); }));
    EXPECT_EQ("b", item->getCondition()->get());
    EXPECT_EQ(0u, item->getIfActionsCount());
    // The raw pointer can still be used because `cancel`, which owns the history, is alive. The
    // test stops here if steps are missing, since entry 1 is read next.
    ASSERT_EQ(3u, history->getNbUndoCommands());
    // The insert that had given its item away was replaced by one holding it.
    auto* insert = dynamic_cast<Names::InsertIfActionsItemCommand*>(history->getUndoCommand(1));
    ASSERT_NE(nullptr, insert);
    ASSERT_NE(nullptr, insert->getItem());
    EXPECT_EQ(nestedItem, insert->getItem()->get());
}

TEST_F(ListCommands, CopiesOwnTheirOwnHistoryAndItem)
{
    auto cancel =
        std::make_unique<Names::CancelEditIfActionsConditionalActionItemCommand>(0, threeEdits(nested(0)));
    Names::CancelEditIfActionsConditionalActionItemCommand copy(*cancel);
    EXPECT_NE(cancel->getHistory(), copy.getHistory());
    EXPECT_EQ(3u, copy.getHistory()->getNbUndoCommands());
    EXPECT_NE(cancel->getHistory()->getUndoCommand(0), copy.getHistory()->getUndoCommand(0));
    // Destroying the original before the copy runs would expose a copy that still used the
    // original's steps.
    cancel.reset(); // the copy lives on alone
    conditionLog.clear();
    run(copy);
    EXPECT_EQ((std::vector<std::string>{"y", "x", "a"}), conditionLog);

    Names::CutIfActionsItemCommand cut(0);
    auto insert = run(cut);
    auto* original = dynamic_cast<Names::InsertIfActionsItemCommand*>(insert->get());
    Names::InsertIfActionsItemCommand insertCopy(*original);
    ASSERT_NE(nullptr, insertCopy.getItem());
    // The insert's item is cloned along with it. If both commands held the same item, each of them
    // would free it or insert it into a list.
    EXPECT_NE(original->getItem()->get(), insertCopy.getItem()->get());
    EXPECT_EQ("if(a) ...", insertCopy.getItem()->get()->represent());

    // Copying a whole history copies such commands through their handles.
    UndoManager<ConditionalAction> history(-1);
    // Ownership passes to the history here, so `original` is from now on valid only as long as the
    // history keeps that command.
    history.pushUndoCommand(insert.release());
    UndoManager<ConditionalAction> historyCopy(history);
    history.undo(&action);
    // Frees the cloned item held by the copied history, after the undo has put the original back
    // into the list. The row that still reads "if(a) ..." shows that the two were separate.
    historyCopy.clearUndoCommands();
    EXPECT_EQ("if(a) ...|Destroy();|if(c) ...", rows(action));
}

// Items of this list are held as plain LocalVar pointers, without a handle around them, so the
// same cut and insert commands have to move the object itself. The second variable must come back
// at its index with its address unchanged.
TEST(PlainListCommands, ItemsWithoutHandlesAreCutAndInsertedThemselves)
{
    Object object;
    object.getLocalVarsNewItem(0)->getName()->set("a");
    object.getLocalVarsNewItem(1)->getName()->set("b");
    LocalVar* b = object.getLocalVarsItem(1);
    Names::CutLocalVarsItemCommand cut(1);
    std::unique_ptr<My::IPoly<UMCommand<Object>>> insert(cut.execute(&object));
    EXPECT_EQ(1u, object.getLocalVarsCount());
    // Executing returns an owned inverse that is not needed here, so it is deleted on the spot.
    delete insert->get()->execute(&object);
    EXPECT_EQ(b, object.getLocalVarsItem(1));

    Names::CancelEditLocalVarsItemCommand cancel(7, new UndoManager<LocalVar>(-1));
    EXPECT_EQ("<localVars>[7]::Index out of range!", thrown([&] { delete cancel.execute(&object); }));
}

TEST(ReferenceCommands, AChoiceIsUndoneAndATargetThatDiesIsReadAsNone)
{
    Object object;
    object.getLocalVarsNewItem(0)->getName()->set("a");
    object.getLocalVarsNewItem(1)->getName()->set("b");
    VarChangeAction action(&object);
    LocalVar* b = object.getLocalVarsItem(1);

    Names::ChangeVarReferenceCommand choose(b);
    std::unique_ptr<My::IPoly<UMCommand<VarChangeAction>>> back(choose.execute(&action));
    EXPECT_EQ(b, action.getVarReference());
    // Undoing the choice returns the reference to none, and the inverse kept in `again` is a step
    // that would choose b once more.
    std::unique_ptr<My::IPoly<UMCommand<VarChangeAction>>> again(back->get()->execute(&action));
    EXPECT_EQ(nullptr, action.getVarReference());

    object.removeLocalVarsItem(1); // b dies while the redo step waits
    auto* waiting = dynamic_cast<Names::ChangeVarReferenceCommand*>(again->get());
    ASSERT_NE(nullptr, waiting);
    EXPECT_EQ(nullptr, waiting->getTarget());
    // Copied after the target has died, unlike a copy made while it lives: the copy has to take
    // over "no target" and not an old address.
    Names::ChangeVarReferenceCommand copy(*waiting);
    // Redoing a choice whose target is gone is no error: it sets the reference to none.
    delete again->get()->execute(&action);
    EXPECT_EQ(nullptr, action.getVarReference());
    EXPECT_EQ(nullptr, copy.getTarget());
}

} // namespace
