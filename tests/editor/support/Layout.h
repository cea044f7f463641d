#ifndef TAVIK_LAYOUT_CHECK_H
#define TAVIK_LAYOUT_CHECK_H

// What a user cannot read whole in a window, measured as GTK lays it out:
// - toolbars, buttons, static texts, choices and check boxes smaller than
//   their best size;
// - a control reaching past the client area of a window that holds it, where
//   it is cut off;
// - a list box whose widest row, as GTK renders the row, is wider than the
//   rows' visible width;
// - a tree whose item texts (every item expanded) reach past its client width;
// - a label whose text runs into the control to its right, with less than a
//   space between them;
// - a button flush with an edge of its window, whose frame the edge takes.
// Every page of every notebook is shown in turn, so that what a user reaches
// by a tab is seen too.

#include <string>
#include <vector>

class wxListBox;
class wxTreeCtrl;
class wxWindow;

namespace EditorTest {

// One line per control that is cut, naming it, its text and its sizes.
std::vector<std::string> undersizedControls(wxWindow* root);

// The width GTK needs to render the list's widest row whole, and the width
// of the rows it shows.
int listRowsNeed(wxListBox* list);
int listRowsShown(wxListBox* list);
// How many of the list's rows its visible area shows whole.
int listRowsWhole(wxListBox* list);

// The right end of the widest item text of the tree, every item expanded,
// in the tree's client coordinates scrolled to its left edge.
int treeTextsReach(wxTreeCtrl* tree);

} // namespace EditorTest

#endif
