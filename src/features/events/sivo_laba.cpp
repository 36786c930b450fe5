/*
 * Plays the ring machine as a state machine in FState, driven by server answers and the clock
 * together. StartClick only sends a request; StartSpin enters state 1, Draw moves on to state 2
 * when the light arrives, and LeftButtonDown then offers a gamble or takes the prize. StartGamble
 * enters state 3, which Draw ends through SettleGamble, back in state 2 with a new FMultiplier.
 * Since Draw holds the timing, neither light advances while the window is not painted. Cells are
 * numbered from 1, their arrays from 0.
 */
#include "features/events/sivo_laba.h"

#include <algorithm>

#include "data/item_table.h"
#include "features/events/event_window_kit.h"
#include "features/events/running_light.h"
#include "features/growth/sivo_ok_cancel_form.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "resources/sound_form.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace sivo_laba_detail {

constexpr int32_t kLabaFont16 = 0, kLabaFont24 = 2;
constexpr int32_t kLabaStripW = 92, kLabaStripH = 41;

// Clockwise from the top-left corner.
constexpr std::array<TPoint, TSivo_Laba::kCells> kLabaCellPlaces = {{
    {254, 32},  {322, 32},  {390, 32},  {458, 32},  {526, 32},  {594, 32},  {662, 32},  {662, 100},
    {662, 168}, {662, 236}, {662, 304}, {662, 372}, {594, 372}, {526, 372}, {458, 372}, {390, 372},
    {322, 372}, {254, 372}, {254, 304}, {254, 236}, {254, 168}, {254, 100},
}};

struct LabaPictureSpan {
  uint16_t First, Last;
  const char* Name;
};
// Both ends belong to the span: 34362 lies in 34361 to 34363 and shows Lab34110, while an id in no
// span, such as 34350, uses its own number, Lab34350.
constexpr LabaPictureSpan kLabaSharedPictures[] = {
    {28301, 28301, "Lab28282"}, {28307, 28307, "Lab28202"}, {28308, 28308, "Lab28170"},
    {34361, 34363, "Lab34110"}, {34381, 34383, "Lab34130"}, {34401, 34403, "Lab34150"},
    {34421, 34423, "Lab34170"}, {34441, 34443, "Lab34190"}, {34461, 34463, "Lab34210"},
};

TRect LabaStripFrame(int32_t Frame) {
  return Rect(kLabaStripW * Frame, 0, kLabaStripW * (Frame + 1), kLabaStripH);
}

void LabaNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void LabaSend(const std::string& Request) {
  if (vr_Commute) vr_Commute->QueueMessage(Request);
}

}  // namespace sivo_laba_detail

using namespace sivo_laba_detail;

// The prize layout of vr_Role1 must be filled before the window is made: the cell pictures are
// looked up once here, while the names and the spin's target read the layout anew through
// CellPrize.
TSivo_Laba::TSivo_Laba() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(230, 14, 522, 480);
  SetBorder(8);
  Picture = canvas.PictureId("LabaForm");
  for (int32_t c = 1; c <= kCells; ++c)
    FCellPictures[static_cast<size_t>(c - 1)] = canvas.PictureId(LabaCellPictureName(CellPrize(c)));
  for (size_t b = 0; b < FButtonStrips.size(); ++b)
    FButtonStrips[b] = canvas.PictureId("LabaB" + std::to_string(b + 1));
  FLightPicture = canvas.PictureId("LabaB5");
  FGambleLightPicture = canvas.PictureId("LabaB6");
  FDecoration = canvas.PictureId("LabaB8");
  FCloseButton = AddEventCloseButton(this, 490, 5, [this] { CloseWindow(); });
  FStartButton = AddEventButton(this, "LabaB4", 232, 174, 40, 40, [this] { StartClick(); });
}

TSivo_Laba::~TSivo_Laba() {
  if (vr_SivoLaba == this) vr_SivoLaba = nullptr;
}

std::string TSivo_Laba::LabaCellPictureName(uint16_t ItemId) {
  for (const LabaPictureSpan& s : kLabaSharedPictures)
    if (ItemId >= s.First && ItemId <= s.Last) return s.Name;
  return "Lab" + std::to_string(ItemId);
}

// These are screen positions, so they do not follow Left and Top; they fit the window's fixed
// place.
TPoint TSivo_Laba::CellPlace(int32_t Cell) {
  return Cell >= 1 && Cell <= kCells ? kLabaCellPlaces[static_cast<size_t>(Cell - 1)] : TPoint{};
}

uint16_t TSivo_Laba::CellPrize(int32_t Cell) const {
  return vr_Role1 && Cell >= 1 && Cell <= kCells ? vr_Role1->FLabaPrizes[static_cast<size_t>(Cell - 1)] : 0;
}

void TSivo_Laba::Open() {
  OpenEventWindowModal(this);
}

void TSivo_Laba::CloseWindow() {
  LabaSend(std::string{0x31, 0x42});
  // Draw stops this sound when the spin ends, a point that a window closed in mid-spin does not
  // reach.
  if (FState == 1) StopSoundEffect("labarun");
  // Closed from its own buttons: freed once the click is over.
  CloseEventWindow(vr_SivoLaba, this);
}

void TSivo_Laba::StartClick() {
  // StartSpin sets FTargetCell and nothing in this class clears it, so a window that has spun once
  // sends no second start.
  if (FState == 0 && FTargetCell == 0) LabaSend(std::string{0x31, 0x40});
}

// A prize can fill two or three cells; the light goes to the first of them, clockwise from the
// top-left corner.
void TSivo_Laba::StartSpin(uint16_t ItemId) {
  for (int32_t c = 1; c <= kCells; ++c) {
    if (CellPrize(c) != ItemId) continue;
    FState = 1;
    FStartTime = FLastStepTime = vr_NowTime;
    FTargetCell = static_cast<uint8_t>(c);
    PlaySoundEffect("labarun", true);
    return;
  }
}

// FChoice must already be 1 or 2, as LeftButtonDown leaves it: Draw settles only when the light
// stands on the chosen side, so with 0 state 3 would not end.
void TSivo_Laba::StartGamble(uint8_t Result) {
  FGambleResult = Result;
  FStartTime = FLastStepTime = vr_NowTime;
  FState = 3;
}

// Win after win the count goes 1, 2, 4 up to 128 and then 255. A loss makes it 0, which keeps
// LeftButtonDown from offering another gamble or taking the prize.
void TSivo_Laba::SettleGamble() {
  if (FGambleResult == 1) {
    // A one-byte count: a doubling past 255 stays at 255 rather than wrap
    // to 0, which would forfeit a prize the server granted.
    FMultiplier = static_cast<uint8_t>(std::min(2 * FMultiplier, 255));
    PlaySoundEffect("E016", true);
    LabaNotice(GBK("赌倍成功"));
  } else {
    FMultiplier = 0;
    PlaySoundEffect("N_N_N_NO", true);
    LabaNotice(GBK("赌倍失败"));
  }
  FGambleResult = 0;
  FChoice = 0;
  FGambleLight = 1;
  FState = 2;
}

void TSivo_Laba::DrawButtons() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const int32_t b1 = FButtonStrips[0], b2 = FButtonStrips[1], b3 = FButtonStrips[2];
  auto strip = [&c](int32_t Id, const TRect& At, int32_t Frame) {
    c.DrawPictureRect(Id, At.Left, At.Top, LabaStripFrame(Frame), true);
  };
  switch (FState) {
    case 0:
    case 1:
      strip(b3, kLeftButton, 0);
      strip(b2, kRightButton, 0);
      strip(b1, kLowerButton, 0);
      break;
    case 2:
      strip(b3, kLeftButton, FChoice == 1 ? 0 : 1);
      strip(b2, kRightButton, FChoice == 2 ? 0 : 1);
      strip(b1, kLowerButton, 1);
      break;
    case 3:
      if (FChoice == 1) {
        strip(b3, kLeftButton, 0);
        strip(b2, kRightButton, 1);
      } else if (FChoice == 2) {
        strip(b3, kLeftButton, 1);
        strip(b2, kRightButton, 0);
      }
      if (FGambleLight == 1)
        c.DrawPicture(FGambleLightPicture, 362, 128, true);
      else
        c.DrawPicture(FGambleLightPicture, 520, 128, true);
      break;
    default:
      break;
  }
}

void TSivo_Laba::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const uint32_t now = vr_NowTime;
  if (FState == 1 && running_light::Advance(now, FStartTime, FLastStepTime, FLightCell, kCells, FTargetCell)) {
    FState = 2;
    StopSoundEffect("labarun");
  }
  if (FState == 3) {
    // The unsigned subtraction still gives the elapsed time when the clock wraps past its 32 bits.
    if (now - FLastStepTime > kGambleStepMs) {
      FGambleLight = FGambleLight == 1 ? 2 : 1;
      FLastStepTime = now;
    }
    // After 3 seconds the light goes on until it stands on the player's side, so it ends there on
    // a win and on a loss alike; only FGambleResult tells them apart.
    if (now - FStartTime > kGambleSettleMs && FGambleLight == FChoice) SettleGamble();
  }
  for (int32_t cell = 1; cell <= kCells; ++cell) {
    const TPoint p = CellPlace(cell);
    c.DrawPicture(FCellPictures[static_cast<size_t>(cell - 1)], p.X + 2, p.Y + 2, true);
  }
  const TPoint lit = CellPlace(FLightCell);
  c.DrawPicture(FLightPicture, lit.X - 2, lit.Y - 2, true);
  DrawButtons();
  if (FState == 0) c.DrawText(kLabaFont24, 515, 205, 0, 0xF800, 0, 250, 18, GBK("←启动"), true);
  if ((FState == 2 || FState == 3) && FTargetCell != 0) {
    const uint16_t item = CellPrize(FTargetCell);
    std::string line = ItemRecordOfId(item).Name.str();
    // Same id range as SelIsFiveFold in the prize lists, which marks these items X5; the two must
    // change together.
    if (item >= 45421 && item <= 45440) line += GBK("5个");
    line += " X " + std::to_string(FMultiplier);
    c.DrawText(kLabaFont24, 447, 336, 0, 0xFE04, 0, 250, 18, line, true);
  }
  c.DrawPicture(FDecoration, Left + 98, Top + 90, true);
}

void TSivo_Laba::Paint(Tvr_MenuHandler& Manager) {
  if (FShown == 0) return;
  Draw();
  // Taken again on each paint. The early return above keeps a hidden machine from pulling focus
  // and modality away from the open question.
  Open();
  for (int32_t cell = 1; cell <= kCells; ++cell) {
    const TPoint p = CellPlace(cell);
    if (!Rect(p.X, p.Y, p.X + kCellSize, p.Y + kCellSize).Contains(Manager.FMouseX, Manager.FMouseY)) continue;
    const std::string name = ItemRecordOfId(CellPrize(cell)).Name.str();
    WidgetCanvas().DrawText(kLabaFont16, p.X, p.Y + 40, 0, 0xFFFF, 0xF800, 12 * static_cast<int32_t>(name.size()), 16,
                            name, false);
    break;
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TSivo_Laba::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (FState != 2 || FShown == 0) return;
  uint8_t side = 0;
  if (kLeftButton.Contains(X, Y))
    side = 1;
  else if (kRightButton.Contains(X, Y))
    side = 2;
  if (side != 0) {
    FChoice = side;
    // The chosen side is the player's offer: the question asks whether to
    // stake the prize on it, and its yes sends the side (0x31 0x41 side);
    // the server answers with the draw. Nothing is staked once it is lost.
    if (FMultiplier > 0 && !vr_SivoOkCancelForm) EventWindowOnFirstUse(vr_SivoOkCancelForm).Ask(2, 1, side);
    return;
  }
  if (kLowerButton.Contains(X, Y) && FMultiplier > 0) {
    // Here the third byte is 3, where a gamble sends side 1 or 2. It must go out before
    // CloseWindow, which sends the closing request 0x31 0x42.
    LabaSend(std::string{0x31, 0x41, 0x03});
    CloseWindow();
  }
}

TSivo_Laba& OpenSivoLaba() {
  TSivo_Laba& laba = EventWindowOnFirstUse(vr_SivoLaba);
  laba.Open();
  return laba;
}
