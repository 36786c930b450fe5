/*
 * Draws the faction battle's two-row match menu with its number list, and turns clicks into
 * requests to the server. FillSessions loads the match table, which painting and clicking then
 * read in both windows. The list writes a pick straight into the menu's Id through
 * vr_SelFamousFightNum, and ChooseAt sends that Id when the second row is clicked. The menu owns
 * the list: it is created at the first press of the button, reused afterwards, and goes when the
 * menu closes or is destroyed.
 */
#include "features/events/sel_famous_fight_num.h"

#include "base/message_sink.h"
#include "features/events/rank_pop.h"
#include "net/commute.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace sel_famous_fight_detail {

constexpr int32_t kMatchFont16 = 0, kMatchFont24 = 2;
constexpr uint16_t kMatchBlue = 0x001F, kMatchGreen = 0x07E0, kMatchRed = 0xF800, kMatchDark = 0x0841;
constexpr uint16_t kMatchOrange = 0xFC00, kMatchYellow = 0xFFE0;
// A limit in bytes, not characters: with two-byte GBK characters 30 bytes hold 15. GbkCutPoint
// picks the cut so that no character is split in half.
constexpr size_t kOpenerNameBytes = 30;

// The opener's name when the man table holds him; empty otherwise.
std::string KnownManName(int32_t ManId) {
  if (!vr_Mans) return std::string();
  const Tvr_Man* man = vr_Mans->ManAt(vr_Mans->IndexOfId(ManId));
  if (!man) return std::string();
  const std::string name = man->GetName();
  return name.substr(0, vd::GbkCutPoint(name, kOpenerNameBytes));
}

}  // namespace sel_famous_fight_detail

using namespace sel_famous_fight_detail;

// --- The match choice ----------------------------------------------------------------

Tsivo_SelFamousFight_Num::Tsivo_SelFamousFight_Num() {
  // Id doubles as the number of the chosen match; the drop-down overwrites it and ChooseAt sends
  // it.
  Id = 1;
  SetBounds(300, 160, 254, 240);
  SetBorder(8);
  Visible = 1;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("ash002");
  FDropButton = MakeChild<Tvr_Button>(this);
  FDropButton->Picture = canvas.PictureId("new010");
  FDropButton->SetBounds(210, 65, 18, 20);
  FDropButton->OnClick = [this] { OpenDropDown(); };
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(223, 5, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { CloseWindow(); };
}

Tsivo_SelFamousFight_Num::~Tsivo_SelFamousFight_Num() {
  if (vr_SelFamousFightNum == this) vr_SelFamousFightNum = nullptr;
  if (Tsivo_RankPop* pop = vr_RankPop) {
    // Emptied before the delete, so nothing reaches the list through the global while it goes.
    // After CloseWindow the global is already null, and the list is not freed a second time here.
    vr_RankPop = nullptr;
    if (MenuHandler) MenuHandler->UnregisterForm(pop);
    delete pop;
  }
}

void Tsivo_SelFamousFight_Num::FillSessions(const std::string& Data) {
  // Cleared first, so a match that the data doesn't name counts as not opened; empty data leaves
  // all ten that way.
  FMatches.fill(TMatch{});
  TPayloadReader in(Data);
  while (!in.AtEnd()) {
    // One record is 1 + 4 + 3 + 1 = 9 bytes.
    in.Need(9);
    const uint8_t n = in.Byte();
    const int32_t opener = in.Int32();
    // The compiler may evaluate the three reads in any order, which is harmless because only their
    // sum is kept: 5, 7 and 9 give 21 people.
    const int32_t people = in.Byte() + in.Byte() + in.Byte();
    const uint8_t started = in.Byte();
    // Must precede the table access: n = 0 would make the unsigned index n - 1u wrap to a huge
    // value.
    vd::CheckIndex(n, 1, kMatches);
    if (opener < 0 || people > 255) throw vd::RangeError("faction battle match record");
    // A second record for the same match overwrites the first.
    TMatch& m = FMatches[n - 1u];
    m.OpenerId = opener;
    // Opened tests this name and not the id, so a match counts as opened only when its opener's
    // name could be found.
    m.OpenerName = KnownManName(opener);
    m.People = static_cast<uint8_t>(people);
    m.Started = started;
  }
}

void Tsivo_SelFamousFight_Num::OpenDropDown() {
  if (!vr_RankPop) {
    vr_RankPop = new Tsivo_RankPop();
    if (MenuHandler) MenuHandler->RegisterForm(vr_RankPop);
  }
  vr_RankPop->PopupAt(0, 0);
}

void Tsivo_SelFamousFight_Num::CloseWindow() {
  if (vr_SelFamousFightNum == this) vr_SelFamousFightNum = nullptr;
  Visible = 0;
  if (Tsivo_RankPop* pop = vr_RankPop) {
    // Emptied before the list is queued, so that this window's destructor doesn't delete it again.
    vr_RankPop = nullptr;
    if (MenuHandler) MenuHandler->QueueFree(pop);
  }
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  // The window may close from its own button: it is freed once the handler is over.
  MenuHandler->QueueFree(this);
}

const std::string& Tsivo_SelFamousFight_Num::RowText(int32_t I) {
  static const std::array<std::string, 2> rows = {GBK("1.『 开启』名门之战"), GBK("2.『 加入』已开启战役")};
  return rows[I == 0 ? 0 : 1];
}

TRect Tsivo_SelFamousFight_Num::RowRect(int32_t I) const {
  // The width follows the text's length in bytes, about 10 pixels each. The second row has 21
  // bytes and ends at Left + 210, just where the drop-down button begins.
  const int32_t len = static_cast<int32_t>(RowText(I).size());
  return Rect(Left + 18, Top + 40 + 18 * I, Left + 10 * len, Top + 56 + 18 * I);
}

void Tsivo_SelFamousFight_Num::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  // Rows 0 to 99 of the picture, followed below by its last 10 rows as the bottom edge; the 130
  // rows between are left out.
  canvas.DrawPictureRect(Picture, Left, Top, Rect(0, 0, Width, Height - 140), true);
  canvas.DrawPictureRect(Picture, Left, Top + 100, Rect(0, Height - 10, Width, Height), true);
}

void Tsivo_SelFamousFight_Num::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // Claimed again in each frame if another form has taken it; the tests avoid needless calls while
  // this window still holds both.
  if (Manager.FFocus != this) Manager.SetFocus(this);
  if (Manager.FModalForm != this) Manager.SetModal(true, this);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawText(kMatchFont24, Left + 60, Top + 10, 1, kMatchOrange, 0, 220, 24, GBK("名 门 之 战"), true);
  for (int32_t i = 0; i < 2; ++i) {
    const std::string& text = RowText(i);
    const int32_t wrap = 12 * static_cast<int32_t>(text.size());
    if (RowRect(i).Contains(Manager.FMouseX, Manager.FMouseY)) {
      canvas.DrawText(kMatchFont16, Left + 18, Top + 40 + 18 * i, 0, kMatchBlue, kMatchGreen, wrap, 16, text, false);
      if (i == 1 && Opened(Id))
        canvas.DrawText(kMatchFont16, Left + 30, Top + 80, 0, kMatchRed, 0, 250, 16,
                        GBK("开启人:") + Match(Id).OpenerName, true);
    } else {
      canvas.DrawText(kMatchFont16, Left + 18, Top + 40 + 18 * i, 0, kMatchDark, 0, wrap, 16, text, true);
      // Drawn in the pass of a row that isn't under the mouse. The two rows don't overlap, so at
      // least one pass draws the match number.
      canvas.DrawText(kMatchFont16, Left + 195, Top + 60, 0, kMatchBlue, 0, 80, 15, GBK("场次:") + std::to_string(Id),
                      true);
    }
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tsivo_SelFamousFight_Num::ChooseAt(int32_t X, int32_t Y) {
  if (RowRect(0).Contains(X, Y)) {
    if (vr_Commute) vr_Commute->QueueMessage(std::string{0x31, 0x16});
    CloseWindow();
    return;
  }
  if (!RowRect(1).Contains(X, Y)) return;
  // The drop-down lets an unopened match be chosen, so it is refused here; the window stays open
  // for another choice.
  if (!Opened(Id)) {
    vd::RaiseNotice(GBK("尚未有人开启名门之战！"), 0);
    return;
  }
  if (vr_Commute) vr_Commute->QueueMessage(std::string{0x31, 0x17, static_cast<char>(Id)});
  CloseWindow();
}

// --- The drop-down ----------------------------------------------------------------------

Tsivo_RankPop::Tsivo_RankPop() {
  Id = 1;
  SetBounds(310, 266, 40, 220);
  Picture = WidgetCanvas().PictureId("new011");
  Visible = 0;
}

Tsivo_RankPop::~Tsivo_RankPop() {
  if (vr_RankPop == this) vr_RankPop = nullptr;
}

TRect Tsivo_RankPop::NumberRect(int32_t N) const {
  // Boxes are 15 pixels high at a pitch of 20: number 3 spans Top + 44 to Top + 59. The 5 pixels
  // between two boxes belong to no number.
  return Rect(Left + 12, Top + 4 + 20 * (N - 1), Left + 28, Top + 19 + 20 * (N - 1));
}

int32_t Tsivo_RankPop::NumberAt(int32_t X, int32_t Y) const {
  for (int32_t n = 1; n <= kNumbers; ++n)
    if (NumberRect(n).Contains(X, Y)) return n;
  return 0;
}

void Tsivo_RankPop::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, false);
}

void Tsivo_RankPop::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const Tsivo_SelFamousFight_Num* owner = vr_SelFamousFightNum;
  const int32_t hovered = NumberAt(Manager.FMouseX, Manager.FMouseY);
  // A leading space lines single digits up with the second digit of 10.
  auto numberText = [](int32_t n) { return n < 10 ? " " + std::to_string(n) : std::to_string(n); };
  for (int32_t n = 1; n <= kNumbers; ++n) {
    const int32_t y = Top + 4 + 20 * (n - 1);
    if (n == hovered)
      canvas.DrawText(0, Left + 12, y, 0, kMatchGreen, kMatchRed, 20, 15, numberText(n), false);
    else
      canvas.DrawText(0, Left + 12, y, 0, kMatchDark, 0, 20, 15, numberText(n), true);
    if (!owner || !owner->Opened(n)) continue;
    const Tsivo_SelFamousFight_Num::TMatch& m = owner->Match(n);
    const std::string line =
        m.Started ? GBK("《") + GBK("该场次已开战") + GBK("》")
                  : GBK("《") + GBK("人数") + GBK("：") + std::to_string(m.People) + GBK("》") + m.OpenerName;
    canvas.DrawText(0, Left + 43, y, 0, kMatchYellow, kMatchRed, 300, 20, line, false);
  }
  // With no number under the mouse the chosen one is highlighted instead, painted over its plain
  // version from the loop.
  if (hovered == 0 && owner && owner->Id >= 1 && owner->Id <= kNumbers)
    canvas.DrawText(0, Left + 12, Top + 4 + 20 * (owner->Id - 1), 0, kMatchGreen, kMatchRed, 20, 15,
                    numberText(owner->Id), false);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tsivo_RankPop::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!MenuHandler) return;
  // The same point that Paint uses for its highlight, so the number picked is the one shown
  // highlighted.
  const int32_t n = NumberAt(MenuHandler->FMouseX, MenuHandler->FMouseY);
  Tsivo_SelFamousFight_Num* owner = vr_SelFamousFightNum;
  if (n == 0 || !owner) return;
  if (owner->Match(n).Started) {
    vd::RaiseNotice(GBK("该场次已开战"), 0);
    return;
  }
  owner->Id = n;
}
