// Item use by item id, the window and list items: activity requests, list
// menus, feature windows, cursor actions and choice windows, used from a bag
// slot.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/economy/practice/pell_logout_study.h"
#include "features/economy/shop/keld_store.h"
#include "features/economy/shop/keld_store_form.h"
#include "features/family/marn_item_form.h"
#include "features/family/marn_npc_talk.h"
#include "features/growth/card_system.h"
#include "features/growth/show_map.h"
#include "features/growth/sivo_drill_wugon.h"
#include "features/growth/sivo_god_angel.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/growth_writers.h"
#include "support/handler_messages.h"
#include "support/item_use_world.h"
#include "support/list_menu_probe.h"
#include "support/menu_pic_writer.h"
#include "support/menu_picture_screen.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/shop_payloads.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "windows/control/qe_face_off_form.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/npc_services.h"

namespace {

using vdtest::ItemUseWorld;
using vdtest::MakeRuleItem;
using vdtest::MakeUseItem;

std::vector<Item3Record> WindowRecords() {
  return {MakeUseItem(37162, 18), MakeUseItem(37186, 18),  MakeUseItem(58107, 30),  MakeUseItem(63036, 18),
          MakeUseItem(40420, 18), MakeUseItem(37159, 18),  MakeUseItem(40759, 18),  MakeUseItem(40774, 18),
          MakeUseItem(40386, 18), MakeRuleItem(34481, 11), MakeRuleItem(34489, 11), MakeRuleItem(34501, 11),
          MakeRuleItem(1500, 1),  MakeUseItem(58590, 30),  MakeUseItem(45016, 18),  MakeUseItem(41004, 18),
          MakeUseItem(28286, 18), MakeUseItem(16101, 44),  MakeUseItem(16102, 44),  MakeUseItem(54001, 44),
          MakeUseItem(58204, 18), MakeUseItem(37007, 18),  MakeUseItem(37008, 18),  MakeUseItem(37368, 18),
          MakeUseItem(58106, 30), MakeUseItem(63012, 30)};
}

class ItemUseWindowsTest : public ::testing::Test {
 public:
  ItemUseWindowsTest() : w(WindowRecords()) {
    w.PlaceOwnMan(400, 300);
    w.scene.FMapId = 1000;
    vr_NowTime = 100000;
    w.Take();
  }
  ~ItemUseWindowsTest() override { vr_NowTime = 0; }
  void Use(uint16_t Id, uint16_t Value = 0, uint8_t Byte = 1) {
    const auto [bag, index] = w.Give(Id, Value, Byte);
    w.RightClick(bag, index);
  }

  platform::ScopedHeadlessHost host;
  ItemUseWorld w;
};

TEST_F(ItemUseWindowsTest, TheGuardianItemWantsAFreeGuardianSlot) {
  vdtest::ReceiveGuardians({.Kind = 3}, {});
  Use(37162);
  std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0][0], 11) << "the use";
  EXPECT_EQ(sent[1], (std::string{0x31, char(0x8C)}));
  EXPECT_TRUE(w.HideQueued());
  vdtest::ReceiveGuardians({.Kind = 3}, {.Kind = 4});
  Use(37162);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("守护神数量已达上限")});
  EXPECT_TRUE(w.Take().empty());
  EXPECT_TRUE(w.HideQueued());
}

// The practice pill of kind 4 opens the practice window with its pool; the
// server's caps (event sub-code 23) bound what a row takes, and OK sends the
// pill's request with the shares.
TEST_F(ItemUseWindowsTest, APracticePillOpensThePracticeWindowOfItsKind) {
  vdtest::ReceiveSkillList({{1001, 50}, {1102, 80}});
  Use(28286);
  ASSERT_NE(vr_SivoDrillWugon, nullptr);
  Tsivo_DrillWugon& d = *vr_SivoDrillWugon;
  EXPECT_EQ(w.Take(), std::vector<std::string>{vdtest::P().Byte(0x31).Byte(0x10).Build()}) << "the caps are asked";
  EXPECT_EQ(d.FRowCount, 2);
  EXPECT_EQ(d.FPool, 500000);
  w.stage.DispatchMessage(50, vdtest::PayloadBuilder().Byte(23).Word(1001).Word(200).DWord(0).Bytes());
  for (int32_t row : {1, 0}) {
    const TRect r = d.RowBox(row);
    d.LeftButtonDown(0, r.Left + 1, r.Top + 1);
  }
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("该武功等级已达上限..")}) << "1102 has no cap";
  EXPECT_EQ(w.textInput.FPrompt, GBK("    请输入熟练度    可输入点数:0..") + "500000");
  w.textInput.Confirm("500000");
  d.OkClick();
  EXPECT_EQ(w.Take(), std::vector<std::string>{vdtest::P().Byte(0x31).Byte(0x9F).Word(1001).DWord(500000).Build()});
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("使用「武曲周天丹(中)」")});
  EXPECT_EQ(vr_SivoDrillWugon, nullptr);
}

// A practice pill does nothing while the player is busy as the practice
// command counts it: a cursor kind pending (here the command panel's target
// pick, which is no action mode) or a scene trigger running (one waiting for
// the dice table).
TEST_F(ItemUseWindowsTest, APracticePillWaitsWhileACursorKindOrASceneTriggerIsPending) {
  vdtest::ReceiveSkillList({{1001, 50}});
  struct Row {
    const char* what;
    std::function<void()> busy;
    bool opens;
  } rows[] = {{"nothing pending", [] {}, true},
              {"the command panel's target pick",
               [this] {
                 w.commandPanel.DoCommand(3004);
                 ASSERT_EQ(w.cursor.Kind, 7);
                 ASSERT_EQ(w.cursor.ActionMode, 0);
               },
               false},
              {"a scene trigger waiting for the dice table",
               [this] {
                 w.scene.AddPendingEffect(TKeld_EventSource{}).Kind = 25;
                 w.scene.RunEffect();
                 ASSERT_EQ(w.scene.FEffectRunning, 1);
               },
               false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    r.busy();
    w.Take();
    Use(28286);
    EXPECT_EQ(vr_SivoDrillWugon != nullptr, r.opens);
    EXPECT_EQ(w.Take().empty(), !r.opens) << "the caps are asked only by the window";
    if (vr_SivoDrillWugon) vr_SivoDrillWugon->Close();
    w.cursor.Reset();
    w.scene.ClearPendingEffects();
  }
}

// Both practice windows are 290 wide and widen their background "add011"
// (290 columns, each its own colour) by its own last 100 columns: the
// practice window puts them at width - 10, the offline-practice window at
// width - 60.
TEST_F(ItemUseWindowsTest, ThePracticeWindowsCloseTheirBackgroundWithItsLastColumns) {
  constexpr uint16_t kBase = 1;
  vdtest::MenuPictureScreen screen(vdtest::ArchiveWriter().Add("add011", vdtest::ColumnMenuPic(290, 300, kBase)));
  vdtest::ReceiveSkillList({{1001, 50}});
  struct Row {
    const char* what;
    uint16_t item;
    std::function<Tvr_Form*()> window;
    std::function<void()> close;
    int32_t pictureColumn;  // of the window's column 300
  } rows[] = {{"practice pill", 28286, [] { return static_cast<Tvr_Form*>(vr_SivoDrillWugon); },
               [] { vr_SivoDrillWugon->Close(); }, 210},
              {"offline practice", 37368, [] { return static_cast<Tvr_Form*>(vr_PellLogoutStudy); },
               [] { vr_PellLogoutStudy->CloseWindow(); }, 260}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Use(r.item);
    Tvr_Form* window = r.window();
    ASSERT_NE(window, nullptr);
    w.menus.BeginFrame();
    w.menus.PaintAll();
    EXPECT_EQ(screen.At(window->Left + 300, window->Top + 5), kBase + r.pictureColumn);
    EXPECT_EQ(screen.At(window->Left + 10, window->Top + 5), kBase + 10) << "the left piece";
    r.close();
    w.menus.BeginFrame();
  }
}

// A card (item kind 44) opens the card-set window on the sets of the card
// table; a second card opens it anew; the Q-pet items of the kind do not.
TEST_F(ItemUseWindowsTest, ACardOpensTheCardSetWindow) {
  vdtest::TempDir dir;
  dir.WriteFile("dat\\Zrcard1.dat", vdtest::CardSetFile({vdtest::CardSet(1, GBK("四灵"), {16101, 16102}),
                                                         vdtest::CardSet(2, GBK("大套"), {16103})}));
  Use(54001);
  EXPECT_EQ(vr_CardSystem, nullptr);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("Q宝专用物品，请在Q宝页面使用")});
  Use(16101);
  ASSERT_NE(vr_CardSystem, nullptr);
  EXPECT_TRUE(w.menus.IsRegistered(vr_CardSystem));
  EXPECT_TRUE(vr_CardSystem->Visible);
  EXPECT_EQ(vr_CardSystem->FPage, 2) << "the set page";
  EXPECT_EQ(vr_CardSystem->FListed, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(vr_CardSystem->FSets[0].Cards[1], 16102);
  vr_CardSystem->ShowBonusPage();
  Use(16102);
  ASSERT_NE(vr_CardSystem, nullptr);
  EXPECT_EQ(vr_CardSystem->FPage, 2) << "opened anew on the set page";
  EXPECT_TRUE(w.menus.IsRegistered(vr_CardSystem));
  EXPECT_TRUE(w.Take().empty()) << "opening the window sends nothing";
}

TEST_F(ItemUseWindowsTest, TheMazeMapItemShowsTheMazeMap) {
  // Made hidden with the game stage.
  Tsivo_ShowMap maze;
  vr_ShowMap = &maze;
  w.menus.RegisterForm(&maze);
  maze.SetVisible(false);
  Use(41004);
  EXPECT_TRUE(maze.Visible);
  EXPECT_EQ(w.menus.FFocus, &maze);
  EXPECT_EQ(w.menus.FMazeMapOpen, 1);
  EXPECT_EQ(w.menus.FWorldMapOpen, 0);
  EXPECT_TRUE(w.HideQueued());
  EXPECT_TRUE(w.Take().empty());
  w.menus.UnregisterForm(&maze);
  vr_ShowMap = nullptr;
}

// Both presses of the maze-map item show the map and arm the window
// manager's next-key close; where no map was made (a second server makes
// none) nothing is armed, so the next key is not taken for a map that is not
// there. The bag window goes in every case.
TEST_F(ItemUseWindowsTest, TheMazeMapItemArmsTheCloseOnlyWithAMap) {
  struct Case {
    const char* name;
    bool left, mapMade;
  };
  const Case cases[] = {{"right, map made", false, true},
                        {"right, no map", false, false},
                        {"left, map made", true, true},
                        {"left, no map", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tsivo_ShowMap maze;
    if (c.mapMade) {
      vr_ShowMap = &maze;
      w.menus.RegisterForm(&maze);
    }
    const auto [bag, index] = w.Give(41004, 0, 1);
    if (c.left)
      w.LeftClick(bag, index);
    else
      w.RightClick(bag, index);
    EXPECT_EQ(w.menus.FMazeMapOpen, c.mapMade ? 1 : 0);
    EXPECT_EQ(maze.Visible != 0, c.mapMade);
    EXPECT_EQ(w.menus.FFocus == &maze, c.mapMade);
    EXPECT_TRUE(w.HideQueued());
    EXPECT_TRUE(w.Take().empty());
    w.menus.FMazeMapOpen = 0;
    if (c.mapMade) w.menus.UnregisterForm(&maze);
    vr_ShowMap = nullptr;
  }
}

TEST_F(ItemUseWindowsTest, AGuardianItemOpensTheWindowOnItsSlot) {
  vdtest::ReceiveGuardians({.Kind = 5}, {.Kind = 1});  // item 37186 in the second slot
  Use(37186);
  ASSERT_NE(vr_GodAngel, nullptr);
  EXPECT_TRUE(vr_GodAngel->Visible);
  EXPECT_EQ(w.menus.FModalForm, vr_GodAngel);
  vr_GodAngel->SetVisible(false);
  EXPECT_EQ(w.stage.SelectedGuardian, 2);
  EXPECT_TRUE(w.menus.IsRegistered(vr_GodAngel));
  EXPECT_TRUE(w.HideQueued());
  EXPECT_TRUE(w.Take().empty());
  // While offered the guardian is away.
  vdtest::ReceiveGuardians({.Kind = 5}, {.Kind = 1, .EntrustedAt = 46000.5});
  Use(37186);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("守护神寄祀中...")});
  EXPECT_FALSE(vr_GodAngel->Visible);
  EXPECT_TRUE(w.HideQueued());
  // A guardian in no slot goes on to the later steps: the plain use.
  vdtest::ReceiveGuardians({.Kind = 5}, {});
  Use(37186);
  EXPECT_FALSE(vr_GodAngel->Visible);
  const std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], 11);
}

TEST_F(ItemUseWindowsTest, TheSnowballWhileRidingIsRefusedAndStillHides) {
  w.ownMan.FRiding = 1;
  Use(58107);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("骑马不能进行雪球pk")});
  EXPECT_TRUE(w.HideQueued());
  EXPECT_EQ(w.cursor.Kind, 0);
  w.ownMan.FRiding = 0;
  Use(58107);
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_EQ(w.cursor.Kind, 57);
  EXPECT_TRUE(w.HideQueued());
}

// The server refuses a second snowman or sand castle with 184/99 result 1;
// its text follows the item the bag use armed.
TEST_F(ItemUseWindowsTest, TheSnowmanAndSandCastleRefusalNamesTheItemUsed) {
  w.ownPlayer.FOrgId = 7;
  struct Row {
    uint16_t item;
    int32_t cursorKind;
    const char* refusal;
  };
  const std::vector<Row> rows = {{58106, 59, "只能同时堆一雪人"}, {63012, 102, "只能同时堆一沙堡"}};
  for (const Row& r : rows) {
    Use(r.item);
    EXPECT_EQ(w.cursor.Kind, r.cursorKind) << r.item;
    EXPECT_TRUE(w.HideQueued());
    w.Notices();
    w.stage.DispatchMessage(184, std::string{char(99), char(1)});
    EXPECT_EQ(w.Notices(), std::vector<std::string>{platform::Utf8ToGbk(r.refusal)}) << r.item;
  }
}

TEST_F(ItemUseWindowsTest, ListMenu11CarriesTheByteAndTheEntryIndex) {
  for (int32_t i = 0; i < 12; ++i) w.Give(37159);
  Use(63036, 0, 5);
  ASSERT_NE(vr_MarnForm, nullptr);
  EXPECT_EQ(vr_MarnForm->FHead, GBK("剩余使用次数:") + "5") << "the byte";
  EXPECT_EQ(vr_MarnForm->FContext, 12) << "the entry";
  EXPECT_EQ(vdtest::TakeShownListMenu(), std::vector<std::string>{GBK("Ｑ宝商人呼叫卷")});
  EXPECT_TRUE(w.HideQueued());
}

TEST_F(ItemUseWindowsTest, TheWildernessItemWantsAMapOfAThousand) {
  w.ownPlayer.FSchoolId = 26;
  w.PlaceOwnMan(400, 300, 2000);
  Use(40420);
  std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(uint8_t(sent[0][0]), 148);
  EXPECT_EQ(sent[0][1], 4);
  EXPECT_TRUE(w.HideQueued());
  w.PlaceOwnMan(400, 300, 2001);
  Use(40420);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("必须在野外才能使用")});
  EXPECT_TRUE(w.Take().empty());
  EXPECT_TRUE(w.HideQueued());
  w.SetBattle(true);
  Use(40420);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("战斗中不能使用")});
  w.SetBattle(false);
}

TEST_F(ItemUseWindowsTest, TheWeaponChoiceListsTheFixedSetByItsNibble) {
  // 34481 and 34501 belong to the bag-2 sets, 34489 does not.
  w.Give(34481, 0x0010);
  w.Give(34501, 0x0100);  // bits 8..11: item 37160's nibble
  w.Give(34489, 0x0010);
  Use(37159);
  ASSERT_EQ(w.choice.FLines.size(), 1u);
  EXPECT_EQ(w.choice.FLineItems[0].ItemId, 34481);
  EXPECT_EQ(w.choice.FTitle, GBK("请选择武器装备"));
  EXPECT_EQ(w.choice.FMode, 2);
}

TEST_F(ItemUseWindowsTest, TheFestivalItemsSendTheirCodeAndStartTheFireworks) {
  Use(40774);
  const std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 3), (std::string{char(152), 3, 1}));
}

TEST_F(ItemUseWindowsTest, TheWeddingItemWaitsFiveSeconds) {
  Use(40386);
  EXPECT_EQ(w.Take().size(), 1u);
  vr_NowTime += 4999;
  Use(40386);
  EXPECT_TRUE(w.Take().empty());
  vr_NowTime += 1;
  Use(40386);
  EXPECT_EQ(w.Take().size(), 1u);
}

TEST_F(ItemUseWindowsTest, TheAppearanceItemOpensTheOwnWindowInMode1) {
  w.ownPlayer.FFaceCode = 130;
  w.ownPlayer.FFigureCode = 129;
  Use(40759);
  ASSERT_NE(vr_FaceOffForm, nullptr);
  EXPECT_EQ(vr_FaceOffForm->FMode, 1);
  EXPECT_EQ(vr_FaceOffForm->FFace, 130);
  EXPECT_EQ(vr_FaceOffForm->FFigure, 129);
  EXPECT_TRUE(w.HideQueued());
}

// A window a map change hid stays from the first use; the server marks the
// own character third-reborn meanwhile: the next use offers the new figures.
TEST_F(ItemUseWindowsTest, TheAppearanceItemAfterTheThirdRebirthOffersTheNewFigures) {
  Use(40759);
  ASSERT_NE(vr_FaceOffForm, nullptr);
  ASSERT_FALSE(vr_FaceOffForm->FThirdRebirth);
  MenuHandler->QueueHide(vr_FaceOffForm);
  MenuHandler->ProcessQueues();
  ASSERT_FALSE(vr_FaceOffForm->Visible);
  Tvr_StageCtrl stage;
  vr_StageCtrl = &stage;
  vdtest::ReceiveThirdRebirth(w.ownPlayer.FId);
  vr_StageCtrl = nullptr;
  ASSERT_EQ(w.role.FThirdRebirth, 1);
  Use(40759);
  ASSERT_NE(vr_FaceOffForm, nullptr);
  EXPECT_TRUE(vr_FaceOffForm->FThirdRebirth);
  EXPECT_EQ(vr_FaceOffForm->FMode, 1);
}

TEST_F(ItemUseWindowsTest, TheWishItemArmsItsCursor) {
  Use(58590);
  EXPECT_EQ(w.cursor.Kind, 70);
  EXPECT_EQ(w.cursor.PickPending, 1);
  EXPECT_TRUE(w.HideQueued());
}

TEST_F(ItemUseWindowsTest, ThePairingItemOpensTheTransferWindowFromPoisonLevel20) {
  w.role.FBasicSkills[8].Level = 19;
  Use(45016);
  EXPECT_EQ(vr_MarnItemForm, nullptr);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("基本毒术需达20级以上")});
  w.role.FBasicSkills[8].Level = 20;
  Use(45016);
  ASSERT_NE(vr_MarnItemForm, nullptr);
  EXPECT_EQ(vr_MarnItemForm->FMode, TMarn_ItemForm::kPairingMode);
  EXPECT_TRUE(vr_MarnItemForm->Visible);
  // An open window stays as it is.
  TMarn_ItemForm* open = vr_MarnItemForm;
  Use(45016);
  EXPECT_EQ(vr_MarnItemForm, open);
}

// The inn item's talk: resting answers the server's price offer with the
// item's byte; calling the merchant opens his shop, whose closing tells the
// server the visit is over.
TEST_F(ItemUseWindowsTest, TheInnItemsRestAndMerchantAnswerTheServer) {
  const auto choose = [](int32_t Line) {
    ASSERT_NE(vr_MarnNpcTalk, nullptr);
    TMarn_NpcTalk& t = *vr_MarnNpcTalk;
    t.LeftButtonDown(0, t.Left + 210, t.Top + 232 + 18 * (Line - 1));
  };
  Use(58204, 0, 0x2A);
  ASSERT_NE(vr_MarnNpcTalk, nullptr);
  EXPECT_EQ(vr_MarnNpcTalk->FKind, 5);
  w.Take();
  choose(1);
  EXPECT_EQ(w.Take().at(0).substr(0, 2), (std::string{0x57, 3})) << "the rest is asked for";
  w.stage.DispatchMessage(139, vdtest::PayloadBuilder().Int(30).Bytes());
  EXPECT_EQ(w.Question(), GBK("休息要花银两 30 ,要休息吗?"));
  w.confirm.OkClick();
  std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], (std::string{char(163), 15, 1, 0x2A}));
  EXPECT_EQ(sent[1].substr(0, 2), (std::string{0x57, 1}));
  w.menus.ProcessQueues();

  Use(58204, 0, 0x2A);
  choose(2);
  EXPECT_EQ(w.Question(), GBK("确定现在要呼叫商人购买物品？"));
  w.confirm.OkClick();
  sent = w.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], (std::string{char(163), 15, 1, 0x2A}));
  ASSERT_NE(vr_KeldStore, nullptr);
  w.stage.DispatchMessage(27, vdtest::StoreListPayload({}));
  ASSERT_NE(vr_KeldStoreForm, nullptr);
  w.Take();
  vr_KeldStoreForm->CloseClick();
  EXPECT_EQ(w.Take(), (std::vector<std::string>{{36, 5, 1}, {char(163), 15, 2}}));
  EXPECT_EQ(vr_KeldStore, nullptr);
  w.menus.ProcessQueues();
}

// A firework arms its cursor under the lock: other features cannot change
// the cursor until the show starts at the clicked point, or the map changes.
TEST_F(ItemUseWindowsTest, AFireworksLockEndsWithItsClickOrTheMapChange) {
  w.scene.FSceneKind = 0;
  Use(37007);
  EXPECT_EQ(w.cursor.Kind, 44);
  w.cursor.SetKind(4);
  w.cursor.Reset();
  EXPECT_EQ(w.cursor.Kind, 44) << "locked until the click";
  w.Take();
  // The map click of the pending pick, as the window manager routes it.
  w.menus.MouseMove(0, 300, 200);
  ASSERT_EQ(w.cursor.PickPending, 1);
  w.cursor.PickPending = 0;
  w.cursor.ClickAction(0, 0, 300, 200);
  const std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 4), (std::string{char(142), 1, char(0x8F), char(0x90)})) << "the show at the point";
  EXPECT_EQ(w.cursor.Kind, 0);
  EXPECT_EQ(w.cursor.Locked, 0);
  w.cursor.SetKind(4);
  EXPECT_EQ(w.cursor.Kind, 4) << "the cursor follows kinds again";
  w.cursor.SetKind(0);

  Use(37008);
  ASSERT_EQ(w.cursor.Kind, 44);
  w.stage.DispatchMessage(8, vdtest::MapChangePayload(1001, 100, 100, 2));
  EXPECT_EQ(w.cursor.Locked, 0);
  EXPECT_EQ(w.cursor.Kind, 0);
  w.cursor.SetKind(4);
  EXPECT_EQ(w.cursor.Kind, 4);
  // The map change made the scene's pictures; the world leaves with them.
  w.scene.FreeChangeSceneObjects();
}

}  // namespace
