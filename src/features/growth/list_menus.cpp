// The numbered list menus on the shared choice window.
#include "features/growth/list_menus.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "data/const_tables.h"
#include "data/element_items.h"
#include "data/item_table.h"
#include "data/kf_manager.h"
#include "data/life_skill_names.h"
#include "data/numeral_names.h"
#include "data/true_martial_caps.h"
#include "features/growth/event_message_receiver.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "windows/items/choice_equipment.h"
#include "windows/items/choice_growth_weapons.h"
#include "windows/items/choice_menu_picks.h"
#include "windows/items/choice_npc_services.h"
#include "windows/items/choice_prizes.h"
#include "windows/items/choice_storage.h"
#include "windows/items/choice_treasures.h"
#include "windows/items/guardian_deity_names.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace list_menus_detail {

constexpr uint16_t kLmBlue = 0x001F;
constexpr uint16_t kLmNearBlack = 0x0841;
constexpr uint16_t kLmRed = 0xF800;

// Position, size and background picture of one window shape; Begin copies them into the window, so
// several kinds can share a shape.
struct LmLayout {
  int16_t Left, Top, Width, Height;
  const char* Picture;
};
constexpr LmLayout kLmA{280, 150, 353, 217, "amuse21"};
constexpr LmLayout kLmB{285, 85, 295, 326, "cwugon2"};
constexpr LmLayout kLmC{290, 115, 274, 184, "cwugon1"};
constexpr LmLayout kLmD{280, 120, 290, 340, "child02"};
constexpr LmLayout kLmE{282, 100, 464, 325, "maze"};
constexpr LmLayout kLmF{150, 50, 570, 449, "lote06"};

// The light-step skill whose menu kind 8 is.
constexpr int32_t kLmLightStepSkill = 1305;
// The crystals 44076..44086.
constexpr uint16_t kLmFirstCrystal = 44076;
constexpr uint16_t kLmLastCrystal = 44086;
// The storage boxes' item ids start here (kind 25's tag is the offset).
constexpr int32_t kLmFirstStorageBox = 37122;
// The skill books 28299..28305 of kinds 37..43.
constexpr int32_t kLmFirstSkillBook = 28299;

// A run of item ids with both ends included.
struct LmSpan {
  uint16_t First, Last;
};

// Count has to match the array passed in. With the box materials, 41232 is accepted as the end of
// the first run and 41233 is not.
bool LmInSpans(const LmSpan* Spans, size_t Count, uint16_t Id) {
  for (size_t i = 0; i < Count; ++i)
    if (Id >= Spans[i].First && Id <= Spans[i].Last) return true;
  return false;
}

// Weapons that may be crystallised (kind 10): ten ids from each base.
constexpr uint16_t kLmCrystalWeaponBases[] = {11521, 11621, 11721, 12521, 12621, 12721, 13521, 13621, 13721,
                                              14521, 14621, 14721, 15521, 15621, 15721, 18521, 18621, 18721};
// The materials of the material box (kind 21).
constexpr LmSpan kLmBoxMaterials[] = {{41051, 41232}, {63601, 64000}};
constexpr LmSpan kLmCrystals[] = {{kLmFirstCrystal, kLmLastCrystal}};

// Width counts bytes, not characters. In GBK a Chinese character takes two bytes and two columns,
// so "1.任督丹" is 8 bytes and gets 14 spaces to reach 22. A longer text is left whole and pushes the
// next column to the right.
std::string LmPad(std::string S, size_t Width) {
  if (S.size() < Width) S.append(Width - S.size(), ' ');
  return S;
}

std::string LmItemName(uint16_t Id) {
  return ItemRecordOfId(Id).Name.str();
}

// Without the skill manager the name is empty, so a title or row built from it still works.
std::string LmSkillName(int32_t Id) {
  return vr_KFManager ? vr_KFManager->GetSkillName(Id) : std::string();
}

// Reads a little-endian word: bytes 0x34 0x12 give 0x1234. The casts to uint8_t keep bytes above
// 0x7F from being sign-extended. The caller must make sure that At + 1 is inside the string.
uint16_t LmWordAt(const std::string& S, size_t At) {
  return static_cast<uint16_t>(static_cast<uint8_t>(S[At]) | (static_cast<uint8_t>(S[At + 1]) << 8));
}

template <size_t N>
uint16_t LmRecordWord(const std::array<uint8_t, N>& R, size_t At) {
  return static_cast<uint16_t>(R[At] | (R[At + 1] << 8));
}

// A decimal datum as a 32-bit number: an optional minus and at most ten
// digits, nothing else. False (with a log line) for anything that is not.
bool LmDecimal(int32_t Kind, const std::string& Text, int32_t& Out) {
  size_t at = Text.size() > 0 && Text[0] == '-' ? 1 : 0;
  const bool negative = at == 1;
  int64_t v = 0;
  // The limit of ten digits keeps the sum far inside 64 bits, so the range test below sees the
  // true value: "2147483647" and "-2147483648" pass, "2147483648" is refused. An empty text or a
  // lone minus fails here as well.
  bool ok = at < Text.size() && Text.size() - at <= 10;
  for (; ok && at < Text.size(); ++at) {
    if (Text[at] < '0' || Text[at] > '9') ok = false;
    v = v * 10 + (Text[at] - '0');
  }
  if (negative) v = -v;
  if (!ok || v < INT32_MIN || v > INT32_MAX) {
    WriteInfoLog("list menu " + std::to_string(Kind) + ": its datum is no number");
    return false;
  }
  Out = static_cast<int32_t>(v);
  return true;
}

// Returns false so that a kind can log and give up in a single return; FillListMenu then does not
// show the window.
bool LmTooShort(int32_t Kind) {
  WriteInfoLog("list menu " + std::to_string(Kind) + ": its data is too short");
  return false;
}

// One menu on its way into the window.
class LmMenu {
 public:
  explicit LmMenu(TMarn_Form& W) : W(W) {}

  // Bounds (which reset a hidden window), picture, title and the default
  // colours; the actions of an earlier menu are dropped.
  void Begin(const LmLayout& L, uint8_t Indent, const std::string& Title, bool Large = false) {
    // Goes first so that the reset cannot undo the fields set below. For the same reason a kind
    // sets its context, head and colours only after Begin.
    W.SetBounds(L.Left, L.Top, L.Width, L.Height);
    W.FPicName = L.Picture;
    W.FTitle = Title;
    W.FBigTitle = Large;
    W.FTitleColor = kLmBlue;
    W.FLineColor = kLmNearBlack;
    W.FHeadColor = kLmRed;
    W.FIndent = Indent;
    W.OnChoose = nullptr;
    W.OnHoverLine = nullptr;
  }
  void Head(const std::string& Text, uint8_t X) {
    W.FHead = Text;
    W.FHeadX = X;
  }
  template <typename Fn>
  void Choose(Fn Action) {
    // The action captures the window's pointer, not this LmMenu, which is a local of FillListMenu
    // and gone by the time the player picks a line.
    TMarn_Form* w = &W;
    W.OnChoose = [w, Action](int32_t Index) { Action(*w, Index); };
  }
  void ItemTips() {
    TMarn_Form* w = &W;
    W.OnHoverLine = [w](int32_t Index) { LineItemTip(*w, Index); };
  }
  // Appends a line; false when the window holds no more (the list ends).
  bool Line(const std::string& Text) {
    // The false return is what ends the filling loops, so the caller decides whether to stop or to
    // go on.
    if (W.LinesFull()) return false;
    W.AddLine(Text);
    return true;
  }
  // A line with its name, id, value and byte for the pick action.
  bool Row(const std::string& Text, const std::string& Name, int32_t Id, int32_t Value = 0, int32_t Byte = 0) {
    // The four value lists grow together with the lines, so a pick at index n finds its data at n
    // in each of them. A refused line adds no values either. Plain Line calls ahead of Row in the
    // same menu would shift that match.
    if (!Line(Text)) return false;
    W.FValueTexts.push_back(Name);
    W.FValues.push_back(Id);
    W.FValues2.push_back(Value);
    W.FValues3.push_back(Byte);
    return true;
  }
  void Show(uint8_t Mode) { W.ShowChoice(Mode); }

  TMarn_Form& W;
};

// -- Rows from the own character and the stage controller --------------------------------------

uint16_t LmOwnWeaponKey() {
  // The item id in equipment slot 5, used as the key into both weapon record tables; 0 without an
  // own character.
  return vr_Role1 ? vr_Role1->FEquip[5].Value : 0;
}

// The first of the first Count growth-weapon entries keyed by the own
// weapon; nullptr when none is.
const std::array<uint8_t, Tvr_StageCtrl::kAttributeWeaponBytes>* LmGrowthWeapon(size_t Count) {
  if (!vr_StageCtrl) return nullptr;
  // A record carries its weapon's key in its first two bytes. Count limits the search to the
  // leading entries: kind 6 looks through four, kind 7 through two.
  const uint16_t key = LmOwnWeaponKey();
  for (size_t i = 0; i < Count; ++i) {
    const auto& r = vr_StageCtrl->AttributeWeaponTable[i];
    if (LmRecordWord(r, 0) == key) return &r;
  }
  return nullptr;
}

// The first of the own character's 20 weapon attribute records keyed by the
// own weapon; nullptr when none is.
const std::array<uint8_t, Tvr_StageCtrl::kItemRecordBytes>* LmAttributeRecord() {
  if (!vr_StageCtrl) return nullptr;
  const uint16_t key = LmOwnWeaponKey();
  for (size_t i = 0; i < 20; ++i) {
    // The same key test as in LmGrowthWeapon, but on another table whose records place their
    // attribute bytes differently, so offsets must not be carried over from one to the other.
    const auto& r = vr_StageCtrl->AncientWeaponTable[i];
    if (LmRecordWord(r, 0) == key) return &r;
  }
  return nullptr;
}

// The weapon class of a martial art: the main category of its attribute
// record, 0 without one.
int32_t LmSkillClass(int32_t SkillId) {
  if (!vr_KFManager) return 0;
  const int32_t index = vr_KFManager->IndexOfSkill(SkillId);
  // The index comes from the skill manager but is used on a separate table, hence the check
  // against that table's own size.
  if (index < 0 || static_cast<size_t>(index) >= KFAttrTable.size()) return 0;
  return KFAttrTable[static_cast<size_t>(index)].Categories[0];
}

// "n." + name of every learned art (ids 1..9999, in entry order) of Class.
void LmArtsOfClass(LmMenu& M, int32_t Class) {
  // Class 0 stands for "no class" here. It has to stop at once, because LmSkillClass also gives 0
  // for arts without a record and those would match.
  if (!vr_Role1 || Class == 0) return;
  int32_t n = 0;
  for (const LearnedSkillEntry& s : vr_Role1->FSkills) {
    if (s.SkillId < 1 || s.SkillId > 9999) continue;
    // Art 2708 is listed under class 12 whatever its own record says.
    const bool fits = LmSkillClass(s.SkillId) == Class || (Class == 12 && s.SkillId == 2708);
    if (!fits) continue;
    const std::string name = LmSkillName(s.SkillId);
    if (!M.Row(std::to_string(++n) + "." + name, name, s.SkillId)) return;
  }
}

// The letter of an attribute code (1..4, 11..17); empty for the others.
const std::string& LmAttributeLetter(int32_t Code) {
  static const std::string kNone;
  // Codes have a gap while the names are numbered 1 to 11 without one: code 4 is name 4, code 11
  // becomes name 5 and code 17 name 11.
  if (Code >= 1 && Code <= 4) return WeaponAttributeName(Code);
  if (Code >= 11 && Code <= 17) return WeaponAttributeName(Code - 6);
  return kNone;
}

// Distinct items of bag Bag (1..5) that Holds accepts, in bag order, with
// their free entry counts; at most kDistinctItemsMost of them.
template <typename Fn>
std::vector<std::pair<uint16_t, int32_t>> LmDistinctItems(int32_t Bag, Fn Holds) {
  // Bag must be 1..5. Three entries of the same item give one pair, placed where the first entry
  // was met. Once the cap is reached further items are passed over.
  std::vector<std::pair<uint16_t, int32_t>> items;
  if (!vr_Role1) return items;
  for (const BagEntry& e : vr_Role1->FBags[static_cast<size_t>(Bag - 1)].Entries) {
    if (e.ItemId == 0 || !Holds(e.ItemId)) continue;
    // The bag does not change during the walk, so one count per id is the
    // count a refresh would give again.
    const bool known = std::any_of(items.begin(), items.end(), [&](const auto& p) { return p.first == e.ItemId; });
    if (known || items.size() >= list_menus::kDistinctItemsMost) continue;
    items.emplace_back(e.ItemId, vr_Role1->CountFreeItemEntries(e.ItemId));
  }
  return items;
}

// The count goes into the row's value as well as its text, so the pick action can read how many
// there are without parsing the line.
void LmStoredItemRows(LmMenu& M, const std::vector<std::pair<uint16_t, int32_t>>& Items) {
  for (const auto& [id, count] : Items) {
    const std::string name = LmItemName(id);
    if (!M.Row(LmPad(name, 18) + "   X" + std::to_string(count), name, id, count)) return;
  }
}

// -- The kinds ------------------------------------------------------------------------------

bool LmTreasures(LmMenu& M, const std::string& Data) {
  // Five pairs of bytes are expected, one pair per numbered treasure; the sixth line has no
  // counter.
  if (Data.size() < 10) return LmTooShort(1);
  static const std::array<const char*, 5> kNames = {"1.任督丹", "2.生日祝福", "3.属性提升", "4.气血涌现", "5.浴火重生"};
  M.Begin(kLmA, 50, GBK("宝藏      剩余次数/总数"));
  M.W.FDisableLines = true;
  for (size_t i = 0; i < kNames.size(); ++i) {
    const uint8_t a = static_cast<uint8_t>(Data[2 * i]);
    const uint8_t b = static_cast<uint8_t>(Data[2 * i + 1]);
    // Taken before the line is appended, when the current size is still the index the new line
    // will get.
    const size_t line = M.W.FLines.size();
    if (!M.Line(LmPad(::platform::Utf8ToGbk(kNames[i]), 22) + std::to_string(a) + "/" + std::to_string(b))) break;
    // A treasure whose first number has reached the second is disabled: 3/3 cannot be picked, 2/3
    // can. The slot test keeps the write inside FDisabled.
    if (a >= b && line < TMarn_Form::kDisableSlots) M.W.FDisabled[line] = 1;
  }
  M.Line(GBK("6.随机财富           不 限"));
  M.Choose(AskTreasure);
  return true;
}

bool LmDummies(LmMenu& M, const std::string& Data) {
  int32_t tag = 0;
  if (!LmDecimal(2, Data, tag)) return false;
  static const std::array<const char*, 6> kNotes = {"适合实战10万玩家",  "适合实战500万玩家", "适合实战1千万玩家",
                                                    "适合实战5千万玩家", "适合实战1亿玩家",   "适合实战1亿5千万玩家"};
  M.Begin(kLmA, 30, GBK("请选择练功木偶"));
  // The number from the data waits in FContext until the pick, when the action gets only the
  // window and a line index.
  M.W.FContext = tag;
  for (size_t i = 0; i < kNotes.size(); ++i)
    M.Line(NumeralNames()[i] + GBK("级") + GBK("练功木偶") + "  (" + ::platform::Utf8ToGbk(kNotes[i]) + ")");
  M.Choose(AskDummy);
  return true;
}

void LmItemNames(LmMenu& M, std::initializer_list<uint16_t> Ids) {
  for (uint16_t id : Ids) M.Line(LmItemName(id));
}

bool LmWeaponAttributes(LmMenu& M, const std::string& Data) {
  int32_t tag = 0;
  if (!LmDecimal(6, Data, tag)) return false;
  static const std::array<const char*, 11> kRows = {
      " 1.视(战斗中才有效)", " 2.隐(战斗中才有效)",       " 3.召(战斗中才有效)", " 4.唤(战斗中才有效)",
      " 5.爆(需指定武功)",   " 6.回(战斗与非战斗皆有效)", " 7.吸(非战斗中无效)", " 8.补(非战斗中无效)",
      " 9.攻(战斗中才有效)", "10.防(战斗中才有效)",       "11.反(战斗中才有效)"};
  M.Begin(kLmD, 50, GBK("请设定武器属性"));
  M.W.FContext = tag;
  const auto* slot = LmGrowthWeapon(4);
  for (size_t row = 1; row <= kRows.size(); ++row) {
    std::string line = ::platform::Utf8ToGbk(kRows[row - 1]);
    // The attributes are listed by row but stored by code, so each row is translated before it is
    // compared with the record.
    const int32_t code = WeaponAttributeCode(static_cast<int32_t>(row));
    if (slot)
      for (size_t pair = 0; pair < 2; ++pair)
        if ((*slot)[8 + 2 * pair] == code) line += "  +" + std::to_string((*slot)[9 + 2 * pair]);
    M.Line(line);
  }
  M.Choose(AskWeaponAttribute);
  return true;
}

bool LmBurstArts(LmMenu& M, const std::string& Data) {
  int32_t tag = 0;
  if (!LmDecimal(7, Data, tag)) return false;
  M.Begin(kLmD, 50, GBK("请设定『爆』搭配的武功"));
  M.Head(GBK("  投第10点后将无法更换属性武功！"), 0);
  M.W.FContext = tag;
  const auto* slot = LmGrowthWeapon(2);
  if (slot) {
    const int32_t c = (*slot)[6];
    // The record's code is one ahead of the art class, except that 1 stands for class 12: 2 gives
    // class 1 and 6 gives class 5. Code 0 gives class 0, which lists nothing.
    LmArtsOfClass(M, c == 1 ? 12 : c > 1 ? c - 1 : 0);
  }
  M.Choose(AskBurstArt);
  return true;
}

bool LmLightStep(LmMenu& M, const std::string& Data) {
  M.Begin(kLmC, 30, LmSkillName(kLmLightStepSkill), true);
  for (const char* line : {"加速行走", "记忆此地", "选择欲前往的记忆点"}) M.Line(::platform::Utf8ToGbk(line));
  // The place records go on with the pick to kind 9.
  M.W.FValueTexts.push_back(Data);
  M.Choose(MoveSkillChoose);
  return true;
}

// The scene's map name, or the field name of the thirteen outdoor maps.
std::string LmPlaceName(uint16_t Map) {
  // The field names win over the scene's own map name. An empty result means that the place is
  // unknown, and LmMemoryPoints shows it as having no record.
  static const std::array<std::pair<uint16_t, const char*>, 13> kFields = {{{1000, "野外1"},
                                                                            {2000, "野外2"},
                                                                            {3000, "野外3"},
                                                                            {4000, "野外4"},
                                                                            {5000, "京城外"},
                                                                            {6000, "西域"},
                                                                            {7000, "野外7"},
                                                                            {8000, "扬州外"},
                                                                            {9000, "大漠"},
                                                                            {9151, "东北"},
                                                                            {9350, "西伯利亚"},
                                                                            {9351, "云南"},
                                                                            {9352, "新疆"}}};
  for (const auto& [map, name] : kFields)
    if (map == Map) return ::platform::Utf8ToGbk(name);
  std::string name;
  Tvr_SceneCtrl::GetMapName(Map, name);
  return name;
}

// The data is a mode byte followed by records of six bytes: map, X and Y, each a little-endian
// word. Mode 2 stores the present place in a record, mode 3 travels to one.
bool LmMemoryPoints(LmMenu& M, const std::string& Data) {
  if (Data.empty()) return LmTooShort(9);
  const uint8_t mode = static_cast<uint8_t>(Data[0]);
  M.Begin(kLmB, 30, mode == 2 ? GBK("记忆此地") : mode == 3 ? GBK("前往此记忆点") : std::string(), true);
  int32_t n = 0;
  // Stops at the last whole record: 13 bytes give two records, and 12 bytes give one with the rest
  // ignored.
  for (size_t at = 1; at + 6 <= Data.size(); at += 6) {
    const uint16_t map = LmWordAt(Data, at);
    const std::string name = LmPlaceName(map);
    const std::string number = std::to_string(++n) + ".";
    std::string line;
    if (name.empty())
      line = number + GBK("无纪录");
    else
      line = LmPad(number + name, 14) + LmPad("X:" + std::to_string(LmWordAt(Data, at + 2)), 8) +
             LmPad("Y:" + std::to_string(LmWordAt(Data, at + 4)), 8);
    // An unnamed place stores map 0, so the pick action can tell an empty record from a real one
    // by the value alone.
    if (!M.Row(line, std::string(), name.empty() ? 0 : map)) break;
  }
  // With another mode the list has no action, since Begin has cleared the earlier one.
  if (mode == 2) M.Choose(AskRememberPlace);
  if (mode == 3) M.Choose(GoToPlace);
  return true;
}

bool LmCrystallize(LmMenu& M) {
  M.Begin(kLmD, 50, GBK("请选择要晶化的武器"));
  M.W.FContext = -1;
  int32_t n = 0;
  if (vr_Role1)
    for (const BagEntry& e : vr_Role1->FBags[0].Entries) {
      // Each base covers ten ids, so 11521 admits 11521 to 11530.
      const bool fits = std::any_of(std::begin(kLmCrystalWeaponBases), std::end(kLmCrystalWeaponBases),
                                    [&](uint16_t b) { return e.ItemId >= b && e.ItemId <= b + 9; });
      if (!fits) continue;
      const std::string name = LmItemName(e.ItemId);
      // One row per bag entry, without merging equal ids, because value and durability belong to
      // the single weapon and go along with the pick.
      if (!M.Row(std::to_string(++n) + "." + name, name, e.ItemId, e.Value, e.Durability)) break;
    }
  M.ItemTips();
  M.Choose(CrystallizeChoose);
  return true;
}

bool LmQPetScroll(LmMenu& M, const std::string& Data) {
  const size_t at = Data.find('@');
  int32_t tag = 0;
  // The missing separator has to be caught first: npos + 1 wraps to 0, and the whole text would
  // then be taken for the tag.
  if (at == std::string::npos) return LmTooShort(11);
  if (!LmDecimal(11, Data.substr(at + 1), tag)) return false;
  M.Begin(kLmB, 30, GBK("Ｑ宝商人呼叫卷"));
  // The data reads "uses@tag", so "3@17" shows 3 remaining uses in the head and keeps 17 as the
  // context.
  M.Head(GBK("剩余使用次数:") + Data.substr(0, at), 146);
  M.W.FHeadY = 50;
  M.W.FContext = tag;
  for (const std::string& line : QPetServiceLines()) M.Line(line);
  M.Choose(AskQPetService);
  return true;
}

bool LmExchange(LmMenu& M, const std::string& Data) {
  M.Begin(kLmE, 50, GBK("虚拟物品兑换"));
  M.Head(GBK("物品名称             所需点数       剩余数量"), 54);
  M.W.FContext = -1;
  // The raw data is kept in slot 0 and the tab set before FillExchangeTab is called; the rows are
  // not built here.
  M.W.FTextPairs[0].first = Data;
  M.W.FTab = 1;
  M.W.FillExchangeTab(1);
  M.ItemTips();
  M.Choose(VirtualExchangeChoose);
  return true;
}

bool LmExpelList(LmMenu& M, const std::string& Data) {
  M.Begin(kLmF, 30, GBK("请选取所要「开除」的帮众"), true);
  M.W.FTitleColor = kLmNearBlack;
  M.W.FTitleY = 24;
  M.W.FLineColor = kLmBlue;
  // The window stays open after a pick, so the list of members remains in view.
  M.W.FCloseOnChoose = false;
  for (size_t at = 0; at + 2 <= Data.size();) {
    // A record is a rank byte, a length byte and the name. With a length of 4 it takes 6 bytes,
    // and the next one starts right behind it.
    const uint8_t rank = static_cast<uint8_t>(Data[at]);
    const size_t length = static_cast<uint8_t>(Data[at + 1]);
    // Checked before the name is taken, as substr would quietly return a shorter one. The members
    // read so far stay in the list.
    if (at + 2 + length > Data.size()) {
      WriteInfoLog("list menu 14: a member record is cut short");
      break;
    }
    const std::string name = Data.substr(at + 2, length);
    at += 2 + length;
    if (!M.Row(GBK("第") + std::to_string(rank) + GBK("位阶") + "  " + name, name, 0)) break;
  }
  M.Choose(AskExpelMember);
  return true;
}

bool LmRebirthTreasures(LmMenu& M, const std::string& Data) {
  // Two pairs of bytes, the first number and the total for each line. Unlike kind 1, no line is
  // disabled when the two are equal.
  if (Data.size() < 4) return LmTooShort(15);
  M.Begin(kLmA, 50, GBK("宝藏      使用次数/总数"));
  const std::array<std::string, 2> names = {GBK("1.人物三转"), GBK("2.属性提升")};
  for (size_t i = 0; i < names.size(); ++i)
    M.Line(LmPad(names[i], 22) + std::to_string(static_cast<uint8_t>(Data[2 * i])) + "/" +
           std::to_string(static_cast<uint8_t>(Data[2 * i + 1])));
  M.Line(GBK("3.随机财富           不 限"));
  M.Choose(AskTreasureRebirth);
  return true;
}

bool LmPokePrizes(LmMenu& M, const std::string& Data) {
  M.Begin(kLmA, 20, GBK("苍岚戳戳乐"), true);
  M.Head(GBK("请选择「戳戳乐」的「头奖」物品"), 50);
  int32_t n = 0;
  // Each record is an item id and the points asked per cell, both little-endian words; a cut
  // record at the end is ignored.
  for (size_t at = 0; at + 4 <= Data.size(); at += 4) {
    const uint16_t id = LmWordAt(Data, at);
    const std::string name = LmItemName(id);
    const std::string line = std::to_string(++n) + "." + name + " (" + GBK("「每格」所需点数:") +
                             std::to_string(LmWordAt(Data, at + 2)) + GBK("点") + ")";
    if (!M.Row(line, name, id)) break;
  }
  M.Choose(AskPokePrize);
  return true;
}

bool LmServers(LmMenu& M) {
  M.Begin(kLmD, 20, GBK("转伺服器"), true);
  M.Head(GBK("请选择即将「移民」到哪台伺服器"), 16);
  LoadServerList(M.W);
  // Entries without a name give no row: the named ones move to the front so
  // that row n is entry n for the pick.
  auto& pairs = M.W.FTextPairs;
  // Slot 0 is left out of the server entries, so line index 0 belongs to pair 1.
  const auto first = pairs.begin() + 1;
  const auto last = pairs.begin() + 1 + kServerListEntries;
  const auto named = std::stable_partition(first, last, [](const auto& p) { return !p.first.empty(); });
  // Behind the named entries the unnamed ones are wiped, so that no leftover address remains past
  // the last row. With A, an unnamed one and B, the result is A, B and an empty pair.
  std::fill(named, last, std::pair<std::string, std::string>{});
  const std::string current = vr_StageCtrl ? vr_StageCtrl->GatewayAddress : std::string();
  for (auto it = first; it != named; ++it)
    if (!M.Line(it->second == current ? it->first + GBK(" (※目前)") : it->first)) break;
  M.Choose(ServerTransferChoose);
  return true;
}

bool LmItemRecords(LmMenu& M, int32_t Kind, const std::string& Data) {
  // Kinds 19 and 46 read the same records and differ only in title and head.
  if (Kind == 19) {
    M.Begin(kLmA, 20, GBK("特殊物品使用纪录"), true);
    M.Head(GBK("物品名               已用/可用"), 50);
  } else {
    M.Begin(kLmA, 20, GBK("特殊物品领取纪录"), true);
    M.Head(GBK("物品名              已领取/可领取"), 50);
  }
  for (size_t at = 0; at + 4 <= Data.size(); at += 4) {
    const uint8_t used = static_cast<uint8_t>(Data[at + 2]);
    const uint8_t limit = static_cast<uint8_t>(Data[at + 3]);
    // A limit of 0 is shown as "N" instead of a number, so 2 of 0 reads "2/N". No action is set
    // for these lists; they are only for reading.
    if (!M.Line("  " + LmPad(LmItemName(LmWordAt(Data, at)), 26) + std::to_string(used) + "/" +
                (limit == 0 ? std::string("N") : std::to_string(limit))))
      break;
  }
  return true;
}

bool LmTeamMembers(LmMenu& M, const std::string& Data) {
  M.Begin(kLmB, 30, GBK("队伍成员"), true);
  // Names come in fixed slots of 16 bytes and end at the first zero byte. A name that fills the
  // slot has no zero byte and is kept whole.
  for (size_t at = 0; at + 16 <= Data.size(); at += 16) {
    std::string name = Data.substr(at, 16);
    const size_t end = name.find('\0');
    if (end != std::string::npos) name.resize(end);
    if (!M.Line(name)) break;
  }
  return true;
}

bool LmMaterials(LmMenu& M) {
  M.Begin(kLmD, 50, GBK("请选择要存放的物品"));
  M.W.FContext = -1;
  // The 2 is the number of spans in kLmBoxMaterials and has to follow that table. Items are taken
  // from bag 3 only.
  LmStoredItemRows(M, LmDistinctItems(3, [](uint16_t Id) { return LmInSpans(kLmBoxMaterials, 2, Id); }));
  M.Choose(MaterialStoreChoose);
  return true;
}

bool LmWeaponArts(LmMenu& M, const std::string& Data) {
  int32_t tag = 0;
  if (!LmDecimal(23, Data, tag)) return false;
  M.Begin(kLmD, 50, GBK("请设定『爆』搭配的武功"));
  M.W.FContext = tag;
  if (const auto* r = LmAttributeRecord()) {
    // The art class of each ancient weapon family, in the family table's order.
    static constexpr std::array<int32_t, 6> kClassOfFamily = {1, 3, 5, 2, 4, 12};
    const int32_t family = ElementFamilyOf(LmRecordWord(*r, 6));
    // A negative family means that the record's item belongs to none, and the menu is then shown
    // without arts. Otherwise the family indexes the six classes: family 1 gives class 3, family 5
    // class 12.
    if (family >= 0) LmArtsOfClass(M, kClassOfFamily[static_cast<size_t>(family)]);
  }
  M.Choose(AskWeaponArt);
  return true;
}

bool LmForgetAttribute(LmMenu& M) {
  M.Begin(kLmC, 30, GBK("请选择要遗忘的属性"), true);
  if (const auto* r = LmAttributeRecord())
    for (size_t pair = 0; pair < 2; ++pair) {
      // In this table the pairs start at byte 9: code and level at 9 and 10, then at 11 and 12.
      // Code 0 is an empty place and gives no row, so the row stores the code itself for the pick
      // instead of relying on its position.
      const uint8_t code = (*r)[9 + 2 * pair];
      if (code == 0) continue;
      const std::string& letter = LmAttributeLetter(code);
      M.Row(GBK("属性:") + letter + "  " + GBK(" 等级:") + std::to_string((*r)[10 + 2 * pair]), letter, code);
    }
  M.Choose(AskForgetAttribute);
  return true;
}

bool LmStorageBox(LmMenu& M, const std::string& Data) {
  int32_t item = 0;
  if (!LmDecimal(25, Data, item)) return false;
  const int32_t tag = item - kLmFirstStorageBox;
  // Three boxes exist, 37122 to 37124, giving tags 0 to 2. The range is tested before
  // StorageChestName gets the tag.
  if (tag < 0 || tag > 2) {
    WriteInfoLog("list menu 25: item " + std::to_string(item) + " is no storage box");
    return false;
  }
  M.Begin(kLmC, 20, StorageChestName(tag), true);
  M.W.FContext = tag;
  for (const char* line : {"1.领取", "2.存入", "3.离开"}) M.Line(::platform::Utf8ToGbk(line));
  M.Choose(CabinetMenuChoose);
  return true;
}

bool LmCrystals(LmMenu& M, int32_t Kind, const std::string& Data) {
  int32_t tag = 0;
  if (!LmDecimal(Kind, Data, tag)) return false;
  M.Begin(kLmD, 50, GBK("请选择要敲打的水晶"));
  M.W.FContext = tag;
  if (Kind == 29) {
    // Lists all eleven crystals whether or not the character holds them, since no bag is consulted
    // for this kind.
    for (uint16_t id = kLmFirstCrystal; id <= kLmLastCrystal; ++id) {
      const std::string name = LmItemName(id);
      M.Row(LmPad(name, 18), name, id);
    }
    M.Choose(StrikeIntoChoose);
    return true;
  }
  // Kinds 27 and 28 share one list, the crystals found in bag 4 with their counts, and differ only
  // in the action a pick starts.
  LmStoredItemRows(M, LmDistinctItems(4, [](uint16_t Id) { return LmInSpans(kLmCrystals, 1, Id); }));
  if (Kind == 27)
    M.Choose(StrikeCrystalChoose);
  else
    M.Choose(StrikeSourceChoose);
  return true;
}

// Without the stage controller the answer is 0, which kind 33 refuses like an unchosen slot.
uint8_t LmGuardianSlot() {
  return vr_StageCtrl ? vr_StageCtrl->SelectedGuardian : 0;
}

bool LmGuardians(LmMenu& M, int32_t Kind) {
  switch (Kind) {
    case 32:
      M.Begin(kLmC, 30, GBK("供奉何物？"), true);
      for (uint16_t id : {uint16_t{44093}, uint16_t{44091}}) {
        const std::string name = LmItemName(id);
        M.Row(LmPad(name, 20), name, id);
      }
      M.Choose(GuardianOfferChoose);
      return true;
    case 33: {
      const uint8_t slot = LmGuardianSlot();
      // Besides the range of the index, this covers a missing stage controller, so the record
      // access below needs no test of its own.
      if (slot != 1 && slot != 2) {
        WriteInfoLog("list menu 33: no guardian slot is chosen");
        return false;
      }
      M.Begin(kLmC, 30, GBK("确定供花？"), true);
      const uint8_t flowers = vr_StageCtrl->GuardianDeityRecords[slot - 1u].Flowers;
      M.Line(LmPad(GBK("供花值:") + std::to_string(flowers) + "/9", 20));
      M.Choose(GuardianFlowerChoose);
      return true;
    }
    default:
      break;
  }
  static const std::array<const char*, 3> kTitles = {"确定要寄祀守护神？", "确定要请回守护神？", "确定要送走守护神？"};
  // Only kinds 34 to 36 may come this far, as the subtraction indexes the three titles.
  M.Begin(kLmC, 30, ::platform::Utf8ToGbk(kTitles[static_cast<size_t>(Kind - 34)]), true);
  if (vr_StageCtrl)
    for (int32_t slot = 1; slot <= 2; ++slot) {
      const Tvr_StageCtrl::TGuardianDeityRecord& g = vr_StageCtrl->GuardianDeityRecords[static_cast<size_t>(slot - 1)];
      // Kind 35 lists the deities that have been offered, with OfferedAt above 0; kinds 34 and 36
      // list those that have not. Empty slots are left out for all three.
      if (g.Kind == 0 || (Kind == 35) != (g.OfferedAt > 0)) continue;
      const std::string& name = GuardianDeityName(g.Kind);
      // The slot number is stored with the row because positions can differ: when slot 1 is
      // skipped, the first line stands for slot 2.
      M.Row(LmPad(name, 20), name, slot);
    }
  if (Kind == 34) M.Choose(GuardianEntrustChoose);
  if (Kind == 35) M.Choose(GuardianRecallChoose);
  if (Kind == 36) M.Choose(GuardianDismissChoose);
  return true;
}

// -- Life skills (kinds 37..43) --------------------------------------------------------------

const std::string& LmLifeSkillName(int32_t Index) {
  return LifeSkillName(Index);
}

const std::string& LmSubKindName(uint8_t SubKind) {
  static const std::array<std::string, 3> kNames = {GBK("日"), GBK("月"), GBK("星")};
  // A group outside 1..3 falls back to the first name, so the index stays inside the array.
  return kNames[SubKind >= 1 && SubKind <= 3 ? SubKind - 1u : 0u];
}

void LmFlatTier(LmMenu& M, const std::array<Tvr_Role::TWorkLevel, 11>& Tier, int32_t TierNo,
                const std::string& Prefix) {
  // Walks the eleven skills of one tier and leaves out those at level 0. The row's value is the
  // level when TierNo is 0, otherwise the tier number, so mixed lists can tell their tiers apart.
  // The stored id counts from 0, whereas LmSecondTier stores codes that count from 1.
  for (int32_t i = 0; i < 11; ++i) {
    const uint8_t level = Tier[static_cast<size_t>(i)].Level;
    if (level == 0) continue;
    const std::string& name = LmLifeSkillName(i);
    M.Row(Prefix + name + GBK(" 等级:") + std::to_string(level), name, i, TierNo == 0 ? level : TierNo, 0);
  }
}

// Kind 38 (AsSecondTier) or the second part of 40..43.
void LmSecondTier(LmMenu& M, bool AsSecondTier) {
  // Relies on the caller having checked vr_Role1.
  for (const Tvr_Role::TCraftSkill& s : vr_Role1->FWorkSkillsB) {
    // An entry naming no skill of the eleven gives no row.
    if (s.Code < 1 || s.Code > 11) continue;
    const std::string& name = LmLifeSkillName(s.Code - 1);
    const std::string sub = "(" + LmSubKindName(s.Group) + ")";
    std::string line;
    if (!AsSecondTier)
      line = GBK("二阶  ") + sub;
    else if (s.Code == 5 || s.Code == 10 || s.Code == 11)
      line = "    ";
    else
      line = sub;
    // As in LmFlatTier, the value is the level in a list of this tier alone and the tier number 2
    // in a mixed list; the group goes along as the byte.
    M.Row(line + name + GBK(" 等级:") + std::to_string(s.Level), name, s.Code, AsSecondTier ? s.Level : 2, s.Group);
  }
}

bool LmLifeSkills(LmMenu& M, int32_t Kind, const std::string& Data) {
  int32_t tag = 0;
  if (!LmDecimal(Kind, Data, tag)) return false;
  M.Begin(kLmD, 50, GBK("请选择技能"));
  M.W.FContext = tag;
  if (vr_Role1) {
    // Kinds 37, 38 and 39 show one tier each, while 40 to 43 show all three in turn with the tier
    // in front of every name.
    if (Kind == 37) LmFlatTier(M, vr_Role1->FWorkSkillsA, 0, std::string());
    if (Kind == 38) LmSecondTier(M, true);
    if (Kind == 39) LmFlatTier(M, vr_Role1->FWorkSkillsC, 0, std::string());
    if (Kind >= 40) {
      LmFlatTier(M, vr_Role1->FWorkSkillsA, 1, GBK("一阶  "));
      LmSecondTier(M, false);
      LmFlatTier(M, vr_Role1->FWorkSkillsC, 3, GBK("三阶  "));
    }
  }
  M.Choose(TierSkillChoose);
  return true;
}

bool LmMartialEffects(LmMenu& M) {
  // The seven effects in value order, named after what a point of each
  // gives (the hover hint says how much), each with the most it may reach.
  static const std::array<const std::string*, 7> kEffects = {&GBK("物理攻击"), &GBK("物理防御"), &GBK("爆击率"),
                                                             &GBK("闪避率"),   &GBK("反击率"),   &GBK("自修熟练度"),
                                                             &GBK("任选属性")};
  // The loop below indexes both tables with the same k, so a changed number of effects must fail
  // at compile time.
  static_assert(kEffects.size() == kTrueMartialCaps.size());
  M.Begin(kLmA, 20, GBK("武学效果点数"), true);
  M.Head(LmPad(GBK("效果项目"), 20) + GBK("现有值/最大值"), 50);
  for (size_t k = 0; k < kEffects.size(); ++k) {
    const int32_t value = vr_Role1 ? vr_Role1->TrueMartialValues[k] : 0;
    M.Line("    " + LmPad(*kEffects[k], 20) + std::to_string(value) + "/" + std::to_string(kTrueMartialCaps[k]));
  }
  // Set after Begin, which clears the hover handler. The window pointer is captured because M does
  // not outlive the filling.
  M.W.OnHoverLine = [w = &M.W](int32_t Index) { ShowPointEffectHint(*w, Index); };
  return true;
}

// Fills the window for Kind; false when the filling ended before the show.
// Mode is what ShowChoice gets.
bool LmFill(LmMenu& M, int32_t Kind, const std::string& Data, uint8_t& Mode) {
  // Short fixed menus use the text mode; a kind that needs the list mode sets it before it fills
  // the window. A false result leaves the window unshown, though Begin may already have changed
  // its fields.
  Mode = kMarnTextMode;
  switch (Kind) {
    case 1:
      return LmTreasures(M, Data);
    case 2:
      return LmDummies(M, Data);
    case 3:
      M.Begin(kLmB, 30, GBK("请选择要兑换的奖品"));
      for (uint16_t id : kPrizeItems) M.Line(LmItemName(id));
      M.Choose(AskPrize);
      return true;
    case 4: {
      int32_t tag = 0;
      if (!LmDecimal(4, Data, tag)) return false;
      M.Begin(kLmC, 30, GBK("请选择要兑换的奖品"));
      M.W.FContext = tag;
      LmItemNames(M, {kPrizeSecondItems[0], kPrizeSecondItems[1]});
      M.Choose(AskPrizeItem);
      return true;
    }
    case 5:
      M.Begin(kLmA, 50, GBK("请选择武器类别"));
      for (int32_t n = 1; n <= 6; ++n) M.Line(std::to_string(n) + "." + WeaponCategoryName(n));
      M.Choose(AskWeaponKind);
      return true;
    case 6:
      return LmWeaponAttributes(M, Data);
    case 7:
      Mode = kMarnListMode;
      return LmBurstArts(M, Data);
    case 8:
      return LmLightStep(M, Data);
    case 9:
      return LmMemoryPoints(M, Data);
    case 10:
      Mode = kMarnListMode;
      return LmCrystallize(M);
    case 11:
      return LmQPetScroll(M, Data);
    case 12:
      M.Begin(kLmC, 20, GBK("更改外号及名称"), true);
      M.Line(GBK("1.更改外号"));
      M.Line(GBK("2.更改名称(需扣除游戏点数100点)"));
      M.Choose(RenameChoose);
      return true;
    case 13:
      Mode = kMarnListMode;
      return LmExchange(M, Data);
    case 14:
      Mode = kMarnListMode;
      return LmExpelList(M, Data);
    case 15:
      return LmRebirthTreasures(M, Data);
    case 16:
      Mode = kMarnListMode;
      return LmPokePrizes(M, Data);
    case 17:
      M.Begin(kLmC, 30, GBK("请选择欲前往岛屿"), true);
      for (int32_t n = 1; n <= 4; ++n) M.Line(IslandName(n));
      M.Choose(AskIsland);
      return true;
    case 18:
      Mode = kMarnListMode;
      return LmServers(M);
    case 19:
    case 46:
      Mode = kMarnListMode;
      return LmItemRecords(M, Kind, Data);
    case 20:
      return LmTeamMembers(M, Data);
    case 21:
      Mode = kMarnListMode;
      return LmMaterials(M);
    case 22:
      M.Begin(kLmC, 20, GBK("原料储藏箱"), true);
      M.Line(GBK("1.存入"));
      M.Line(GBK("2.领取"));
      M.Choose(MaterialBoxChoose);
      return true;
    case 23:
      Mode = kMarnListMode;
      return LmWeaponArts(M, Data);
    case 24:
      return LmForgetAttribute(M);
    case 25:
      return LmStorageBox(M, Data);
    case 26:
      M.Begin(kLmC, 30, GBK("请选择要兑换的奖品"));
      // The same two prizes as kind 4, but without a number in the data and with another action.
      LmItemNames(M, {kPrizeSecondItems[0], kPrizeSecondItems[1]});
      M.Choose(AskGiftItem);
      return true;
    case 27:
    case 28:
    case 29:
      Mode = kMarnListMode;
      return LmCrystals(M, Kind, Data);
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
      return LmGuardians(M, Kind);
    case 45:
      Mode = kMarnListMode;
      return LmMartialEffects(M);
    default:
      // Kinds 37 to 43 arrive here because they share one function. Kind 44 has been dealt with in
      // FillListMenu, and a number without a menu ends with false.
      if (Kind >= 37 && Kind <= 43) {
        Mode = kMarnListMode;
        return LmLifeSkills(M, Kind, Data);
      }
      return false;
  }
}

}  // namespace list_menus_detail

namespace list_menus {

std::string PrizeBoxLayout() {
  static constexpr std::array<uint16_t, 10> kPrizes = {37269, 37270, 37271, 37272, 37273,
                                                       37274, 37275, 37276, 37510, 37511};
  std::array<int32_t, 18> values{};
  // The first ten boxes get the prizes 1 to 10, so each prize appears at least once; the remaining
  // eight are drawn at random and may repeat.
  for (int32_t i = 0; i < 10; ++i) values[static_cast<size_t>(i)] = i + 1;
  for (size_t i = 10; i < values.size(); ++i) values[i] = static_cast<int32_t>(vd::Rng().Next(10)) + 1;
  // Ten swaps of random places mix the boxes. A swap moves values without replacing them, so each
  // prize is still present afterwards.
  for (int32_t k = 0; k < 10; ++k) {
    const size_t a = vd::Rng().Next(18);
    const size_t b = vd::Rng().Next(18);
    std::swap(values[a], values[b]);
  }
  std::string text = "s";
  for (int32_t v : values) {
    // Values count from 1, the prize table from 0. Each box adds four bytes: 1, the item id with
    // its low byte first, and 1 again. Prize 37269 is 0x9195 and gives 01 95 91 01, so the text is
    // 1 + 18 * 4 = 73 bytes long.
    const uint16_t item = kPrizes[static_cast<size_t>(v - 1)];
    text += '\x01';
    text += static_cast<char>(item & 0xFF);
    text += static_cast<char>(item >> 8);
    text += '\x01';
  }
  return text;
}

}  // namespace list_menus

void FillListMenu(int32_t Flag, int32_t Kind, const std::string& Data) {
  using namespace list_menus_detail;
  // A flag other than 0 is ignored.
  if (Flag != 0) return;
  if (Kind == 44) {
    // The boxes are laid out here; which prize is won is the server's.
    HandleEventMessage(list_menus::PrizeBoxLayout());
    return;
  }
  // Tested only after kind 44, which goes through HandleEventMessage and does not need this
  // window.
  if (!vr_MarnForm) return;
  LmMenu menu(*vr_MarnForm);
  uint8_t mode = kMarnTextMode;
  // When the data is refused, the window is not shown and its layout kind stays untouched.
  if (!LmFill(menu, Kind, Data, mode)) return;
  menu.Show(mode);
  // The two special drawings are set after the show, which resets them.
  if (Kind == 6) vr_MarnForm->FLayoutKind = kMarnLayoutZones;
  if (Kind == 13) vr_MarnForm->FLayoutKind = kMarnLayoutExchange;
}
