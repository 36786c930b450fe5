// Server message 184 over the real dispatcher: the sub-code switch, the waist
// pack and medicine chest records handed to the own character, and the short
// answers shown on the ticker.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "platform/code_page.h"
#include "support/handler_world.h"
#include "support/payload_builder.h"

namespace {

using vdtest::PayloadBuilder;

class LeisureMessages : public ::testing::Test {
 protected:
  LeisureMessages() { w.PlaceOwn(500, 100, 100); }
  // Sub-code Sub and the 5-byte pack records (item id, value, byte).
  static std::string PackRecords(uint8_t Sub, int Count) {
    PayloadBuilder b;
    b.Byte(Sub);
    for (int i = 0; i < Count; ++i) b.Word(static_cast<uint16_t>(30001 + i)).Word(static_cast<uint16_t>(i)).Byte(9);
    return b;
  }
  std::vector<std::string> NoticeTexts() const {
    std::vector<std::string> out;
    for (const auto& n : w.noteForm.FNotices) out.push_back(n.Text);
    return out;
  }
  vdtest::HandlerWorld w;
};

TEST_F(LeisureMessages, AnEmptyPayloadIsARangeErrorUnknownSubCodesAreDropped) {
  EXPECT_FALSE(w.Send(184, ""));
  EXPECT_TRUE(w.Send(184, std::string{char(250), 1, 2}));
  EXPECT_TRUE(w.Send(184, std::string{34}));
  EXPECT_FALSE(w.Send(184, std::string{1})) << "a lantern without its fields";
}

TEST_F(LeisureMessages, NineWaistPackRecordsFillTheSevenSlots) {
  w.UseItems({{30001, 3}});
  ASSERT_TRUE(w.Send(184, PackRecords(17, 9)));
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(w.role.FWaistPack[i].ItemId, 30001 + i);
    EXPECT_EQ(w.role.FWaistPack[i].Value, i);
    EXPECT_EQ(w.role.FWaistPack[i].Durability, 9);
  }
  // A record cut short ends the message after the whole ones.
  w.role.FWaistPack = {};
  EXPECT_FALSE(w.Send(184, PackRecords(17, 2) + std::string{1, 2}));
  EXPECT_EQ(w.role.FWaistPack[1].ItemId, 30002);
}

TEST_F(LeisureMessages, ReleasedEntriesPastTheSeventh) {
  // Sub-code 18 frees every listed slot awaiting its put, however many come.
  for (size_t i = 0; i < 7; ++i) w.role.FWaistPack[i] = WaistSlot{uint16_t(30001 + 8 + i), uint16_t(8 + i), 9, 22, 1};
  ASSERT_TRUE(w.Send(184, PackRecords(18, 15)));
  for (const WaistSlot& s : w.role.FWaistPack) EXPECT_EQ(s.State, 0);
}

TEST_F(LeisureMessages, TheMedicineChestFillsAndEmpties) {
  w.UseItems({{30001, 3}});
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(151).Word(30001).Word(5).Word(30002).Word(7)));
  EXPECT_EQ(w.role.FMedicineBox[0].Count, 5);
  EXPECT_EQ(w.role.FMedicineBox[1].ItemId, 30002);
  EXPECT_EQ(w.role.FStoreArrived, 1);
  // 154 only lowers the chest; 153 also gives the bags as many entries.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(154).Word(30001).Word(2)));
  EXPECT_EQ(w.role.FMedicineBox[0].Count, 3);
  EXPECT_EQ(w.role.CountItemEntries(30001), 0);
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(153).Word(30001).Word(2)));
  EXPECT_EQ(w.role.FMedicineBox[0].Count, 1);
  EXPECT_EQ(w.role.CountItemEntries(30001), 2);
  EXPECT_FALSE(w.Send(184, PayloadBuilder().Byte(152).Word(30002).Word(1).Byte(1)));
  EXPECT_EQ(w.role.FMedicineBox[1].Count, 8) << "the whole record before the cut one";
}

TEST_F(LeisureMessages, AChestCountPast65535EndsTheMessageAndLeavesTheEntry) {
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(152).Word(30001).Word(65530)));
  // The second record would take the count to 65,540: a range error, that
  // entry unchanged and the records after it not applied.
  EXPECT_FALSE(w.Send(184, PayloadBuilder().Byte(151).Word(30002).Word(4).Word(30001).Word(10).Word(30003).Word(2)));
  EXPECT_EQ(w.role.FMedicineBox[0].Count, 65530);
  EXPECT_EQ(w.role.FMedicineBox[1].Count, 4) << "the record before the overflowing one";
  EXPECT_EQ(w.role.StoreIndexOf(30003), -1);
  EXPECT_EQ(w.role.FStoreArrived, 0) << "the message ended before its end";
  // A sum that stays at 65,535 is added.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(152).Word(30001).Word(5)));
  EXPECT_EQ(w.role.FMedicineBox[0].Count, 65535);
}

TEST_F(LeisureMessages, ShortAnswers) {
  struct Row {
    std::string payload;
    std::vector<std::string> notices;
  };
  const std::vector<Row> rows = {
      {std::string{2, 1}, {GBK("抹施毒成功")}},
      {std::string{2, 0}, {GBK("抹施毒失败")}},
      {std::string{6, 1}, {GBK("武功记录成功")}},
      {std::string{6, 2}, {GBK("武功记录失败")}},
      {std::string{97, 1}, {GBK("答对了")}},
      {std::string{97, 3}, {GBK("答错了")}},
      {std::string{char(175), 3}, {GBK("有默契喔")}},
      {std::string{char(175), 4}, {GBK("默契有待加强")}},
      {std::string{char(175), 5}, {}},
      {std::string{char(183), 2}, {GBK("答错了")}},
      {std::string{char(185), 3}, {}},
  };
  for (const Row& row : rows) {
    w.noteForm.FNotices.clear();
    ASSERT_TRUE(w.Send(184, row.payload)) << int(uint8_t(row.payload[0]));
    EXPECT_EQ(NoticeTexts(), row.notices) << int(uint8_t(row.payload[0]));
  }
  EXPECT_FALSE(w.Send(184, std::string{2})) << "the answer byte is missing";
  w.noteForm.FNotices.clear();
  ASSERT_TRUE(w.Send(184, std::string{16}));
  EXPECT_EQ(w.role.FCastrated, 1);
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{GBK("自宫成功")}));
}

}  // namespace
