/*
 * Runs the waiting room of a battle between three camps, where one player is the opener and the
 * others pick a camp and join. Button clicks mostly send requests, and the window shows whatever
 * its fields hold at the next Paint. Paint draws everything anew, adapts the buttons to the
 * player's role and takes focus and modality again if they were lost. FClosed is set once on
 * starting or closing, and from then on the window neither paints nor sends until it is freed.
 */
#include "features/events/famous_fight.h"

#include <utility>

#include "base/message_sink.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

Tsivo_FamousFight* vr_FamousFight = nullptr;

namespace famous_fight_detail {

constexpr int32_t kFightFont16 = 0, kFightFont24 = 2;
constexpr uint16_t kFightBlue = 0x001F, kFightGreen = 0x07E0, kFightRed = 0xF800, kFightWhite = 0xFFFF;
constexpr uint16_t kFightOrange = 0xFC00;
constexpr uint32_t kCountdownStepMs = 1000;
constexpr uint32_t kBlinkCycleMs = 3000, kBlinkShownMs = 2000;
constexpr int32_t kCountdownWarnSeconds = 60;
// Place names are kept to 30 bytes.
constexpr size_t kPlaceNameBytes = 30;

void FightSend(const std::string& Request) {
  if (vr_Commute) vr_Commute->QueueMessage(Request);
}

// The size goes to zero as well, so the hidden button covers no area.
void HideButton(Tvr_Button* Button) {
  if (!Button) return;
  Button->SetVisible(false);
  Button->SetWidth(0);
  Button->SetHeight(0);
}

}  // namespace famous_fight_detail

using namespace famous_fight_detail;

// Builds the buttons of both roles, since the opener may not be known yet; ApplyView later hides
// those that don't fit.
Tsivo_FamousFight::Tsivo_FamousFight() {
  SetBounds(0, 0, 500, 400);
  Visible = 1;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  auto button = [&](int32_t l, int32_t t, int32_t w, int32_t h, const char* picture, TNotifyEvent click) {
    Tvr_Button* b = MakeChild<Tvr_Button>(this);
    b->Picture = canvas.PictureId(picture);
    b->SetBounds(l, t, w, h);
    b->OnClick = std::move(click);
    return b;
  };
  FJoinButton = button(300, 450, 48, 20, "amuse04", [this] { Join(); });
  FLeaveButton = button(480, 450, 48, 20, "amuse06", [this] { Leave(); });
  FStartButton = button(300, 450, 48, 20, "amuse07", [this] { StartBattle(); });
  FBattlefieldButtons[0] = button(137, 428, 10, 11, "seaf25", [this] { PickBattlefield(1); });
  FBattlefieldButtons[1] = button(137, 465, 10, 11, "seaf26", [this] { PickBattlefield(2); });
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(765, 10, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { CloseWindow(); };
  for (int32_t c = 1; c <= kCamps; ++c) {
    // The camp number is captured by value, so each button keeps its own. The tops lie at 130, 237
    // and 344.
    Tvr_Button* b = button(15, 107 * c + 23, 29, 29, "seaf74", [this, c] { ChooseCamp(static_cast<uint8_t>(c)); });
    b->SetCursorKind(8);
    FCampButtons[static_cast<size_t>(c - 1)] = b;
  }
  // Has neither size nor click of its own; DrawCampChoice moves it onto the chosen camp's button.
  FMarker = button(0, 0, 0, 0, "seaf75", nullptr);
  FMarker->SetVisible(false);
  FBackground = canvas.PictureId("ash005");
  FPlaceFrame = canvas.PictureId("market06");
  for (int32_t k = 0; k < 4; ++k)
    FCorners[static_cast<size_t>(k)] = canvas.PictureId("bullet0" + std::to_string(k + 1));
  for (int32_t k = 0; k < 3; ++k) FEmblems[static_cast<size_t>(k)] = canvas.PictureId("god00" + std::to_string(k + 1));
  // Simplified Chinese uses its own title pictures, such as Famous1s in place of Famous1.
  const std::string suffix = IsSimplifiedChinese(false) ? "s" : "";
  for (int32_t k = 0; k < 4; ++k)
    FTitles[static_cast<size_t>(k)] = canvas.PictureId("Famous" + std::to_string(k + 1) + suffix);
  FScenes = {canvas.PictureId("Scene1750"), canvas.PictureId("Scene1751")};
  FBlinkTick = vr_NowTime;
}

Tsivo_FamousFight::~Tsivo_FamousFight() {
  // Only the window that the global points to may empty it.
  if (vr_FamousFight == this) vr_FamousFight = nullptr;
}

int32_t Tsivo_FamousFight::OwnManId() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
}

// The test for 0 matters: without an own role OwnManId is 0 too, and an unset opener would
// otherwise match it.
bool Tsivo_FamousFight::IsOpener() const {
  return FOpenerId != 0 && FOpenerId == OwnManId();
}

bool Tsivo_FamousFight::OtherCampsManned() const {
  // Starts at the second camp, because the first is the opener's own.
  for (size_t c = 1; c < kCamps; ++c)
    for (const TPlace& p : FCamps[c])
      if (p.ManId != 0) return true;
  return false;
}

// 125 seconds read as 2 minutes 5 seconds; the seconds aren't padded with a zero.
std::string Tsivo_FamousFight::CountdownText(int32_t Seconds) {
  return GBK("离开战时间剩余:") + std::to_string(Seconds / 60) + GBK("分") + std::to_string(Seconds % 60) + GBK("秒");
}

// Takes the first free place of the camp, counted from 1. Returns false for a camp out of range or
// a full one, and then leaves PlaceName untouched.
bool Tsivo_FamousFight::AddMember(uint8_t Camp, int32_t ManId, const std::string& Name, std::string* PlaceName) {
  if (Camp < 1 || Camp > kCamps) return false;
  for (TPlace& p : FCamps[Camp - 1u]) {
    if (p.ManId != 0) continue;
    p.ManId = ManId;
    // A GBK character can take two bytes, so a plain cut at 30 could split one; the cut point is
    // worked out from the text.
    p.Name = Name.substr(0, vd::GbkCutPoint(Name, kPlaceNameBytes));
    if (PlaceName) *PlaceName = p.Name;
    return true;
  }
  return false;
}

// Takes away the join button and the other camps' buttons, leaving only the given camp's.
void Tsivo_FamousFight::HideOtherCamps(uint8_t Camp) {
  HideButton(FJoinButton);
  for (int32_t c = 1; c <= kCamps; ++c)
    if (c != Camp) HideButton(FCampButtons[static_cast<size_t>(c - 1)]);
}

// Called at every paint, so focus and modality are set only when they aren't already this
// window's.
void Tsivo_FamousFight::Open() {
  if (!MenuHandler || FClosed) return;
  if (MenuHandler->FFocus != this) MenuHandler->SetFocus(this);
  if (MenuHandler->FModalForm != this) MenuHandler->SetModal(true, this);
}

void Tsivo_FamousFight::Join() {
  FightSend(std::string{0x31, 0x18, static_cast<char>(FMatch), static_cast<char>(FCamp)});
}

// Only the opener may start, and only with at least one member in the second or third camp.
void Tsivo_FamousFight::StartBattle() {
  if (!IsOpener() || FClosed) return;
  if (!OtherCampsManned()) {
    vd::RaiseNotice(GBK("其他阵营人数不足"), 0);
    return;
  }
  FightSend(std::string{0x31, 0x1B, static_cast<char>(FMatch), 0x02});
  // Set before the window goes, so a later CloseWindow returns at once and can't send the closing
  // request after the start.
  FClosed = true;
  if (vr_FamousFight == this) vr_FamousFight = nullptr;
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->QueueFree(this);
}

void Tsivo_FamousFight::PickBattlefield(uint8_t Field) {
  // Choosing the field already in use sends nothing. FBattlefield isn't changed here; only the
  // request goes out.
  if (!IsOpener() || Field < 1 || Field > 2 || FBattlefield == Field) return;
  FightSend(std::string{0x31, 0x1A, static_cast<char>(FMatch)} + WordToLEStr(kBattlefieldMaps[Field - 1u]));
}

void Tsivo_FamousFight::CloseWindow() {
  if (FClosed) return;
  FClosed = true;
  // The opener's closing uses the start request with 1 in place of 2 as its last byte. Another
  // player with a camp sends 0x19, and one without a camp leaves silently.
  if (IsOpener())
    FightSend(std::string{0x31, 0x1B, static_cast<char>(FMatch), 0x01});
  else if (FCamp != 0)
    FightSend(std::string{0x31, 0x19, static_cast<char>(FMatch)});
  if (vr_FamousFight == this) vr_FamousFight = nullptr;
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  // The window may close from its own button: it is freed once the handler is over.
  MenuHandler->QueueFree(this);
}

// Runs at every draw, so the buttons follow as soon as the opener's id is known. The opener always
// belongs to camp 1 and needs no join or camp buttons.
void Tsivo_FamousFight::ApplyView() {
  if (IsOpener()) {
    FCamp = 1;
    HideButton(FJoinButton);
    HideButton(FCampButtons[1]);
    HideButton(FCampButtons[2]);
  } else {
    HideButton(FStartButton);
    HideButton(FBattlefieldButtons[0]);
    HideButton(FBattlefieldButtons[1]);
  }
}

void Tsivo_FamousFight::DrawBackground() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t w = Width, h = Height;
  // The background comes first, because corners, emblems, titles and frames are painted over it.
  canvas.DrawPicture(FBackground, Left, Top, true);
  canvas.DrawPictureRect(FBackground, Left + 400, Top, Rect(w - 400, 0, w, h), true);
  canvas.DrawPictureRect(FBackground, Left, Top + 300, Rect(0, 200, w, h), true);
  canvas.DrawPictureRect(FBackground, Left + 400, Top + 300, Rect(w - 400, 200, w, h), true);
  canvas.DrawPicture(FCorners[0], 0, 0, true);
  canvas.DrawPicture(FCorners[1], 767, 0, true);
  canvas.DrawPicture(FCorners[2], 0, 464, true);
  canvas.DrawPicture(FCorners[3], 767, 464, true);
  canvas.DrawPicture(FEmblems[0], 45, 130, true);
  canvas.DrawPicture(FEmblems[1], 45, 230, true);
  canvas.DrawPicture(FEmblems[2], 45, 336, true);
  for (int32_t k = 1; k <= 4; ++k) canvas.DrawPicture(FTitles[static_cast<size_t>(k - 1)], 130 * k + 30, 30, true);
  for (int32_t camp = 0; camp < kCamps; ++camp)
    for (int32_t row = 0; row < 2; ++row)
      for (int32_t col = 0; col < 4; ++col)
        canvas.DrawPicture(FPlaceFrame, Left + 80 + 180 * col, Top + 135 + 40 * row + 105 * camp, true);
}

void Tsivo_FamousFight::DrawMembers() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  for (int32_t c = 1; c <= kCamps; ++c)
    for (int32_t k = 1; k <= kPlaces; ++k) {
      const TPlace& p = FCamps[static_cast<size_t>(c - 1)][static_cast<size_t>(k - 1)];
      // An empty name marks a place with nothing to draw.
      if (p.Name.empty()) continue;
      // Places 5 to 8 go on the second line. Place 6 of camp 2 lands at Left + 270, Top + 289,
      // just inside its frame at 260, 280.
      const int32_t x = k <= 4 ? Left + 180 * k - 90 : Left + 180 * (k - 4) - 90;
      const int32_t y = k <= 4 ? Top + 106 * c + 37 : Top + 106 * c + 77;
      canvas.DrawText(kFightFont16, x, y, 1, kFightRed, 0, 200, 24, p.Name, true);
    }
}

void Tsivo_FamousFight::DrawCampChoice() {
  if (FCamp != 0) {
    // Centres the 18-pixel marker roughly on the 29-pixel camp button, whose corner is at 15, 107
    // * FCamp + 23.
    FMarker->SetBounds(20, 107 * FCamp + 29, 18, 18);
    FMarker->SetVisible(true);
    return;
  }
  FMarker->SetVisible(false);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawText(kFightFont24, 80, 106, 0, kFightWhite, kFightRed, 260, 16, GBK("请选择欲加入阵营"), false);
  // The camp labels blink: shown for the first 2000 ms, hidden until 3000 ms have passed, then the
  // cycle restarts from the present tick.
  if (vr_NowTime - FBlinkTick > kBlinkCycleMs) FBlinkTick = vr_NowTime;
  if (vr_NowTime - FBlinkTick >= kBlinkShownMs) return;
  // Static, so the texts are converted once and not at every draw.
  static const std::array<std::string, kCamps> labels = {GBK("《阵营一》"), GBK("《阵营二》"), GBK("《阵营三》")};
  for (int32_t c = 1; c <= kCamps; ++c)
    canvas.DrawText(kFightFont16, 5, 105 * c + 60, 0, kFightBlue, kFightGreen, 300, 16,
                    labels[static_cast<size_t>(c - 1)], false);
}

void Tsivo_FamousFight::DrawCountdown() {
  // The countdown is driven by drawing and takes off at most one second per draw, stopping at 0.
  if (FSecondsLeft > 0 && vr_NowTime - FLastTick > kCountdownStepMs) {
    --FSecondsLeft;
    FLastTick = vr_NowTime;
  }
  // The colours change below 60 seconds; at exactly 60 the normal ones still hold.
  const bool warn = FSecondsLeft < kCountdownWarnSeconds;
  WidgetCanvas().DrawText(kFightFont16, 550, 450, 0, warn ? kFightWhite : kFightBlue, warn ? kFightRed : kFightGreen,
                          360, 16, CountdownText(FSecondsLeft), false);
}

void Tsivo_FamousFight::DrawBattlefield() {
  // Until field 1 or 2 is set, neither name nor scene is drawn.
  if (FBattlefield != 1 && FBattlefield != 2) return;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawText(kFightFont16, Left + 150, Top + 435, 0, kFightBlue, 0, 200, 16, GBK("战场名称:"), true);
  canvas.DrawText(kFightFont16, Left + 170, Top + 455, 1, kFightOrange, 0, 200, 16,
                  FBattlefield == 1 ? GBK("三叉林") : GBK("冰 原"), true);
  canvas.DrawPicture(FScenes[FBattlefield - 1u], Left + 40, Top + 418, true);
}

void Tsivo_FamousFight::Draw() {
  // Must come first: it sets the opener's camp, which DrawCampChoice reads to decide between
  // marker and prompt.
  ApplyView();
  DrawBackground();
  DrawMembers();
  DrawCampChoice();
  DrawCountdown();
  DrawBattlefield();
}

void Tsivo_FamousFight::Paint(Tvr_MenuHandler& Manager) {
  // A closed window may still be waiting to be freed, and must not take focus and modality back
  // through Open.
  if (FClosed) return;
  Draw();
  Open();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  // The base form paints last, so what it draws lies on top of the background.
  Tvr_Form::Paint(Manager);
}
