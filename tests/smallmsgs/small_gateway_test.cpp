// The data-file checksums and the pair-bond answer in the running client
// over the loopback gateway.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/data_root.h"
#include "net/data_checksum.h"
#include "platform/files.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/ok_cancel_form.h"

namespace small_gateway {

// Enters the world, sends the client two server messages and compares the bytes it answers with.
// The expected checksums are computed from the files on disk, so missing files must be written
// before message 142 goes out.
class SmallGateway : public vdtest::ShellFixture {};

TEST_F(SmallGateway, TheChecksumAnswerAndThePairBondAnswer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  // Every checked file there (the demo lacks some of them).
  const std::vector<std::string> files = {
      "pic\\EvtMrg2.Mrg", "pic\\NpcMrg2.Mrg", "Dat\\NPc3.Dat",  "Dat\\Item3.Dat",   "Dat\\Cmpnent.Dat",
      "FightDat\\RandomTab.Dat", "rol\\beh.mrg", "rol\\Lim.mrg", "rol\\Rol.mrg",     "rol\\Sce.mrg",
      "rol\\Tlk.mrg",     "Dat\\NPc4.Dat",    "Dat\\Item4.Dat", "pic\\EvtMrg3.Mrg", "pic\\NpcMrg3.Mrg",
      "Dat\\Effect.dat",  "Dat\\PlugIn_MoveMap.dat"};
  std::string expected = vdtest::Bytes({116, 1});
  for (const std::string& f : files) {
    const std::string path = DataRoot + f;
    // Files already present are left alone. The filler text contains the file's name, so it
    // differs from file to file.
    if (!platform::FileExists(path)) {
      platform::CreateDirectory(path.substr(0, path.find_last_of('\\')));
      ASSERT_TRUE(platform::WriteFileAtomic(path, "checked " + f));
    }
    // The 1 is the byte that message 142 carries below and that the answer repeats after 116.
    expected += vdtest::PayloadBuilder().DWord(FileChecksum(path, 1)).operator std::string();
  }
  gw.SendMessage(142, std::string(1, '\x01'));
  const auto sums = AwaitRequests(gw, 116);
  ASSERT_EQ(sums.size(), 1u);
  // Two leading bytes and 17 sums of four bytes: 2 + 68 = 70.
  EXPECT_EQ(sums[0].size(), 70u);
  EXPECT_EQ(sums[0], expected);

  gw.SendMessage(179, vdtest::PayloadBuilder().Byte(1).Int(4242));
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }));
  vr_ConfirmForm->OkClick();
  // The id goes low byte first: 4242 is 0x1092, so 0x92, 0x10, 0, 0. The final 1 stands for OK.
  EXPECT_EQ(AwaitRequests(gw, 144), (std::vector<std::string>{vdtest::Bytes({144, 2, 4242 & 0xFF, 4242 >> 8, 0, 0, 1})}));
}

}  // namespace small_gateway
