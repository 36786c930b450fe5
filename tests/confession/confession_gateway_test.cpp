// The real client over TCP (loopback test gateway, headless host): opening
// the confession board asks for both of its lists, and a coin exchange
// picked from the exchange table the server sent asks for its prize, byte
// for byte at the gateway.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/code93_payloads.h"
#include "support/data_writers.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/scene/scene_npc_event_menus.h"

namespace confession_gateway {

constexpr uint16_t kPrize = 30001;

class ConfessionGateway : public vdtest::ShellFixture {
 protected:
  // The requests of code 49 until Count of them arrived.
  std::vector<std::string> Await49(vdtest::TestGateway& gw, size_t count) {
    std::vector<std::string> out;
    FramesUntil([&] {
      for (const auto& r : gw.TakeReceived())
        if (r.code == 0x31) out.push_back(r.Bytes());
      return out.size() >= count;
    });
    return out;
  }
};

TEST_F(ConfessionGateway, TheBoardsListsAndACoinExchangeReachTheGateway) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  npc_commands::ShowNoticeBoardMenu();
  Frame();
  EXPECT_EQ(Await49(gw, 2), (std::vector<std::string>{vdtest::Bytes({0x31, 0xAA, 1}), vdtest::Bytes({0x31, 0xAA, 3})}));
  ASSERT_NE(vr_MarnForm, nullptr);
  vr_MarnForm->CloseChoice();
  Frame();

  vdtest::ScopedItemRecords records({vdtest::MakeKindItem(kPrize, 1, 0, 1)});
  ASSERT_NE(vr_Role1, nullptr);
  // The exchange points the prices are counted in (188/92).
  gw.SendMessage(188, vdtest::PayloadBuilder().Byte(92).Word(100).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->FExchangePoints == 100; }));
  gw.SendMessage(93, vdtest::Code93(9, 1).Word(1).Word(kPrize).Word(10).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_MarnForm->FShown && vr_MarnForm->FTitle == GBK("娱乐币兑换"); }));
  ASSERT_TRUE(vr_MarnForm->OnChoose);
  vr_MarnForm->CloseChoice();
  vr_MarnForm->OnChoose(1);
  Frame();
  ASSERT_NE(vr_TextInputForm, nullptr);
  EXPECT_EQ(vr_TextInputForm->FPrompt, GBK("请输入要兑换的数量1..10"));
  vr_TextInputForm->Confirm("3");
  Frame();
  EXPECT_EQ(Await49(gw, 1), std::vector<std::string>{vdtest::Bytes({0x31, 0xC5, 1, 0, 3, 0})});
}

}  // namespace confession_gateway
