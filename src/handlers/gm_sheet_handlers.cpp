// The game master's views: a player's full record as the attribute view's
// lines (message 172, sub-code 1), the same record added to the monitor
// file while the monitor runs, and the lock list (message 156).
//
// The monitor file holds other players' data: it is written only while the
// monitor is on, under its fixed name in the data root, readable by the
// owner alone, and replaced whole through a temporary file. Its lines never
// reach the program log.
#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "base/text_helpers.h"
#include "data/attribute_names.h"
#include "data/basic_art_names.h"
#include "data/item_table.h"
#include "data/kf_manager.h"
#include "data/life_skill_names.h"
#include "features/economy/gm/vq_gm_forms.h"
#include "handlers/handler_kit.h"
#include "handlers/horse_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"

namespace gm_sheet_detail {

// ReadRecord asks for one byte more than this, because the sub-code sits in front of the record. A
// payload of 5679 bytes is the shortest one accepted.
constexpr size_t kRecordBytes = 5678;
// SheetLines puts 63 lines in front of the item slots when there is no optional line, so this base
// is one above that count.
constexpr int32_t kSheetFixedLines = 64;

// Payload offsets of the record (the record starts at offset 1).
struct SkillSlot {
  uint16_t Level;
  uint16_t Id;
};
struct Profession {
  uint8_t Tier, Kind;
  uint16_t Level;
  uint32_t Exp;
};
struct ItemSlot {
  uint16_t Id;
  uint8_t Durability;
};

// The fields of the record the sheet and the monitor file show.
struct GmPlayerRecord {
  int32_t Id = 0, Scene = 0, X = 0, Y = 0;
  std::string Name;  // GBK, at most 16 bytes
  std::array<uint8_t, 7> Attributes{};
  uint16_t StudyPoints = 0, Load = 0, MaxLoad = 0;
  uint32_t CombatExp = 0, Fame = 0, OnlineCounter = 0, WorldExp = 0;
  uint8_t Water = 0, Pk = 0, Sex = 0, SectSkillLevel = 0;
  int32_t KillingAura = 0, Bounty = 0, Money = 0, Master = 0;
  uint16_t Sect = 0;
  std::array<uint16_t, 17> BasicSkills{};
  std::array<uint8_t, 11> LifeSkills{};
  std::array<SkillSlot, 50> Skills{};  // the 16 slots, then the 34
  std::array<ItemSlot, 400> Items{};
  std::array<Profession, 16> Professions{};
  double PregnancyDate = 0;
  uint16_t PrisonScene = 0;
  int32_t PrisonX = 0, PrisonY = 0, PrisonLeader = 0;
};

// The length is checked once for the whole record before any field is filled, so a short payload
// yields no half-filled result. The highest offset read below, in the last of the 50 skill slots,
// lies well inside that length.
GmPlayerRecord ReadRecord(const std::string& Payload) {
  const TPayloadReader r(Payload);
  if (Payload.size() < 1 + kRecordBytes) throw vd::RangeError("code 172/1: player record cut short");
  GmPlayerRecord g;
  g.Id = r.Int32At(1);
  const size_t nameLength = r.ByteAt(5);
  // The name's room runs from offset 6 to 38, right up to the scene at 39, so a larger length byte
  // is held to 33 and cannot pull in the scene's bytes.
  const std::string name = Payload.substr(6, std::min<size_t>(nameLength, 33));
  // GBK characters can take two bytes, so the cut goes through GbkCutPoint instead of simply
  // falling at byte 16.
  g.Name = name.substr(0, vd::GbkCutPoint(name, 16));
  g.Scene = r.Int32At(39);
  g.X = r.Int32At(43);
  g.Y = r.Int32At(47);
  for (size_t i = 0; i < 7; ++i) g.Attributes[i] = r.ByteAt(75 + i);
  g.StudyPoints = r.UInt16At(83);
  g.CombatExp = r.UInt32At(93);
  g.Load = r.UInt16At(117);
  g.MaxLoad = r.UInt16At(122);
  g.Water = r.ByteAt(124);
  g.KillingAura = r.Int32At(125);
  g.Pk = r.ByteAt(129);
  g.Bounty = r.Int32At(134);
  g.Money = r.Int32At(138);
  g.Fame = r.UInt32At(142);
  g.OnlineCounter = r.UInt32At(188);
  g.Sex = r.ByteAt(196);
  g.Sect = r.UInt16At(197);
  g.Master = r.Int32At(199);
  g.WorldExp = r.UInt32At(207);
  g.SectSkillLevel = r.ByteAt(217);
  // Entries are 6 bytes apart and only the first word of each is kept. The 17 entries end at 366,
  // before the skill slots begin at 368.
  for (size_t k = 0; k < g.BasicSkills.size(); ++k) g.BasicSkills[k] = r.UInt16At(264 + 6 * k);
  for (size_t j = 0; j < 50; ++j) {
    // The slots lie in two separate blocks of 9-byte entries. Slot 15 starts at 368 + 135 = 503,
    // slot 16 jumps to 4647 and slot 49 starts at 4944. The level is at byte 1 of an entry and the
    // id at byte 7.
    const size_t at = j < 16 ? 368 + 9 * j : 4647 + 9 * (j - 16);
    g.Skills[j] = {r.UInt16At(at + 1), r.UInt16At(at + 7)};
  }
  for (size_t k = 0; k < g.LifeSkills.size(); ++k) g.LifeSkills[k] = r.ByteAt(512 + 5 * k);
  // Each slot takes 5 bytes, with the id in the first two and the durability in the last. The
  // order of the braces must follow ItemSlot's fields.
  for (size_t i = 0; i < g.Items.size(); ++i) g.Items[i] = {r.UInt16At(646 + 5 * i), r.ByteAt(646 + 5 * i + 4)};
  // Sixteen entries of 8 bytes from 3713 end at 3841, which is where the pregnancy date begins.
  for (size_t p = 0; p < g.Professions.size(); ++p) {
    const size_t at = 3713 + 8 * p;
    g.Professions[p] = {r.ByteAt(at), r.ByteAt(at + 1), r.UInt16At(at + 2), r.UInt32At(at + 4)};
  }
  // Double is called without an offset, so a second reader is started at the field. The reader r
  // is const and is used with explicit offsets only.
  TPayloadReader pregnancy(Payload, 3841);
  g.PregnancyDate = pregnancy.Double();
  g.PrisonScene = r.UInt16At(4447);
  g.PrisonX = r.Int32At(4449);
  g.PrisonY = r.Int32At(4453);
  g.PrisonLeader = r.Int32At(4457);
  return g;
}

std::string G(const char* Utf8) { return platform::Utf8ToGbk(Utf8); }
std::string Cut(const std::string& Line, size_t Bytes) { return Line.substr(0, vd::GbkCutPoint(Line, Bytes)); }

// The online counter in seconds: 15 minutes for every 12 counts.
uint64_t OnlineSeconds(uint32_t Counter) { return uint64_t{Counter} * 15 * 60 / 12; }

// "(日)_伐木 等级:3/50%"; empty when the entry names no tier and no profession.
std::string ProfessionLine(const Profession& P) {
  static const std::array<const char*, 3> kTiers = {"(日)", "(月)", "(星)"};
  std::string text;
  // Tier counts from 1 while the table counts from 0. A tier outside 1 to 3 leaves the prefix out
  // and does not drop the line.
  if (P.Tier >= 1 && P.Tier <= 3) text += G(kTiers[P.Tier - 1]);
  // A profession is named by the life skill it continues (its number less one).
  if (P.Kind >= 1 && P.Kind <= kLifeSkillCount) text += "_" + LifeSkillName(P.Kind - 1);
  // The level is added only after this test, so an unused entry stays empty and SheetLines can
  // skip it. A tier without a valid profession still gives a line.
  if (text.empty()) return text;
  // The experience for a full level is 10 * (level + 4) squared. At level 6 that is 1000, so an
  // Exp of 500 shows 50%. The added 4 keeps the divisor above zero at level 0, and the 64-bit
  // operands keep the products from overflowing.
  const uint64_t square = (uint64_t{P.Level} + 4) * (uint64_t{P.Level} + 4) * 10;
  const uint64_t percent = uint64_t{P.Exp} * 100 / square;
  return text + G(" 等级:") + std::to_string(P.Level) + "/" + std::to_string(percent) + "%";
}

std::string ItemLine(const ItemSlot& Slot) {
  return ItemRecordOfId(Slot.Id).Name.str() + ":" + std::to_string(Slot.Id) + G("   保存度:") +
         std::to_string(Slot.Durability);
}

int32_t FilledItems(const GmPlayerRecord& Record) {
  int32_t n = 0;
  for (const ItemSlot& s : Record.Items) n += s.Id != 0 ? 1 : 0;
  return n;
}

// The sheet's scroll range: 64 lines, one for each filled item slot and one
// for each optional line. Each martial art takes two lines and the empty
// item slots are listed too, so that count alone can end above the last
// items; the range then reaches the line of the last filled slot, which
// closes the item list (the sheet's lines end with the 400 slots).
int32_t SheetScrollRange(const GmPlayerRecord& Record, const std::vector<std::string>& Lines, int32_t Optional) {
  const int32_t counted = kSheetFixedLines + FilledItems(Record) + Optional;
  // The start of the items is found by counting back from the end, so it holds only while
  // SheetLines adds exactly one line for every slot and nothing after them.
  const int32_t firstItemLine = static_cast<int32_t>(Lines.size() - Record.Items.size());
  int32_t lastFilled = -1;
  for (size_t i = 0; i < Record.Items.size(); ++i)
    if (Record.Items[i].Id != 0) lastFilled = static_cast<int32_t>(i);
  // With no filled slot there is no item line to reach, and the plain count stands.
  return lastFilled < 0 ? counted : std::max(counted, firstItemLine + lastFilled + 1);
}

// Optional is an output: it is reset here and counts the pregnancy line, each profession line and
// each martial art. SheetScrollRange needs that number together with the finished lines.
std::vector<std::string> SheetLines(const GmPlayerRecord& g, int32_t& Optional) {
  std::vector<std::string> out;
  Optional = 0;
  auto add = [&out](const char* Label, int64_t Value) { out.push_back(G(Label) + std::to_string(Value)); };
  // The label takes 9 bytes in GBK, four characters of two bytes and a colon, which leaves 16 of
  // the 25 for the name.
  out.push_back(Cut(G("玩家姓名:") + g.Name, 25));
  add("玩家ID:", g.Id);
  add("所在场景编号:", g.Scene);
  add("玩家 X 座标:", g.X);
  add("玩家 Y 座标:", g.Y);
  add("实战经验:", g.CombatExp);
  // Each count is worth 75 seconds, so a counter of 4 shows 300. The result is 64 bits wide
  // because a large counter times 900 does not fit in 32.
  out.push_back(G("累计上线时间:") + std::to_string(OnlineSeconds(g.OnlineCounter)));
  for (size_t i = 0; i < 7; ++i)
    out.push_back(AttributeName(static_cast<int32_t>(i)) + ":" + std::to_string(g.Attributes[i]));
  add("学习点数:", g.StudyPoints);
  add("负重:", g.Load);
  add("最大负重:", g.MaxLoad);
  add("饮水:", g.Water);
  add("煞气:", g.KillingAura);
  add("PK值:", g.Pk);
  add("悬赏累积金额:", g.Bounty);
  add("钱:", g.Money);
  add("名声:", g.Fame);
  add("性别:", g.Sex);
  add("门派:", g.Sect);
  add("师承:", g.Master);
  add("江湖历练:", g.WorldExp);
  // A date of exactly 0 means that there is nothing to show, and the line is then left out instead
  // of printing a date for it.
  if (g.PregnancyDate != 0) {
    out.push_back(G("可怀孕时间:") + DateTimeToGBText(g.PregnancyDate));
    ++Optional;
  }
  // Entries 15 and 16 of the basic skills have labels of their own here. The loop further down
  // lists only 0 to 14 by name, so none appears twice.
  add("读书识字等级:", g.BasicSkills[15]);
  add("交易之道等级:", g.BasicSkills[16]);
  add("门派技能等级:", g.SectSkillLevel);
  for (size_t k = 0; k < 11; ++k)
    out.push_back(LifeSkillName(static_cast<int32_t>(k)) + G("等级:") + std::to_string(g.LifeSkills[k]));
  for (const Profession& p : g.Professions) {
    const std::string line = ProfessionLine(p);
    if (line.empty()) continue;
    out.push_back(line);
    ++Optional;
  }
  for (size_t k = 0; k < 15; ++k)
    out.push_back(BasicArtName(static_cast<int32_t>(k)) + G("等级:") + std::to_string(g.BasicSkills[k]));
  add("要去监狱前的场景:", g.PrisonScene);
  add("要去监狱前的x值:", g.PrisonX);
  add("要去监狱前的y值:", g.PrisonY);
  add("要去监狱前的队长:", g.PrisonLeader);
  out.push_back("----- " + G("武功") + " -----");
  // Arts are numbered by how many have been shown, not by slot, so empty slots leave no gaps. With
  // slots 0 and 5 filled, the second is number 2.
  int32_t shown = 0;
  for (const SkillSlot& s : g.Skills) {
    if (s.Id == 0) continue;
    ++shown;
    // Without the manager the art is still listed by its id, with an empty name.
    const std::string name = vr_KFManager ? vr_KFManager->GetSkillName(s.Id) : std::string();
    out.push_back(G("特殊武功") + std::to_string(shown) + ":" + std::to_string(s.Id) + " " + name);
    out.push_back(G("特殊武功") + std::to_string(shown) + G("等级:") + std::to_string(s.Level));
  }
  // Each art adds 1 here although it wrote two lines. SheetScrollRange allows for the difference
  // when it looks for the last filled slot.
  Optional += shown;
  out.push_back("=== " + G("拥有武功数量累计:") + std::to_string(shown));
  out.push_back("----- " + G("物品") + " -----");
  // Empty slots are written too, so a slot's line is always the first item line plus its index.
  for (const ItemSlot& s : g.Items) out.push_back(ItemLine(s));
  return out;
}

// The monitor file's lines for one record (no pregnancy, professions or
// skill names), ended by a line break each.
std::string MonitorText(const GmPlayerRecord& g) {
  std::string text;
  auto line = [&text](const std::string& Line) { text += Line + "\r\n"; };
  auto add = [&line](const char* Label, int64_t Value) { line(G(Label) + std::to_string(Value)); };
  // The clock is read once, so that date and time in the heading belong to the same moment. The
  // numbers are not padded: five past nine shows as 9 and 5.
  const platform::LocalTime t = platform::MsToLocalTime(platform::LocalNowMs());
  line(G("今天是") + std::to_string(t.year) + G("年") + std::to_string(t.month) + G("月") + std::to_string(t.day) +
       G("日现在是") + std::to_string(t.hour) + G("时") + std::to_string(t.minute) + G("分") +
       std::to_string(t.second) + "." + std::to_string(t.millisecond) + G("秒"));
  std::string arcs;
  for (int i = 0; i < 19; ++i) arcs += G("⌒");
  line(arcs);
  // The full-width colon makes this label 10 bytes, so 26 again leaves 16 for the name.
  line(Cut(G("玩家姓名：") + g.Name, 26));
  add("玩家ID：", g.Id);
  add("所在场景编号：", g.Scene);
  add("玩家 X 座标：", g.X);
  add("玩家 Y 座标：", g.Y);
  add("实战经验：", g.CombatExp);
  line(G("累计上线时间：") + std::to_string(OnlineSeconds(g.OnlineCounter)));
  // Attribute 5 gets a plain colon and a space where the others get the full-width colon. Both
  // take two bytes in GBK.
  for (size_t i = 0; i < 7; ++i)
    line(AttributeName(static_cast<int32_t>(i)) + (i == 5 ? std::string(": ") : G("：")) +
         std::to_string(g.Attributes[i]));
  add("学习点数：", g.StudyPoints);
  add("负重：", g.Load);
  add("最大负重：", g.MaxLoad);
  add("饮水：", g.Water);
  add("煞气：", g.KillingAura);
  add("PK值：", g.Pk);
  add("悬赏累积金额：", g.Bounty);
  add("钱：", g.Money);
  add("名声：", g.Fame);
  add("性别：", g.Sex);
  add("门派：", g.Sect);
  add("师承：", g.Master);
  add("江湖历练：", g.WorldExp);
  add("读书识字等级：", g.BasicSkills[15]);
  add("交易之道等级：", g.BasicSkills[16]);
  add("门派技能等级：", g.SectSkillLevel);
  for (size_t k = 0; k < 11; ++k)
    line(LifeSkillName(static_cast<int32_t>(k)) + G("等级：") + std::to_string(g.LifeSkills[k]));
  for (size_t k = 0; k < 15; ++k)
    line(BasicArtName(static_cast<int32_t>(k)) + G("等级：") + std::to_string(g.BasicSkills[k]));
  static const std::array<const char*, 9> kWideDigits = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
  // Unlike the sheet, the file numbers arts by slot and writes the first 16 slots even when empty,
  // with an id of 0. Numbers 1 to 9 use full-width digits, which take two bytes in GBK just as 10
  // to 16 do.
  for (size_t n = 1; n <= 16; ++n) {
    const std::string number = n <= 9 ? G(kWideDigits[n - 1]) : std::to_string(n);
    line(G("特殊武功") + number + G("：") + std::to_string(g.Skills[n - 1].Id));
    line(G("特殊武功") + number + G("等级：") + std::to_string(g.Skills[n - 1].Level));
  }
  add("要去监狱前的场景：", g.PrisonScene);
  add("要去监狱前的x值：", g.PrisonX);
  add("要去监狱前的y值：", g.PrisonY);
  add("要去监狱前的队长：", g.PrisonLeader);
  line("----- " + G("物品") + " -----");
  const int32_t filled = FilledItems(g);
  for (int32_t i = 0; i < filled; ++i) line(ItemLine(g.Items[static_cast<size_t>(i)]));
  line(G("　"));
  line(G("　"));
  return text;
}

// The old text is read, the new record is put behind it and the whole is written back, so the file
// grows by one record per call. With GmRepeatMinutes at 0 the content stays empty and so does the
// file.
void WriteMonitorFile(const GmPlayerRecord& g) {
  const std::string path = DataRoot + "SIVO_GM_monitor.txt";
  std::string content;
  if (Form1 && Form1->GmRepeatMinutes != 0) {
    // A missing file is normal and starts an empty text. One that exists but cannot be read stops
    // the call before the write, which would otherwise replace the earlier records with this one
    // alone.
    if (platform::FileExists(path) && !platform::ReadFile(path, content))
      throw std::runtime_error("the monitor file cannot be read");
    content += MonitorText(g);
  }
  if (!platform::WriteFileAtomic(path, content, true)) throw std::runtime_error("the monitor file cannot be written");
}

// Reasons count from 1, so reason 2 takes entry 1 of the table. Any other number gives an empty
// text, and the lock list still shows the id and the remaining value.
std::string LockReasonText(int32_t Reason) {
  static const std::array<const char*, 12> kReasons = {"没有login", "太多命令", "档头错误",   "发送一样的封包",
                                                       "gm",        "加速器",   "偷修改资料", "check_byte",
                                                       "使用外挂",  "Local 玛", "gm锁人",     "吃公家饭"};
  return Reason >= 1 && Reason <= 12 ? G(kReasons[static_cast<size_t>(Reason - 1)]) : std::string();
}

}  // namespace gm_sheet_detail

using namespace gm_sheet_detail;

void ShowGmPlayerSheet(const std::string& Payload) {
  // The record is read before any window is touched, so a short payload ends here with the view
  // unchanged.
  const GmPlayerRecord g = ReadRecord(Payload);
  TVQ_ShowAtrForm& view = handler_kit::FormOnFirstUse(vr_ShowAtrForm);
  int32_t optional = 0;
  // This must run before SheetScrollRange, which uses both the lines and the count set here.
  const std::vector<std::string> lines = SheetLines(g, optional);
  if (MenuHandler && vr_GMForm) MenuHandler->QueueHide(vr_GMForm);
  view.Fill(lines, SheetScrollRange(g, lines, optional));
  // The file comes last: if writing it throws, the view has already been filled.
  if (Form1 && Form1->GmRepeatOn == 1) WriteMonitorFile(g);
}

void Tvr_StageCtrl::HandleLockList(const std::string& payload) {
  TVQ_LockForm& list = handler_kit::FormOnFirstUse(vr_LockForm);
  list.FLines.clear();
  TPayloadReader r(payload);
  // An entry is 7 bytes: 4 for the id, 1 for the reason and 2 for the last value. A remainder
  // shorter than that is ignored, so 15 bytes give two lines.
  while (r.Left() >= 7) {
    const int32_t id = r.Count32();
    const uint8_t reason = r.Byte();
    const uint16_t left = r.UInt16();
    list.FLines.push_back(std::to_string(id) + "    " + LockReasonText(reason) + "   " + std::to_string(left));
  }
  // Fill gets a copy, which keeps its argument independent of the window's own FLines.
  list.Fill(std::vector<std::string>(list.FLines));
}
