// The real client over TCP (loopback test gateway, headless host): a hire
// through the mercenary window, its price confirmation and the typed name,
// and the stall look's OK reach the gateway byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/mercenary_kind_table.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/social/qe_mercenary_form.h"
#include "windows/social/sivo_face_off_form2.h"

namespace mercenary_gateway_test {

constexpr uint16_t kVkReturn = 13;

class MercenaryGateway : public vdtest::ShellFixture {};

TEST_F(MercenaryGateway, AHireAndTheStallLookReachTheGateway) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  // The hire list as the scene trigger shows it; the fourth kind is hired.
  Tqe_MercenaryForm& form = Tqe_MercenaryForm::Ensure();
  form.FList.clear();
  for (const TMercenaryKind& k : MercenaryKindTable())
    form.FList.push_back({k.Id, k.Name, k.Level, k.Exp, k.Qi, k.QiMax, 0, k.Price});
  form.FRequestedMode = 1;
  form.ShowMode(1);
  Frame();
  for (int i = 0; i < 3; ++i) form.FNext->OnClick();
  Frame();
  form.FOk->OnClick();
  Frame();
  ASSERT_NE(vr_ConfirmForm, nullptr);
  vr_ConfirmForm->OkClick();
  Frame();
  ASSERT_NE(vr_TextInputForm, nullptr);
  ASSERT_TRUE(vr_TextInputForm->Visible);
  Type("Rex");
  Key(kVkReturn);
  EXPECT_EQ(AwaitRequests(gw, 151),
            std::vector<std::string>{vdtest::PayloadBuilder().Byte(151).Byte(1).Byte(4).Raw("Rex").Bytes()});

  // The stall look with carpet 3 and figure 12.
  OpenStallLook();
  Frame();
  ASSERT_NE(vr_SivoFaceOffForm2, nullptr);
  vr_SivoFaceOffForm2->NextCarpet();
  vr_SivoFaceOffForm2->NextCarpet();
  for (int i = 0; i < 11; ++i) vr_SivoFaceOffForm2->NextFigure();
  vr_SivoFaceOffForm2->FOk->OnClick();
  EXPECT_EQ(AwaitRequests(gw, 0xA0),
            std::vector<std::string>{vdtest::PayloadBuilder().Byte(0xA0).Byte(45).Byte(3).Byte(12).Bytes()});
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace mercenary_gateway_test
