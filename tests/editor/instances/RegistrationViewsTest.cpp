// The registration of an object instance in an interaction instance: edited
// in the interaction starter's list and in its own panel, with its starter
// choice, its three mappings and the collision layer choice of each port;
// every choice is a step, and values are checked in the scope shown.

#include "editor/instances/InteractionInstanceStarterView.h"
#include "editor/list/ItemDialog.h"
#include "model/interaction/CollisionLayerPort.h"
#include "model/interaction/Influence.h"
#include "model/interaction/InfluencePort.h"
#include "model/interaction/Interaction.h"
#include "model/interaction/PropertyPort.h"
#include "model/media/CollisionLayer.h"
#include "model/object/Object.h"
#include "model/object/Property.h"
#include "model/scene/Scene.h"
#include "tests/editor/instances/RegistrationTest.h"
#include "tests/editor/support/EditorTest.h"
#include "tests/editor/support/ListPanelTest.h"

#include "foundation/Exception.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

using namespace EditorTest;
using namespace Tavik;

namespace {

// The names an expression value view offers and checks against.
Strings scopeOf(wxWindow* view)
{
    Strings names;
    // The cast gives null both for a window without a validator and for one whose validator is of
    // another class, so each of these reads as an empty list, just like a validator that holds no
    // names.
    auto* validator = dynamic_cast<VarExprViewValidator*>(view->GetValidator());
    if (validator)
        for (unsigned int i = 0; i < validator->getNames().getSize(); ++i)
            names.push_back(validator->getNames()[i]);
    return names;
}

// Extends the base scene so that the two starters lead to different objects: s1 to ball, with the
// properties "mass" and "size" and the layer "hull", and s2 to box, with the property "w". The
// interaction "bounce" has one influence, one property port and one collision layer port, so its
// mappings have a single key each. The names differ throughout, so an expected row or scope shows
// which object or interaction it came from.
class RegistrationViewsTest : public RegistrationTest
{
protected:
    void SetUp() override
    {
        // Has to come first: it creates ball and s2, which the lines below dereference.
        RegistrationTest::SetUp();
        ball->getPropertiesNewItem()->getName()->set("mass");
        ball->getPropertiesNewItem()->getName()->set("size");
        ball->getCollisionLayersNewItem()->getName()->set("hull");
        box = scene.getObjectsNewItem();
        box->getName()->set("box");
        box->getPropertiesNewItem()->getName()->set("w");
        bounce = scene.getInteractionsNewItem();
        bounce->getName()->set("bounce");
        bounce->getInfluencesNewItem()->getName()->set("hit");
        bounce->getPropertyPortsNewItem()->getName()->set("m");
        bounce->getCollisionLayerPortsNewItem()->getName()->set("body");
        // The base leaves s2 without an object. In a starter choice entry 0 is empty, 1 is s1 and
        // 2 is s2, so from here on choosing entry 2 means switching to box.
        s2->setObjectReference(box);
        b1 = scene.getInteractionInstanceStartersNewItem();
        b1->getName()->set("b1");
        b1->setInteractionReference(bounce);
    }

    Object* box = nullptr;
    Interaction* bounce = nullptr;
    InteractionInstanceStarter* b1 = nullptr;
};

TEST_F(RegistrationViewsTest, TheCollisionLayerChoiceOffersTheBuiltInLayersThenTheObjectsAndEachChoiceIsAStep)
{
    ObjectInInteractionRegistration* registration = b1->getObjectInInteractionRegistrationsNewItem();
    // Set on the model before the panel exists, so it is not a recorded step: the first layer
    // choice below brings the undo count to 1, not 2.
    registration->setObjectInstanceStarterReference(s1);
    auto* view = new ObjectInInteractionRegistrationView(frame, registration, nullptr, true);
    auto* layers = view->getCollisionLayerPortAssignationMapping();
    EXPECT_EQ(layers->getList()->GetId(), 5);
    EXPECT_EQ(listRows(layers->getList()), Strings{"body"});
    // A mapping built with keys starts with its first key selected, which is why the value view
    // can be asked for below without selecting a row.
    EXPECT_EQ(layers->getList()->GetSelection(), 0);
    auto* layerView = layers->getShownValueView();
    ASSERT_EQ(layerView, layers->getValueView(0));
    // The nested view has no Undo of its own; its choices are recorded in the surrounding panel's
    // history, whose toolbar takes them back below.
    EXPECT_EQ(layerView->getToolbar(), nullptr);
    wxChoice* choice = layerView->getCollisionLayerChoice();
    EXPECT_EQ(choiceEntries(choice), (Strings{"", "<imageBox>", "<default>", "hull"}));
    EXPECT_EQ(choice->GetSelection(), 0);

    // Looked up once by its port and then read after each choice and Undo, which change this same
    // object in place.
    auto* wrapper =
        registration->getCollisionLayerPortAssignationMappingValue(bounce->getCollisionLayerPortsItem(0));
    // Entry 2 is "<default>", the object's built-in default layer; entry 3, after the built-in
    // ones, is the object's own first layer, "hull".
    selectChoice(choice, 2);
    EXPECT_EQ(wrapper->getCollisionLayerReference(), ball->defaultCollisionLayer.get());
    EXPECT_EQ(view->getUndoManager()->getNbUndoCommands(), 1u);
    selectChoice(choice, 3);
    EXPECT_EQ(wrapper->getCollisionLayerReference(), ball->getCollisionLayersItem(0));
    // Two choices were made, so the first Undo goes from "hull" back to entry 2 and the second
    // back to no layer, with the control following the model each time.
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(choice->GetSelection(), 2);
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(wrapper->getCollisionLayerReference(), nullptr);
    EXPECT_EQ(choice->GetSelection(), 0);

    // A layer added to the object comes after the built-in ones; another
    // starter, whose object has no layers of its own, rebuilds the choice.
    ball->getCollisionLayersNewItem(0)->getName()->set("feet");
    EXPECT_EQ(choiceEntries(choice), (Strings{"", "<imageBox>", "<default>", "feet", "hull"}));
    // The new object is box, so "feet" and "hull" both go. The test keeps reading the same
    // wxChoice pointer, so the entries must be refilled in place; replacing the control would
    // leave the pointer dangling.
    selectChoice(view->getStarterChoice(), 2);
    EXPECT_EQ(choiceEntries(choice), (Strings{"", "<imageBox>", "<default>"}));
    EXPECT_TRUE(prompts->asked.empty());
}

TEST_F(RegistrationViewsTest, ANewRegistrationIsCheckedInItsDialogAndRecordedAsOneStep)
{
    auto* starterView = new InteractionInstanceStarterView(frame, b1, nullptr, true);
    // No history was passed in, so the steps are counted in the one the panel itself provides,
    // which its toolbar also drives.
    UndoManagerBase<InteractionInstanceStarter>* history = starterView->getUndoManager();
    ListSectionBase* registrations = starterView->getObjectInInteractionRegistrations();
    wxListBox* rows = registrations->getList();
    expectTitledWithItsButtons(registrations, "objectInInteractionRegistrations");
    // The handler must be in place before the click below opens the dialog; it runs during that
    // click, so its results can be checked right after it.
    expectDialog([&](wxDialog& dialog) {
        auto* view = findOf<ObjectInInteractionRegistrationView>(&dialog);
        ASSERT_NE(view, nullptr);
        for (char const* title : {"Object influence port <- Interaction influence",
                                  "Interaction property port <- Object property",
                                  "Interaction collision layer port <- Object collision layer"})
            EXPECT_NE(findByLabel(view, title), nullptr) << title;
        // The influence keys come from the chosen starter's object, so there are none yet. The
        // property port keys come from b1's interaction, so "m" is there from the start.
        EXPECT_EQ(view->getObjectInfluencePortValueMapping()->getList()->GetCount(), 0u);
        EXPECT_EQ(listRows(view->getInteractionPropertyPortValueMapping()->getList()), Strings{"m"});
        // An influence value may use the interaction's influences, here just "hit". "hit+mass" is
        // refused although "mass" is a property of ball, because properties belong to the scope of
        // the property ports; "hit*2" passes.
        registerS1(dialog, view, "hit+mass", "hit*2",
                   [](VarExprView* value) { EXPECT_EQ(scopeOf(value), Strings{"hit"}); });
    });
    clickListButton(registrations, newButton);
    expectRefusedNoStarterThenIp();
    EXPECT_EQ(dialogTitles(), Strings{"New <ObjectInInteractionRegistration> item"});
    EXPECT_EQ(listRows(rows), Strings{"instance s1(ball)"});
    // The starter choice, the typed values and the two refusals inside the dialog add no steps of
    // their own to the panel's history.
    EXPECT_EQ(history->getNbUndoCommands(), 1u);

    clickTool(starterView->getToolbar(), 0);
    EXPECT_EQ(b1->getObjectInInteractionRegistrationsCount(), 0u);
    EXPECT_EQ(rows->GetCount(), 0u);
    clickTool(starterView->getToolbar(), 1);
    // Asserted rather than expected, because the next line reads item 0. The item is fetched after
    // the Redo, and its "hit*2" shows that the value came back with the registration.
    ASSERT_EQ(b1->getObjectInInteractionRegistrationsCount(), 1u);
    ObjectInInteractionRegistration* registration = b1->getObjectInInteractionRegistrationsItem(0);
    EXPECT_EQ(registration->getObjectInfluencePortValueMappingValue(ball->getInfluencePortsItem(0))->get(),
              "hit*2");

    // One Edit dialog is one step, however many choices it made.
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Edit <objectInInteractionRegistrations> item");
        auto* view = findOf<ObjectInInteractionRegistrationView>(&dialog);
        // Three choices that end at s2: on Ok the outer history goes from 1 to 2, whatever
        // happened in between.
        selectChoice(view->getStarterChoice(), 2);
        selectChoice(view->getStarterChoice(), 0);
        selectChoice(view->getStarterChoice(), 2);
        pressOk(dialog);
    });
    selectListRow(rows, 0);
    clickListButton(registrations, editButton);
    EXPECT_EQ(listRows(rows), Strings{"instance s2(box)"});
    EXPECT_EQ(history->getNbUndoCommands(), 2u);
    // While box or no starter was chosen, "ip" was not a key of the mapping, yet Undo must bring
    // back its value as well as the starter. The pointer taken before the edit is still used, so
    // the edit and its Undo work on the same registration.
    clickTool(starterView->getToolbar(), 0);
    EXPECT_EQ(listRows(rows), Strings{"instance s1(ball)"});
    EXPECT_EQ(registration->getObjectInfluencePortValueMappingValue(ball->getInfluencePortsItem(0))->get(),
              "hit*2");

    // A registration without a starter reads so.
    b1->getObjectInInteractionRegistrationsNewItem();
    // This item was added straight to the model, without the panel's button, and the list still
    // shows it.
    EXPECT_EQ(listRows(rows), (Strings{"instance s1(ball)", "instance of <None>"}));
}

TEST_F(RegistrationViewsTest, ClonesDeletionsAndMovesOfRegistrationsAreOneStepEach)
{
    // Both registrations exist before the panel is built, so its history starts empty and the
    // counts below cover the button clicks alone.
    b1->getObjectInInteractionRegistrationsNewItem()->setObjectInstanceStarterReference(s1);
    b1->getObjectInInteractionRegistrationsNewItem()->setObjectInstanceStarterReference(s2);
    auto* starterView = new InteractionInstanceStarterView(frame, b1, nullptr, true);
    UndoManagerBase<InteractionInstanceStarter>* history = starterView->getUndoManager();
    ListSectionBase* registrations = starterView->getObjectInInteractionRegistrations();
    wxListBox* rows = registrations->getList();
    // With rows present at construction, the last one starts selected, so the test has to select
    // row 0 itself before cloning.
    EXPECT_EQ(rows->GetSelection(), 1);

    selectListRow(rows, 0);
    // The clone goes in right after its source and becomes selected: s1 stays at row 0, its clone
    // takes row 1 and s2 moves to row 2.
    clickListButton(registrations, cloneButton);
    EXPECT_EQ(listRows(rows), (Strings{"instance s1(ball)", "instance s1(ball)", "instance s2(box)"}));
    EXPECT_EQ(rows->GetSelection(), 1);
    clickListButton(registrations, downButton);
    EXPECT_EQ(rows->GetSelection(), 2);
    // After the move down, index 2 holds the clone. Up then returns it to row 1 with the selection
    // on it, so the deletion below hits the clone.
    ObjectInInteractionRegistration* last = b1->getObjectInInteractionRegistrationsItem(2);
    clickListButton(registrations, upButton);
    // The answer has to be queued before the click, since deleting asks for confirmation.
    prompts->answerMessage(wxYES);
    clickListButton(registrations, deleteButton);
    // Clone, down, up and delete make four steps; selecting a row is not one.
    EXPECT_EQ(history->getNbUndoCommands(), 4u);
    EXPECT_EQ(listRows(rows), (Strings{"instance s1(ball)", "instance s2(box)"}));
    EXPECT_EQ(b1->getObjectInInteractionRegistrationsItem(0)->getObjectInstanceStarterReference(), s1);
    // The original and its clone give the same row text, so only the pointer tells which of them
    // was deleted.
    EXPECT_NE(b1->getObjectInInteractionRegistrationsItem(0), last);

    for (int i = 0; i < 4; ++i)
        clickTool(starterView->getToolbar(), 0);
    EXPECT_EQ(listRows(rows), (Strings{"instance s1(ball)", "instance s2(box)"}));
    // Three Redos repeat clone, down and up but not the deletion, which leaves the clone at index
    // 1. It must be the very object seen before, not a fresh copy.
    for (int i = 0; i < 3; ++i)
        clickTool(starterView->getToolbar(), 1);
    EXPECT_EQ(b1->getObjectInInteractionRegistrationsItem(1), last);
    // One question in total: the Undos and Redos above ask nothing.
    EXPECT_EQ(prompts->messageTexts(), Strings{"Really delete?"});
}

// The property values may use the properties of the object chosen now.
TEST_F(RegistrationViewsTest, ThePropertyNamesOfferedFollowTheChosenStartersObject)
{
    ObjectInInteractionRegistration* registration = b1->getObjectInInteractionRegistrationsNewItem();
    auto* view = new ObjectInInteractionRegistrationView(frame, registration, nullptr, true);
    auto* properties = view->getInteractionPropertyPortValueMapping();
    EXPECT_EQ(properties->getList()->GetId(), 4);
    // The key "m" belongs to the interaction, so a value view is shown even without a starter; its
    // scope is empty because there is no object to take properties from.
    ASSERT_NE(properties->getShownValueView(), nullptr);
    EXPECT_EQ(scopeOf(properties->getShownValueView()), Strings{});
    selectChoice(view->getStarterChoice(), 1);
    EXPECT_EQ(scopeOf(properties->getShownValueView()), (Strings{"mass", "size"}));
    // Changed on the model and not through the panel, so it is no step in the panel's history: the
    // Undo below takes back the starter choice, and s1 keeps box.
    s1->setObjectReference(box);
    EXPECT_EQ(scopeOf(properties->getShownValueView()), Strings{"w"});
    clickTool(view->getToolbar(), 0); // the starter choice is a step like any other
    EXPECT_EQ(registration->getObjectInstanceStarterReference(), nullptr);
    EXPECT_EQ(scopeOf(properties->getShownValueView()), Strings{});

    // A value out of that scope is refused with its path.
    selectChoice(view->getStarterChoice(), 2);
    // The choice above is s2, whose object box offers just "w", so "mass" is out of scope. Box has
    // no influence ports and a starter is set, which leaves 'm' as the value to be refused.
    typeText(properties->getShownValueView()->getTextCtrl(), "mass");
    // The validator is given the registration and not the panel, so the typed text must already
    // have reached the model. No window takes this validator over, so the test owns it and frees
    // it.
    std::unique_ptr<wxValidator> validator(
        EditorOf<ObjectInInteractionRegistration>::validator(registration));
    EXPECT_FALSE(validator->Validate(frame));
    ASSERT_EQ(prompts->messageTexts().size(), 1u);
    EXPECT_TRUE(startsWith(prompts->messageTexts()[0], "<interactionPropertyPortValueMapping>['m']::"))
        << prompts->messageTexts()[0];
}

// The scene diagram's connection of an object instance starter to an
// interaction instance starter.
TEST_F(RegistrationViewsTest, TheDiagramsNewRegistrationDialogStartsWithItsStarter)
{
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "New <ObjectInInteractionRegistration> item");
        auto* view = findOf<ObjectInInteractionRegistrationView>(&dialog);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getStarterChoice()->GetSelection(), 2);
        // Ok passes at once: the starter is preset, box has no influence ports to fill, and the
        // initial value of "m" is accepted.
        pressOk(dialog);
    });
    EXPECT_EQ(InteractionInstanceStarterView::newObjectInInteractionRegistration(frame, b1, s2), 0);
    ASSERT_EQ(b1->getObjectInInteractionRegistrationsCount(), 1u);
    EXPECT_EQ(b1->getObjectInInteractionRegistrationsItem(0)->getObjectInstanceStarterReference(), s2);

    expectDialog([&](wxDialog& dialog) { pressCancel(dialog); });
    // Cancel answers -1 and leaves the count at 1, where the Ok above answered 0 and added the
    // registration.
    EXPECT_EQ(InteractionInstanceStarterView::newObjectInInteractionRegistration(frame, b1, s1), -1);
    EXPECT_EQ(b1->getObjectInInteractionRegistrationsCount(), 1u);

    // A dialog that fails passes its failure on and leaves neither the
    // registration nor anything it held behind.
    auto failing = [](wxString const&, ObjectInInteractionRegistration*) -> bool {
        throw My::Exception("broken");
    };
    EXPECT_THROW(InteractionInstanceStarterView::newObjectInInteractionRegistration(frame, b1, s1, failing),
                 My::Exception);
    EXPECT_EQ(b1->getObjectInInteractionRegistrationsCount(), 1u);
}

TEST_F(RegistrationViewsTest, TheInteractionStarterPanelShowsItsInteractionParametersAndShapes)
{
    // Added before the panel is built, so "k" is there as its first key, already selected and with
    // its value view shown.
    bounce->getGenericParamsNewItem()->getName()->set("k");
    auto* view = new InteractionInstanceStarterView(frame, b1, nullptr, true);
    EXPECT_EQ(view->getInteractionChoice()->GetId(), 2);
    EXPECT_EQ(choiceEntries(view->getInteractionChoice()), (Strings{"", "bounce"}));
    EXPECT_EQ(view->getInteractionChoice()->GetSelection(), 1);
    auto* mapping = view->getGenericParamConfigMapping();
    EXPECT_EQ(listRows(mapping->getList()), Strings{"k (default: 0)"});
    EXPECT_EQ(mapping->getShownValueView(), mapping->getValueView(0));
    // Asserted because the rows are indexed below. Row 1 is shapeY, and its Edit button has the id
    // 11.
    ASSERT_EQ(view->getShapeRows().size(), 2u);
    EXPECT_NE(findById(view->getShapeRows()[0], 10), nullptr);
    EXPECT_NE(findById(view->getShapeRows()[1], 11), nullptr);

    // Choosing none, then the interaction again, and a shape: one step each.
    setChecked(mapping->getShownValueView()->getDefaultUsedEditor()->getCheckBox(), false);
    selectChoice(view->getInteractionChoice(), 0);
    EXPECT_EQ(mapping->getList()->GetCount(), 0u);
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Edit <shapeY>");
        typeText(findOf<VarExprView>(&dialog)->getTextCtrl(), "-3");
        pressOk(dialog);
    });
    clickButton(findById(view->getShapeRows()[1], 11));
    EXPECT_EQ(shown(view->getShapeRows()[1]->getValueField()->GetLabel()), "-3");
    // The three steps are the checkbox, the empty interaction choice and the shapeY dialog.
    EXPECT_EQ(view->getUndoManager()->getNbUndoCommands(), 3u);
    // Undo runs backwards: shapeY returns to "0", then bounce is chosen again, and that makes "k"
    // a valid key once more before the checkbox step, which needs it, is taken back. Hence no
    // message is shown.
    for (int i = 0; i < 3; ++i)
        clickTool(view->getToolbar(), 0);
    EXPECT_TRUE(prompts->asked.empty());
    EXPECT_EQ(b1->getShapeY()->get(), "0");
    EXPECT_EQ(b1->getInteractionReference(), bounce);
    EXPECT_TRUE(
        b1->getGenericParamConfigMappingValue(bounce->getGenericParamsItem(0))->getDefaultUsed()->get());
}

} // namespace
