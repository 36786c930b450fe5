/*
 * Draws the cached picture at the parent's origin plus its own offset.
 */
#include "ui/keld_image.h"

#include "ui/widget_canvas.h"

void TKeld_Image::Draw() {
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawPicture(Picture, o.X + Left, o.Y + Top, false);
}
