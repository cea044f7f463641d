// Loading an object or interaction file inside the scene panel's Edit
// dialog: one step of the dialog's history, which the dialog's Cancel and
// the scene's Undo and Redo take back and give again, the values that the
// scene's starters and registrations keep for the item included. Exporting
// one from there, to a file that Load finds again.

#include "tests/editor/scene/SceneTestSupport.h"

#include "editor/interaction/InteractionFile.h"
#include "editor/interaction/InteractionView.h"
#include "editor/items/NameStringView.h"
#include "editor/object/ObjectFile.h"
#include "editor/object/ObjectView.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/archive/ActionNesting.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/Interaction.h"
#include "model/media/Animation.h"
#include "model/media/AnimationStep.h"
#include "model/object/Object.h"
#include "model/scene/GenericParamConfig.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/SceneFile.h"
#include "tests/foundation/FullFileSystem.h"
#include "tests/model/ChainedItems.h"
#include "tests/model/DeepActions.h"

#include <wx/arrstr.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <filesystem>
#include <functional>

using namespace EditorTest;
using namespace SceneTest;
using Tavik::SceneView;

namespace {

std::string const bounce = std::string(TAVIK_SOURCE_DIR) + "/examples/bounce/bounce.tva";

int const loadTool = 2;
int const exportTool = 3;

// Whether a file prompt with this wildcard shows the file under its first
// filter, the one it opens with ("*.tvo" of "Object files (*.tvo)|*.tvo|...").
bool firstFilterShows(std::string const& wildcard, std::string const& fileName)
{
    wxArrayString const parts = wxSplit(wxString::FromUTF8(wildcard), '|', '\0');
    if (parts.size() < 2)
        return false;
    for (wxString const& pattern : wxSplit(parts[1], ';', '\0'))
        if (wxMatchWild(pattern, wxString::FromUTF8(fileName)))
            return true;
    return false;
}

class SceneItemLoadTest : public SceneViewTest
{
protected:
    void SetUp() override
    {
        SceneViewTest::SetUp();
        Tavik::loadSceneFile(bounce, scene);
        makeView();
        original = text();
    }

    std::string text() const { return Tavik::writeSceneText(scene); }

    // The file of an object or interaction of the scene, exported as the panel's Export writes it.
    std::string exportObject(std::string const& name)
    {
        std::string const path = folder.file(name + ".tvo");
        TavikTest::writeFile(path, Tavik::writeObjectText(*scene.getObjectsItem(name)));
        return path;
    }
    std::string exportInteraction(std::string const& name)
    {
        std::string const path = folder.file(name + ".tvi");
        TavikTest::writeFile(path, Tavik::writeInteractionText(*scene.getInteractionsItem(name)));
        return path;
    }

    // Opens the Edit dialog of the named item of a list and runs `inside` in it.
    void editObject(std::string const& name, std::function<void(Tavik::ObjectView&, wxDialog&)> inside)
    {
        edit("objects", name, [&](wxDialog& dialog) {
            auto* panel = dynamic_cast<Tavik::ObjectView*>(itemPanel<Tavik::Object>(dialog));
            ASSERT_NE(panel, nullptr);
            inside(*panel, dialog);
        });
    }
    void editInteraction(std::string const& name,
                         std::function<void(Tavik::InteractionView&, wxDialog&)> inside)
    {
        edit("interactions", name, [&](wxDialog& dialog) {
            auto* panel = dynamic_cast<Tavik::InteractionView*>(itemPanel<Tavik::Interaction>(dialog));
            ASSERT_NE(panel, nullptr);
            inside(*panel, dialog);
        });
    }

    // The Load tool of an item panel, answered with `path`.
    void load(Tavik::PanelBase& panel, std::string const& path)
    {
        prompts->answerFile(wxString::FromUTF8(path));
        clickTool(panel.getToolbar(), loadTool);
    }

    // Export in an item dialog, the name typed without its extension; then
    // Load of what was written; then Export over it again, asked first.
    void exportAsTyped(Tavik::PanelBase& panel, std::string const& extension,
                       std::function<std::string()> const& written)
    {
        std::size_t const told = prompts->messageTexts().size();
        std::string const typed = folder.file("ball");
        std::string const path = typed + extension;
        prompts->answerFile(wxString::FromUTF8(typed));
        clickTool(panel.getToolbar(), exportTool);
        EXPECT_EQ(TavikTest::readFile(path), written());
        EXPECT_FALSE(std::filesystem::exists(typed));

        load(panel, path);
        std::string const wildcard = prompts->asked.back().wildcard;
        EXPECT_TRUE(firstFilterShows(wildcard, "ball" + extension)) << wildcard;
        EXPECT_FALSE(firstFilterShows(wildcard, "ball")) << wildcard; // where it was lost
        EXPECT_EQ(prompts->messageTexts().size(), told);              // loaded without a word
        std::string const loaded = written();

        TavikTest::writeFile(path, "kept");
        prompts->answerFile(wxString::FromUTF8(typed));
        prompts->answerMessage(wxNO);
        clickTool(panel.getToolbar(), exportTool);
        EXPECT_EQ(prompts->asked.back().text,
                  "The file '" + path + "' already exists.\nDo you want to replace it?");
        EXPECT_EQ(TavikTest::readFile(path), "kept");
        prompts->answerFile(wxString::FromUTF8(typed));
        prompts->answerMessage(wxYES);
        clickTool(panel.getToolbar(), exportTool);
        EXPECT_EQ(TavikTest::readFile(path), loaded);

        // A name with an extension of its own is kept as typed.
        prompts->answerFile(wxString::FromUTF8(typed + ".old"));
        clickTool(panel.getToolbar(), exportTool);
        EXPECT_EQ(TavikTest::readFile(typed + ".old"), loaded);
        EXPECT_FALSE(std::filesystem::exists(typed + ".old" + extension));
    }

    std::string startVX(std::string const& starter)
    {
        Tavik::ObjectInstanceStarter* item = scene.getObjectInstanceStartersItem(starter);
        Tavik::GenericParam* key = item->getObjectReference()->getGenericParamsItem("startVX");
        return item->getGenericParamConfigMappingValue(key)->getValue()->get();
    }

    int count(std::string const& objectName)
    {
        int found = 0;
        for (unsigned int i = 0; i < scene.getObjectsCount(); ++i)
            found += scene.getObjectsItem(i)->getName()->get() == objectName ? 1 : 0;
        return found;
    }

    TavikTest::ScratchFolder folder;
    std::string original;

private:
    void edit(std::string const& member, std::string const& name, DialogAction inside)
    {
        wxListBox* list = section(member)->getList();
        Strings const rows = listRows(list);
        auto const at = std::find(rows.begin(), rows.end(), name);
        ASSERT_NE(at, rows.end()) << name;
        selectListRow(list, static_cast<int>(at - rows.begin()));
        expectDialog(std::move(inside));
        listButton(member, "Edit");
    }
};

TEST_F(SceneItemLoadTest, ALoadCancelledWithItsDialogLeavesTheSceneAndItsHistoryExact)
{
    std::string const hwall = exportObject("hwall");

    // Renamed, and a generic parameter moved down: one step of the scene.
    editObject("blueBall", [](Tavik::ObjectView& panel, wxDialog& dialog) {
        typeText(panel.getNameEditor()->getTextCtrl(), "blueBallX");
        Tavik::ListSectionBase* params = panel.getSection("genericParams");
        selectListRow(params->getList(), 0);
        clickButton(findByLabel(params, "Down"));
        pressOk(dialog);
    });
    std::string const edited = text();
    ASSERT_NE(edited, original);
    ASSERT_EQ(undoSteps(), 1u);

    // hwall's file loaded, then the dialog cancelled.
    editObject("blueBallX", [&](Tavik::ObjectView& panel, wxDialog& dialog) {
        load(panel, hwall);
        EXPECT_EQ(panel.getModel()->getName()->get(), "hwall");
        EXPECT_EQ(count("hwall"), 2);
        EXPECT_EQ(panel.getUndoManager()->getNbUndoCommands(), 1u); // the load, one step
        pressCancel(dialog);
    });
    EXPECT_EQ(text(), edited);
    EXPECT_EQ(count("hwall"), 1);
    EXPECT_EQ(undoSteps(), 1u);

    // The scene's Undo and Redo of the first dialog: exactly before and after.
    undo();
    EXPECT_EQ(text(), original);
    EXPECT_NO_THROW(scene.check());
    redo();
    EXPECT_EQ(text(), edited);
}

TEST_F(SceneItemLoadTest, LoadingIntoAnObjectInUseIsTakenBackWithTheValuesItReset)
{
    std::string const own = exportObject("blueBall");
    ASSERT_EQ(startVX("blue1"), "-4.5");

    // Its own file: the parts are made anew, and the scene's values for them reset.
    std::string loaded;
    editObject("blueBall", [&](Tavik::ObjectView& panel, wxDialog& dialog) {
        load(panel, own);
        loaded = text();
        EXPECT_NE(loaded, original);
        EXPECT_EQ(startVX("blue1"), "0");

        // The panel's Undo and Redo, with the dialog open.
        clickTool(panel.getToolbar(), 0);
        EXPECT_EQ(text(), original);
        clickTool(panel.getToolbar(), 1);
        EXPECT_EQ(text(), loaded);
        pressOk(dialog);
    });
    EXPECT_EQ(text(), loaded);
    EXPECT_EQ(undoSteps(), 1u);

    // The scene's Undo and Redo of the dialog, whole scene texts compared.
    undo();
    EXPECT_EQ(text(), original);
    EXPECT_EQ(startVX("blue1"), "-4.5");
    EXPECT_NO_THROW(scene.check());
    redo();
    EXPECT_EQ(text(), loaded);
    undo();
    EXPECT_EQ(text(), original);
}

TEST_F(SceneItemLoadTest, LoadingIntoAnInteractionInUseIsTakenBackToo)
{
    ASSERT_GE(scene.getInteractionsCount(), 2u);
    std::string const first = scene.getInteractionsItem(0u)->getName()->get();
    std::string const second = scene.getInteractionsItem(1u)->getName()->get();
    std::string const own = exportInteraction(first);
    std::string const other = exportInteraction(second);

    std::string loaded;
    editInteraction(first, [&](Tavik::InteractionView& panel, wxDialog& dialog) {
        load(panel, own);
        loaded = text();
        EXPECT_NE(loaded, original);
        pressOk(dialog);
    });
    undo();
    EXPECT_EQ(text(), original);
    redo();
    EXPECT_EQ(text(), loaded);
    undo();

    // Another interaction's file, then Cancel: nothing is left of it.
    editInteraction(first, [&](Tavik::InteractionView& panel, wxDialog& dialog) {
        load(panel, other);
        EXPECT_EQ(panel.getModel()->getName()->get(), second);
        pressCancel(dialog);
    });
    EXPECT_EQ(text(), original);
    EXPECT_NO_THROW(scene.check());
}

TEST_F(SceneItemLoadTest, ExportAddsTheExtensionOfItsKindThatLoadFinds)
{
    editObject("blueBall", [&](Tavik::ObjectView& panel, wxDialog& dialog) {
        exportAsTyped(panel, ".tvo", [&] { return Tavik::writeObjectText(*panel.getModel()); });
        pressCancel(dialog);
    });
    std::string const first = scene.getInteractionsItem(0u)->getName()->get();
    editInteraction(first, [&](Tavik::InteractionView& panel, wxDialog& dialog) {
        exportAsTyped(panel, ".tvi", [&] { return Tavik::writeInteractionText(*panel.getModel()); });
        pressCancel(dialog);
    });
    EXPECT_EQ(text(), original);
}

// An object counts as it stands in its scene, one level deeper than in its
// own file: 3,333 animations, each started from the step of the one before,
// pass what a scene file holds. Load refuses such a file; loaded one short of
// it, then grown by the user, the object dialog's Check reports it as the
// scene's writer does, Export writes nothing, and Clone makes no second one.
TEST_F(SceneItemLoadTest, AnObjectItsSceneCannotSaveIsRefusedByLoadCheckExportAndClone)
{
    // The last animation goes on to a new one, which goes back to the first.
    auto const lengthen = [](Tavik::Object& walker) {
        Tavik::Animation* extra = walker.getAnimationsNewItem();
        extra->getName()->set("a3332");
        extra->getAnimationStepsNewItem()
            ->getActionsNewNextAnimationChangeActionItem()
            ->setAnimationReference(walker.getAnimationsItem(0u));
        auto* next = dynamic_cast<Tavik::NextAnimationChangeAction*>(
            walker.getAnimationsItem(3331u)->getAnimationStepsItem(0u)->getActionsItem(0u));
        ASSERT_NE(next, nullptr);
        next->setAnimationReference(extra);
    };
    std::string const fits = folder.file("fits.tvo"), tooDeepFile = folder.file("walker.tvo");
    {
        Tavik::Scene made;
        Tavik::Object* walker = made.getObjectsNewItem();
        walker->getName()->set("walker");
        TavikTest::chainAnimations(*walker, 3332);
        TavikTest::writeFile(fits, Tavik::writeObjectText(*walker));
        lengthen(*walker);
        TavikTest::writeFile(tooDeepFile, Tavik::writeObjectText(*walker, TavikTest::pastEveryLimit));
    }
    std::string const tooDeep = "Object 'walker' cannot be saved: its animations go on to one another 3333 "
                                "deep, from 'a0' to 'a3332', each written inside the one before it, and a "
                                "file holds items at most 10000 levels deep!";
    int const checkTool = 4;
    editObject("blueBall", [&](Tavik::ObjectView& panel, wxDialog& dialog) {
        load(panel, tooDeepFile);
        EXPECT_EQ(prompts->messageTexts().back(),
                  "Failed to load the file!\nDetail: " + Tavik::itemsNestedTooDeeply());
        EXPECT_EQ(text(), original);
        load(panel, fits);
        clickTool(panel.getToolbar(), checkTool);
        EXPECT_EQ(prompts->messageTexts().back(), "No error detected!");

        lengthen(*panel.getModel());
        clickTool(panel.getToolbar(), checkTool);
        EXPECT_EQ(prompts->messageTexts().back(), tooDeep);
        prompts->answerFile(wxString::FromUTF8(folder.file("export.tvo")));
        clickTool(panel.getToolbar(), exportTool);
        EXPECT_EQ(prompts->messageTexts().back(), "Failed to save the file!\nDetail: " + tooDeep);
        EXPECT_FALSE(std::filesystem::exists(folder.file("export.tvo")));
        pressOk(dialog);
    });
    try {
        text();
        ADD_FAILURE() << "the scene was written";
    } catch (boost::archive::archive_exception const& e) {
        EXPECT_EQ(e.what(), tooDeep);
    }

    wxListBox* objects = section("objects")->getList();
    Strings const rows = listRows(objects);
    auto const at = std::find(rows.begin(), rows.end(), "walker");
    ASSERT_NE(at, rows.end());
    selectListRow(objects, static_cast<int>(at - rows.begin()));
    std::size_t const undoable = undoSteps();
    listButton("objects", "Clone");
    EXPECT_EQ(prompts->messageTexts().back(),
              "Object 'walker' cannot be copied: its animations go on to one another 3333 deep, from 'a0' to "
              "'a3332', each written inside the one before it, and a file holds items at most 10000 levels "
              "deep!");
    EXPECT_EQ(listRows(objects), rows);
    EXPECT_EQ(undoSteps(), undoable);
}

} // namespace
