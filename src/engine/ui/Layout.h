#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/util/Math.h"

namespace engine::ui {

class RectTransform;

// Padding inside a layout group's box, in canvas units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Where a layout group puts its rows when they do not fill it.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Tells layout groups the size a child wants, overriding what its graphic says (-1: no opinion),
// or takes the child out of the layout.
class LayoutElement final : public Behaviour {
  public:
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    // Share of the leftover room along the group's axis (0: none).
    float flexibleWidth = 0.0f;
    float flexibleHeight = 0.0f;
    // The child keeps its own place and size; the group skips it.
    bool ignoreLayout = false;
};

// Lays out the active children of its object in a row or a column, in sibling order: spacing
// between them, padding around, the block aligned in the box. With childControlWidth / Height
// the group sets the children's sizes (preferred size, plus a share of the leftover room for
// flexible children or, with forceExpand, for all); otherwise children keep their sizes. Children
// are anchored at the top left and placed by their anchored positions. Layout runs every frame
// after LateUpdate and before drawing, input and ray casts (see UiSystem).
class LayoutGroup : public Behaviour {
  public:
    Padding padding;
    float spacing = 0.0f;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    // Arranges the children now.
    void Arrange();
    // The size the group needs for its children (padding included).
    Vec2 PreferredSize() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    explicit LayoutGroup(bool vertical) : m_vertical(vertical) {}

  private:
    bool m_vertical;
};

// A column of rows, top to bottom.
class VerticalLayoutGroup final : public LayoutGroup {
  public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

// A row of cells, left to right.
class HorizontalLayoutGroup final : public LayoutGroup {
  public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

// How a content size fitter sizes one axis.
enum class FitMode { Unconstrained, PreferredSize };

// Sizes its object to its content's preferred size (the layout group on the same object, else
// its graphic): list content grows with its rows, so a scroll view knows how far it scrolls.
class ContentSizeFitter final : public Behaviour {
  public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;

    // Resizes the object now.
    void Fit();

    void OnEnable() override;
    void OnDisable() override;
};

// The preferred size of an object for layout: its LayoutElement's preferences, else its layout
// group's, else its graphic's, else its current size.
Vec2 PreferredSizeOf(GameObject& object);

// Lays out every live canvas: content size fitters and layout groups from the top of each tree
// down. The UI system runs it every frame; tests call it after building a screen.
void RebuildLayouts();

}  // namespace engine::ui
