// Automatic use of the two training pills inside the training caves: the
// next pill is found on the shortcut pages, used, and its 7,200-second effect
// timer started; with no pill left the automatic use switches itself off.
#include <cstdint>
#include <memory>
#include <string>

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "windows/control/shortcut_pages.h"

namespace {

struct TPillKind {
  uint16_t ItemId;
  const std::string& StopText;
  const std::string& StartText;
};

TPillKind TrainingPill() {
  return {28203, GBK("停止,自动使用「练功丹」"), GBK("「练功丹」药效开始")};
}

TPillKind InnerPill() {
  return {28204, GBK("停止,自动使用「内力练功丹」"), GBK("「内力练功丹」药效开始")};
}

int32_t PillBeltSlot(const Tvr_Role& Role, uint16_t ItemId) {
  for (int32_t s = 0; s < Tvr_Role::kBeltSlots; ++s)
    if (Role.FBelt[static_cast<size_t>(s)].ItemId == ItemId) return s;
  return -1;
}

void UsePill(Tvr_Role& Role, const TPillKind& Kind, uint8_t& AutoFlag, std::unique_ptr<KTime>& Timer) {
  // Every page once: with no pill anywhere the belt ends on the page it
  // started from.
  bool found = false;
  for (int32_t n = 0; n < Tvr_Role::kShortcutPages; ++n) {
    if (PillBeltSlot(Role, Kind.ItemId) >= 0) {
      found = true;
      break;
    }
    shortcut_pages::Next(Role);
  }
  if (!found) {
    AutoFlag = 0;
    if (vr_NoteForm) vr_NoteForm->ShowNotice(Kind.StopText, 0);
    return;
  }
  const int32_t slot = PillBeltSlot(Role, Kind.ItemId);
  if (slot < 0) return;
  const BeltSlot& b = Role.FBelt[static_cast<size_t>(slot)];
  if (vr_MsgSender) vr_MsgSender->SendUseItem({b.ItemId, b.Value, b.Durability}, 1, 0);
  if (!Timer) Timer = std::make_unique<KTime>();
  Timer->StartEffect();
  Timer->FLength = Tvr_Role::kTrainingPillSeconds;
  Timer->FRunning = 1;
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Kind.StartText, 0);
  Role.ClearBeltSlot(slot);
}

}  // namespace

void Tvr_Role::AutoUseTrainingPill() {
  UsePill(*this, TrainingPill(), FAutoTrainingPill, FTrainingPillTimer);
}

void Tvr_Role::AutoUseTrainingPill2() {
  UsePill(*this, InnerPill(), FAutoInnerPill, FInnerPillTimer);
}
