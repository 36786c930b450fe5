// The battle resources over files in a data folder: the shared random table,
// the role data of the event battles, the creature and extra pictures, and
// the battle map entry that builds the grid from a scene's battle block.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "resources/mem8bit.h"
#include "support/archive_writer.h"
#include "support/battle_state_builder.h"
#include "support/scene_writer.h"
#include "support/temp_dir.h"
#include "world/scene/elm_handle.h"
#include "world/scene/scene_handle.h"

namespace battle_resources_test {

std::string Repeat(size_t Count, uint8_t Byte) {
  return std::string(Count, static_cast<char>(Byte));
}

// Builds a one-row picture whose pixels all use palette entry 1. Tests give the pictures different
// widths, so the width tells which archive entry was loaded.
std::string Picture8(int32_t w) {
  return vdtest::Pic8Entry(w, 1, 0, 0, {0, 0x07E0}, vdtest::PackRows8(w, 1, std::vector<uint8_t>(size_t(w), 1)));
}

class BattleResources : public ::testing::Test {
 protected:
  BattleResources() {
    QM = &qm;
    qm.FFight = TQM_Fight::Create();
    QMFight = qm.FFight.get();
  }
  // The global scene pointer is cleared before the handle it points to is destroyed, and the
  // battle is left before QM is cleared, so neither global outlives its object.
  ~BattleResources() override {
    vr_SceneHandle = nullptr;
    scene.reset();
    CloseScenePicFile();
    qm.LeaveBattle();
    QM = nullptr;
  }
  TQM_Fight& F() { return *QMFight; }
  // The scene handle over the scene files written so far.
  TVQ_SceneHandle& Scenes(const vdtest::SceneFiles& Files) {
    // The files must be on disk before the handle is made over them, and the global is set last,
    // once the handle exists.
    Files.WriteTo(dir);
    scene = std::make_unique<TVQ_SceneHandle>();
    vr_SceneHandle = scene.get();
    return *scene;
  }

  vdtest::TempDir dir;
  TQM qm;
  std::unique_ptr<TVQ_SceneHandle> scene;
};

TEST_F(BattleResources, TheRandomTableTakesAtMost256Records) {
  // The 0xAA filling marks records that no load has touched.
  for (auto& row : qm.BattleRandomTable) row.fill(0xAA);
  qm.LoadRandomTable();
  EXPECT_EQ(qm.BattleRandomTable[0][0], 0xAA) << "a missing file leaves the table";

  std::string file;
  // Record r is filled with r + 1, so record 99 holds 100. The three bytes added below are less
  // than a whole record and must not reach record 100.
  for (int32_t r = 0; r < 100; ++r) file += Repeat(256, static_cast<uint8_t>(r + 1));
  dir.WriteFile("FightDat\\RandomTab.Dat", file + "xyz");
  qm.LoadRandomTable();
  EXPECT_EQ(qm.BattleRandomTable[99][255], 100);
  EXPECT_EQ(qm.BattleRandomTable[100][0], 0xAA) << "25,600 bytes read";

  file.clear();
  // With 300 records in the file, the last 44 have no room in the table and must be dropped.
  // Record 255, the last one kept, holds 255 % 251 = 4.
  for (int32_t r = 0; r < 300; ++r) file += Repeat(256, static_cast<uint8_t>(r % 251));
  dir.WriteFile("FightDat\\RandomTab.Dat", file);
  qm.LoadRandomTable();
  EXPECT_EQ(qm.BattleRandomTable[255][17], 255 % 251);
  EXPECT_EQ(qm.BattleRandomTable[100][0], 100);
}

TEST_F(BattleResources, TheRoleDataOfAnEventBattle) {
  // The entry is two records of 26 bytes. Byte 17 of the first becomes the scenario byte, and byte
  // 3 of the second is found again as LimRecords[1][3].
  std::string lim = Repeat(52, 0);
  lim[17] = 9;
  lim[26 + 3] = 4;
  std::string talk;
  // A line takes 2 + 4 + 2 = 8 bytes. The last line kept is number 63, whose first byte is the low
  // byte of 1063, 39.
  for (int32_t k = 0; k < 80; ++k) talk += vdtest::Le16(static_cast<uint16_t>(1000 + k)) + vdtest::Le32(k) + "..";
  // Row 151 is stored but marks no cell; role id 0 ends the list.
  const std::string roles = std::string("\x97\x03", 2) + vdtest::Le16(5) + std::string("\x01xyz", 4) +
                            std::string("\x04\x05", 2) + vdtest::Le16(77) + std::string("\x02xyz", 4) +
                            std::string("\x06\x07", 2) + vdtest::Le16(0) + std::string("\x03xyz", 4) +
                            std::string("\x08\x09", 2) + vdtest::Le16(88) + std::string("\x04xyz", 4);
  // The name field is a length byte and ten characters, padded with zeros; the byte after it picks
  // the battle block, here 1. The g also ends the hex escape: a name starting with a to f would be
  // swallowed by it.
  std::string scene = "\x05g1234" + Repeat(5, 0) + "\x01";
  dir.WriteFile("rol\\Lim.mrg", vdtest::ArchiveWriter().Add("4501", lim).Build());
  dir.WriteFile("rol\\Tlk.mrg", vdtest::ArchiveWriter().Add("4501", talk).Add("4502", "1234567").Build());
  dir.WriteFile("rol\\Rol.mrg", vdtest::ArchiveWriter().Add("4501", roles).Build());
  // Profiles are 32 bytes long: 64 bytes fill profiles 0 and 1, and the 31 that follow are one
  // byte short of a third.
  dir.WriteFile("rol\\Beh.mrg", vdtest::ArchiveWriter().Add("4501", Repeat(64, 7) + Repeat(31, 8)).Build());
  dir.WriteFile("rol\\Sce.mrg",
                vdtest::ArchiveWriter().Add("4501", scene).Add("4503", "\x07g..\\a12" + Repeat(4, 0)).Build());
  vdtest::SceneEntryBuilder g1234(800, 600, 30, 40);
  // Block 0 is left at its defaults so that the values checked below can come from block 1 alone.
  // Its origin and size give a vertical extent of 50 + 450 = 500 and a map offset of -100.
  g1234.BattleBlock({}).BattleBlock({.originX = 100, .originY = 50, .gridX = 700, .gridY = 450, .size = 12});
  Scenes(vdtest::SceneFiles().Scene("g1234", g1234));

  // A marker that a load would overwrite. Entry 4502 is 7 bytes long, one short of a talk line, so
  // the marker must survive.
  F().TalkScript[0].Bytes[0] = 0x55;
  qm.LoadRoleData("rol\\4502.xxx");
  EXPECT_EQ(F().TalkScript[0].Bytes[0], 0x55) << "a 7-byte entry holds no line";

  qm.LoadRoleData(qm.FDataRoot + "rol\\4501.xxx");
  TQM_Fight& f = F();
  EXPECT_EQ(f.ScenarioByte, 9);
  EXPECT_EQ(f.LimRecords[1][3], 4);
  EXPECT_EQ(f.TalkScript[63].Bytes[0], (1000 + 63) & 0xFF) << "64 lines of 80";
  EXPECT_EQ(f.TalkScript.size(), 64u);
  EXPECT_EQ(f.RoleCells[0].Row, 151);
  EXPECT_EQ(f.RoleCells[1].RoleId, 77);
  EXPECT_EQ(f.CellRecord(4, 5).SpawnType, 77);
  EXPECT_EQ(f.CellRecord(4, 5).SpawnCamp, 2);
  EXPECT_EQ(f.RoleCells[2].RoleByte, 3) << "the ending record is stored";
  EXPECT_EQ(f.RoleCells[3].RoleId, 0) << "nothing after it";
  EXPECT_EQ(f.CellRecord(8, 9).SpawnType, 0);
  EXPECT_EQ(f.NpcProfiles[1].Bytes[31], 7);
  EXPECT_EQ(f.NpcProfiles[2].Bytes[0], 0) << "31 bytes are no profile";
  // The scene "g1234", block 1, copied transposed.
  EXPECT_EQ(f.SceneNo, 1234);
  EXPECT_EQ(qm.FBattleBlock, 1);
  EXPECT_EQ(vr_SceneHandle->CurrentName, "g1234");
  EXPECT_EQ(f.AreaExtentX, 700);
  EXPECT_EQ(f.AreaExtentY, 500);
  EXPECT_EQ(f.MapOffsetX, -100);
  EXPECT_EQ(f.GridMax, 12);
  EXPECT_EQ(f.Grid(2, 5), (BattleGridCell{5, 2, 1, 7}));

  // A scene name that is no plain name builds no path.
  f.SceneNo = 5;
  // The stored name is "g..\a12". SceneNo was set to 5 beforehand, so a scene loaded in spite of
  // the name would show there or in CurrentName.
  qm.LoadBattleScene("rol\\4503.xxx");
  EXPECT_EQ(f.SceneNo, 5);
  EXPECT_EQ(vr_SceneHandle->CurrentName, "g1234");
}

TEST_F(BattleResources, CreatureAndExtraPictures) {
  dir.WriteFile("FightPic\\FightM.mrg", vdtest::ArchiveWriter().Add("Taco", Picture8(3)).Build());
  dir.WriteFile("pic\\twelve.mrg", vdtest::ArchiveWriter().Add("twelve31", Picture8(4)).Build());
  dir.WriteFile("pic\\twelve2.mrg", vdtest::ArchiveWriter()
                                        .Add("twelve_5", Picture8(5))
                                        .Add("twelve_9", Picture8(2))
                                        .Add("Snake2", Picture8(6))
                                        .Build());
  dir.WriteFile("pic\\Quillamor.mrg", vdtest::ArchiveWriter().Add("arenaqel4", Picture8(7)).Build());
  qm.LoadCreaturePictures();
  ASSERT_NE(qm.FPicTaco, nullptr);
  ASSERT_NE(qm.FPicTaco->FPic, nullptr);
  EXPECT_EQ(qm.FPicTaco->FPic->Width, 3);
  // Comparing the pointer, not the contents, shows that the second call keeps the picture already
  // loaded instead of building a new one.
  const TMyImage* first = qm.FPicTaco.get();
  qm.LoadCreaturePictures();
  EXPECT_EQ(qm.FPicTaco.get(), first) << "made once";
  EXPECT_EQ(qm.FFightMArc, nullptr);
  qm.FreeBattlePictures();
  EXPECT_EQ(qm.FPicTaco, nullptr) << "loaded again on demand";

  F().BattleKind = 4;
  qm.LoadTwelvePictures();
  EXPECT_EQ(qm.FPicTwelveN[0], nullptr) << "only the arena and two event maps";
  F().MapId = 1739900;
  qm.LoadTwelvePictures();
  ASSERT_NE(qm.FPicTwelveN[0], nullptr);
  EXPECT_EQ(qm.FPicTwelveN[0]->KeyEnabled, 1);
  // The number in an entry's name is one above its index: twelve_5 is found at 4 and arenaqel4 at
  // 3. Entries the archives lack leave a null pointer here, unlike the snake pictures below, which
  // get an empty picture.
  EXPECT_EQ(qm.FPicTwelveU[4]->Width, 5);
  EXPECT_EQ(qm.FPicTwelveU[0], nullptr);
  EXPECT_EQ(qm.FPicArenaqel[3]->Width, 7);

  qm.LoadTwelve9Picture();
  ASSERT_NE(qm.FPicTwelve9, nullptr);
  EXPECT_EQ(qm.FTwelve9Frame, 1);
  // A frame left over from an earlier run; loading must start the animation again from frame 0.
  qm.FSnakeFrame = 9;
  qm.LoadSnakePictures();
  EXPECT_EQ(F().SnakeRunning, 1);
  EXPECT_EQ(qm.FSnakeFrame, 0);
  EXPECT_EQ(qm.FPicSnake[1]->Width, 6);
  ASSERT_NE(qm.FPicSnake[0], nullptr);
  EXPECT_EQ(qm.FPicSnake[0]->Width, 0) << "a missing entry leaves an empty picture";
}

}  // namespace battle_resources_test
