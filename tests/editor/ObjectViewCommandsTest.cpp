// The object panel's undo commands on their own: cut and insert hand the very
// item over, positions are checked, a cancel-edit of the wrong kind throws
// and changes nothing, and a replay that fails part-way is taken back.

#include "editor/items/GenericParamView.h"
#include "editor/items/VarExprView.h"
#include "editor/object/ObjectView.h"
#include "model/actions/ConditionalAction.h"
#include "model/actions/DestroyAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/core/NameString.h"
#include "model/core/VarExpr.h"
#include "model/interaction/GenericParam.h"
#include "model/media/Image.h"
#include "tests/model/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace Tavik;

namespace {

using Step = My::IPoly<UMCommand<Object>>;

// Executes a command and takes ownership of the inverse step it returns. Callers that ignore the
// result thereby delete the inverse at once.
std::unique_ptr<Step> run(UMCommand<Object>& command, Object& object)
{
    return std::unique_ptr<Step>(command.execute(&object));
}

// Turns the outcome into text, so that one comparison checks both that the work threw and what it
// said. Only My::Exception is caught; any other exception escapes and fails the test.
std::string messageOf(std::function<void()> const& work)
{
    try {
        work();
    } catch (My::Exception const& e) {
        return e.what();
    }
    return "no exception";
}

// A step that fails before touching its target, placed in a history to break a replay at a chosen
// point.
template <class T> class Throwing : public UMCommand<T>
{
public:
    My::IPoly<UMCommand<T>>* execute(T*) override { throw My::Exception("Replay failed!"); }
};

TEST(ObjectViewCommands, CutAndInsertHandTheSameImageBackAndForth)
{
    Object object;
    object.getImagesNewItem(0)->getName()->set("a");
    Image* b = object.getImagesNewItem(1);
    b->getName()->set("b");

    ObjectView::CutImagesItemCommand cut(1);
    std::unique_ptr<Step> insert = run(cut, object);
    EXPECT_EQ(object.getImagesCount(), 1u);
    // Points into the step that insert owns, so it is usable only while insert lives. It is kept
    // to look at the command again after it has run.
    auto* held = dynamic_cast<ObjectView::InsertImagesItemCommand*>(insert->get());
    ASSERT_NE(held, nullptr);
    // Compares addresses, not contents: the cut must carry the removed image itself, not a copy of
    // it.
    EXPECT_EQ(held->getItem(), b);

    std::unique_ptr<Step> cutAgain = run(*insert->get(), object);
    EXPECT_EQ(object.getImagesItem(1u), b);
    // Inserting gives the image back to the object, so the command must let go of it; otherwise
    // two owners would hold the same image.
    EXPECT_EQ(held->getItem(), nullptr);
    EXPECT_NE(dynamic_cast<ObjectView::CutImagesItemCommand*>(cutAgain->get()), nullptr);

    // Spent, it never inserts nothing.
    EXPECT_EQ(messageOf([&] { run(*insert->get(), object); }), "<images>::No item to insert!");
    EXPECT_EQ(object.getImagesCount(), 2u);
}

TEST(ObjectViewCommands, PositionsOutsideTheListThrowAndChangeNothing)
{
    Object object;
    object.getSoundsNewItem(0);
    object.getSoundsNewItem(1);
    // The saved text of the whole object serves as a snapshot, so a partial change anywhere in
    // what is saved would show in the comparison at the end.
    std::string const before = TavikTest::saveTextByRef(object);

    // With two sounds the valid positions are 0 and 1, so 2 is the first one past the end.
    ObjectView::CutSoundsItemCommand cut(2);
    EXPECT_EQ(messageOf([&] { run(cut, object); }), "<sounds>[2]::Index out of range!");
    // The source position is valid and only the target is not, so both must be checked before the
    // sound is taken out of the list.
    ObjectView::MoveSoundsItemCommand move(0, 2);
    EXPECT_EQ(messageOf([&] { run(move, object); }), "<sounds>[2]::Index out of range!");
    // In an empty list even position 0 is out of range, also for a move onto itself.
    ObjectView::MoveLocalVarsItemCommand noVars(0, 0);
    EXPECT_EQ(messageOf([&] { run(noVars, object); }), "<localVars>[0]::Index out of range!");
    // The position stays signed up to the check: converted to unsigned first, -1 would be reported
    // as a huge number.
    ObjectView::CancelEditSoundsItemCommand edit(-1, new UndoManager<Sound>(-1));
    EXPECT_EQ(messageOf([&] { run(edit, object); }), "<sounds>[-1]::Index out of range!");
    ObjectView::CutBeforeEachStepActionsItemCommand noAction(0);
    EXPECT_EQ(messageOf([&] { run(noAction, object); }), "<beforeEachStepActions>[0]::Index out of range!");
    EXPECT_EQ(TavikTest::saveTextByRef(object), before);
}

// Position 0 exists in both lists, so the range check passes and it is the type of the action
// found there that stops the command. The message names the command's own class and the type it
// expects.
TEST(ObjectViewCommands, ACancelEditOfAnotherKindThrowsItsOwnMessage)
{
    Object object;
    object.getBeforeEachStepActionsNewConditionalActionItem(0);
    object.getAfterEachStepActionsNewDestroyActionItem(0);
    std::string const before = TavikTest::saveTextByRef(object);

    ObjectView::CancelEditBeforeEachStepActionsDestroyActionItemCommand destroy(
        0, new UndoManager<DestroyAction>(-1));
    EXPECT_EQ(messageOf([&] { run(destroy, object); }),
              "Invalid type: 'CancelEditBeforeEachStepActionsDestroyActionItemCommand' can only edit "
              "'DestroyAction' object!");
    ObjectView::CancelEditAfterEachStepActionsVarChangeActionItemCommand change(
        0, new UndoManager<VarChangeAction>(-1));
    EXPECT_EQ(messageOf([&] { run(change, object); }),
              "Invalid type: 'CancelEditAfterEachStepActionsVarChangeActionItemCommand' can only edit "
              "'VarChangeAction' object!");
    ObjectView::CancelEditAfterEachStepActionsNextAnimationChangeActionItemCommand next(
        0, new UndoManager<NextAnimationChangeAction>(-1));
    EXPECT_EQ(messageOf([&] { run(next, object); }),
              "Invalid type: 'CancelEditAfterEachStepActionsNextAnimationChangeActionItemCommand' can only "
              "edit 'NextAnimationChangeAction' object!");
    EXPECT_EQ(TavikTest::saveTextByRef(object), before);

    // Of the right kind it replays, and its inverse is of the same class.
    ObjectView::CancelEditAfterEachStepActionsDestroyActionItemCommand right(
        0, new UndoManager<DestroyAction>(-1));
    // The history is empty, so nothing is replayed, yet an inverse still comes back.
    std::unique_ptr<Step> inverse = run(right, object);
    EXPECT_NE(
        dynamic_cast<ObjectView::CancelEditAfterEachStepActionsDestroyActionItemCommand*>(inverse->get()),
        nullptr);
}

// Builds a rename in two layers: the inner step edits a NameString, the outer one applies it to
// the name of whichever GenericParam it is run on. The history that receives the returned pointer
// becomes its owner.
My::IPoly<UMCommand<GenericParam>>* renaming(std::string const& name)
{
    auto* edit = new My::Poly<UMCommand<NameString>, NameStringView::EditCommand>(
        new NameStringView::EditCommand(name));
    return new My::Poly<UMCommand<GenericParam>, GenericParamView::EditNameCommand>(
        new GenericParamView::EditNameCommand(edit));
}

My::IPoly<UMCommand<VarExpr>>* setting(std::string const& text)
{
    return new My::Poly<UMCommand<VarExpr>, VarExprView::EditCommand>(new VarExprView::EditCommand(text));
}

template <class T> My::IPoly<UMCommand<T>>* throwing()
{
    return new My::Poly<UMCommand<T>, Throwing<T>>(new Throwing<T>());
}

// A replay runs the undo steps from newest to oldest. Here "b" is applied first (c becomes b),
// then the throwing step stops it before "start" is reached, and the rename must be reversed so
// that the name is c again.
TEST(ObjectViewCommands, ACancelEditThatFailsPartWayTakesBackWhatItApplied)
{
    Object object;
    GenericParam* item = object.getGenericParamsNewItem(0);
    item->getName()->set("c");
    // The inverses of a dialog's edits, oldest first, with one that cannot run.
    auto* history = new UndoManager<GenericParam>(-1);
    history->pushUndoCommand(renaming("start"));
    history->pushUndoCommand(throwing<GenericParam>());
    history->pushUndoCommand(renaming("b"));
    // The command takes over the history; the raw pointer is kept only to count its steps while
    // the command is alive.
    ObjectView::CancelEditGenericParamsItemCommand edit(0, history);
    // The second attempt proves that the first left the command reusable: had it used up steps or
    // left the name at b, the message, the name or the count would differ.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(messageOf([&] { run(edit, object); }), "Replay failed!");
        EXPECT_EQ(item->getName()->get(), "c");
        EXPECT_EQ(history->getNbUndoCommands(), 3u);
    }
}

TEST(ObjectViewCommands, ADisplayValueDialogIsOneStepBothWaysAndItsCopyIsItsOwn)
{
    Object object;
    VarExpr* x = object.getDisplayX();
    x->set("x+1");
    std::string const y = object.getDisplayY()->get();
    auto* history = new UndoManager<VarExpr>(-1);
    // Replayed newest first, these take the value from x+1 to x and then to 0, so the oldest step
    // decides the final value.
    history->pushUndoCommand(setting("0"));
    history->pushUndoCommand(setting("x"));
    // A step the user had already undone in the dialog: it must neither run nor reach the inverse,
    // which is why the inverse is expected to hold two undo steps and no redo step.
    history->pushRedoCommand(setting("never"));
    std::unique_ptr<Step> step(new My::Poly<UMCommand<Object>, ObjectView::CancelEditDisplayXCommand>(
        new ObjectView::CancelEditDisplayXCommand(history)));
    // Copied through the wrapper, which knows the concrete command type behind the base class.
    // This happens before the first run, so the copy shows whether it depends on the original.
    Step copy(*step);

    std::unique_ptr<Step> redo = run(*step->get(), object);
    EXPECT_EQ(x->get(), "0");
    EXPECT_EQ(object.getDisplayY()->get(), y); // each command its own member
    auto* again = dynamic_cast<ObjectView::CancelEditDisplayXCommand*>(redo->get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getHistory()->getNbUndoCommands(), 2u);
    EXPECT_EQ(again->getHistory()->getNbRedoCommands(), 0u);
    // The inverse is a full command in turn: it brings back x+1, and its own inverse leads to 0
    // again.
    std::unique_ptr<Step> undo = run(*redo->get(), object);
    EXPECT_EQ(x->get(), "x+1");
    run(*undo->get(), object);
    EXPECT_EQ(x->get(), "0");

    // The copy replays its own steps, from the state it was made for.
    x->set("x+1");
    run(*copy.get(), object);
    EXPECT_EQ(x->get(), "0");
    // Running the step and its copy has not consumed the original history.
    EXPECT_EQ(history->getNbUndoCommands(), 2u);

    // Part-way failure: the applied step is taken back.
    x->set("x+1");
    auto* failing = new UndoManager<VarExpr>(-1);
    // The same failure as for the list item, now on a single member: x is applied, the next step
    // throws, and the value must return to x+1 without ever reaching 0.
    failing->pushUndoCommand(setting("0"));
    failing->pushUndoCommand(throwing<VarExpr>());
    failing->pushUndoCommand(setting("x"));
    ObjectView::CancelEditSoundVolumeCommand volume(new UndoManager<VarExpr>(-1));
    ObjectView::CancelEditDisplayXCommand broken(failing);
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(messageOf([&] { run(broken, object); }), "Replay failed!");
        EXPECT_EQ(x->get(), "x+1");
    }
    std::string const volumeBefore = object.getSoundVolume()->get();
    run(volume, object); // an empty history replays nothing
    EXPECT_EQ(object.getSoundVolume()->get(), volumeBefore);
}

} // namespace
