#pragma once
// A scrolling column: lays its switched-on children out top to bottom and scrolls by drag and wheel.
//
// Put it on the list's content object, whose parent is the viewport (usually with a RectMask). The
// list pins its own top edge to the viewport's top edge, moved up by the scroll offset, and places each
// child below the previous one. The scroll range is the list's own height minus the viewport height;
// the list's height is what its RectTransform says (game code may size it), or the children's total
// when fitHeight is on.
//
// A drag on the list scrolls it unless a child takes the drag itself (the nearest drag handler above
// the pressed element wins).
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

class VerticalList : public Component,
                     public BeginDragHandler,
                     public DragEventHandler,
                     public EndDragHandler,
                     public ScrollHandler {
 public:
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  Padding padding() const { return padding_; }
  void setPadding(Padding p) { padding_ = p; }
  float spacing() const { return spacing_; }
  void setSpacing(float s) { spacing_ = s; }
  // Children are stretched to the list's width less the side padding; otherwise they keep their width
  // and are centred.
  bool controlChildWidth() const { return controlWidth_; }
  void setControlChildWidth(bool on) { controlWidth_ = on; }
  bool fitHeight() const { return fitHeight_; }
  void setFitHeight(bool on) { fitHeight_ = on; }
  // Canvas units per wheel step.
  float wheelStep() const { return wheelStep_; }
  void setWheelStep(float s) { wheelStep_ = s; }

  // Padding, the heights of the switched-on children and the spacing between them.
  float contentHeight() const;
  // How far the content is scrolled up from the top, 0..maxScroll().
  float scrollOffset() const { return offset_; }
  void setScrollOffset(float offset);
  float maxScroll() const;
  bool isDragging() const { return dragging_; }

  // Places the children and the list itself; the interface system runs it in its layout pass.
  void applyLayout();

  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override;
  void onScroll(const PointerEvent& e) override;

  void Awake() override;
  void OnDestroy() override;

 private:
  RectTransform& rect() const;
  float viewportHeight() const;

  Padding padding_;
  float spacing_ = 0;
  bool controlWidth_ = true;
  bool fitHeight_ = false;
  float wheelStep_ = 60;
  float offset_ = 0;
  bool dragging_ = false;
};

}  // namespace engine
