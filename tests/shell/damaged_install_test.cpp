// A damaged installation: each broken file costs only its own part, the logs
// say which file and why, and the client starts and runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "data/item_table.h"
#include "data/kf_manager.h"
#include "data/npc_table.h"
#include "platform/audio_capture.h"
#include "platform/files.h"
#include "resources/cache_pic_db.h"
#include "resources/dx_sur_item_db.h"
#include "resources/mainrole.h"
#include "resources/sound_form.h"
#include "support/archive_writer.h"
#include "support/data_writers.h"
#include "support/shell_fixture.h"
#include "support/wav_writer.h"
#include "world/scene/scene_ctrl.h"

namespace {

using DamagedInstallTest = vdtest::ShellFixture;

// How many lines of the log written so far contain what.
int LinesWith(const TFileLog* Log, const std::string& what) {
  std::string text;
  if (!Log || !platform::ReadFile(Log->FileName(), text)) return -1;
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::string Effect() {
  return vdtest::PcmWav16(22050, 1, std::vector<int16_t>(100, 1200));
}

TEST_F(DamagedInstallTest, BrokenArchivesAndCutTablesAreLoggedAndTheClientRuns) {
  platform::ScopedCaptureAudio audio;
  // A sound archive cut short in its data, the other one whole.
  vdtest::ArchiveWriter cut;
  cut.Add("gone", Effect()).Add("lost", Effect());
  dir.WriteFile("share/Sound/Sound2.mrg", cut.BuildTruncated(cut.Build().size() - 7));
  dir.WriteFile("share/Sound/Sounds.mrg", vdtest::ArchiveWriter().Add("sg01", Effect()).Build());
  // A role archive and a skill-effect archive naming an entry twice.
  dir.WriteFile("share/role/boy01.mrg", vdtest::ArchiveWriter().Add("ma0101", "x").Add("MA0101", "y").Build());
  dir.WriteFile("share/dat/KKF3.dat", vdtest::ArchiveWriter().Add("e1", "x").Add("E1", "y").Build());
  // The palettes the figures need, empty.
  for (const char* pal : {"girl", "boy01", "boy02"}) dir.WriteFile(std::string("share/role/") + pal + ".pal", "");
  // Item and NPC tables whose last record is cut.
  dir.WriteFile("share/Dat/Item3.dat", vdtest::ItemFile({vdtest::MakeItem(999, "zero"), vdtest::MakeItem(8, "eight")}) +
                                           std::string(100, '\x5A'));
  dir.WriteFile("share/Dat/Npc3.Dat",
                vdtest::NpcFile({vdtest::MakeNpc(0, "zero"), vdtest::MakeNpc(5, "five")}) + std::string(50, '\x5A'));

  vdtest::TestGateway gw;
  ASSERT_TRUE(Start(Args(gw.Port())));
  for (int i = 0; i < 5; ++i) Frame();

  EXPECT_EQ(LinesWith(ErrorLog, "Sound2.mrg: damaged archive, read as empty: entry 1 lies outside the file"), 1);
  EXPECT_EQ(LinesWith(ErrorLog, "boy01.mrg: damaged archive, read as empty: name"), 1);
  EXPECT_EQ(LinesWith(ErrorLog, "KKF3.dat: damaged archive, read as empty: name"), 1);
  EXPECT_EQ(LinesWith(WarningLog, "Item3.dat: last record cut short (100 of 566 bytes), left out"), 1);
  EXPECT_EQ(LinesWith(WarningLog, "Npc3.Dat: last record cut short (50 of 237 bytes), left out"), 1);
  EXPECT_EQ(LinesWith(ErrorLog, "not available"), 0) << "every start-up part was made";

  // The parts stand, and the game goes on with what they hold.
  ASSERT_NE(SoundForm, nullptr);
  EXPECT_TRUE(SoundForm->IsUsable());
  EXPECT_NE(MainRole, nullptr);
  EXPECT_NE(vr_KFManager, nullptr);
  EXPECT_EQ(ItemSlotOfId(8), 1);
  EXPECT_EQ(ItemTopSlot, 4);  // the built-ins right after the whole records
  EXPECT_EQ(NpcIndexOfId(5), 1);
  SoundForm->ToggleEffects();
  PlaySoundEffect("sg01", false);
  EXPECT_EQ(SoundForm->PlayingCopies("sg01"), 1);
  PlaySoundEffect("gone", false);
  EXPECT_EQ(SoundForm->PlayingCopies("gone"), 0);
  const int presented = host->FramesPresented();
  Key(13);
  Frame();
  Frame();
  EXPECT_EQ(host->FramesPresented(), presented + 2);
  EXPECT_EQ(vr_StageCtrl->Stage, 1);
}

// A menu archive and an item-picture archive that name an entry twice: the
// windows keep the pictures of the other archives, the game stage is entered
// with its item pictures, and the log names both archives.
TEST_F(DamagedInstallTest, DamagedPictureArchivesCostOnlyTheirOwnPictures) {
  dir.WriteFile("share/pic/menu6.mrg", vdtest::ArchiveWriter().Add("m6", "x").Add("M6", "y").Build());
  dir.WriteFile("share/pic/add5.mrg", vdtest::ArchiveWriter().Add("bm00001", "x").Add("BM00001", "y").Build());
  vdtest::TestGateway gw;
  EnterGame(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_CachePicDB, nullptr);
  EXPECT_GE(vr_CachePicDB->GetPictureId("demo01"), 0);
  EXPECT_NE(vr_DXSurItemDB, nullptr);
  EXPECT_NE(vr_SceneCtrl, nullptr) << "the game stage was set up";
  EXPECT_EQ(LinesWith(ErrorLog, "menu6.mrg: damaged archive, read as empty: name"), 1);
  EXPECT_EQ(LinesWith(ErrorLog, "add5.mrg: damaged archive, read as empty: name"), 1);
  EXPECT_EQ(LinesWith(ErrorLog, "Menu pictures not available"), 0);
}

// The martial-arts database cannot be made without its attribute table; the
// start-up says so and goes on without it.
TEST_F(DamagedInstallTest, AStartUpPartThatFailsIsLoggedNotSwallowed) {
  std::filesystem::remove(demo.DataDir + "dat/KFAtr.dat");
  vdtest::TestGateway gw;
  ASSERT_TRUE(Start(Args(gw.Port())));
  Frame();
  EXPECT_EQ(vr_KFManager, nullptr);
  EXPECT_EQ(LinesWith(ErrorLog, "Martial-arts database not available: dat\\KFAtr.dat cannot be opened"), 1);
  const int presented = host->FramesPresented();
  Key(13);
  Frame();
  Frame();
  EXPECT_EQ(host->FramesPresented(), presented + 2);
  EXPECT_EQ(vr_StageCtrl->Stage, 1);
}

}  // namespace
