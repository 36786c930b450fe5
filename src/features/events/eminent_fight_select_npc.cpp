/*
 * Lets the player pick a fighter for a duel and reports the choice to the server. Open stores side
 * and mode, and the mode decides which fighter numbers FighterAt hands out for a page and row.
 * Names, types, looks and the drawn details are then all looked up by that number. The list
 * itself, with FPage and FChosen, belongs to the base form, and Confirm turns FChosen into the
 * request before the window closes.
 */
#include "features/events/eminent_fight_select_npc.h"

#include "base/message_sink.h"
#include "features/events/famous_fight_tables.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

namespace eminent_fight_detail {

constexpr int32_t kDuelFont16 = 0, kDuelFont24 = 2;
constexpr uint16_t kDuelYellow = 0xFFE0, kDuelGreen = 0x07E0, kDuelLabel = 0xFD55, kDuelWhite = 0xFFFF;
constexpr int32_t kSideMasters = 21;

// Fighter numbers count from 1. Anything outside the table gives null, which the callers turn into
// an empty text, look 0 or nothing drawn.
const TDuelFighter* DuelFighterOf(int32_t N) {
  if (N < 1 || N > kDuelFighterCount) return nullptr;
  return &DuelFighters[static_cast<size_t>(N - 1)];
}

// Side 2 takes the second name; every other value takes the first.
const std::string& DuelSideName(uint8_t Side) {
  return FightTableText(DuelSideNames[Side == 2 ? 1 : 0]);
}

}  // namespace eminent_fight_detail

using namespace eminent_fight_detail;

TEminentFight_SelectNpc::TEminentFight_SelectNpc() = default;

TEminentFight_SelectNpc::~TEminentFight_SelectNpc() {
  // Checked so that a window destroyed late can't clear the pointer to a newer one.
  if (vr_EminentFightSelectNpc == this) vr_EminentFightSelectNpc = nullptr;
}

void TEminentFight_SelectNpc::Open(uint8_t Side, uint8_t Mode) {
  // Side and mode are kept even when there is no menu handler to show the window.
  FSide = Side;
  FMode = Mode;
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

// Returns 0 for a row with no fighter. Hero mode fills just the first two rows of page 1; side
// mode counts on through the pages and stops at 21.
int32_t TEminentFight_SelectNpc::FighterAt(int32_t P, int32_t I) const {
  if (I < 1 || I > kRowsPerPage) return 0;
  if (FMode == kHeroMode) return P == 1 && I <= 2 ? kFirstDuelHero + I - 1 : 0;
  const int32_t m = kRowsPerPage * (P - 1) + I;
  return m >= 1 && m <= kSideMasters ? m : 0;
}

const std::string& TEminentFight_SelectNpc::FighterName(int32_t N) const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string kNone;
  const TDuelFighter* f = DuelFighterOf(N);
  return f ? FightTableText(f->Name) : kNone;
}

std::string TEminentFight_SelectNpc::RowValue(int32_t N) const {
  const TDuelFighter* f = DuelFighterOf(N);
  return f ? FighterTypeName(f->Type) : std::string();
}

uint16_t TEminentFight_SelectNpc::FighterLook(int32_t N) const {
  const TDuelFighter* f = DuelFighterOf(N);
  return f ? f->Look : 0;
}

void TEminentFight_SelectNpc::DrawDetails() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  if (FMode == kHeroMode)
    canvas.DrawText(kDuelFont24, Left + 120, Top + 35, 0, kDuelYellow, 0, 384, 20, FightTableText(DuelHeroContestTitle),
                    true);
  else
    canvas.DrawText(kDuelFont24, Left + 180, Top + 50, 0, kDuelYellow, 0, 240, 20,
                    DuelSideName(1) + " VS " + DuelSideName(2), true);
  canvas.DrawText(kDuelFont16, Left + 420, Top + 60, 0, kDuelGreen, 0, 240, 20, GBK("(请选择欲扮演的角色)"), true);
  if (const TDuelFighter* f = DuelFighterOf(FChosen))
    DrawChosenLines(FightTableText(f->Name), FightTableText(f->Technique));
}

void TEminentFight_SelectNpc::DrawHeading() {
  WidgetCanvas().DrawText(kDuelFont16, Left + 182, Top + 90, 0, kDuelLabel, 0, 128, 12, GBK("人物类型"), true);
}

void TEminentFight_SelectNpc::DrawFigureLines() {
  const TDuelFighter* f = DuelFighterOf(FChosen);
  if (!f) return;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawText(kDuelFont16, 460, 370, 0, kDuelWhite, 0, 200, 20, "HP:" + std::to_string(f->Hp), true);
  canvas.DrawText(kDuelFont16, 530, 370, 0, kDuelGreen, 0, 200, 20,
                  GBK("攻距:") + std::to_string(f->Distance) + GBK("速度:") + std::to_string(f->Speed), true);
}

void TEminentFight_SelectNpc::ClickAt(int32_t X, int32_t Y) {
  // Hero mode has a single page, so the page is put back to 1 before the base form works out which
  // row was hit.
  if (FMode == kHeroMode) FPage = 1;
  TFighterPickForm::ClickAt(X, Y);
}

void TEminentFight_SelectNpc::Confirm() {
  const bool hero = FMode == kHeroMode;
  // Heroes are numbered differently in the request: hero 22 is sent as 41. Masters go out under
  // their own number.
  const uint8_t master = static_cast<uint8_t>(hero ? FChosen + 19 : FChosen);
  const uint8_t second = hero ? 1 : FSide;
  if (vr_Commute)
    vr_Commute->QueueMessage(std::string{static_cast<char>(0x9B), 0x1A, static_cast<char>(master),
                                         static_cast<char>(second), static_cast<char>(hero ? 2 : 1)});
  if (hero)
    vd::RaiseNotice(GBK("你扮演") + FighterName(FChosen), 0);
  else
    vd::RaiseNotice(GBK("你加入了") + DuelSideName(FSide), 0);
  CloseWindow();
}

// The global is emptied before Dismiss, so a new window can be opened without waiting for this one
// to go.
void TEminentFight_SelectNpc::CloseWindow() {
  if (vr_EminentFightSelectNpc == this) vr_EminentFightSelectNpc = nullptr;
  Dismiss();
}
