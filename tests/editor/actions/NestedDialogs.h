#ifndef TAVIK_TESTS_NESTEDDIALOGS_H
#define TAVIK_TESTS_NESTEDDIALOGS_H

// Item dialogs of conditional actions opened one inside another, as a user
// goes down a tree of them, for both panels of conditional actions.

#include "model/archive/ActionNesting.h"
#include "tests/editor/support/EditorTest.h"

#include <wx/listbox.h>

#include <functional>

namespace EditorTest {

// From `top`, the panel of the first action of a chain made by
// TavikTest::nestConditionalActions (or its interaction twin) to the limit,
// Edit opens the next level's dialog inside the last, down to the level
// before the limit (real modal loops, one per level). There New makes a
// conditional action at the limit in the other list; in that one, New of a
// conditional action is refused with the model's message and makes nothing.
// Answers the level of the deepest panel opened.
template <class View> unsigned int newAtTheLimitIsRefused(View* top, ScriptedPrompts& prompts)
{
    unsigned int const limit = Tavik::maxActionNesting;
    unsigned int deepest = 0;
    std::function<void(View*, unsigned int)> descend = [&](View* view, unsigned int level) {
        ASSERT_NE(view, nullptr) << level;
        deepest = level;
        bool const ifBranch = level % 2 == 1;
        wxWindow* chain = ifBranch ? static_cast<wxWindow*>(view->getIfActionsSection())
                                   : static_cast<wxWindow*>(view->getElseActionsSection());
        wxWindow* other = ifBranch ? static_cast<wxWindow*>(view->getElseActionsSection())
                                   : static_cast<wxWindow*>(view->getIfActionsSection());
        if (level + 1 < limit) {
            selectListRow(ifBranch ? view->getIfActionsSection()->getList()
                                   : view->getElseActionsSection()->getList(),
                          0);
            expectDialog([&, level](wxDialog& dialog) {
                descend(findOf<View>(&dialog), level + 1);
                pressCancel(dialog);
            });
            clickButton(findByLabel(chain, "Edit"));
            return;
        }
        prompts.answerChoice(0); // the conditional kind
        expectDialog([&](wxDialog& dialog) {
            View* atLimit = findOf<View>(&dialog);
            ASSERT_NE(atLimit, nullptr);
            deepest = limit;
            prompts.answerChoice(0);
            clickButton(findByLabel(atLimit->getIfActionsSection(), "New"));
            EXPECT_EQ(atLimit->getModel()->getIfActionsCount(), 0u);
            EXPECT_TRUE(atLimit->getIfActionsSection()->getList()->IsEmpty());
            pressCancel(dialog);
        });
        clickButton(findByLabel(other, "New"));
    };
    descend(top, 1);
    EXPECT_EQ(prompts.messageTexts(), Strings{Tavik::actionsNestedTooDeeply()});
    return deepest;
}

} // namespace EditorTest

#endif
