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

// The mouse gestures that a canvas sends, to the handler of the shape under
// the pointer or to the canvas itself. A gesture that one does not take goes
// on to the next (nextTaker); with none, it ends there. Coordinates are
// canvas pixels.
class MouseGestures
{
public:
    virtual ~MouseGestures() = default;

    virtual void OnLeftClick(double x, double y, int keys);
    virtual void OnRightClick(double x, double y, int keys);
    virtual void OnBeginDragLeft(double x, double y, int keys);
    virtual void OnDragLeft(double x, double y, int keys);
    virtual void OnEndDragLeft(double x, double y, int keys);
    virtual void OnBeginDragRight(double x, double y, int keys);
    virtual void OnDragRight(double x, double y, int keys);
    virtual void OnEndDragRight(double x, double y, int keys);

protected:
    virtual MouseGestures* nextTaker() const { return nullptr; }

private:
    using Gesture = void (MouseGestures::*)(double x, double y, int keys);
    void passOn(Gesture gesture, double x, double y, int keys) const;
};

// What a shape does with the mouse gestures that its canvas sends it.
// Handlers form a chain: a gesture that a handler does not take goes on to
// the previous one; the shape itself ends the chain with its own behaviour.
class ShapeEvtHandler : public MouseGestures
{
public:
    explicit ShapeEvtHandler(ShapeEvtHandler* previous = nullptr, Shape* shape = nullptr);
    ShapeEvtHandler(ShapeEvtHandler const&) = delete;
    ShapeEvtHandler& operator=(ShapeEvtHandler const&) = delete;

    ShapeEvtHandler* GetPreviousHandler() const { return previous; }
    Shape* GetShape() const { return shape; }

    // The author gave the shape a new size with its handles.
    virtual void OnEndSize(double width, double height);

protected:
    MouseGestures* nextTaker() const override { return previous; }

private:
    ShapeEvtHandler* previous;
    Shape* shape;
};

} // namespace Tavik

#endif
