/*
 * Passes toolbar clicks on to the debug canvas and mirrors the runner's live object instances in a
 * watch tree of three levels below the root: instance, group, row. The canvas calls updateTreeCtrl
 * after its start and after a step that did not fail; fillWatchRows supplies the texts and
 * writeRows puts them into the items. Panel and canvas point at each other without owning, so
 * whichever goes first has to tell the other, through detach or forgetControlView.
 */
#include "editor/debug/SceneDebugControlView.h"

#include "editor/debug/SceneDebugGLCanvas.h"
#include "editor/kit/ControlSize.h"
#include "editor/kit/ErrorMessages.h"
#include "editor/kit/ModelText.h"
#include "editor/kit/TavikImages.h"
#include "editor/kit/Toolbar.h"
#include "runtime/ObjectInstance.h"
#include "runtime/SceneRunner.h"

#include <wx/sizer.h>
#include <wx/toolbar.h>
#include <wx/wupdlock.h>

#include <unordered_map>
#include <unordered_set>

namespace Tavik {

namespace {

// The same ids go to addTool in the constructor and to the event table at the end, which is what
// links a button to its handler.
enum ToolId
{
    goId = 0,
    pauseId = 1,
    stepId = 2
};

} // namespace

SceneDebugControlView::SceneDebugControlView(wxWindow* parent, SceneDebugGLCanvas* canvas)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      toolbar(nullptr), treeCtrl(nullptr), canvas(canvas)
{
    toolbar = createToolbar(this);
    addTool(toolbar, goId, TavikImages::goImage, "Go");
    addTool(toolbar, pauseId, TavikImages::pauseImage, "Pause");
    addTool(toolbar, stepId, TavikImages::stepImage, "Step");

    treeCtrl = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(200, 400),
                              wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT, wxDefaultValidator, "treeCtrl");
    // The root has to exist before the first update, which finds and appends the instance items
    // through it.
    treeCtrl->AddRoot("Watches");
    // Wide enough to read a whole value; longer names scroll sideways.
    wxArrayString widest;
    for (std::string const& text : widestWatchPath())
        widest.Add(shownText(text));
    growToShow(treeCtrl, widest);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(toolbar, 0, wxEXPAND | wxFIXED_MINSIZE, 0);
    sizer->Add(treeCtrl, 1, wxEXPAND | wxFIXED_MINSIZE, 0);
    fitToolbar(sizer, toolbar);
    SetSizerAndFit(sizer);
}

SceneDebugControlView::~SceneDebugControlView()
{
    // Null after detach. Otherwise the canvas still points here and would update a dead panel
    // after its next step.
    if (canvas)
        canvas->forgetControlView(this);
}

void SceneDebugControlView::OnGo(wxCommandEvent&)
{
    // A failure is shown over the panel here, so that no exception leaves the event handler.
    try {
        if (canvas)
            canvas->go();
    } catch (...) {
        showCurrentError(this);
    }
}

void SceneDebugControlView::OnPause(wxCommandEvent&)
{
    if (canvas)
        canvas->pause();
}

void SceneDebugControlView::OnStep(wxCommandEvent&)
{
    try {
        if (canvas)
            canvas->step();
    } catch (...) {
        showCurrentError(this);
    }
}

void SceneDebugControlView::updateTreeCtrl()
{
    if (!canvas)
        return;
    // Declared before the lock, so destroyed after it: the mutex is free again before the tree is
    // thawed.
    wxWindowUpdateLocker frozen(treeCtrl);
    // Held until the function returns, since both loops below read the runner's instances through
    // references and pointers.
    wxMutexLocker lock(canvas->getRunnerMutex());
    SceneRunner const* runner = canvas->getRunner();
    if (!runner)
        return;
    My::List<ObjectInstance> const& live = runner->objectInstances;

    // Items of instances no longer alive go; the others are found by identity.
    std::unordered_set<ObjectInstance const*> alive;
    alive.reserve(live.getSize());
    for (unsigned int i = 0; i < live.getSize(); ++i)
        alive.insert(&live[i]);
    std::unordered_map<ObjectInstance const*, wxTreeItemId> items;
    items.reserve(live.getSize());
    wxTreeItemId const root = treeCtrl->GetRootItem();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = treeCtrl->GetFirstChild(root, cookie); item.IsOk();) {
        // Fetched first, because item may be deleted below and could not lead to its sibling any
        // more.
        wxTreeItemId const next = treeCtrl->GetNextSibling(item);
        auto const* data = static_cast<TreeItemData const*>(treeCtrl->GetItemData(item));
        ObjectInstance const* instance = data ? data->instance : nullptr;
        // The order of the tests matters: the stored pointer may dangle, so it is only compared
        // until alive confirms it, and only then does watchLabel read through it. A second item
        // for the same instance fails the emplace and is deleted. With items A and B and live
        // instances B and C, A goes here, B stays, and C is appended by the next loop.
        if (instance && alive.count(instance) && items.emplace(instance, item).second) {
            wxString const label = shownText(watchLabel(*instance));
            if (treeCtrl->GetItemText(item) != label)
                treeCtrl->SetItemText(item, label);
        } else {
            treeCtrl->Delete(item);
        }
        item = next;
    }

    for (unsigned int i = 0; i < live.getSize(); ++i) {
        ObjectInstance const& instance = live[i];
        auto const found = items.find(&instance);
        if (found == items.end()) {
            // Fills the new item's rows as well, so nothing is left to refresh for this instance.
            appendInstanceItem(instance);
            continue;
        }
        fillWatchRows(instance, rows);
        wxTreeItemIdValue groups;
        unsigned int g = 0;
        // Groups are matched to rows by position alone, which works because appendInstanceItem
        // adds them in the order of watchGroupNames.
        for (wxTreeItemId group = treeCtrl->GetFirstChild(found->second, groups);
             group.IsOk() && g < watchGroupCount; group = treeCtrl->GetNextSibling(group), ++g)
            writeRows(group, rows[g]);
    }
}

void SceneDebugControlView::appendInstanceItem(ObjectInstance const& instance)
{
    // The tree takes ownership of the data and deletes it with the item; the instance it points to
    // still belongs to the runner.
    auto* data = new TreeItemData;
    data->instance = &instance;
    wxTreeItemId const item =
        treeCtrl->AppendItem(treeCtrl->GetRootItem(), shownText(watchLabel(instance)), -1, -1, data);
    fillWatchRows(instance, rows);
    for (unsigned int g = 0; g < watchGroupCount; ++g)
        writeRows(treeCtrl->AppendItem(item, watchGroupNames[g]), rows[g]);
}

void SceneDebugControlView::writeRows(wxTreeItemId group, std::vector<std::string> const& texts)
{
    // Rows keep their items while their number holds (it does for the life
    // of an instance): a row the user selected stays selected.
    if (treeCtrl->GetChildrenCount(group, false) != texts.size()) {
        treeCtrl->DeleteChildren(group);
        for (std::string const& text : texts)
            treeCtrl->AppendItem(group, shownText(text));
        return;
    }
    wxTreeItemIdValue cookie;
    std::size_t i = 0;
    for (wxTreeItemId row = treeCtrl->GetFirstChild(group, cookie); row.IsOk() && i < texts.size();
         row = treeCtrl->GetNextSibling(row), ++i) {
        wxString const text = shownText(texts[i]);
        if (treeCtrl->GetItemText(row) != text)
            treeCtrl->SetItemText(row, text);
    }
}

// clang-format off
wxBEGIN_EVENT_TABLE(SceneDebugControlView, wxPanel)
    EVT_MENU(goId, SceneDebugControlView::OnGo)
    EVT_MENU(pauseId, SceneDebugControlView::OnPause)
    EVT_MENU(stepId, SceneDebugControlView::OnStep)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace Tavik
