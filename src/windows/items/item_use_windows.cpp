// Item use by item id: the items that send an activity request of their own,
// open a list menu, a client list, a feature window, a prompt or a choice
// window, or arm a cursor action on the map.
#include <string>

#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "data/element_items.h"
#include "data/item_lists.h"
#include "data/item_table.h"
#include "data/life_skill_names.h"
#include "features/activities/marn_bonus.h"
#include "features/activities/marn_treasure.h"
#include "features/economy/pages/pell_normal_form.h"
#include "features/economy/stall/stall_in_out_item_form.h"
#include "features/events/mbq_laba.h"
#include "features/family/marn_npc_talk.h"
#include "features/growth/list_menus.h"
#include "features/growth/show_map.h"
#include "features/growth/sivo_god_angel.h"
#include "features/growth/sivo_read_beatify_card.h"
#include "features/growth/sivo_repair_box.h"
#include "features/growth/weapon_attribute_text.h"
#include "features/housing/home_handle.h"
#include "features/professions/tolv_explain_form.h"
#include "features/professions/tolv_vi_bank.h"
#include "features/professions/tolv_vi_body_guard.h"
#include "features/professions/tolv_vi_express.h"
#include "features/sea/boat_manager.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/marn_text_input_form.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "windows/control/qe_face_off_form.h"
#include "windows/items/choice_equipment.h"
#include "windows/items/choice_item_use.h"
#include "windows/items/choice_professions.h"
#include "windows/items/choice_small_answers.h"
#include "windows/items/choice_tools.h"
#include "windows/items/item_form.h"
#include "windows/items/item_use_dispatch.h"
#include "windows/items/item_use_table.h"
#include "windows/items/marn_form.h"
#include "windows/list_window.h"
#include "windows/social/qe_air_light_form.h"
#include "windows/social/qe_give_flower_form.h"
#include "windows/social/tolv_cut_bb_info_form.h"
#include "world/own/item_use_gates.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace item_use_windows_detail {

using S = TItemUseStep;

// Shows Text as a notice and ends the use. Returning the step lets a check or an action refuse in
// a single return expression, as the battle and weapon checks below do.
S Say(TItemUseCtx& C, const std::string& Text) {
  C.Notice(Text);
  return S::Stop;
}

// Refuses in battle with Text (nothing said for an empty text).
S NotInBattle(TItemUseCtx& C, const std::string& Text) {
  // Pass is the answer that lets a row go on to its action, so outside a battle this check has no
  // effect and shows nothing.
  if (!TItemUseCtx::InBattle()) return S::Pass;
  if (!Text.empty()) C.Notice(Text);
  return S::Stop;
}

// The plain function form lets table rows name this refusal directly as their check, without a
// lambda to supply the wording.
S NotInBattleItem(TItemUseCtx& C) {
  return NotInBattle(C, GBK("战斗中不能使用此物品"));
}

// The empty text makes NotInBattle skip its notice, so in a battle the item simply does nothing.
S SilentlyNotInBattle(TItemUseCtx& C) {
  return NotInBattle(C, std::string());
}

// Passes only while the entry's state is kFree; any other state stops the use without a notice.
// Table rows use it as their check, and AppearanceChange calls it directly because it has another
// refusal to make first.
S EntryFree(TItemUseCtx& C) {
  return C.State == entry_state::kFree ? S::Pass : S::Stop;
}

// The item triple as requests carry it: id (16-bit), value (16-bit), byte.
std::string ItemTripleBytes(const TItemUseCtx& C) {
  // Always five bytes, low byte first in both 16-bit parts. Item 37180 is 0x913C, so the string
  // starts with 3C 91, followed by the two bytes of the value and the single byte. Zero bytes are
  // valid content, so the result must be handled by its length and not as a C string.
  std::string b;
  b.push_back(static_cast<char>(C.ItemId & 0xFF));
  b.push_back(static_cast<char>(C.ItemId >> 8));
  b.push_back(static_cast<char>(C.Value & 0xFF));
  b.push_back(static_cast<char>(C.Value >> 8));
  b.push_back(static_cast<char>(C.Byte));
  return b;
}

// Sends one activity command with its sub-code; the meaning of Payload depends on the sub-code
// (one code byte for 3, nothing for 4, the item triple for 8 and 10). Without a sender the request
// is dropped and the caller carries on.
void ActivityRequest(int32_t SubCode, const std::string& Payload) {
  if (vr_MsgSender) vr_MsgSender->SendActivityCommand(SubCode, Payload);
}

// Text is the argument of the chosen menu and differs by Kind: callers pass an item id, a bag
// index, a byte and index pair, or nothing. Keep the form that the kind already uses when adding a
// row.
void ListMenu(int32_t Kind, const std::string& Text) {
  FillListMenu(0, Kind, Text);
}

// Creates a window once: registered with the window manager and kept in
// its global.
template <typename T, typename Make>
T& CreateOnce(T*& Global, Make MakeWindow) {
  // MakeWindow runs only while the global is null, so a later call returns the existing window
  // with whatever state it still has. Registration sits inside the same branch so that a window is
  // not registered again on each use.
  if (!Global) {
    Global = MakeWindow();
    if (MenuHandler) MenuHandler->RegisterForm(Global);
  }
  return *Global;
}

// For windows with a default constructor. A window that needs constructor arguments passes its own
// maker, as InnTalk does.
template <typename T>
T& CreateOnce(T*& Global) {
  return CreateOnce(Global, [] { return new T(); });
}

// The equipped right-hand weapon names one of the weapon-attribute entries
// 1..Last of the stage controller.
bool WeaponInAttributeEntries(int32_t Last) {
  // Both the id and the value must match the same entry, since the same weapon id may occur with
  // another value. An empty hand has id 0 and is turned away before the search, so it cannot match
  // an entry whose id is also 0. Entries count from 1, not 0.
  if (!vr_Role1 || !vr_StageCtrl) return false;
  const EquipSlot& w = vr_Role1->FEquip[5];
  if (w.ItemId == 0) return false;
  for (size_t e = 1; e <= static_cast<size_t>(Last); ++e)
    if (vr_StageCtrl->AncientWeaponItemId(e) == w.ItemId && vr_StageCtrl->AncientWeaponValue(e) == w.Value) return true;
  return false;
}

// A battle stops the use silently, while a missing weapon is explained. Only entries 1 to 20 count
// here; the attribute display of item 44097 searches 1 to 40.
S AncientWeaponEquipped(TItemUseCtx& C) {
  if (TItemUseCtx::InBattle()) return S::Stop;
  return WeaponInAttributeEntries(20) ? S::Pass : Say(C, GBK("请先装备上古武器"));
}

// -- Activity requests ------------------------------------------------------------------

// The last use of the wedding item, for its 5-second spacing.
uint32_t gWeddingItemTick = 0;
// Tells a real last use from the initial tick of 0. Without it, a first use while the clock is
// still below 5000 would be taken for a repeat and refused.
bool gWeddingItemUsed = false;

// Five festival items share sub-code 3 and differ only in the code byte of the payload. The
// remaining id of the table row, 31080, falls through to code 5, so an id added to the row needs
// its own branch here or it will be sent as 5.
S FestivalRequest(TItemUseCtx& C) {
  const uint16_t id = C.ItemId;
  const uint8_t code = id == 40774 ? 1 : id == 31062 ? 2 : id == 40917 ? 3 : id == 58110 ? 4 : 5;
  ActivityRequest(3, std::string(1, static_cast<char>(code)));
  if (id == 40917) C.Notice(GBK("祝端午节愉快..."));
  StartFireworkDisplay();
  C.ReleaseConsumed();
  C.Hide();
  return S::Stop;
}

// Passes only if the player has a ship, is at sea and is the one whose id the ship carries as
// FOwnShipId. Being aboard is not enough: a missing boat manager or own character also counts as
// not being captain.
S CaptainOnly(TItemUseCtx& C) {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  const bool captain = vr_BoatManager && vr_BoatManager->HasOwnShip() && vr_BoatManager->FAtSea != 0 && own &&
                       vr_BoatManager->FOwnShipId == own->FId;
  if (!captain) {
    C.Notice(GBK("在船上是船长才能使用"));
    C.Hide();
    return S::Stop;
  }
  return S::Pass;
}

// The refusals are tried in the order battle, faction, place, and only the first one that applies
// is shown. Outdoor maps are those whose number is a multiple of 1000: map 3000 passes and 3012 is
// refused. Each refusal also hides the item window; on a pass the hiding is left to the action.
S OutdoorFaction26(TItemUseCtx& C) {
  if (TItemUseCtx::InBattle()) {
    C.Notice(GBK("战斗中不能使用"));
  } else if (TItemUseCtx::OwnFaction() != 26) {
    C.Notice(SchoolOnlyRefusal(26));
  } else if (TItemUseCtx::OwnManMap() % 1000 != 0) {
    C.Notice(GBK("必须在野外才能使用"));
  } else {
    return S::Pass;
  }
  C.Hide();
  return S::Stop;
}

// Kind 0 marks an empty record. Slot is the zero-based index, 0 or 1, and without a stage
// controller both slots read as empty.
bool GuardianSlotUsed(int32_t Slot) {
  return vr_StageCtrl && vr_StageCtrl->GuardianDeityRecords[static_cast<size_t>(Slot)].Kind != 0;
}

// Refuses only when both slots are taken; one free slot is enough for another guardian.
S GuardianRoom(TItemUseCtx& C) {
  if (GuardianSlotUsed(0) && GuardianSlotUsed(1)) {
    C.Notice(GBK("守护神数量已达上限"));
    C.Hide();
    return S::Stop;
  }
  return S::Pass;
}

// -- Guardians ----------------------------------------------------------------------------

// The slot (0, 1) holding the guardian of item ItemId (kind + 37185); -1 none.
int32_t GuardianSlotOf(uint16_t ItemId) {
  // The item id is derived from the record's kind: kind 1 belongs to item 37186 and kind 6 to
  // 37191, the two ends of the guardian row in the table. The test for a non-zero kind keeps an
  // empty record from being matched to 37185.
  if (!vr_StageCtrl) return -1;
  for (int32_t s = 0; s < 2; ++s) {
    const auto& g = vr_StageCtrl->GuardianDeityRecords[static_cast<size_t>(s)];
    if (g.Kind != 0 && g.Kind + 37185 == ItemId) return s;
  }
  return -1;
}

// Passes only for a guardian the player holds and that is not offered at the moment.
S GuardianWindowChecks(TItemUseCtx& C) {
  if (TItemUseCtx::InBattle()) return Say(C, GBK("战斗中不能使用此物品"));
  const int32_t slot = GuardianSlotOf(C.ItemId);
  // An item without a matching guardian is not refused here: Continue, unlike Stop, leaves the use
  // to go on elsewhere. Past this line the stage controller is known to exist, because
  // GuardianSlotOf answers -1 without one.
  if (slot < 0) return S::Continue;
  if (vr_StageCtrl->GuardianDeityRecords[static_cast<size_t>(slot)].OfferedAt != 0) {
    C.Notice(GBK("守护神寄祀中..."));
    C.Hide();
    return S::Stop;
  }
  return S::Pass;
}

// Relies on GuardianWindowChecks having passed: the controller is used without a test and the slot
// is taken to be found.
S OpenGuardianWindow(TItemUseCtx& C) {
  // The selection counts from 1, so slot 0 is stored as 1 and slot 1 as 2. It is set before the
  // window is shown, so that the window can open on the chosen guardian.
  vr_StageCtrl->SelectedGuardian = static_cast<uint8_t>(GuardianSlotOf(C.ItemId) + 1);
  CreateOnce(vr_GodAngel).ShowModal();
  C.Hide();
  return S::Stop;
}

// -- Cursor actions -----------------------------------------------------------------------

// The throws refused by the own character's situation (riding, a carriage,
// sailing, another state): the item's refusal, and the window hides anyway.
const char* const kThrowRefusals[3][4] = {
    {"骑马不能进行雪球pk", "坐马车不能进行雪球pk", "航海不能进行雪球pk", "目前状态不能进行雪球pk"},
    {"骑马不能放鞭炮", "坐马车不能放鞭炮", "航海不能放鞭炮", "目前状态不能放鞭炮"},
    {"骑马不能丢水球", "坐马车不能丢水球", "航海不能丢水球", "目前状态不能丢水球"}};

// The item picks one index k that selects both the row of refusals and the cursor file, so the two
// tables must keep the same order: 58107 is 0, 58109 is 1 and the remaining item of the row,
// 58465, is 2.
S ThrowItem(TItemUseCtx& C) {
  const int32_t k = C.ItemId == 58107 ? 0 : C.ItemId == 58109 ? 1 : 2;
  // Values 1 to 4 select a column of the refusal table, hence the minus one below. Zero, which
  // also stands for a missing item window, lets the throw go ahead.
  const uint8_t block = vr_ItemForm ? vr_ItemForm->GetActionBlock(1) : 0;
  if (block >= 1 && block <= 4) {
    C.Notice(platform::Utf8ToGbk(kThrowRefusals[k][block - 1]));
    C.Hide();
    return S::Stop;
  }
  // From the bar the snowball leaves its slot before the cursor changes.
  if (C.ItemId == 58107) C.ReleaseConsumed();
  static const char* const kFiles[3] = {"cursor\\cur60_02.ani", "cursor\\cur63_02.ani", "cursor\\cur68_02.ani"};
  // The three throws share cursor number 57 and differ only in the picture, so the cursor number
  // alone does not tell which item is being thrown.
  C.CursorFileAs(kFiles[k], 57);
  C.TargetPick(nullptr);
  C.Hide();
  return S::Stop;
}

// One action for two items: 58106 is the snowman, and 63012, the other id of the row, is the sand
// castle. They differ in the refusal wording and the cursor number (59 or 102) but share the
// picture. The player must belong to an organisation and the scene must not forbid it through
// FNoFire.
S PlacedObject(TItemUseCtx& C) {
  const bool snowman = C.ItemId == 58106;
  if (TItemUseCtx::OwnOrg() == 0) {
    C.Notice(GBK("你不是组织成员"));
  } else if (vr_SceneCtrl && vr_SceneCtrl->FNoFire != 0) {
    C.Notice(snowman ? GBK("此地不能堆雪人") : GBK("此地不能堆沙堡"));
  } else {
    C.CursorFileAs("cursor\\Cur61_02.ani", snowman ? 59 : 102);
    C.TargetPick(nullptr);
    // The server's "one at a time" refusal of the placement is worded by the
    // item the panel holds as in use.
    if (vr_CommandForm) vr_CommandForm->FItemId = C.ItemId;
  }
  C.Hide();
  return S::Stop;
}

// -- Choice windows --------------------------------------------------------------------------

// The weapon and armour pieces of the fixed sets: bag 1 three ids every 20
// from 34361 to 34463, bag 2 eight ids every 20 from 34481 to 34888.
bool InFixedEquipmentSet(int32_t Bag, uint16_t Id) {
  // The remainder by 20 gives the position inside a group. In bag 1, item 34383 is 22 past the
  // start, remainder 2, and belongs to a set; 34384 leaves 3 and does not. The upper limits are
  // the last piece of the last group: 34463 leaves 2 and 34888 leaves 7. A bag other than 1 is
  // judged by the second rule.
  if (Bag == 1) return Id >= 34361 && Id <= 34463 && (Id - 34361) % 20 < 3;
  return Id >= 34481 && Id <= 34888 && (Id - 34481) % 20 < 8;
}

// Equipment class 11 (record offset 176) with a socket value (offset 456).
bool Socketable(uint16_t Id) {
  // The socket value is read from the field PoisonLevel, which serves that purpose for this class.
  // An id without a record is not socketable.
  const Item3Record* r = FindItemRecord(Id);
  return r && r->TradeClass == 11 && r->PoisonLevel != 0;
}

// Wraps the lookup for callers that need the grade alone; the kind it also delivers is thrown
// away. GradeChoice compares the result with a wanted grade, and SocketChoice takes any non-zero
// grade.
int32_t ItemGradeOf(uint16_t Id) {
  int32_t kind = 0;
  return ItemGradeAndKind(Id, kind);
}

// Starts a fill of the shared choice window; nullptr without one.
TMarn_Form* ChoiceWindow(const char* Picture, int32_t L, int32_t T, int32_t W, int32_t H) {
  // Many items reuse this one window, so only its place and picture are set here. Title, colours
  // and handlers stay as the last user left them until the caller assigns them, which is why fills
  // without a tooltip clear OnHoverLine.
  if (!vr_MarnForm) return nullptr;
  vr_MarnForm->SetBounds(L, T, W, H);
  vr_MarnForm->FPicName = Picture;
  return vr_MarnForm;
}

// The row number is taken before AddLine, so that the stored item and the new line share an index.
// Beyond kLineSlots the name is still listed but no item is stored for it, and readers of
// FLineItems have to stop at that limit.
void KeepRow(TMarn_Form& F, const BagEntry& E) {
  const size_t row = F.FLines.size();
  if (row < TMarn_Form::kLineSlots) F.FLineItems[row] = TItemGridItem{E.ItemId, E.Value, E.Durability};
  F.AddLine(ItemRecordOfId(E.ItemId).Name.str());
}

// Bags are numbered from 1 here and in the Test call, while FBags counts from 0, hence the minus
// one. Lines appear in the order of Bags and then of the entries; empty entries are skipped before
// Test sees them.
template <typename TTest>
void AddBagEntries(TMarn_Form& F, std::initializer_list<int32_t> Bags, TTest Test) {
  if (!vr_Role1) return;
  for (int32_t bag : Bags) {
    const auto& entries = vr_Role1->FBags[static_cast<size_t>(bag - 1)].Entries;
    for (const BagEntry& e : entries)
      if (e.ItemId != 0 && Test(bag, e)) KeepRow(F, e);
  }
}

// Lists the pieces from bags 1 and 2 that belong to a fixed set or can be socketed and that have
// something in the four bits of their value which this item works on.
S WeaponNibbleChoice(TItemUseCtx& C) {
  TMarn_Form* f = ChoiceWindow("child02", 280, 120, 290, 340);
  if (!f) return S::Stop;
  f->FTitle = GBK("请选择武器装备");
  f->FTitleColor = 31;
  f->FLineColor = 2113;
  // Keeps the id of the item in use with the window, because the three items share the same choose
  // handler.
  f->FContext = C.ItemId;
  // Each item looks at another group of four bits: 37159 shifts by 4, 37160 by 8 and 37161 by 12.
  // A piece with value 0x0300 is therefore listed for 37160 only, where the group reads 3; for the
  // other two it reads 0. The lowest four bits are not examined by these items.
  const int32_t shift = 4 + 4 * (C.ItemId - 37159);
  AddBagEntries(*f, {1, 2}, [shift](int32_t Bag, const BagEntry& E) {
    return (InFixedEquipmentSet(Bag, E.ItemId) || Socketable(E.ItemId)) && ((E.Value >> shift) & 0xF) != 0;
  });
  // The part actions read the listed entries from the second item list.
  f->FLineItems2 = f->FLineItems;
  // The handlers hold a plain pointer to the window that stores them, so they do not outlast it.
  // They replace the handlers of the previous use of the shared window.
  f->OnChoose = [f](int32_t Index) { EquipPartChoose(*f, Index); };
  f->OnHoverLine = [f](int32_t Index) { ShowLineItems2Tip(*f, Index); };
  f->ShowChoice(2);
  f->SetVisibleRows(50);
  C.Hide();
  return S::Stop;
}

// Common look of the grade, socket, profession and doubling choices. Returns nullptr without a
// choice window, which callers must test before adding lines. ShowWugonChoice completes the job
// once the lines are in.
TMarn_Form* WugonChoice(const std::string& Title) {
  TMarn_Form* f = ChoiceWindow("cwugon2", 280, 140, 295, 326);
  if (!f) return nullptr;
  f->FTitle = Title;
  f->FTitleColor = 2113;
  f->FTitleY = 42;
  f->FLineColor = 31;
  return f;
}

// Called after the lines and handlers are set. The row and text settings follow ShowChoice, as
// they do in the other fills of this window.
void ShowWugonChoice(TMarn_Form& F) {
  F.ShowChoice(2);
  F.SetVisibleRows(20);
  F.SetTextTop(58);
}

// Lists the equipment of bags 1 and 2 whose grade is exactly the one this item stands for.
S GradeChoice(TItemUseCtx& C) {
  TMarn_Form* f = WugonChoice(GBK("请选择武器装备"));
  if (!f) return S::Stop;
  // Item 37395 gives grade 1 and 37401, the last of the row, gives 7. Since the result is at least
  // 1, ungraded items, which have grade 0, are never listed.
  const int32_t grade = C.ItemId - 37394;
  AddBagEntries(*f, {1, 2}, [grade](int32_t, const BagEntry& E) { return ItemGradeOf(E.ItemId) == grade; });
  // The tooltip of a line reads the listed entry from the value lists.
  f->FValues.clear();
  // The three lists run in parallel, one for id, value and durability, and must be emptied and
  // filled together. An entry left from an earlier use would shift the data away from its line.
  f->FValues2.clear();
  f->FValues3.clear();
  // Stops at the slot limit because KeepRow stores no item for lines beyond it, and reading
  // further would leave the array.
  for (size_t i = 0; i < f->FLines.size() && i < TMarn_Form::kLineSlots; ++i) {
    const TItemGridItem& e = f->FLineItems[i];
    f->FValues.push_back(e.ItemId);
    f->FValues2.push_back(e.Value);
    f->FValues3.push_back(e.Durability);
  }
  f->OnChoose = [f](int32_t Index) { GradeExchangeChoose(*f, Index); };
  f->OnHoverLine = [f](int32_t Index) { LineItemTip(*f, Index); };
  ShowWugonChoice(*f);
  C.Hide();
  return S::Stop;
}

// The two items share the window and the hole panel but not the candidates or the handler: 58513
// lists socketable pieces, 37402 lists pieces with any grade other than 0.
S SocketChoice(TItemUseCtx& C) {
  TMarn_Form* f = WugonChoice(GBK("请选择要加洞装备"));
  if (!f) return S::Stop;
  if (C.ItemId == 58513) {
    AddBagEntries(*f, {1, 2}, [](int32_t, const BagEntry& E) { return Socketable(E.ItemId); });
    f->OnChoose = [f](int32_t Index) { AddHoleChoose(*f, Index); };
  } else {
    AddBagEntries(*f, {1, 2}, [](int32_t, const BagEntry& E) { return ItemGradeOf(E.ItemId) != 0; });
    f->OnChoose = [f](int32_t Index) { AddGradedHoleChoose(*f, Index); };
  }
  // The hole panel is drawn on the panel picture kept in FContext.
  f->FContext = WidgetCanvas().PictureId("add004");
  f->OnHoverLine = [f](int32_t Index) { HolePanel(*f, Index); };
  ShowWugonChoice(*f);
  C.Hide();
  return S::Stop;
}

// Lets the player pick a profession for the item at bag index C.Index. That index is kept in
// FActionValue, because the choose handler receives only the chosen line.
S ProfessionChoice(TItemUseCtx& C) {
  TMarn_Form* f = WugonChoice(GBK("职业种类"));
  if (!f) return S::Stop;
  f->FActionValue = C.Index;
  f->OnChoose = [f](int32_t Index) { ProfessionChoose(*f, Index); };
  // Lines are added in skill order without gaps, so the position of a line identifies its skill.
  // Leaving one out or sorting the names would make the handler act on the wrong profession.
  for (int32_t skill = 0; skill < kLifeSkillCount; ++skill) f->AddLine(LifeSkillName(skill));
  ShowWugonChoice(*f);
  C.Hide();
  return S::Stop;
}

// The line order is what OwlErrandChoose goes by, since it receives nothing but the index. Unlike
// most choices here, this one leaves the item window as it is, so the context is not needed.
S ResourceChoice(TItemUseCtx& /*C*/) {
  TMarn_Form* f = ChoiceWindow("add001", 300, 200, 194, 195);
  if (!f) return S::Stop;
  f->FTitle = GBK("寻找资源");
  f->FTitleColor = 1397;
  f->FTitleY = 22;
  f->FLineColor = 31;
  for (const char* line : {"1. 雄黄", "2. 中华彩晶", "3. 暴风石", "4. 召回"}) f->AddLine(platform::Utf8ToGbk(line));
  f->OnChoose = [](int32_t Index) { OwlErrandChoose(Index); };
  // Clears the handler a previous fill may have left; otherwise hovering a resource line would ask
  // for the tooltip of an item that is not listed.
  f->OnHoverLine = nullptr;
  f->ShowChoice(1);
  f->SetVisibleRows(26);
  f->SetTextTop(58);
  return S::Stop;
}

// Offers each material once, however many entries it fills: two entries of one material and one of
// another give two lines. The materials are the items of kind 34 in the fourth bag, FBags[3].
S DoublingChoice(TItemUseCtx& C) {
  if (TItemUseCtx::InBattle()) return Say(C, GBK("战斗中不能使用此物品"));
  TMarn_Form* f = WugonChoice(GBK("请选择加倍原料"));
  if (!f || !vr_Role1) return S::Stop;
  // FValues doubles as the record of what is already listed and as the line counter, so it has to
  // start empty.
  f->FValues.clear();
  // Sets the words of unused lines to 0, so that no material from an earlier fill remains behind
  // them.
  f->FLineWords.fill(0);
  for (const BagEntry& e : vr_Role1->FBags[3].Entries) {
    if (e.ItemId == 0 || ItemRecordOfId(e.ItemId).Kind != 34) continue;
    bool listed = false;
    for (int32_t v : f->FValues) listed = listed || v == e.ItemId;
    // Skips a repeated material and also anything past the slot limit, which keeps the index into
    // FLineWords below within the slots.
    if (listed || f->FValues.size() >= TMarn_Form::kLineSlots) continue;
    // The pick reads the material of its line from the line words.
    f->FLineWords[f->FValues.size()] = e.ItemId;
    // Pushed only after the word is stored, because the size before the push is the index of the
    // new line. Word, value and text then agree on the position.
    f->FValues.push_back(e.ItemId);
    f->AddLine(ItemRecordOfId(e.ItemId).Name.str());
  }
  f->OnChoose = [f](int32_t Index) { DoubleMaterialChoose(*f, Index); };
  f->OnHoverLine = nullptr;
  ShowWugonChoice(*f);
  C.Hide();
  return S::Stop;
}

// The weapons whose two attribute lines item 44097 shows.
bool AncientWeaponId(uint16_t Id) {
  // Looks at the id alone, unlike WeaponInAttributeEntries, which also compares the value with the
  // controller's entries.
  return IsElementFamilyWeapon(Id);
}

// -- Prompts ---------------------------------------------------------------------------------

S FireworkTextPrompt(TItemUseCtx& C) {
  // The answer comes through a callback, which looks up the command form when it runs and not when
  // the prompt opens. The item itself is not released here.
  if (vr_TextInputForm)
    vr_TextInputForm->AskText(GBK("请输入烟火要产生的字(最多8个字)"), [](bool OK, const std::string& Text) {
      if (vr_CommandForm) vr_CommandForm->FireworkTextEntered(OK, Text);
    });
  C.Hide();
  return S::Stop;
}

S WishPrompt(TItemUseCtx& C) {
  if (vr_TextInputForm) {
    // The limit belongs to the shared input form's edit field and is set before the prompt opens,
    // so that it applies to this text from the first key.
    if (vr_TextInputForm->Edit) vr_TextInputForm->Edit->SetMaxLength(32);
    vr_TextInputForm->AskText(GBK("请输入你的许愿语"), [](bool OK, const std::string& Text) {
      if (vr_CommandForm) vr_CommandForm->WishEntered(OK, Text);
    });
  }
  C.Hide();
  return S::Stop;
}

// The item's id, value and byte are stored on the role before the prompt opens, because the
// callback passes on only the answer and the entered name.
S HuntPrompt(TItemUseCtx& C) {
  if (vr_Role1) {
    vr_Role1->FPursuitItemId = C.ItemId;
    vr_Role1->FPursuitValue = C.Value;
    vr_Role1->FPursuitByte = C.Byte;
  }
  if (vr_TextInputForm)
    vr_TextInputForm->AskText(GBK("输入要追杀的玩家名字"), [](bool OK, const std::string& Name) {
      if (vr_CommandForm) vr_CommandForm->HuntTargetEntered(OK, Name);
    });
  if (vr_Cursor) vr_Cursor->BeltSlot = 255;
  C.Hide();
  return S::Stop;
}

// -- Feature windows -------------------------------------------------------------------------

S AppearanceChange(TItemUseCtx& C) {
  if (vr_Role1 && vr_Role1->CountItemEntries(40785) > 0) return Say(C, GBK("请先卸下盟主令牌"));
  if (EntryFree(C) == S::Stop) return S::Stop;
  // Has to come before CreateOnce, which would otherwise hand back whatever window the global
  // still points to.
  Tqe_FaceOffForm::DropHiddenLeftover();
  Tqe_FaceOffForm& form = CreateOnce(vr_FaceOffForm);
  C.Hide();
  const Tvr_Man* own = Tvr_Role::OwnMan();
  // The window starts from the character's present face and figure; without an own character both
  // codes fall back to 1.
  form.OpenWith(own ? own->GetFaceCode() : 1, own ? own->GetFigureCode() : 1, 1);
  return S::Stop;
}

// The money lock and the two special maps, 1744 and 1755, are refused with a notice, a battle
// without one. The lock is tested first, so its notice is the one shown when several reasons
// apply.
S PortableBank(TItemUseCtx& C) {
  if (vr_Role1 && vr_Role1->FMoneyLock != 0) return Say(C, GBK("钱装上锁，请开通手机锁"));
  const uint16_t map = TItemUseCtx::MapId();
  if (map == 1744 || map == 1755) return Say(C, GBK("特殊场景不能使用此物品"));
  if (TItemUseCtx::InBattle()) return S::Stop;
  if (Tvr_Man* own = Tvr_Role::OwnMan()) {
    // Marks the bank as opened through an item and keeps the item's bag index. Both are set before
    // the window is shown, so they are in place for anything it reads on opening.
    own->FPortableBank = 1;
    own->FBankItemIndex = C.Index;
  }
  CreateOnce(vr_VIBank).ShowModal();
  C.Hide();
  return S::Stop;
}

// Fills the window only if none exists and there is no battle. Otherwise the item window is merely
// hidden, and the box already in use keeps its own item and count.
S RepairBox(TItemUseCtx& C) {
  if (!vr_RepairBox && !TItemUseCtx::InBattle()) {
    Tsivo_RepairBox& box = CreateOnce(vr_RepairBox);
    // A repair pack serves once; a box as often as its entry's byte says.
    const bool pack = C.ItemId >= 58536 && C.ItemId <= 58538;
    // The second argument is the number of uses: 1 for the packs 58536 to 58538, the entry's byte
    // for the other items. A box whose byte is 7 is drawn with 7.
    box.DrawState(C.ItemId, pack ? 1 : C.Byte);
    box.FillList();
  }
  C.Hide();
  return S::Stop;
}

// Does nothing on the second server, not even hiding the item window. Elsewhere it opens the form,
// sends its request and then releases the item.
S MultiPurposeWindow(TItemUseCtx& C) {
  if (vr_Commute && vr_Commute->FSecondServer) return S::Stop;
  // With item 62803 held, the form is opened with 4 instead of 3.
  const bool extra = vr_ItemForm && vr_ItemForm->HoldsItem62803 != 0;
  TPell_NormalForm::OpenNew(extra ? 4 : 3).ShowQuestion(std::string());
  // Three raw bytes. The cast is needed because 0xAF does not fit a signed char, and a braced list
  // does not allow the narrowing.
  if (vr_MsgSender) vr_MsgSender->SendRaw(std::string{0x31, static_cast<char>(0xAF), 0x02});
  C.ReleaseConsumed();
  C.Hide();
  return S::Stop;
}

// Acts only while no treasure window exists; a second use just hides the item window and leaves
// the running one alone.
S TreasureMap(TItemUseCtx& C) {
  if (!vr_MarnTreasure) {
    // Done before the window opens, so that the panel already holds the entry when the treasure
    // window starts.
    C.KeepEntryOnPanel();
    // Map 9806 at (8736, 2304), each 16-bit low byte first.
    const std::string place = {static_cast<char>(0x4E), static_cast<char>(0x26), static_cast<char>(0x20),
                               static_cast<char>(0x22), static_cast<char>(0x00), static_cast<char>(0x09)};
    CreateOnce(vr_MarnTreasure).ShowTreasure(place, 1);
  }
  C.Hide();
  return S::Stop;
}

// The item selects the mode: 58116 gives 6, 58136 gives 7 and the remaining id of the row, 58006,
// gives 5. While a bonus window exists, neither its mode nor its content is changed.
S BonusPrompt(TItemUseCtx& C) {
  if (!vr_MarnBonus) {
    const int32_t mode = C.ItemId == 58116 ? 6 : C.ItemId == 58136 ? 7 : 5;
    CreateOnce(vr_MarnBonus).ShowMode(mode, std::string());
  }
  C.Hide();
  return S::Stop;
}

S InnTalk(TItemUseCtx& C) {
  if (TItemUseCtx::InBattle()) return Say(C, GBK("战斗中不能使用"));
  if (!vr_MarnNpcTalk) {
    // This window needs a constructor argument, so it goes through the CreateOnce form that takes
    // a maker.
    CreateOnce(vr_MarnNpcTalk, [] { return new TMarn_NpcTalk(5); }).ShowTalk();
    // Stored only when the talk is newly opened, so using a second item during a talk does not
    // replace the byte of the first.
    if (vr_CommandForm) vr_CommandForm->FItemByte = C.Byte;
  }
  C.Hide();
  return S::Stop;
}

S CostumeList(TItemUseCtx& C) {
  if (vr_CommandForm) vr_CommandForm->FItemByte = C.Byte;
  // The list spends the item: a bar slot gives its entry back to the bag
  // first, where the list's OK finds it to take out.
  C.ReleaseConsumed();
  Ttolv_CutBBInfoForm& list = CreateOnce(vr_CutBBInfoForm);
  if (C.ItemId == 48018) {
    // A man's item shows the heroines, a woman's the heroes.
    list.ShowFor(vr_Role1 && vr_Role1->FGender == 1 ? 200 : 100, 0);
  } else {
    // The other items of the row number their lists directly: 58012 gives 1 and 58016 gives 5.
    list.ShowFor(C.ItemId - 58011, 0);
  }
  C.Hide();
  return S::Stop;
}

// -- Finding people and places ----------------------------------------------------------

S FindPersonPrompt(TItemUseCtx& C) {
  // In a battle the use is handed on with Fallback and not ended with Stop, and neither the prompt
  // nor the stored byte is touched.
  if (TItemUseCtx::InBattle()) return S::Fallback;
  // Copied so that the callback holds the value itself and does not refer to the context, which
  // belongs to this one use.
  const uint8_t byte = C.Byte;
  if (vr_CommandForm) vr_CommandForm->FItemByte = byte;
  if (vr_TextInputForm)
    vr_TextInputForm->AskText(GBK("请输入要寻找的人"),
                              [byte](bool OK, const std::string& Name) { FindPersonAnswer(OK, Name, byte); });
  C.Hide();
  return S::Stop;
}

// The travel items may be used anywhere the place rules allow; the recall
// scroll also in a battle on map 1624.
S TravelItemUsable(TItemUseCtx& C) {
  // The exception needs all three conditions, and it skips CanUseItemHere altogether. Item 48022,
  // or 58117 on any other map, is judged by the place rules alone.
  if (TItemUseCtx::MapId() == 1624 && TItemUseCtx::InBattle() && C.ItemId == 58117) return S::Pass;
  return CanUseItemHere() ? S::Pass : S::Stop;
}

S TravelPlacePrompt(TItemUseCtx& C) {
  // Created and registered by hand here, with the same effect as CreateOnce with a maker: once, on
  // the first use.
  if (!vr_MarnTextInputForm) {
    vr_MarnTextInputForm = new TMarn_TextInputForm(5);
    if (MenuHandler) MenuHandler->RegisterForm(vr_MarnTextInputForm);
  }
  // Both items ask the same question; only the handler differs, and with it the kind of travel: 3
  // for 48022 and 1 for 58117.
  if (C.ItemId == 48022)
    vr_MarnTextInputForm->AskText(GBK("请选择欲到达之地点"), OnTravelPlaceChosenKind3);
  else
    vr_MarnTextInputForm->AskText(GBK("请选择欲到达之地点"), OnTravelPlaceChosenKind1);
  if (vr_CommandForm) vr_CommandForm->FItemByte = C.Byte;
  C.Hide();
  // Fallback is returned although the prompt is open, so the use is not finished here as it is
  // with the Stop of the other prompts.
  return S::Fallback;
}

// The recall technique's menu, titled and worded with the item's own name.
S RecallMenu(TItemUseCtx& C) {
  // The place rules are tested inside the action, since the table row has no check of its own.
  if (!CanUseItemHere()) return S::Stop;
  // A choice window that is already showing is left alone, so the menu does not overwrite a
  // selection in progress. The byte further down is stored in either case.
  if (vr_MarnForm && !vr_MarnForm->Visible) {
    TMarn_Form& w = *vr_MarnForm;
    const std::string name = C.Record ? C.Record->Name.str() : std::string();
    w.SetBounds(300, 200, 196, 144);
    w.FPicName = "add004";
    w.FTitle = name;
    w.FTitleColor = 1344;
    w.FLineColor = 31;
    w.OnChoose = [](int32_t Index) { PlaceMemoryChoose(Index); };
    // PlaceMemoryChoose receives only the index, so remembering the place must stay the first line
    // and using the item the second.
    w.AddLine(GBK("1.记忆此地"));
    w.AddLine(GBK("2.使用") + name);
    w.ShowChoice(kMarnTextMode);
    w.SetVisibleRows(40);
  }
  if (vr_CommandForm) vr_CommandForm->FItemByte = C.Byte;
  return S::Fallback;
}

// The bag index travels through the confirmation and comes back to the callback with the answer,
// so no other place has to remember which entry was meant. The item window is not hidden here.
S RestoreDollAsk(TItemUseCtx& C) {
  C.Confirm(C.Index, GBK("确定使用还原娃娃?"), [](bool OK, int32_t Index) { UseBagEntryAnswer(OK, Index); });
  return S::Stop;
}

// Declared ahead so that WindowUseRows can call it; the table itself follows further down, after
// the checks and actions it refers to.
const std::vector<TItemUseRow>& BuildWindowUseRows();

}  // namespace item_use_windows_detail

using namespace item_use_windows_detail;

// The way into the table from outside. The checks and actions behind it stay in the detail
// namespace.
const std::vector<TItemUseRow>& WindowUseRows() {
  return BuildWindowUseRows();
}

namespace item_use_windows_detail {

// Each row holds id ranges with both ends included, a letter, an optional check and an action. A
// null check means the action runs without a test. The static vector is built on the first call
// and lives until the program ends, so the returned reference stays valid. An action that relies
// on its row's check must not be paired with another one.
const std::vector<TItemUseRow>& BuildWindowUseRows() {
  static const std::vector<TItemUseRow> rows = {
      // -- Activity and other requests --
      {{{40774, 40774}, {31062, 31062}, {40917, 40917}, {58110, 58110}, {31080, 31080}}, 'D', nullptr, FestivalRequest},
      {{{40787, 40787}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         // Sub-code 4 carries no payload, so the request does not say which item was used.
         ActivityRequest(4, std::string());
         C.ReleaseConsumed();
         C.Hide();
         return S::Stop;
       }},
      {{{40386, 40386}},
       'D',
       [](TItemUseCtx&) { return gWeddingItemUsed && vr_NowTime - gWeddingItemTick < 5000 ? S::Stop : S::Pass; },
       [](TItemUseCtx& C) {
         if (vr_MsgSender) vr_MsgSender->SendMarriageItemUse(TItemTriple{C.ItemId, C.Value, C.Byte});
         // Tick and flag are set together; the row's check needs both to turn away another use
         // within 5000 milliseconds.
         gWeddingItemTick = vr_NowTime;
         gWeddingItemUsed = true;
         C.ReleaseConsumed();
         C.Hide();
         return S::Stop;
       }},
      {{{37180, 37180}, {41014, 41014}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         ActivityRequest(8, ItemTripleBytes(C));
         // The panel takes note of the item while the entry is still in place, before it is
         // released on the next line.
         C.RememberOnPanel();
         C.ReleaseConsumed();
         C.Hide();
         return S::Stop;
       }},
      {{{48009, 48009}},
       'D',
       CaptainOnly,
       [](TItemUseCtx& C) {
         ActivityRequest(10, ItemTripleBytes(C));
         C.ReleaseConsumed();
         C.Hide();
         return S::Stop;
       }},
      {{{48013, 48014}},
       'D',
       SilentlyNotInBattle,
       [](TItemUseCtx& C) {
         if (vr_MsgSender) {
           if (C.ItemId == 48013)
             vr_MsgSender->SendRequest87Sub5();
           else
             vr_MsgSender->SendRequest87Sub6();
         }
         C.ReleaseConsumed();
         C.Hide();
         return S::Stop;
       }},
      {{{58449, 58449}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         if (vr_MsgSender) vr_MsgSender->SendCmd158_64();
         C.ReleaseConsumed();
         C.Hide();
         return S::Stop;
       }},
      {{{63063, 63063}},
       'B',
       nullptr,
       [](TItemUseCtx& C) {
         // Set before the request goes out, so that the mark is already there when an answer
         // arrives. This row neither uses up nor releases the item.
         if (vr_CommandForm) vr_CommandForm->FHouseTaxItem = 1;
         if (vr_MsgSender) vr_MsgSender->SendCmd158_24();
         if (vr_HomeHandle) vr_HomeHandle->FWantOwnPlots = 1;
         C.Hide();
         return S::Stop;
       }},
      {{{40420, 40420}},
       'D',
       OutdoorFaction26,
       [](TItemUseCtx& C) {
         if (vr_MsgSender) vr_MsgSender->SendCommand148(4, 0, 0, std::string());
         C.ReleaseConsumed();
         C.Hide();
         return S::Stop;
       }},
      {{{37162, 37162}},
       'A',
       GuardianRoom,
       [](TItemUseCtx& C) {
         // The guardian item is used first and the two-byte request follows. GuardianRoom has
         // already made sure that a slot is free.
         C.Use(3);
         if (vr_MsgSender) vr_MsgSender->SendRaw(std::string{0x31, static_cast<char>(0x8C)});
         C.Hide();
         return S::Stop;
       }},
      {{{33542, 33542}, {33617, 33617}, {33781, 33781}, {58184, 58194}, {64806, 64807}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         if (vr_ItemForm) vr_ItemForm->UseSectCopy(C.ItemId);
         C.Hide();
         return S::Stop;
       }},

      // -- List menus and client lists --
      {{{28299, 28305}},
       'A',
       nullptr,
       [](TItemUseCtx& C) {
         // Seven consecutive items map to seven consecutive menus: 28299 opens 37 and 28305 opens
         // 43. The text is the item id, not the bag index.
         ListMenu(37 + (C.ItemId - 28299), std::to_string(C.ItemId));
         C.Hide();
         return S::Stop;
       }},
      {{{37136, 37137}},
       'A',
       nullptr,
       [](TItemUseCtx& C) {
         // These two menus receive the bag index, unlike the row above, which passes the item id.
         ListMenu(C.ItemId == 37136 ? 27 : 28, std::to_string(C.Index));
         C.Hide();
         return S::Stop;
       }},
      {{{37163, 37163}},
       'A',
       [](TItemUseCtx&) { return GuardianSlotUsed(0) || GuardianSlotUsed(1) ? S::Pass : S::Continue; },
       [](TItemUseCtx& C) {
         // Reached only with at least one guardian; without any, the check answers Continue and
         // the menu is not opened.
         ListMenu(36, std::string());
         C.Hide();
         return S::Stop;
       }},
      {{{37509, 37509}},
       'A',
       nullptr,
       [](TItemUseCtx& C) {
         // The key item and the bag index are kept outside the menu, because the menu itself is
         // filled with an empty text.
         if (vr_Role1) vr_Role1->FTreasureKeyItem = 37509;
         ListMenu(44, std::string());
         if (vr_MBQLaba) vr_MBQLaba->FPendingItemIndex = C.Index;
         C.Hide();
         return S::Stop;
       }},
      {{{58521, 58521}},
       'C',
       NotInBattleItem,
       [](TItemUseCtx& C) {
         ListMenu(2, std::to_string(C.Index));
         C.Hide();
         return S::Stop;
       }},
      {{{37116, 37116}},
       'D',
       AncientWeaponEquipped,
       [](TItemUseCtx&) {
         ListMenu(24, std::string());
         return S::Stop;
       }},
      {{{37122, 37124}},
       'D',
       NotInBattleItem,
       [](TItemUseCtx& C) {
         ListMenu(25, std::to_string(C.ItemId));
         C.Hide();
         return S::Stop;
       }},
      {{{63011, 63011}, {63534, 63534}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         ListMenu(C.ItemId == 63011 ? 10 : 17, std::string());
         C.Hide();
         return S::Stop;
       }},
      {{{63036, 63036}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         // Two values in one text, the entry's byte before the @ and the bag index after it: byte
         // 3 at index 12 gives 3@12. The order matters to whoever splits it.
         ListMenu(11, std::to_string(C.Byte) + "@" + std::to_string(C.Index));
         C.Hide();
         return S::Stop;
       }},
      {{{58276, 58276}},
       'D',
       [](TItemUseCtx& C) {
         // The same two maps are closed to this item as to the portable bank, but here a battle is
         // tested first and has its own notice.
         if (TItemUseCtx::InBattle()) return Say(C, GBK("战斗中不能使用此物品"));
         const uint16_t map = TItemUseCtx::MapId();
         return map == 1744 || map == 1755 ? Say(C, GBK("特殊场景不能使用此物品")) : S::Pass;
       },
       [](TItemUseCtx& C) {
         FillListWindow(kClientListCode, kHundredPocketBag, std::string());
         C.Hide();
         return S::Stop;
       }},
      {{{58414, 58414}},
       'D',
       [](TItemUseCtx&) { return TItemUseCtx::InBattle() ? S::Fallback : S::Pass; },
       [](TItemUseCtx& C) {
         // In a battle the check has already answered Fallback, so the list is opened and the item
         // used only outside one.
         FillListWindow(kClientListCode, kMidwifeMenu, std::string());
         C.Use(3);
         C.Hide();
         return S::Stop;
       }},

      // -- Feature windows --
      {{{41004, 41004}},
       'C',
       nullptr,
       [](TItemUseCtx& C) {
         ShowMazeMap();
         C.Hide();
         return S::Stop;
       }},
      {{{37186, 37191}}, 'A', GuardianWindowChecks, OpenGuardianWindow},
      {{{37125, 37125}, {58423, 58423}},
       'D',
       [](TItemUseCtx& C) { return NotInBattle(C, GBK("战斗中不能使用")); },
       [](TItemUseCtx& C) {
         // A window that still exists ends the use before Use is called, so repeated clicks on the
         // item do not use another one.
         if (vr_ReadBeatifyCard) return S::Stop;
         CreateOnce(vr_ReadBeatifyCard).ShowWindow();
         C.Use(3);
         C.Hide();
         return S::Stop;
       }},
      {{{37148, 37148}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         TK_StallInOutItemForm::EnsureCreated().ShowStall();
         C.Hide();
         return S::Fallback;
       }},
      {{{58257, 58257}},
       'D',
       [](TItemUseCtx& C) {
         // Refuses only if the role exists and its level is 0; without a role the check passes.
         return vr_Role1 && vr_Role1->FStallSkillLevel == 0 ? Say(C, GBK("商道等级不足")) : S::Pass;
       },
       [](TItemUseCtx& C) {
         TB_StallInOutItemForm::EnsureCreated().ShowStall();
         C.Hide();
         return S::Fallback;
       }},
      {{{37309, 37313}}, 'D', nullptr, MultiPurposeWindow},
      {{{40304, 40306}, {58509, 58512}},
       'D',
       EntryFree,
       [](TItemUseCtx& C) {
         // FItem is set before Reset, which is the last call here. The row below does it the other
         // way round and has a separate show call, so the two are not interchangeable.
         Tqe_GiveFlowerForm& form = CreateOnce(vr_GiveFlowerForm);
         form.FItem = C.ItemId;
         C.Hide();
         form.Reset();
         return S::Stop;
       }},
      {{{40497, 40499}},
       'D',
       EntryFree,
       [](TItemUseCtx& C) {
         Tqe_AirLightForm& form = CreateOnce(vr_AirLightForm);
         // Reset comes before the item is assigned, so it cannot undo the assignment, and ShowMode
         // runs once both are done.
         form.Reset();
         form.FItem = C.ItemId;
         C.Hide();
         form.ShowMode();
         return S::Stop;
       }},
      {{{40759, 40759}}, 'D', nullptr, AppearanceChange},
      {{{48012, 48012}, {48015, 48015}}, 'D', nullptr, PortableBank},
      {{{58518, 58519}},
       'D',
       NotInBattleItem,
       [](TItemUseCtx& C) {
         if (C.ItemId == 58518)
           CreateOnce(vr_VIBodyGuard).ShowModal();
         else
           CreateOnce(vr_VIExpress).ShowModal();
         C.Use(3);
         C.Hide();
         return S::Stop;
       }},
      {{{58256, 58256}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         Ttolv_ExplainForm::Open().ShowModal();
         C.Hide();
         return S::Stop;
       }},
      {{{48018, 48018}, {58012, 58016}}, 'D', nullptr, CostumeList},
      {{{48030, 48032}, {48041, 48041}, {58536, 58538}}, 'D', nullptr, RepairBox},
      {{{58100, 58100}}, 'D', nullptr, TreasureMap},
      {{{58116, 58116}, {58136, 58136}, {58006, 58006}}, 'D', nullptr, BonusPrompt},
      {{{58204, 58204}}, 'D', nullptr, InnTalk},
      {{{58464, 58464}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         C.Hide();
         // The player starts the jigsaw himself: its end has no scene effect to pop.
         if (vr_CommandForm) vr_CommandForm->FOwnStart = 1;
         if (vr_SceneCtrl) vr_SceneCtrl->StartStageGame(50);
         return S::Stop;
       }},

      // -- Prompts and confirmations --
      {{{37012, 37012}}, 'D', SilentlyNotInBattle, FireworkTextPrompt},
      {{{58108, 58108}}, 'D', nullptr, WishPrompt},
      {{{48036, 48036}}, 'D', nullptr, HuntPrompt},
      {{{48021, 48021}}, 'D', nullptr, FindPersonPrompt},
      {{{48022, 48022}, {58117, 58117}}, 'D', TravelItemUsable, TravelPlacePrompt},
      {{{58118, 58118}}, 'D', nullptr, RecallMenu},
      {{{37114, 37114}}, 'D', AncientWeaponEquipped, RestoreDollAsk},
      {{{37111, 37112}, {37115, 37115}},
       'D',
       AncientWeaponEquipped,
       [](TItemUseCtx& C) {
         C.Use(3);
         return S::Stop;
       }},
      {{{44048, 44050}},
       'D',
       [](TItemUseCtx& C) {
         if (TItemUseCtx::InBattle()) return S::Stop;
         // These weapons are recognised by value alone, against entries 1 to 3. The id is only
         // tested for being non-zero, so that an empty hand does not match by its value.
         const uint16_t weapon = vr_Role1 ? vr_Role1->FEquip[5].Value : 0;
         bool named = false;
         for (int32_t e = 1; e <= 3 && vr_StageCtrl; ++e)
           named = named || (vr_Role1->FEquip[5].ItemId != 0 &&
                             vr_StageCtrl->AttributeWeaponValue(static_cast<size_t>(e)) == weapon);
         return named ? S::Pass : Say(C, GBK("请先装备属性武器"));
       },
       [](TItemUseCtx& C) {
         C.Use(4);
         return S::Stop;
       }},
      {{{44087, 44087}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         C.Use(4);
         return S::Stop;
       }},
      // Twenty substitute dolls gather into a doll cart; the item window hides either way.
      {{{58526, 58526}},
       'D',
       [](TItemUseCtx& C) {
         // Counts the entries of item 40270: 19 are refused, 20 pass.
         if (vr_Role1 && vr_Role1->CountItemEntries(40270) >= 20) return S::Pass;
         C.Hide();
         return Say(C, GBK("身上需有20只替身娃娃"));
       },
       [](TItemUseCtx& C) {
         C.RememberOnPanel();
         // The tag is a fixed 0, since the dolls are found by their id and no single bag index
         // describes them.
         C.Confirm(0, GBK("确定要将替身娃娃集合为娃娃车吗?"), [](bool OK, int32_t Tag) {
           if (vr_CommandForm) vr_CommandForm->DollCartAnswer(OK, Tag);
         });
         C.Hide();
         return S::Stop;
       }},

      // -- Cursor actions --
      {{{37007, 37011}, {37013, 37015}},
       'D',
       SilentlyNotInBattle,
       [](TItemUseCtx& C) {
         C.CursorFileAs("cursor\\cur46_01.ani", 44);
         if (vr_Cursor) {
           // The item triple is given to the cursor now, because the action runs at a later map
           // click, when this context is no longer at hand.
           vr_Cursor->SetActionParams(C.ItemId, C.Value, C.Byte);
           vr_Cursor->Reset();
         }
         if (vr_Cursor) {
           // The number is set again after Reset, so that it is 44 whatever Reset did to the one
           // assigned with the cursor file.
           vr_Cursor->SetKind(44);
           // The show starts at the next map click: the pick brings it to
           // the cursor's action, which lifts the lock.
           vr_Cursor->StartTargetPick(nullptr);
           // Locked last, after the target pick has been started, so that the cursor keeps this
           // action until the click.
           vr_Cursor->LockForAction();
         }
         C.Hide();
         return S::Stop;
       }},
      {{{37130, 37130}, {58422, 58422}, {58643, 58643}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         // Launches at the present mouse position, which comes from the menu handler; without it
         // or the map only the display below is started.
         if (vr_MapCtrl && MenuHandler) vr_MapCtrl->LaunchFireworks(MenuHandler->FMouseX, MenuHandler->FMouseY, 2, 2);
         StartFireworkDisplay();
         C.Use(3);
         C.Hide();
         return S::Stop;
       }},
      {{{37380, 37380}, {58590, 58590}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         const bool wish = C.ItemId == 58590;
         // The bar loads the wish cursor under its capitalised file name.
         C.CursorFileAs(
             wish ? (C.FromShortcut() ? "cursor\\Cur62_02.ani" : "cursor\\cur62_02.ani") : "cursor\\cur24_02.ani",
             wish ? 70 : 71);
         // Both items keep their id with the cursor, so that the later click can still tell which
         // item it belongs to.
         if (vr_Cursor) vr_Cursor->ActionParam1 = C.ItemId;
         C.TargetPick(nullptr);
         C.Hide();
         return S::Stop;
       }},
      {{{40992, 40992}, {58215, 58215}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         C.CursorFileAs("cursor\\Cur59_02.ani", 56);
         // The next map click goes to the placed object under the mouse.
         C.TargetPick(nullptr);
         if (vr_Cursor) vr_Cursor->LockForAction();
         C.Hide();
         return S::Stop;
       }},
      {{{58106, 58106}, {63012, 63012}}, 'D', nullptr, PlacedObject},
      {{{58107, 58107}, {58109, 58109}, {58465, 58465}}, 'D', nullptr, ThrowItem},

      // -- Choice windows --
      {{{37159, 37161}}, 'D', nullptr, WeaponNibbleChoice},
      {{{37395, 37401}}, 'D', nullptr, GradeChoice},
      {{{37402, 37402}, {58513, 58513}}, 'D', nullptr, SocketChoice},
      {{{37407, 37417}, {37419, 37419}, {37512, 37515}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         // One call serves all three id ranges of the row; the window decides by the item id what
         // to list.
         if (vr_MarnForm) vr_MarnForm->ShowEquipChoice(C.ItemId);
         C.Hide();
         return S::Stop;
       }},
      {{{44097, 44097}},
       'D',
       [](TItemUseCtx& C) {
         const uint16_t weapon = vr_Role1 ? vr_Role1->FEquip[5].ItemId : 0;
         return AncientWeaponId(weapon) ? S::Pass : Say(C, GBK("尚未装备上古武器"));
       },
       [](TItemUseCtx&) {
         TMarn_Form* f = ChoiceWindow("add005", 280, 120, 238, 130);
         if (!f) return S::Stop;
         f->FTitle = GBK("上古武器属性");
         f->FTitleColor = 2113;
         f->FTitleY = 30;
         f->FLineColor = 31;
         // Keeps the window open after a line is chosen, so both attribute lines stay available.
         f->FCloseOnChoose = false;
         f->OnChoose = [f](int32_t Index) { WeaponAttrChoose(*f, Index); };
         // The two attribute lines of the weapon-attribute entry naming the
         // equipped weapon.
         const EquipSlot& weapon = vr_Role1->FEquip[5];
         // Looks for the entry that matches the equipped weapon in both id and value. The search
         // ends at the first match, so at most two lines are added.
         for (int32_t e = 1; e <= 40 && vr_StageCtrl; ++e) {
           const auto n = static_cast<size_t>(e);
           if (vr_StageCtrl->AncientWeaponItemId(n) != weapon.ItemId ||
               vr_StageCtrl->AncientWeaponValue(n) != weapon.Value)
             continue;
           f->AddLine(WeaponAttributeText(e, 1));
           f->AddLine(WeaponAttributeText(e, 2));
           break;
         }
         f->ShowChoice(1);
         f->SetVisibleRows(39);
         f->SetTextTop(76);
         return S::Stop;
       }},
      {{{48033, 48033}}, 'D', nullptr, ProfessionChoice},
      {{{37284, 37284}, {37338, 37338}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         // Without a choice window the use ends here and the item window stays open.
         if (!vr_MarnForm) return S::Stop;
         if (C.ItemId == 37284)
           ShowGuardianDevotionMenu(*vr_MarnForm);
         else
           ShowGuardianLevelMenu(*vr_MarnForm);
         C.Hide();
         return S::Stop;
       }},
      {{{37300, 37300}},
       'B',
       SilentlyNotInBattle,
       [](TItemUseCtx&) {
         // The item window is left showing beside the list.
         if (vr_MarnForm) ShowBoxItemList(*vr_MarnForm);
         return S::Stop;
       }},
      {{{58384, 58384}}, 'D', nullptr, ResourceChoice},
      {{{58535, 58535}}, 'D', nullptr, DoublingChoice},
  };
  return rows;
}

}  // namespace item_use_windows_detail
