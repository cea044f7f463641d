#include "editor/diagram/ShapeEvtHandler.h"

namespace Tavik {

ShapeEvtHandler::ShapeEvtHandler(ShapeEvtHandler* previous, Shape* shape) : previous(previous), shape(shape)
{}

void ShapeEvtHandler::passOn(Gesture gesture, double x, double y, int keys)
{
    if (previous)
        (previous->*gesture)(x, y, keys);
}

void ShapeEvtHandler::OnLeftClick(double x, double y, int keys)
{
    passOn(&ShapeEvtHandler::OnLeftClick, x, y, keys);
}

void ShapeEvtHandler::OnRightClick(double x, double y, int keys)
{
    passOn(&ShapeEvtHandler::OnRightClick, x, y, keys);
}

void ShapeEvtHandler::OnBeginDragLeft(double x, double y, int keys)
{
    passOn(&ShapeEvtHandler::OnBeginDragLeft, x, y, keys);
}

void ShapeEvtHandler::OnDragLeft(double x, double y, int keys)
{
    passOn(&ShapeEvtHandler::OnDragLeft, x, y, keys);
}

void ShapeEvtHandler::OnEndDragLeft(double x, double y, int keys)
{
    passOn(&ShapeEvtHandler::OnEndDragLeft, x, y, keys);
}

void ShapeEvtHandler::OnBeginDragRight(double x, double y, int keys)
{
    passOn(&ShapeEvtHandler::OnBeginDragRight, x, y, keys);
}

void ShapeEvtHandler::OnDragRight(double x, double y, int keys)
{
    passOn(&ShapeEvtHandler::OnDragRight, x, y, keys);
}

void ShapeEvtHandler::OnEndDragRight(double x, double y, int keys)
{
    passOn(&ShapeEvtHandler::OnEndDragRight, x, y, keys);
}

void ShapeEvtHandler::OnEndSize(double width, double height)
{
    if (previous)
        previous->OnEndSize(width, height);
}

} // namespace Tavik
