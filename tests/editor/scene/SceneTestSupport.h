#ifndef TAVIK_TESTS_SCENETESTSUPPORT_H
#define TAVIK_TESTS_SCENETESTSUPPORT_H

// What the scene panel's tests share: commands that stand for a user's edits
// in an item dialog, whatever panel that dialog shows, and a fixture that
// hosts one scene panel on its own scene.

#include "editor/UndoManager.h"
#include "editor/kit/EditorPanel.h"
#include "editor/scene/SceneView.h"
#include "model/core/NameString.h"
#include "model/core/VarExpr.h"
#include "model/scene/Scene.h"
#include "tests/editor/support/EditorTest.h"

#include "foundation/Poly.h"

#include <wx/listbox.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

namespace SceneTest {

// Renames an item: one step of the item's history.
template <class K> class Rename : public Tavik::UMCommand<K>
{
public:
    explicit Rename(std::string name) : name(std::move(name)) {}
    My::IPoly<Tavik::UMCommand<K>>* execute(K* item) override
    {
        std::string const old = item->getName()->get();
        item->getName()->set(name);
        return new My::Poly<Tavik::UMCommand<K>, Rename>(new Rename(old));
    }

private:
    std::string name;
};

// Sets the scene's frame rate: a step of the scene's own history.
class SetFramesPerSecond : public Tavik::UMCommand<Tavik::Scene>
{
public:
    explicit SetFramesPerSecond(std::string value) : value(std::move(value)) {}
    My::IPoly<Tavik::UMCommand<Tavik::Scene>>* execute(Tavik::Scene* scene) override
    {
        std::string const old = scene->getFramesPerSecond()->get();
        scene->getFramesPerSecond()->set(value);
        return new My::Poly<Tavik::UMCommand<Tavik::Scene>, SetFramesPerSecond>(new SetFramesPerSecond(old));
    }

private:
    std::string value;
};

// The item panel that a dialog shows for items of kind K.
template <class K> Tavik::EditorPanel<K>* itemPanel(wxDialog& dialog)
{
    return EditorTest::findOf<Tavik::EditorPanel<K>>(&dialog);
}

// Renames the item of the dialog through the dialog's own history, as typing does.
template <class K> void renameInDialog(wxDialog& dialog, std::string const& name)
{
    Tavik::EditorPanel<K>* panel = itemPanel<K>(dialog);
    ASSERT_NE(panel, nullptr) << "no item panel in '" << EditorTest::shown(dialog.GetTitle()) << "'";
    Rename<K> rename(name);
    panel->getUndoManager()->doCommand(panel->getModel(), &rename);
}

inline std::string label(wxStaticText* text) { return EditorTest::shown(text->GetLabelText()); }

class SceneViewTest : public EditorTest::GuiTest
{
protected:
    void TearDown() override
    {
        EditorTest::GuiTest::TearDown(); // the panel goes with the frame, before the scene
    }

    Tavik::SceneView* makeView(bool withToolbar = true)
    {
        view = new Tavik::SceneView(frame, &scene, nullptr, withToolbar);
        frame->Layout();
        return view;
    }

    Tavik::UndoManagerBase<Tavik::Scene>* history() const { return view->getUndoManager(); }
    unsigned int undoSteps() const { return history()->getNbUndoCommands(); }
    unsigned int redoSteps() const { return history()->getNbRedoCommands(); }
    void undo() { EditorTest::clickTool(view->getToolbar(), Tavik::SceneView::UndoId); }
    void redo() { EditorTest::clickTool(view->getToolbar(), Tavik::SceneView::RedoId); }
    void tool(int id) { EditorTest::clickTool(view->getToolbar(), id); }
    void button(int id) { EditorTest::clickButton(EditorTest::findById(view, id)); }

    // The section of a list member ("objects" ...) and a click on one of its
    // buttons ("New", "Edit", "Clone", "Delete", "Up", "Down").
    Tavik::ListSectionBase* section(std::string const& member) const
    {
        for (Tavik::ListSectionBase* s :
             {view->getObjectsSection(), view->getInteractionsSection(),
              view->getObjectInstanceStartersSection(), view->getInteractionInstanceStartersSection()})
            if (s->getMember() == member)
                return s;
        return nullptr;
    }
    void listButton(std::string const& member, char const* word)
    {
        wxWindow* found = EditorTest::findByLabel(section(member), word);
        ASSERT_NE(found, nullptr) << member << " " << word;
        EditorTest::clickButton(found);
    }

    // One step done and undone: a redo history that a later step must clear.
    void leaveOneRedo()
    {
        SetFramesPerSecond change("25");
        history()->doCommand(&scene, &change);
        undo();
        ASSERT_EQ(redoSteps(), 1u);
    }

    Tavik::Scene scene;
    Tavik::SceneView* view = nullptr;
};

} // namespace SceneTest

#endif
