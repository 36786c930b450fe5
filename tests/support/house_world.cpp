/*
 * Installs the housing state, both object stores and the confirmation in their globals for a test,
 * and builds the item table and message payloads the tests send. The constructor points the
 * globals at the world's own members; the destructor clears them and then deletes the windows and
 * handles that message handling left in other globals. The payload functions stand apart from the
 * world and return byte strings in field order.
 */
#include "support/house_world.h"

#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "features/economy/bank/bank_handle.h"
#include "features/economy/bank/bank_recive_obj_form.h"
#include "features/economy/storage/sivo_player_box_item_form.h"
#include "features/family/marn_item_form.h"
#include "features/family/marn_org_compete_price.h"
#include "features/housing/home_att_form.h"
#include "features/housing/keld_box_select_menu.h"
#include "features/housing/keld_zone_work_form.h"
#include "features/housing/sivo_home_work_form.h"
#include "features/housing/sivo_player_box_handle.h"
#include "features/housing/tolv_chandlery_form.h"
#include "features/housing/tolv_game_board_form.h"
#include "features/housing/tolv_in_put_form.h"
#include "features/housing/tolv_in_put_q_form.h"
#include "features/housing/tolv_ok_cancel_form.h"
#include "features/housing/tolv_permit_fri_list_form.h"
#include "features/housing/tolv_pick_up_form.h"
#include "features/housing/tolv_regrater_form.h"
#include "features/housing/tolv_trade_ans_form.h"
#include "support/payload_builder.h"

namespace vdtest {

namespace {

// Takes the pointer by reference so that the global itself becomes null, not a copy. Deleting null
// does nothing, so a window the test never opened needs no check.
template <class T>
void FreeHouseGlobal(T*& Global) {
  delete Global;
  Global = nullptr;
}

}  // namespace

// The globals borrow the members and own nothing. Two such worlds alive at once would share them,
// and the first one destroyed would null them for the other.
HouseWorld::HouseWorld() {
  vr_HomeHandle = &home;
  vr_SivoBuildingNpc = &houseObjects;
  vr_KBuildingNPC = &hqObjects;
  vr_ConfirmForm = &confirm;
}

// The body runs before the members are destroyed, so no global is left pointing at a dead member.
// Members are only unhooked here, while the objects in the later globals are deleted.
HouseWorld::~HouseWorld() {
  vr_HomeHandle = nullptr;
  vr_SivoBuildingNpc = nullptr;
  vr_KBuildingNPC = nullptr;
  vr_ConfirmForm = nullptr;
  // Only cleared, not deleted: a battle put here by a test stays with its owner.
  QMFight = nullptr;
  FreeHouseGlobal(vr_PickUpForm);
  FreeHouseGlobal(vr_InPutQForm);
  FreeHouseGlobal(vr_TolvOkCancelForm);
  FreeHouseGlobal(vr_TolvInPutForm);
  FreeHouseGlobal(vr_TradeAnsForm);
  FreeHouseGlobal(vr_PermitFriListForm);
  FreeHouseGlobal(vr_RegraterForm);
  FreeHouseGlobal(vr_ChandleryForm);
  FreeHouseGlobal(vr_ChandleryBuyerForm);
  FreeHouseGlobal(vr_GameBoardForm);
  FreeHouseGlobal(vr_HomeAttForm);
  FreeHouseGlobal(vr_HomeWorkForm);
  FreeHouseGlobal(vr_HomeStoreForm);
  FreeHouseGlobal(vr_PlayerBoxHandle);
  FreeHouseGlobal(vr_PlayerBookHandle);
  FreeHouseGlobal(vr_PlayerBoxItemForm);
  FreeHouseGlobal(vr_PlayerBookItemForm);
  FreeHouseGlobal(vr_ZoneWorkForm);
  FreeHouseGlobal(vr_ZoneStoreForm);
  FreeHouseGlobal(vr_OrgCompetePrice);
  FreeHouseGlobal(vr_MarnItemForm);
  // The bank visit is ended only while a bank handle exists, and before the queues are run, so
  // that windows it queues are still dealt with here.
  if (vr_BankHandle) EndBankVisit();
  // A derived world's destructor runs first and may already have nulled MenuHandler, as
  // HqInteriorWorld does, hence the check.
  if (MenuHandler) MenuHandler->ProcessQueues();
  FreeHouseGlobal(vr_BankReciveObjForm);
  // Cabinet menus are made anew each time; only the newest is named.
  FreeHouseGlobal(vr_BoxSelectMenu);
  vr_BankItemUnits = 0;
}

// Works in two passes: UseItems sets up the ids with kind 1, and only then can ItemSlotOfId find
// the slot that takes each name.
void HouseWorld::UseNamedItems(const std::vector<std::pair<uint16_t, std::string>>& names) {
  std::vector<std::pair<uint16_t, uint8_t>> kinds;
  for (const auto& [id, name] : names) kinds.emplace_back(id, 1);
  UseItems(kinds);
  for (const auto& [id, name] : names) ItemTable[ItemSlotOfId(id)].Name.assign(name);
}

// Replaces the whole table. The slot is raised before use, so slot 0 stays blank and three records
// fill slots 1 to 3. There must be fewer records than kItemTableSlots.
void HouseWorld::UseItemRecords(const std::vector<ItemFields>& records) {
  ItemTable.assign(kItemTableSlots, Item3Record{});
  uint16_t slot = 0;
  for (const ItemFields& f : records) {
    Item3Record& r = ItemTable[++slot];
    r.ItemId = f.id;
    r.TradeClass = f.kind;
    r.Name.assign(f.name);
    r.Price = f.price;
    r.FullDurability = f.durability;
  }
  // The top slot is the last one filled, or 0 for an empty list. The id map is rebuilt last, once
  // the new ids are in the table.
  ItemTopSlot = slot;
  BuildItemIdMap();
}

std::vector<std::string> HouseWorld::Notices() const {
  std::vector<std::string> out;
  for (const auto& n : noteForm.FNotices) out.push_back(n.Text);
  return out;
}

// Two ints, five bytes, the name length and a 16-byte name make 4 + 4 + 5 + 1 + 16 = 30 bytes. A
// three-byte name is written as length 3 and padded with 13 zeros. Keep names within 16 bytes,
// because the length is taken before the resize.
std::string HouseRecordBytes(const HouseRecordFields& r) {
  PayloadBuilder b;
  b.Int(r.owner).Int(r.tenant).Byte(r.number).Byte(r.type).Byte(r.groundDoor).Byte(r.upperDoor).Byte(r.sign);
  b.Byte(static_cast<uint8_t>(r.name.size()));
  std::string room = r.name;
  room.resize(16, '\0');
  return b.Bytes() + room;
}

// No record count is written, so the number of records shows only in the length: two records give
// 1 + 2 + 60 = 63 bytes.
std::string HouseListPayload(uint8_t sub, uint16_t landMap, const std::vector<HouseRecordFields>& records) {
  std::string out = PayloadBuilder().Byte(sub).Word(landMap);
  for (const HouseRecordFields& r : records) out += HouseRecordBytes(r);
  return out;
}

std::string OwnPlotsPayload(const std::vector<OwnPlotFields>& plots) {
  PayloadBuilder b;
  b.Byte(31);
  for (const OwnPlotFields& p : plots) b.Word(p.area).Byte(p.plot).Byte(p.type);
  return b.Bytes();
}

// Each row takes 1 + 2 + 2 + 4 = 9 bytes. The casts keep just the low bits, so a slot must fit a
// byte and the id and quantity a word.
std::string PurchaseRowsPayload(const std::vector<std::array<int, 4>>& rows) {
  PayloadBuilder b;
  b.Byte(17);
  for (const auto& r : rows) b.Byte(uint8_t(r[0])).Word(uint16_t(r[1])).Word(uint16_t(r[2])).Int(r[3]);
  return b;
}

// Rows are 9 bytes here too, but in another order: the two words come first and the byte third, so
// purchase rows can't be reused.
std::string SaleRowsPayload(const std::vector<std::array<int, 4>>& rows) {
  PayloadBuilder b;
  b.Byte(24);
  for (const auto& r : rows) b.Word(uint16_t(r[0])).Word(uint16_t(r[1])).Byte(uint8_t(r[2])).Int(r[3]);
  return b;
}

std::string DoorStatePayload(uint8_t state) {
  return PayloadBuilder().Byte(10).Word(0).Byte(state);
}

}  // namespace vdtest
