// The number lottery's ticket window over the real window manager, request
// builder and code-151 handler: picking on the slot rows, the groups each
// kind stands for with their totals, main-thread listing against the worker,
// the refusals, the purchase requests byte for byte, and the messages that
// fill the window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/tablegames/b_select_num_form.h"
#include "platform/code_page.h"
#include "support/pastime_world.h"
#include "support/payload_builder.h"
#include "ui/b_combo_box.h"
#include "ui/b_image.h"
#include "ui/button.h"
#include "ui/label.h"

namespace number_lottery_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

// Numbers onto consecutive slot tags from Tag on.
void PickInto(TB_SelectNumForm& f, int32_t Tag, const std::vector<int>& Numbers) {
  // The starting tag chooses the row: 0 is the main row, 50 the second group of the combo wheel
  // and 100 the priority row of the smart wheel. The numbers take the tags from there on one by
  // one.
  for (int n : Numbers) f.PickNumber(Tag++, static_cast<uint8_t>(n));
}

// Both ends are included, so Span(1, 5) gives five numbers. A start above the end gives an empty
// list.
std::vector<int> Span(int From, int To) {
  std::vector<int> out;
  for (int v = From; v <= To; ++v) out.push_back(v);
  return out;
}

// Frames of the window until the worker has handed over its last group.
void AwaitLotteryWorker(TB_SelectNumForm& f) {
  // Returns at once when the button is already visible, which is the case for a wheel listed on
  // the main thread. The limit keeps a stuck worker from hanging the test.
  for (int i = 0; i < 60000 && !f.FComposeButton->Visible; ++i) {
    if (f.FWorker) f.FWorker->WaitForHandOver(std::chrono::seconds(5));
    f.TakeWorkerGroups();
  }
}

// Joins the group count and the price into one text, so that seven groups read as "7 14000".
std::string Totals(const TB_SelectNumForm& f) {
  return f.FCountTotal->Caption + " " + f.FMoneyTotal->Caption;
}

class NumberLottery : public ::testing::Test {
 protected:
  NumberLottery() : form(TB_SelectNumForm::EnsureCreated()) {}

  // A selection of a wheel kind, composed.
  void Compose(LotteryTicketKind kind, const std::function<void(TB_SelectNumForm&)>& pick) {
    // Setting the kind empties the previous selection, so the rows of a table can follow one
    // another on the same window.
    form.SetKind(kind);
    pick(form);
    form.Compose();
  }
  std::string LastNotice() {
    // Without a notice the answer is an empty string, as back() must not be called on an empty
    // list.
    const auto n = w.NoticeTexts();
    return n.empty() ? std::string() : n.back();
  }

  // Has to stay above form: members are initialised in the order of declaration, and the window is
  // created inside this world.
  vdtest::PastimeWorld w;
  TB_SelectNumForm& form;
};

TEST(NumberLotteryCount, CombinationsAndTheirOrder) {
  struct Row {
    uint8_t n, k;
    uint32_t count;
  };
  // Choosing none counts as 0 here, not as the 1 of mathematics, and so does choosing more than
  // there are. The largest case, 6 out of 49, still fits 32 bits.
  for (const Row& r : std::vector<Row>{{0, 0, 0}, {6, 0, 0}, {5, 6, 0}, {6, 6, 1}, {7, 6, 7}, {12, 6, 924},
                                       {13, 6, 1716}, {14, 4, 1001}, {21, 3, 1330}, {49, 6, 13983816}})
    EXPECT_EQ(CountCombinations(r.n, r.k), r.count) << int(r.n) << " " << int(r.k);

  // Collects the groups until there are as many as asked for. The callback stops the listing by
  // returning false, and the group that reaches the limit is kept because it is stored before the
  // test.
  auto list = [](uint8_t kind, std::vector<uint8_t> nums, std::vector<uint8_t> others, uint8_t k, size_t most) {
    std::vector<LotteryGroup> out;
    ForEachWheelGroup(kind, nums, others, k, [&](const LotteryGroup& g) {
      out.push_back(g);
      return out.size() < most;
    });
    return out;
  };
  // The full wheel leaves the second list and the count unused. The limit of 99 is out of reach,
  // so this checks the complete listing of seven groups.
  EXPECT_EQ(list(tkFullWheel, {1, 2, 3, 4, 5, 6, 7}, {}, 0, 99),
            (std::vector<LotteryGroup>{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 6, 7}, {1, 2, 3, 5, 6, 7},
                                       {1, 2, 4, 5, 6, 7}, {1, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 7}}));
  // The priority number leads the groups shown and five of the others fill the rest, with the last
  // place changing first. The limit cuts the listing off after three.
  EXPECT_EQ(list(tkSmartWheel, {9}, {1, 2, 3, 4, 5, 6, 7}, 0, 3),
            (std::vector<LotteryGroup>{{9, 1, 2, 3, 4, 5}, {9, 1, 2, 3, 4, 6}, {9, 1, 2, 3, 4, 7}}));
  // Two from the first list and the remaining four from the second. The numbers keep the order
  // given, so 30 stays ahead of 20.
  EXPECT_EQ(list(tkComboWheel, {30, 20, 10}, {41, 42, 43, 44, 45}, 2, 2),
            (std::vector<LotteryGroup>{{30, 20, 41, 42, 43, 44}, {30, 20, 41, 42, 43, 45}}));
  EXPECT_EQ(list(tkComboWheel, {7, 3, 5, 1, 2, 4, 6}, {40}, 6, 2),
            (std::vector<LotteryGroup>{{7, 3, 5, 1, 2, 4}, {7, 3, 5, 1, 2, 6}}))
      << "six from the first group alone, in pick order";
  // Six priority numbers leave no place for another number, and the listing then calls back for
  // nothing, not even for the six themselves.
  EXPECT_TRUE(list(tkSmartWheel, {1, 2, 3, 4, 5, 6}, {7, 8}, 0, 9).empty()) << "six priority numbers list nothing";
}

TEST_F(NumberLottery, WheelsListOnTheMainThreadOrHandToTheWorker) {
  struct Row {
    const char* name;
    LotteryTicketKind kind;
    std::function<void(TB_SelectNumForm&)> pick;
    // The totals are computed from the counts of numbers, not from the listed rows, so they are
    // complete even while the list is still empty.
    std::string totalsAtOnce;  // before the worker hands anything over
    bool worker;
    int64_t groups;
    std::string firstRow;
  };
  // In these rows 924 and 990 groups are still listed at once, while 1001 and more go to the
  // worker.
  const std::vector<Row> rows = {
      {"full 6", tkFullWheel, [](auto& f) { PickInto(f, 0, {9, 3, 1, 4, 2, 5}); }, "1 2000", false, 1,
       "01 ,02 ,03 ,04 ,05 ,09"},
      {"full 12", tkFullWheel, [](auto& f) { PickInto(f, 0, Span(1, 12)); }, "924 1848000", false, 924,
       "01 ,02 ,03 ,04 ,05 ,06"},
      {"full 13", tkFullWheel, [](auto& f) { PickInto(f, 0, Span(1, 13)); }, "1716 3432000", true, 1716,
       "01 ,02 ,03 ,04 ,05 ,06"},
      {"smart 2 + 14", tkSmartWheel,
       [](auto& f) {
         // In the smart wheel the main row holds the numbers to leave out. Here 33 are left out
         // and 2 have priority, so 36 to 49 remain. The four free places filled from these 14 give
         // 1001 groups. The list shows the priority numbers sorted, 10 before 20, although 20 was
         // picked first.
         PickInto(f, 100, {20, 10});
         PickInto(f, 0, Span(1, 9));
         // Each call starts at a given tag, so the next span goes on behind the nine numbers
         // already placed, and the one after it at 18.
         PickInto(f, 9, Span(11, 19));
         PickInto(f, 18, Span(21, 35));
       },
       "1001 2002000", true, 1001, "10 ,20 ,36 ,37 ,38 ,39"},
      {"combo 4/5 k 3", tkComboWheel,
       [](auto& f) {
         // Three out of 4 times three out of 5 is 4 * 10 = 40 groups. Unlike the other wheels, the
         // combo wheel lists its numbers in the order picked.
         PickInto(f, 0, {4, 3, 2, 1});
         PickInto(f, 50, {9, 8, 7, 6, 5});
         f.FUseCountBox->SetText("3");
       },
       "40 80000", false, 40, "04 ,03 ,02 ,09 ,08 ,07"},
      {"combo 12/6 k 2", tkComboWheel,
       [](auto& f) {
         // Two out of 12 times four out of 6 is 66 * 15 = 990.
         PickInto(f, 0, Span(1, 12));
         PickInto(f, 50, Span(13, 18));
         f.FUseCountBox->SetText("2");
       },
       "990 1980000", false, 990, "01 ,02 ,13 ,14 ,15 ,16"},
      {"combo 12/7 k 2", tkComboWheel,
       [](auto& f) {
         // One more number in the second group raises this to 66 * 35 = 2310, which moves the work
         // to the worker.
         PickInto(f, 0, Span(1, 12));
         PickInto(f, 50, Span(13, 19));
         f.FUseCountBox->SetText("2");
       },
       "2310 4620000", true, 2310, "01 ,02 ,13 ,14 ,15 ,16"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Compose(r.kind, r.pick);
    EXPECT_EQ(Totals(form), r.totalsAtOnce);
    // This relies on the StopWorker call at the end of the previous row, as a finished worker
    // would otherwise still be there.
    EXPECT_EQ(form.FWorker != nullptr, r.worker);
    EXPECT_EQ(form.FStopButton->Visible, r.worker);
    if (r.worker) {
      EXPECT_EQ(form.FGroups->GroupCount(), 0) << "nothing before the first frame";
      AwaitLotteryWorker(form);
    }
    EXPECT_EQ(form.FGroups->GroupCount(), r.groups);
    // A group costs 2000, and the totals must agree with the rows that really arrived.
    EXPECT_EQ(Totals(form), std::to_string(r.groups) + " " + std::to_string(r.groups * 2000));
    EXPECT_EQ(form.FGroups->RowText(0), r.firstRow);
    EXPECT_TRUE(form.FComposeButton->Visible);
    EXPECT_FALSE(form.FStopButton->Visible);
    form.StopWorker();
  }
}

TEST_F(NumberLottery, AHugeComboWheelShowsItsTotalsBeforeAnyGroup) {
  Compose(tkComboWheel, [](auto& f) {
    PickInto(f, 0, Span(1, 21));
    PickInto(f, 50, Span(22, 42));
    f.FUseCountBox->SetText("3");
  });
  // Three out of 21 is 1330, and 1330 * 1330 = 1768900 groups. The price of 3537800000 is beyond a
  // signed 32-bit number but still fits an unsigned one.
  EXPECT_EQ(Totals(form), "1768900 3537800000");
  EXPECT_EQ(form.FGroups->GroupCount(), 0);
  // The stop comes before a frame has taken anything over, and the worker must be gone all the
  // same.
  form.StopClick();
  EXPECT_EQ(form.FWorker, nullptr);
}

TEST_F(NumberLottery, PickingMovesAndRemovesNumbersAlongTheRows) {
  // The player's own pick refuses a number twice.
  form.SetKind(tkPlayerPick);
  PickInto(form, 0, {5, 6});
  // The refused number leaves its slot at 0. The player's own pick has six fixed places, whereas
  // the wheels keep a list that grows and shrinks.
  form.PickNumber(2, 5);
  EXPECT_EQ(LastNotice(), GBK("这个数字你已经选了"));
  EXPECT_EQ(form.FFirstNums, (std::vector<uint8_t>{5, 6, 0, 0, 0, 0}));

  // Removal from the middle closes the gap; past the end nothing happens.
  form.SetKind(tkFullWheel);
  PickInto(form, 0, {3, 7, 9});
  // One empty slot stays visible behind the last number, to pick the next one into.
  EXPECT_TRUE(form.FFirstSlots[3]->Visible);
  // The number 0 means removal: 9 moves up into the place of 7.
  form.PickNumber(1, 0);
  EXPECT_EQ(form.FFirstNums, (std::vector<uint8_t>{3, 9}));
  // The slot images are cells of 25 pixels in one strip, found by the number itself: 9 starts at
  // 225, and 0 is the empty cell at the left end.
  EXPECT_EQ(form.FFirstSlots[1]->SourceRect, Bounds(25 * 9, 0, 25, 24));
  EXPECT_EQ(form.FFirstSlots[2]->SourceRect, Bounds(0, 0, 25, 24));
  EXPECT_TRUE(form.FFirstSlots[2]->Visible);
  EXPECT_FALSE(form.FFirstSlots[3]->Visible);
  // Only two numbers are left, so tag 5 has nothing to remove and the list stays as it is.
  form.PickNumber(5, 0);
  EXPECT_EQ(form.FFirstNums, (std::vector<uint8_t>{3, 9}));
  form.SelectAllClick();
  EXPECT_EQ(form.FFirstNums.size(), 49u);
  EXPECT_TRUE(form.FFirstSlots[48]->Visible);

  // A number picked in the other row of the smart wheel moves there.
  form.SetKind(tkSmartWheel);
  PickInto(form, 100, {4, 8, 12});
  PickInto(form, 0, {8});
  // In the smart wheel the first list holds the priority numbers and the second those of the main
  // row, the reverse of what the tags 100 and 0 suggest. Taking 8 away closes the gap, so 12 moves
  // into slot 1.
  EXPECT_EQ(form.FFirstNums, (std::vector<uint8_t>{4, 12}));
  EXPECT_EQ(form.FSecondNums, (std::vector<uint8_t>{8}));
  EXPECT_EQ(form.FPrioritySlots[1]->SourceRect, Bounds(25 * 12, 0, 25, 24));
  EXPECT_FALSE(form.FPrioritySlots[3]->Visible);

  // The second group's row follows the first group's rows down.
  form.SetKind(tkComboWheel);
  // An empty first group still takes up one row, which puts the label at 130 + 30.
  EXPECT_EQ(form.FSecondGroupLabel->Top, 160);
  // The second group is filled first, so that the growth of the first has slots to push down that
  // are already in use.
  PickInto(form, 50, {40, 41});
  PickInto(form, 0, Span(1, 7));
  // Seven numbers make the first group one row of 27 pixels higher. The label goes from 160 to
  // 187, and the slots stay 25 below it, at 212.
  EXPECT_EQ(form.FSecondGroupLabel->Top, 130 + 27 + 30);
  EXPECT_EQ(form.FSecondSlots[0]->Top, 130 + 27 + 30 + 25);
  // Slot 2 is the empty one behind 40 and 41, and it has to move along with the filled ones.
  EXPECT_EQ(form.FSecondSlots[2]->Top, 130 + 27 + 30 + 25);
  // A number belongs to one group at a time: 40 leaves the second group, where 41 moves up and the
  // empty slot becomes slot 1.
  PickInto(form, 7, {40});
  EXPECT_EQ(form.FSecondNums, (std::vector<uint8_t>{41}));
  EXPECT_FALSE(form.FSecondSlots[2]->Visible);

  // The picker's cells: a number, then the empty cell.
  form.OpenPicker(7);
  EXPECT_EQ(MenuHandler->FModalForm, vr_SelectNumPop);
  // Cells count from 0, so cell 48 is the number 49. It replaces the 40 that stood at tag 7 and
  // does not add a ninth number.
  vr_SelectNumPop->CellClick(48);
  EXPECT_EQ(form.FFirstNums.back(), 49);
  form.OpenPicker(0);
  // The cell behind the 49 numbers removes: the 1 at tag 0 goes and 2 becomes the first.
  vr_SelectNumPop->CellClick(49);
  EXPECT_EQ(form.FFirstNums.front(), 2);
}

TEST_F(NumberLottery, RefusalsAndThePlayersOwnLine) {
  struct Row {
    const char* name;
    LotteryTicketKind kind;
    std::function<void(TB_SelectNumForm&)> pick;
    std::string notice;
  };
  const std::vector<Row> rows = {
      {"own pick short", tkPlayerPick, [](auto& f) { PickInto(f, 0, {1, 2, 3}); }, "请选择六个数字"},
      {"full 5", tkFullWheel, [](auto& f) { PickInto(f, 0, Span(1, 5)); }, "数字要六个以上"},
      {"smart 37 excluded", tkSmartWheel,
       [](auto& f) {
         PickInto(f, 100, {49});
         PickInto(f, 0, Span(1, 37));
       },
       "可用的数字不足六个"},
      {"smart no priority", tkSmartWheel, [](auto& f) { PickInto(f, 0, {1}); }, "至少要选一个优先使用的号码"},
      {"combo text no entry", tkComboWheel,
       [](auto& f) {
         PickInto(f, 0, {1});
         PickInto(f, 50, Span(2, 7));
         f.FUseCountBox->SetText("6");
       },
       "請選擇選項"},
      {"combo group empty", tkComboWheel,
       [](auto& f) {
         // An empty group has its own notice, which comes ahead of the one for too few numbers
         // although two numbers would be too few as well.
         PickInto(f, 0, {1, 2});
         f.FUseCountBox->SetText("1");
       },
       "第一、二组号码至少各一个"},
      {"combo too few", tkComboWheel,
       [](auto& f) {
         // The count of 5 falls to 3, the size of the first group. Three and the two from the
         // second group make only 5 numbers, one short of a group.
         PickInto(f, 0, {1, 2, 3});
         PickInto(f, 50, {4, 5});
         f.FUseCountBox->SetText("5");
       },
       "可用的数字不足六个"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    form.FGroups->AddGroup({1, 2, 3, 4, 5, 6});
    Compose(r.kind, r.pick);
    // The table holds UTF-8 text, while the window's notices are in GBK, so the expected text is
    // converted first.
    EXPECT_EQ(LastNotice(), platform::Utf8ToGbk(r.notice));
    EXPECT_EQ(form.FWorker, nullptr);
  }
  EXPECT_EQ(form.FUseCountBox->GetText(), "3") << "the use count falls to the first group's size";

  // The own pick twice: the same line twice; clearing keeps the list.
  form.PlayerPickClick();
  PickInto(form, 0, {12, 3, 45, 7, 9, 1});
  form.Compose();
  form.Compose();
  EXPECT_EQ(form.FGroups->GroupCount(), 2);
  // The player's own line is written as picked, without leading zeros and with the comma right
  // behind the number, unlike the rows of the wheels.
  EXPECT_EQ(form.FGroups->RowText(1), "12, 3, 45, 7, 9, 1");
  EXPECT_EQ(Totals(form), "2 4000");
  form.ClearClick();
  EXPECT_EQ(Totals(form), "0 0");
  EXPECT_EQ(form.FGroups->GroupCount(), 2);
  // Clearing puts the six fixed places back to 0 and does not shorten the list.
  EXPECT_EQ(form.FFirstNums, (std::vector<uint8_t>(6, 0)));
}

TEST_F(NumberLottery, BuyingSendsTheSelection) {
  // Pads with zeros to the fixed width the request needs. The list is taken by value, so the
  // caller's copy keeps its length.
  auto field = [](std::vector<uint8_t> nums, size_t size) {
    nums.resize(size, 0);
    return std::string(nums.begin(), nums.end());
  };
  std::vector<uint8_t> usable;
  // Leaves out the priority numbers 9 and 2 and the excluded 30 and 31. The 45 numbers that remain
  // are padded to 48 in the request.
  for (uint8_t v = 1; v <= 49; ++v)
    if (v != 9 && v != 2 && v != 30 && v != 31) usable.push_back(v);
  struct Row {
    const char* name;
    LotteryTicketKind kind;
    std::function<void(TB_SelectNumForm&)> pick;
    uint32_t money;
    std::string notice;   // empty: the request goes out
    std::string request;  // 162, sub-code, body
  };
  // The prices are tried on both sides of the limit: 1999 and 2000 for one group, 13999 and 14000
  // for the seven groups of a full wheel. Having exactly the price is enough.
  const std::vector<Row> rows = {
      {"own pick short of money", tkPlayerPick, [](auto& f) { PickInto(f, 0, {12, 3, 45, 7, 9, 1}); }, 1999, "钱不够",
       ""},
      {"own pick", tkPlayerPick, [](auto& f) { PickInto(f, 0, {12, 3, 45, 7, 9, 1}); }, 2000, "",
       Bytes({162, 21, 12, 3, 45, 7, 9, 1})},
      {"own pick with a hole", tkPlayerPick, [](auto& f) { PickInto(f, 0, {12, 3}); }, 99999, "请选择六个数字", ""},
      {"full 7 at 13999", tkFullWheel, [](auto& f) { PickInto(f, 0, {7, 1, 2, 3, 4, 5, 6}); }, 13999, "钱不够", ""},
      {"full 7 at 14000", tkFullWheel, [](auto& f) { PickInto(f, 0, {7, 1, 2, 3, 4, 5, 6}); }, 14000, "",
       Bytes({162, 23}) + field({7, 1, 2, 3, 4, 5, 6}, 49)},
      {"smart", tkSmartWheel,
       [](auto& f) {
         // The request carries the usable numbers, not the excluded ones that were picked. The
         // priority numbers go out in the order picked, 9 before 2, whereas the list would show
         // them sorted.
         PickInto(f, 100, {9, 2});
         PickInto(f, 0, {31, 30});
       },
       UINT32_MAX, "", Bytes({162, 24}) + field({9, 2}, 5) + field(usable, 48)},
      {"combo text falls to 3", tkComboWheel,
       [](auto& f) {
         // The count falls from 5 to 3, and 3 + 2 numbers do not fill a group. The purchase is
         // refused on the same ground as composing.
         PickInto(f, 0, {1, 2, 3});
         PickInto(f, 50, {4, 5});
         f.FUseCountBox->SetText("5");
       },
       UINT32_MAX, "可用的数字不足六个", ""},
      {"combo", tkComboWheel,
       [](auto& f) {
         // Two out of 3 with four out of 4 makes three groups, so the money below is exactly the
         // price, 6000.
         PickInto(f, 0, {8, 1, 2});
         PickInto(f, 50, {40, 30, 20, 10});
         f.FUseCountBox->SetText("2");
       },
       3 * 1 * 2000, "", Bytes({162, 25, 2}) + field({8, 1, 2}, 48) + Bytes({4}) + field({40, 30, 20, 10}, 48)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    form.SetKind(r.kind);
    r.pick(form);
    w.role.FMoney = r.money;
    // Notices pile up over the rows, so the number before the purchase is kept to tell whether a
    // new one came.
    const size_t notices = w.NoticeTexts().size();
    // Reading the requests also empties them, which keeps those of the previous row out of the
    // comparison.
    w.Requests();
    form.BuyClick();
    if (r.notice.empty()) {
      EXPECT_EQ(w.NoticeTexts().size(), notices);
      EXPECT_EQ(w.Requests(), std::vector<std::string>{r.request});
    } else {
      EXPECT_EQ(LastNotice(), platform::Utf8ToGbk(r.notice));
      EXPECT_TRUE(w.Requests().empty());
    }
  }
  EXPECT_EQ(form.FGroups->GroupCount(), 0) << "buying lists nothing";
  // The last row left enough money for its selection, so the closed sale is the only reason left
  // to refuse.
  form.FSaleClosed = 1;
  form.BuyClick();
  EXPECT_EQ(LastNotice(), GBK("目前尚不能购买"));
  EXPECT_TRUE(w.Requests().empty());
}

TEST_F(NumberLottery, ComputerPicksThroughThePrompt) {
  struct Row {
    int32_t typed;
    uint32_t money;
    std::string notice;
    std::string request;
  };
  // The count travels as a word, low byte first, so 65535 is the largest that goes out and 65536
  // is refused with a notice. A count of 0 ends silently, with neither a notice nor a request.
  const std::vector<Row> rows = {{3, 6000, "", Bytes({162, 22, 3, 0})},
                                 {3, 5999, "钱不够", ""},
                                 {0, 6000, "", ""},
                                 {65536, UINT32_MAX, "每一期上限为1000组", ""},
                                 {65535, UINT32_MAX, "", Bytes({162, 22, 0xFF, 0xFF})}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    form.SetKind(tkFullWheel);
    // Gives the list something to lose, so that the check for an empty list below means that the
    // click emptied it.
    form.FGroups->AddGroup({1, 2, 3, 4, 5, 6});
    w.role.FMoney = r.money;
    w.Requests();
    const size_t notices = w.NoticeTexts().size();
    form.ComputerPickClick();
    EXPECT_EQ(form.FTicketKind, tkComputerPick);
    EXPECT_EQ(form.FGroups->GroupCount(), 0);
    // The buy button is hidden because confirming the prompt already sends the purchase.
    EXPECT_FALSE(form.FBuyButton->Visible);
    w.textInput.Confirm(std::to_string(r.typed));
    // A row without a request expects an empty list, not a list holding one empty string.
    EXPECT_EQ(w.Requests(), r.request.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.request});
    if (r.notice.empty()) EXPECT_EQ(w.NoticeTexts().size(), notices);
    else EXPECT_EQ(LastNotice(), platform::Utf8ToGbk(r.notice));
  }
  form.SetKind(tkFullWheel);
  form.FSaleClosed = 1;
  form.ComputerPickClick();
  EXPECT_EQ(LastNotice(), GBK("目前尚不能购买"));
  // A closed sale is refused before the kind changes, so the selection in progress is not lost.
  EXPECT_EQ(form.FTicketKind, tkFullWheel);
}

TEST_F(NumberLottery, ServerMessagesFillTheWindow) {
  w.role.FMoney = 1;
  // Sub-code 31 carries the number of own picks, the new money and the six numbers bought. The
  // money replaces the old amount and is no difference to add: -6 is stored as 4294967290.
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(31).Word(4).Int(-6).Raw("\x01\x02\x03\x04\x05\x31")));
  EXPECT_EQ(form.FPlayerPickCount, 4);
  EXPECT_EQ(w.role.FMoney, 0xFFFFFFFAu) << "money is unsigned";
  EXPECT_EQ(form.FGroups->RowText(0), "01 ,02 ,03 ,04 ,05 ,49");
  EXPECT_EQ(w.NoticeTexts().back(), GBK("您的玩家选号已有4组"));
  // Short payloads change nothing.
  for (const std::string& shortOne : {PayloadBuilder().Byte(31).Word(5).Int(7).Raw("\x01\x02").Bytes(),
                                      PayloadBuilder().Byte(33).Byte(1).Word(7).Bytes(),
                                      PayloadBuilder().Byte(37).Byte(4).Word(3).Raw("\x01").Bytes()}) {
    EXPECT_FALSE(w.Send(151, shortOne));
    // A payload that is too short must be refused before the first value is stored. The first one
    // holds a full count of 5, yet the 4 from before has to stay.
    EXPECT_EQ(form.FPlayerPickCount, 4);
    EXPECT_EQ(form.FGroups->GroupCount(), 1);
    EXPECT_EQ(form.FSaleClosed, 0);
  }
  struct Notice {
    uint8_t sub, result;
    std::string text;  // empty: none
  };
  // Result 1 reports success and 2 failure, while 3 gives no notice. The money is taken over in
  // each of these cases.
  for (const Notice& n : std::vector<Notice>{{33, 1, "购买连碰包牌成功"},
                                             {34, 2, "购买聪明包牌失败"},
                                             {35, 1, "购买组合包牌成功"},
                                             {35, 3, ""}}) {
    const size_t before = w.NoticeTexts().size();
    // The amount differs by sub-code, 533 for 33 and 534 for 34, so a value left over from an
    // earlier message would show.
    ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(n.sub).Byte(n.result).Int(500 + n.sub)));
    EXPECT_EQ(w.role.FMoney, 500u + n.sub);
    if (n.text.empty()) EXPECT_EQ(w.NoticeTexts().size(), before);
    else EXPECT_EQ(w.NoticeTexts().back(), platform::Utf8ToGbk(n.text));
  }
  // Period notices: a drawn ball is a history line; kind 5 opens and closes the sale.
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(37).Byte(1).Word(700)));
  EXPECT_EQ(form.FPeriod, 700);
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(37).Byte(3).Byte(2).Byte(33)));
  EXPECT_EQ(w.LogLines(), std::vector<std::string>{GBK("第2个号码为：33")});
  EXPECT_FALSE(w.Send(151, PayloadBuilder().Byte(37).Byte(3).Byte(3))) << "a ball without its number";
  EXPECT_EQ(w.LogLines().size(), 1u);
  // A value other than 0 closes the sale and is stored as 1, as the 7 shows. The 0 comes last, so
  // the sale is open again for the next step.
  for (const auto& [value, closed] : std::vector<std::pair<uint8_t, uint8_t>>{{1, 1}, {7, 1}, {0, 0}}) {
    ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(37).Byte(5).Byte(value)));
    EXPECT_EQ(form.FSaleClosed, closed);
  }
  // Another period's draw leaves the sale open and the window where it is.
  w.gameSet.SetSpecial(TSpecialOption::AnimatedBallDraws, 0);
  form.Open();
  // The window stands at period 700, so a draw of 699 does not concern its sale.
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(37).Byte(4).Word(699).Raw("\x01\x02\x03\x04\x05\x06\x07")));
  EXPECT_EQ(form.FSaleClosed, 0);
  EXPECT_EQ(MenuHandler->FModalForm, &form);
  // With the animation off the result is written at once: two lines on top of the one for the
  // ball.
  EXPECT_EQ(w.LogLines().size(), 3u);
}

TEST_F(NumberLottery, TheOpeningCommandIsReleasedOnce) {
  // Two effects are queued so that a second release would show. With a single one, the count could
  // not fall below 0 to give it away.
  w.scene.AddPendingEffect({});
  w.scene.AddPendingEffect({});
  form.FGroups->AddGroup({1, 2, 3, 4, 5, 6});
  form.SetKind(tkFullWheel);
  form.Open();
  EXPECT_EQ(form.FTicketKind, tkPlayerPick);
  EXPECT_EQ(form.FGroups->GroupCount(), 1) << "opening again keeps the list";
  // Opening resets the kind and the totals although the old row is still in the list, so the two
  // need not agree here.
  EXPECT_EQ(Totals(form), "0 0");
  form.CloseClick();
  EXPECT_EQ(w.scene.FEffectCount, 1);
  // The window is already closed, so this second click must leave the other effect waiting.
  form.CloseClick();
  // This draw is for the window's own period, so it closes the sale, unlike a draw of another
  // period.
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(37).Byte(4).Word(form.FPeriod).Raw(std::string(7, '\x01'))));
  EXPECT_EQ(form.FSaleClosed, 1);
  EXPECT_EQ(w.scene.FEffectCount, 1) << "a closed window releases nothing";
}

}  // namespace number_lottery_test
