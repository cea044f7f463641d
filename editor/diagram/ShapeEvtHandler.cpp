#include "editor/diagram/ShapeEvtHandler.h"

namespace Tavik {

ShapeEvtHandler::ShapeEvtHandler(ShapeEvtHandler* previous, Shape* shape) : previous(previous), shape(shape)
{}

void ShapeEvtHandler::OnLeftClick(double x, double y, int keys)
{
    if (previous)
        previous->OnLeftClick(x, y, keys);
}

void ShapeEvtHandler::OnRightClick(double x, double y, int keys)
{
    if (previous)
        previous->OnRightClick(x, y, keys);
}

void ShapeEvtHandler::OnBeginDragLeft(double x, double y, int keys)
{
    if (previous)
        previous->OnBeginDragLeft(x, y, keys);
}

void ShapeEvtHandler::OnDragLeft(double x, double y, int keys)
{
    if (previous)
        previous->OnDragLeft(x, y, keys);
}

void ShapeEvtHandler::OnEndDragLeft(double x, double y, int keys)
{
    if (previous)
        previous->OnEndDragLeft(x, y, keys);
}

void ShapeEvtHandler::OnBeginDragRight(double x, double y, int keys)
{
    if (previous)
        previous->OnBeginDragRight(x, y, keys);
}

void ShapeEvtHandler::OnDragRight(double x, double y, int keys)
{
    if (previous)
        previous->OnDragRight(x, y, keys);
}

void ShapeEvtHandler::OnEndDragRight(double x, double y, int keys)
{
    if (previous)
        previous->OnEndDragRight(x, y, keys);
}

} // namespace Tavik
