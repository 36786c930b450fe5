// The list windows that the server fills through a message payload.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/file_log.h"
#include "data/school_texts.h"
#include "features/sea/marn_main_sel_form.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "ui/marn_scroll_bar.h"
#include "windows/control/command_form.h"
#include "windows/items/list_window_actions.h"
#include "windows/items/marn_form.h"
#include "windows/list_payload.h"
#include "windows/list_window.h"
#include "windows/list_window_frame.h"
#include "world/people/player_manager.h"

using namespace listwin;

namespace {

// A payload that ended inside a record: the list keeps what came before.
void NoteCutPayload(uint8_t Code, uint8_t Sub, size_t Rows) {
  // Rows is cast because %d takes an int, which a size_t need not match in a variable argument
  // list.
  WriteInfoLog(vd::Format("list %d/%d: payload ends inside a record after %d rows", Code, Sub, static_cast<int>(Rows)));
}

// The lists whose records are read whole: a cut record ends the message with
// a range error, the window keeping the rows read before the cut but not shown.
[[noreturn]] void CutRecord(uint8_t Code, uint8_t Sub, size_t Rows) {
  // Neither FillServerList nor FillListWindow catches this, so the exception reaches whoever
  // called FillListWindow, and the ShowChoice at the end of the fill function is skipped.
  throw vd::RangeError(
      vd::Format("list %d/%d: payload ends inside a record after %d rows", Code, Sub, static_cast<int>(Rows)));
}

// A record is a name followed by a 32-bit amount. Records are read until the payload ends or the
// window takes no more lines, so surplus records stay unread.
void BountyList(TMarn_Form& W, TListPayload& P) {
  Begin(W, 290, 85, 260, 350, "add010");
  Title(W, GBK("悬赏名单"), kCyan, true);
  Heading1(W, GBK("姓名"), kYellow, 48);
  Heading2(W, GBK("累积悬赏金额"), kYellow, 128);
  Rows(W, kWhite, 10, false);
  while (!P.AtEnd() && !W.LinesFull()) {
    std::string name;
    uint32_t amount = 0;
    // The || stops at the first read that fails, and the row is added only after both succeeded,
    // so no half-read row enters the list.
    if (!P.Name(name) || !P.DWord(amount)) CutRecord(115, 0, W.FLines.size());
    // Columns are counted in bytes: a 6-byte name with the amount 1500 gives the name, 10 blanks,
    // the 2 fixed blanks, 5 blanks and "1500".
    W.AddLine(PadRight(name, 16) + "  " + PadLeft(std::to_string(amount), 9));
  }
  W.ShowChoice(kMarnListMode);
}

// Game masters on line and novice mentors: one name string per row.
void NameList(TMarn_Form& W, TListPayload& P, uint8_t Code) {
  // FillServerList sends codes 121 and 144 here; any code but 121 gets the mentor title, pickable
  // rows and no id filter.
  const bool masters = Code == 121;
  Begin(W, 290, 85, 260, 350, "add010");
  Title(W, masters ? GBK("GM上线人员") : GBK("观看新手导师名单"), kCyan, true);
  Heading1(W, GBK("姓名"), kYellow, 64);
  Rows(W, kWhite, 26, !masters);
  // The handler runs long after this function has returned. It refers to the form itself, not to a
  // local, so the form has to outlive it.
  if (!masters) W.OnChoose = [&W](int32_t i) { WhisperToLine(W, i); };
  while (!P.AtEnd() && !W.LinesFull()) {
    std::string name;
    if (!P.Name(name)) {
      NoteCutPayload(Code, 0, W.FLines.size());
      break;
    }
    // A row without a name names nobody to pick.
    if (name.empty()) continue;
    if (masters) {
      // Only the staff's own characters count as game masters on line.
      const int32_t id = KnownPlayerIdOfName(name);
      // Both 100 and 300 pass. A name without a known player, which SchoolRoster recognises by an
      // id below 0, fails the lower bound as well.
      if (id < 100 || id > 300) continue;
    }
    W.AddLine(name);
  }
  W.ShowChoice(kMarnListMode);
}

// The payload starts with the hull kind and the ship's name, followed by three-byte records for
// the equipment. The two buttons are set up only when the whole payload could be read, since every
// failure on the way throws.
void ShipForSale(TMarn_Form& W, TListPayload& P) {
  Begin(W, 350, 45, 335, 436, "seaf06");
  W.FTitleColor = kCyan;
  W.FTitleY = 46;
  Heading1(W, GBK("船上装备"), kYellow, 48);
  Heading2(W, GBK("耐久度"), kYellow, 232);
  Rows(W, kWhite, 46, false);
  if (W.FScrollBar) W.FScrollBar->SetBounds(297, 140, 15, 309);
  uint8_t kind = 0;
  std::string shipName;
  if (P.Byte(kind) && P.Name(shipName)) {
    // A ship of a kind outside the eight hulls is no ship to buy: the message
    // ends and the list stays hidden.
    if (kind < 1 || kind > 8)
      throw vd::RangeError(vd::Format("list 181/107: ship kind %d outside 1..8", static_cast<int>(kind)));
    // Kinds count from 1 and the name table from 0, so kind 8 reads entry 7. The range check above
    // has to stay in front of this line.
    W.FTitle = PadRight(HullKindNames()[kind - 1], 14) + shipName;
    while (!P.AtEnd() && !W.LinesFull()) {
      uint8_t part = 0, durability = 0;
      // The first byte of each record is passed over; the second picks the part and the third is
      // its durability.
      if (!P.Skip(1) || !P.Byte(part) || !P.Byte(durability)) CutRecord(181, 107, W.FLines.size());
      // Without the main form the name is empty, and PadRight turns it into 25 blanks, so the
      // durability still stands in its column.
      const std::string partName = vr_MainSelForm ? vr_MainSelForm->ShipItemName(part) : std::string();
      W.AddLine(PadRight(partName, 25) + PadLeft(std::to_string(durability), 4));
    }
  } else {
    // Reached when the kind or the ship's name cannot be read. CutRecord does not return, so
    // ShowChoice below always has a title to show.
    CutRecord(181, 107, 0);
  }
  W.ShowChoice(kMarnListMode);
  HideCloseButton(W);
  ShowButton(W, true, 80, 385, [&W] { ShipBuyConfirm(W); });
  ShowButton(W, false, 200, 385, [&W] { ShipBuyCancel(W); });
}

// School members (sub 46) or apprentices (sub 47).
void SchoolMembers(TMarn_Form& W, TListPayload& P, uint8_t Sub) {
  const bool apprentices = Sub == 47;
  Begin(W, 150, 50, 570, 449, "lote06");
  Title(W, apprentices ? GBK("门派见习生名单") : GBK("门派成员名单"), kDarkGrey, true);
  W.FTitleY = 24;
  Heading1(W, GBK("姓名            师承师父            ") + SchoolDutyNames()[0], kYellow, 64);
  W.FHeadY = 55;
  Rows(W, kWhite, 30, true);
  if (apprentices) {
    // Apprentice rows need the player's id when one is picked, so only this branch fills FValues
    // below; member rows are handed on by index alone.
    W.FCloseOnChoose = false;
    W.OnChoose = [&W](int32_t i) { TraineeExpelChoose(W, i); };
  } else {
    W.OnChoose = [&W](int32_t i) { WhisperToMember(W, i); };
  }
  while (!P.AtEnd() && !W.LinesFull()) {
    int32_t id = 0;
    std::string master;
    uint8_t full = 0;
    // The whole record is read before any test can skip it, so a skipped record still leaves the
    // payload at the start of the next one.
    if (!P.Int(id) || !P.Name(master) || !P.Byte(full)) CutRecord(185, Sub, W.FLines.size());
    Tvr_Player* player = KnownPlayer(id);
    // Name and title come from the known player, not from the payload, so an id that is not known
    // here gives no row.
    if (!player) continue;
    const std::string head = PadRight(player->GetName(), 20) + PadRight(master, 20) + player->GetSchoolTitle();
    if (apprentices) {
      // A nonzero flag marks a full member, who has no place among the apprentices. The member
      // list keeps both kinds and marks those with a zero flag.
      if (full != 0) continue;
      W.AddLine(head);
      // Pushed right after its line, so row i and FValues[i] belong to the same player even when
      // records in between were skipped.
      W.FValues.push_back(id);
    } else {
      W.AddLine(full == 0 ? head + GBK("(见习生)") : head);
    }
  }
  W.ShowChoice(kMarnListMode);
}

// Works on fixed records, each cut out of the payload before its fields are read. A cut payload is
// only logged here, and the rows read so far are still shown.
void SchoolRoster(TMarn_Form& W, TListPayload& P) {
  Begin(W, 285, 85, 295, 326, "cwugon2");
  Title(W, GBK("门派人员清单"), kDarkGrey, true);
  W.FTitleY = 24;
  Heading1(W, GBK("姓名          ") + SchoolDutyNames()[0], kBlue, 64);
  W.FHeadY = 55;
  Heading2(W, GBK("(※见习生)"), kWhite, 176);
  W.FNoteY = 72;
  Rows(W, kDarkGrey, 30, true);
  W.OnChoose = [&W](int32_t i) { WhisperToMember(W, i); };
  W.OnHoverLine = [&W](int32_t i) { ShowMemberOnline(W, i); };
  // The two leading bytes are not used. If they are missing, the loop does not start, the cut is
  // logged with 0 rows and an empty list appears.
  bool ok = P.Skip(2);
  int32_t number = 0;
  while (ok && !P.AtEnd() && !W.LinesFull()) {
    TListPayload r(std::string{});
    std::string name, title;
    uint8_t full = 0;
    // The 27 bytes add up when each short text takes a length byte besides its room: 17 for the
    // name, 9 for the title and 1 for the flag.
    if (!P.Record(27, r) || !r.ShortText(16, name) || !r.ShortText(8, title) || !r.Byte(full)) {
      ok = false;
      break;
    }
    ++number;
    W.AddLine(PadRight(name, 18) + title + (full == 0 ? GBK("(※)") : std::string()));
    // FValues holds the 1-based numbers of the rows whose player is known, not one entry per row:
    // with three rows and the second unknown it becomes 1, 3.
    if (KnownPlayerIdOfName(name) >= 0) W.FValues.push_back(number);
  }
  if (!ok) NoteCutPayload(191, 8, W.FLines.size());
  W.ShowChoice(kMarnListMode);
}

// One goods entry, kept until all are read so that they can be sorted. Key is built from the four
// numbers and serves only as the sort order.
struct TGoodsRecord {
  uint16_t ItemId = 0, Extra = 0, Quantity = 0;
  uint8_t Durability = 0;
  std::string Key;
};

// Runs in three steps: read all records, sort them, then add the lines. Line order therefore does
// not depend on the order in the payload.
void SchoolGoods(TMarn_Form& W, TListPayload& P) {
  Begin(W, 340, 85, 411, 368, "get003");
  Title(W, GBK("按右键可输入数量"), kOrange, false);
  W.FTitleY = 22;
  Rows(W, kWhite, 45, true);
  W.FCloseOnChoose = false;
  W.FCloseOnRightChoose = false;
  GoodsScrollBar(W);
  W.OnHoverLine = [&W](int32_t i) { ShowLineItemTip(W, i); };
  // Only an officer of the own school gets the two pick handlers; others can still hover over a
  // line for its item tip.
  if (OwnSchoolOfficer()) {
    W.OnChoose = [&W](int32_t i) { SectGoodsTakeOne(W, i); };
    W.OnRightChoose = [&W](int32_t i) { SectGoodsAskCount(W, i); };
  }
  uint16_t count = 0;
  std::vector<TGoodsRecord> goods;
  // If the count itself cannot be read, ok is false, the loop is skipped and the cut is noted with
  // 0 records.
  bool ok = P.Word(count);
  for (uint32_t i = 0; ok && i < count; ++i) {
    TGoodsRecord g;
    ok = P.Word(g.ItemId) && P.Word(g.Extra) && P.Byte(g.Durability) && P.Word(g.Quantity);
    if (!ok) break;
    // The widths fit the largest values, 65535 and 255, so all keys have 18 digits and comparing
    // them as text equals comparing the numbers in turn. Item 46012, extra 7, durability 100 and
    // quantity 3 give "460120000710000003".
    g.Key = ZeroPadded(g.ItemId, 5) + ZeroPadded(g.Extra, 5) + ZeroPadded(g.Durability, 3) + ZeroPadded(g.Quantity, 5);
    goods.push_back(std::move(g));
  }
  if (!ok) NoteCutPayload(191, 17, goods.size());
  std::stable_sort(goods.begin(), goods.end(),
                   [](const TGoodsRecord& a, const TGoodsRecord& b) { return a.Key < b.Key; });
  for (const TGoodsRecord& g : goods) {
    // The line limit applies after sorting, so when the goods do not all fit, those with the
    // highest keys are left out.
    if (W.LinesFull()) break;
    W.AddLine(PadRight(ListItemName(g.ItemId), 20) + "X " + std::to_string(g.Quantity));
    // Each line gets one text and one quantity at its own index. The text is unpadded, as in
    // "46012@7@100", and leaves out the quantity, which goes into FValues.
    W.FValueTexts.push_back(std::to_string(g.ItemId) + "@" + std::to_string(g.Extra) + "@" +
                            std::to_string(g.Durability));
    W.FValues.push_back(g.Quantity);
  }
  W.ShowChoice(kMarnListMode);
}

// The empty text for other kinds is padded to 20 blanks by AmnestyChoice, so the minutes keep
// their column.
std::string PunishmentText(uint8_t Kind) {
  switch (Kind) {
    case 1:
      return GBK("关监狱");
    case 2:
      return GBK("无法学习武功");
    case 3:
      return GBK("无法使用门频");
    default:
      return {};  // a kind this client does not know: an empty column
  }
}

void AmnestyChoice(TMarn_Form& W, TListPayload& P) {
  Begin(W, 175, 85, 500, 379, "sghost01");
  Title(W, GBK("请选择要特赦的人"), kDarkGrey, true);
  Heading1(W, GBK("姓名           处罚项目          尚余时间"), kYellow, 64);
  Rows(W, kWhite, 15, true);
  W.FCloseOnChoose = false;
  W.OnChoose = [&W](int32_t i) { AskPardon(W, i); };
  bool ok = P.Skip(2);
  while (ok && !P.AtEnd() && !W.LinesFull()) {
    TListPayload r(std::string{});
    int32_t id = 0;
    std::string name;
    uint8_t kind = 0, minutes = 0;
    // The field order is the record layout: 4 bytes of id, 17 of name, then one each for kind and
    // minutes, 23 in all. The first failing read ends the chain and the loop.
    ok = P.Record(23, r) && r.Int(id) && r.ShortText(16, name) && r.Byte(kind) && r.Byte(minutes);
    if (!ok) break;
    W.AddLine(PadRight(name, 20) + PadRight(PunishmentText(kind), 20) + PadRight(std::to_string(minutes), 4) +
              GBK("分"));
    // Stored at the same index as its line, because the pick handler gets only a row index.
    W.FValues.push_back(id);
  }
  if (!ok) NoteCutPayload(191, 24, W.FLines.size());
  W.ShowChoice(kMarnListMode);
}

void WarningBlacklist(TMarn_Form& W, TListPayload& P) {
  Begin(W, 175, 85, 500, 379, "sghost01");
  Title(W, GBK("门派警告黑名单"), kDarkGrey, true);
  W.FTitleY = 20;
  Heading1(W, GBK("姓名           警告函数量        同意开除票数 /"), kYellow, 64);
  W.FHeadY = 50;
  Heading2(W, GBK("      师辈们本日最高上线人数"), kYellow, 250);
  W.FNoteY = 70;
  Rows(W, kWhite, 15, true);
  W.FCloseOnChoose = false;
  W.OnChoose = [&W](int32_t i) { ExpelVoteChoose(W, i); };
  uint16_t highest = 0;
  // The highest number on line comes once, ahead of the records, and is repeated in each row as
  // the second half of the vote column.
  bool ok = P.Word(highest) && P.Skip(2);
  while (ok && !P.AtEnd() && !W.LinesFull()) {
    TListPayload r(std::string{});
    int32_t id = 0;
    std::string name;
    uint8_t letters = 0, mayVote = 0;
    uint16_t votes = 0;
    ok = P.Record(25, r) && r.Int(id) && r.ShortText(16, name) && r.Byte(letters) && r.Word(votes) && r.Byte(mayVote);
    if (!ok) break;
    // With 3 votes and a highest number of 12 the last column reads "     3/12": the votes are
    // right-aligned to 6, the number after the slash is not padded.
    W.AddLine(PadRight(name, 20) + std::string(7, ' ') + PadRight(std::to_string(letters), 13) +
              PadLeft(std::to_string(votes), 6) + "/" + std::to_string(highest));
    W.FValues.push_back(id);
    // Grows in step with FValues, so row i has both an id and a "1" or "0" telling whether the
    // vote flag was set.
    W.FValueTexts.push_back(mayVote != 0 ? "1" : "0");
  }
  if (!ok) NoteCutPayload(191, 43, W.FLines.size());
  W.ShowChoice(kMarnListMode);
}

// Joins the names of the set bits, lowest bit first. Bits of 5 (binary 101) gives entries 0 and 2
// with a comma between them; bits 5 to 7 are ignored, and 0 gives an empty text.
std::string PunishmentReasons(uint8_t Bits) {
  const std::array<std::string, 5>& reasons = SchoolOffenceNames();
  std::string text;
  for (int b = 0; b < 5; ++b) {
    if (!(Bits & (1u << b))) continue;
    if (!text.empty()) text += ",";
    text += reasons[static_cast<size_t>(b)];
  }
  return text;
}

void PunishmentList(TMarn_Form& W, TListPayload& P) {
  Begin(W, 175, 85, 500, 379, "sghost01");
  Title(W, GBK("将被处罚的名单"), kDarkGrey, true);
  Heading1(W, GBK("姓名            处罚项目"), kYellow, 68);
  Rows(W, kWhite, 20, false);
  if (W.FScrollBar) W.FScrollBar->SetBounds(475, 70, 15, 269);
  bool ok = P.Skip(2);
  while (ok && !P.AtEnd() && !W.LinesFull()) {
    TListPayload r(std::string{});
    std::string name;
    uint8_t bits = 0;
    // The first 4 bytes of the 22-byte record are passed over, as these rows cannot be picked and
    // carry no value.
    ok = P.Record(22, r) && r.Skip(4) && r.ShortText(16, name) && r.Byte(bits);
    if (!ok) break;
    W.AddLine(PadRight(name, 18) + PunishmentReasons(bits));
  }
  if (!ok) NoteCutPayload(191, 49, W.FLines.size());
  W.ShowChoice(kMarnListMode);
  HideCloseButton(W);
  ShowButton(W, true, 170, 330, [&W] { PunishListConfirm(W); });
  ShowButton(W, false, 290, 330, [&W] { W.CloseChoice(); });
}

// The payload is two date values. Each is added as soon as it is read, so a payload that ends
// after the first still shows the start date.
void PregnancyDates(TMarn_Form& W, TListPayload& P) {
  Begin(W, 300, 180, 264, 180, "cwugon7");
  Rows(W, kBlue, 15, false);
  double start = 0, birth = 0;
  if (P.Double(start)) {
    W.AddLine(GBK("怀孕开始的时间_"));
    W.AddLine(ListDateText(start));
    if (P.Double(birth)) {
      W.AddLine("");
      W.AddLine(GBK("预产期_"));
      W.AddLine(ListDateText(birth));
    }
  }
  // A full message makes five lines, two for the start and three for the birth; 0 or 2 lines mean
  // a failed read. A date out of range still adds its line, though an empty one.
  if (W.FLines.size() < 5) NoteCutPayload(191, 63, W.FLines.size());
  W.ShowChoice(kMarnTextMode);
  W.SetTextTop(20);
}

// Needs nothing from the payload: the three rows are fixed, and the handler gets the index of the
// one picked.
void GuardianChoice(TMarn_Form& W) {
  Begin(W, 290, 130, 274, 184, "cwugon1");
  Title(W, GBK("设定监护人"), kDarkGrey, true);
  W.FLineColor = kBlue;
  W.OnChoose = [](int32_t i) { ChildGuardianChoose(i); };
  for (const std::string& row : {GBK("1.父亲"), GBK("2.母亲"), GBK("3.系统")}) W.AddLine(row);
  W.ShowChoice(kMarnTextMode);
  HideCloseButton(W);
}

}  // namespace

// Picks the fill function by code and, for 181, 185 and 191, by sub as well. A pair that is not
// listed returns before the window is touched, so what it showed before stays.
void FillServerList(TMarn_Form& W, uint8_t Code, uint8_t Sub, const std::string& Payload) {
  TListPayload p(Payload);
  switch (Code) {
    case 115:
      BountyList(W, p);
      return;
    case 121:
    case 144:
      NameList(W, p, Code);
      return;
    case 181:
      if (Sub == 107) ShipForSale(W, p);
      return;
    case 185:
      // Tested before the pending mode is reset, so another sub does not end the command panel's
      // wait.
      if (Sub != 46 && Sub != 47) return;
      // The command panel waited for this list; it is answered now.
      if (vr_CommandForm) vr_CommandForm->FPendingMode = 0;
      SchoolMembers(W, p, Sub);
      return;
    case 191:
      switch (Sub) {
        case 8:
          SchoolRoster(W, p);
          return;
        case 17:
          SchoolGoods(W, p);
          return;
        case 24:
          AmnestyChoice(W, p);
          return;
        case 43:
          WarningBlacklist(W, p);
          return;
        case 49:
          PunishmentList(W, p);
          return;
        case 63:
          PregnancyDates(W, p);
          return;
        case 64:
          GuardianChoice(W);
          return;
        default:
          return;
      }
    default:
      return;
  }
}

// Entry point for list messages: the code decides between the client's own lists and those read
// from a payload. Without a choice window the message is dropped.
void FillListWindow(uint8_t Code, uint8_t Sub, const std::string& Payload) {
  if (!vr_MarnForm) return;
  if (Code == kClientListCode)
    FillClientList(*vr_MarnForm, Sub, Payload);
  else
    FillServerList(*vr_MarnForm, Code, Sub, Payload);
}

// -- Row text helpers ---------------------------------------------------------------------

std::string PadRight(const std::string& Text, size_t Width) {
  // Width counts bytes, so a two-byte GBK character uses two. A longer text is returned uncut and
  // pushes later columns to the right; the comparison also keeps the unsigned subtraction from
  // wrapping.
  return Text.size() >= Width ? Text : Text + std::string(Width - Text.size(), ' ');
}

// Right-aligns, mainly for numbers: "42" with width 4 becomes two blanks and "42". Longer text is
// returned whole.
std::string PadLeft(const std::string& Text, size_t Width) {
  return Text.size() >= Width ? Text : std::string(Width - Text.size(), ' ') + Text;
}

// The precision sets the least number of digits: 7 with 5 digits gives "00007". A value with more
// digits is printed in full, so callers that need equal lengths must choose enough.
std::string ZeroPadded(int64_t Value, int32_t Digits) {
  return vd::Format("%.*lld", static_cast<int>(Digits), static_cast<long long>(Value));
}

std::string ListDateText(double DateTime) {
  // Checked before decoding; callers get an empty text for a date outside the range.
  if (!platform::DateTimeInRange(DateTime)) return {};
  const platform::LocalTime t = platform::DecodeDateTime(DateTime);
  // Only the year and the time are padded, so a date reads like "2024/3/7 , 09:05:00".
  return vd::Format("%04d/%d/%d , %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
}
