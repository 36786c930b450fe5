// The pet trade in the running client over the loopback gateway: the
// server's trade opening with the own id as the owner opens the window on
// the owner's side, and its cancel status closes it with the notice.
#include <gtest/gtest.h>

#include <string>

#include "app/game_set.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/note_form.h"
#include "windows/social/qe_pet_trade_form.h"

namespace pet_trade_gateway {

class PetTradeGateway : public vdtest::ShellFixture {};

TEST_F(PetTradeGateway, OpenedAsOwnerAndCancelledByTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_GameSet, nullptr);
  vr_GameSet->SetSpecial(TSpecialOption::QPetTrade, 1);
  gw.TakeReceived();

  const int32_t own = 4711;
  gw.SendMessage(183, vdtest::PayloadBuilder()
                          .Byte(27)
                          .Int(own)
                          .Int(8800)
                          .Byte(40)
                          .Int(1500)
                          .Byte(60)
                          .Byte(10)
                          .Byte(11)
                          .Byte(12)
                          .Byte(13)
                          .Byte(14)
                          .Byte(90)
                          .Byte(0)
                          .Byte(2)
                          .Word(52006));
  ASSERT_TRUE(FramesUntil([] { return vr_PetTradeForm && vr_PetTradeForm->Visible; }));
  EXPECT_EQ(vr_PetTradeForm->FMode, 1) << "the own id is the owner";
  EXPECT_EQ(vr_PetTradeForm->FPet.Kind, 52006);
  EXPECT_EQ(vr_PetTradeForm->FTradeInProgress, 1);

  ASSERT_NE(vr_NoteForm, nullptr);
  vr_NoteForm->FNotices.clear();
  gw.SendMessage(183, vdtest::PayloadBuilder().Byte(31).Byte(0).Int(8800));
  ASSERT_TRUE(FramesUntil([] { return !vr_PetTradeForm->Visible; }));
  EXPECT_EQ(vr_PetTradeForm->FTradeInProgress, 0);
  bool cancelled = false;
  for (const auto& n : vr_NoteForm->FNotices) cancelled = cancelled || n.Text == GBK("交易取消");
  EXPECT_TRUE(cancelled) << "the cancel notice";
}

}  // namespace pet_trade_gateway
