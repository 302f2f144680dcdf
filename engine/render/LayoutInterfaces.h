#pragma once
// What the layout system asks of components. Any component may take part: a layout
// element reports the sizes it wants, a controller sets rectangles. Drawing components
// (text, images) can report their natural size by implementing ILayoutElement, which is
// why these interfaces live here, below the layout groups of engine/ui.
//
// Sizes are asked and set per axis, widths first, so heights may depend on widths
// (wrapped text).
namespace Engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called children first, before the getters of that axis are read.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // A negative value means "no opinion" and lets a lower priority element decide.
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // Among the elements on one object the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
};

// Sets rectangles: its own (a self controller) or its children's (a group).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller of its own rectangle only; runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

// A controller of its children's rectangles.
class ILayoutGroup : public ILayoutController {};

// An object whose parent group should leave it alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace Engine
