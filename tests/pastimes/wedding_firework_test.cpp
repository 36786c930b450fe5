// Marriage messages and the firework shows over the real dispatcher.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/activities/events/marn_let_char_fire.h"
#include "features/activities/marn_bonus.h"
#include "features/family/marn_wedding_forms.h"
#include "platform/code_page.h"
#include "support/pastime_world.h"
#include "support/payload_builder.h"
#include "world/own/qe_pet.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/particle_system.h"

namespace pastimes_wedding {

using vdtest::PayloadBuilder;

class Weddings : public ::testing::Test {
 protected:
  Weddings() { w.PlaceOwn(500, 100, 100); }
  vdtest::PastimeWorld w;
};

TEST_F(Weddings, ProposalsAndWeddingsNeedKnownPlayers) {
  // An unknown proposer: the window opens with an empty question.
  ASSERT_TRUE(w.Send(174, PayloadBuilder().Byte(5).Int(77)));
  ASSERT_NE(vr_AskMarry, nullptr);
  EXPECT_EQ(vr_AskMarry->FQuestion, "");
  EXPECT_EQ(vr_AskMarry->FProposerId, 77);
  // A second proposal while it is open changes nothing.
  w.AddNamedMan(78, "ann");
  ASSERT_TRUE(w.Send(174, PayloadBuilder().Byte(5).Int(78)));
  EXPECT_EQ(vr_AskMarry->FProposerId, 77);

  // One of the pair unknown: no display, no notice, no birds.
  Tvr_MapCtrl& map = *vr_MapCtrl;
  map.FShowActive = false;
  ASSERT_TRUE(w.Send(174, PayloadBuilder().Byte(6).Int(78).Int(79)));
  EXPECT_FALSE(map.FShowActive);
  EXPECT_TRUE(w.NoticeTexts().empty());
  // Both known, the second with a bird companion.
  Tvr_Man& bob = w.AddNamedMan(79, "bob");
  // Without a bird companion: the display, no wedding animation.
  ASSERT_TRUE(w.Send(174, PayloadBuilder().Byte(6).Int(78).Int(79)));
  EXPECT_TRUE(map.FShowActive);
  EXPECT_FALSE(map.FWeddingOn);
  SetManQPet(bob, 52016, "tweet");
  ASSERT_TRUE(w.Send(174, PayloadBuilder().Byte(6).Int(78).Int(79)));
  EXPECT_TRUE(map.FShowActive);
  EXPECT_EQ(map.FShowCounter, 0);
  EXPECT_TRUE(map.FFirstShot);
  EXPECT_TRUE(map.FWeddingOn) << "the bird companion starts the wedding animation";
  const std::string congratulation = GBK("恭喜") + "ann" + GBK("与") + "bob" + GBK("结婚");
  EXPECT_EQ(w.NoticeTexts(), (std::vector<std::string>{congratulation, congratulation}));
  // A negative id is a range error.
  EXPECT_FALSE(w.Send(174, PayloadBuilder().Byte(6).Int(-1).Int(79)));
}

TEST_F(Weddings, SpouseAndPartnerNamesAndDivorce) {
  struct Row {
    uint8_t sub;
    std::string name;
    int32_t idAfter;
  };
  for (const Row& row :
       {Row{14, "  ", 0}, Row{14, "", 0}, Row{14, "0123456789abcdefXYZ", 9}, Row{15, " ", 0}, Row{15, "pat", 9}}) {
    w.role.FSpouseId = 9;
    w.role.FUnion1 = 9;
    ASSERT_TRUE(w.Send(174, PayloadBuilder().Byte(row.sub).Raw(row.name)));
    const std::string& stored = row.sub == 14 ? w.role.FSpouseName : w.role.FPartnerName;
    EXPECT_EQ(stored, row.name.substr(0, 16)) << row.name;
    EXPECT_EQ(row.sub == 14 ? w.role.FSpouseId : w.role.FUnion1, row.idAfter) << row.name;
  }
  // A 16-byte cut never splits a character.
  ASSERT_TRUE(w.Send(174, PayloadBuilder().Byte(14).Raw("0123456789abcde" + GBK("中"))));
  EXPECT_EQ(w.role.FSpouseName, "0123456789abcde");
  // Divorce agreed between unknown players: the name goes, nothing is shown.
  ASSERT_TRUE(w.Send(174, PayloadBuilder().Byte(12).Int(70).Int(71).Byte(1)));
  EXPECT_EQ(w.role.FSpouseName, "");
  EXPECT_TRUE(w.NoticeTexts().empty());
  // Fewer than ten bytes: refused before any change.
  w.role.FSpouseName = "x";
  EXPECT_FALSE(w.Send(174, PayloadBuilder().Byte(12).Int(70).Int(71)));
  EXPECT_EQ(w.role.FSpouseName, "x");
  // The divorce question answers with 138/12.
  w.AddNamedMan(72, "kim");
  ASSERT_TRUE(w.Send(174, PayloadBuilder().Byte(11).Int(72)));
  EXPECT_EQ(w.confirm.IntTag, 72);
  w.Requests();
  w.confirm.OkClick();
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{vdtest::Bytes({138, 12, 72, 0, 0, 0, 1})}));
}

TEST_F(Weddings, BookingTakesTheDepositOnlyOnce) {
  w.role.FMoney = 5000;
  // With the gift window open only the success is shown.
  vr_WedGift = new TMarn_WedGift();
  ASSERT_TRUE(w.Send(174, PayloadBuilder().Byte(2).Word(1)));
  EXPECT_EQ(w.role.FMoney, 5000u);
  EXPECT_EQ(w.NoticeTexts(), (std::vector<std::string>{GBK("预约成功")}));
  delete vr_WedGift;
  vr_WedGift = nullptr;
  // The own booking flag set: no deposit either.
  w.command.FWeddingBooked = 1;
  ASSERT_TRUE(w.Send(174, PayloadBuilder().Byte(2).Word(1)));
  EXPECT_EQ(w.role.FMoney, 5000u);
  // Otherwise the deposit and the gift choice.
  w.command.FWeddingBooked = 0;
  ASSERT_TRUE(w.Send(174, PayloadBuilder().Byte(2).Word(1)));
  EXPECT_EQ(w.role.FMoney, 3000u);
  ASSERT_NE(vr_WedGift, nullptr);
  EXPECT_EQ(vr_WedGift->FMode, 1);
  // Too little money never wraps: none is left, and the gifts are still chosen.
  delete vr_WedGift;
  vr_WedGift = nullptr;
  w.role.FMoney = 1999;
  const size_t before = w.NoticeTexts().size();
  ASSERT_TRUE(w.Send(174, PayloadBuilder().Byte(2).Word(1)));
  EXPECT_EQ(w.role.FMoney, 0u);
  const std::vector<std::string> shown = w.NoticeTexts();
  ASSERT_EQ(shown.size(), before + 2);
  EXPECT_EQ(shown.back(), GBK("请提供三样礼品给婚礼当天的来宾抽奖(身上有喜帖才能抽奖)"));
  ASSERT_NE(vr_WedGift, nullptr);
  EXPECT_EQ(vr_WedGift->FMode, 1);
}

TEST_F(Weddings, IntroducerResultsAndPrompts) {
  w.AddPlayer(80, "intro");
  ASSERT_TRUE(w.Send(174, PayloadBuilder().Byte(18).Byte(1).Int(81).Int(80)));
  EXPECT_EQ(w.LogLines(), (std::vector<std::string>{"intro" + GBK("，获得回馈红利 1 点")}));
  ASSERT_TRUE(w.Send(174, PayloadBuilder().Byte(18).Byte(2).Int(500).Int(80)));
  EXPECT_EQ(w.NoticeTexts().back(), GBK("你不是新玩家或尚未储值或已推荐过"));
  // The account prompt comes prefilled with the edition's prefix.
  ASSERT_TRUE(w.Send(174, PayloadBuilder().Byte(20)));
  ASSERT_NE(vr_MarnBonus, nullptr);
  EXPECT_EQ(w.textInput.Prompt, GBK("请输入介绍人游戏帐号(※请填完整十码)"));
  EXPECT_EQ(w.textInput.Edit->Text.size(), 2u);
  w.Requests();
  // While the prompt's owner exists a second one is not asked.
  ASSERT_TRUE(w.Send(174, PayloadBuilder().Byte(21)));
  EXPECT_EQ(w.textInput.Prompt, GBK("请输入介绍人游戏帐号(※请填完整十码)"));
  // The answer sends the introducer's account and ends the prompt.
  w.textInput.Confirm("zr12345678");
  EXPECT_EQ(w.Requests(), std::vector<std::string>{PayloadBuilder().Byte(138).Byte(16).DWord(12345678)});
  EXPECT_EQ(vr_MarnBonus, nullptr);
}

class Fireworks : public ::testing::Test {
 protected:
  Fireworks() { own = &w.PlaceOwn(500, 100, 100); }
  vdtest::PastimeWorld w;
  Tvr_Man* own = nullptr;
};

TEST_F(Fireworks, TextsOverTheOwnManAndAtAPoint) {
  // 31 bytes of text: 8 rockets over the own man; 32 bytes: 16.
  TParticleSystem particles;
  ParticleSystem = &particles;
  ASSERT_TRUE(w.Send(177, PayloadBuilder().Byte(3).Raw(std::string(31, 'a'))));
  EXPECT_EQ(particles.Count, 8);
  particles.Clear();
  ASSERT_TRUE(w.Send(177, PayloadBuilder().Byte(3).Raw(std::string(32, 'b'))));
  EXPECT_EQ(particles.Count, 16);
  ParticleSystem = nullptr;
  EXPECT_EQ(TextFireworks.TextFireworksActive, 1);
  ASSERT_TRUE(TextFireworks.Slots[0].Fire && TextFireworks.Slots[1].Fire);
  EXPECT_EQ(TextFireworks.Slots[0].TextLength, 31);
  EXPECT_EQ(TextFireworks.Slots[1].Fire->FSize, 2);
  EXPECT_EQ(TextFireworks.Slots[1].Fire->FColour, 5);
  EXPECT_EQ(TextFireworks.Slots[1].Fire->FOriginX, own->FX) << "near the map's left edge: at the own man";
  // At a point with the kind as its colour; with every slot taken nothing.
  for (int i = 2; i < 10; ++i)
    ASSERT_TRUE(w.Send(177, PayloadBuilder().Byte(2).Int(40).Int(50).Byte(3).Byte(1).Raw("hi")));
  EXPECT_EQ(TextFireworks.Slots[9].Fire->FColour, 3);
  EXPECT_EQ(TextFireworks.Slots[9].Fire->FOriginX, 40 - 185);
  TextFireworks.Slots[9].TextLength = -7;
  ASSERT_TRUE(w.Send(177, PayloadBuilder().Byte(2).Int(40).Int(50).Byte(4).Byte(1).Raw("hi")));
  EXPECT_EQ(TextFireworks.Slots[9].TextLength, -7);
}

TEST_F(Fireworks, TheMapDisplay) {
  Tvr_MapCtrl& map = *vr_MapCtrl;
  map.FShowStyle = 2;
  // An unknown sub-code only resets the pattern.
  ASSERT_TRUE(w.Send(177, PayloadBuilder().Byte(7)));
  EXPECT_EQ(map.FShowStyle, 0);
  EXPECT_FALSE(map.FShowActive);
  ASSERT_TRUE(w.Send(177, PayloadBuilder().Byte(5).Int(1).Int(2).Byte(1).Byte(3)));
  EXPECT_EQ(map.FShowStyle, 3);
  EXPECT_TRUE(map.FShowActive);
  // A show at a point ends a running display.
  ASSERT_TRUE(w.Send(177, PayloadBuilder().Byte(1).Int(300).Int(200).Byte(2).Byte(2)));
  EXPECT_EQ(map.FShowCounter, 1000);
  // Fields cut short or negative: refused before the pattern is reset.
  map.FShowStyle = 2;
  EXPECT_FALSE(w.Send(177, PayloadBuilder().Byte(1).Int(-1).Int(200).Byte(2).Byte(2)));
  EXPECT_FALSE(w.Send(177, PayloadBuilder().Byte(5).Int(1).Int(2).Byte(1)));
  EXPECT_EQ(map.FShowStyle, 2);
}

TEST_F(Fireworks, HitFlashesAndItemEffects) {
  Tvr_Man& bob = w.AddNamedMan(77, "bob");
  ASSERT_TRUE(w.Send(126, PayloadBuilder().Int(77)));
  EXPECT_EQ(bob.FHitMark, 1);
  EXPECT_TRUE(w.Send(126, PayloadBuilder().Int(78)));
  EXPECT_FALSE(w.Send(126, PayloadBuilder().Int(-1)));
  // Item 40307 has no effect; 40305 has.
  ASSERT_TRUE(w.Send(158, PayloadBuilder().Word(40307).Fill(3, 0).Int(77)));
  EXPECT_EQ(bob.FSkillFx, 0);
  ASSERT_TRUE(w.Send(158, PayloadBuilder().Word(40305).Fill(3, 0).Int(77)));
  EXPECT_EQ(bob.FSkillFx, 1);
  EXPECT_EQ(bob.FSkillFxId, 900004);
  EXPECT_EQ(bob.FSkillFxLength, 45000u);
}

}  // namespace pastimes_wedding
