// The social windows in the running client over the loopback gateway: a
// flower given by name reaches the server as request 128 followed by the
// lovers' chat line, and a bail from the jail list as 139, 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "support/test_gateway.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "windows/social/qe_give_flower_form.h"
#include "windows/social/qe_list_box_form.h"
#include "windows/social/qe_pure_list_form.h"
#include "windows/social/qe_text_input_form.h"
#include "world/people/player_manager.h"

namespace socialwin_gateway {

using vdtest::P;

class SocialGateway : public vdtest::ShellFixture {
 protected:
  // The requests of the given codes received until each of them came once.
  std::vector<std::string> AwaitCodes(vdtest::TestGateway& gw, const std::vector<uint8_t>& codes) {
    std::vector<std::string> out;
    std::vector<bool> seen(codes.size(), false);
    FramesUntil([&] {
      for (const auto& r : gw.TakeReceived())
        for (size_t i = 0; i < codes.size(); ++i)
          if (r.code == codes[i]) {
            out.push_back(r.Bytes());
            seen[i] = true;
          }
      for (bool b : seen)
        if (!b) return false;
      return true;
    });
    return out;
  }
};

TEST_F(SocialGateway, AFlowerByNameThenTheLoversLine) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_PlayerManager, nullptr);
  ASSERT_NE(vr_QeTextInputForm, nullptr);
  vr_PlayerManager->PlayerAt(vr_PlayerManager->AddPlayer(70002))->SetName("Rose");
  gw.TakeReceived();

  // As using a flower item opens it.
  if (!vr_GiveFlowerForm) {
    vr_GiveFlowerForm = new Tqe_GiveFlowerForm();
    MenuHandler->RegisterForm(vr_GiveFlowerForm);
  }
  vr_GiveFlowerForm->FItem = 40306;
  vr_GiveFlowerForm->Reset();
  Frame();
  for (char c : std::string("hi")) vr_GiveFlowerForm->FMemo->CharInput(static_cast<uint8_t>(c));
  vr_GiveFlowerForm->TypeNameClick();
  Frame();
  vr_QeTextInputForm->FEdit->SetText("Rose");
  vr_QeTextInputForm->OkClick();
  // Both leave in the same frame; chat lines travel in the transport's
  // priority queue, so the lovers' line is framed ahead of request 128.
  const std::vector<std::string> got = AwaitCodes(gw, {128, 2});
  EXPECT_EQ(got, (std::vector<std::string>{P().Byte(2).Byte(11).Byte(0).DWord(70002).Raw("hi ").Build(),
                                           P().Byte(128).Word(40306).Word(0).Byte(200).DWord(70002).Build()}));
  MenuHandler->UnregisterForm(vr_GiveFlowerForm);
  delete vr_GiveFlowerForm;
}

TEST_F(SocialGateway, ABailFromTheJailList) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  // As the jailer's effect and the server's jail list fill it.
  if (!vr_PureListForm) {
    vr_PureListForm = new Tqe_PureListForm();
    MenuHandler->RegisterForm(vr_PureListForm);
  }
  vr_PureListForm->FListNumber = 2505;
  vr_PureListForm->SetEntries({{70001, "Jailed", 96}});
  vr_PureListForm->ShowList(Tqe_PureListForm::kBail);
  Frame();
  const TRect row = vr_PureListForm->RowBox(0);
  ClickAt(row.Left + 5, row.Top + 5);
  ASSERT_NE(vr_ConfirmForm, nullptr);
  vr_ConfirmForm->OkClick();
  const std::vector<std::string> got = AwaitCodes(gw, {139});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], P().Byte(139).Byte(2).Word(2505).DWord(70001).Build());
  MenuHandler->UnregisterForm(vr_PureListForm);
  delete vr_PureListForm;
}

}  // namespace socialwin_gateway
