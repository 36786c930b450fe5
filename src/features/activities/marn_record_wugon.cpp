/*
 * Turns a packed list of skill ids and levels into a modal, scrolling window. ShowRecords decodes
 * the list into two parallel vectors, reports the ids the role lacks and then shows the form.
 * Paint and LeftButtonDown both find rows through RowAt, so the drawn rows and the clickable rows
 * must keep the same geometry. Close empties the vectors and gives the window up for deletion, so
 * a closed form must not be used again.
 */
#include "features/activities/marn_record_wugon.h"

#include <algorithm>

#include "data/kf_manager.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

TMarn_RecordWugon::TMarn_RecordWugon() {
  Visible = 0;
  Tvr_GrBasic::SetBounds(290, 85, 270, 350);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("ash001");
  TrackPicture = c.PictureId("scr004");
  VisibleRows = kShownRows;
  CloseButton->SetBounds(233, 0, 16, 16);
  CloseButton->KeepsWindow = 1;
  UpButton->Picture = c.PictureId("scr007");
  UpButton->SetBounds(237, 40, 12, 12);
  DownButton->Picture = c.PictureId("scr008");
  // Height is the 350 set by SetBounds above, which puts this button at 278 and the thumb's lower
  // stop at 260.
  DownButton->SetBounds(237, Height - 72, 12, 12);
  Thumb->Picture = c.PictureId("scr005");
  Thumb->SetBounds(238, 58, 10, 10);
  Thumb->SetMinPos(58);
  Thumb->SetMaxPos(Height - 90);
}

TMarn_RecordWugon::~TMarn_RecordWugon() {
  if (vr_RecordWugon == this) vr_RecordWugon = nullptr;
}

void TMarn_RecordWugon::ShowRecords(const std::string& Records) {
  FRecordNames.clear();
  FRecordLevels.clear();
  std::string missing;
  for (size_t at = 0; at + 4 <= Records.size(); at += 4) {
    const auto byte = [&](size_t i) { return static_cast<uint16_t>(static_cast<uint8_t>(Records[at + i])); };
    // Bytes 2C 01 03 00 give id 300 and level 3. The lambda goes through uint8_t first, as a
    // signed char of 0x80 or more would otherwise spread its sign into the high byte.
    const uint16_t id = static_cast<uint16_t>(byte(0) | byte(1) << 8);
    const uint16_t level = static_cast<uint16_t>(byte(2) | byte(3) << 8);
    // With no role present, every record counts as missing and the list stays empty.
    if (vr_Role1 && vr_Role1->KnowsSkill(id)) {
      FRecordNames.push_back(vr_KFManager ? vr_KFManager->GetSkillName(id) : std::string());
      FRecordLevels.push_back(level);
    } else {
      missing += Records.substr(at, 2);
    }
  }
  if (!missing.empty() && vr_MsgSender) vr_MsgSender->SendActivityCommand(181, missing);
  ItemCount = static_cast<int32_t>(FRecordNames.size());
  TopRow = 0;
  FShown = std::min(ItemCount, TopRow + kShownRows);
  SelectedRow = -1;
  UpdateThumb();
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

// Rows start every 21 pixels but are 17 tall: row 0 covers 70 to 86, row 1 covers 91 to 107, and
// 87 to 90 hits nothing. The result counts from the top visible row, so callers add TopRow to
// reach the vectors.
int32_t TMarn_RecordWugon::RowAt(int32_t X, int32_t Y) const {
  const int32_t x = X - Left, y = Y - Top;
  if (x < 15 || x > 224) return -1;
  for (int32_t i = 0; i < kShownRows && TopRow + i < ItemCount; ++i)
    if (y >= 70 + 21 * i && y <= 86 + 21 * i) return i;
  return -1;
}

void TMarn_RecordWugon::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row >= 0) SelectedRow = TopRow + row;
}

void TMarn_RecordWugon::Close() {
  FRecordNames.clear();
  FRecordLevels.clear();
  ItemCount = 0;
  if (vr_RecordWugon == this) vr_RecordWugon = nullptr;
  // With no handler the object is deleted on the spot, so no member may be touched afterwards.
  if (!MenuHandler) {
    delete this;
    return;
  }
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  MenuHandler->SetFormVisible(this, false);
  MenuHandler->QueueFree(this);
}

void TMarn_RecordWugon::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPictureRect(TrackPicture, Left + 246, Top + 65, Rect(0, 0, 10, 40), true);
  c.DrawPictureRect(TrackPicture, Left + 246, Top + 105, Rect(0, 120, 10, 296), true);
  c.DrawText(2, Left + 55, Top + 15, 0, 31, 0, 300, 24, GBK("目前武功记录"), true);
  c.DrawText(0, Left + 192, Top + 47, 0, 31, 0, 300, 20, GBK("等级"), true);
}

void TMarn_RecordWugon::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  PaintWindow(Manager);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const int32_t hot = RowAt(Manager.FMouseX, Manager.FMouseY);
  for (int32_t i = 0; i < kShownRows && TopRow + i < ItemCount; ++i) {
    const size_t r = static_cast<size_t>(TopRow + i);
    // The hovered row is relative to the view, the selected one is a list index: with TopRow 5, i
    // = 2 is lit by hot 2 or SelectedRow 7.
    const bool lit = i == hot || TopRow + i == SelectedRow;
    const uint16_t fore = lit ? 0xFFE0 : 21;
    const uint16_t back = lit ? 0xF800 : 0;
    const int32_t y = Top + 70 + 21 * i;
    c.DrawText(0, Left + 15, y, 0, fore, back, 144, 20, FRecordNames[r], !lit);
    const std::string level = std::to_string(FRecordLevels[r]);
    // Right-aligns the level at 8 pixels a digit: "120" starts at 200 and ends at 224.
    c.DrawText(0, Left + 224 - 8 * static_cast<int32_t>(level.size()), y, 0, fore, back, 90, 20, level, !lit);
  }
}
