/*
 * Drives the undo manager with a small text edit whose execute returns the edit back to the old
 * text, which is what lets a step move between the undo and redo stacks. The tests check stack
 * sizes, notifications, failures and who deletes which command. Command lifetimes are followed
 * through a global count that is not reset between tests, so the exact numbers hold only if
 * earlier tests have destroyed their commands. The last test runs the same edits through
 * editAsOneStep, where a whole dialog ends as one record or is rolled back.
 */
#include "editor/UndoManager.h"
#include "editor/kit/OneStepEdit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Doc
{
    std::string text;
};

using Manager = Tavik::UndoManager<Doc>;
using Command = Tavik::UMCommand<Doc>;
using Handle = My::IPoly<Command>;

// Raised by both constructors and lowered by the destructor, so a leaked command shows as a count
// that is too high.
int liveCommands = 0;
// Texts in the order their commands ran, including commands that then threw.
std::vector<std::string> executed;

// An edit: sets the text and returns an edit back to the old text.
class EditCommand : public Command
{
public:
    explicit EditCommand(std::string text, bool failing = false) : text(std::move(text)), failing(failing)
    {
        ++liveCommands;
    }
    // A copy has to count itself, because the destructor lowers the count for copies too.
    EditCommand(EditCommand const& o) : Command(o), text(o.text), failing(o.failing) { ++liveCommands; }
    ~EditCommand() override { --liveCommands; }

    Handle* execute(Doc* doc) override
    {
        executed.push_back(text);
        // Throws before the document is touched, so a failing command leaves the text as it was.
        if (failing)
            throw std::string("failed");
        std::string old = doc->text;
        doc->text = text;
        return new My::Poly<Command, EditCommand>(new EditCommand(old, failNext));
    }

    std::string text;
    bool failing;
    bool failNext = false;
};

// Keeps the sender of each notification: the size tells how many arrived, the entries who sent
// them.
struct Listener : Tavik::UndoManagerChangeListener<Doc>
{
    void handleNotification(My::Linkable<Tavik::UndoManagerChange<Doc>> const* sender,
                            Tavik::UndoManagerChange<Doc>) override
    {
        senders.push_back(sender);
    }
    std::vector<My::Linkable<Tavik::UndoManagerChange<Doc>> const*> senders;
};

// Each TEST_F gets a new fixture, so the document and both stacks start empty; only the globals
// carry over.
struct Undo : testing::Test
{
    Doc doc;
    Manager manager{-1};
    Listener listener;

    void SetUp() override
    {
        executed.clear();
        manager.addChangeListener(&listener);
    }
    void edit(std::string const& text)
    {
        // This command dies on return; what stays in the manager is the inverse that execute
        // returned.
        EditCommand c(text);
        manager.doCommand(&doc, &c);
    }
    std::pair<unsigned int, unsigned int> counts()
    {
        return {manager.getNbUndoCommands(), manager.getNbRedoCommands()};
    }
    using Counts = std::pair<unsigned int, unsigned int>;
};

} // namespace

TEST_F(Undo, StateTableOfTheOperations)
{
    EXPECT_EQ(counts(), Counts(0, 0));
    manager.undo(&doc);
    manager.redo(&doc);
    EXPECT_TRUE(listener.senders.empty()); // nothing to do: nobody told

    edit("a");
    edit("b");
    edit("c");
    EXPECT_EQ(doc.text, "c");
    EXPECT_EQ(counts(), Counts(3, 0));
    EXPECT_EQ(listener.senders.size(), 3u);

    // The undo stack holds "", "a", "b", oldest first. Two undos run "b" and then "a", leaving one
    // command to undo and two to redo.
    manager.undo(&doc);
    manager.undo(&doc);
    EXPECT_EQ(doc.text, "a");
    EXPECT_EQ(counts(), Counts(1, 2));
    manager.redo(&doc); // redo clears nothing
    EXPECT_EQ(doc.text, "b");
    EXPECT_EQ(counts(), Counts(2, 1));

    edit("d"); // a new command drops the redo history
    EXPECT_EQ(counts(), Counts(3, 0));
    EXPECT_FALSE(manager.canRedo());

    listener.senders.clear();
    // A count of 0 runs no step and therefore notifies nobody.
    manager.undo(&doc, 0);
    EXPECT_TRUE(listener.senders.empty());
    manager.undo(&doc, 10); // stops at the empty stack
    EXPECT_EQ(doc.text, "");
    EXPECT_EQ(counts(), Counts(0, 3));
    // One notification for each step really made, d to b to a to empty, not for the ten asked for.
    EXPECT_EQ(listener.senders.size(), 3u);
    // Listeners get the manager as its Linkable base, so the cast compares the same base pointer.
    EXPECT_EQ(listener.senders[0], static_cast<My::Linkable<Tavik::UndoManagerChange<Doc>>*>(&manager));

    manager.redo(&doc);
    manager.redo(&doc);
    manager.redo(&doc);
    EXPECT_EQ(doc.text, "d");
    listener.senders.clear();
    manager.undoAll(&doc);
    EXPECT_EQ(doc.text, "");
    EXPECT_EQ(counts(), Counts(0, 3));
    EXPECT_EQ(listener.senders.size(), 3u);
    EXPECT_EQ(executed.back(), ""); // newest first, oldest last

    listener.senders.clear();
    // Clearing the stacks is silent, unlike doing, undoing or redoing a command.
    manager.clearRedoCommands();
    manager.clearUndoCommands();
    EXPECT_EQ(counts(), Counts(0, 0));
    EXPECT_TRUE(listener.senders.empty());
}

TEST_F(Undo, CommandGivenToDoCommandIsBorrowed)
{
    {
        EditCommand c("x");
        manager.doCommand(&doc, &c);
        EXPECT_EQ(liveCommands, 2); // the caller's and its inverse
    }
    // The caller's command went with its scope; the inverse is the manager's own and remains.
    EXPECT_EQ(liveCommands, 1);
    EXPECT_EQ(static_cast<EditCommand*>(manager.getUndoCommand(0))->text, "");
}

TEST_F(Undo, FailingCommandsLeaveBothStacks)
{
    edit("a");
    edit("b");
    manager.undo(&doc);
    listener.senders.clear();

    // At this point the text is "a" with one command on each stack. A successful command would
    // drop the redo history, so the redo count of 1 shows that a failed one does not.
    EditCommand failing("z", true);
    EXPECT_THROW(manager.doCommand(&doc, &failing), std::string);
    EXPECT_EQ(counts(), Counts(1, 1));
    EXPECT_TRUE(listener.senders.empty());

    // Arms the stored inverses in place. The cast holds because every command in this manager is
    // an EditCommand.
    static_cast<EditCommand*>(manager.getUndoCommand(0))->failing = true;
    static_cast<EditCommand*>(manager.getRedoCommand(0))->failing = true;
    // Kept to show that a failed undo leaves the same object on the stack, not a replacement.
    Tavik::UMCommand<Doc>* newestUndo = manager.getUndoCommand(0);
    EXPECT_THROW(manager.undo(&doc), std::string);
    EXPECT_THROW(manager.redo(&doc), std::string);
    EXPECT_EQ(counts(), Counts(1, 1));
    EXPECT_EQ(manager.getUndoCommand(0), newestUndo);
    EXPECT_TRUE(listener.senders.empty());
    EXPECT_EQ(doc.text, "a");
}

TEST_F(Undo, UndoAllStopsAtTheFailingStep)
{
    edit("a");
    edit("b");
    edit("c");
    // Index 0 is the oldest, so index 1 is the step back to "a". The newest step succeeds and
    // notifies once, then this one throws, leaving two to undo and one to redo.
    static_cast<EditCommand*>(manager.getUndoCommand(1))->failing = true;
    listener.senders.clear();
    EXPECT_THROW(manager.undoAll(&doc), std::string);
    EXPECT_EQ(counts(), Counts(2, 1));
    EXPECT_EQ(listener.senders.size(), 1u);
}

TEST(UndoManager, StacksAndListeners)
{
    // Built with 0 where the other tests pass -1, and it still keeps all three pushed commands.
    Manager m(0);
    m.pushUndoCommand(new My::Poly<Command, EditCommand>(new EditCommand("A")));
    m.pushUndoCommand(new My::Poly<Command, EditCommand>(new EditCommand("B")));
    m.pushUndoCommand(new My::Poly<Command, EditCommand>(new EditCommand("C")));
    EXPECT_EQ(m.getNbUndoCommands(), 3u);
    EXPECT_EQ(static_cast<EditCommand*>(m.getUndoCommand(0))->text, "A");
    EXPECT_EQ(static_cast<EditCommand*>(m.getUndoCommand(2))->text, "C");
    // A pop deletes the command without running it or moving it to the redo stack: live commands
    // go from 3 to 2.
    m.popUndoCommand();
    EXPECT_EQ(m.getNbUndoCommands(), 2u);
    EXPECT_EQ(m.getNbRedoCommands(), 0u);
    EXPECT_EQ(liveCommands, 2);

    Listener l, stranger;
    m.addChangeListener(&l);
    // Adding a listener twice registers it once: it hears one notification, and a single removal
    // is enough.
    m.addChangeListener(&l);
    EXPECT_TRUE(m.hasChangeListener(&l));
    EXPECT_FALSE(m.hasChangeListener(&stranger));
    m.removeChangeListener(&stranger);
    m.notifyChange();
    EXPECT_EQ(l.senders.size(), 1u);
    m.removeChangeListener(&l);
    EXPECT_FALSE(m.hasChangeListener(&l));
    m.clearUndoCommands();
    EXPECT_EQ(liveCommands, 0);
}

TEST(UndoManager, CopyHoldsItsOwnCommandsAndSharesListeners)
{
    Listener l;
    {
        Manager source(-1);
        source.addChangeListener(&l);
        source.pushUndoCommand(new My::Poly<Command, EditCommand>(new EditCommand("A")));
        source.pushRedoCommand(new My::Poly<Command, EditCommand>(new EditCommand("R")));
        {
            Manager copy(source);
            // Two commands in the source and a copy of each.
            EXPECT_EQ(liveCommands, 4);
            EXPECT_NE(copy.getUndoCommand(0), source.getUndoCommand(0));
            EXPECT_EQ(static_cast<EditCommand*>(copy.getRedoCommand(0))->text, "R");
            EXPECT_TRUE(copy.hasChangeListener(&l));
            copy.clearUndoCommands();
            EXPECT_EQ(static_cast<EditCommand*>(source.getUndoCommand(0))->text, "A");
            copy.notifyChange();
            // Only the copy's notifyChange arrived; the pushes and the clear before it told
            // nobody.
            EXPECT_EQ(l.senders.size(), 1u);
        }
        // Destroying the copy drops its own commands and links but leaves the source's listener
        // attached.
        EXPECT_TRUE(source.hasChangeListener(&l));
        EXPECT_EQ(liveCommands, 2);
    }
    EXPECT_EQ(liveCommands, 0);
    EXPECT_FALSE(l.isLinkedTo(nullptr));
}

TEST(UndoManager, DestructionDeletesRedoThenUndoOldestFirst)
{
    // Static because a member function of a local class cannot use the automatic variables of the
    // enclosing function.
    static std::vector<std::string> deaths;
    struct Mortal : EditCommand
    {
        using EditCommand::EditCommand;
        ~Mortal() override { deaths.push_back(text); }
    };
    {
        Manager m(-1);
        m.pushUndoCommand(new My::Poly<Command, Mortal>(new Mortal("u1")));
        m.pushUndoCommand(new My::Poly<Command, Mortal>(new Mortal("u2")));
        m.pushRedoCommand(new My::Poly<Command, Mortal>(new Mortal("r1")));
        m.pushRedoCommand(new My::Poly<Command, Mortal>(new Mortal("r2")));
    }
    EXPECT_EQ(deaths, (std::vector<std::string>{"r1", "r2", "u1", "u2"}));
}

// An edit in a dialog becomes one step of the owner's history, or nothing.
TEST(OneStepEdit, AnEditInADialogIsOneStepOrIsTakenBack)
{
    Doc doc;
    enum Ending
    {
        Ok,
        Cancel,
        Failure
    };
    struct Case
    {
        char const* name;
        std::vector<std::string> edits;
        Ending ending;
        // Both the expected return value and whether the recording callback runs. An Ok without
        // edits counts as not recorded.
        bool recorded;
    };
    for (Case const& c : {Case{"Ok after two edits", {"a", "b"}, Ok, true},
                          Case{"Ok after nothing", {}, Ok, false},
                          Case{"Cancel after two edits", {"a", "b"}, Cancel, false},
                          Case{"a failure after an edit", {"a"}, Failure, false}}) {
        doc.text = "start";
        int records = 0;
        // The first callback plays the dialog: true keeps its edits, false or an exception takes
        // them back. The second receives the finished history.
        auto run = [&] {
            return Tavik::editAsOneStep(
                &doc,
                [&](Tavik::UndoManagerBase<Doc>* steps) {
                    for (std::string const& text : c.edits) {
                        EditCommand edit(text);
                        steps->doCommand(&doc, &edit);
                    }
                    if (c.ending == Failure)
                        throw std::string("failed");
                    return c.ending == Ok;
                },
                [&](Manager* steps) {
                    // The callback owns the manager it is handed and has to delete it.
                    std::unique_ptr<Manager> adopted(steps);
                    ++records;
                    EXPECT_EQ(adopted->getNbUndoCommands(), c.edits.size()) << c.name;
                });
        };
        if (c.ending == Failure)
            EXPECT_THROW(run(), std::string) << c.name;
        else
            EXPECT_EQ(run(), c.recorded) << c.name;
        EXPECT_EQ(records, c.recorded ? 1 : 0) << c.name;
        // back() is reached only for recorded cases, whose edit list is not empty.
        EXPECT_EQ(doc.text, c.recorded ? c.edits.back() : "start") << c.name;
    }
}
