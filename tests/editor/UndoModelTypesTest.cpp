/*
 * Runs the undo manager on a member of a real scene instead of a test struct. The command sets the
 * expression's text, and the scene passes the change on to the linked listener. Undo and redo go
 * through the same set(), so they are announced just as the first edit is.
 */
#include "editor/UndoManager.h"

#include "model/core/VarExpr.h"
#include "model/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a panel's edit command does: set the text, return an edit back.
class EditTextCommand : public Tavik::UMCommand<Tavik::VarExpr>
{
public:
    explicit EditTextCommand(std::string text) : text(std::move(text)) {}
    My::IPoly<Tavik::UMCommand<Tavik::VarExpr>>* execute(Tavik::VarExpr* expr) override
    {
        std::string old = expr->get();
        expr->set(text);
        return new My::Poly<Tavik::UMCommand<Tavik::VarExpr>, EditTextCommand>(new EditTextCommand(old));
    }

private:
    std::string text;
};

struct SceneListener : My::Linkable<Tavik::Event>
{
    void handleNotification(My::Linkable<Tavik::Event> const*, Tavik::Event event) override
    {
        events.push_back(event.name);
    }
    std::vector<std::string> events;
};

} // namespace

TEST(UndoOnTheModel, EditsOfASceneMemberAreUndoneAndAnnounced)
{
    Tavik::Scene scene;
    SceneListener view;
    view.linkTo(&scene);
    Tavik::UndoManager<Tavik::VarExpr> manager(-1);

    EditTextCommand edit("50");
    manager.doCommand(scene.getFramesPerSecond(), &edit);
    EXPECT_EQ(scene.getFramesPerSecond()->get(), "50");
    // One edit raises two events, the member's own first and the general one after it.
    EXPECT_EQ(view.events, (std::vector<std::string>{"framesPerSecond_changed", "changed"}));

    manager.undo(scene.getFramesPerSecond());
    EXPECT_EQ(scene.getFramesPerSecond()->get(), "24");
    manager.redo(scene.getFramesPerSecond());
    EXPECT_EQ(scene.getFramesPerSecond()->get(), "50");
    manager.undoAll(scene.getFramesPerSecond());
    EXPECT_EQ(scene.getFramesPerSecond()->get(), "24");
    // Four text changes, the edit, undo, redo and undoAll with its single step, at two events
    // each.
    EXPECT_EQ(view.events.size(), 8u);
}
