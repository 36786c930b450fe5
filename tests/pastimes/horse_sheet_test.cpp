// Message 172 (horses, the pet shark, the arena, the game master's sheet and
// monitor file) over the real dispatcher.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/form1.h"
#include "base/data_root.h"
#include "features/economy/gm/vq_gm_forms.h"
#include "features/economy/shark/pell_shark_menu.h"
#include "features/economy/shark/pell_shark_race_menu.h"
#include "features/economy/trade/player_trade_handle.h"
#include "features/tablegames/pell_shark_race.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "support/pastime_world.h"
#include "support/payload_builder.h"
#include "support/pell_payloads.h"
#include "world/people/horse.h"

namespace pastimes_horse {

using vdtest::PayloadBuilder;

class Horses : public ::testing::Test {
 protected:
  Horses() {
    w.UseItems({{31000, 5}});
    own = &w.PlaceOwn(500, 100, 100);
  }
  vdtest::PastimeWorld w;
  Tvr_Man* own = nullptr;
};

TEST_F(Horses, FoodWarningsAndTheEmptyManger) {
  struct Row {
    uint16_t food;
    uint8_t kind;
    std::vector<std::string> notices;
    bool mounted;
  };
  const std::vector<Row> rows = {{5, 1, {GBK("马儿快饿死了")}, true},
                                 {10, 1, {}, true},
                                 {0, 5, {GBK("马儿回马厩")}, false},
                                 {0, 2, {GBK("马儿死亡")}, false}};
  for (const Row& row : rows) {
    own->Mount(0);
    own->FHorse->FFoodMax = 100;
    w.role.FHorseLevel = row.kind;
    w.noteForm.FNotices.clear();
    ASSERT_TRUE(w.Send(172, PayloadBuilder().Byte(4).Word(row.food)));
    EXPECT_EQ(w.NoticeTexts(), row.notices) << row.food;
    EXPECT_EQ(own->FHorse != nullptr, row.mounted) << row.food;
    EXPECT_EQ(w.role.FHorseFood, row.food);
  }
}

TEST_F(Horses, RidersAndTheOwnHorseRecord) {
  Tvr_Man& bob = w.AddNamedMan(77, "bob");
  // Two entries, the second for a man not on the map.
  const std::string name = std::string(1, '\x03') + "Red" + std::string(7, '\0');
  ASSERT_TRUE(
      w.Send(172, PayloadBuilder().Byte(7).Int(77).Byte(1).Byte(2).Raw(name).Int(78).Byte(1).Byte(2).Raw(name)));
  ASSERT_NE(bob.FHorse, nullptr);
  EXPECT_EQ(bob.FHorse->GetName(), "Red");
  EXPECT_EQ(bob.FRiding, 1);
  // The own record: kind 3, name, value, food, full food, byte 21.
  const std::string record =
      PayloadBuilder().Byte(0).Byte(3).Byte(4).Raw("Dusk").Fill(6, 0).DWord(77).Word(40).Word(90).Byte(6);
  ASSERT_EQ(record.size(), 22u);
  ASSERT_TRUE(w.Send(172, PayloadBuilder().Byte(9).Raw(record)));
  EXPECT_EQ(w.role.FHorseLevel, 3);
  EXPECT_EQ(w.role.FHorseName, "Dusk");
  EXPECT_EQ(w.role.FHorseAttack, 6) << "byte 21 is the attack value";
  ASSERT_NE(own->FHorse, nullptr);
  EXPECT_EQ(own->FHorse->FFood, 40);
  // A record cut short is refused whole.
  EXPECT_FALSE(w.Send(172, PayloadBuilder().Byte(9).Raw(record.substr(0, 21))));
  EXPECT_EQ(w.role.FHorseName, "Dusk");
  // The jump of the own man sets his inner force; a negative one is refused.
  ASSERT_TRUE(w.Send(172, PayloadBuilder().Byte(11).Int(500).Word(100).Word(100).Word(160).Word(120).Int(321)));
  EXPECT_EQ(w.role.FInnerForce, 321);
  EXPECT_EQ(own->FTargetX, 160);
  EXPECT_FALSE(w.Send(172, PayloadBuilder().Byte(11).Int(500).Word(1).Word(1).Word(2).Word(2).Int(-5)));
  // Ignored sub-codes.
  EXPECT_TRUE(w.Send(172, PayloadBuilder().Byte(45).Int(1)));
  EXPECT_FALSE(w.Send(172, std::string()));
}

TEST_F(Horses, TheSharkAndTheArena) {
  auto training = [&] { return w.stage.PetSharkRecord[27] | w.stage.PetSharkRecord[28] << 8; };
  ASSERT_TRUE(w.Send(172, PayloadBuilder().Byte(15).Word(10).Byte(1).Byte(2)));
  EXPECT_EQ(w.NoticeTexts().back(), GBK("训练度上升") + "10");
  // The same training again: no notice, the points and the byte stored.
  w.noteForm.FNotices.clear();
  ASSERT_TRUE(w.Send(172, PayloadBuilder().Byte(19).Word(10).Byte(7).Byte(9)));
  EXPECT_TRUE(w.NoticeTexts().empty());
  EXPECT_EQ(training(), 10);
  EXPECT_EQ(w.stage.PetSharkRecord[29], 9);
  EXPECT_EQ(w.stage.PetSharkRecord[33], 7);
  // Arena messages go to the arena window, except while a race runs.
  auto room = [](uint16_t n) {
    return PayloadBuilder().Byte(25).Word(n).Byte(0).Int(7).Byte(1).Byte(2).Byte(0).Int(0);
  };
  ASSERT_TRUE(w.Send(172, room(2)));
  ASSERT_NE(vr_SharkRaceMenu, nullptr);
  EXPECT_EQ(vr_SharkRaceMenu->FRoomCount, 1);
  vr_SharkRace = new TPell_SharkRace();
  ASSERT_TRUE(w.Send(172, room(3)));
  EXPECT_EQ(vr_SharkRaceMenu->FRoomCount, 1);
  // The race's own sub-codes reach the race.
  ASSERT_TRUE(w.Send(172, vdtest::RaceSetUpPayload({1, 2, 3}, {{.Id = 9}})));
  ASSERT_TRUE(w.Send(172, PayloadBuilder().Byte(31).Int(9)));
  EXPECT_EQ(vr_SharkRace->FRunners[0].FGaveUp, 1);
  // Coins offered in a trade: only with the trade window and the switch on.
  vr_PlayerTradeItemForm = new TVQ_PlayerTradeItemForm();
  w.gameSet.SetSpecial(TSpecialOption::SafeTrade, 0);
  ASSERT_TRUE(w.Send(172, PayloadBuilder().Byte(51).Int(500).Int(70)));
  EXPECT_EQ(vr_PlayerTradeItemForm->FOwnCoins, 0u);
  w.gameSet.SetSpecial(TSpecialOption::SafeTrade, 1);
  ASSERT_TRUE(w.Send(172, PayloadBuilder().Byte(51).Int(500).Int(70)));
  ASSERT_TRUE(w.Send(172, PayloadBuilder().Byte(51).Int(77).Int(80)));
  EXPECT_EQ(vr_PlayerTradeItemForm->FOwnCoins, 70u);
  EXPECT_EQ(vr_PlayerTradeItemForm->FOtherCoins, 80u);
  EXPECT_FALSE(w.Send(172, PayloadBuilder().Byte(51).Int(-1).Int(80)));
  // The featured mall items and the coins.
  ASSERT_TRUE(w.Send(172, PayloadBuilder().Byte(52).Word(1).Word(0).Word(3)));
  EXPECT_EQ(w.stage.FMallFeaturedItems, (std::array<uint16_t, 3>{1, 0, 3}));
  ASSERT_TRUE(w.Send(172, PayloadBuilder().Byte(50).DWord(4000000000u)));
  EXPECT_EQ(w.role.FPlayCoins, 4000000000u);
}

// A player record for the sheet: every byte 0 unless set.
class SheetRecord {
 public:
  SheetRecord() : bytes_(1 + 5678, '\0') { bytes_[0] = 1; }
  SheetRecord& Int(size_t at, int32_t v) { return Put(at, static_cast<uint32_t>(v), 4); }
  SheetRecord& Word(size_t at, uint16_t v) { return Put(at, v, 2); }
  SheetRecord& Byte(size_t at, uint8_t v) { return Put(at, v, 1); }
  SheetRecord& Name(const std::string& n) {
    bytes_[5] = static_cast<char>(n.size());
    bytes_.replace(6, n.size(), n);
    return *this;
  }
  std::string Bytes() const { return bytes_; }

 private:
  SheetRecord& Put(size_t at, uint32_t v, size_t width) {
    for (size_t i = 0; i < width; ++i) bytes_[at + i] = static_cast<char>(v >> (8 * i));
    return *this;
  }
  std::string bytes_;
};

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

TEST_F(Horses, TheGameMastersSheet) {
  w.NameSkill(1201, "sword");
  SheetRecord r;
  r.Int(1, 4242)
      .Name("somebody")
      .Int(188, 12)  // online 12 -> 900
      .Byte(3713, 0)
      .Byte(3714, 3)
      .Word(3715, 6)
      .Int(3717, 500)  // "_织布 等级:6/50%"
      .Byte(3721, 2)
      .Byte(3722, 0)
      .Word(3723, 1)
      .Int(3725, 0)  // "(月) 等级:1/0%"
      .Byte(3729, 1)
      .Byte(3730, 2)
      .Word(3731, 3)         // "(日)_工匠 等级:3/0%"
      .Byte(512 + 5 * 1, 4)  // life skill 1
      .Word(264 + 6 * 7, 9)  // basic art 7
      .Word(368 + 1, 9)
      .Word(368 + 7, 1201)  // a special skill
      .Word(646, 31000)
      .Byte(650, 7);  // one item
  ASSERT_TRUE(w.Send(172, r.Bytes()));
  ASSERT_NE(vr_ShowAtrForm, nullptr);
  const auto& lines = vr_ShowAtrForm->FLines;
  EXPECT_EQ(lines[0], GBK("玩家姓名:") + "somebody");
  EXPECT_EQ(lines[1], GBK("玩家ID:") + "4242");
  EXPECT_EQ(lines[6], GBK("累计上线时间:") + "900");
  EXPECT_TRUE(HasLine(lines, "_" + GBK("织布 等级:") + "6/50%"));
  EXPECT_TRUE(HasLine(lines, GBK("(月) 等级:") + "1/0%"));
  // Skills and professions bear the names of the own character's tables.
  EXPECT_TRUE(HasLine(lines, GBK("(日)_工匠 等级:") + "3/0%"));
  EXPECT_TRUE(HasLine(lines, GBK("工匠等级:") + "4"));
  EXPECT_TRUE(HasLine(lines, GBK("基本身法等级:") + "9"));
  EXPECT_TRUE(HasLine(lines, GBK("打铁等级:") + "0"));
  EXPECT_TRUE(HasLine(lines, GBK("特殊武功") + "1:1201 sword"));
  EXPECT_TRUE(HasLine(lines, GBK("特殊武功") + "1" + GBK("等级:") + "9"));
  EXPECT_TRUE(HasLine(lines, "=== " + GBK("拥有武功数量累计:") + "1"));
  EXPECT_FALSE(HasLine(lines, GBK("可怀孕时间:")));
  for (const std::string& l : lines) EXPECT_EQ(l.find(GBK("可怀孕时间:")), std::string::npos);
  EXPECT_EQ(lines.back(), ":0" + GBK("   保存度:") + "0");
  // 64 fixed, one item, three professions and one skill.
  EXPECT_EQ(vr_ShowAtrForm->FCount, 64 + 1 + 3 + 1);
  EXPECT_TRUE(vr_ShowAtrForm->Visible);
  // No monitor: no file.
  EXPECT_FALSE(platform::FileExists(DataRoot + "SIVO_GM_monitor.txt"));
  // A record cut short is refused before anything is shown.
  vr_ShowAtrForm->Visible = 0;
  EXPECT_FALSE(w.Send(172, r.Bytes().substr(0, 5678)));
  EXPECT_FALSE(vr_ShowAtrForm->Visible);
}

// Three martial arts take six lines and the items lie apart in the bag: the
// down button still brings the last filled item slot into view.
TEST_F(Horses, TheSheetScrollsDownToTheLastFilledItem) {
  SheetRecord r;
  r.Name("somebody");
  for (size_t j = 0; j < 3; ++j) r.Word(368 + 9 * j + 1, 5).Word(368 + 9 * j + 7, static_cast<uint16_t>(1201 + j));
  r.Word(646, 31000).Byte(650, 4).Word(646 + 5 * 10, 31000).Byte(646 + 5 * 10 + 4, 9);
  ASSERT_TRUE(w.Send(172, r.Bytes()));
  ASSERT_NE(vr_ShowAtrForm, nullptr);
  TVQ_ShowAtrForm& view = *vr_ShowAtrForm;
  for (int i = 0; i < 600; ++i) view.FDownButton->OnClick();
  std::vector<std::string> shown;
  for (int32_t i = 0; i < view.FShown && view.FTopRow + i < view.FCount; ++i)
    shown.push_back(view.FLines[static_cast<size_t>(view.FTopRow + i)]);
  ASSERT_FALSE(shown.empty());
  const std::string tail = ":31000" + GBK("   保存度:");
  EXPECT_NE(shown.back().find(tail + "9"), std::string::npos) << shown.back();
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                          [&](const std::string& l) { return l.find(tail + "4") != std::string::npos; }));
}

class Monitor : public ::testing::Test {
 protected:
  Monitor() {
    Form1 = &form;
    w.UseItems({{31000, 5}});
    w.PlaceOwn(500, 100, 100);
  }
  ~Monitor() { Form1 = nullptr; }
  // Made before the world and freed after it, as the program's main form.
  TForm1 form{""};
  vdtest::PastimeWorld w;
};

TEST_F(Monitor, RecordsAreAddedOwnerOnlyAndATimeOfZeroEmptiesTheFile) {
  form.GmRepeatOn = 1;
  form.GmRepeatMinutes = 5;
  SheetRecord r;
  r.Int(1, 4242).Name("somebody").Word(646, 31000).Byte(650, 7);
  const std::string path = DataRoot + "SIVO_GM_monitor.txt";
  ASSERT_TRUE(w.Send(172, r.Bytes()));
  ASSERT_TRUE(w.Send(172, r.Bytes()));
  std::string text;
  ASSERT_TRUE(platform::ReadFile(path, text));
  // Two records, each with its item lines and the closing blank lines.
  size_t records = 0;
  for (size_t at = text.find(GBK("玩家ID：") + "4242\r\n"); at != std::string::npos;
       at = text.find(GBK("玩家ID：") + "4242\r\n", at + 1))
    ++records;
  EXPECT_EQ(records, 2u);
  EXPECT_NE(text.find(GBK("机敏: ") + "0\r\n"), std::string::npos);
  EXPECT_NE(text.find(GBK("特殊武功１：") + "0\r\n"), std::string::npos);
  EXPECT_NE(text.find(GBK("特殊武功") + "16" + GBK("：") + "0\r\n"), std::string::npos);
  EXPECT_EQ(text.find(GBK("可怀孕")), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(platform::ResolvePath(path).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A monitoring time of 0 empties the file.
  form.GmRepeatMinutes = 0;
  ASSERT_TRUE(w.Send(172, r.Bytes()));
  ASSERT_TRUE(platform::ReadFile(path, text));
  EXPECT_EQ(text, "");
}

}  // namespace pastimes_horse
