#include "editor/diagram/Diagram.h"

#include "editor/diagram/Shape.h"

#include <algorithm>

namespace Tavik {

int Diagram::IndexOf(Shape const* shape) const
{
    auto const found = std::find(shapes.begin(), shapes.end(), shape);
    return found == shapes.end() ? -1 : static_cast<int>(found - shapes.begin());
}

void Diagram::InsertShape(Shape* shape) { shapes.insert(shapes.begin(), shape); }

void Diagram::AddShape(Shape* shape, Shape* after)
{
    auto const found = after ? std::find(shapes.begin(), shapes.end(), after) : shapes.end();
    shapes.insert(found == shapes.end() ? shapes.end() : found + 1, shape);
}

void Diagram::RemoveShape(Shape* shape)
{
    shapes.erase(std::remove(shapes.begin(), shapes.end(), shape), shapes.end());
}

void Diagram::DeleteAllShapes()
{
    // A dying shape detaches its lines and a dying line its shapes: any order will do.
    std::vector<Shape*> dying;
    dying.swap(shapes);
    for (Shape* shape : dying)
        delete shape;
}

} // namespace Tavik
