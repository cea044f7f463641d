#ifndef TAVIK_SHAPEEVTHANDLER_H
#define TAVIK_SHAPEEVTHANDLER_H

namespace Tavik {

class Shape;

// Keys held during a mouse gesture, as the canvas reports them.
enum ShapeKeys
{
    KEY_SHIFT = 1,
    KEY_CTRL = 2
};

// What a shape does with the mouse gestures that its canvas sends it.
// Handlers form a chain: a gesture that a handler does not take goes on to
// the previous one; the shape itself ends the chain with its own behaviour.
// Coordinates are canvas pixels.
class ShapeEvtHandler
{
public:
    explicit ShapeEvtHandler(ShapeEvtHandler* previous = nullptr, Shape* shape = nullptr);
    virtual ~ShapeEvtHandler() = default;
    ShapeEvtHandler(ShapeEvtHandler const&) = delete;
    ShapeEvtHandler& operator=(ShapeEvtHandler const&) = delete;

    ShapeEvtHandler* GetPreviousHandler() const { return previous; }
    Shape* GetShape() const { return shape; }

    virtual void OnLeftClick(double x, double y, int keys);
    virtual void OnRightClick(double x, double y, int keys);
    virtual void OnBeginDragLeft(double x, double y, int keys);
    virtual void OnDragLeft(double x, double y, int keys);
    virtual void OnEndDragLeft(double x, double y, int keys);
    virtual void OnBeginDragRight(double x, double y, int keys);
    virtual void OnDragRight(double x, double y, int keys);
    virtual void OnEndDragRight(double x, double y, int keys);
    // The author gave the shape a new size with its handles.
    virtual void OnEndSize(double width, double height);

private:
    using Gesture = void (ShapeEvtHandler::*)(double x, double y, int keys);
    // A gesture this handler does not take goes on down the chain.
    void passOn(Gesture gesture, double x, double y, int keys);

    ShapeEvtHandler* previous;
    Shape* shape;
};

} // namespace Tavik

#endif
