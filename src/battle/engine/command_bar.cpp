// The command bar of the own fighter: the names and enabled flags of the 34
// commands, the button positions kept in the layout files, and the lists of
// martial arts each command offers.
#include <algorithm>
#include <array>
#include <string>

#include "base/file_log.h"
#include "base/settings.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/qm_fight.h"
#include "battle/client/qm.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/gbk_text.h"
#include "platform/host.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Commands are numbered from 1. Entry 0 of the bar is no button: its ButtonX carries the man id
// that marks whose layout this is.
constexpr int32_t kBarCommands = 34;
constexpr int32_t kLayoutRecords = TQM_Fight::kCommandEntries;
// A record is ButtonX, then ButtonY, each a 32-bit little-endian integer.
constexpr size_t kLayoutRecordBytes = 8;
constexpr size_t kCommandNameBytes = 20;
constexpr int32_t kMaxSubEntries = 16;

// The position in the table is the command number, so the empty names at 26 and 29 must stay to
// keep the later ones in place. The index is not checked: callers pass 0 to 34.
const std::string& BarCommandName(int32_t Command) {
  static const std::array<std::string, TQM_Fight::kCommandEntries> kNames = {
      std::string(),     GBK("移动(W)"), GBK("一般攻击(A)"), GBK("特殊攻击(S)"),  GBK("暗器(T)"),
      GBK("毒术(P)"),    GBK("医疗(M)"), GBK("防御(G)"),     GBK("闪躲"),         GBK("养精蓄锐(R)"),
      GBK("逃跑(E)"),    GBK("自动"),    GBK("装备"),        GBK("武功"),         GBK("系统"),
      GBK("属性"),       GBK("阵法(D)"), GBK("内功(I)"),     GBK("轻功(J)"),      GBK("封穴(H)"),
      GBK("驯服"),       GBK("佣兵"),    GBK("提升攻击力"),  GBK("提升防御力"),   GBK("回复气,内力"),
      GBK("提升闪避率"), std::string(),  GBK("绝学(F)"),     GBK("『 人斩数 』"), std::string(),
      GBK("跌(Z)"),      GBK("留(X)"),   GBK("召(C)"),       GBK("酬(V)"),        GBK("和平(L)")};
  return kNames[static_cast<size_t>(Command)];
}

// The hero arts of battle kinds 11 (heroes 1..36) and 13 (heroes 1..23).
constexpr std::array<int32_t, 36> kHeroArts11 = {
    3858, 3858, 3867, 3869, 3607, 2709, 3808, 3810, 2206, 3402, 3828, 3894, 3873, 2202, 2708, 1050, 3865, 3800,
    3880, 3802, 3806, 3860, 3927, 3105, 3926, 2107, 3306, 2509, 3833, 2613, 3930, 3827, 3957, 3829, 3925, 3928};
constexpr std::array<int32_t, 23> kHeroArts13 = {2316, 3858, 3867, 2206, 3402, 3873, 2708, 3865, 3800, 2107, 3829, 3925,
                                                 2808, 1107, 3873, 1703, 1518, 1210, 3869, 2509, 3833, 3858, 3862};

std::string CutBarName(const std::string& Text) {
  return Text.substr(0, vd::GbkCutPoint(Text, kCommandNameBytes));
}

// Without a scene the map is 0, which matches none of the world map rules in SetupCommandBar.
int32_t BarWorldMap() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

// The own man's id as the man table holds it; the own character's while the
// table has no own man.
int32_t BarOwnManId() {
  return BattleOwnManId();
}

// This id only names the layout file; the id kept inside the file is compared with BarOwnManId.
int32_t BarOwnCharacterId() {
  return vr_Role1 ? vr_Role1->FMyId : BarOwnManId();
}

std::string LayoutRoot() {
  return QM ? QM->FDataRoot : std::string();
}

std::string OwnLayoutPath() {
  return LayoutRoot() + "prlfile\\Btn" + std::to_string(BarOwnCharacterId()) + ".prl";
}

// The caller makes sure that four bytes remain from At. Going through uint8_t keeps bytes of 0x80
// and above from being sign-extended over the higher ones.
int32_t LayoutInt(const std::string& Bytes, size_t At) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At])) |
                              static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At + 1])) << 8 |
                              static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At + 2])) << 16 |
                              static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At + 3])) << 24);
}

// The inverse of LayoutInt, lowest byte first: 300 is written as 2C 01 00 00.
void PutLayoutInt(std::string& Out, int32_t Value) {
  const auto v = static_cast<uint32_t>(Value);
  for (int32_t k = 0; k < 4; ++k) Out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

// How a layout file read ended: at its end, or at a damaged or surplus record.
enum class TLayoutRead { Whole, Damaged };

// Reads records into the entries from 0 on; StopAtForeignId: after record 0,
// the rest is left when record 0 names another man. The entries read before a
// damaged record (a short one, or one past the 35th) stay.
TLayoutRead ReadLayoutRecords(const std::string& Bytes, std::array<TableStructure, TQM_Fight::kCommandEntries>& Bar,
                              bool StopAtForeignId, int32_t OwnManId) {
  size_t at = 0;
  for (int32_t k = 0; at < Bytes.size(); ++k) {
    if (k >= kLayoutRecords || Bytes.size() - at < 4) return TLayoutRead::Damaged;
    // ButtonX is stored before the rest of the record is checked, so a tail of 4 to 7 bytes still
    // changes X and leaves Y as it was.
    Bar[static_cast<size_t>(k)].ButtonX = LayoutInt(Bytes, at);
    if (Bytes.size() - at < kLayoutRecordBytes) return TLayoutRead::Damaged;
    Bar[static_cast<size_t>(k)].ButtonY = LayoutInt(Bytes, at + 4);
    at += kLayoutRecordBytes;
    // Stopping at another man's id still counts as Whole. The foreign id stays in entry 0, where
    // LoadButtonLayout finds it and turns to the defaults.
    if (k == 0 && StopAtForeignId && Bar[0].ButtonX != OwnManId) break;
  }
  return TLayoutRead::Whole;
}

// Buttons 22 to 25 stand in a row at x 30, 70, 110 and 150; button 26 goes below them.
void SetSectButtonDefaults(std::array<TableStructure, TQM_Fight::kCommandEntries>& Bar) {
  for (int32_t i = 0; i < 4; ++i) {
    Bar[static_cast<size_t>(22 + i)].ButtonX = 30 + 40 * i;
    Bar[static_cast<size_t>(22 + i)].ButtonY = 400;
  }
  Bar[26].ButtonX = 15;
  Bar[26].ButtonY = 440;
}

// Tests the x positions of 22 to 25 alone; 26 is not looked at, though SetSectButtonDefaults
// places it as well.
bool SectButtonsAll(const std::array<TableStructure, TQM_Fight::kCommandEntries>& Bar, int32_t Value) {
  for (size_t i = 22; i <= 25; ++i)
    if (Bar[i].ButtonX != Value) return false;
  return true;
}

// The unique art fits the weapon kind W (0, 11..15) and weapon item Item.
bool UniqueArtFits(int32_t Art, int32_t W, uint16_t Item) {
  const bool noTraining = Item != 15901 && Item != 15902 && Item != 15903 && Item != 15904 && Item != 15906;
  switch (Art) {
    case 5500:
    case 5502:
    case 5504:
    case 5508:
    case 5511:
    case 5513:
    case 5515:
    case 5518:
    case 5523:
    case 5524:
    case 5525:
    case 5527:
    case 5529:
      return W == 0 || Item == 15901;
    case 5501:
    case 5503:
    case 5505:
    case 5512:
    case 5514:
    case 5516:
    case 5526:
      return W == 12 || Item == 15904;
    case 5507:
    case 5517:
      return W == 11 || Item == 15902;
    case 5509:
    case 5519:
    case 5528:
      return W == 15 && noTraining;
    case 5510:
    case 5520:
    case 5521:
      return W == 13 || Item == 15906;
    case 5522:
      return W == 14 || Item == 15903;
    default:
      return false;
  }
}

// The command an art slot fills; 0 for slots 12 and 13, which fill none.
int32_t CommandOfSlot(int32_t Slot) {
  static constexpr std::array<int32_t, 15> kCommands = {3, 3, 3, 3, 3, 17, 19, 18, 5, 6, 16, 3, 0, 0, 4};
  return kCommands[static_cast<size_t>(Slot)];
}

// The art of Slot is offered with weapon kind W and weapon item Item.
bool SlotOffersArt(int32_t Slot, int32_t W, uint16_t Item, bool Unique) {
  const bool noTraining = Item != 15901 && Item != 15902 && Item != 15903 && Item != 15904 && Item != 15906;
  // The item that opens each slot whatever the weapon kind; 0 means the slot has none. Slot 3
  // opens with 15905, which noTraining does not exclude.
  static constexpr std::array<uint16_t, 15> kSlotWeapons = {15902, 15903, 15904, 15905, 15906, 0, 0, 0,
                                                            0,     0,     0,     15901, 0,     0, 0};
  if ((Slot == 0 && W == 11) || (Slot == 1 && W == 14) || (Slot == 2 && W == 12) ||
      (Slot == 3 && W == 15 && noTraining) || (Slot == 4 && W == 13))
    return true;
  if (Slot == 5 || Slot == 7 || Slot == 8 || Slot == 9 || Slot == 10 || Slot == 14) return true;
  if (kSlotWeapons[static_cast<size_t>(Slot)] != 0 && Item == kSlotWeapons[static_cast<size_t>(Slot)]) return true;
  // A unique art that fits the weapon is offered from whichever slot holds it, since its weapon
  // check was already made in UniqueArtFits.
  if (Unique) return true;
  return (Slot == 6 || Slot == 11) && (W == 0 || Item == 15901);
}

}  // namespace

// Starts with all commands enabled and then withdraws them, first by the rules of the commands,
// then by those of the battle kind. The order matters: a later rule overrides an earlier one, and
// kind 13 uses this to switch command 10 back on. The button positions are loaded at the end.
void TQM_Fight::SetupCommandBar() {
  const int32_t worldMap = BarWorldMap();
  for (int32_t i = 1; i <= kBarCommands; ++i) {
    TableStructure& e = CommandBar[static_cast<size_t>(i)];
    e.Enabled = 1;
    e.DrawFlag = 0;
    e.Name = CutBarName(BarCommandName(i));
  }
  const auto set = [&](int32_t i, bool on) { CommandBar[static_cast<size_t>(i)].Enabled = on ? 1 : 0; };
  // Each pair is a range with both ends included, so a single command is written twice, as in {8,
  // 8}.
  const auto disable = [&](std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
    for (const auto& r : ranges)
      for (int32_t i = r.first; i <= r.second; ++i) set(i, false);
  };
  // Rules of the commands themselves.
  if (BattleKind == 10 && ((worldMap >= 1706 && worldMap <= 1715) || worldMap == 1717 || worldMap == 1718))
    set(4, false);
  disable({{8, 8}, {11, 11}, {21, 21}});
  if (!SectSkillUsable()) disable({{22, 26}});
  set(27, OwnHasUniqueArt());
  set(28, OnSceneMap1750());
  set(29, OnSceneMap1750());
  // Commands 30 to 33 ask for special moves 1 to 4.
  for (int32_t i = 30; i <= 33; ++i) set(i, SpecialMoveUsable(i - 29));
  set(34, BattleKind == 26);
  // Rules of the battle kind.
  const Human& own = PlayerTable[0];
  switch (BattleKind) {
    case 5:
      if (own.Kind5Stage == 1 || own.Kind5Stage == 2) disable({{2, 2}, {4, 9}, {11, 13}, {15, 21}, {27, 27}});
      break;
    case 6:
      if (worldMap == 64) disable({{1, 1}, {4, 5}, {18, 19}});
      break;
    case 11:
      disable({{5, 5}, {7, 8}, {10, 13}, {15, 21}, {27, 27}});
      break;
    case 12:
      if (worldMap == 2807) disable({{4, 6}, {9, 10}});
      break;
    case 13:
      disable({{5, 5}, {7, 8}, {10, 13}, {15, 21}, {27, 27}});
      // Outside maps 9601 to 9605, command 10 comes back after the list above switched it off,
      // while 4, 6, 22 to 26 and 28 go as well.
      if (MapId < 9601 || MapId > 9605) {
        set(10, true);
        disable({{4, 4}, {6, 6}, {22, 26}, {28, 28}});
      }
      break;
    case 14:
      if (MapId == 211400) {
        // While the contest flag is set, the whole bar is off; otherwise moving, the system
        // command and those from 22 on, except 27, keep what the earlier rules gave them.
        if (vr_ControlForm && vr_ControlForm->FContestFlag != 0)
          disable({{1, kBarCommands}});
        else
          disable({{2, 13}, {15, 21}, {27, 27}});
      }
      break;
    case 15:
      // The new names do not outlast this kind of battle, as the loop at the top writes the usual
      // names back on each setup.
      CommandBar[2].Name = GBK("撞击城墙(A)");
      CommandBar[3].Name = GBK("放置炸弹(S)");
      CommandBar[4].Name = GBK("引爆(T)");
      disable({{5, 9}, {11, 13}, {15, 21}, {27, 27}});
      break;
    case 25:
      disable({{4, 6}});
      break;
    case 32:
      if (worldMap == 2807) disable({{4, 5}, {18, 19}});
      break;
    default:
      break;
  }
  LoadButtonLayout();
}

// Tries the man's own file, or the shared Button.dat when he has none. If entry 0 does not hold
// his id after that, BtDefine.dat is read. A man without a file of his own gets one at the end
// from whatever positions the bar then holds.
void TQM_Fight::LoadButtonLayout() {
  const int32_t ownId = BarOwnManId();
  const std::string ownPath = OwnLayoutPath();
  // Kept from before any reading, since it decides both which file is read and whether one is
  // written at the end.
  const bool ownExists = platform::FileExists(ownPath);
  const std::string pathA = ownExists ? ownPath : LayoutRoot() + "FightDat\\Button.dat";
  std::string bytes;
  if (platform::FileExists(pathA)) {
    if (!platform::ReadFile(pathA, bytes)) {
      WriteErrorLog("button layout " + pathA + " could not be read");
    } else if (ReadLayoutRecords(bytes, CommandBar, true, ownId) == TLayoutRead::Whole) {
      // Four equal x values of 0 or of the man's id are taken as positions never set, so the sect
      // buttons get their default places.
      if (SectButtonsAll(CommandBar, 0) || SectButtonsAll(CommandBar, ownId)) SetSectButtonDefaults(CommandBar);
    } else {
      WriteErrorLog("button layout " + pathA + " is damaged; the records before the damage are kept");
    }
  }
  // The test looks at the bar, not at the result of the read, so it also covers a file that is
  // absent, unreadable or another man's.
  if (CommandBar[0].ButtonX != ownId) {
    const std::string defaults = LayoutRoot() + "FightDat\\BtDefine.dat";
    if (platform::FileExists(defaults)) {
      bytes.clear();
      const bool read = platform::ReadFile(defaults, bytes);
      // The defaults are read to the end whatever id their record 0 holds, as they belong to no
      // one man.
      if (!read || ReadLayoutRecords(bytes, CommandBar, false, ownId) != TLayoutRead::Whole) {
        WriteErrorLog("button layout " + defaults + " is damaged");
        platform::GetHost().MessageBox("BtDefine.dat Error", "Vardelin", platform::MsgButtons::Ok);
      } else {
        if (SectButtonsAll(CommandBar, 0)) SetSectButtonDefaults(CommandBar);
        if (CommandBar[34].ButtonX == 0) {
          CommandBar[34].ButtonX = 700;
          CommandBar[34].ButtonY = 370;
        }
        // Each of the four is placed on its own, only if its x is still 0: 50, 94, 138 and 182 for
        // commands 30 to 33.
        for (int32_t i = 0; i < 4; ++i) {
          TableStructure& e = CommandBar[static_cast<size_t>(30 + i)];
          if (e.ButtonX != 0) continue;
          e.ButtonX = 50 + 44 * i;
          e.ButtonY = 15;
        }
      }
    }
  }
  if (!ownExists) SaveButtonLayout();
}

void TQM_Fight::SaveButtonLayout() {
  std::string out;
  out.reserve(kLayoutRecords * kLayoutRecordBytes);
  for (int32_t k = 0; k < kLayoutRecords; ++k) {
    const TableStructure& e = CommandBar[static_cast<size_t>(k)];
    // Record 0 gets the man's id instead of a position; the next load compares it to tell whether
    // the layout is his.
    PutLayoutInt(out, k == 0 ? PlayerTable[0].ManId : e.ButtonX);
    PutLayoutInt(out, e.ButtonY);
  }
  const std::string path = OwnLayoutPath();
  // The layout in memory stays what the player sees; only the file is lost.
  if (!platform::WriteFileAtomic(path, out)) WriteErrorLog("button layout " + path + " could not be written");
}

// Applies in battle kind 10 only. An art's class is its id divided by 100, so art 1210 is of class
// 12 and is barred while a weapon of class 15 is held.
bool TQM_Fight::SkillBarredByWeapon(int32_t ArtId, int32_t WeaponClass) const {
  if (BattleKind != 10) return false;
  const int32_t c = ArtId / 100;
  const auto among = [c](std::initializer_list<int32_t> classes) {
    return std::find(classes.begin(), classes.end(), c) != classes.end();
  };
  switch (WeaponClass) {
    case 12:
      // The lists for 12, 15, 26 and 32 are one set of eleven classes, each without the weapon's
      // own class. A class added to one belongs in the others too.
      return among({10, 11, 15, 19, 23, 25, 26, 32, 33, 36});
    case 15:
      return among({10, 11, 12, 19, 23, 25, 26, 32, 33, 36});
    case 26:
      return among({10, 11, 12, 15, 19, 23, 25, 32, 33, 36});
    case 32:
      return among({10, 11, 12, 15, 19, 23, 25, 26, 33, 36});
    case 19:
      // Class 19 is stricter: it bars arts of every other class, including those that no list
      // names.
      return c != 19;
    default:
      return false;
  }
}

bool TQM_Fight::OwnHasNineInnerRows() const {
  const int32_t id = PlayerTable[0].ManId;
  // An id of 0 in Battle_NineInnerRowsManId means that nobody has the nine rows, so it must not
  // match an own man whose id is still 0.
  return Battle_NineInnerRowsManId != 0 && id == BarOwnManId() && id == Battle_NineInnerRowsManId;
}

// Rebuilds the sub-lists from the art slots of the own character: each art goes to the command of
// its slot, or to 27 if it is a fitting unique art, and must pass the checks on weapon,
// duplicates, barred classes and room. Fixed row counts, hero arts and pending reruns follow.
void TQM_Fight::FillCommandSkills() {
  // Only the counts are reset. Old entries stay in Skills, so readers must go by SkillCount.
  for (int32_t i = 1; i <= kBarCommands; ++i) CommandBar[static_cast<size_t>(i)].SkillCount = 0;
  const int32_t w = OwnWeaponKindNow();
  const uint16_t item = vr_Role1 ? vr_Role1->FEquip[5].ItemId : 0;
  const int32_t weaponClass = vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FWeaponClass : 0;
  const Human& own = PlayerTable[0];
  for (int32_t s = 0; s < Tvr_Role::kArtSlotCount && vr_Role1; ++s) {
    const int32_t m = vr_Role1->FArtSlots[static_cast<size_t>(s)];
    if (m == 0) continue;
    int32_t command = CommandOfSlot(s);
    // This comes before the unique check, so even a unique art in slot 12 or 13 is not listed.
    if (command == 0) continue;
    const bool unique = m >= 5500 && m <= 5529 && UniqueArtFits(m, w, item);
    if (unique) command = 27;
    if (!SlotOffersArt(s, w, item, unique)) continue;
    TableStructure& e = CommandBar[static_cast<size_t>(command)];
    bool listed = false;
    // Sub-entries count from 1. The search keeps an art that sits in two slots of the same
    // command, such as 0 and 11, from being listed twice.
    for (int32_t k = 1; k <= e.SkillCount; ++k)
      if (e.Skills[static_cast<size_t>(k)].ArtId == m) listed = true;
    if (!listed && !SkillBarredByWeapon(m, weaponClass) && e.SkillCount < kMaxSubEntries) {
      WugonRd& sub = e.Skills[static_cast<size_t>(e.SkillCount + 1)];
      sub.ArtId = m;
      sub.Level = vr_Role1->SkillLevel(static_cast<uint16_t>(m));
      ++e.SkillCount;
    }
    // The inner force's rows of the sub-list, whatever the art.
    if (command == 17) e.SkillCount = OwnHasNineInnerRows() ? 9 : 7;
  }
  CommandBar[21].SkillCount = 10;
  OwnActed = 1;
  if ((BattleKind == 11 || BattleKind == 13) && ViewMode != 6) {
    const int32_t hero = own.HeroIndex;
    int32_t art = 0;
    // Hero numbers start at 1 and the tables at 0: in kind 11, hero 3 reads index 2 and gets art
    // 3867.
    if (BattleKind == 11 && hero >= 1 && hero <= static_cast<int32_t>(kHeroArts11.size()))
      art = kHeroArts11[static_cast<size_t>(hero - 1)];
    if (BattleKind == 13 && hero >= 1 && hero <= static_cast<int32_t>(kHeroArts13.size()))
      art = kHeroArts13[static_cast<size_t>(hero - 1)];
    // A hero number outside its table is no hero: the lists stay.
    if (art != 0)
      for (int32_t i = 1; i <= kBarCommands; ++i) {
        TableStructure& e = CommandBar[static_cast<size_t>(i)];
        WugonRd& sub = e.Skills[e.SkillCount];
        sub.ArtId = art;
        sub.Level = 100;
      }
  }
  // The reruns wait until the lists are complete, because they run a command of the bar at once.
  if (RerunSpecialWanted != 0) RerunSpecialAttack();
  if (RerunUniqueWanted != 0) RerunUniqueSkill();
}

// Drops the armed item and the current command, then selects Command_ and runs it as if it had
// been newly chosen.
void TQM_Fight::RerunCommand(uint8_t Command_) {
  Human& own = PlayerTable[0];
  own.ArmedItem = 0;
  own.ArmedItemValue = 0;
  own.ArmedItemByte = 0;
  own.ArmedItemKind = 0;
  own.ArmedCount = 0;
  own.ArmedItemIndex = 0;
  ItemTargeting = 0;
  Command.CommandMode = 0;
  Command.CommandBarLevel = 0;
  // Called while mode and level are 0, so that the marks are not worked out for the command being
  // left.
  MarkReach(3, 0);
  Command.CommandBarLevel = 1;
  Command.CommandMode = Command_;
  Command.PointedCommand = Command_;
  RunSelectedCommand(true);
}

void TQM_Fight::RerunSpecialAttack() {
  RerunCommand(3);
  // The request is cleared after the run, so it is still set while the command is carried out.
  RerunSpecialWanted = 0;
}

void TQM_Fight::RerunUniqueSkill() {
  RerunCommand(27);
  RerunUniqueWanted = 0;
}
