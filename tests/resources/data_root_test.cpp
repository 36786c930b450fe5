/*
 * Checks how the data and program folders are derived from the executable's folder, and how old
 * data files are then moved between them. InitDataRoots sets the globals DataRoot and ProgramRoot,
 * and MoveOldDataFolders takes no arguments, so the roots must be set first. Because the globals
 * outlive a test, each test puts them back, by hand or through TempDir.
 */
#include "base/data_root.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

struct RootCase {
  const char* exeDir;
  const char* dataRoot;
  const char* programRoot;
};

TEST(DataRoot, SharedLayoutIsRecognisedAnywhereInThePath) {
  const RootCase cases[] = {
      {"D:\\Game\\Zudiz\\", "D:\\Game\\share\\", "D:\\Game\\zudiz\\"},
      {"D:\\ZUDIZ2\\bin\\", "D:\\share\\", "D:\\zudiz\\"},
      {"D:\\Game\\Client\\", "D:\\Game\\Client\\", "D:\\Game\\Client\\"},
      {"/opt/Games/zudiz/bin/", "/opt/Games/share/", "/opt/Games/zudiz/"},
      {"/opt/client", "/opt/client/", "/opt/client/"},  // the separator is added when missing
  };
  std::string oldData = DataRoot, oldProgram = ProgramRoot;
  for (const RootCase& c : cases) {
    InitDataRoots(c.exeDir);
    EXPECT_EQ(DataRoot, c.dataRoot) << c.exeDir;
    EXPECT_EQ(ProgramRoot, c.programRoot) << c.exeDir;
  }
  DataRoot = oldData;
  ProgramRoot = oldProgram;
}

class MoveOldDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitDataRoots(dir.Path() + "Zudiz/");
    // A fatal check here skips the test body, so no files are moved under wrong roots.
    ASSERT_EQ(DataRoot, dir.Path() + "share/");
  }
  vdtest::TempDir dir;  // restores both roots afterwards
};

TEST_F(MoveOldDataTest, MovesFilesReplacingOldOnesAndRemovesTheEmptiedFolder) {
  dir.WriteFile("Zudiz/pic/menu.mrg", "new menu");
  dir.WriteFile("Zudiz/pic/items.mrg", "items");
  dir.WriteFile("share/pic/menu.mrg", "old menu");
  MoveOldDataFolders();
  EXPECT_EQ(dir.ReadFile("share/pic/menu.mrg"), "new menu");
  EXPECT_EQ(dir.ReadFile("share/pic/items.mrg"), "items");
  EXPECT_FALSE(dir.Exists("Zudiz/pic"));
}

TEST_F(MoveOldDataTest, ShortNamesSubfoldersAndFailedCopiesStayBehind) {
  dir.WriteFile("Zudiz/dat/ab", "two characters");
  dir.WriteFile("Zudiz/dat/sub/inner.dat", "not descended into");
  dir.WriteFile("Zudiz/dat/Item3.dat", "items");
  // This gives share/dat a file, so Item3.dat has a folder to go to. share/sound gets none, which
  // is why a.wav must stay.
  dir.WriteFile("share/dat/keep.txt", "");
  dir.WriteFile("Zudiz/sound/a.wav", "no destination folder");
  MoveOldDataFolders();
  EXPECT_EQ(dir.ReadFile("share/dat/Item3.dat"), "items");
  EXPECT_FALSE(dir.Exists("Zudiz/dat/Item3.dat"));
  EXPECT_TRUE(dir.Exists("Zudiz/dat/ab"));
  EXPECT_TRUE(dir.Exists("Zudiz/dat/sub/inner.dat"));
  EXPECT_FALSE(dir.Exists("share/dat/sub"));
  // The destination folder is not created, and the file is not lost.
  EXPECT_EQ(dir.ReadFile("Zudiz/sound/a.wav"), "no destination folder");
  EXPECT_FALSE(dir.Exists("share/sound"));
}

TEST(DataRootMove, OrdinaryLayoutMovesNothing) {
  vdtest::TempDir dir;
  InitDataRoots(dir.Path());
  dir.WriteFile("pic/menu.mrg", "menu");
  MoveOldDataFolders();
  EXPECT_EQ(dir.ReadFile("pic/menu.mrg"), "menu");
}

}  // namespace
