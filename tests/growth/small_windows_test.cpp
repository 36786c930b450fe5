// The small growth windows: the expel window, the repair box, the greeting
// card, the maze map and the stall's money input, and the screenshot side
// file, each over the event world.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "features/economy/stall/stall_in_out_item_form.h"
#include "features/growth/ph_camera.h"
#include "features/growth/show_map.h"
#include "features/growth/sivo_expel_gang.h"
#include "features/growth/sivo_input_edit_form_money.h"
#include "features/growth/sivo_read_beatify_card.h"
#include "features/growth/sivo_repair_box.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/random.h"
#include "resources/store_keys.h"
#include "support/champion_fixtures.h"
#include "support/event_world.h"
#include "support/handler_messages.h"
#include "support/list_menu_probe.h"
#include "support/payload_builder.h"
#include "support/temp_dir.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/npc.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace small_windows_test {

using vdtest::Bytes;
using vdtest::EventWorld;

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// -- Expel window ---------------------------------------------------------------------------

TEST(ExpelGang, TypedNamesAreCheckedBeforeTheyAreExpelled) {
  EventWorld w;
  w.SetOwnOrg(12, GBK("青龙帮"));
  w.AddPlayer(6001, GBK("帮众")).FOrgId = 12;
  w.AddPlayer(6002, GBK("堂主")).FOrgId = 12;
  w.AddPlayer(6003, GBK("外人")).FOrgId = 40;
  // Being an officer is read from the organisation's places and not from the man himself: 6001 and
  // 6002 get the same FOrgId, and only this MemberId makes the window refuse 6002.
  vr_OrgManager->OrgAt(vr_OrgManager->IndexOfOrg(12))->FPlaces[3].MemberId = 6002;
  struct Row {
    const char* what;
    const char* name;
    const char* notice;
    std::string sent;
    bool open;
  };
  // A known member goes out as his id without a name: 6001 is 0x1771, hence 71 17 00 00 after
  // 0x50. A name found nowhere goes out as id 0 followed by the typed GBK bytes. Both refusals
  // leave the window open and send nothing, while an empty name closes it without a notice.
  const Row rows[] = {
      {"unknown player", "路人", nullptr, Bytes({0x50, 0, 0, 0, 0}) + GBK("路人"), false},
      {"an officer", "堂主", "此人不是帮众", "", true},
      {"another organisation", "外人", "此人不是帮内人", "", true},
      {"a member", "帮众", nullptr, Bytes({0x50, 0x71, 0x17, 0, 0}), false},
      {"nothing typed", "", nullptr, "", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    w.noteForm.FNotices.clear();
    OpenExpelGang();
    ASSERT_NE(vr_ExpelGang, nullptr);
    EXPECT_EQ(w.ui.menus().FModalForm, vr_ExpelGang);
    vr_ExpelGang->FName->SetText(platform::Utf8ToGbk(r.name));
    vr_ExpelGang->Expel();
    EXPECT_EQ(w.LastNotice(), r.notice ? platform::Utf8ToGbk(r.notice) : std::string());
    // Sent() has to hand over only the messages since its last call: the officer's row expects
    // none right after the first row has sent one.
    EXPECT_EQ(w.Sent(), r.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.sent});
    EXPECT_EQ(vr_ExpelGang != nullptr, r.open);
    if (vr_ExpelGang) vr_ExpelGang->Close();
    w.ui.Frame();
  }
  // Still the name from the first row. The four rows after it ran through the same window, so
  // neither a refusal, a known member nor an empty name may overwrite it.
  EXPECT_EQ(w.scene.FOrgMemberName, GBK("路人"));
}

TEST(ExpelGang, TheListLinkAsksOnceAndItsAnswerOpensTheList) {
  EventWorld w;
  OpenExpelGang();
  w.ui.Frame();
  w.ui.Click(400, 355);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x4F, 0x07})});
  EXPECT_EQ(vr_ExpelGang, nullptr);
  EXPECT_EQ(w.scene.FExpelAsked, 1);
  const std::string members = Bytes({16, 2, 4}) + "abcd";
  ASSERT_TRUE(w.Send(173, members));
  EXPECT_EQ(vdtest::TakeShownListMenu(), std::vector<std::string>{GBK("请选取所要「开除」的帮众")});
  // The same bytes a second time show nothing, because the first answer has used up the one
  // request. Send still returns true, so a list that nobody asked for counts as handled and not as
  // an error.
  ASSERT_TRUE(w.Send(173, members));
  EXPECT_EQ(vdtest::TakeShownListMenu(), std::vector<std::string>{});
  // A new window clears a flag left over.
  w.scene.FExpelAsked = 1;
  OpenExpelGang();
  EXPECT_EQ(w.scene.FExpelAsked, 0);
}

TEST(ExpelGang, TheListLinkStandsOnAGreenBandWhilePointedAt) {
  EventWorld w;
  w.SetOwnOrg(12, GBK("青龙帮"));
  vr_OrgManager->OrgAt(vr_OrgManager->IndexOfOrg(12))->FPlaces[0] = Tvr_Organization::TPlace{w.role.FMyId, 1};
  w.role.FActionCount = 0;
  w.panel->DoCommand(5014);
  ASSERT_NE(vr_ExpelGang, nullptr);
  struct Row {
    const char* what;
    int32_t x, y;
    int32_t fore, back;
    bool transparent;
  };
  // Both points share x 400 and lie 15 pixels apart in height, so the second is just off the link.
  // Pointed at, the text is drawn opaque and back is the band's colour; otherwise it is
  // transparent and back is 0.
  const Row rows[] = {
      {"pointed at", 400, 355, 0x001F, 0x07E0, false},
      {"pointed beside", 400, 370, 0xF800, 0, true},
  };
  const std::string link = GBK("列出所有帮众名单");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    w.ui.Move(r.x, r.y);
    w.ui.canvas().Clear();
    w.ui.Frame();
    std::vector<vdtest::RecordingCanvas::Op> drawn;
    for (const auto& op : w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text))
      if (op.text == link) drawn.push_back(op);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].fore, r.fore);
    EXPECT_EQ(drawn[0].back, r.back);
    EXPECT_EQ(drawn[0].transparent, r.transparent);
  }
  vr_ExpelGang->Close();
}

// -- Repair box ------------------------------------------------------------------------------

class RepairBox : public ::testing::Test {
 protected:
  // Repairable items of the sun category (2101) in bag 1 and (2102) bag 2.
  RepairBox() {
    w.UseItems({{40001, GBK("剑")}, {40002, GBK("刀")}, {40003, GBK("旧甲")}, {40004, GBK("冰刃")}});
    Record(40001).Attrs[2].Code = 2101;
    Record(40001).FullDurability = 50;
    Record(40002).Attrs[2].Code = 2102;
    Record(40002).FullDurability = 80;
    Record(40003).Attrs[2].Code = 2101;  // no full integrity in its record
    Record(40004).Attrs[2].Code = 2501;
    Record(40004).FullDurability = 10;
  }
  static Item3Record& Record(uint16_t id) { return ItemTable[ItemIdMap[id]]; }
  // Bag and index count from 0. The entry is reset first and keeps nothing of an earlier item. The
  // shown share is this integrity against the record's FullDurability, so 20 of 50 gives 40％.
  void Put(int bag, int index, uint16_t id, uint16_t value, uint8_t integrity) {
    BagEntry& e = w.role.FBags[static_cast<size_t>(bag)].Entries[static_cast<size_t>(index)];
    e = BagEntry{};
    e.ItemId = id;
    e.Value = value;
    e.Durability = integrity;
  }
  // DrawState comes before FillList, because the box number decides which categories are listed.
  // The returned reference must not be used after a successful Repair, which sets vr_RepairBox to
  // null.
  Tsivo_RepairBox& Open(uint16_t box, uint8_t uses) {
    vr_RepairBox = new Tsivo_RepairBox();
    w.ui.menus().RegisterForm(vr_RepairBox);
    vr_RepairBox->DrawState(box, uses);
    vr_RepairBox->FillList();
    w.ui.Frame();
    return *vr_RepairBox;
  }
  void ClickRow(int i) {
    const TRect row = vr_RepairBox->RowRect(i);
    w.ui.Click(row.Left + 5, row.Top + 5);
  }
  EventWorld w;
};

TEST_F(RepairBox, RowsShowIntegrityAndConditionAndTicksObeyTheRules) {
  Put(0, 0, 40001, 7, 50);  // whole
  Put(0, 1, 40001, 8, 20);  // 40 %: "普通"
  Put(0, 2, 40003, 9, 5);   // no full integrity: counts as whole
  Put(0, 3, 40004, 1, 1);   // another category
  Put(1, 0, 40002, 3, 9);   // bag 2, category + 1: 11 %: "快坏了"
  Put(1, 1, 40001, 4, 10);  // bag 2, the box's own category: not listed
  Tsivo_RepairBox& box = Open(48030, 2);
  ASSERT_EQ(box.FList.size(), 4u);
  EXPECT_EQ(w.ui.menus().FModalForm, vr_RepairBox);
  const std::vector<std::string> texts = w.ui.canvas().Texts();
  for (const char* text : {"日 光 宝 盒", "剩余使用次数:2", "100％", "40％", "11％", "极佳", "普通", "快坏了"})
    EXPECT_TRUE(Holds(texts, platform::Utf8ToGbk(text))) << text;

  struct Row {
    const char* what;
    int row;
    const char* notice;
    int selected;
  };
  // The rows build on each other and can't be reordered. Row 1 is clicked twice: with nothing
  // ticked it is refused as whole, but with two ticked the limit is reported instead, so the limit
  // is checked first. The last click unticks row 2 and leaves row 4.
  const Row rows[] = {
      {"a whole item", 1, "此物品良率完整,无须修复", 0},
      {"an item without full integrity", 3, "此物品良率完整,无须修复", 0},
      {"the first tick", 2, nullptr, 1},
      {"the second tick", 4, nullptr, 2},
      {"a third is over the uses", 1, "修复数量已达上限", 2},
      {"unticking", 2, nullptr, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    w.noteForm.FNotices.clear();
    ClickRow(r.row);
    EXPECT_EQ(w.LastNotice(), r.notice ? platform::Utf8ToGbk(r.notice) : std::string());
    EXPECT_EQ(box.FSelectedCount, r.selected);
  }
  // Row 2 is ticked again after row 4, yet the message names it first: the items go out in list
  // order, not in the order of the clicks.
  ClickRow(2);
  box.Repair();
  // After 9B 1D comes the box, 48030 or 0xBB9E, as 9E BB 00 00, then the count 2. Each item takes
  // five bytes for id, value and integrity: 41 9C is 40001, 08 00 its value and the decimal 20 its
  // integrity.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{
                          Bytes({0x9B, 0x1D, 0x9E, 0xBB, 0, 0, 2, 0x41, 0x9C, 8, 0, 20, 0x42, 0x9C, 3, 0, 9})});
  EXPECT_EQ(vr_RepairBox, nullptr);
}

TEST_F(RepairBox, APackServesOnceAndPagesHoldTenRows) {
  for (int i = 0; i < 20; ++i) Put(0, i, 40001, static_cast<uint16_t>(i), 30);
  Tsivo_RepairBox& box = Open(58536, 1);
  EXPECT_EQ(box.FPageCount, 2);
  ClickRow(1);
  ClickRow(2);
  EXPECT_EQ(w.LastNotice(), GBK("修复数量已达上限"));
  box.PageDown();
  box.PageDown();
  EXPECT_EQ(box.FPage, 2);
  // A free row holds -1 in FRows. Twenty items fill both pages, so page 2 must not have one.
  EXPECT_EQ(std::count(box.FRows.begin(), box.FRows.end(), -1), 0);
  EXPECT_EQ(box.FSelectedCount, 1);  // counted over the whole list
  box.PageUp();
  box.PageUp();
  EXPECT_EQ(box.FPage, 1);

  struct Pages {
    int items;
    int pages;
  };
  // An empty list still counts as one page. Ten items just fill it and the eleventh opens the
  // second.
  for (const Pages& p : {Pages{0, 1}, Pages{10, 1}, Pages{11, 2}}) {
    SCOPED_TRACE(p.items);
    for (auto& bag : w.role.FBags) bag.Entries.fill(BagEntry{});
    for (int i = 0; i < p.items; ++i) Put(0, i, 40001, 0, 30);
    box.FillList();
    EXPECT_EQ(box.FPageCount, p.pages);
  }
}

TEST_F(RepairBox, ABoxMatchingNothingShowsNoRowsAndOkDoesNothing) {
  Put(0, 0, 40004, 1, 1);
  Tsivo_RepairBox& box = Open(48032, 3);
  EXPECT_TRUE(box.FList.empty());
  ClickRow(1);
  box.Repair();
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_NE(vr_RepairBox, nullptr);
  EXPECT_TRUE(Holds(w.ui.canvas().Texts(), GBK("星 光 宝 盒")));
}

// -- Greeting card -------------------------------------------------------------------------

// The card window alone, made and shown as item use makes and shows it (the
// items that open it are driven through item use with the item-use tests):
// its six greetings, where its lines stand and the click that closes it.
TEST(GreetingCard, LinesKeepTheirRowsAndAnyClickCloses) {
  EventWorld w;
  std::set<int> seen;
  // The constructor draws the card number, so each seed needs a new card. Comparing whole sets
  // proves that all six greetings turn up and that no number outside 1 to 6 does.
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    vd::Rng().Seed(seed);
    TSivo_ReadBeatifyCard card;
    seen.insert(card.FCardNo);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));

  vr_ReadBeatifyCard = new TSivo_ReadBeatifyCard();
  w.ui.menus().RegisterForm(vr_ReadBeatifyCard);
  vr_ReadBeatifyCard->FCardNo = 1;
  vr_ReadBeatifyCard->ShowWindow();
  EXPECT_EQ(w.ui.menus().FModalForm, vr_ReadBeatifyCard);
  w.ui.Frame();
  const auto texts = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text);
  struct Line {
    const char* text;
    int y;
  };
  const Line lines[] = {{"很高兴能与您在苍岚中结下缘分", 40},
                        {"愿您在新的一年中", 62},
                        {"学业进步 身体健康", 106},
                        {"苍岚英雄录敬贺", 200}};
  // The heights are offsets from 140 with 22 pixels from the first row to the second, so 62 to 106
  // leaves one such row blank. The blank row adds no text, hence four; the third stands at 246.
  ASSERT_EQ(texts.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(texts[i].text, platform::Utf8ToGbk(lines[i].text));
    EXPECT_EQ(texts[i].y, 140 + lines[i].y);
    EXPECT_EQ(texts[i].fore, 0xFFF2);
  }
  EXPECT_EQ(TSivo_ReadBeatifyCard::GreetingLine(4, 7), GBK("事事都如意 样样都顺心"));
  w.ui.Click(600, 380);
  EXPECT_EQ(vr_ReadBeatifyCard, nullptr);
  EXPECT_TRUE(w.Sent().empty());
}

// -- Maze map --------------------------------------------------------------------------------

TEST(MazeMap, ReachedRoomsAreDrawnOutsideBattle) {
  EventWorld w;
  const int32_t maze = w.ui.canvas().AddPicture("maze", 464, 325);
  const int32_t room7 = w.ui.canvas().AddPicture("maze_7", 40, 40);
  const int32_t room18 = w.ui.canvas().AddPicture("maze_18", 40, 40);
  Tsivo_ShowMap map;
  w.ui.menus().RegisterForm(&map);
  map.SetVisible(true);
  w.ui.Frame();
  EXPECT_EQ(w.ui.canvas().PicturesDrawn(maze).size(), 1u);
  EXPECT_EQ(w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Picture).size(), 1u);

  // The server's room list: 7, 18 and a value outside the rooms.
  ASSERT_TRUE(w.Send(169, Bytes({98, 7, 18, 40})));
  w.ui.Frame();
  ASSERT_EQ(w.ui.canvas().PicturesDrawn(room7).size(), 1u);
  EXPECT_EQ(w.ui.canvas().PicturesDrawn(room7)[0].x, 200 + 52);
  EXPECT_EQ(w.ui.canvas().PicturesDrawn(room7)[0].y, 100 + 120);
  ASSERT_EQ(w.ui.canvas().PicturesDrawn(room18).size(), 1u);
  EXPECT_EQ(w.ui.canvas().PicturesDrawn(room18)[0].x, 200 + 352);
  EXPECT_EQ(w.ui.canvas().PicturesDrawn(room18)[0].y, 100 + 210);

  // A battle starts (message 209): the shown window draws nothing on the battlefield.
  TQM qm;
  QM = &qm;
  ASSERT_TRUE(w.Send(209, vdtest::BattleEntryPayload(1, 100)));
  ASSERT_EQ(w.scene.FSceneKind, 2);
  // The window stays visible through the battle's start, so the empty frame below comes from its
  // drawing and not from having been hidden.
  ASSERT_TRUE(map.Visible);
  w.ui.canvas().Clear();
  w.ui.Frame();
  EXPECT_TRUE(w.ui.canvas().PicturesDrawn(maze).empty());
  qm.LeaveBattle();
  QM = nullptr;
  w.scene.FSceneKind = 0;
  // map lives on the stack and is destroyed before w, so it has to leave the menus first or they
  // would keep a dead pointer.
  w.ui.menus().UnregisterForm(&map);
}

// -- Stall money input -----------------------------------------------------------------------

TEST(StallMoney, TheAmountIsCheckedAgainstThePurseAndTheStall) {
  EventWorld w;
  TK_StallInOutItemForm stall;
  vr_KStallInOutItemForm = &stall;
  w.ui.menus().RegisterForm(&stall);
  struct Row {
    const char* what;
    uint32_t purse;
    int32_t cash;
    const char* typed;
    const char* notice;
    bool sent;
  };
  // The purse may hold 6,000,000: 5,999,000 and 1,000 just reach it, and one more is refused. The
  // second limit is the stall's cash, so 5,001 of 5,000 fails even with an empty purse. An empty
  // field brings a notice, while 0 and 12a are turned down silently.
  const Row rows[] = {
      {"to the purse's cap", 5999000, 5000, "1000", nullptr, true},
      {"over the cap", 5999000, 5000, "1001", "玩家金额上限已满", false},
      {"over the stall's cash", 0, 5000, "5001", "随身摊内无那么多金额！", false},
      {"nothing", 0, 5000, "0", nullptr, false},
      {"nothing typed", 0, 5000, "", "请输入正确数字", false},
      {"not a number", 0, 5000, "12a", nullptr, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    w.role.FMoney = r.purse;
    w.controlBar.FStallMoney = r.cash;
    w.noteForm.FNotices.clear();
    vr_InputEditFormMoney = new Tsivo_InputEditForm_Money();
    w.ui.menus().RegisterForm(vr_InputEditFormMoney);
    vr_InputEditFormMoney->ShowModal();
    vr_InputEditFormMoney->FAmount->SetText(r.typed);
    vr_InputEditFormMoney->Submit();
    EXPECT_EQ(w.LastNotice(), r.notice ? platform::Utf8ToGbk(r.notice) : std::string());
    const std::vector<std::string> sent = w.Sent();
    if (r.sent) {
      EXPECT_EQ(sent, std::vector<std::string>{Bytes({0xA0, 0x32, 0xE8, 0x03, 0, 0})});
      EXPECT_EQ(vr_InputEditFormMoney, nullptr);
      EXPECT_EQ(w.ui.menus().FModalForm, &stall);
    } else {
      EXPECT_TRUE(sent.empty());
      ASSERT_NE(vr_InputEditFormMoney, nullptr);
      // A refused entry is gone from the field afterwards, except 0, which stays. The case is
      // picked by the row's name, so renaming the "nothing" row changes what is expected here.
      EXPECT_EQ(vr_InputEditFormMoney->FAmount->Text, std::string(r.what) == "nothing" ? "0" : "");
      vr_InputEditFormMoney->Close();
      EXPECT_EQ(w.ui.menus().FModalForm, &stall);
    }
    w.ui.Frame();
  }
  w.ui.menus().UnregisterForm(&stall);
  vr_KStallInOutItemForm = nullptr;
}

// -- Screenshot side file ----------------------------------------------------------------------

class SideFile : public ::testing::Test {
 protected:
  // The side file written for Shot in Mode; its bytes.
  std::string Write(const std::string& shot, int mode) {
    // A camera serves for one file: WriteSideFile leaves vr_PhCamera null, so each call makes its
    // own.
    vr_PhCamera = new SIVO_PhCamera();
    vr_PhCamera->WriteSideFile(dir.Path() + shot, mode, 45000.5);
    EXPECT_EQ(vr_PhCamera, nullptr);
    std::string bytes;
    // The read has to succeed even for scenes without people, where the file exists but has no
    // bytes in it.
    EXPECT_TRUE(platform::ReadFile(dir.Path() + SIVO_PhCamera::SideFileName(shot), bytes));
    return bytes;
  }
  EventWorld w;
  vdtest::TempDir dir{false};
};

TEST_F(SideFile, NamesSizeAndTheOwnEntries) {
  struct Name {
    const char* shot;
    const char* side;
  };
  // Only a dot after the last separator, of either kind, starts the extension. The dot in c.d
  // belongs to the folder, so .psf is simply added to shot there.
  for (const Name& n :
       {Name{"bmp10001.bmp", "bmp10001.psf"}, Name{"a.b\\shot.bmp", "a.b\\shot.psf"}, Name{"c.d/shot", "c.d/shot.psf"}})
    EXPECT_EQ(SIVO_PhCamera::SideFileName(n.shot), n.side);

  w.scene.FMapOriginX = 1000;
  w.scene.FMapOriginY = 2000;
  vd::Rng().Seed(3);
  const std::string bytes = Write("bmp10001.bmp", 1);
  // 9472 is 256 entries of 37 bytes. Entry 0 is the head, 3 the bar, 4 the own man, and the others
  // around him start at 5.
  ASSERT_EQ(bytes.size(), 9472u);
  // The salt of this file is still in the numbers after Undo and has to be taken off: squared for
  // the map id, plain for the bar. With a salt of 7 the id would come back as 1049, and 1049 - 49
  // is 1000.
  const uint32_t s = vdtest::SideSalt(bytes);
  EXPECT_LT(s, 30u);
  const vdtest::SideEntry head = vdtest::ReadSideEntry(bytes, 0);
  EXPECT_EQ(store_keys::kSideMode.Undo(head.b), 1u);
  EXPECT_TRUE(head.c == 202 || head.c == 193);
  EXPECT_FALSE(head.text.empty());
  const vdtest::SideEntry bar = vdtest::ReadSideEntry(bytes, 3);
  EXPECT_EQ(store_keys::kSideMapId.Undo(bar.a) - s * s, 1000u);
  EXPECT_EQ(store_keys::kSideBarX.Undo(bar.b) - s, 1320u);
  EXPECT_EQ(store_keys::kSideBarY.Undo(bar.c) - s, 2240u);
  const vdtest::SidePerson own = vdtest::ReadSidePerson(bytes, 4);
  EXPECT_EQ(own.id, 5000);
  EXPECT_EQ(own.x, 320);
  EXPECT_EQ(own.y, 240);
  EXPECT_EQ(own.name, GBK("自己"));
  EXPECT_EQ(bytes.substr(5 * 37), std::string(251 * 37, '\0'));
}

TEST_F(SideFile, PeopleAroundAreCutAtTwoHundredFifty) {
  for (int i = 0; i < 300; ++i) w.AddMan(7000 + i, 100 + i, 200, "m" + std::to_string(i));
  w.AddMan(9000, 320 + 400, 240, "far");  // on the area's right edge: outside
  const std::string bytes = Write("many.bmp", 1);
  ASSERT_EQ(bytes.size(), 9472u);
  const vdtest::SidePerson first = vdtest::ReadSidePerson(bytes, 5);
  EXPECT_EQ(first.id, 7000);
  EXPECT_EQ(first.x, 100);
  EXPECT_EQ(first.name, "m0");
  // The first 250 are kept in the order they were added: entry 254 is 5 + 249 and holds 7000 +
  // 249. Entry 255 stays zero although there are men left over.
  EXPECT_EQ(vdtest::ReadSidePerson(bytes, 254).id, 7249);
  EXPECT_EQ(bytes.substr(255 * 37), std::string(37, '\0'));
}

TEST_F(SideFile, NpcsAndScenesWithoutPeople) {
  Tvr_NPC& npc = w.AddNpcAt(120, 400, 260, 1);
  npc.FName = GBK("掌柜");
  w.AddNpcAt(121, 410, 260, 0);  // hidden
  std::string bytes = Write("npc.bmp", 1);
  const vdtest::SidePerson p = vdtest::ReadSidePerson(bytes, 5);
  EXPECT_EQ(p.id, 100000000 + 120);
  EXPECT_EQ(p.x, 400);
  EXPECT_EQ(p.name, GBK("掌柜"));
  EXPECT_EQ(vdtest::ReadSideEntry(bytes, 6).a, 0u);  // the hidden NPC is left out

  struct Scene {
    uint8_t kind;
    int mode;
    bool empty;
  };
  // Kind and mode have to fit together. Kind 1 gives entries in mode 1 but an empty file in mode
  // 2; kind 2 is empty in mode 1, while the battle test below gets its fighters in mode 2. Kind 8
  // is empty even in mode 1.
  for (const Scene& sc : {Scene{8, 1, true}, Scene{1, 2, true}, Scene{1, 1, false}, Scene{2, 1, true}}) {
    SCOPED_TRACE(static_cast<int>(sc.kind));
    w.scene.FSceneKind = sc.kind;
    bytes = Write("scene.bmp", sc.mode);
    EXPECT_EQ(bytes.empty(), sc.empty);
  }
  w.scene.FSceneKind = 0;
}

TEST_F(SideFile, ABattleRecordsItsFighters) {
  TQM_Fight& fight = w.StartBattle({{6000, GBK("对手")}});
  // In a battle the x and y of an entry are the fighter's Col and Row and not his place on the
  // map. PlayerTable[0] is the own fighter, and the opponent follows at index 1.
  fight.PlayerTable[0].Col = 3;
  fight.PlayerTable[0].Row = 4;
  fight.PlayerTable[1].Col = 7;
  fight.PlayerTable[1].Row = 8;
  w.scene.FSceneKind = 2;
  const std::string bytes = Write("fight.bmp", 2);
  ASSERT_EQ(bytes.size(), 9472u);
  const vdtest::SidePerson own = vdtest::ReadSidePerson(bytes, 4);
  EXPECT_EQ(own.id, 5000);
  EXPECT_EQ(own.x, 3);
  EXPECT_EQ(own.y, 4);
  const vdtest::SidePerson other = vdtest::ReadSidePerson(bytes, 5);
  EXPECT_EQ(other.id, 6000);
  EXPECT_EQ(other.x, 7);
  EXPECT_EQ(other.name, GBK("对手"));
  w.scene.FSceneKind = 0;
}

}  // namespace small_windows_test
