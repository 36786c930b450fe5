/*
 * Runs one prompt window whose mode decides its options, from a reward exchange to dropping or
 * recycling the item picked in the item window. ShowMode sets the mode and options, a click stores
 * a 1-based FOptionNo, and OptionChosen branches on the mode. Further questions go to the shared
 * confirm and text forms; their callbacks find the window again through vr_MarnBonus and do
 * nothing if it is gone. The item is not stored here: each step reads it anew from the item
 * window, so the selection there has to last until the final answer.
 */
#include "features/activities/marn_bonus.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/stage_ctrl.h"
#include "data/element_items.h"
#include "data/item_lists.h"
#include "data/item_table.h"
#include "features/activities/activity_window_close.h"
#include "features/economy/items/activated_items.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/item_npc.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_form.h"
#include "world/own/role.h"
#include "world/people/gd_item_manager.h"
#include "world/people/man.h"

namespace bonus_detail {

using namespace entry_state;

constexpr uint16_t kWaistBagItem = 40943;
constexpr int32_t kMostDropped = 50;
constexpr size_t kNameRoom = 16;
// Two prefix characters followed by eight digits.
constexpr size_t kAccountLength = 10;
// How the payload of mode 3 is divided: ten bytes, then up to twenty more.
constexpr size_t kCodeBytes = 10, kPassBytes = 20;

// The options of the prize bundles of items 58006, 58116 and 58136. The
// second and third bundles of the last two name items of the game world the
// client does not know: numbered stand-ins fill their places.
const std::array<std::vector<const char*>, 3> kBundleOptions = {{
    {"无敌落跑鞋1 + 克晕丸1", "铁甲丸10 + 狂暴丹10 + 蛇胆1", "霹雳弹1 + 迷宫记录仪1", "霹雳腰包1"},
    {"避晕药一瓶", "宝物组合2", "宝物组合3"},  // stand-ins after the first
    {"腊八粥", "丹药2", "头极明符"},           // stand-in in the middle
}};
constexpr std::array<const char*, 3> kExchangeOptions = {"A.回馈红利 3 点", "B.回馈红利 5 点", "C.回馈红利 10 点"};
constexpr std::array<const char*, 3> kExchangeDescriptions = {
    "《3支替身娃娃+100点数》", "《8支替身娃娃+200点数》",
    "《16支替身娃娃+450点数+马车回数卷20回乙张+脱胎换骨丹抽奖卷乙张》"};

void BonusNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Items that are given back with their value (they may be switched on): the
// element weapons.
bool IsActivatable(uint16_t Id) {
  return IsElementWeapon(Id);
}

void SetModal(Tvr_Form* Form, bool On) {
  if (!MenuHandler) return;
  if (On) {
    MenuHandler->SetFocus(Form);
    MenuHandler->SetModal(true, Form);
  } else if (MenuHandler->FModalForm == Form) {
    // Only the form that holds the modality gives it up, so closing one form does not take it from
    // a question opened over it.
    MenuHandler->SetModal(false, nullptr);
  }
}

// The item window's current item.
struct TPickedItem {
  uint16_t Id = 0, Value = 0;
  uint8_t Byte = 0;
  int32_t Bag = 0;
  int32_t Count = 0;
};

// A copy of the selection at the time of the call. Without an item window the result has bag 0,
// which SendDropList and BuildRecycleList reject by their range check 1..4.
TPickedItem PickedItem() {
  if (!vr_ItemForm) return {};
  const Tvr_ItemForm& f = *vr_ItemForm;
  return {f.PickedItemId, f.PickedValue, f.PickedByte, f.PickedList, f.PickedCount};
}

// Two bytes, low byte first: 40943 is 0x9FEF and gives EF 9F.
std::string Word(uint16_t V) {
  return std::string{static_cast<char>(V & 0xFF), static_cast<char>(V >> 8)};
}

uint16_t OwnMap() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  return own ? own->NowMap : 0;
}

}  // namespace bonus_detail

using namespace bonus_detail;

TMarn_Bonus::TMarn_Bonus() {
  Visible = 0;
  SetBounds(300, 200, 196, 144);
  Picture = WidgetCanvas().PictureId("add004");
  FCloseButton = MakeChild<Tvr_Button>(this);
  FCloseButton->SetBounds(170, 10, 16, 16);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  FCloseButton->SetCursorKind(9);
  FCloseButton->OnClick = [this] { Close(); };
}

TMarn_Bonus::~TMarn_Bonus() {
  WipeTexts();
  if (vr_MarnBonus == this) vr_MarnBonus = nullptr;
}

void TMarn_Bonus::WipeTexts() {
  // Overwritten first because clear() alone only resets the length and may leave the characters in
  // the buffer.
  std::fill(FCodeText.begin(), FCodeText.end(), '\0');
  std::fill(FPassText.begin(), FPassText.end(), '\0');
  FCodeText.clear();
  FPassText.clear();
}

void TMarn_Bonus::ShowMode(int32_t Mode, const std::string& Payload) {
  // OptionRect, OptionChosen and Paint depend on this mode. Modes 1, 3 and 4 keep the size and
  // picture of the constructor; the others replace both, which is why a window is made anew for a
  // change of mode.
  FPromptMode = static_cast<uint8_t>(Mode);
  FOptions.clear();
  FOptionNo = 0;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  switch (Mode) {
    case 1:
      FOptions = {GBK("填介绍人资料"), GBK("兑换回馈红利")};
      break;
    case 2:
      SetBounds(300, 100, 254, 240);
      Picture = c.PictureId("ash002");
      FCloseButton->SetBounds(230, 10, 16, 16);
      for (const char* o : kExchangeOptions) FOptions.push_back(platform::Utf8ToGbk(o));
      break;
    case 3:
      SetTop(10);
      // The texts stay in the window only: never logged nor kept after it.
      FCodeText = Payload.substr(0, std::min(Payload.size(), kCodeBytes));
      // Bytes after the first thirty are dropped; a payload of ten bytes or fewer leaves this text
      // empty.
      FPassText = Payload.size() > kCodeBytes ? Payload.substr(kCodeBytes, kPassBytes) : std::string();
      break;
    case 4: {
      // The payload is the item's name, the separator and a range text that ends the three
      // prompts. Without the separator find gives npos, so the whole payload is the name and the
      // range is empty.
      const size_t cut = Payload.find("#@#");
      FItemName = Payload.substr(0, cut);
      const std::string range = cut == std::string::npos ? std::string() : Payload.substr(cut + 3);
      FShortcutPrompt = GBK("请输入要放置「") + FItemName + GBK("」的物品到快捷列的数量") + range;
      FDropPrompt = GBK("请输入要丢弃「") + FItemName + GBK("」物品的数量") + range;
      FRecyclePrompt = GBK("请输入要系统回收「") + FItemName + GBK("」物品的数量") + range;
      FOptions = {GBK("1.放置快捷列"), GBK("2.丢弃此类物品"), GBK("3.系统资源回收"), GBK("4.统计此类物品数量")};
      // Counted when the prompt opens; option 4 reports this number even if the bag has changed
      // since.
      FHeldCount = std::to_string(PickedItem().Count);
      break;
    }
    case 5:
    case 6:
    case 7:
      SetBounds(300, 110, 295, 326);
      Picture = c.PictureId("cwugon2");
      FCloseButton->SetBounds(258, 21, 16, 16);
      // Modes 5, 6 and 7 use bundle lists 0, 1 and 2.
      for (const char* o : kBundleOptions[static_cast<size_t>(Mode - 5)]) FOptions.push_back(platform::Utf8ToGbk(o));
      break;
    default:
      break;
  }
  SetVisible(true);
  SetModal(this, true);
}

void TMarn_Bonus::Close() {
  FOptions.clear();
  WipeTexts();
  if (vr_MarnBonus == this) vr_MarnBonus = nullptr;
  CloseActivityWindow(this);
}

// Paint draws the options at these same offsets, so the two have to change together. Mode 3 has
// only texts and no options, so it needs no rectangle.
TRect TMarn_Bonus::OptionRect(int32_t I) const {
  switch (FPromptMode) {
    case 1:
      return TRect{Left + 50, Top + 50 + 30 * I, Left + 146, Top + 66 + 30 * I};
    case 2:
      // The description drawn 40 pixels down, just below the option's 20..36, is not part of the
      // click area.
      return TRect{Left + 14, Top + 20 + 60 * I, Left + 142, Top + 36 + 60 * I};
    case 4:
      return TRect{Left + 25, Top + 25 + 25 * I, Left + 250, Top + 41 + 25 * I};
    case 5:
    case 6:
    case 7:
      return TRect{Left + 30, Top + 80 + 40 * I, Left + 250, Top + 96 + 40 * I};
    default:
      return TRect{};
  }
}

int32_t TMarn_Bonus::OptionAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < static_cast<int32_t>(FOptions.size()); ++i) {
    const TRect r = OptionRect(i);
    if (X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom) return i;
  }
  return -1;
}

void TMarn_Bonus::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t i = OptionAt(X, Y);
  if (i < 0) return;
  // Stored 1-based, so 0 means that nothing has been chosen.
  FOptionNo = i + 1;
  OptionChosen();
}

void TMarn_Bonus::OptionChosen() {
  switch (FPromptMode) {
    case 1:
      if (FOptionNo == 1) {
        BonusNotice(GBK("活动已结束"));
        Close();
      } else if (FOptionNo == 2) {
        // The exchange takes this prompt's place.
        Close();
        // Close has already given this window away, so from here on only globals are used and none
        // of its members.
        vr_MarnBonus = new TMarn_Bonus();
        if (MenuHandler) MenuHandler->RegisterForm(vr_MarnBonus);
        vr_MarnBonus->ShowMode(2, std::string());
      }
      break;
    case 2: {
      if (FOptionNo < 1 || FOptionNo > 3 || !vr_ConfirmForm) break;
      SetVisible(false);
      // Option 1 shows as A, 2 as B and 3 as C; the tag handed to the confirm form stays the
      // number.
      const std::string letter = std::string(" ") + static_cast<char>('A' + FOptionNo - 1) + " ";
      // The callback captures nothing and looks the window up when the answer comes, so an answer
      // after the window has closed is ignored.
      vr_ConfirmForm->Confirm(FOptionNo, GBK("你已确定选择兑换") + letter + GBK("选项"), [](bool Ok, int32_t Tag) {
        if (vr_MarnBonus) vr_MarnBonus->ExchangeConfirmed(Ok, Tag);
      });
      break;
    }
    case 4:
      if (FOptionNo == 1)
        ChooseShortcutBar();
      else if (FOptionNo == 2 || FOptionNo == 3)
        ItemAction();
      else if (FOptionNo == 4) {
        if (vr_NoteForm)
          vr_NoteForm->AddLine(GBK("您身上目前有「") + FHeldCount + GBK("」个「") + FItemName + GBK("」"), 16, -1,
                               true);
        Close();
      }
      break;
    case 5:
    case 6:
    case 7:
      ChooseBundle();
      break;
    default:
      break;
  }
}

void TMarn_Bonus::ChooseShortcutBar() {
  // An item that does not fit the bar leaves the prompt open for another choice.
  if (!vr_ItemForm || !vr_ItemForm->LastItemFitsShortcut()) return;
  // Copied because the prompt text is a member and is still needed after Close.
  const std::string prompt = FShortcutPrompt;
  Close();
  if (!vr_TextInputForm) return;
  vr_TextInputForm->AskNumber(prompt, 0, [](bool OK, int32_t Count) {
    if (vr_ItemForm) vr_ItemForm->PutItemsOnShortcutBar(OK, Count);
  });
}

void TMarn_Bonus::ItemAction() {
  const TPickedItem item = PickedItem();
  const uint16_t map = OwnMap();
  // On these maps the items 44002..44007 can only be recycled, so a drop turns into option 3. This
  // has to come before the checks below, which depend on the option.
  if ((map == 9122 || map == 9140 || map == 9141) && item.Id >= 44002 && item.Id <= 44007) FOptionNo = 3;
  if (RefuseActivatedItem(item.Id, item.Value, item.Byte)) return;
  // On this map the pick does nothing and the prompt stays open, unlike the refusals below, which
  // close it.
  if (map == 1802) return;
  std::string refusal;
  // The first reason that applies is the one shown. The spot under the player matters only for a
  // drop, since recycling puts nothing on the ground.
  if (vr_StageCtrl && vr_StageCtrl->FContestRunning != 0) {
    refusal = GBK("比赛中无法丢弃物品");
  } else if (item.Id == kWaistBagItem && vr_Role1 && vr_Role1->WaistPackInUse()) {
    refusal = GBK("请先卸下霹雳腰包上的东西");
  } else if (FOptionNo == 2 && vr_ItemNpcManager) {
    const Tvr_Man* own = Tvr_Role::OwnMan();
    if (own && vr_ItemNpcManager->IsSpotTaken(own->FX, own->FY)) refusal = GBK("请留口饭给别人吧");
  }
  if (!refusal.empty()) {
    BonusNotice(refusal);
    Close();
    return;
  }
  const uint8_t kind = ItemRecordOfId(item.Id).TradeClass;
  // Items of these classes can never be dropped from here; they pass only for recycling, and only
  // if IsRecyclableItem accepts them.
  const bool keptBack = kind == 4 || kind == 5 || kind == 8 || kind == 9;
  if (keptBack && !(FOptionNo == 3 && IsRecyclableItem(item.Id))) {
    BonusNotice(GBK("此物品无法丢弃"));
    Close();
    return;
  }
  if (!vr_TextInputForm) return;
  // Hidden but not closed: CountEntered still needs FOptionNo and FItemName.
  SetVisible(false);
  vr_TextInputForm->AskNumber(FOptionNo == 2 ? FDropPrompt : FRecyclePrompt, 0, [](bool Ok, int32_t Count) {
    if (vr_MarnBonus) vr_MarnBonus->CountEntered(Ok, Count);
  });
}

// Receives the number typed for a drop or a recycling. Whatever the outcome, a cancelled prompt
// and a refused count included, the window closes at the end.
void TMarn_Bonus::CountEntered(bool Ok, int32_t Count) {
  const TPickedItem item = PickedItem();
  if (Ok && FOptionNo == 2) {
    if (vr_StageCtrl && vr_StageCtrl->FDropLock != 0) {
      // The server's drop lock is on: nothing is sent while it holds.
    } else if (Count > kMostDropped) {
      BonusNotice(GBK("一次最多只能丢弃50个"));
    } else if (Count > 0) {
      // The limit of 50 is tested on the typed number, the stock afterwards: 60 is refused even if
      // 12 are held, while 30 with 12 held drops 12.
      const int32_t n = std::min(Count, item.Count);
      if (Tvr_ItemForm::GroundRoomFor(n)) {
        SendDropList(n);
        if (item.Id == kWaistBagItem && vr_ItemForm) vr_ItemForm->ArrangeEquipSlots(2);
      } else {
        BonusNotice(GBK("地上物太多，暂时无法丢弃"));
      }
    }
  } else if (Ok && FOptionNo == 3 && item.Id != kWaistBagItem && Count > 0 && vr_ItemForm) {
    const int32_t n = std::min(Count, item.Count);
    // Written back to the item window because RecycleConfirmed runs after this window has closed
    // and reads the count from there.
    vr_ItemForm->PickedCount = n;
    if (vr_ConfirmForm)
      vr_ConfirmForm->Confirm(n, GBK("确定要系统回收「") + FItemName + GBK("」物品") + std::to_string(n) + GBK("个"),
                              [](bool Yes, int32_t) { RecycleConfirmed(Yes); });
  }
  Close();
}

// Takes up to N matching free entries, gives each its own random point near the player, marks it
// as sent and asks the server for all of them in one message. With fewer matches than N it sends
// those it found, with none it sends nothing.
void TMarn_Bonus::SendDropList(int32_t N) {
  const TPickedItem item = PickedItem();
  if (!vr_Role1 || item.Bag < 1 || item.Bag > 4 || N <= 0) return;
  // For such items two entries with the same id can differ, so value and byte must match the
  // picked one too; otherwise any entry of that id will do.
  const bool exact = (item.Bag == 1 || item.Bag == 2) && SpecialItemGroup(item.Id) == 1;
  std::vector<TGroundEntry> entries;
  for (BagEntry& e : vr_Role1->FBags[static_cast<size_t>(item.Bag - 1)].Entries) {
    if (static_cast<int32_t>(entries.size()) >= N) break;
    // Entries marked as sent by an earlier drop are no longer free, so they are not sent a second
    // time while the answer is awaited.
    if (e.ItemId != item.Id || Of(e.State) != kFree) continue;
    if (exact && (e.Value != item.Value || e.Durability != item.Byte)) continue;
    int16_t x = 0, y = 0;
    vr_Role1->RandomPointNearMe(x, y);
    entries.push_back(TGroundEntry{TItemTriple{e.ItemId, e.Value, e.Durability}, x, y});
    // Pending until the server's drop message lays it on the ground.
    e.State = static_cast<uint8_t>((e.State & kExtraBit) | kDropSent);
    if (vr_GdItemManager)
      vr_GdItemManager->AddOwnedItem(e.ItemId, static_cast<int16_t>(e.Value), 0, -1, e.Durability,
                                     static_cast<uint16_t>(y), static_cast<uint16_t>(x));
  }
  if (!entries.empty() && vr_MsgSender) vr_MsgSender->SendCmd13(entries);
}

// Builds the recycling request and also removes the items from the bag as it goes, so it must be
// called just once per confirmed recycling. The result is "#" followed by one 7-byte record for
// each group of equal items; it is "#" alone when the bag number is out of range or nothing
// matches.
std::string TMarn_Bonus::BuildRecycleList(int32_t N) {
  const TPickedItem item = PickedItem();
  std::string request = "#";
  if (!vr_Role1 || item.Bag < 1 || item.Bag > 4) return request;
  const int32_t group = SpecialItemGroup(item.Id);
  // What an entry must share with the item: 0 the id, 1 also the value, 2
  // also the value and the byte.
  int32_t match = 0;
  // Bags 3 and 4 keep match 0, so there the id alone decides.
  if (item.Bag == 1) match = group == 1 || group == 2 ? 2 : IsActivatable(item.Id) ? 1 : 0;
  if (item.Bag == 2) match = group == 1 ? 2 : 0;
  std::vector<std::string> keys;
  for (const BagEntry& e : vr_Role1->FBags[static_cast<size_t>(item.Bag - 1)].Entries) {
    if (e.ItemId != item.Id || (Of(e.State) != kFree && Of(e.State) != kBag3Free)) continue;
    if (match >= 1 && e.Value != item.Value) continue;
    if (match == 2 && e.Durability != item.Byte) continue;
    // Thirteen digits of fixed width, so that sorting puts equal items side by side and the fields
    // can be cut out by position: id 44002, value 7, byte 100 give "4400200007100".
    char key[16];
    std::snprintf(key, sizeof key, "%05u%05u%03u", static_cast<unsigned>(e.ItemId), static_cast<unsigned>(e.Value),
                  static_cast<unsigned>(e.Durability));
    keys.emplace_back(key);
  }
  std::sort(keys.begin(), keys.end());
  // At most N items, those with the lowest keys first; a negative N counts as 0.
  const size_t n = std::min(keys.size(), static_cast<size_t>(std::max(N, 0)));
  for (size_t i = 0; i < n;) {
    size_t j = i;
    while (j < n && keys[j] == keys[i]) ++j;
    const auto id = static_cast<uint16_t>(std::stoul(keys[i].substr(0, 5)));
    const auto value = static_cast<uint16_t>(std::stoul(keys[i].substr(5, 5)));
    const auto byte = static_cast<uint8_t>(std::stoul(keys[i].substr(10, 3)));
    const auto run = static_cast<uint16_t>(j - i);
    // One record: id, value, byte and number of items. Three equal items and one with another
    // value make two records, with the counts 3 and 1.
    request += Word(id) + Word(value) + static_cast<char>(byte) + Word(run);
    // The bag is changed only here, after the loop over its entries has ended, so that loop never
    // walks a list that is being altered.
    vr_Role1->RemoveBagItems(id, value, byte, kFree, run);
    i = j;
  }
  return request;
}

void TMarn_Bonus::RecycleConfirmed(bool Ok) {
  if (!Ok || !vr_ItemForm) return;
  const TPickedItem item = PickedItem();
  // The count is the one CountEntered stored. The items leave the bag in this call, so the test
  // further down sees what is really left.
  const std::string request = BuildRecycleList(item.Count);
  if (vr_MsgSender) vr_MsgSender->SendCommand153(request);
  const bool bonusItem = IsElementBonusItem(item.Id);
  // The bonus of an item no longer held goes with it.
  if (bonusItem && vr_Role1 && !vr_Role1->HasItemCount(item.Id, 0, 1) && vr_HighLevelSkill) {
    vr_HighLevelSkill->SumElementBonuses(0);
    vr_HighLevelSkill->SumIceBonuses();
  }
}

void TMarn_Bonus::ExchangeConfirmed(bool Ok, int32_t Letter) {
  // The braces make a string of two bytes, 17 and the option number 1..3; with parentheses it
  // would be 17 copies of the second value. Despite its name, Letter is the number and not
  // 'A'..'C'.
  if (Ok && vr_MsgSender) vr_MsgSender->SendMarriageCommand(std::string{17, static_cast<char>(Letter)});
  Close();
}

bool TMarn_Bonus::AllDigits(std::string_view Text) {
  return std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Checks the introducer's account and sends its number. A wrong entry shows a notice and closes
// the window just as a good one does; it does not ask again.
void TMarn_Bonus::EnterAccount(bool Ok, const std::string& Text) {
  if (Ok) {
    // Both sides of the comparison are put in upper case, so the prefix may be typed in either.
    const std::string prefix = vd::GbkUpper(Text.substr(0, 2));
    const auto& prefixes = protocol::ReferralPrefixes();
    const bool known = std::any_of(prefixes.begin(), prefixes.end(),
                                   [&prefix](const std::string& p) { return vd::GbkUpper(p) == prefix; });
    // The length test has to come first: substr(2) throws on a text shorter than two bytes, and
    // eight digits keep the number below 100000000, well within 32 bits.
    if (Text.size() != kAccountLength) {
      BonusNotice(GBK("请填完整十码"));
    } else if (!known || !AllDigits(std::string_view(Text).substr(2))) {
      BonusNotice(GBK("请正确输入帐号"));
    } else {
      const auto account = static_cast<uint32_t>(std::stoul(Text.substr(2)));
      if (vr_Role1 && static_cast<int64_t>(account) == vr_Role1->FMyId) {
        BonusNotice(GBK("介绍人不能是自己"));
      } else if (vr_MsgSender) {
        // One byte 16, then the account in four bytes, low byte first: 12345678 is 0x00BC614E and
        // goes out as 4E 61 BC 00.
        std::string request{16};
        for (int shift = 0; shift < 32; shift += 8) request += static_cast<char>((account >> shift) & 0xFF);
        vr_MsgSender->SendMarriageCommand(request);
      }
    }
  }
  Close();
}

// Starts a loop of questions: the name leads to a confirmation, a cancelled prompt to the question
// whether to give up, and a "no" to either one comes back here. Only a "yes" ends it and closes
// the window.
void TMarn_Bonus::AskIntroducerName() {
  if (!vr_TextInputForm) return;
  vr_TextInputForm->AskText(GBK("请输入介绍人游戏中「名称」"), [](bool Ok, const std::string& Text) {
    if (vr_MarnBonus) vr_MarnBonus->EnterName(Ok, Text);
  });
}

void TMarn_Bonus::EnterName(bool Ok, const std::string& Text) {
  // Without the confirm form neither question could be asked, so the window closes at once.
  if (!vr_ConfirmForm) {
    Close();
    return;
  }
  // The question takes the modality from the text prompt.
  if (MenuHandler && vr_TextInputForm && MenuHandler->FModalForm == vr_TextInputForm)
    MenuHandler->SetModal(false, vr_TextInputForm);
  if (Ok) {
    vr_ConfirmForm->ConfirmText(Text, GBK("确定推荐「") + Text + GBK("」？"), [](bool Yes, const std::string& Name) {
      if (vr_MarnBonus) vr_MarnBonus->NameConfirmed(Yes, Name);
    });
  } else {
    vr_ConfirmForm->Confirm(0, GBK("确定放弃推荐「介绍人」？"), [](bool Yes, int32_t) {
      if (vr_MarnBonus) vr_MarnBonus->GiveUpAnswered(Yes);
    });
  }
}

void TMarn_Bonus::NameConfirmed(bool Ok, const std::string& Name) {
  if (!Ok) {
    AskIntroducerName();
    return;
  }
  // Two leading bytes, then the name. The cut goes through GbkCutPoint because a plain cut at 16
  // bytes could split a two-byte character.
  std::string request{0x31, 0x3C};
  request += Name.substr(0, vd::GbkCutPoint(Name, kNameRoom));
  if (vr_Commute) vr_Commute->QueueMessage(request);
  Close();
}

void TMarn_Bonus::GiveUpAnswered(bool Ok) {
  if (Ok)
    Close();
  else
    AskIntroducerName();
}

// The window stays visible during the question, unlike in mode 2, so that a "no" can return to the
// same list.
void TMarn_Bonus::ChooseBundle() {
  if (FOptionNo < 1 || FOptionNo > static_cast<int32_t>(FOptions.size()) || !vr_ConfirmForm) return;
  vr_ConfirmForm->Confirm(FOptionNo,
                          GBK("确定要换『") + FOptions[static_cast<size_t>(FOptionNo - 1)] + "_" +
                              GBK("(一经按下「确认」后,恕无法退换宝物)"),
                          [](bool Ok, int32_t) {
                            if (vr_MarnBonus) vr_MarnBonus->BundleConfirmed(Ok);
                          });
}

void TMarn_Bonus::BundleConfirmed(bool Ok) {
  if (!Ok) {
    // The question had taken the modality; without this the list would stay on screen but no
    // longer be the modal form.
    SetModal(this, true);
    return;
  }
  // Mode 6 numbers its bundles from 3.
  const int32_t option = FPromptMode == 6 ? FOptionNo + 2 : FOptionNo;
  // The command number follows the mode (5, 6, 7 give 100, 101, 102) and the single byte is the
  // option: the second bundle of mode 6 goes out as command 101 with byte 4.
  if (vr_MsgSender) vr_MsgSender->SendActivityCommand(100 + FPromptMode - 5, std::string(1, static_cast<char>(option)));
  Close();
}

void TMarn_Bonus::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void TMarn_Bonus::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const int32_t hot = OptionAt(Manager.FMouseX, Manager.FMouseY);
  auto option = [&](int32_t I, int32_t X, int32_t Y, int32_t Wrap) {
    const bool lit = I == hot;
    c.DrawText(0, Left + X, Top + Y, 0, lit ? 0x07E0 : 31, lit ? 0xF800 : 0, Wrap, 18, FOptions[static_cast<size_t>(I)],
               !lit);
  };
  const auto count = static_cast<int32_t>(FOptions.size());
  switch (FPromptMode) {
    case 1:
      for (int32_t i = 0; i < count; ++i) option(i, 50, 50 + 30 * i, 96);
      break;
    case 2:
      for (int32_t i = 0; i < count; ++i) {
        option(i, 14, 20 + 60 * i, 200);
        // Options and descriptions are paired by index, so the two tables need the same length and
        // order.
        c.DrawText(0, Left + 30, Top + 40 + 60 * i, 0, 31, 0, 200, 18,
                   platform::Utf8ToGbk(kExchangeDescriptions[static_cast<size_t>(i)]), true);
      }
      break;
    case 3:
      c.DrawText(0, Left + 15, Top + 50, 0, 31, 0, 200, 18, GBK("报到代码："), true);
      c.DrawText(0, Left + 15, Top + 80, 0, 31, 0, 200, 18, GBK("通关密语："), true);
      c.DrawText(0, Left + 95, Top + 50, 0, 0xF800, 0, 150, 18, FCodeText, true);
      c.DrawText(0, Left + 95, Top + 80, 0, 0xF800, 0, 200, 18, FPassText, true);
      break;
    case 4:
      for (int32_t i = 0; i < count; ++i) option(i, 25, 25 + 25 * i, 208);
      break;
    case 5:
    case 6:
    case 7:
      c.DrawText(0, Left + 74, Top + 40, 0, 0x0841, 0, 232, 18, GBK("请选择要兑换的宝物"), true);
      for (int32_t i = 0; i < count; ++i) {
        // The number is drawn apart from the text but lies in the same click area, which starts at
        // 30, and so lights up with it.
        c.DrawText(0, Left + 30, Top + 80 + 40 * i, 0, i == hot ? 0x07E0 : 31, i == hot ? 0xF800 : 0, 232, 18,
                   std::to_string(i + 1) + ".", i != hot);
        option(i, 46, 80 + 40 * i, 232);
      }
      break;
    default:
      break;
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
