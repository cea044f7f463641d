// The first game of the help page (docs/index.html) and the example it
// builds (examples/dodge): what the page tells the reader to type is what the
// example holds, the pictures it loads are the example's, the dialogs show
// what the page says they show, its sample messages are the ones the
// editor's windows give, and the game checks and plays.

#include "tests/docs/DocsPage.h"

#include "examples/ExampleScenes.h"

#include "editor/interaction/InteractionView.h"
#include "editor/items/NameStringView.h"
#include "editor/items/VarExprView.h"
#include "editor/list/ListSection.h"
#include "editor/media/AnimationView.h"
#include "editor/media/ImageBox.h"
#include "editor/media/ImageView.h"
#include "editor/object/ObjectView.h"
#include "editor/scene/SceneView.h"
#include "tests/editor/support/EditorTest.h"
#include "tests/editor/support/ScreenInput.h"

#include "model/media/Animation.h"
#include "model/media/AnimationStep.h"
#include "model/media/Image.h"
#include "model/scene/SceneFile.h"
#include "runtime/ObjectInstance.h"
#include "runtime/SceneInput.h"
#include "runtime/SceneRunner.h"

#include "foundation/Exception.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace DocsPage;
using namespace Tavik;

namespace {

std::string const walkthrough = element(page("index.html"), "section", "first-game");

// What a reader types: each name, and each expression that is not the one a
// new item starts with.
class Typed
{
public:
    explicit Typed(Scene& scene)
    {
        Scene const fresh;
        expression(scene.getWidth(), fresh.getWidth());
        expression(scene.getHeight(), fresh.getHeight());
        expression(scene.getFramesPerSecond(), fresh.getFramesPerSecond());
        expression(scene.getX(), fresh.getX());
        expression(scene.getY(), fresh.getY());
        for (unsigned int i = 0; i < scene.getObjectsCount(); ++i)
            object(scene.getObjectsItem(i));
        for (unsigned int i = 0; i < scene.getInteractionsCount(); ++i)
            interaction(scene.getInteractionsItem(i));
        ObjectInstanceStarter const freshStarter;
        for (unsigned int i = 0; i < scene.getObjectInstanceStartersCount(); ++i) {
            ObjectInstanceStarter* s = scene.getObjectInstanceStartersItem(i);
            names.insert(s->getName()->get());
            expression(s->getShapeX(), freshStarter.getShapeX());
            expression(s->getShapeY(), freshStarter.getShapeY());
        }
        for (unsigned int i = 0; i < scene.getInteractionInstanceStartersCount(); ++i) {
            InteractionInstanceStarter* s = scene.getInteractionInstanceStartersItem(i);
            names.insert(s->getName()->get());
            for (unsigned int r = 0; r < s->getObjectInInteractionRegistrationsCount(); ++r) {
                ObjectInInteractionRegistration* reg = s->getObjectInInteractionRegistrationsItem(r);
                Object* o = reg->getObjectInstanceStarterReference()->getObjectReference();
                for (unsigned int p = 0; p < o->getInfluencePortsCount(); ++p)
                    port(reg->getObjectInfluencePortValueMappingValue(o->getInfluencePortsItem(p)));
            }
        }
        System* system = scene.getSystem();
        for (unsigned int r = 0; r < system->getObjectInSystemRegistrationsCount(); ++r) {
            ObjectInSystemRegistration* reg = system->getObjectInSystemRegistrationsItem(r);
            Object* o = reg->getObjectInstanceStarterReference()->getObjectReference();
            for (unsigned int p = 0; p < o->getInfluencePortsCount(); ++p)
                port(reg->getObjectInfluencePortValueMappingValue(o->getInfluencePortsItem(p)));
        }
    }

    std::set<std::string> names;

private:
    void expression(VarExpr const* value, VarExpr const* fresh)
    {
        if (value->get() != fresh->get())
            names.insert(value->get());
    }
    void port(VarExpr const* value)
    {
        if (value->get() != VarExpr().get())
            names.insert(value->get());
    }
    void object(Object* o)
    {
        Object const fresh;
        names.insert(o->getName()->get()); // images are named by Browse, after their file
        for (unsigned int i = 0; i < o->getAnimationsCount(); ++i)
            names.insert(o->getAnimationsItem(i)->getName()->get());
        for (unsigned int i = 0; i < o->getLocalVarsCount(); ++i) {
            names.insert(o->getLocalVarsItem(i)->getName()->get());
            names.insert(o->getLocalVarsItem(i)->getStartValue()->get());
        }
        for (unsigned int i = 0; i < o->getInfluencePortsCount(); ++i)
            names.insert(o->getInfluencePortsItem(i)->getName()->get());
        for (unsigned int i = 0; i < o->getBeforeEachStepActionsCount(); ++i) {
            auto* change = dynamic_cast<VarChangeAction*>(o->getBeforeEachStepActionsItem(i));
            ASSERT_TRUE(change); // the walkthrough sets variables only
            names.insert(change->getValue()->get());
        }
        EXPECT_EQ(0u, o->getAfterEachStepActionsCount());
        expression(o->getDisplayX(), fresh.getDisplayX());
        expression(o->getDisplayY(), fresh.getDisplayY());
        expression(o->getDisplayXScale(), fresh.getDisplayXScale());
        expression(o->getDisplayYScale(), fresh.getDisplayYScale());
        expression(o->getDisplayRotation(), fresh.getDisplayRotation());
        expression(o->getDisplayOpacity(), fresh.getDisplayOpacity());
        expression(o->getSoundVolume(), fresh.getSoundVolume());
    }
    void interaction(Interaction* i)
    {
        names.insert(i->getName()->get());
        for (unsigned int k = 0; k < i->getCollisionLayerPortsCount(); ++k)
            names.insert(i->getCollisionLayerPortsItem(k)->getName()->get());
        for (unsigned int k = 0; k < i->getInfluencesCount(); ++k) {
            names.insert(i->getInfluencesItem(k)->getName()->get());
            names.insert(i->getInfluencesItem(k)->getOtherReceivedValue()->get());
        }
    }
};

Scene& dodge()
{
    static Scene scene;
    static bool built = false;
    if (!built) {
        loadSceneFile(std::string(TAVIK_SOURCE_DIR) + "/examples/dodge/data", scene);
        built = true;
    }
    return scene;
}

std::string checkText(Scene const& scene)
{
    try {
        scene.check();
    } catch (My::Exception const& e) {
        return e.what();
    }
    return "";
}

ObjectInstance& instance(SceneRunner& runner, std::string const& name)
{
    for (unsigned int i = 0; i < runner.objectInstances.getSize(); ++i)
        if (runner.objectInstances[i].name == name)
            return runner.objectInstances[i];
    throw My::Exception("no instance " + name);
}

SceneInput key(KeyboardEvent::KeyCodePosition code, int down)
{
    SceneInput input;
    input.keyboardEvents.add(KeyboardEvent(code, down));
    return input;
}

} // namespace

// Every <kbd> of the walkthrough is typed into the example, and everything
// typed into the example is a <kbd> of the walkthrough.
TEST(DocsWalkthrough, WhatThePageHasTypedIsTheExample)
{
    std::vector<std::string> const onPage = texts(walkthrough, "kbd");
    ASSERT_FALSE(onPage.empty());
    std::set<std::string> const typed = Typed(dodge()).names;
    for (std::string const& text : onPage)
        EXPECT_EQ(1u, typed.count(text)) << "the page has '" << text << "' typed, the example has not";
    std::set<std::string> const shown(onPage.begin(), onPage.end());
    for (std::string const& text : typed)
        EXPECT_EQ(1u, shown.count(text)) << "the example has '" << text << "', the page never has it typed";
}

// The committed example is the builder's (examples test), and the pictures
// the reader loads are the example's pictures.
TEST(DocsWalkthrough, PicturesTheReaderLoadsAreTheExamples)
{
    Scene built;
    TavikExamples::buildDodge(built);
    EXPECT_TRUE(writeSceneText(built) == writeSceneText(dodge()));
    std::set<std::string> files;
    for (auto const& file : TavikExamples::dodgePictureFiles()) {
        EXPECT_TRUE(readFile(docsDir + "dodge/" + file.first) == file.second)
            << "docs/dodge/" << file.first << " is not what make-examples writes";
        EXPECT_NE(std::string::npos, walkthrough.find("dodge/" + file.first)) << file.first;
        files.insert(file.first);
    }
    // Browse names an image after its file
    for (unsigned int i = 0; i < dodge().getObjectsCount(); ++i) {
        Object* o = dodge().getObjectsItem(i);
        for (unsigned int k = 0; k < o->getImagesCount(); ++k)
            EXPECT_EQ(1u, files.count(o->getImagesItem(k)->getName()->get() + ".bmp"));
    }
}

// The editor's windows as the reader meets them: a scene panel on a scene,
// its dialogs opened by their buttons, and the messages they show.
class WalkthroughOnScreen : public EditorTest::GuiTest
{
protected:
    void TearDown() override { EditorTest::GuiTest::TearDown(); } // the panel goes with the frame

    SceneView* open()
    {
        view = new SceneView(frame, &scene, nullptr, true);
        frame->Layout();
        EditorTest::flushEvents();
        return view;
    }

    // A list section of a window by its list's name, and a click on one of its buttons.
    static ListSectionBase* section(wxWindow* root, std::string const& member)
    {
        return EditorTest::findOf<ListSectionBase>(
            root, [&](ListSectionBase* s) { return s->getMember() == member; });
    }
    static void press(wxWindow* root, std::string const& member, char const* button)
    {
        ListSectionBase* list = section(root, member);
        ASSERT_NE(list, nullptr) << member;
        wxWindow* found = EditorTest::findByLabel(list, button);
        ASSERT_NE(found, nullptr) << member << " " << button;
        EditorTest::clickButton(found);
    }
    static void selectRow(wxWindow* root, std::string const& member, std::string const& row)
    {
        ListSectionBase* list = section(root, member);
        ASSERT_NE(list, nullptr) << member;
        Strings const rows = EditorTest::listRows(list->getList());
        auto const at = std::find_if(rows.begin(), rows.end(),
                                     [&](std::string const& r) { return r == row || r.rfind(row + " ", 0) == 0; });
        ASSERT_NE(at, rows.end()) << "no row " << row << " in " << member;
        EditorTest::selectListRow(list->getList(), static_cast<int>(at - rows.begin()));
    }
    static void rename(wxDialog& dialog, std::string const& name)
    {
        auto* editor = EditorTest::findOf<NameStringView>(&dialog);
        ASSERT_NE(editor, nullptr) << EditorTest::shown(dialog.GetTitle());
        EditorTest::typeText(editor->getTextCtrl(), wxString::FromUTF8(name));
    }

    using Strings = std::vector<std::string>;
    Scene scene;
    SceneView* view = nullptr;
};

// The text of a marked part of the walkthrough.
std::string marked(char const* tag, char const* id) { return plainText(element(walkthrough, tag, id)); }

// The codes of a marked part, in their order.
std::vector<std::string> codes(char const* tag, char const* id)
{
    return texts(element(walkthrough, tag, id), "code");
}

// The part of the row of tabs where a click reaches the page's tab, in the
// row's coordinates; empty when the tab is out of sight.
wxRect clickableTab(wxAuiNotebook* book, size_t page, wxAuiTabCtrl** row)
{
    int at = -1;
    if (!book->FindTab(book->GetPage(page), row, &at))
        return wxRect();
    wxRect const tab = (*row)->GetPage(static_cast<size_t>(at)).rect;
    int const y = tab.y + tab.height / 2;
    int first = -1;
    int last = -1;
    for (int x = 0; x < (*row)->GetClientSize().x; ++x) {
        wxWindow* hit = nullptr;
        if ((*row)->TabHitTest(x, y, &hit) && hit == book->GetPage(page)) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return first < 0 ? wxRect() : wxRect(first, tab.y, last - first + 1, tab.height);
}

// A choice the page says "already shows" an entry shows it as the dialog
// comes; one where it says "pick" the entry does not show it yet.
void expectChoice(std::string const& said, wxChoice* choice, std::string const& entry)
{
    ASSERT_NE(choice, nullptr);
    ASSERT_NE(wxNOT_FOUND, choice->FindString(wxString::FromUTF8(entry))) << entry << " is not offered";
    std::string const shownNow = choice->GetStringSelection().utf8_string(); // the page is UTF-8
    std::string const claim = (shownNow == entry ? "already shows " : "pick ") + entry;
    EXPECT_NE(std::string::npos, said.find(claim)) << "the choice shows '" << shownNow << "'; the page says: " << said;
}

// The colours of the transparency mask, in the words of the walkthrough
// (`said`) and of the editor's page, as the image panel draws them.
void expectMaskAsThePagesSay(ImageView* panel, std::string const& said)
{
    ASSERT_NE(panel, nullptr);
    Image const* image = panel->getModel();
    wxImage const& mask = panel->getTransparencyBox()->GetImage();
    My::Color const key = image->getTransparentColor()->get();
    auto colour = [](unsigned char v) { return v == 0 ? "black" : v == 255 ? "white" : "grey"; };
    std::string transparent, opaque;
    unsigned char const* rgb = image->getRGBData();
    for (unsigned int k = 0; k < image->getWidth() * image->getHeight(); ++k, rgb += 3) {
        bool const clear = rgb[0] == key.getR() && rgb[1] == key.getG() && rgb[2] == key.getB();
        std::string& named = clear ? transparent : opaque;
        if (named.empty())
            named = colour(mask.GetRed(int(k % image->getWidth()), int(k / image->getWidth())));
    }
    ASSERT_FALSE(transparent.empty() || opaque.empty()) << "needs transparent and opaque pixels";
    EXPECT_NE(std::string::npos,
              said.find("transparent (the " + transparent + " ones; the others are " + opaque + ")"))
        << said;
    std::string const editorPage = plainText(page("editor.html"));
    EXPECT_NE(std::string::npos,
              editorPage.find("shown " + transparent + " where transparent and " + opaque + " elsewhere"));
}

// Step 2 in the object dialog: the Images page's tab is where the page says,
// and a new step and the loop step show what the page says they show.
TEST_F(WalkthroughOnScreen, StepTwoDialogsShowWhatThePageSays)
{
    std::string const images = marked("li", "step-images");
    std::string const steps = marked("ul", "step-steps");
    std::vector<std::string> const stepCodes = codes("ul", "step-steps");
    ASSERT_EQ(3u, stepCodes.size()) << steps; // the step, its picture, the loop step
    open();
    bool seen = false;
    EditorTest::expectDialog([&](wxDialog& dialog) {
        seen = true;
        EXPECT_EQ("New <Object> item", EditorTest::shown(dialog.GetTitle()));
        rename(dialog, "ship");
        auto* object = EditorTest::findOf<ObjectView>(&dialog);
        ASSERT_NE(object, nullptr);
        wxAuiNotebook* book = object->getNotebook();
        EditorTest::flushEvents();

        // Where a click reaches the Images tab as the dialog opens, and
        // whether its word shows whole there.
        int imagesAt = -1;
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            if (book->GetPageText(i) == "Images")
                imagesAt = static_cast<int>(i);
        ASSERT_GT(imagesAt, 0);
        wxAuiTabCtrl* tabs = nullptr;
        wxRect const reach = clickableTab(book, static_cast<size_t>(imagesAt), &tabs);
        int const word = tabs ? tabs->GetTextExtent("Images").x : 0;
        if (reach.width >= word) {
            EXPECT_EQ(std::string::npos, images.find("arrow")) << "the page sends the reader to an arrow: " << images;
            std::string const before = EditorTest::shown(book->GetPageText(imagesAt - 1));
            EXPECT_NE(std::string::npos, images.find("right of " + before)) << images;
            // and the reader's click there opens the page
            EditorTest::screenClick(tabs, wxPoint(reach.x + reach.width / 2, reach.y + reach.height / 2));
            EXPECT_EQ(imagesAt, book->GetSelection()) << "a click on the Images tab does not open it";
        } else {
            EXPECT_NE(std::string::npos, images.find("arrow")) << "the Images tab is hidden: " << images;
        }

        // The picture, then an animation with one step.
        book->SetSelection(imagesAt);
        EditorTest::expectDialog([&](wxDialog& image) {
            prompts->answerFile(wxString::FromUTF8(docsDir + "dodge/ship.bmp"));
            EditorTest::clickButton(EditorTest::findByLabel(&image, "Browse"));
            expectMaskAsThePagesSay(EditorTest::findOf<ImageView>(&image), images);
            EditorTest::pressOk(image);
        });
        press(&dialog, "images", "New");
        EditorTest::expectDialog([&](wxDialog& animation) {
            rename(animation, "fly");
            auto* panel = EditorTest::findOf<AnimationView>(&animation);
            ASSERT_NE(panel, nullptr);
            wxWindow* stepsBox = panel->getStepsList()->GetParent()->GetParent();
            EditorTest::clickButton(EditorTest::findByLabel(stepsBox, "New"));
            EditorTest::flushEvents();
            // The page is UTF-8; the toolkit's texts are converted to it.
            wxListBox* rows = panel->getStepsList();
            ASSERT_EQ(1u, rows->GetCount());
            EXPECT_EQ(stepCodes[0], rows->GetString(0).utf8_string());
            ASSERT_NE(panel->getShownStepEditor(), nullptr);
            wxChoice* picture = panel->getShownStepEditor()->getImageChoice();
            wxChoice* loop = panel->getLoopStepChoice();
            expectChoice(steps, picture, stepCodes[1]);
            expectChoice(steps, loop, stepCodes[2]);
            if (picture->GetStringSelection() != wxString::FromUTF8(stepCodes[1]))
                EditorTest::selectChoice(picture, picture->FindString(wxString::FromUTF8(stepCodes[1])));
            Animation* model = panel->getModel();
            ASSERT_EQ(1u, model->getAnimationStepsCount());
            EXPECT_EQ(model->getAnimationStepsItem(0u), model->getLoopStepReference());
            Image* chosen = model->getAnimationStepsItem(0u)->getImageReference();
            ASSERT_NE(chosen, nullptr);
            EXPECT_EQ(stepCodes[1], chosen->getName()->get());
            EditorTest::pressOk(animation);
        });
        press(&dialog, "animations", "New");

        // The class's icon.
        std::vector<std::string> const iconCodes = codes("li", "step-icon");
        ASSERT_EQ(1u, iconCodes.size());
        expectChoice(marked("li", "step-icon"), object->getIconImageChoice()->getChoice(), iconCodes[0]);
        EditorTest::pressCancel(dialog);
    });
    press(view, "objects", "New");
    EXPECT_TRUE(seen);
    EXPECT_EQ(0u, scene.getObjectsCount());
}

// Step 7: the fault the page types into the rock's action is refused by the
// action dialog's Ok with the message the page quotes, and the dialog stays
// open; the change the page makes afterwards passes every dialog, and Check
// then shows the message the page quotes.
TEST_F(WalkthroughOnScreen, StepSevenMessagesAreTheOnesShown)
{
    loadSceneFile(std::string(TAVIK_SOURCE_DIR) + "/examples/dodge/data", scene);
    ASSERT_EQ("", checkText(scene));
    open();

    std::string const typed = plainText(inner(element(walkthrough, "p", "check-fault"), "code").at(0));
    std::string const refusal = plainText(inner(element(walkthrough, "p", "ok-refusal"), "samp").at(0));
    EditorTest::expectDialog([&](wxDialog& rock) {
        selectRow(&rock, "beforeEachStepActions", "y");
        EditorTest::expectDialog([&](wxDialog& action) {
            auto* value = EditorTest::findOf<VarExprView>(&action);
            ASSERT_NE(value, nullptr);
            EditorTest::typeText(value->getTextCtrl(), wxString::FromUTF8(typed));
            EditorTest::pressOk(action);
            EXPECT_TRUE(action.IsModal()) << "Ok took the fault";
            EXPECT_EQ(Strings{refusal}, prompts->messageTexts());
            EditorTest::pressCancel(action);
        });
        EditorTest::clickButton(EditorTest::findByLabel(section(&rock, "beforeEachStepActions"), "Edit"));
        EditorTest::pressCancel(rock);
    });
    selectRow(view, "objects", "rock");
    press(view, "objects", "Edit");
    EXPECT_EQ("", checkText(scene));

    // The rename: crash's influence, in crash's dialog.
    std::vector<std::string> const rename = codes("p", "check-rename");
    ASSERT_EQ(3u, rename.size()); // the influence, its interaction, its new name
    prompts->asked.clear();
    EditorTest::expectDialog([&](wxDialog& interaction) {
        selectRow(&interaction, "influences", rename[0]);
        EditorTest::expectDialog([&](wxDialog& influence) {
            WalkthroughOnScreen::rename(influence, rename[2]);
            EditorTest::pressOk(influence);
            EXPECT_FALSE(influence.IsModal());
        });
        EditorTest::clickButton(EditorTest::findByLabel(section(&interaction, "influences"), "Edit"));
        EditorTest::pressOk(interaction);
        EXPECT_FALSE(interaction.IsModal());
    });
    selectRow(view, "interactions", rename[1]);
    press(view, "interactions", "Edit");
    EXPECT_TRUE(prompts->asked.empty()) << "a dialog refused the change";
    ASSERT_NE("", checkText(scene));

    EditorTest::clickTool(view->getToolbar(), SceneView::CheckId);
    std::string const sample = plainText(inner(element(walkthrough, "p", "check-sample"), "samp").at(0));
    EXPECT_EQ(Strings{sample}, prompts->messageTexts());
    // The editor page's example is the same message.
    EXPECT_EQ(sample, plainText(element(page("editor.html"), "samp", "check-example")));
}

// The game as the page says it plays: the rock falls onto the ship, the hit
// sends it back to the top, and the ship follows an arrow key while it is held.
TEST(DocsWalkthrough, TheGameChecksAndPlays)
{
    Scene& scene = dodge();
    ASSERT_EQ("", checkText(scene));
    std::unique_ptr<SceneRunner> runner(scene.compile());
    ObjectInstance& ship = instance(*runner, "player");
    ObjectInstance& rock = instance(*runner, "rock1");
    EXPECT_EQ(0.0, ship.displayX);
    EXPECT_EQ(-200.0, ship.displayY);
    EXPECT_EQ(220.0, rock.displayY);

    runner->work(nullptr);
    runner->work(nullptr);
    EXPECT_EQ(208.0, rock.displayY);

    // straight down onto the ship, which does not move: back to the top
    // before it passes the ship
    double lastY = rock.displayY;
    bool wentBack = false;
    for (int i = 0; i < 200 && !wentBack; ++i) {
        runner->work(nullptr);
        wentBack = rock.displayY > lastY;
        if (!wentBack)
            lastY = rock.displayY;
    }
    ASSERT_TRUE(wentBack);
    EXPECT_GT(lastY, -200.0) << "the rock passed the ship without hitting it";
    EXPECT_EQ(270.0, rock.displayY);
    EXPECT_EQ(0.0, ship.displayX);

    // Pressed holds while the key is down: one press moves the ship each
    // step, from the step after the one that read the key
    SceneInput right = key(KeyboardEvent::KEY_RIGHT, 1);
    runner->work(&right);
    EXPECT_EQ(0.0, ship.displayX);
    for (int i = 0; i < 3; ++i)
        runner->work(nullptr);
    EXPECT_EQ(24.0, ship.displayX);
    SceneInput release = key(KeyboardEvent::KEY_RIGHT, 0);
    runner->work(&release);
    runner->work(nullptr);
    EXPECT_EQ(32.0, ship.displayX);
    // and the edge of the scene stops it
    SceneInput left = key(KeyboardEvent::KEY_LEFT, 1);
    runner->work(&left);
    for (int i = 0; i < 60; ++i)
        runner->work(nullptr);
    EXPECT_EQ(-280.0, ship.displayX);
}

// The pages need nothing but themselves: every link and picture is a file of
// docs/, and no page runs a script or fetches anything.
TEST(DocsPages, LinksAndPicturesAreFilesOfDocs)
{
    int pages = 0;
    for (auto const& entry : std::filesystem::directory_iterator(docsDir)) {
        if (entry.path().extension() != ".html")
            continue;
        ++pages;
        std::string const html = readFile(entry.path().string());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(std::string::npos, html.find("<script"));
        EXPECT_EQ(std::string::npos, html.find("://"));
        for (char const* attribute : {"href=\"", "src=\""}) {
            std::string const a = attribute;
            for (std::size_t at = html.find(a); at != std::string::npos; at = html.find(a, at + 1)) {
                std::size_t const start = at + a.size();
                std::string target = html.substr(start, html.find('"', start) - start);
                target = target.substr(0, target.find('#'));
                if (target.empty())
                    continue; // a place on the same page
                EXPECT_TRUE(std::filesystem::is_regular_file(docsDir + target)) << target;
            }
            // and every place linked to exists
            for (std::size_t at = html.find(a); at != std::string::npos; at = html.find(a, at + 1)) {
                std::size_t const start = at + a.size();
                std::string const target = html.substr(start, html.find('"', start) - start);
                std::size_t const hash = target.find('#');
                if (hash == std::string::npos)
                    continue;
                std::string const file = hash == 0 ? entry.path().string() : docsDir + target.substr(0, hash);
                EXPECT_NE(std::string::npos, readFile(file).find("id=\"" + target.substr(hash + 1) + "\""))
                    << target;
            }
        }
    }
    EXPECT_GE(pages, 4);
}
