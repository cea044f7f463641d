#ifndef TAVIK_DIAGRAM_H
#define TAVIK_DIAGRAM_H

#include <vector>

namespace Tavik {

class Shape;
class ShapeCanvas;

// The shapes of a canvas in drawing order, first drawn first. The diagram
// owns the shapes in its list: removing one hands it back to the caller.
class Diagram
{
public:
    Diagram() = default;
    ~Diagram() { DeleteAllShapes(); }
    Diagram(Diagram const&) = delete;
    Diagram& operator=(Diagram const&) = delete;

    void SetCanvas(ShapeCanvas* newCanvas) { canvas = newCanvas; }
    ShapeCanvas* GetCanvas() const { return canvas; }

    std::vector<Shape*> const& GetShapeList() const { return shapes; }
    // The position of the shape in the list, or -1.
    int IndexOf(Shape const* shape) const;

    // Puts the shape first in the list.
    void InsertShape(Shape* shape);
    // Puts the shape right after `after`, or last when `after` is null or not in the list.
    void AddShape(Shape* shape, Shape* after = nullptr);
    void RemoveShape(Shape* shape);
    void DeleteAllShapes();

private:
    ShapeCanvas* canvas = nullptr;
    std::vector<Shape*> shapes;
};

} // namespace Tavik

#endif
