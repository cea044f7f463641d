/*
 * Default gesture handling: each call goes on unchanged to the next taker, so a handler overrides
 * only the gestures it wants. An override that should let the rest of the chain act too has to
 * call the base version itself.
 */
#include "editor/diagram/ShapeEvtHandler.h"

namespace Tavik {

ShapeEvtHandler::ShapeEvtHandler(ShapeEvtHandler* previous, Shape* shape) : previous(previous), shape(shape)
{}

// The call through the member pointer is still virtual: the next taker's override runs, or this
// default again one step further along.
void MouseGestures::passOn(Gesture gesture, double x, double y, int keys) const
{
    if (MouseGestures* next = nextTaker())
        (next->*gesture)(x, y, keys);
}

void MouseGestures::OnLeftClick(double x, double y, int keys)
{
    passOn(&MouseGestures::OnLeftClick, x, y, keys);
}

void MouseGestures::OnRightClick(double x, double y, int keys)
{
    passOn(&MouseGestures::OnRightClick, x, y, keys);
}

void MouseGestures::OnBeginDragLeft(double x, double y, int keys)
{
    passOn(&MouseGestures::OnBeginDragLeft, x, y, keys);
}

void MouseGestures::OnDragLeft(double x, double y, int keys)
{
    passOn(&MouseGestures::OnDragLeft, x, y, keys);
}

void MouseGestures::OnEndDragLeft(double x, double y, int keys)
{
    passOn(&MouseGestures::OnEndDragLeft, x, y, keys);
}

void MouseGestures::OnBeginDragRight(double x, double y, int keys)
{
    passOn(&MouseGestures::OnBeginDragRight, x, y, keys);
}

void MouseGestures::OnDragRight(double x, double y, int keys)
{
    passOn(&MouseGestures::OnDragRight, x, y, keys);
}

void MouseGestures::OnEndDragRight(double x, double y, int keys)
{
    passOn(&MouseGestures::OnEndDragRight, x, y, keys);
}

// Not a mouse gesture, so it follows `previous` directly; without one, the new size goes no
// further.
void ShapeEvtHandler::OnEndSize(double width, double height)
{
    if (previous)
        previous->OnEndSize(width, height);
}

} // namespace Tavik
