/*
 * Gives list windows their row scrolling: the buttons step TopRow and UpdateThumb places the
 * thumb, while a drag sets TopRow through ThumbMoved. A descendant has to set ItemCount,
 * VisibleRows and the thumb's MinPos and MaxPos first, as the scrolling methods rely on them.
 */
#include "ui/marn_scroll_form.h"

#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"

TMarn_ScrollForm::TMarn_ScrollForm(Tvr_GrBasic* AParent) {
  if (AParent) AParent->AddChild(this);
  SetBorder(8);
  LoadFrame2();
  UpButton = new Tvr_Button(this);
  DownButton = new Tvr_Button(this);
  Thumb = new Tvr_ScrollButton(this);
  Thumb->Axis = 1;
  CloseButton = new Tvr_CloseButton(this);
  CloseButton->Picture = WidgetCanvas().PictureId("cls002");
  // Close is virtual, so the click runs the descendant's version.
  CloseButton->OnClick = [this] { Close(); };
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { UpdateThumb(); };
}

void TMarn_ScrollForm::ScrollUp() {
  if (TopRow < 1) return;
  --TopRow;
  UpdateThumb();
}

void TMarn_ScrollForm::ScrollDown() {
  if (TopRow >= ItemCount - VisibleRows) return;
  ++TopRow;
  UpdateThumb();
}

void TMarn_ScrollForm::ThumbMoved() {
  const int32_t range = Thumb->MaxPos - Thumb->MinPos;
  if (VisibleRows >= ItemCount || range <= 0) return;
  // With 12 rows, 5 visible and travel 40 to 180, a thumb at 100 gives 7 * 60 / 140 = 3.
  TopRow = static_cast<int32_t>(int64_t{ItemCount - VisibleRows} * (Thumb->Top - Thumb->MinPos) / range);
}

void TMarn_ScrollForm::UpdateThumb() {
  if (VisibleRows >= ItemCount) {
    Thumb->Top = Thumb->MinPos;
    return;
  }
  Thumb->Top =
      Thumb->MinPos + static_cast<int32_t>(int64_t{Thumb->MaxPos - Thumb->MinPos} * TopRow / (ItemCount - VisibleRows));
}
