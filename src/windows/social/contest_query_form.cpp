/*
 * Turns server answers into lines of text and draws them below a column of clickable query texts.
 * A fill clears the list, reads the fields through a payload reader and appends lines, which the
 * next paint draws from the top down. Clicks and the hover highlight share one hit test, and a hit
 * is passed to the subclass's ItemClick. The payload reader keeps a reference to its data, so that
 * string must outlive it, and fields must be read in the order they were sent.
 */
#include "windows/social/contest_query_form.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "base/file_log.h"
#include "base/message_sink.h"
#include "base/text_helpers.h"
#include "data/school_names.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"

namespace contest_query_detail {

constexpr int32_t kItemLeft = 60;
constexpr int32_t kItemHeight = 16;
constexpr uint16_t kHeadingColour = 0xF800;
constexpr uint16_t kItemColour = 0x0841;
constexpr uint16_t kItemHoverColour = 0x001F;
constexpr uint16_t kItemHoverBack = 0x07E0;
constexpr uint16_t kLineColour = 0x001F;
constexpr int32_t kHeadingWrap = 192;
constexpr int32_t kFont16 = 0, kFont24 = 2;

}  // namespace contest_query_detail

using namespace contest_query_detail;

// -- Payload fields -------------------------------------------------------------------

bool TContestPayload::Fail(const char* Why) {
  // FFailed is still false only on the first failure, so later reads of the same answer add no
  // more log lines.
  if (!FFailed) WriteErrorLog(std::string("contest answer ") + FWhat + " cut short: " + Why);
  FFailed = true;
  // Jumping to the end makes AtEnd true, which stops the loops over names, and leaves Rest with an
  // empty string to return.
  FPos = FData.size();
  return false;
}

bool TContestPayload::ShortString(std::string& Out) {
  if (FFailed || FPos >= FData.size()) return Fail("a name is missing");
  const size_t length = static_cast<unsigned char>(FData[FPos]);
  // FPos is below the size here, so the subtraction cannot wrap. With the bytes 3, a, b, c and
  // FPos 0, the length 3 equals the 3 bytes left and passes, and FPos becomes 4. A length of 0
  // gives an empty name.
  if (length > FData.size() - FPos - 1) return Fail("a name runs past the end");
  Out = FData.substr(FPos + 1, length);
  FPos += 1 + length;
  return true;
}

bool TContestPayload::Time(double& Out) {
  // FPos stays at or below the size, so the difference cannot wrap. Out is written only after both
  // checks, so a failed read leaves the caller's value alone.
  if (FFailed || FData.size() - FPos < 8) return Fail("a time runs past the end");
  const double t = ReadDoubleLE(FData.substr(FPos, 8));
  if (!platform::DateTimeInRange(t)) return Fail("a time lies outside the calendar");
  Out = t;
  FPos += 8;
  return true;
}

bool TContestPayload::Byte(uint8_t& Out) {
  if (FFailed || FPos >= FData.size()) return Fail("a number is missing");
  Out = static_cast<uint8_t>(FData[FPos++]);
  return true;
}

std::string TContestPayload::Rest() {
  std::string rest = FPos < FData.size() ? FData.substr(FPos) : std::string();
  FPos = FData.size();
  return rest;
}

// -- The window -----------------------------------------------------------------------

Tvr_ContestQueryForm::Tvr_ContestQueryForm(std::vector<std::string> Items, int32_t ItemTop, int32_t ListTop)
    : FItems(std::move(Items)), FItemTop(ItemTop), FListTop(ListTop) {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorder(0);
  Visible = 0;
  Picture = WidgetCanvas().PictureId("ash004");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  FCloseButton->SetBounds(264, 16, 16, 16);
}

TRect Tvr_ContestQueryForm::ItemRect(int32_t I) const {
  const int32_t bytes = static_cast<int32_t>(FItems[static_cast<size_t>(I)].size());
  const int32_t top = FItemTop + kItemStep * I;
  // An 8-byte text ends at 62 + 64 = 126, which is 66 wide, the same as the wrap width 8 x 8 + 2
  // in Draw. Change both together, or the clickable box and the drawn text drift apart.
  return TRect{kItemLeft, top, 62 + 8 * bytes, top + kItemHeight};
}

int32_t Tvr_ContestQueryForm::ItemAt(int32_t X, int32_t Y) const {
  // Boxes are 16 high and 20 apart, so they do not overlap, and the 4 pixels between two texts hit
  // nothing.
  for (int32_t i = 0; i < static_cast<int32_t>(FItems.size()); ++i)
    if (ItemRect(i).Contains(X - Left, Y - Top)) return i;
  return -1;
}

int32_t Tvr_ContestQueryForm::LineRows(const std::string& Line) {
  // Rounds up: 26 bytes give 51 / 26 = 1 row, 27 give 52 / 26 = 2. An empty line gives 0 rows and
  // so takes no height in DrawLines.
  return (static_cast<int32_t>(Line.size()) + kBytesPerRow - 1) / kBytesPerRow;
}

void Tvr_ContestQueryForm::DrawHeading(int32_t X, int32_t Y, const std::string& Text) const {
  WidgetCanvas().DrawText(kFont24, Left + X, Top + Y, 0, kHeadingColour, 0, kHeadingWrap, kLineHeight, Text, true);
}

void Tvr_ContestQueryForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  DrawHeadings();
  // Worked out afresh on each draw, so no hover state is stored; -1 matches no index and leaves
  // every text in its plain colour.
  const int32_t hover = MenuHandler ? ItemAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : -1;
  for (int32_t i = 0; i < static_cast<int32_t>(FItems.size()); ++i) {
    const std::string& item = FItems[static_cast<size_t>(i)];
    const int32_t wrap = 8 * static_cast<int32_t>(item.size()) + 2;
    const int32_t y = Top + FItemTop + kItemStep * i;
    if (i == hover)
      canvas.DrawText(kFont16, Left + kItemLeft, y, 0, kItemHoverColour, kItemHoverBack, wrap, kLineHeight, item,
                      false);
    else
      canvas.DrawText(kFont16, Left + kItemLeft, y, 0, kItemColour, 0, wrap, kLineHeight, item, true);
  }
  DrawLines();
}

void Tvr_ContestQueryForm::FillTopEight(const std::string& Data, const char* What) {
  ClearList();
  AddLine(GBK("前八强名单"));
  TContestPayload p(Data, What);
  // AtEnd is asked first so that a payload ending after a whole name stops quietly; ShortString at
  // the end would log a failure. The number of names is not limited here.
  std::string name;
  while (!p.AtEnd() && p.ShortString(name)) AddLine("  " + name);
}

void Tvr_ContestQueryForm::FillRounds(const std::string& Data, const std::string& NameHead, const char* What) {
  ClearList();
  AddLine(GBK("比赛成绩"));
  TContestPayload p(Data, What);
  std::string name;
  if (!p.ShortString(name)) return;
  AddLine(NameHead + name);
  // Must be taken after the name and before the first score byte, since each read lowers
  // Remaining. Four bytes mean two scores; with 2, 3 or 5 only the first pair is shown.
  const bool withFinal = p.Remaining() == 4;
  uint8_t wins = 0, losses = 0;
  // An answer cut here keeps the heading and name lines already added, without any round.
  if (!p.Byte(wins) || !p.Byte(losses)) return;
  AddLine(GBK("初赛"));
  AddLine(contest_query::ScoreLine(wins, losses));
  if (!withFinal) return;
  // The count of four taken above guarantees these two bytes, so the results need no check.
  p.Byte(wins);
  p.Byte(losses);
  AddLine(GBK("决赛"));
  AddLine(contest_query::ScoreLine(wins, losses));
}

void Tvr_ContestQueryForm::DrawLines() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  int32_t y = FListTop;
  for (const std::string& line : FLines) {
    canvas.DrawText(kFont16, Left + kItemLeft, Top + y, 0, kLineColour, 0, kListWrap, kLineHeight, line, true);
    // Wrapped lines push the following ones down: a 27-byte line takes 36 pixels instead of 18.
    y += kLineHeight * LineRows(line);
  }
}

void Tvr_ContestQueryForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // Drawn before the base class paints the children, so that the close button is not covered by
  // the background.
  Draw();
  if (WidgetCanvas().IsOpaqueAt(Picture, Manager.FMouseX - Left, Manager.FMouseY - Top)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tvr_ContestQueryForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  // The handler's mouse position is preferred because Draw tests the same point, so the text that
  // reacts is the highlighted one.
  const int32_t x = MenuHandler ? MenuHandler->FMouseX : X;
  const int32_t y = MenuHandler ? MenuHandler->FMouseY : Y;
  const int32_t item = ItemAt(x, y);
  if (item >= 0) ItemClick(item);
}

void Tvr_ContestQueryForm::TakeFocus() {
  if (MenuHandler) MenuHandler->SetFocus(this);
}

// -- Shared helpers -------------------------------------------------------------------

namespace contest_query {

std::string SchoolName(uint16_t SchoolId) {
  return BuiltInSchoolName(SchoolId);
}

std::string TimeLine(double Time) {
  return "  " + DateTimeToGBText(Time);
}

std::string ScoreLine(int32_t Wins, int32_t Losses) {
  return "  " + std::to_string(Wins) + GBK(" 胜 ") + std::to_string(Losses) + GBK(" 负");
}

void FillHistory(Tvr_ContestQueryForm& Form, uint16_t Held, uint16_t Asked, const std::string& Names, int32_t Most,
                 const char* What) {
  Form.ClearList();
  Form.AddLine(GBK("比赛已举办 ") + std::to_string(Held) + GBK(" 届"));
  Form.AddLine(GBK(" 第 ") + std::to_string(Asked) + GBK(" 届 比赛成绩"));
  TContestPayload p(Names, What);
  std::string name;
  // The limit is tested before reading, so with Most 3 a fourth name stays unread, and Most 0
  // lists none.
  for (int32_t n = 1; (Most < 0 || n <= Most) && !p.AtEnd() && p.ShortString(name); ++n)
    Form.AddLine("   " + std::to_string(n) + " " + name);
}

void AskPlayerName(std::function<void(const std::string& Name)> Send) {
  if (!vr_TextInputForm) return;
  vr_TextInputForm->AskText(GBK("请输入玩家姓名"), [Send = std::move(Send)](bool Ok, const std::string& Text) {
    // A cancelled or empty answer is dropped silently; Send is not called.
    if (Ok && !Text.empty()) Send(Text);
  });
}

void AskSeason(std::function<void(uint16_t Season)> Send) {
  if (!vr_TextInputForm) return;
  vr_TextInputForm->AskNumber(GBK("请输入查询届数"), 0, [Send = std::move(Send)](bool Ok, int32_t Value) {
    // The range is checked before narrowing to 16 bits, where 65536 would turn into 0.
    if (Ok && Value >= 1 && Value <= 65535) Send(static_cast<uint16_t>(Value));
  });
}

void Notice(const std::string& Text) {
  vd::RaiseNotice(Text, 0);
}

}  // namespace contest_query
