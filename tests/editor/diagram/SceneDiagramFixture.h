/*
 * Runs a real diagram view over a real scene, so that a test can send gestures and read the
 * outcome from the scene, the shapes and the undo history. SetUp hands the view the addresses of
 * the fixture's scene, history and dialogs, so edits by a test and by a gesture meet in the same
 * objects. When a gesture opens an item dialog, the item and its history are stored first, then
 * the modal loop blocks; the test's script runs inside that loop and edits through them with the
 * command classes. Each command returns its inverse, so an edit can be taken back.
 */
#ifndef TAVIK_SCENE_DIAGRAM_FIXTURE_H
#define TAVIK_SCENE_DIAGRAM_FIXTURE_H

// A scene diagram on a 500 by 400 client, the history it records on, and item
// dialogs that a test scripts as an author would use the real ones.

#include "tests/editor/diagram/DiagramTestSupport.h"
#include "tests/editor/support/EditorTest.h"

#include "editor/diagram/InteractionInstanceStarterShape.h"
#include "editor/diagram/ObjectInInteractionRegistrationShape.h"
#include "editor/diagram/ObjectInstanceStarterShape.h"
#include "editor/diagram/SceneDiagramDialogs.h"
#include "editor/diagram/SceneDiagramView.h"
#include "editor/UndoManager.h"

#include "model/core/NameString.h"
#include "model/core/VarExpr.h"
#include "model/media/Image.h"
#include "model/object/Object.h"
#include "model/scene/InteractionInstanceStarter.h"
#include "model/scene/ObjectInInteractionRegistration.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/Scene.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <string>
#include <vector>

namespace DiagramTest {

// An edit of one expression of an item, as its editor makes it.
template <class Item> class SetExprCommand : public Tavik::UMCommand<Item>
{
public:
    using Getter = Tavik::VarExpr* (Item::*)();
    SetExprCommand(Getter getter, std::string text) : getter(getter), text(std::move(text)) {}
    My::IPoly<Tavik::UMCommand<Item>>* execute(Item* item) override
    {
        Tavik::VarExpr* expr = (item->*getter)();
        // The old text must be copied before set() replaces it, because the inverse is built from
        // it.
        std::string const old = expr->get();
        expr->set(text);
        // The inverse has the same getter and the old text: setting "7" over "-100" returns a
        // command that sets "-100", and running that returns one that sets "7" again. It is a
        // separate heap object because tests keep the command they execute on the stack.
        return new My::Poly<Tavik::UMCommand<Item>, SetExprCommand>(new SetExprCommand(getter, old));
    }

private:
    Getter getter;
    std::string text;
};

// A registration's choice of object instance starter, as its editor makes it.
class ChooseStarterCommand : public Tavik::UMCommand<Tavik::ObjectInInteractionRegistration>
{
public:
    explicit ChooseStarterCommand(Tavik::ObjectInstanceStarter* starter) : starter(starter) {}
    My::IPoly<Tavik::UMCommand<Tavik::ObjectInInteractionRegistration>>*
    execute(Tavik::ObjectInInteractionRegistration* registration) override
    {
        // Read before the new reference is set, or the inverse would choose the same starter
        // again.
        Tavik::ObjectInstanceStarter* old = registration->getObjectInstanceStarterReference();
        registration->setObjectInstanceStarterReference(starter);
        return new My::Poly<Tavik::UMCommand<Tavik::ObjectInInteractionRegistration>, ChooseStarterCommand>(
            new ChooseStarterCommand(old));
    }

private:
    // Not owned; the starter has to outlive this command and the inverse made from it.
    Tavik::ObjectInstanceStarter* starter;
};

// Modal dialogs with Ok and Cancel; while one is open, a test's script finds
// what it edits and the history its edits go to here.
class ScriptedItemDialogs : public Tavik::SceneDiagramDialogs
{
public:
    bool runItemDialog(wxWindow* parent, wxString const& title, Tavik::ObjectInstanceStarter* item,
                       Tavik::UndoManagerBase<Tavik::ObjectInstanceStarter>* history) override
    {
        // Stored before run(), which does not return until the dialog closes; a script inside the
        // dialog would otherwise find null or the item of an earlier dialog.
        objectStarter = item;
        objectStarterHistory = history;
        return run(parent, title);
    }
    bool runItemDialog(wxWindow* parent, wxString const& title, Tavik::InteractionInstanceStarter* item,
                       Tavik::UndoManagerBase<Tavik::InteractionInstanceStarter>* history) override
    {
        interactionStarter = item;
        interactionStarterHistory = history;
        return run(parent, title);
    }
    bool runItemDialog(wxWindow* parent, wxString const& title, Tavik::ObjectInInteractionRegistration* item,
                       Tavik::UndoManagerBase<Tavik::ObjectInInteractionRegistration>* history) override
    {
        registration = item;
        registrationHistory = history;
        return run(parent, title);
    }

    // Null until a dialog of that kind first opens, and not reset when it closes, so they are
    // meant to be read while the dialog is open.
    Tavik::ObjectInstanceStarter* objectStarter = nullptr;
    Tavik::UndoManagerBase<Tavik::ObjectInstanceStarter>* objectStarterHistory = nullptr;
    Tavik::InteractionInstanceStarter* interactionStarter = nullptr;
    Tavik::UndoManagerBase<Tavik::InteractionInstanceStarter>* interactionStarterHistory = nullptr;
    Tavik::ObjectInInteractionRegistration* registration = nullptr;
    Tavik::UndoManagerBase<Tavik::ObjectInInteractionRegistration>* registrationHistory = nullptr;

private:
    static bool run(wxWindow* parent, wxString const& title)
    {
        // On the stack, as ShowModal() blocks until the dialog is ended; the buttons are its
        // children and go with it.
        wxDialog dialog(parent, wxID_ANY, title);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        buttons->Add(new wxButton(&dialog, wxID_OK, "Ok"));
        buttons->Add(new wxButton(&dialog, wxID_CANCEL, "Cancel"));
        dialog.SetSizerAndFit(buttons);
        // Only Ok gives true; Cancel gives false, which tells the caller to take the item's edits
        // back.
        return dialog.ShowModal() == wxID_OK;
    }
};

class SceneDiagramTest : public EditorTest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        host = new wxPanel(frame);
        auto* fill = new wxBoxSizer(wxVERTICAL);
        fill->Add(host, 1, wxEXPAND);
        frame->SetSizer(fill);
        frame->Layout();
        view = new Tavik::SceneDiagramView(host, &dialogs, &scene, &history);
        view->SetClientSize(500, 400);
        // A toolkit may apply a new size later, through events, so this waits for it; the pixel
        // positions in the tests hold for this size only.
        ASSERT_TRUE(EditorTest::runUntil([&] { return view->GetClientSize() == wxSize(500, 400); }));
    }

    // Positions are expression texts in scene units, not pixels. The texts are set directly,
    // without a command, so the history stays empty. A null object leaves the starter without a
    // class.
    Tavik::ObjectInstanceStarter* addStarter(std::string const& name, std::string const& x,
                                             std::string const& y, Tavik::Object* object = nullptr)
    {
        Tavik::ObjectInstanceStarter* starter = scene.getObjectInstanceStartersNewItem();
        starter->getName()->set(name);
        starter->getShapeX()->set(x);
        starter->getShapeY()->set(y);
        if (object)
            starter->setObjectReference(object);
        return starter;
    }

    // Makes one registration for each entry of the list, in its order, so entry j is the one
    // line(c, j) finds; an empty list gives a starter without lines.
    Tavik::InteractionInstanceStarter*
    addInteractionStarter(std::string const& name, std::string const& x, std::string const& y,
                          std::vector<Tavik::ObjectInstanceStarter*> registered)
    {
        Tavik::InteractionInstanceStarter* starter = scene.getInteractionInstanceStartersNewItem();
        starter->getName()->set(name);
        starter->getShapeX()->set(x);
        starter->getShapeY()->set(y);
        for (Tavik::ObjectInstanceStarter* object : registered)
            starter->getObjectInInteractionRegistrationsNewItem()->setObjectInstanceStarterReference(object);
        return starter;
    }

    // An object class whose icon is a picture of the given colours.
    Tavik::Object* addIconClass(std::string const& name, unsigned int width, unsigned int height,
                                unsigned char r, unsigned char g, unsigned char b)
    {
        Tavik::Object* object = scene.getObjectsNewItem();
        object->getName()->set(name);
        Tavik::Image* image = object->getImagesNewItem();
        std::vector<unsigned char> rgb(width * height * 3);
        // Three bytes a pixel, so the size is a multiple of 3 and p + 2 stays in range; 100 by 60
        // gives 18000 bytes.
        for (size_t p = 0; p < rgb.size(); p += 3) {
            rgb[p] = r;
            rgb[p + 1] = g;
            rgb[p + 2] = b;
        }
        image->readRGBdata(rgb.data(), width, height);
        object->setIconImageReference(image);
        return object;
    }

    // Looks the shape up at each call, since clone, delete and undo shift the indexes: after a
    // clone of starter 0, index 1 is the copy. The index must be below the number of shapes.
    Tavik::ObjectInstanceStarterShape* objectShape(int i) const
    {
        return view->getObjectInstanceStarterShapes()[i];
    }
    Tavik::InteractionInstanceStarterShape* interactionShape(int c) const
    {
        return view->getInteractionInstanceStarterShapes()[c];
    }
    Tavik::ObjectInInteractionRegistrationShape* line(int c, int j) const
    {
        return interactionShape(c)->objectInInteractionRegistrationShapes[j];
    }
    // Fractions are cut off, so the point can lie up to a pixel from the true centre.
    static wxPoint centre(Tavik::Shape* shape)
    {
        return wxPoint(static_cast<int>(shape->GetX()), static_cast<int>(shape->GetY()));
    }
    static wxPoint middle(Tavik::LineShape* line)
    {
        // GetEnds() fills both points; halfway between them is a spot on the line away from the
        // shapes at its ends.
        wxRealPoint a, b;
        line->GetEnds(&a, &b);
        return wxPoint(static_cast<int>((a.x + b.x) / 2), static_cast<int>((a.y + b.y) / 2));
    }

    Tavik::Scene scene;
    Tavik::UndoManager<Tavik::Scene> history{-1};
    ScriptedItemDialogs dialogs;
    wxPanel* host = nullptr;
    Tavik::SceneDiagramView* view = nullptr;
};

} // namespace DiagramTest

#endif
