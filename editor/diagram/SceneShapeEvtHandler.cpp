#include "editor/diagram/SceneShapeEvtHandler.h"

#include "editor/diagram/LineShape.h"
#include "editor/diagram/SceneDiagramView.h"

#include <cmath>

namespace Tavik {

SceneShapeEvtHandler::SceneShapeEvtHandler(ShapeEvtHandler* previous, Shape* shape)
    : ShapeEvtHandler(previous, shape)
{}

SceneDiagramView* SceneShapeEvtHandler::view() const
{
    return dynamic_cast<SceneDiagramView*>(GetShape()->GetCanvas());
}

void SceneShapeEvtHandler::OnLeftClick(double, double, int keys)
{
    if (SceneDiagramView* diagram = view())
        diagram->selectShape(GetShape(), keys);
}

void SceneShapeEvtHandler::OnRightClick(double, double, int)
{
    if (SceneDiagramView* diagram = view())
        diagram->showShapeMenu(GetShape());
}

void SceneShapeEvtHandler::OnEndDragLeft(double x, double y, int keys)
{
    ShapeEvtHandler::OnEndDragLeft(x, y, keys); // the shape moves to the drop
    if (SceneDiagramView* diagram = view())
        diagram->dropShape(GetShape());
}

void SceneShapeEvtHandler::drawRubberLine(double x, double y) const
{
    // Only a starter can be connected: a line drags no rubber line.
    SceneDiagramView* diagram = view();
    Shape* shape = GetShape();
    if (!diagram || dynamic_cast<LineShape*>(shape))
        return;
    diagram->SetRubberLine(
        wxPoint(static_cast<int>(std::lround(shape->GetX())), static_cast<int>(std::lround(shape->GetY()))),
        wxPoint(static_cast<int>(x), static_cast<int>(y)));
}

void SceneShapeEvtHandler::OnBeginDragRight(double x, double y, int) { drawRubberLine(x, y); }

void SceneShapeEvtHandler::OnDragRight(double x, double y, int) { drawRubberLine(x, y); }

void SceneShapeEvtHandler::OnEndDragRight(double x, double y, int)
{
    SceneDiagramView* diagram = view();
    if (!diagram)
        return;
    diagram->ClearRubberLine();
    diagram->connectShapes(GetShape(), diagram->FindShape(x, y));
}

// The starter has no expression for a size on the diagram: the new size is
// the screen's alone, until the shape is placed again.
void SceneShapeEvtHandler::OnEndSize(double, double) {}

} // namespace Tavik
