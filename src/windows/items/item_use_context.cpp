// The situation an item use reads and the common actions of its tables.
#include "windows/items/item_use_context.h"

#include <array>

#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "data/school_names.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "windows/items/item_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/merchant_code.h"
#include "world/scene/scene_ctrl.h"

// Copies one bag entry of the own character into the context, answers questions about the current
// situation and carries out the actions a use ends with. ReadEntry must succeed first: it sets
// Record, and the later calls work from its Index, ItemId, Value and Byte. Those are a snapshot,
// while the situation queries read the global objects anew at each call. When such an object is
// null, a query gives 0 or false and an action does nothing.
bool TItemUseCtx::ReadEntry(int32_t ATab, int32_t AIndex) {
  if (!vr_Role1) return false;
  vd::CheckIndex(ATab, 1, 4);
  vd::CheckIndex(AIndex, 0, Tvr_Role::kBagEntries - 1);
  // Both numbers are checked before this line because tabs count from 1 and the array from 0: tab
  // 3, entry 0 reads FBags[2].Entries[0].
  const BagEntry& e = vr_Role1->FBags[static_cast<size_t>(ATab - 1)].Entries[static_cast<size_t>(AIndex)];
  Tab = ATab;
  Index = AIndex;
  ItemId = e.ItemId;
  Value = e.Value;
  Byte = e.Durability;
  State = entry_state::Of(e.State);
  Record = &ItemRecordOfId(ItemId, RecordSlot);
  return true;
}

bool TItemUseCtx::InBattle() {
  return QMFight != nullptr;
}

uint8_t TItemUseCtx::BattleKind() {
  return QMFight ? QMFight->BattleKind : 0;
}

int32_t TItemUseCtx::BattleMap() {
  return QMFight ? QMFight->MapId : 0;
}

uint16_t TItemUseCtx::MapId() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

uint16_t TItemUseCtx::OwnManMap() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  // Without an own man the scene's map stands in, and without a scene that is 0.
  return own ? own->NowMap : MapId();
}

bool TItemUseCtx::InParty() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  return own && own->FGroup != nullptr;
}

bool TItemUseCtx::IsPartyLeader() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  return own && own->FGroupLeader != 0;
}

bool TItemUseCtx::Riding() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  return own && own->FRiding != 0;
}

bool TItemUseCtx::MerchantFace() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  return own && IsMerchantCode(own->GetFaceCode());
}

bool TItemUseCtx::MerchantFigure() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  return own && IsMerchantCode(own->GetFigureCode());
}

uint16_t TItemUseCtx::OwnFaction() {
  // 0 is also the answer without a character; GraduationToken takes it as having no faction.
  return vr_Role1 ? vr_Role1->MyFactionId() : 0;
}

uint16_t TItemUseCtx::OwnOrg() {
  return vr_Role1 ? vr_Role1->MyOrgId() : 0;
}

int16_t TItemUseCtx::StatusCounter(int32_t N) {
  return vr_Role1 ? vr_Role1->StatusCounter(N) : 0;
}

bool TItemUseCtx::TestAttribute(int32_t Code, int32_t Mode, int64_t Value) {
  return vr_Role1 && vr_Role1->TestAttribute(Code, Mode, Value);
}

bool TItemUseCtx::SpecialServerMode() {
  return vr_Commute && vr_Commute->FAltServerMode;
}

void TItemUseCtx::Use(int32_t Bag) {
  if (!vr_Role1) return;
  // Bag 4 marks the entry in use; bags 1 and 3 leave it to the server.
  vr_Role1->UseBagEntry(Bag, Index);
}

void TItemUseCtx::Hide() {
  if (MenuHandler && vr_ItemForm) MenuHandler->QueueHide(vr_ItemForm);
}

void TItemUseCtx::Notice(const std::string& Text, int32_t Colour) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, Colour);
}

void TItemUseCtx::Confirm(int32_t Tag, const std::string& Prompt, TAnswer Answer) {
  // Without the form the question is dropped and Answer is never called, so nothing that must
  // happen may depend on it alone.
  if (vr_ConfirmForm) vr_ConfirmForm->Confirm(Tag, Prompt, std::move(Answer));
}

void TItemUseCtx::SetState(int32_t Bag, uint8_t S) {
  if (!vr_Role1) return;
  vd::CheckIndex(Bag, 1, 4);
  vd::CheckIndex(Index, 0, Tvr_Role::kBagEntries - 1);
  BagEntry& e = vr_Role1->FBags[static_cast<size_t>(Bag - 1)].Entries[static_cast<size_t>(Index)];
  // Merges S with the stored bit 7: 0x85 with S = 2 becomes 0x82. S itself isn't masked, so it
  // must stay below 0x80. The context's own State keeps the value read earlier.
  e.State = static_cast<uint8_t>((e.State & entry_state::kExtraBit) | S);
}

void TItemUseCtx::RememberOnPanel() {
  if (!vr_CommandForm) return;
  vr_CommandForm->FItemId = ItemId;
  vr_CommandForm->FItemValue = Value;
  vr_CommandForm->FItemByte = Byte;
}

void TItemUseCtx::KeepEntryOnPanel() {
  if (vr_CommandForm) vr_CommandForm->FHeldEntry = Index;
}

void TItemUseCtx::CursorFileAs(const std::string& File, int32_t Kind) {
  if (!vr_Cursor) return;
  // The image goes into slot Kind before the cursor switches to that kind, so the switch finds the
  // new file.
  vr_Cursor->LoadSlotFile(Kind, File);
  vr_Cursor->SetKind(Kind);
}

void TItemUseCtx::TargetPick(std::function<void(int32_t Button, uint32_t Shift)> Handler) {
  if (vr_Cursor) vr_Cursor->StartTargetPick(std::move(Handler));
}

void TItemUseCtx::ArmTool() {
  if (vr_Role1) vr_Role1->BeginToolWork(ItemId, Value, Byte);
}

std::string SchoolOnlyRefusal(int32_t SchoolId) {
  // The school table holds the name the server may have changed; without the
  // table the client's own name of the school stands.
  std::string name = Tvr_ManManager::SchoolName(SchoolId);
  if (name.empty()) name = BuiltInSchoolName(SchoolId);
  // Neither source knows the id: the sentence then names no school.
  if (name.empty()) return GBK("你不是本门弟子，无法使用此物品");
  return GBK("只有") + name + GBK("弟子才能使用此物品");
}
