/*
 * Shows the holy beast of the player's own headquarters, with its level, feeding progress and
 * animated figure. OpenForMenu decides whether the window may open, and the constructor copies the
 * beast's entry from the stage controller into the fields. Each Paint draws from those fields,
 * moves the animation on and makes the window modal again. The feed button leads to the feeding
 * window and closes this one. AskUpgrade stands apart: it only sends a request or shows a notice.
 */
#include "features/growth/sivo_new_holy.h"

#include <array>
#include <string>

#include "app/stage_ctrl.h"
#include "data/numeral_names.h"
#include "features/events/event_window_kit.h"
#include "features/growth/headquarters_kit.h"
#include "features/growth/sivo_holy_grow_item.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "world/people/org_manager.h"
#include "world/scene/scene_ctrl.h"

namespace new_holy_detail {

// Both areas are screen positions that match what Draw paints at fixed coordinates. Moving the
// window means changing them together with those drawing calls.
constexpr TRect kFeedButton = {400, 400, 486, 430};
constexpr TRect kBarArea = {406, 346, 634, 371};

// One range of look codes, both ends included, and the screen point where its figures stand. The
// ranges do not overlap, so the order of the rows does not matter.
struct TLookPlace {
  int32_t First, Last;
  TPoint Place;
};

// Figure places by look code; a code of no row stands at (320, 400).
constexpr TLookPlace kLookPlaces[] = {
    {41391, 41391, {320, 340}}, {41393, 41394, {320, 340}}, {41396, 41396, {320, 340}},
    {44001, 44004, {320, 340}}, {44006, 44009, {320, 340}}, {44012, 44014, {320, 340}},
    {41392, 41392, {320, 370}}, {41395, 41395, {320, 370}}, {44005, 44005, {320, 370}},
    {44010, 44011, {320, 370}}, {44015, 44015, {320, 370}}, {44022, 44030, {280, 430}},
    {44031, 44031, {320, 400}}, {44035, 44036, {320, 400}}, {44040, 44041, {320, 400}},
    {44045, 44046, {320, 400}}, {44048, 44049, {320, 400}}, {44051, 44051, {320, 400}},
    {44053, 44054, {320, 400}}, {44056, 44056, {320, 400}}, {44058, 44059, {320, 400}},
    {44032, 44032, {350, 400}}, {44037, 44037, {350, 400}}, {44042, 44042, {350, 400}},
    {44050, 44050, {350, 400}}, {44055, 44055, {350, 400}}, {44060, 44075, {350, 400}},
    {44033, 44033, {340, 420}}, {44038, 44038, {340, 420}}, {44043, 44043, {340, 420}},
    {44034, 44034, {330, 420}}, {44039, 44039, {330, 420}}, {44044, 44044, {330, 420}},
    {44047, 44047, {340, 400}}, {44052, 44052, {340, 400}}, {44057, 44057, {340, 400}},
    // Codes the table above leaves out: the later figures of headquarters 6..8
    // and the first ones of headquarters 2.
    {41397, 41399, {320, 370}}, {44016, 44021, {280, 430}},
};

void HolyNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void HolyText(int32_t Font, int32_t X, int32_t Y, uint8_t Style, uint16_t Fore, int32_t Wrap, const std::string& Text) {
  WidgetCanvas().DrawText(Font, X, Y, Style, Fore, 0, Wrap, 12, Text, true);
}

}  // namespace new_holy_detail

using namespace new_holy_detail;

Tsivo_NewHoly::Tsivo_NewHoly() {
  SetBounds(160, 60, 522, 397);
  SetBorder(8);
  Picture = WidgetCanvas().PictureId("market01");
  AddEventCloseButton(this, 470, 10, [this] { Close(); });
  // Zero means the own map is no headquarters; the entry and the city name are then left unread.
  // Headquarters count from 1 and the controller's slots from 0, hence the subtraction.
  FHeadquarters = HeadquartersNumber(OwnHeadquartersMap());
  if (FHeadquarters > 0 && vr_StageCtrl) {
    // The controller's entry: its level byte is the branch, its stage the level.
    const Tvr_StageCtrl::THolyBeastSlot& s = vr_StageCtrl->HolyBeastSlots[static_cast<size_t>(FHeadquarters - 1)];
    FBranch = s.Level;
    FLevel = s.Stage;
    FTotalFeeding = s.TotalFeeding;
    FLook = s.Figure;
  }
  // The headquarters' city is the name of the map it stands on.
  if (FHeadquarters > 0) Tvr_SceneCtrl::GetMapName(OwnHeadquartersMap(), FCityName);
  // Looks 44016 to 44030 hold each frame twice as long as the others.
  FFramePeriod = FLook >= 44016 && FLook <= 44030 ? 200 : 100;
  FFrameTick = vr_NowTime;
  SetVisible(true);
}

Tsivo_NewHoly::~Tsivo_NewHoly() {
  if (vr_NewHoly == this) vr_NewHoly = nullptr;
}

// Turns feeding points into bar pixels. Each table value buys two pixels, and the division drops
// the remainder, so the bar grows in steps of two: at level 2, 3000 points give 3000 / 65 = 46
// steps, or 92 pixels. Level 5 is tested first and is full whatever the feeding. Other levels
// outside 1 to 4 give an empty bar, which also guards the table index.
int32_t Tsivo_NewHoly::BarWidth(int32_t Level, int32_t Feeding) {
  static constexpr std::array<int32_t, 4> kPerPixel = {13, 65, 652, 3260};
  if (Level == 5) return kFullBar;
  if (Feeding <= 0 || Level < 1 || Level > 4) return 0;
  const int32_t width = Feeding / kPerPixel[static_cast<size_t>(Level - 1)] * 2;
  return width > kFullBar - 1 ? kFullBar : width;
}

TPoint Tsivo_NewHoly::FigurePlace(int32_t Look) {
  for (const TLookPlace& p : kLookPlaces)
    if (Look >= p.First && Look <= p.Last) return p.Place;
  return TPoint{320, 400};
}

// Returns false when the player holds post 1, the case in which the request is queued, and true
// when the notice was shown instead. A missing organisation manager counts as not holding the
// post.
bool Tsivo_NewHoly::AskUpgrade() {
  if (vr_OrgManager && vr_OrgManager->GetMyPost() == 1) {
    if (vr_Commute) vr_Commute->QueueMessage(std::string{static_cast<char>(0x9B), 0x1F, 0x03});
    return false;
  }
  HolyNotice(GBK("您不是帮主,无法使用此指令"));
  return true;
}

// Returns false only when the player's map is no headquarters, without any notice. A missing stage
// controller reads as branch 0 and gives the same notice as a beast not yet upgraded.
bool Tsivo_NewHoly::OpenForMenu() {
  const int32_t hq = HeadquartersNumber(OwnHeadquartersMap());
  if (hq == 0) return false;
  const uint8_t branch = vr_StageCtrl ? vr_StageCtrl->HolyBeastSlots[static_cast<size_t>(hq - 1)].Level : 0;
  if (branch == 0) {
    HolyNotice(GBK("圣兽尚未升级"));
    return true;
  }
  // The request goes out even when the window is already open; only the creation is skipped then.
  // A new window starts from the entry the controller holds at this moment.
  if (vr_Commute) vr_Commute->QueueMessage(std::string{static_cast<char>(0x9B), 0x21});
  if (!vr_NewHoly) EventWindowOnFirstUse(vr_NewHoly).ShowModal();
  return true;
}

void Tsivo_NewHoly::ShowModal() {
  SetVisible(true);
  OpenEventWindowModal(this);
}

void Tsivo_NewHoly::Close() {
  CloseEventWindow(vr_NewHoly, this);
}

void Tsivo_NewHoly::OpenFeeding() {
  EventWindowOnFirstUse(vr_HolyGrowItem).SetVisible(true);
  Close();
}

// Cycles through frames 0 to 9 and moves at most one frame per draw. The tick restarts from the
// current time, so a long pause is not made up by skipping frames.
void Tsivo_NewHoly::StepFrame() {
  if (vr_NowTime - FFrameTick <= FFramePeriod) return;
  FFrame = FFrame >= 9 ? 0 : FFrame + 1;
  FFrameTick = vr_NowTime;
}

void Tsivo_NewHoly::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  StepFrame();
  // At the top level the stored feeding is replaced before the bar and the Exp text use it, so
  // both show a full value.
  if (FLevel == 5) FTotalFeeding = kFullFeeding;
  const int32_t bar = BarWidth(FLevel, FTotalFeeding);
  static const std::array<std::string, 8> kBeasts = {GBK("玄武圣兽"), GBK("朱雀圣兽"), GBK("白虎圣兽"),
                                                     GBK("麒麟圣兽"), GBK("青龙圣兽"), GBK("青龙圣兽"),
                                                     GBK("白虎圣兽"), GBK("麒麟圣兽")};
  const std::array<std::string, kNumeralNames>& kNumerals = NumeralNames();
  // The range test guards the index into the eight names; a window without a headquarters shows
  // neither city nor beast.
  if (FHeadquarters >= 1 && FHeadquarters <= 8) {
    const size_t hq = static_cast<size_t>(FHeadquarters - 1);
    HolyText(1, Left + 280, Top + 70, 0, 0xF800, 200, FCityName);
    HolyText(1, Left + 280, Top + 100, 0, 0xF800, 200, kBeasts[hq]);
  }
  if (FLevel >= 1 && FLevel <= 5)
    HolyText(1, Left + 280, Top + 130, 0, 0xF800, 200,
             GBK("等级：") + kNumerals[static_cast<size_t>(FLevel - 1)] + GBK("级"));
  // The source piece is 86 by 30 pixels, the same size as kFeedButton, so the picture covers the
  // whole click area.
  c.DrawPictureRect(c.PictureId("lote01"), kFeedButton.Left, kFeedButton.Top, Rect(86, 0, 172, 30), true);
  HolyText(1, 410, 402, 1, 0xFE04, 200, GBK("喂 养"));
  c.DrawPicture(c.PictureId("gstove1"), 400, 340, true);
  if (bar > 0) c.DrawPictureRect(c.PictureId("gstove2"), 406, 346, Rect(0, 0, bar, 26), true);
  HolyText(0, 486, 326, 0, 0x07E0, 200, "Exp:" + std::to_string(FTotalFeeding));
  const TPoint at = FigurePlace(FLook);
  if (FLook != 0) c.DrawSpecialFrame(at.X, at.Y, TRect{}, FLook, 3, 4, FFrame);
}

void Tsivo_NewHoly::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // Repeated on every paint, so the window takes modality back if another one got it. The Visible
  // test above comes first, otherwise ShowModal would bring a hidden window back.
  ShowModal();
  if (kBarArea.Contains(Manager.FMouseX, Manager.FMouseY)) {
    // One scale for each level, shown while the mouse is over the bar. The upper ends fit
    // BarWidth: 1500 / 13, 7500 / 65, 75000 / 652 and 375000 / 3260 all give 115 steps, or 230
    // pixels. Level 5 has a single number as its bar no longer grows.
    static const std::array<const char*, 5> kScales = {"0                     1500", "0                     7500",
                                                       "0                    75000", "0                   375000",
                                                       "375000"};
    if (FLevel >= 1 && FLevel <= 5)
      WidgetCanvas().DrawText(0, 406, 380, 0, 0x001F, 0, 300, 12, kScales[static_cast<size_t>(FLevel - 1)], true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tsivo_NewHoly::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (kFeedButton.Contains(X, Y)) OpenFeeding();
}
