/*
 * Runs a window for repairing an item with crystals, either alone or between an owner and a
 * repairer. Drops on the grids are checked here and reported as commands, while the Mirror methods
 * and ShowAmount fill the same controls with what is passed to them. FRecipe is the shared state:
 * PlaceItem or MirrorItem loads it, and the hint, the crystal check and the skill check read it.
 * The target flags of the skill window decide which controls are open, and they have to be set
 * before construction. Confirm, Cancel or CloseFromServer ends the session.
 */
#include "features/professions/high_level_skill_repair.h"

#include <array>
#include <charconv>
#include <utility>

#include "data/item_table.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/profession_window.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/editor.h"
#include "ui/marn_grid.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

namespace high_level_skill_repair_detail {

using TSpan = std::pair<uint16_t, uint16_t>;

// Both ends belong to a span, so {34361, 34361} matches that single id.
bool InSpans(const std::vector<TSpan>& Spans, uint16_t Id) {
  for (const TSpan& s : Spans)
    if (Id >= s.first && Id <= s.second) return true;
  return false;
}

// The ice crystals by the repaired item's group, with the crystal's name.
struct TIceGroup {
  uint16_t Crystal;
  // UTF-8, unlike the GBK texts it is joined with, so RepairHint converts it first.
  const char* Name;
  std::vector<TSpan> Items;
};
// Built once on the first call and kept for the whole run, so the pointers IceGroupOf returns into
// it stay valid. The spans do not overlap, so the order of the groups has no effect.
// RepairLifeSkill lists the same ids by skill, and a new id has to go into both.
const std::vector<TIceGroup>& IceGroups() {
  static const std::vector<TIceGroup> kGroups = {
      {16307,
       "冰系武器修复晶",
       {{34101, 34110}, {34121, 34130}, {34141, 34150}, {34161, 34170}, {34181, 34190}, {34201, 34210}}},
      {16308, "冰系防具修复晶", {{34221, 34230}, {34241, 34250}, {34301, 34310}, {34321, 34330}, {34341, 34350}}},
      {16309, "冰系饰品修复晶", {{34261, 34270}, {34281, 34290}}},
      {16310,
       "日冰武器修复晶",
       {{34361, 34361}, {34381, 34381}, {34401, 34401}, {34421, 34421}, {34441, 34441}, {34461, 34461}}},
      {16311,
       "月冰武器修复晶",
       {{34362, 34362}, {34382, 34382}, {34402, 34402}, {34422, 34422}, {34442, 34442}, {34462, 34462}}},
      {16312,
       "星冰武器修复晶",
       {{34363, 34363}, {34383, 34383}, {34403, 34403}, {34423, 34423}, {34443, 34443}, {34463, 34463}}},
      {16313, "日冰防具修复晶", {{34481, 34488}, {34541, 34548}, {34721, 34728}, {34781, 34788}, {34841, 34848}}},
      {16314, "月冰防具修复晶", {{34501, 34508}, {34561, 34568}, {34741, 34748}, {34801, 34808}, {34861, 34868}}},
      {16315, "星系防具修复晶", {{34521, 34528}, {34581, 34588}, {34761, 34768}, {34821, 34828}, {34881, 34888}}},
      {16316, "日系饰品修复晶", {{34601, 34608}, {34661, 34668}}},
      {16317, "月系饰品修复晶", {{34621, 34628}, {34681, 34688}}},
      {16318, "星系饰品修复晶", {{34641, 34648}, {34701, 34708}}},
  };
  return kGroups;
}

const TIceGroup* IceGroupOf(uint16_t ItemId) {
  for (const TIceGroup& g : IceGroups())
    if (InSpans(g.Items, ItemId)) return &g;
  return nullptr;
}

// The life skill (by life-skill code) that repairs an item; 0 none.
int32_t RepairLifeSkill(uint16_t ItemId) {
  static const std::vector<TSpan> kSword = {{34101, 34110}, {34121, 34130}, {34141, 34150}, {34161, 34170},
                                            {34181, 34190}, {34201, 34210}, {34361, 34363}, {34381, 34383},
                                            {34401, 34403}, {34421, 34423}, {34441, 34443}, {34461, 34463}};
  static const std::vector<TSpan> kTailor = {
      {34221, 34230}, {34241, 34250}, {34301, 34310}, {34321, 34330}, {34341, 34350}, {34481, 34488}, {34501, 34508},
      {34521, 34528}, {34541, 34548}, {34561, 34568}, {34581, 34588}, {34721, 34728}, {34741, 34748}, {34761, 34768},
      {34781, 34788}, {34801, 34808}, {34821, 34828}, {34841, 34848}, {34861, 34868}, {34881, 34888}};
  static const std::vector<TSpan> kArtisan = {{34261, 34270}, {34281, 34290}, {34601, 34608}, {34621, 34628},
                                              {34641, 34648}, {34661, 34668}, {34681, 34688}, {34701, 34708}};
  // The codes count from 1, and SkillEnough subtracts 1 to index the role's skills. Item 34362
  // falls in {34361, 34363} and gives 8.
  if (InSpans(kSword, ItemId)) return 8;
  if (InSpans(kTailor, ItemId)) return 4;
  if (InSpans(kArtisan, ItemId)) return 2;
  return 0;
}

void RepairNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

std::string RepairItemBytes(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  return WordToLEStr(ItemId) + WordToLEStr(Value) + std::string(1, static_cast<char>(Byte));
}

uint8_t TargetUsed() {
  return vr_HighLevelSkill ? vr_HighLevelSkill->FTargetUsed : 0;
}
uint8_t TargetSelf() {
  return vr_HighLevelSkill ? vr_HighLevelSkill->FTargetSelf : 0;
}

void ClearTargetFlags() {
  if (!vr_HighLevelSkill) return;
  vr_HighLevelSkill->FTargetUsed = 0;
  vr_HighLevelSkill->FTargetSelf = 0;
}

// Entries of a grid's first list that hold an item.
bool GridHoldsItem(const TMarn_Grid& Grid) {
  if (Grid.Lists.empty()) return false;
  // An entry with id 0 is an emptied place, so a list of such entries counts as empty.
  for (const TGridEntry& e : Grid.Lists[0])
    if (e.ItemId != 0) return true;
  return false;
}

}  // namespace high_level_skill_repair_detail

using namespace high_level_skill_repair_detail;

Ttolv_HighLevelSkillRepair::Ttolv_HighLevelSkillRepair() {
  SetBounds(160, 30, 570, 449);
  Visible = 0;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("lote06");
  FScrollPicture = c.PictureId("itmscrl");
  FSkillPicture = c.PictureId("advskl04");
  // Read once, for the pay button, dragging out of the given grid and the money editor; the drop
  // handlers ask again at each drop. An own target also has FTargetUsed at 1, so these are closed
  // when a player repairs his own item.
  const bool repairer = TargetUsed() == 1;

  FConfirmButton = MakeChild<Tvr_Button>(this);
  FConfirmButton->Picture = c.PictureId("pad015");
  FConfirmButton->SetBounds(290, 280, 76, 30);
  FConfirmButton->OnClick = [this] { Confirm(); };
  FCancelButton = MakeChild<Tvr_Button>(this);
  FCancelButton->Picture = c.PictureId("pad016");
  FCancelButton->SetBounds(290, 355, 76, 30);
  FCancelButton->OnClick = [this] { Cancel(); };
  FPayButton = MakeChild<Tvr_Button>(this);
  FPayButton->Picture = c.PictureId("seaf46");
  FPayButton->SetBounds(513, 407, 35, 17);
  FPayButton->OnClick = [this] { Pay(); };
  FPayButton->SetEnabled(!repairer);

  FBagGrid = MakeChild<TMarn_Grid>(this);
  FBagGrid->SetBounds(24, 248, 232, 168);
  FBagGrid->SetPicture("market03");
  FBagGrid->Setup(0, 0, 0, 0);
  // Goods dragged back to the bag: the source caption tells which grid lost them and so which
  // command reports it. Other sources are accepted without a message.
  FBagGrid->OnDropQuery = [](uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t, int32_t,
                             const std::string& Source) {
    if (!vr_MsgSender) return true;
    if (Source == kCrystalCaption) vr_MsgSender->SendCmd160_14(RepairItemBytes(ItemId, Value, Byte));
    if (Source == kGivenCaption) vr_MsgSender->SendCmd160_15(std::string(1, 2) + RepairItemBytes(ItemId, Value, Byte));
    return true;
  };

  FItemCell = MakeChild<TMarn_Grid>(this);
  FItemCell->SetBounds(58, 85, 44, 44);
  FItemCell->SetPicture("itmcell");
  FItemCell->Setup(1, 1, 0, 2);
  FItemCell->NoDragOut = 1;
  FItemCell->OnDropQuery = [this](uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t, int32_t, const std::string&) {
    // Refused only when the target is someone else: used 1 with self 0 fails, while 0 with 0 and 1
    // with 1 go on to PlaceItem.
    if (TargetSelf() != 1 && TargetUsed() != 0) return false;
    return PlaceItem(ItemId, Value, Byte);
  };

  FCrystalGrid = MakeChild<TMarn_Grid>(this);
  FCrystalGrid->SetBounds(360, 30, 126, 168);
  FCrystalGrid->SetPicture("advskl03");
  FCrystalGrid->Setup(4, 3, 0, 2);
  FCrystalGrid->Caption = kCrystalCaption;
  FCrystalGrid->OnDropQuery = [this](uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t, int32_t,
                                     const std::string&) { return PlaceCrystal(ItemId, Value, Byte); };
  FCrystalGrid->OnSwapOutQuery = [](uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t, int32_t,
                                    const std::string&) {
    if (vr_MsgSender) vr_MsgSender->SendCmd160_14(RepairItemBytes(ItemId, Value, Byte));
    return true;
  };
  FCrystalGrid->AttachScrollBar(Bounds(0, 0, 27, 168), "scr001", Bounds(129, 5, 18, 20), "scr002",
                                Bounds(129, 144, 18, 20), "scr003", Bounds(126, 28, 24, 20), 120, 4);

  FGivenGrid = MakeChild<TMarn_Grid>(this);
  FGivenGrid->SetBounds(410, 236, 84, 162);
  FGivenGrid->SetPicture("advskl02");
  FGivenGrid->Setup(4, 2, 0, 2);
  FGivenGrid->Caption = kGivenCaption;
  FGivenGrid->NoDragOut = repairer ? 1 : 0;
  FGivenGrid->OnDropQuery = [](uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t, int32_t, const std::string&) {
    // Only the side with no used target gives goods; a repairer's drop is refused before any
    // command goes out.
    if (TargetUsed() != 0) return false;
    if (vr_MsgSender) vr_MsgSender->SendCmd160_15(std::string(1, 1) + RepairItemBytes(ItemId, Value, Byte));
    return true;
  };
  FGivenGrid->OnSwapOutQuery = [](uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t, int32_t, const std::string&) {
    if (vr_MsgSender) vr_MsgSender->SendCmd160_15(std::string(1, 2) + RepairItemBytes(ItemId, Value, Byte));
    return true;
  };

  FMoneyEditor = MakeChild<Tvr_Editor>(this);
  FMoneyEditor->SetBounds(412, 405, 102, 23);
  FMoneyEditor->SetMaxLength(8);
  FMoneyEditor->Picture = c.PictureId("seaf18");
  FMoneyEditor->SetFontColor(0xFFE0);
  FMoneyEditor->SetBackColor(0);
  FMoneyEditor->Editable = repairer ? 0 : 1;

  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetBounds(543, 10, 16, 16);
  FCloseButton->KeepsWindow = 1;
  // Closing by the cross takes the full cancel path, so the command goes out and the flags are
  // cleared.
  FCloseButton->OnClick = [this] { Cancel(); };
  GetRecipeBook();
}

Ttolv_HighLevelSkillRepair::~Ttolv_HighLevelSkillRepair() {
  if (vr_HighLevelSkillRepair == this) vr_HighLevelSkillRepair = nullptr;
}

Ttolv_HighLevelSkillRepair& Ttolv_HighLevelSkillRepair::Open() {
  return OpenProfessionWindow(vr_HighLevelSkillRepair);
}

void Ttolv_HighLevelSkillRepair::ShowModal() {
  Visible = 1;
  if (!MenuHandler) return;
  MenuHandler->SetFormVisible(this, true);
  // The repairer cannot edit the money field, so the window itself takes the focus then.
  MenuHandler->SetFocus(TargetUsed() == 1 ? static_cast<Tvr_GrBasic*>(this) : FMoneyEditor);
  MenuHandler->SetModal(true, this);
}

void Ttolv_HighLevelSkillRepair::Release() {
  CloseProfessionWindow(vr_HighLevelSkillRepair, this);
}

// Clears the flags even when no window is open, and sends no cancel command, unlike Cancel.
void Ttolv_HighLevelSkillRepair::CloseFromServer() {
  ClearTargetFlags();
  if (vr_HighLevelSkillRepair) vr_HighLevelSkillRepair->Release();
}

// The whole-number division gives the skill family: 220003 / 10000 is 22. Families 21 to 23 name a
// series and the grade, 25 names the crystal of the item's ice group, and everything else gives an
// empty text, which Draw skips.
std::string Ttolv_HighLevelSkillRepair::RepairHint(int32_t Grade, int32_t SkillCode, uint16_t ItemId) {
  const std::string tenth = GBK("每一颗修复晶能修复1成");
  switch (SkillCode / 10000) {
    case 21:
      return tenth + GBK(" 修复此物品需日系") + std::to_string(Grade) + GBK("级修复晶");
    case 22:
      return tenth + GBK(" 修复此物品需月系") + std::to_string(Grade) + GBK("级修复晶");
    case 23:
      return tenth + GBK(" 修复此物品需星系") + std::to_string(Grade) + GBK("级修复晶");
    case 25: {
      const TIceGroup* g = IceGroupOf(ItemId);
      return g ? GBK("每一颗修复晶能修复2%") + GBK(" 修复此物品需") + platform::Utf8ToGbk(g->Name) : std::string();
    }
    default:
      return std::string();
  }
}

uint16_t Ttolv_HighLevelSkillRepair::IceCrystalOf(uint16_t ItemId) {
  const TIceGroup* g = IceGroupOf(ItemId);
  return g ? g->Crystal : 0;
}

// Within a block of 20 ids counted from 34481, the first 8 are one group: 34505 is 24 past the
// start, 24 % 20 is 4, so it becomes 34501. 34490 has a remainder of 9 and stays itself. The range
// also takes in the accessories from 34601 to 34708.
uint16_t Ttolv_HighLevelSkillRepair::RepairRecipeNumber(uint16_t ItemId) {
  uint16_t id = ItemId;
  // The grouped armour pieces share the recipe of their group's first id.
  if (ItemId >= 34481 && ItemId <= 34888 && (ItemId - 34481) % 20 < 8)
    id = static_cast<uint16_t>(ItemId - (ItemId - 34481) % 20);
  return GetRecipeBook().RecipeNumber(id);
}

// An unknown number leaves the recipe as it was. The copy keeps FRecipe independent of the book's
// own entry.
void Ttolv_HighLevelSkillRepair::TakeRecipe(uint16_t Number) {
  if (const TKeld_ComPos::TComposeRecipe* r = GetRecipeBook().Recipe(Number)) FRecipe = *r;
}

bool Ttolv_HighLevelSkillRepair::PlaceItem(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  const uint16_t number = RepairRecipeNumber(ItemId);
  if (number != 0) TakeRecipe(number);
  const Item3Record* item = FindItemRecord(ItemId);
  if (!item || item->TradeClass != 11) {
    RepairNotice(GBK("此物品非进阶武器防具饰品工具 无法修复"));
    return false;
  }
  // Byte is the current durability, so equality with the full value means there is nothing to
  // repair. The recipe loaded above is cleared again so that no crystals are accepted for a
  // refused item.
  if (Byte == item->FullDurability) {
    RepairNotice(GBK("此物品尚未损害 无法修复"));
    FRecipe = TKeld_ComPos::TComposeRecipe{};
    return false;
  }
  if (FRecipe.SkillReqs[0].SkillCode > 209999) {
    if (vr_MsgSender) vr_MsgSender->SendCmd160_12(RepairItemBytes(ItemId, Value, Byte) + WordToLEStr(number));
    return true;
  }
  RepairNotice(GBK("此物品非进阶物品 无法修复"));
  return false;
}

// In families 21 to 23 the id is computed: family 22 and grade 3 need 61000 + 10 + 3 = 61013.
// Family 25 looks the crystal up by the recipe's product. Where no rule applies, such as a grade
// outside 1 to 5 or a product in no ice group, any crystal passes.
bool Ttolv_HighLevelSkillRepair::CrystalFits(uint16_t CrystalId) const {
  const int32_t family = FRecipe.SkillReqs[0].SkillCode / 10000;
  const int32_t grade = FRecipe.Grade;
  if (family >= 21 && family <= 23 && grade >= 1 && grade <= 5) return CrystalId == 61000 + 10 * (family - 21) + grade;
  if (family == 25) {
    const uint16_t crystal = IceCrystalOf(FRecipe.ProductId);
    return crystal == 0 || CrystalId == crystal;
  }
  return true;
}

bool Ttolv_HighLevelSkillRepair::PlaceCrystal(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  // Checked first, as CrystalFits would accept any id for a recipe with skill code 0.
  if (FRecipe.SkillReqs[0].SkillCode == 0) {
    RepairNotice(GBK("尚未放入所要修的物品"));
    return false;
  }
  if (!CrystalFits(ItemId)) {
    RepairNotice(GBK("修复所需物品不符"));
    return false;
  }
  // Emptied entries still count: the list only grows while the window lives.
  if (!FCrystalGrid->Counts.empty() && FCrystalGrid->Counts[0] > 12) {
    RepairNotice(GBK("修复晶已经足够"));
    return false;
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd160_13(RepairItemBytes(ItemId, Value, Byte));
  return true;
}

bool Ttolv_HighLevelSkillRepair::SkillEnough() const {
  const int32_t code = RepairLifeSkill(FRecipe.ProductId);
  // Without a role or a life skill for the product the level counts as too low. Code 8 reads
  // FWorkSkillsA[7]; the test on 0 also keeps the index from wrapping below the array.
  if (code == 0 || !vr_Role1) return false;
  return vr_Role1->FWorkSkillsA[static_cast<size_t>(code - 1)].Level >= FRecipe.SkillReqs[0].SkillLevel;
}

void Ttolv_HighLevelSkillRepair::Confirm() {
  if (!GridHoldsItem(*FItemCell)) {
    RepairNotice(GBK("你尚未放入要修复的物品"));
    return;
  }
  // The level is tested here only for an own target while FDoubleWork is 1; otherwise the command
  // goes out without this test.
  if (vr_CommandForm && vr_CommandForm->FDoubleWork == 1 && TargetSelf() == 1 && !SkillEnough()) {
    RepairNotice(GBK("技能等级不足.."));
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd160_17(std::string(1, 1));
  Release();
}

void Ttolv_HighLevelSkillRepair::Cancel() {
  if (vr_CommandForm) vr_CommandForm->FDoubleWork = 0;
  // After Release only globals are used, so the lines below do not need the window to exist.
  Release();
  if (vr_MsgSender) vr_MsgSender->SendCmd160_17(std::string(1, 2));
  ClearTargetFlags();
}

void Ttolv_HighLevelSkillRepair::Pay() {
  const std::string& text = FMoneyEditor->Text;
  int64_t amount = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
  // The whole text must be a number: 12a stops at the a, an empty text or an overflow fails, and a
  // minus sign is parsed but refused. These return without a notice, while 0 goes on and can be
  // sent.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || amount < 0) return;
  if (!vr_Role1 || amount > static_cast<int64_t>(vr_Role1->FMoney)) {
    RepairNotice(GBK("你身上钱不够"));
    FMoneyEditor->SetText("0");
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd160_16(DWordToLEStr(static_cast<int32_t>(amount)));
}

// Loads the recipe as well, since an item that arrives this way did not pass through PlaceItem,
// and the hint and the crystal check depend on it.
void Ttolv_HighLevelSkillRepair::MirrorItem(const TRepairItem& Item) {
  FItemCell->PutItem(1, Item.ItemId, Item.Value, Item.Byte, 0);
  TakeRecipe(GetRecipeBook().RecipeNumber(Item.ItemId));
}

void Ttolv_HighLevelSkillRepair::MirrorCrystal(const TRepairItem& Item) {
  FCrystalGrid->PutItem(1, Item.ItemId, Item.Value, Item.Byte, 0);
}

void Ttolv_HighLevelSkillRepair::RemoveCrystal(const TRepairItem& Item) {
  FCrystalGrid->RemoveItem(Item.ItemId, Item.Value, Item.Byte, 1, -1);
}

// Same codes as in the command for given goods: 1 puts an item in, 2 takes it out, and others are
// ignored.
void Ttolv_HighLevelSkillRepair::MirrorGiven(uint8_t Op, const TRepairItem& Item) {
  if (Op == 1) FGivenGrid->PutItem(1, Item.ItemId, Item.Value, Item.Byte, 0);
  if (Op == 2) FGivenGrid->RemoveItem(Item.ItemId, Item.Value, Item.Byte, 1, -1);
}

void Ttolv_HighLevelSkillRepair::ShowAmount(int32_t Amount) {
  FMoneyEditor->SetText(std::to_string(Amount));
}

void Ttolv_HighLevelSkillRepair::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(FScrollPicture, Left + 484, Top + 30, true);
  c.DrawPicture(FSkillPicture, Left + 154, Top + 30, true);
  // Worked out again on each draw from FRecipe, so it follows the item placed. With a skill code
  // of 0 the family is 0, the text is empty and no hint is drawn.
  const std::string hint = RepairHint(FRecipe.Grade, FRecipe.SkillReqs[0].SkillCode, FRecipe.ProductId);
  if (!hint.empty()) c.DrawText(0, Left + 170, Top + 46, 0, 31, 0, 128, 20, hint, true);
}
