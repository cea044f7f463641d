#ifndef TAVIK_SCENESHAPEEVTHANDLER_H
#define TAVIK_SCENESHAPEEVTHANDLER_H

#include "editor/diagram/ShapeEvtHandler.h"

namespace Tavik {

class SceneDiagramView;

// The mouse gestures on a shape of the scene diagram: a left click selects or
// deselects it, a left drag moves it and writes its new place into its
// starter as one step of the scene's history, a drag of a handle resizes it on
// screen only, a right click opens its context menu, and a right drag onto
// another shape connects the two.
class SceneShapeEvtHandler : public ShapeEvtHandler
{
public:
    SceneShapeEvtHandler(ShapeEvtHandler* previous, Shape* shape);

    void OnLeftClick(double x, double y, int keys) override;
    void OnRightClick(double x, double y, int keys) override;
    void OnEndDragLeft(double x, double y, int keys) override;
    void OnBeginDragRight(double x, double y, int keys) override;
    void OnDragRight(double x, double y, int keys) override;
    void OnEndDragRight(double x, double y, int keys) override;
    void OnEndSize(double width, double height) override;

private:
    SceneDiagramView* view() const;
    void drawRubberLine(double x, double y) const;
};

} // namespace Tavik

#endif
