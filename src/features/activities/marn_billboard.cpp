/*
 * Shows top-ten rankings in two windows. FillMenu lists the boards of one group and takes the
 * modality; a click turns the entry's index into a board byte, sends the query and closes the
 * menu. The second window gets its title from a kind number and copies its names and values into
 * ten labels on each Draw, so code that fills FNames and FValues need not touch the labels. The
 * byte asked for and the kind shown are two different numberings, held by BoardOfEntry and
 * TitleOfKind.
 */
#include "features/activities/marn_billboard.h"

#include <algorithm>

#include "data/const_tables.h"
#include "features/activities/activity_window_close.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

namespace billboard_detail {

// The ranking boards 1..20.
constexpr std::array<const char*, 20> kRankingNames = {
    "十大恶人", "十大善人", "十大首富", "十大名人", "十大高手", "十大逃犯", "十大组织", "十大历练", "十大导师", "十大伐木",
    "十大工匠", "十大织布", "十大裁缝", "十大猎人", "十大采矿", "十大打铁", "十大铸剑", "十大农夫", "十大捕鱼", "十大厨师",
};
constexpr const char* kNoSect = "无 门 派";
constexpr const char* kGoldenBrains = "十大金头脑";
constexpr const char* kFamousOfficials = "十大名官";
// With the entry for no sect this makes 17, exactly kShownEntries; an eighteenth entry would be
// neither drawn nor clickable.
constexpr int32_t kSectBoards = 16;

Tvr_Button* MakeCloseButton(Tvr_Form* Form, int32_t X, int32_t Y) {
  Tvr_Button* b = MakeChild<Tvr_Button>(Form);
  b->SetBounds(X, Y, 16, 16);
  b->Picture = WidgetCanvas().PictureId("cls002");
  b->SetCursorKind(9);
  return b;
}

}  // namespace billboard_detail

using namespace billboard_detail;

TMarn_billboard::TMarn_billboard() {
  Visible = 0;
  SetBounds(290, 85, 260, 350);
  SetBorder(8);
  LoadFrame2();
  Picture = WidgetCanvas().PictureId("add010");
  FCloseButton = MakeCloseButton(this, 223, 5);
  FCloseButton->OnClick = [this] { Close(); };
}

TMarn_billboard::~TMarn_billboard() {
  if (vr_Billboard == this) vr_Billboard = nullptr;
}

std::vector<std::string> TMarn_billboard::EntriesOfGroup(int32_t Group) {
  std::vector<std::string> entries;
  switch (Group) {
    case 1:
      // Index 8 of the table is in neither group: this one takes 0..7, group 2 takes 9..19.
      for (size_t i = 0; i < 8; ++i) entries.push_back(platform::Utf8ToGbk(kRankingNames[i]));
      entries.push_back(platform::Utf8ToGbk(kGoldenBrains));
      entries.push_back(platform::Utf8ToGbk(kFamousOfficials));
      break;
    case 2:
      for (size_t i = 9; i < kRankingNames.size(); ++i) entries.push_back(platform::Utf8ToGbk(kRankingNames[i]));
      break;
    case 3:
      // The sect names go in as they come, while the literals of this file have to be converted
      // from UTF-8 first.
      for (int32_t i = 0; i < kSectBoards; ++i) entries.push_back(SectNames()[static_cast<size_t>(i)]);
      entries.push_back(platform::Utf8ToGbk(kNoSect));
      break;
    default:
      break;
  }
  return entries;
}

uint8_t TMarn_billboard::BoardOfEntry(int32_t Group, int32_t Index) {
  // The sixteen sects ask for 23..38 and the no-sect entry for 39.
  if (Group == 3) return static_cast<uint8_t>(Index + 23);
  int32_t v = Index;
  if (Group == 1) {
    // Moves the two extra entries 8 and 9 to 10 and 11, so they get 40 and 41 instead of a
    // ranking's number.
    if (v >= 8) v += 2;
    // The two boards after the rankings of people.
    if (v == 10) return 40;
    if (v == 11) return 41;
  } else {
    v += 9;
  }
  // The request numbers leave out 9: table index 6 asks for 8, index 7 for 10. Entry 0 of group 2
  // is table index 9 and asks for 12, while TitleOfKind has the same board as kind 10.
  return static_cast<uint8_t>(v >= 7 ? v + 3 : v + 2);
}

void TMarn_billboard::FillMenu(int32_t Group) {
  FGroup = Group;
  FEntries = EntriesOfGroup(Group);
  FEntryCount = static_cast<int32_t>(FEntries.size());
  FShownCount = std::min(FEntryCount, kShownEntries);
  FPicked = -1;
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

TRect TMarn_billboard::EntryRect(int32_t Index) const {
  const int32_t l = static_cast<int32_t>(FEntries[static_cast<size_t>(Index)].size());
  // Centres the text in a 130-pixel column at 9 pixels a byte. Four Chinese characters are 8 GBK
  // bytes, 72 pixels, so x is (130 - 72) / 2 = 29 in the first column and (390 - 72) / 2 = 159 in
  // the second.
  const int32_t x = Left + ((2 * (Index / kRowsPerColumn) + 1) * 130 - 9 * l) / 2;
  const int32_t y = Top + 55 + 22 * (Index % kRowsPerColumn);
  return TRect{x, y, x + 9 * l, y + 16};
}

int32_t TMarn_billboard::EntryAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < FShownCount; ++i) {
    const TRect r = EntryRect(i);
    // The edges count as inside. Rows start 22 pixels apart and are 16 high, so entries of one
    // column cannot overlap.
    if (X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom) return i;
  }
  return -1;
}

void TMarn_billboard::Close() {
  // Cleared before the window is handed over, so vr_Billboard does not go on naming a closed menu.
  if (vr_Billboard == this) vr_Billboard = nullptr;
  CloseActivityWindow(this);
}

void TMarn_billboard::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  switch (FGroup) {
    case 1:
      c.DrawText(2, Left + 48, Top + 15, 0, 0xFFE0, 0, 160, 20, GBK("观看十大金榜"), true);
      break;
    case 2:
      c.DrawText(2, Left + 48, Top + 15, 0, 0xFFE0, 0, 160, 20, GBK("观看十大技能"), true);
      break;
    case 3:
      c.DrawText(2, Left + 32, Top + 15, 0, 0xFFE0, 0, 224, 20, GBK("各大门派十大高手"), true);
      break;
    default:
      break;
  }
}

void TMarn_billboard::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  // The same test as a click uses, so the lit entry is the one that would be picked.
  const int32_t hot = EntryAt(Manager.FMouseX, Manager.FMouseY);
  for (int32_t i = 0; i < FShownCount; ++i) {
    const TRect r = EntryRect(i);
    const bool lit = i == hot;
    c.DrawText(0, r.Left, r.Top, 0, lit ? 0xFFE0 : 0x07FF, lit ? 0xF800 : 0, 128, 20,
               FEntries[static_cast<size_t>(i)], !lit);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TMarn_billboard::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  FPicked = EntryAt(X, Y);
  if (FPicked < 0) return;
  const uint8_t board = BoardOfEntry(FGroup, FPicked);
  // Released only if this window still holds it, so another form's modality is left alone.
  if (MenuHandler && MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  if (vr_MsgSender) vr_MsgSender->SendBillboardQuery(board);
  Close();
}

TMarn_TenBoard::TMarn_TenBoard(uint8_t Kind) {
  Visible = 0;
  SetBounds(220, 85, 735, 407);
  Picture = WidgetCanvas().PictureId("ten001");
  FCloseButton = MakeCloseButton(this, 446, 29);
  FCloseButton->OnClick = [this] { Close(); };
  for (size_t i = 0; i < FLabels.size(); ++i) {
    TMarn_Label* label = MakeChild<TMarn_Label>(this);
    const int32_t n = static_cast<int32_t>(i);
    // Five rows a column. For n = 5 the second formula gives 28 * 5 - 8 = 132, level with the
    // first label on the left.
    if (n < 5)
      label->SetBounds(77, 132 + 28 * n, 144, 20);
    else
      label->SetBounds(297, 28 * n - 8, 144, 20);
    label->SetFontColor(0xFFFF);
    label->SetBackColor(0);
    label->SetFontSize(0);
    label->SetShowHint(true);
    label->SetCaption(std::string());
    FLabels[i] = label;
  }
  FTitle = TitleOfKind(Kind);
}

TMarn_TenBoard::~TMarn_TenBoard() {
  if (vr_TenBoard == this) vr_TenBoard = nullptr;
}

// Kinds 0, 38 and those above 40 have no title.
std::string TMarn_TenBoard::TitleOfKind(uint8_t Kind) {
  if (Kind >= 1 && Kind <= 20) return platform::Utf8ToGbk(kRankingNames[Kind - 1u]);
  if (Kind >= 21 && Kind <= 36) return SectNames()[Kind - 21u];
  if (Kind == 37) return platform::Utf8ToGbk(kNoSect);
  if (Kind == 39) return platform::Utf8ToGbk(kGoldenBrains);
  if (Kind == 40) return platform::Utf8ToGbk(kFamousOfficials);
  return std::string();
}

void TMarn_TenBoard::ShowModal() {
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

void TMarn_TenBoard::Close() {
  if (vr_TenBoard == this) vr_TenBoard = nullptr;
  CloseActivityWindow(this);
}

void TMarn_TenBoard::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const int32_t l = static_cast<int32_t>(FTitle.size());
  // Centres the title in 167 pixels at 8 a byte: 8 bytes start 170 + 51 = 221 pixels from the
  // window's left edge.
  c.DrawText(0, Left + 170 + (167 - 8 * l) / 2, Top + 90, 0, 0xFFFF, 0, 145, 20, FTitle, true);
  for (size_t i = 0; i < FLabels.size(); ++i) {
    FLabels[i]->SetCaption(FNames[i]);
    // A value of 0 shows no hint rather than a "0".
    FLabels[i]->SetHint(FValues[i] != 0 ? std::to_string(FValues[i]) : std::string());
  }
}

void TMarn_TenBoard::Paint(Tvr_MenuHandler& Manager) { PaintWindow(Manager); }
