#ifndef TAVIK_EDITOR_LISTPANELTEST_H
#define TAVIK_EDITOR_LISTPANELTEST_H

// A fixture for the panels made of list sections on one history (the object
// and interaction panels): a section's buttons are clicked by their words,
// its rows and selection are read as shown, and the toolbar's first two
// tools are Undo and Redo. The checks of sections alone serve any panel.

#include "editor/UndoManager.h"
#include "editor/list/ListSection.h"
#include "model/scene/SceneFile.h"
#include "tests/editor/support/EditorTest.h"
#include "tests/foundation/FullFileSystem.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace EditorTest {

// The words of a section's buttons.
char const* const newButton = "New";
char const* const editButton = "Edit";
char const* const deleteButton = "Delete";
char const* const upButton = "Up";
char const* const downButton = "Down";
char const* const cloneButton = "Clone";

// A click on one of the section's buttons, as the user's.
inline void clickListButton(Tavik::ListSectionBase* section, char const* button)
{
    ASSERT_NE(section, nullptr) << button;
    wxWindow* found = findByLabel(section, button);
    ASSERT_NE(found, nullptr) << section->getMember() << " " << button;
    clickButton(found);
}

// The section is titled with its member and has its buttons in the order
// New, Edit, Clone, Delete, Up, Down.
inline void expectTitledWithItsButtons(Tavik::ListSectionBase* section, std::string const& member)
{
    ASSERT_NE(section, nullptr) << member;
    EXPECT_EQ(shown(findOf<wxStaticBox>(section)->GetLabel()), member);
    Strings labels;
    for (wxButton* button : allOf<wxButton>(section))
        labels.push_back(shown(button->GetLabel()));
    EXPECT_EQ(labels, (Strings{"New", "Edit", "Clone", "Delete", "Up", "Down"})) << member;
}

// With two distinct rows in every section: Down on row 0 of each section in
// turn swaps that section's rows only and selects the moved row.
inline void expectDownMovesOnlyItsOwnSection(std::vector<Tavik::ListSectionBase*> const& sections)
{
    for (Tavik::ListSectionBase* section : sections) {
        std::vector<Strings> before;
        for (Tavik::ListSectionBase* other : sections)
            before.push_back(listRows(other->getList()));
        selectListRow(section->getList(), 0);
        clickListButton(section, downButton);
        for (std::size_t k = 0; k < sections.size(); ++k) {
            Strings expected = before[k];
            if (sections[k] == section)
                std::swap(expected[0], expected[1]);
            EXPECT_EQ(listRows(sections[k]->getList()), expected)
                << section->getMember() << " moved " << sections[k]->getMember();
        }
        EXPECT_EQ(section->getList()->GetSelection(), 1) << section->getMember();
    }
}

// How one list of a model is changed from the model's side, and the text
// each of its rows shows for a label.
template <class Model> struct ListCaseOf
{
    std::string member;
    std::function<void(Model&, unsigned int, std::string const&)> add;
    std::function<void(Model&, unsigned int, std::string const&)> change;
    std::function<void(Model&, unsigned int)> remove;
    std::function<void(Model&, unsigned int, unsigned int)> move;
    std::function<std::string(std::string const&)> row;
};

template <class Model, class View> class ListPanelTest : public GuiTest
{
protected:
    explicit ListPanelTest(Strings const& lists) : lists(lists) {}

    // The panel's section of a list.
    virtual Tavik::ListSectionBase* section(std::string const& member) const = 0;

    View* open(Tavik::UndoManagerBase<Model>* history = nullptr, bool withToolbar = true)
    {
        view = new View(frame, &model, history, withToolbar);
        return view;
    }

    wxListBox* list(std::string const& member) const { return section(member)->getList(); }
    Strings rows(std::string const& member) const { return listRows(list(member)); }
    int selection(std::string const& member) const { return list(member)->GetSelection(); }
    void select(std::string const& member, int row) { selectListRow(list(member), row); }

    // A click on a button of the member's section, as the user's.
    void press(std::string const& member, char const* button) { clickListButton(section(member), button); }

    Tavik::UndoManagerBase<Model>& history() const { return *view->getUndoManager(); }
    unsigned int undoSteps() const { return view->getUndoManager()->getNbUndoCommands(); }
    unsigned int redoSteps() const { return view->getUndoManager()->getNbRedoCommands(); }

    void undo() { clickTool(view->getToolbar(), 0); }
    void redo() { clickTool(view->getToolbar(), 1); }

    // The case's list shows a row for each label, in order, with that row
    // selected (or none).
    void expectRows(ListCaseOf<Model> const& c, Strings const& labels, int selected,
                    std::string const& step) const
    {
        Strings expected;
        for (std::string const& label : labels)
            expected.push_back(c.row(label));
        EXPECT_EQ(rows(c.member), expected) << c.member << " after " << step;
        EXPECT_EQ(selection(c.member), selected) << c.member << " after " << step;
    }

    // Every section is titled with its member and has its buttons in the
    // order New, Edit, Clone, Delete, Up, Down.
    void expectSectionsTitledWithTheirButtons() const
    {
        for (std::string const& member : lists)
            expectTitledWithItsButtons(section(member), member);
    }

    // Each of the ids names exactly one window of the panel.
    void expectOneWindowPerId(std::vector<int> const& ids) const
    {
        for (int id : ids) {
            int windows = 0;
            findWindow(view, [&](wxWindow* w) {
                windows += w->GetId() == id;
                return false;
            });
            EXPECT_EQ(windows, 1) << "id " << id;
        }
    }

    // With two rows in every list: Down on row 0 of each list in turn moves
    // only that list, one step each.
    void expectDownMovesOnlyItsOwnList()
    {
        std::vector<Tavik::ListSectionBase*> sections;
        for (std::string const& member : lists)
            sections.push_back(section(member));
        expectDownMovesOnlyItsOwnSection(sections);
        EXPECT_EQ(undoSteps(), lists.size());
    }

    // Exports that fail: one whose write fails part-way keeps the old file
    // whole and leaves nothing beside it; one into a missing folder.
    void expectFailedExportsKeepFiles(TavikTest::ScratchFolder const& folder, std::string const& ending)
    {
        std::string const target = folder.file("old" + ending);
        TavikTest::writeFile(target, "the old content");
        std::size_t const entries = TavikTest::folderEntries(folder.path).size();
        {
            TavikTest::FileSizeLimit limit(64);
            prompts->answerFile(target);
            clickTool(view->getToolbar(), 3);
        }
        EXPECT_EQ(prompts->messageTexts().back(), "Failed to write the file!");
        EXPECT_EQ(TavikTest::readFile(target), "the old content");
        EXPECT_EQ(TavikTest::folderEntries(folder.path).size(), entries); // nothing left behind
        prompts->answerFile(folder.file("no-such-folder/x" + ending));
        clickTool(view->getToolbar(), 3);
        EXPECT_EQ(prompts->messageTexts().back(), "Failed to write the file!");
    }

    // A Load of a file past the size of any scene is refused at once, with
    // its size and the limit; the item and its history stay as they were.
    void expectLargeLoadsRefused(std::string const& path, std::function<std::string()> const& itemText)
    {
        std::string const before = itemText();
        for (std::uintmax_t size : {std::uintmax_t(Tavik::maxModelFileSize) + 1, std::uintmax_t(3) << 30}) {
            TavikTest::writeSparseFile(path, size);
            prompts->answerFile(path);
            clickTool(view->getToolbar(), 2);
            EXPECT_EQ(prompts->messageTexts().back(),
                      "Failed to load the file!\nDetail: " + Tavik::modelFileTooLarge(size));
        }
        EXPECT_EQ(prompts->messageTexts().size(), 2u);
        EXPECT_EQ(itemText(), before);
        EXPECT_EQ(undoSteps(), 0u);
    }

    Strings const lists;
    Model model; // outlives the frame and the panel in it
    View* view = nullptr;
};

} // namespace EditorTest

#endif
