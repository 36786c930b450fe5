/*
 * Sets up what the learning and practice windows read: skill tables on disk, an item table, the
 * shared dialogs and an own character with chosen values. TrainWorld writes and loads the tables
 * and places the own man; a test then chains OwnSkills calls on the world's role and sends
 * payloads made by the functions at the end. The OwnSkills methods write straight into the role
 * without any game rule or message, so a test may set combinations the server would not send. The
 * dialogs are published through global pointers, which the destructor clears.
 */
#include "support/wugon_train_fixtures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "data/item_table.h"
#include "data/kf_manager.h"
#include "platform/code_page.h"
#include "support/kf_writers.h"
#include "support/payload_builder.h"
#include "windows/control/shortcut_pages.h"
#include "world/own/role.h"

namespace vdtest {

namespace {

// This art is also in TrainArts, so slots filled with it have a name and an attribute record.
constexpr uint16_t kFillerArt = 4999;
// A bag-3 kind of the item table.
constexpr uint8_t kBag3Kind = 18;

void WriteAt(const std::string& Root, const std::string& Relative, const std::string& Bytes) {
  const std::filesystem::path p = std::filesystem::path(Root) / Relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

}  // namespace

const std::vector<TrainArt>& TrainArts() {
  static const std::vector<TrainArt> arts = {
      {kTrainSword, "清风剑法", 3, {3, 0, 0}}, {kTrainPalm, "开山掌", 3, {12, 0, 0}},
      {kTrainSect, "少林心法", 1, {6, 0, 0}},  {kTrainHidden, "暗器手法", 2, {15, 0, 0}},
      {kTrainPair, "双人对练", 3, {8, 0, 0}},  {kFillerArt, "杂学", 3, {8, 0, 0}},
  };
  return arts;
}

// The arts get a name row and an attribute row, the basic skills a name row alone. Names are
// converted from UTF-8 to GBK before they are written.
void WriteTrainSkillTables(const std::string& Root) {
  std::vector<KFNameRow> names;
  std::vector<KFAttrRow> attrs;
  for (const TrainArt& a : TrainArts()) {
    names.push_back({a.Id, platform::Utf8ToGbk(a.Name)});
    KFAttrRow r;
    r.id = a.Id;
    r.categories = a.Kinds;
    r.teachClass = a.TeachClass;
    attrs.push_back(r);
  }
  static const char* const kBasic[] = {"基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本杖法",
                                       "基本内功", "基本刺术", "基本轻功", "基本毒术", "基本医术",
                                       "基本阵法", "搏击格斗", "闪躲踪跃", "拆招卸力", "基本暗器"};
  // The table lists index 13 under 8015 and index 14 under 8014.
  for (int32_t i = 0; i < 15; ++i) {
    // So 8001 to 8013 follow the index, while the last two are swapped: index 13 takes 8015 and
    // index 14 takes 8014.
    const int32_t id = i == 13 ? 8015 : i == 14 ? 8014 : 8001 + i;
    names.push_back({id, platform::Utf8ToGbk(kBasic[i])});
  }
  WriteAt(Root, "dat/KFName.dat", KFNameFile(names));
  WriteAt(Root, "dat/KFAtr.dat", KFAttrFile(attrs));
}

// A slot is free when its id is 0. With all slots taken nothing is added and no error is raised,
// and an id already learned is entered a second time.
OwnSkills& OwnSkills::Art(uint16_t Id, uint16_t Level, int32_t Proficiency) {
  for (LearnedSkillEntry& e : role_.FSkills) {
    if (e.SkillId != 0) continue;
    e = {0, Level, Proficiency, Id};
    break;
  }
  // The count is taken afresh from the slots, so it stays right even when no slot was free.
  role_.FSkillCount = static_cast<uint8_t>(
      std::count_if(role_.FSkills.begin(), role_.FSkills.end(), [](const LearnedSkillEntry& e) { return e.SkillId; }));
  return *this;
}

// Slots already taken keep their art, so call Art first for the arts a test needs; afterwards it
// finds no room.
OwnSkills& OwnSkills::AllSlotsUsed() {
  for (LearnedSkillEntry& e : role_.FSkills)
    if (e.SkillId == 0) e = {0, 1, 0, kFillerArt};
  role_.FSkillCount = static_cast<uint8_t>(role_.FSkills.size());
  return *this;
}

OwnSkills& OwnSkills::Basic(int32_t Index, uint16_t Level, int32_t Proficiency) {
  role_.FBasicSkills[static_cast<size_t>(Index)] = {Level, Proficiency};
  return *this;
}

OwnSkills& OwnSkills::Essence(uint16_t Now, uint16_t Max) {
  role_.FEssence = Now;
  role_.FMaxEssence = Max;
  return *this;
}

OwnSkills& OwnSkills::Qi(int32_t Now, int32_t Max) {
  role_.FQi = Now;
  role_.FMaxQi = Max;
  return *this;
}

OwnSkills& OwnSkills::Spirit(uint16_t Now, uint16_t Max) {
  role_.FSpirit = Now;
  role_.FMaxSpirit = Max;
  return *this;
}

OwnSkills& OwnSkills::Force(int32_t Now, int32_t Max, uint8_t Ratio) {
  role_.FInnerForce = Now;
  role_.FMaxInnerForce = Max;
  role_.FInnerRatio = Ratio;
  return *this;
}

OwnSkills& OwnSkills::Insight(uint8_t Value) {
  role_.FWit = Value;
  return *this;
}

OwnSkills& OwnSkills::Points(uint16_t Value) {
  role_.FStudyPoints = Value;
  return *this;
}

OwnSkills& OwnSkills::Experience(uint32_t Value) {
  role_.FCombatExp = Value;
  return *this;
}

// Index 2 is bag 3. The item goes behind the last used entry and both counters move with it; the
// bag must still have room, as the index is not checked here.
OwnSkills& OwnSkills::BagItem(uint16_t ItemId) {
  Tvr_Role::TBag& bag = role_.FBags[2];
  BagEntry& e = bag.Entries[static_cast<size_t>(bag.UsedLength)];
  e.ItemId = ItemId;
  e.Written = 1;
  ++bag.UsedLength;
  ++bag.FilledCount;
  return *this;
}

OwnSkills& OwnSkills::Equip(int32_t Kind, uint16_t Art) {
  role_.FArtSlots[static_cast<size_t>(Kind)] = Art;
  return *this;
}

// The tables are written before they are loaded, and the item table is filled before single
// records are changed through ItemIdMap.
TrainWorld::TrainWorld() {
  WriteTrainSkillTables(dir.Path());
  kf.LoadSkillNames();
  kf.LoadSkillAttributes();
  MenuHandler = &menus;
  vr_TextInputForm = &prompt;
  vr_MessageForm = &messageBox;
  // The items the practice window looks for, all kept in bag 3, and the
  // point-removal pills (consumables).
  UseItems({{58265, kBag3Kind},
            {63524, kBag3Kind},
            {58182, kBag3Kind},
            {48027, kBag3Kind},
            {58184, kBag3Kind},
            {40787, kBag3Kind},
            {kSword, 2},
            {kFist, 6},
            {28165, 18},
            {28201, 18},
            {63555, 18},
            {kEssenceItem, 1}});
  // The second pair carries the 300 that the header promises; the first pair is there so that a
  // reader who looks just at the first effect misses it.
  ItemTable[ItemIdMap[kEssenceItem]].Attrs = {{{5, 1}, {22, 300}, {0, 0}}};
  // The weapons' classes are their kinds; their reach in battle (byte 163)
  // is another value, which the practice checks must not take for a class.
  ItemTable[ItemIdMap[kSword]].BattleClass = 1;
  ItemTable[ItemIdMap[kFist]].BattleClass = 1;
  ItemTable[ItemIdMap[58184]].Name.assign(platform::Utf8ToGbk("少林抄本"));
  // The player record comes first because Stand links the own man to it.
  ownPlayer = &AddPlayer(500, "Hero");
  Stand(100, 100);
}

// Placing the man again may be done at any time in a test; the player link is set anew on the man
// that PlaceOwn returns.
Tvr_Man& TrainWorld::Stand(int32_t X, int32_t Y) {
  Tvr_Man& own = PlaceOwn(500, X, Y);
  own.FPlayer = ownPlayer;
  return own;
}

void TrainWorld::Wield(uint16_t ItemId) {
  role.FEquip[5].ItemId = ItemId;
}

// The entry is written to the shortcut page first and the page is then loaded into the role, so
// page and belt agree. Writing the page alone would leave the role's belt as it was.
void TrainWorld::PutBelt(int32_t Slot, uint16_t Id, uint16_t Value, uint8_t Durability) {
  BeltSlot s;
  s.ItemId = Id;
  s.Value = Value;
  s.Durability = Durability;
  s.KindFlag = 1;
  s.Page = static_cast<uint8_t>(shortcut_pages::Current());
  shortcut_pages::Write(shortcut_pages::Current(), Slot, s);
  shortcut_pages::LoadCurrent(role);
}

// The dialogs are members and die right after this body, so the globals must not point at them any
// longer.
TrainWorld::~TrainWorld() {
  vr_MessageForm = nullptr;
  vr_TextInputForm = nullptr;
}

// The cast keeps the 32 bits of the proficiency; the builder takes a signed value.
std::string LearnResult104(uint16_t Skill, uint16_t Level, uint32_t Proficiency, uint16_t Points, uint16_t Essence) {
  return PayloadBuilder().Word(Skill).Word(Level).Int(static_cast<int32_t>(Proficiency)).Word(Points).Word(Essence);
}

// No count is sent: after sub-code 5 come four bytes per record, so two records give 9 bytes and
// an empty list gives the sub-code alone.
std::string RecordList184(const std::vector<std::pair<uint16_t, uint16_t>>& Records) {
  PayloadBuilder b;
  b.Byte(5);
  for (const auto& [id, level] : Records) b.Word(id).Word(level);
  return b;
}

// Sub-code 1, then two bytes per skill, again without a count.
std::string CopyBook190(const std::vector<uint16_t>& Skills) {
  PayloadBuilder b;
  b.Byte(1);
  for (const uint16_t id : Skills) b.Word(id);
  return b;
}

}  // namespace vdtest
