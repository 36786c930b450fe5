// What the mercenary window shows each frame: the attributes of the shown
// mercenary or house type, the texts, the page number and the figure or the
// house picture; in mode 0 the two text actions instead of the buttons.
#include "data/house_kind_table.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/social/mercenary_texts.h"
#include "windows/social/qe_mercenary_form.h"
#include "world/own/role.h"

namespace mercenary_window_draw {

constexpr uint16_t kMercLabel = 0xFFE0;
constexpr uint16_t kMercValue = 0xFFFF;

// The width allows 8 pixels for each byte and 8 more: a label of two Chinese characters is 4 bytes
// and gets 40 pixels.
void MercDraw(int32_t X, int32_t Y, const std::string& Text, uint16_t Fore) {
  WidgetCanvas().DrawText(0, X, Y, 0, Fore, 0, 8 * static_cast<int32_t>(Text.size()) + 8, 20, Text, true);
}

}  // namespace mercenary_window_draw

using namespace mercenary_window_draw;

// Refreshes the fields that the drawing methods read, so Draw calls it before either of them. Mode
// 0 takes the current values on each call, so a change behind the getters shows in the next frame
// without reopening the window. The other modes look up the page that FIndex points at.
void Tqe_MercenaryForm::LoadShown() {
  if (FMode == kModeAttributes) {
    const std::string name = GetCurMercenaryName();
    FShown.Id = GetCurMercenaryId();
    FShown.Name = name.substr(0, vd::GbkCutPoint(name, 10));
    // Only the low byte of the level is kept, so the shown value lies in 0..255.
    FShown.Level = static_cast<uint8_t>(GetCurMercenaryLevel());
    FShown.Exp = GetCurMercenaryExp();
    FShown.Qi = GetCurMercenaryQi();
    FShown.QiMax = GetCurMercenaryQiMax();
    FShown.Mode = GetCurMercenaryMode();
  } else if (FMode == kModeHire || FMode == kModeClaim) {
    const MercenaryListEntry* e = ShownEntry();
    // An index without an entry gives a blank record, so the values of the page shown before do
    // not linger.
    FShown = e ? *e : MercenaryListEntry{};
  } else if (FMode == kModeHouse && FIndex >= 1 && FIndex <= static_cast<int32_t>(kHouseKinds)) {
    // House types count from 1 and the table from 0, so type 1 reads element 0. The condition
    // above keeps the index inside the table.
    const THouseKind& h = HouseKindTable()[static_cast<size_t>(FIndex - 1)];
    FHouseName = h.Name;
    FHouseType = h.Type;
    FHouseFloors = h.Floors;
    FHouseDown = h.DownPayment;
    FHousePrice = h.TotalPrice;
    FHouseTax = h.Tax;
  }
  FFigure = MercenaryFigureOf(FShown.Id);
}

void Tqe_MercenaryForm::DrawMercenary() {
  MercDraw(Left + 80, Top + 100, GBK("姓名"), kMercLabel);
  MercDraw(Left + 120, Top + 100, FShown.Name, kMercValue);
  MercDraw(Left + 80, Top + 130, GBK("等级"), kMercLabel);
  MercDraw(Left + 120, Top + 130, std::to_string(FShown.Level), kMercValue);
  MercDraw(Left + 80, Top + 160, GBK("经验值"), kMercLabel);
  MercDraw(Left + 140, Top + 160, std::to_string(FShown.Exp), kMercValue);
  MercDraw(Left + 80, Top + 190, GBK("气/气Max"), kMercLabel);
  MercDraw(Left + 100, Top + 210, std::to_string(FShown.Qi) + "/" + std::to_string(FShown.QiMax), kMercValue);
  if (FMode == kModeAttributes) {
    MercDraw(Left + 80, Top + 240, GBK("行动模式"), kMercLabel);
    const std::string mode = MercenaryModeName(FShown.Mode) + "(" + MercenaryModeExplanation(FShown.Mode) + ")";
    int32_t y = Top + 260;
    // The wrapped lines follow each other 20 pixels apart, from 260 downwards, so a longer
    // explanation grows towards the text actions at 350.
    for (const std::string& line : MercenaryTextLines(mode, 30)) {
      MercDraw(Left + 100, y, line, kMercValue);
      y += 20;
    }
  } else if (FMode == kModeHire) {
    MercDraw(Left + 80, Top + 300, GBK("价钱"), kMercLabel);
    MercDraw(Left + 120, Top + 300, std::to_string(FShown.Price) + " " + GBK("两"), kMercValue);
  }
  MercDraw(Left + 220, Top + 100, GBK("说明"), kMercLabel);
  int32_t y = Top + 120;
  for (const std::string& line : MercenaryTextLines(MercenaryBackgroundText(FShown.Id), 20)) {
    MercDraw(Left + 260, y, line, kMercValue);
    y += 20;
  }
}

void Tqe_MercenaryForm::DrawHouse() {
  MercDraw(Left + 80, Top + 100, GBK("房屋种类"), kMercLabel);
  MercDraw(Left + 160, Top + 100, FHouseName, kMercValue);
  MercDraw(Left + 80, Top + 140, GBK("楼层"), kMercLabel);
  MercDraw(Left + 120, Top + 140, std::to_string(FHouseFloors), kMercValue);
  MercDraw(Left + 80, Top + 180, GBK("房屋税金"), kMercLabel);
  MercDraw(Left + 160, Top + 180, std::to_string(FHouseTax) + GBK(" 两"), kMercValue);
  MercDraw(Left + 80, Top + 260, GBK("房屋头款"), kMercLabel);
  MercDraw(Left + 160, Top + 260, std::to_string(FHouseDown) + " " + GBK(" 两"), kMercValue);
  MercDraw(Left + 80, Top + 300, GBK("房屋总价"), kMercLabel);
  MercDraw(Left + 160, Top + 300, std::to_string(FHousePrice) + " " + GBK(" 两"), kMercValue);
  MercDraw(Left + 260, Top + 100, GBK("说明"), kMercLabel);
  // The description is read straight from the table and not from a field loaded earlier, so the
  // index needs its own check here.
  if (FIndex < 1 || FIndex > static_cast<int32_t>(kHouseKinds)) return;
  int32_t y = Top + 120;
  for (const std::string& line :
       MercenaryTextLines(HouseKindTable()[static_cast<size_t>(FIndex - 1)].Description, 20)) {
    MercDraw(Left + 260, y, line, kMercValue);
    y += 20;
  }
}

void Tqe_MercenaryForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  LoadShown();
  // Each title is four characters of two bytes. The loop below steps by 2 bytes and moves 50
  // pixels per byte, so the characters stand 100 pixels apart, at 136, 236, 336 and 436.
  const std::string& title = FMode == kModeAttributes ? GBK("佣兵属性")
                             : FMode == kModeHire     ? GBK("雇用佣兵")
                             : FMode == kModeClaim    ? GBK("领取佣兵")
                                                      : GBK("购买房屋");
  // One character in each of the four places.
  for (size_t i = 0; i + 1 < title.size() && i < 8; i += 2)
    canvas.DrawText(2, Left + 136 + 50 * static_cast<int32_t>(i), Top + 20, 0, kMercLabel, 0, 24, 24,
                    title.substr(i, 2), true);
  if (FMode == kModeHouse)
    DrawHouse();
  else
    DrawMercenary();
  // The list index starts at 0 and is raised by one for display, while house types already start
  // at 1. The attribute and claim modes leave the text empty and show no page number.
  std::string page;
  if (FMode == kModeHire)
    page = std::to_string(FIndex + 1) + "/" + std::to_string(FLast + 1);
  else if (FMode == kModeHouse)
    page = std::to_string(FIndex) + "/" + std::to_string(FLast);
  // Aligns the right edge at 515, counting 8 pixels per character: "3/20" has four and starts at
  // 515 - 32 = 483.
  if (!page.empty()) MercDraw(Left + 515 - 8 * static_cast<int32_t>(page.size()), Top + 90, page, kMercValue);
  // The figure moves on by at most one frame per draw, once more than 150 ms have passed, and runs
  // through frames 0 to 6 before it starts again. After a long pause it continues with the next
  // frame and does not skip ahead.
  if (vr_NowTime - FFrameTime > kFrameMs) {
    FFrame = static_cast<uint8_t>(FFrame >= 6 ? 0 : FFrame + 1);
    FFrameTime = vr_NowTime;
  }
  // Figure 0 draws nothing, which is also the way out for a blank record. The house picture uses
  // the cell that OpenHouseCatalogue or the last page change left in FHouseRect.
  if ((FMode == kModeHire || FMode == kModeClaim) && FFigure != 0)
    canvas.DrawSpecialFrame(550, MercenaryBaselineOf(FFigure), TRect{}, FFigure, 3, 4, FFrame);
  else if (FMode == kModeHouse)
    canvas.DrawPictureRect(FHousePicture, 450, 260, FHouseRect, true);
}

void Tqe_MercenaryForm::DrawTextAction(const TRect& Area, const std::string& Text, bool Hover) {
  // Area is relative to the window's corner, so its width can be used as it is, while its position
  // needs Left and Top added.
  const int32_t wrap = Area.Right - Area.Left;
  if (Hover)
    WidgetCanvas().DrawText(0, Left + Area.Left, Top + Area.Top, 0, 0xF800, 0, wrap, 20, Text, false);
  else
    WidgetCanvas().DrawText(0, Left + Area.Left, Top + Area.Top, 0, 0x07E0, 0, wrap, 20, Text, true);
}

void Tqe_MercenaryForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  const bool actions = FMode == kModeAttributes;
  // Visibility follows the mode in every frame, so ShowMode need not touch the buttons. It is set
  // before the base class paints, so that a mode change takes effect in the same frame.
  for (Tvr_Button* b : {FOk, FCancel, FPrev, FNext}) b->Visible = actions ? 0 : 1;
  if (actions) {
    const int32_t x = Manager.FMouseX - Left, y = Manager.FMouseY - Top;
    // Left and top edges count as inside, right and bottom do not. The click handler tests the
    // same rectangles in the same way, so a text that is lit is also the one that reacts.
    const auto over = [x, y](const TRect& r) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; };
    DrawTextAction(DismissRect(), GBK("解雇佣兵"), over(DismissRect()));
    DrawTextAction(ChangeModeRect(), GBK("更改行动模式"), over(ChangeModeRect()));
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
