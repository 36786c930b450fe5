/*
 * Fills the shared fighter-picking form with the battle's hireable fighters and sends the hire
 * request. The overrides answer the form's questions about names, costs and looks from the
 * HireFighters table, looked up by a fighter number that starts at 1. The form's FChosen selects
 * the fighter for the detail lines and for Hire, which checks the spoils money before it sends
 * anything.
 */
#include "features/events/sivo_famous_sel_npc.h"

#include "base/message_sink.h"
#include "features/events/famous_fight_tables.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace famous_sel_npc_detail {

constexpr int32_t kHireFont16 = 0, kHireFont24 = 2;
constexpr uint16_t kHireGreen = 0x07E0, kHireYellow = 0xFFE0, kHireTechnique = 0xFD55, kHireWhite = 0xFFFF;

// Null for a number outside the table, including one that stands for no choice; the callers test
// for it instead of checking the range themselves.
const THireFighter* HireFighterOf(int32_t N) {
  if (N < 1 || N > kHireFighterCount) return nullptr;
  return &HireFighters[static_cast<size_t>(N - 1)];
}

int32_t OwnSpoilsMoney() {
  return vr_Role1 ? vr_Role1->FSpoilsMoney : 0;
}

}  // namespace famous_sel_npc_detail

using namespace famous_sel_npc_detail;

Tsivo_FamousSelNpc::Tsivo_FamousSelNpc() = default;

Tsivo_FamousSelNpc::~Tsivo_FamousSelNpc() {
  if (vr_SivoFamousSelNpc == this) vr_SivoFamousSelNpc = nullptr;
}

void Tsivo_FamousSelNpc::Open() {
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

int32_t Tsivo_FamousSelNpc::FighterAt(int32_t P, int32_t I) const {
  const int32_t f = kRowsPerPage * (P - 1) + I;
  return I >= 1 && I <= kRowsPerPage && f >= 1 && f <= kHireFighterCount ? f : 0;
}

const std::string& Tsivo_FamousSelNpc::FighterName(int32_t N) const {
  // Returned by reference, so the empty name has to outlive the call.
  static const std::string kNone;
  const THireFighter* f = HireFighterOf(N);
  return f ? FightTableText(f->Name) : kNone;
}

std::string Tsivo_FamousSelNpc::RowValue(int32_t N) const {
  const THireFighter* f = HireFighterOf(N);
  return f ? std::to_string(f->Cost) : std::string();
}

uint16_t Tsivo_FamousSelNpc::FighterLook(int32_t N) const {
  const THireFighter* f = HireFighterOf(N);
  return f ? f->Look : 0;
}

void Tsivo_FamousSelNpc::Draw() {
  TFighterPickForm::Draw();
  // Placed at fixed screen coordinates, unlike the heading, which follows Left and Top.
  WidgetCanvas().DrawText(kHireFont16, 540, 420, 0, kHireGreen, 0, 100, 12,
                          GBK("累计战利金:") + std::to_string(OwnSpoilsMoney()), true);
}

void Tsivo_FamousSelNpc::DrawDetails() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawText(kHireFont24, Left + 240, Top + 50, 0, kHireYellow, 0, 132, 20, GBK("名 门 之 战"), true);
  if (const THireFighter* f = HireFighterOf(FChosen))
    DrawChosenLines(FightTableText(f->Name), FightTableText(f->Technique));
}

void Tsivo_FamousSelNpc::DrawHeading() {
  WidgetCanvas().DrawText(kHireFont16, Left + 170, Top + 92, 0, kHireTechnique, 0, 176, 12, GBK("所需战利金:"), true);
}

void Tsivo_FamousSelNpc::DrawFigureLines() {
  const THireFighter* f = HireFighterOf(FChosen);
  if (!f) return;
  WidgetCanvas().DrawText(kHireFont16, 460, 370, 0, kHireWhite, 0, 200, 20, "HP:" + std::to_string(f->Hp), true);
}

void Tsivo_FamousSelNpc::Hire() {
  const THireFighter* f = HireFighterOf(FChosen);
  if (!f) return;
  // Without an own character the money counts as 0, so any fighter with a cost is refused.
  if (OwnSpoilsMoney() < f->Cost) {
    vd::RaiseNotice(GBK("战利金金额不足"), 0);
    return;
  }
  // The fighter travels as an NPC number in two bytes, low byte first: fighter 1 is 57999 + 1 =
  // 58000, sent as 0x90 0xE2.
  if (vr_Commute)
    vr_Commute->QueueMessage(std::string{0x31, 0x1C, 0x02} +
                             WordToLEStr(static_cast<uint16_t>(kHireFighterNpcBase + FChosen)));
  CloseWindow();
}

void Tsivo_FamousSelNpc::CloseWindow() {
  // Emptied before Dismiss, so the global no longer leads to a window that is on its way out.
  if (vr_SivoFamousSelNpc == this) vr_SivoFamousSelNpc = nullptr;
  Dismiss();
}
