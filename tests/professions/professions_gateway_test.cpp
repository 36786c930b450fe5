// The advanced professions in the running client over the loopback gateway:
// the server's skill table, work areas and a work result reach the own
// character, and a worn-out tool with a spare in the bag sends the work's
// start byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/professions/high_level_skill.h"
#include "features/professions/high_level_skill_repair.h"
#include "features/professions/item_npc.h"
#include "features/professions/jewel_box.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "support/archive_writer.h"
#include "support/data_writers.h"
#include "support/effect_writer.h"
#include "support/payload_builder.h"
#include "support/recipe_book_writer.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "ui/editor.h"
#include "ui/marn_grid.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace professions_gateway_test {

using ProfessionsGateway = vdtest::ShellFixture;

TEST_F(ProfessionsGateway, AWorkResultUpdatesTheSkillAndAWornToolRestartsTheWork) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();
  ASSERT_NE(vr_HighLevelSkill, nullptr) << "made with the world";

  // Two craft skills: woodcutting sun, mining moon.
  gw.SendMessage(189,
                 vdtest::PayloadBuilder().Byte(4).Byte(1).Byte(1).Word(12).Int(300).Byte(2).Byte(6).Word(40).Int(9));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1 && vr_Role1->FWorkSkillsB[1].Level == 40; }));
  // The work areas' message makes the placed-object table.
  gw.SendMessage(189, vdtest::PayloadBuilder().Byte(2));
  ASSERT_TRUE(FramesUntil([] { return vr_ItemNpcManager != nullptr; }));

  gw.SendMessage(189, vdtest::PayloadBuilder().Byte(6).Word(59034).Byte(0).Byte(2).Byte(6).Byte(41).Int(77));
  ASSERT_TRUE(FramesUntil([] { return vr_HighLevelSkill->FResultEntry == 2; }));
  EXPECT_EQ(vr_Role1->FWorkSkillsB[1].Level, 41);
  EXPECT_EQ(vr_Role1->FWorkSkillsB[1].Experience, 77);
  EXPECT_EQ(vr_Role1->FWorkSkillsB[0].Level, 12);

  // Mining area 9 is being worked when the pick breaks; a spare waits in the third bag.
  vr_HighLevelSkill->FWorkKind = 3;
  vr_HighLevelSkill->FWorkAreaId = 9;
  vr_Role1->FBags[2].Entries[3] = BagEntry{45259, 0x0201, 40, 1, 0, 0};
  gw.SendMessage(105, vdtest::PayloadBuilder().Word(45259).Word(5).Byte(1).Byte(0));
  const std::vector<std::string> got = AwaitRequests(gw, 0xA0);
  ASSERT_EQ(got.size(), 1u);
  const std::string want = vdtest::RequestPattern()
                               .Byte(0xA0)
                               .Byte(4)
                               .Serial()
                               .Byte(1)
                               .Byte(3)
                               .Word(9)
                               .Word(45259)
                               .Word(0x0201)
                               .Byte(40)
                               .Check()
                               .Build(vr_MsgSender->GetSerial());
  EXPECT_EQ(got[0], want);
  EXPECT_EQ(gw.BadFrames(), 0);
}

TEST_F(ProfessionsGateway, ClickingTheOwnWorkAreaAsksForItsWorkers) {
  // Both tree pictures of the sun woods, so the random variant is drawn.
  dir.WriteFile("share/pic/ItemNpc1.mrg", vdtest::ArchiveWriter()
                                              .Add("rTree1", vdtest::Sprite8(200, 240, 0x07E0))
                                              .Add("rTree2", vdtest::Sprite8(200, 240, 0x07E0))
                                              .Build());
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();
  vr_Role1->FEssence = 100;

  // The own wood area 21 at the own man's point: drawn from (204, -20).
  gw.SendMessage(189, vdtest::PayloadBuilder().Byte(2).Word(59301).Int(4711).Word(21).Word(300).Word(200).Byte(1));
  ASSERT_TRUE(FramesUntil([] { return vr_ItemNpcManager && vr_ItemNpcManager->FCount == 1; }));
  ClickAt(380, 60);
  const std::vector<std::string> got = AwaitRequests(gw, 0xA0);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], vdtest::RequestPattern().Byte(0xA0).Byte(7).Word(21).Build());
  EXPECT_EQ(gw.BadFrames(), 0);
}

TEST_F(ProfessionsGateway, AFishingAreaIsDrawnAndTakesTheClick) {
  // The three fish strips of five 96-pixel frames; the shown one goes by the frame.
  vdtest::ArchiveWriter archive;
  for (const char* name : {"yfish", "rfish", "bfish"}) archive.Add(name, vdtest::Sprite8(48, 480, 0x07E0));
  dir.WriteFile("share/pic/ItemNpc1.mrg", archive.Build());
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();
  // The server gives the own character his 精 (189/8).
  gw.SendMessage(189, vdtest::PayloadBuilder().Byte(8).Byte(0).Byte(0).Byte(0).Int(0).Word(100));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1 && vr_Role1->FEssence == 100; }));

  // Another player's fishing area 31 at (300, 200): its first copy is drawn from (268, 175).
  gw.SendMessage(189, vdtest::PayloadBuilder().Byte(2).Word(59505).Int(5000).Word(31).Word(300).Word(200).Byte(1));
  ASSERT_TRUE(FramesUntil([] { return vr_ItemNpcManager && vr_ItemNpcManager->FCount == 1; }));
  vr_NoteForm->FNotices.clear();
  ClickAt(290, 220);
  const TMarn_ItemNpc* area = vr_ItemNpcManager->ObjectOfId(31, TMarn_ItemNpc::kWorkArea);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(MenuHandler->FHoverObject, area) << "the area is drawn under the mouse";
  bool refused = false;
  for (const Tvr_NoteForm::Notice& n : vr_NoteForm->FNotices)
    refused = refused || n.Text == GBK("你无法在此资源区工作");
  EXPECT_TRUE(refused) << "the stranger's click reaches the area";
  EXPECT_TRUE(AwaitRequests(gw, 0xA0, 1, 5).empty());
  EXPECT_EQ(gw.BadFrames(), 0);
}

TEST_F(ProfessionsGateway, RepairOnBothSidesSendsEachMove) {
  Item3Record sword = vdtest::MakeKindItem(34101, 0, 1, 100);
  sword.TradeClass = 11;
  // The file's first record only fills slot 0.
  dir.WriteFile("share/Dat/Item3.dat", vdtest::ItemFile({Item3Record{}, sword}));
  dir.WriteFile("share/dat/cmpnent.dat", vdtest::RecipeBookFile({{34101, 3, 210005, 30}}));
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();
  vr_Role1->FMoney = 1000;
  using P = vdtest::RequestPattern;

  // The owner's side: player 888 (not known here) asks to repair.
  gw.SendMessage(189, vdtest::PayloadBuilder().Byte(11).Int(888).Int(0));
  ASSERT_TRUE(FramesUntil([] { return vr_HighLevelSkillRepair != nullptr; }));
  Ttolv_HighLevelSkillRepair* owner = vr_HighLevelSkillRepair;
  ASSERT_TRUE(owner->FItemCell->OnDropQuery(34101, 7, 5, 0, 0, "")) << "a damaged sword";
  owner->FItemCell->PutItem(1, 34101, 7, 5, 0);
  owner->FMoneyEditor->SetText("300");
  owner->Pay();
  // The repairer's crystal shows on this side.
  gw.SendMessage(189, vdtest::PayloadBuilder().Byte(13).Word(61003).Word(0).Byte(1).Byte(1));
  ASSERT_TRUE(FramesUntil([owner] { return owner->FCrystalGrid->Lists[0][0].ItemId == 61003; }));
  owner->Confirm();
  EXPECT_EQ(AwaitRequests(gw, 0xA0, 3), (std::vector<std::string>{
                                            P().Byte(0xA0).Byte(12).Word(34101).Word(7).Byte(5).Word(1).Build(),
                                            P().Byte(0xA0).Byte(16).DWord(300).Build(),
                                            P().Byte(0xA0).Byte(17).Byte(1).Build()}));
  EXPECT_EQ(vr_HighLevelSkillRepair, nullptr);

  // The repairer's side: the owner's item arrives, a fitting crystal goes in.
  vr_HighLevelSkill->FTargetUsed = 1;
  gw.SendMessage(189, vdtest::PayloadBuilder().Byte(11).Int(vr_Mans->MyRole->FId).Int(0));
  gw.SendMessage(189, vdtest::PayloadBuilder().Byte(12).Word(34101).Word(7).Byte(5).Byte(1));
  ASSERT_TRUE(FramesUntil([] { return vr_HighLevelSkillRepair && vr_HighLevelSkillRepair->FRecipe.Grade == 3; }));
  EXPECT_FALSE(vr_HighLevelSkillRepair->FCrystalGrid->OnDropQuery(61002, 0, 1, 0, 0, ""));
  EXPECT_TRUE(vr_HighLevelSkillRepair->FCrystalGrid->OnDropQuery(61003, 0, 1, 0, 0, ""));
  EXPECT_EQ(AwaitRequests(gw, 0xA0), std::vector<std::string>{P().Byte(0xA0).Byte(13).Word(61003).Word(0).Byte(1).Build()});
  // The owner declines: the window closes and the flags clear.
  gw.SendMessage(189, vdtest::PayloadBuilder().Byte(17).Int(888).Byte(2));
  ASSERT_TRUE(FramesUntil([] { return vr_HighLevelSkillRepair == nullptr; }));
  EXPECT_EQ(vr_HighLevelSkill->FTargetUsed, 0);
  EXPECT_EQ(gw.BadFrames(), 0);
}

TEST_F(ProfessionsGateway, TheServerOpensTheTreasureBoxAndAStoredGemIsSent) {
  // A gem: an item of the second bag. The file's first record only fills slot 0.
  dir.WriteFile("share/Dat/Item3.dat", vdtest::ItemFile({Item3Record{}, vdtest::MakeKindItem(59201, 10, 1)}));
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();
  // Two gems of the same kind in the second bag; the box already holds one.
  Tvr_Role::TBag& bag = vr_Role1->FBags[1];
  bag.Entries[0] = BagEntry{59201, 0, 0, 1, 0, 0};
  bag.Entries[1] = BagEntry{59201, 0, 0, 1, 0, 0};
  bag.FilledCount = 2;
  bag.UsedLength = 2;
  gw.SendMessage(188, vdtest::PayloadBuilder().Byte(79).Word(59201).Byte(1));
  ASSERT_TRUE(FramesUntil([] { return vr_JewelBox != nullptr && vr_JewelBox->FRows == 1; }));
  EXPECT_EQ(vr_Role1->FJewelBox[0].Count, 1);
  Frame();
  // A right click on the gem in the box's bag grid asks how many; two are typed.
  RightClickAt(360, 130);
  ASSERT_TRUE(FramesUntil([] { return vr_TextInputForm && vr_TextInputForm->FAskCount > 0 && vr_TextInputForm->Visible; }));
  Type("2");
  Key(13);
  const std::vector<std::string> got = AwaitRequests(gw, 0x9E);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], vdtest::RequestPattern().Byte(0x9E).Byte(65).Word(59201).Byte(2).Build());
  // The server's answer closes the box.
  gw.SendMessage(188, vdtest::PayloadBuilder().Byte(80).Word(59201).Byte(2));
  EXPECT_TRUE(FramesUntil([] { return vr_JewelBox == nullptr; }));
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace professions_gateway_test
