/*
 * Lets the player pair one ancient weapon with one attribute crystal and sends the pair to the
 * server as an upgrade request. FillBag copies the fitting items from the character's bags into
 * the bag grid, and the grids' drop queries lead to PutWeapon, PutCrystal and BagDrop. These keep
 * the F fields in step with the two slots, and Confirm builds the request from the fields, not
 * from the grids. An item id of 0 in a field means that its slot is empty. The window is reached
 * through vr_WeapPowerAdd, which the destructor clears.
 */
#include "features/professions/sivo_weap_power_add.h"

#include <array>

#include "app/stage_ctrl.h"
#include "data/element_items.h"
#include "features/professions/profession_window.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/marn_grid.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace weap_power_add_detail {

// The place of an ancient weapon in its family's series names the school
// that may use it.
constexpr std::array<int32_t, 5> kSchoolOfPlace = {9607, 9608, 9606, 9610, 9609};

void WeaponNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Reads a little-endian word: the bytes 0x34, 0x12 give 0x1234. At + 1 must still lie inside the
// record; the callers here pass 0 and 6.
uint16_t RecordWord(const std::array<uint8_t, Tvr_StageCtrl::kItemRecordBytes>& R, size_t At) {
  return static_cast<uint16_t>(R[At] | (R[At + 1] << 8));
}

// Resets the cell's entry in place, leaving the grid itself as it was set up. A missing slot or
// cell is skipped.
void EmptySlot(TMarn_Grid* Slot) {
  if (!Slot) return;
  if (TGridEntry* e = Slot->Entry(0, 0)) *e = TGridEntry{};
}

}  // namespace weap_power_add_detail

using namespace weap_power_add_detail;

Tsivo_WeapPowerAdd::Tsivo_WeapPowerAdd() {
  SetBounds(277, 24, 483, 363);
  Visible = 1;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("psn001");
  FConfirmButton = MakeChild<Tvr_Button>(this);
  FConfirmButton->Picture = c.PictureId("famark24");
  FConfirmButton->SetBounds(100, 385, 70, 30);
  FConfirmButton->OnClick = [this] { Confirm(); };
  FCloseButton = MakeChild<Tvr_Button>(this);
  FCloseButton->Picture = c.PictureId("advskl01");
  FCloseButton->SetBounds(200, 385, 70, 30);
  FCloseButton->OnClick = [this] { Close(); };
  FBagGrid = MakeChild<TMarn_Grid>(this);
  FBagGrid->SetBounds(64, 131, 272, 50);
  FBagGrid->SetPicture("market03");
  FBagGrid->Setup(0, 0, 0, 0);
  // The item id is enough here, because BagDrop finds the slot to empty from the kind of item.
  FBagGrid->OnDropQuery = [this](uint16_t ItemId, uint16_t, uint8_t, uint8_t, int32_t, const std::string&) {
    return BagDrop(ItemId);
  };
  FWeaponSlot = MakeChild<TMarn_Grid>(this);
  FWeaponSlot->SetBounds(110, 322, 38, 38);
  FWeaponSlot->Setup(1, 1, 0, 2);
  FWeaponSlot->OnDropQuery = [this](uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t, int32_t,
                                    const std::string&) { return PutWeapon(ItemId, Value, Byte); };
  FCrystalSlot = MakeChild<TMarn_Grid>(this);
  FCrystalSlot->SetBounds(204, 322, 38, 38);
  FCrystalSlot->Setup(1, 1, 0, 2);
  FCrystalSlot->OnDropQuery = [this](uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t, int32_t,
                                     const std::string&) { return PutCrystal(ItemId, Value, Byte); };
}

Tsivo_WeapPowerAdd::~Tsivo_WeapPowerAdd() {
  if (vr_WeapPowerAdd == this) vr_WeapPowerAdd = nullptr;
}

// The item's place within its element family is the index into kSchoolOfPlace: place 2 gives 9606.
// An item without a family, or with a place of 5 or more, gives 0.
int32_t Tsivo_WeapPowerAdd::AncientWeaponSchool(uint16_t ItemId) {
  int32_t place = 0;
  if (ElementFamilyOf(ItemId, &place) < 0 || place >= static_cast<int32_t>(kSchoolOfPlace.size())) return 0;
  return kSchoolOfPlace[static_cast<size_t>(place)];
}

bool Tsivo_WeapPowerAdd::Announced(uint16_t ItemId, uint16_t Value) {
  if (!vr_StageCtrl) return false;
  // Each record holds the value word at byte 0 and the item id at byte 6. Both must match, so
  // another weapon with the same id but a different value does not count as announced.
  for (const auto& r : vr_StageCtrl->AncientWeaponTable)
    if (RecordWord(r, 0) == Value && RecordWord(r, 6) == ItemId) return true;
  return false;
}

// The weapon is named by its value word and the crystal by its item id, so the two parameters are
// not the same kind of number and must not be swapped.
std::string Tsivo_WeapPowerAdd::UpgradeRequest(uint16_t WeaponValue, uint16_t CrystalId) {
  return std::string{static_cast<char>(0x31), static_cast<char>(0x72)} + Tvr_MsgSender::PackWord(WeaponValue) +
         Tvr_MsgSender::PackWord(CrystalId);
}

void Tsivo_WeapPowerAdd::ShowModal() {
  FillBag();
  ShowProfessionModal(this);
}

void Tsivo_WeapPowerAdd::FillBag() {
  // Lists and counts are emptied together before the refill; otherwise showing the window again
  // would add the same items a second time.
  for (auto& list : FBagGrid->Lists) list.clear();
  for (auto& n : FBagGrid->Counts) n = 0;
  if (!vr_Role1) return;
  const int32_t school = vr_Role1->MyFactionId();
  auto fill = [this](int32_t Tab, const Tvr_Role::TBag& Bag, auto Wanted) {
    for (int32_t k = 0; k < Bag.UsedLength && k < static_cast<int32_t>(Bag.Entries.size()); ++k) {
      const BagEntry& e = Bag.Entries[static_cast<size_t>(k)];
      if (e.ItemId != 0 && Wanted(e.ItemId)) FBagGrid->PutItem(Tab, e.ItemId, e.Value, e.Durability, e.State);
    }
  };
  // Ordinary items yield school 0, so without the test against 0 a character whose faction id is 0
  // would see every such item listed as a weapon.
  fill(1, vr_Role1->FBags[0], [school](uint16_t Id) { return AncientWeaponSchool(Id) != 0 && AncientWeaponSchool(Id) == school; });
  fill(4, vr_Role1->FBags[1], [](uint16_t Id) { return IsAttributeCrystal(Id); });
}

// The fields are written only after both checks pass, so a refused drop leaves an earlier choice
// as it was. The same notice answers a wrong item and a drop made while another tab is open.
bool Tsivo_WeapPowerAdd::PutWeapon(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (FBagGrid->CurrentTab() != 0 || !IsAncientWeapon(ItemId)) {
    WeaponNotice(GBK("请挑选上古武器"));
    return false;
  }
  // A weapon the server has not announced is refused without a word.
  if (!Announced(ItemId, Value)) return false;
  FWeaponId = ItemId;
  FWeaponValue = Value;
  FWeaponByte = Byte;
  return true;
}

bool Tsivo_WeapPowerAdd::PutCrystal(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (!IsAttributeCrystal(ItemId)) {
    WeaponNotice(GBK("请放入属性水晶"));
    return false;
  }
  FCrystalId = ItemId;
  FCrystalValue = Value;
  FCrystalByte = Byte;
  return true;
}

// Dropping a weapon or crystal on the bag clears both the fields and the slot's cell. If only the
// cell were emptied, Confirm would still send the item taken out. Other items are accepted without
// touching either slot.
bool Tsivo_WeapPowerAdd::BagDrop(uint16_t ItemId) {
  if (IsAncientWeapon(ItemId)) {
    FWeaponId = 0;
    FWeaponValue = 0;
    FWeaponByte = 0;
    EmptySlot(FWeaponSlot);
  } else if (IsAttributeCrystal(ItemId)) {
    FCrystalId = 0;
    FCrystalValue = 0;
    FCrystalByte = 0;
    EmptySlot(FCrystalSlot);
  }
  return true;
}

void Tsivo_WeapPowerAdd::Confirm() {
  // The weapon's id serves only as the sign of a filled slot; its value word is what travels. The
  // request is built before Close because it reads members of this window.
  if (FWeaponId != 0 && FCrystalId != 0 && vr_MsgSender) vr_MsgSender->SendRaw(UpgradeRequest(FWeaponValue, FCrystalId));
  Close();
}

void Tsivo_WeapPowerAdd::Close() {
  CloseProfessionWindow(vr_WeapPowerAdd, this);
}

void Tsivo_WeapPowerAdd::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 132, Top + 58, 0, 65028, 0, 180, 18, GBK("属性升级"), true);
  c.DrawText(0, Left + 115, Top + 302, 0, 31, 0, 180, 18, GBK("上古武器"), true);
  c.DrawText(0, Left + 200, Top + 302, 0, 2016, 0, 180, 18, GBK("属性水晶"), true);
}
