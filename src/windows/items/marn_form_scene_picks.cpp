// The picks of the menus that NPC commands of the scene open in the choice
// window. Each sends a fixed request of code 0x31 straight to the send queue.
#include <string>

#include "features/economy/inlay/pell_inlay.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "net/commute.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "windows/items/marn_form.h"
#include "world/people/npc_services.h"
#include "world/own/role.h"

namespace {

constexpr uint16_t kFirstPillBeforeItem = 37308;  // pill k is item 37308 + k

void QueueScenePick(uint8_t Sub, uint8_t Kind, int32_t Value, bool WithKind) {
  if (!vr_Commute) return;
  std::string r;
  r.push_back(static_cast<char>(0x31));
  r.push_back(static_cast<char>(Sub));
  if (WithKind) r.push_back(static_cast<char>(Kind));
  r.push_back(static_cast<char>(static_cast<uint8_t>(Value)));
  vr_Commute->QueueMessage(r);
}

}  // namespace

void TMarn_Form::OnElementPillChoice(int32_t Index) {
  if (Index < 0) return;
  QueueScenePick(0xAF, 0x01, Index, true);
}

void TMarn_Form::OnElementPillConvert(int32_t Index) {
  // The lines name only the pills the character does not hold; the pill of
  // each line was kept beside it, so a pick names the pill it shows even when
  // more than one pill is held.
  if (Index < 1 || Index > static_cast<int32_t>(FValues.size())) return;
  const int32_t pill = FValues[static_cast<size_t>(Index - 1)];
  if (pill < 1 || pill > 5) return;
  const auto item = static_cast<uint16_t>(kFirstPillBeforeItem + pill);
  if (vr_Role1 && vr_Role1->CountItemEntries(item) > 0) return;
  QueueScenePick(0xAF, 0x07, pill, true);
}

void TMarn_Form::OnItemUseQuery(int32_t Index) {
  if (Index <= 0) return;
  QueueScenePick(0xBD, 0, Index, false);
}

void TMarn_Form::OnSynthesisMenu(int32_t Index) {
  if (Index == 1) {
    if (vr_Cursor) vr_Cursor->SetKind(0);
    // The synthesis window on the category of the crafted weapons.
    OpenComChooseForm2(201);
  } else if (Index == 2) {
    if (vr_PellInlay) vr_PellInlay->CloseWindow();
    vr_PellInlay = new TPell_Inlay(2);
    if (MenuHandler) MenuHandler->RegisterForm(vr_PellInlay);
    vr_PellInlay->ShowWindow();
  }
}
