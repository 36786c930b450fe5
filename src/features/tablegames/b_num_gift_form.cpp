/*
 * Builds the prize window and turns the replies to its queries into lines of FTextList.
 * BuildPeriodList sizes FDraws and FPeriodTotals and asks for the draws, which SetDrawRecords
 * fills in. QueryClick keeps the chosen row in FSelIndex and zeroes FHits. Replies are printed as
 * they arrive: ShowTickets lists the player's groups and adds their hits to FHits, or stores the
 * first-prize winners and prints the draw. ShowPrizes works out amounts from FHits, so the ticket
 * lists have to come before it. ClaimClick leads through a chooser to ClaimKindChosen, which fills
 * the exchange window.
 */
#include "features/tablegames/b_num_gift_form.h"

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "features/events/sivo_lotto2.h"
#include "features/tablegames/b_lottery_lines.h"
#include "features/tablegames/b_select_num_form.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/plain_pic.h"
#include "ui/b_choose_form.h"
#include "ui/b_combo_box.h"
#include "ui/b_list_box.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"

namespace num_gift_detail {

using namespace lottery_lines;

constexpr size_t kPeriodsShown = 4;
constexpr uint32_t kCommonPrize = 2000;

void GiftNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The kind's name inside "您所购买的…中奖情形：".
std::string TicketKindName(uint8_t Kind) {
  switch (Kind) {
    case 1:
      return GBK("玩家选号");
    case 2:
      return GBK("电脑选号");
    case 3:
      return GBK("连碰包牌");
    case 4:
      return GBK("聪明包牌");
    // ShowTickets lets only kinds 1..5 through to AddHits, so this case stands for kind 5.
    default:
      return GBK("组合包牌");
  }
}

// Takes eight 32-bit counts, 32 bytes in all. Both callers ask the reader for those bytes
// beforehand.
LotteryHitCounts ReadHitCounts(TPayloadReader& In) {
  LotteryHitCounts hits{};
  for (uint32_t& h : hits) h = In.UInt32();
  return hits;
}

// (P div W) × H, 0 without winners; the product wraps as 64-bit values do.
int64_t TierAmount(int64_t Pool, uint32_t Winners, uint32_t Hits) {
  if (Winners == 0) return 0;
  // The division comes first and drops the remainder: a pool of 1,000,000 with 3 winners and 2
  // hits gives 333,333 × 2 = 666,666. Multiplying unsigned keeps an overflow defined.
  return static_cast<int64_t>(static_cast<uint64_t>(Pool / Winners) * Hits);
}

// The two elixirs of the special period's first prize are items of the
// game world the client does not name: numbered stand-ins.
const char* const kSpecialFirstPrizeItems = "丹药1,丹药2X";

}  // namespace num_gift_detail

using namespace num_gift_detail;

TB_Num_Gift_Form& TB_Num_Gift_Form::EnsureCreated() {
  if (!vr_NumGiftForm) {
    // The constructor already sends the request for the draws, while vr_NumGiftForm is still null;
    // the pointer is set once it returns.
    vr_NumGiftForm = new TB_Num_Gift_Form();
    if (MenuHandler) MenuHandler->RegisterForm(vr_NumGiftForm);
  }
  return *vr_NumGiftForm;
}

void TB_Num_Gift_Form::CloseAndFree() {
  TB_Num_Gift_Form* form = vr_NumGiftForm;
  if (!form) return;
  // Cleared first, so the claim callback finds no window from here on and EnsureCreated would make
  // a new one.
  vr_NumGiftForm = nullptr;
  // Releases the NPC command that opened the window, when one did.
  form->Close();
  if (MenuHandler) {
    MenuHandler->SetModal(false, form);
    // The close button's handler belongs to this form, so the freeing is queued instead of being
    // done under the running call.
    MenuHandler->QueueFree(form);
  } else {
    delete form;
  }
}

TB_Num_Gift_Form::TB_Num_Gift_Form() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(300, 50, 317, 449);
  Picture = c.PictureId("lote04");
  const bool simplified = IsSimplifiedChinese(false);
  FQueryButton = MakeChild<Tvr_Button>(this);
  FQueryButton->SetBounds(40, 63, 86, 30);
  FQueryButton->Picture = c.PictureId(simplified ? "lote12s" : "lote12");
  FQueryButton->OnClick = [this] { QueryClick(); };
  FClaimButton = MakeChild<Tvr_Button>(this);
  FClaimButton->SetBounds(190, 63, 86, 30);
  FClaimButton->Picture = c.PictureId(simplified ? "lote11s" : "lote11");
  FClaimButton->OnClick = [this] { ClaimClick(); };
  FCloseButton = MakeChild<Tvr_Button>(this);
  FCloseButton->SetBounds(292, 9, 16, 16);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetCursorKind(9);
  FCloseButton->OnClick = [this] { CloseClick(); };
  FPeriodLabel = MakeChild<Tvr_Label>(this);
  FPeriodLabel->SetAutoSize(false);
  FPeriodLabel->SetBounds(55, 25, 40, 20);
  FPeriodLabel->SetFontColor(2113);
  FPeriodLabel->SetBackColor(0);
  FPeriodLabel->SetCaption(GBK("期数"));
  FTextList = MakeChild<TB_ListBox>(this);
  FTextList->MoveTo(29, 103);
  FPeriodBox = MakeChild<TB_ComboBox>(this);
  FPeriodBox->MoveBy(100, 20);
  // Comes last because it fills FPeriodBox, which has to exist by then.
  BuildPeriodList();
}

TB_Num_Gift_Form::~TB_Num_Gift_Form() {
  // CloseAndFree has already cleared the pointer, and by the time a queued form is freed it may
  // belong to a newer window, which must keep it.
  if (vr_NumGiftForm == this) vr_NumGiftForm = nullptr;
}

void TB_Num_Gift_Form::BuildPeriodList() {
  const TB_SelectNumForm& ticket = TB_SelectNumForm::EnsureCreated();
  const int32_t onSale = ticket.FPeriod;
  const int32_t first = onSale > 3 ? onSale - 3 : 1;
  if (onSale < first) {
    // Reached when the period is 0 or below: the box gets a single entry and FDraws stays empty.
    FPeriodBox->AddItem("1");
    return;
  }
  for (int32_t p = first; p <= onSale; ++p) FPeriodBox->AddItem(std::to_string(p));
  if (ticket.FSaleClosed > 1) return;
  const int32_t last = ticket.FSaleClosed == 0 ? onSale - 1 : onSale;
  const size_t drawn = static_cast<size_t>(last - first + 1);
  // Sized before the request goes out, because SetDrawRecords refuses a reply whose count differs
  // from this size.
  FDraws.assign(drawn, LotteryDrawRecord{});
  FPeriodTotals.assign(drawn, LotteryHitCounts{});
  if (vr_MsgSender) vr_MsgSender->SendCmd162_26(first, last);
  static_assert(kPeriodsShown == 4);
}

void TB_Num_Gift_Form::AddLine(const std::string& Text) {
  FTextList->AddItem(Text);
}

int32_t TB_Num_Gift_Form::ChosenPeriod() const {
  return FPeriodBox->IndexOf(FPeriodBox->GetText());
}

void TB_Num_Gift_Form::SetDrawRecords(uint16_t Count, const std::string& Records) {
  if (Count != FDraws.size()) {
    WriteErrorLog("lottery prize window: " + std::to_string(Count) + " draws for " + std::to_string(FDraws.size()) +
                  " periods, ignored");
    return;
  }
  TPayloadReader in(Records);
  // The whole reply is asked for before any record is overwritten. Three periods take 3 × 39 = 117
  // bytes: first all the draws at 7 bytes each, then all the totals at 32.
  in.Need(Count * (7 + 32));
  for (LotteryDrawRecord& d : FDraws)
    for (uint8_t& n : d) n = in.Byte();
  for (LotteryHitCounts& t : FPeriodTotals) t = ReadHitCounts(in);
}

void TB_Num_Gift_Form::AddHits(uint8_t Kind, const LotteryHitCounts& Hits) {
  AddLine(GBK("您所购买的") + TicketKindName(Kind) + GBK("中奖情形："));
  AddLine(GBK("头奖 x") + std::to_string(Hits[6]));
  AddLine(GBK("二奖 x") + std::to_string(Hits[7]));
  AddLine(GBK("三奖 x") + std::to_string(Hits[5]));
  AddLine(GBK("四奖 x") + std::to_string(Hits[4]));
  AddLine(GBK("普奖 x") + std::to_string(Hits[3]));
  // All eight classes are summed, though only five are printed. The sum runs over every ticket
  // kind since QueryClick last zeroed it.
  for (size_t i = 0; i < FHits.size(); ++i) FHits[i] += Hits[i];
  AddLine("");
}

void TB_Num_Gift_Form::ShowTickets(uint16_t, uint8_t Kind, uint16_t Count, const std::string& Records) {
  if (Kind == 6) {
    TPayloadReader in(Records);
    // Ten records of 19 bytes: one length byte, 16 name bytes and a 16-bit group count.
    in.Need(kWinnerRecords * kWinnerRecordSize);
    // Read into a local array, so a record that throws leaves the stored winners as they were.
    std::array<LotteryWinnerRecord, kWinnerRecords> winners{};
    for (LotteryWinnerRecord& w : winners) {
      const uint8_t length = in.Byte();
      if (length > 16) throw vd::RangeError("lottery winner name of " + std::to_string(length) + " bytes");
      // The name field takes its 16 bytes whatever the length; a length of 5 keeps the first five
      // and still leaves the reader at the group count.
      w.Name = in.Text(16).substr(0, length);
      w.Groups = in.UInt16();
    }
    FFirstPrizeWinners = winners;
    // The draw is printed only now, since its text includes the winners just stored.
    ShowDrawResult();
    return;
  }
  if (Kind < 1 || Kind > 5) return;
  AddLine(TicketHeader(Kind) + std::to_string(Count) + GBK("组_"));
  if (Count == 0) {
    AddLine("");
    return;
  }
  const size_t size = TicketRecordSize(Kind);
  TPayloadReader in(Records);
  for (uint16_t g = 0; g < Count; ++g) {
    // A list that runs short ends here; its hits are not counted.
    if (!in.Has(size)) return;
    const std::string rec = in.Text(size);
    const std::string index = std::to_string(g + 1);
    std::vector<std::string> lines;
    if (Kind <= 2) {
      // Zero bytes are kept here and would show as "00", so a pick always prints six numbers on
      // one line.
      AppendNumberLines(lines, FieldNumbers(rec, 0, 6, kEveryByte), kNoBreak, kNoBreak, kLastLineClosed);
    } else if (Kind == 3) {
      const auto nums = FieldNumbers(rec, 0, 49, kUpToZero);
      lines.push_back(GBK("第") + index + GBK("组有") + std::to_string(nums.size()) + GBK("个数字："));
      // Breaks after every eighth number: 20 numbers give lines of 8, 8 and 4.
      AppendNumberLines(lines, nums, 8, 8, kLastLineClosed);
    } else if (Kind == 4) {
      // Five priority bytes come first and 48 others follow. Zeros are skipped wherever they
      // stand, so a gap does not end either field.
      const auto priority = FieldNumbers(rec, 0, 5, kNonZero);
      const auto others = FieldNumbers(rec, 5, 48, kNonZero);
      lines.push_back(GBK("第") + index + GBK("组号码："));
      lines.push_back(GBK("优先使用的号码数：") + std::to_string(priority.size()));
      AppendNumberLines(lines, priority, kNoBreak, kNoBreak, kLastLineClosed);
      lines.push_back(GBK("其他可使用的号码数：") + std::to_string(others.size()));
      // The first line takes nine numbers and later ones eight: 20 numbers give lines of 9, 8 and
      // 3.
      AppendNumberLines(lines, others, 9, 8, kLastLineClosed);
      lines.emplace_back();
    } else if (Kind == 5) {
      const auto first = FieldNumbers(rec, 2, 96, kUpToZero);
      const auto second = FieldNumbers(rec, 50, 48, kUpToZero);
      lines.push_back(GBK("第") + index + GBK("组号码："));
      lines.push_back(GBK("第一组数字数:") + std::to_string(first.size()) + GBK("个:"));
      lines.push_back(GBK("第一组数字使用数:") + std::to_string(static_cast<uint8_t>(rec[0])));
      AppendNumberLines(lines, first, 9, 8, kLastLineClosed);
      lines.push_back(GBK("第二组数字数:") + std::to_string(second.size()) + GBK("个:"));
      AppendNumberLines(lines, second, 9, 8, kLastLineClosed);
      lines.emplace_back();
    }
    for (const std::string& l : lines) AddLine(l);
  }
  // The hit counts stand once, behind the last record. Without them the groups stay listed and
  // FHits is unchanged.
  if (!in.Has(32)) return;
  AddHits(Kind, ReadHitCounts(in));
}

void TB_Num_Gift_Form::ShowDrawResult() {
  // FSelIndex is a row of the period box, which can hold one row more than FDraws: with periods
  // 7..10 listed and 10 still on sale, row 3 has no draw and nothing is printed.
  if (FSelIndex < 0 || static_cast<size_t>(FSelIndex) >= FDraws.size()) return;
  const std::string period = FPeriodBox->GetItem(FSelIndex);
  const LotteryDrawRecord& d = FDraws[static_cast<size_t>(FSelIndex)];
  const LotteryHitCounts& t = FPeriodTotals[static_cast<size_t>(FSelIndex)];
  AddLine(GBK("第") + period + GBK("期的开奖号码："));
  std::string numbers;
  for (size_t i = 0; i < 6; ++i) numbers += TwoDigits(d[i]) + ",";
  AddLine(numbers + GBK("特别号:") + TwoDigits(d[6]));
  AddLine("");
  AddLine(GBK("第") + period + GBK("期所有玩家中奖总组数："));
  AddLine(GBK("头奖：共") + std::to_string(t[6]) + GBK("组_"));
  for (const LotteryWinnerRecord& w : FFirstPrizeWinners)
    if (!w.Name.empty()) AddLine(GBK("由") + w.Name + GBK("获得") + std::to_string(w.Groups) + GBK("组_"));
  AddLine(GBK("二奖：共") + std::to_string(t[7]) + GBK("组_"));
  AddLine(GBK("三奖：共") + std::to_string(t[5]) + GBK("组_"));
  AddLine(GBK("四奖：共") + std::to_string(t[4]) + GBK("组_"));
  AddLine(GBK("普奖：共") + std::to_string(t[3]) + GBK("组_"));
  AddLine("");
}

// Prints one of two reports. A positive total gives that total and the four pools and stops;
// otherwise the pools are followed by what the player won, taken from the hits gathered in FHits.
void TB_Num_Gift_Form::ShowPrizes(uint16_t Period, const std::string& Data) {
  TPayloadReader in(Data);
  // 56 bytes are the 8-byte total and four tiers of 12, each a 64-bit pool with a 32-bit winner
  // count.
  in.Need(kPrizeDataSize);
  const int64_t total = in.Int64();
  std::array<int64_t, 4> pools{};
  std::array<uint32_t, 4> winners{};
  for (size_t t = 0; t < 4; ++t) {
    pools[t] = in.Int64();
    winners[t] = in.UInt32();
  }
  if (total > 0) {
    AddLine(GBK("总奖金：") + std::to_string(total));
    AddLine(GBK("上期累积奖金如下："));
    AddLine(GBK("头奖：共：") + std::to_string(pools[0]));
    AddLine(GBK("二奖：共：") + std::to_string(pools[1]));
    AddLine(GBK("三奖：共：") + std::to_string(pools[2]));
    AddLine(GBK("四奖：共：") + std::to_string(pools[3]));
    return;
  }
  AddLine(GBK("本期乐透总彩金分布:"));
  AddLine(GBK("头奖:") + std::to_string(pools[0]) + GBK("元"));
  AddLine(GBK("二奖:") + std::to_string(pools[1]) + GBK("元"));
  AddLine(GBK("三奖:") + std::to_string(pools[2]) + GBK("元"));
  AddLine(GBK("四奖:") + std::to_string(pools[3]) + GBK("元"));
  AddLine("");
  AddLine(GBK("您各奖所中的数量："));
  // Puts the hit classes into tier order, so that index t means the same tier in pools, winners,
  // hits and amounts. The fifth entry, the common prize, has no pool.
  const std::array<uint32_t, 5> hits{FHits[6], FHits[7], FHits[5], FHits[4], FHits[3]};
  std::array<int64_t, 4> amounts{};
  for (size_t t = 0; t < 4; ++t) amounts[t] = TierAmount(pools[t], winners[t], hits[t]);
  // A fixed sum per hit, so 3 hits make 6000; widened to 64 bits before multiplying.
  const std::string common = std::to_string(static_cast<uint64_t>(hits[4]) * kCommonPrize);
  const bool special = vr_StageCtrl && Period == vr_StageCtrl->FLotteryPeriod;
  // Number of items won in tier t when each hit brings the given number: 3 second-prize hits at 4
  // items give "12".
  auto count = [&](size_t t, uint64_t times) { return std::to_string(times * hits[t]); };
  if (hits[0]) {
    AddLine(GBK("头奖："));
    if (special) {
      AddLine(platform::Utf8ToGbk(kSpecialFirstPrizeItems) + count(0, 1) + GBK(" 个"));
      AddLine(std::to_string(amounts[0]) + GBK("元"));
    } else {
      AddLine(GBK("晶化钻X") + count(0, 1) + " " + GBK("个") + std::to_string(amounts[0]) + GBK("元"));
    }
    AddLine("");
  }
  if (hits[1]) {
    AddLine(GBK("二奖："));
    if (special) {
      AddLine(GBK("乾坤丹X") + count(1, 4) + GBK("或小孩书包"));
      AddLine(GBK("+乾坤丹X") + count(1, 2) + GBK(" 个") + std::to_string(amounts[1]) + GBK("元"));
    } else {
      AddLine(GBK("神威钻X") + count(1, 2) + GBK(" 个") + std::to_string(amounts[1]) + GBK("元"));
    }
    AddLine("");
  }
  if (hits[2]) {
    AddLine(GBK("三奖："));
    if (special) {
      AddLine(GBK("替身娃娃X") + count(2, 6) + GBK(" 个"));
      AddLine(std::to_string(amounts[2]) + GBK("元"));
    } else {
      AddLine(GBK("替身娃娃X") + count(2, 3) + GBK(" 个") + std::to_string(amounts[2]) + GBK("元"));
    }
    AddLine("");
  }
  if (hits[3]) {
    AddLine(GBK("四奖："));
    AddLine(std::to_string(amounts[3]) + GBK("元"));
    AddLine("");
  }
  if (hits[4]) {
    AddLine(GBK("普奖："));
    AddLine(common + GBK("元"));
    AddLine("");
  }
}

void TB_Num_Gift_Form::QueryClick() {
  const int32_t index = ChosenPeriod();
  if (index < 0) {
    GiftNotice(GBK("请选择期数"));
    return;
  }
  // The ticket lists add to FHits, so without this a second query would count the hits of the
  // first one again.
  FHits.fill(0);
  FSelIndex = index;
  // The conversion cannot meet other text, since BuildPeriodList puts only decimal numbers into
  // the box.
  const int32_t period = std::stoi(FPeriodBox->GetItem(index));
  FTextList->Clear();
  if (!vr_MsgSender) return;
  vr_MsgSender->SendLotteryDrawQuery(period);
  const TB_SelectNumForm* ticket = vr_SelectNumForm;
  if (ticket && (period <= ticket->FPeriod || ticket->FSaleClosed != 0)) vr_MsgSender->SendCmd162_29(period);
}

void TB_Num_Gift_Form::ClaimClick() {
  const int32_t index = ChosenPeriod();
  if (index < 0) {
    GiftNotice(GBK("请选择期数"));
    return;
  }
  const int32_t period = std::stoi(FPeriodBox->GetItem(index));
  const TB_SelectNumForm* ticket = vr_SelectNumForm;
  // Only the period on sale is turned away here, and only while its sale is open; its numbers are
  // not drawn yet.
  if (ticket && period == ticket->FPeriod && ticket->FSaleClosed == 0) {
    GiftNotice(GBK("本期尚未开奖"));
    return;
  }
  TB_ChooseForm* choose = TB_ChooseForm::EnsureCreated();
  if (!choose) return;
  // The callback looks the window up through the global instead of capturing this, because the
  // window may be closed and freed while the chooser is open.
  choose->Open(GBK("请选择兑奖项目"), [](uint8_t Ok, int32_t Index) {
    if (vr_NumGiftForm) vr_NumGiftForm->ClaimKindChosen(Ok != 0, Index);
  });
  // The order of the entries matters: ClaimKindChosen stores the index plus one, so the first five
  // become ticket kinds 1..5 and the last, everything, becomes 6.
  for (const char* entry :
       {"仅兑换自选号码", "仅兑换电脑选号", "仅兑换连碰包牌", "仅兑换聪明包牌", "仅兑换组合包牌", "全部兑换"})
    choose->AddEntry(platform::Utf8ToGbk(entry));
}

void TB_Num_Gift_Form::ClaimKindChosen(bool Ok, int32_t Index) {
  if (!Ok) return;
  if (Index < 0) {
    GiftNotice(GBK("請選擇選項"));
    return;
  }
  FClaimKind = static_cast<uint8_t>(Index + 1);
  // The exchange window is made on the first claim; while it exists, later claims only refill its
  // lists.
  if (!vr_Lotto2) {
    vr_Lotto2 = new TSivo_Lotto2();
    if (MenuHandler) MenuHandler->RegisterForm(vr_Lotto2);
  }
  vr_Lotto2->FillPrizeLists();
}

void TB_Num_Gift_Form::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}
