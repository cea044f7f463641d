#ifndef TAVIK_EDITOR_REGISTRATIONTEST_H
#define TAVIK_EDITOR_REGISTRATIONTEST_H

// What the tests of the two kinds of registration (of an object instance in
// the system and in an interaction instance) start from: a scene with the
// object "ball", which has the influence port "ip", its instance starter
// "s1", and a second starter "s2"; and a new registration's dialog as a
// user fills it in.

#include "editor/items/VarExprView.h"
#include "model/interaction/InfluencePort.h"
#include "model/object/Object.h"
#include "model/scene/Scene.h"
#include "tests/editor/support/EditorTest.h"

#include <wx/choice.h>
#include <wx/listbox.h>

#include <functional>
#include <string>

namespace EditorTest {

class RegistrationTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ball = scene.getObjectsNewItem();
        ball->getName()->set("ball");
        ball->getInfluencePortsNewItem()->getName()->set("ip");
        s1 = scene.getObjectInstanceStartersNewItem();
        s1->getName()->set("s1");
        s1->setObjectReference(ball);
        s2 = scene.getObjectInstanceStartersNewItem();
        s2->getName()->set("s2");
    }

    // In a new registration's dialog: Ok without a starter, refused; the
    // starter s1, whose port "ip" is the only key; a value of "ip" out of its
    // scope (seen first by `checkScope`), refused; then `inScope` and Ok.
    template <class View>
    void registerS1(wxDialog& dialog, View* view, std::string const& outOfScope, std::string const& inScope,
                    std::function<void(Tavik::VarExprView*)> const& checkScope)
    {
        pressOk(dialog);
        EXPECT_TRUE(dialog.IsShown());
        selectChoice(view->getStarterChoice(), 1);
        auto* influences = view->getObjectInfluencePortValueMapping();
        EXPECT_EQ(listRows(influences->getList()), Strings{"ip"});
        selectListRow(influences->getList(), 0);
        Tavik::VarExprView* value = influences->getShownValueView();
        ASSERT_NE(value, nullptr);
        checkScope(value);
        typeText(value->getTextCtrl(), outOfScope);
        pressOk(dialog);
        EXPECT_TRUE(dialog.IsShown());
        typeText(value->getTextCtrl(), inScope);
        pressOk(dialog);
    }

    // The two refusals of registerS1, as the message boxes told them.
    void expectRefusedNoStarterThenIp() const
    {
        Strings const messages = prompts->messageTexts();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0], "<objectInstanceStarterReference>::Undefined value is not allowed!");
        EXPECT_TRUE(startsWith(messages[1], "<objectInfluencePortValueMapping>['ip']::")) << messages[1];
    }

    Tavik::Scene scene;
    Tavik::Object* ball = nullptr;
    Tavik::ObjectInstanceStarter* s1 = nullptr;
    Tavik::ObjectInstanceStarter* s2 = nullptr;
};

} // namespace EditorTest

#endif
