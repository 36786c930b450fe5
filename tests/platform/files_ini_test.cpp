#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "support/temp_dir.h"

namespace {

TEST(PathResolver, MatchesEachComponentWithoutCase) {
  vdtest::TempDir dir;
  dir.WriteFile("Dat/NPc3.Dat", "npc");
  dir.WriteFile("pic/Menu.MRG", "m");
  EXPECT_TRUE(platform::FileExists("dat\\npc3.dat"));
  EXPECT_TRUE(platform::FileExists("DAT\\NPC3.DAT"));
  EXPECT_TRUE(platform::FileExists(dir.Path() + "PIC\\menu.mrg"));
  EXPECT_EQ(platform::ResolvePath("dat\\npc3.dat"), "Dat/NPc3.Dat");
  // A component that does not exist keeps its spelling, so files can be created by that name.
  EXPECT_EQ(platform::ResolvePath("DAT\\New.txt"), "Dat/New.txt");
  std::string data;
  ASSERT_TRUE(platform::ReadFile("dAt\\nPC3.dat", data));
  EXPECT_EQ(data, "npc");
}

TEST(PathResolver, RefusesUnsafeNamesFromData) {
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {
      {"gn3000001.prl", true}, {"sub\\file.dat", true}, {"", false},
      {"/etc/passwd", false},  {"\\x", false},          {"C:\\x", false},
      {"..\\x", false},        {"a\\..\\..\\b", false}, {"a/./b", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::IsSafeRelativeName(c.name), c.safe) << c.name;
  EXPECT_FALSE(platform::IsSafeRelativeName(std::string("a\0b", 3)));
}

TEST(Files, AtomicWriteReplacesAndLeavesNoTemporary) {
  vdtest::TempDir dir;
  ASSERT_TRUE(platform::WriteFileAtomic("out.bin", std::string("\x01\x00\x02", 3)));
  ASSERT_TRUE(platform::WriteFileAtomic("out.bin", "new"));
  EXPECT_EQ(dir.ReadFile("out.bin"), "new");
  EXPECT_EQ(platform::ListDirectory(dir.Path()), std::vector<std::string>{"out.bin"});
  EXPECT_EQ(platform::FileSize("OUT.BIN"), 3);
  EXPECT_EQ(platform::FileSize("missing"), -1);
}

TEST(IniFile, ReadsWithoutCaseAndFallsBackToDefaults) {
  vdtest::TempDir dir;
  dir.WriteFile("a.ini", "; comment\r\n[Main]\r\nCount = 12\r\nHex=$1F\r\nBad=12abc\r\nName= hello \r\n");
  dir.WriteFile("b.ini", "[main]\ncount=7\n");
  platform::IniFile a("a.ini"), b("b.ini");
  EXPECT_EQ(a.ReadInteger("MAIN", "count", -1), 12);
  EXPECT_EQ(a.ReadInteger("main", "HEX", -1), 31);
  EXPECT_EQ(a.ReadInteger("main", "Bad", -1), -1);
  EXPECT_EQ(a.ReadInteger("main", "missing", 5), 5);
  EXPECT_EQ(a.ReadInteger("other", "count", 9), 9);
  EXPECT_EQ(a.ReadString("main", "name", ""), "hello");
  EXPECT_EQ(b.ReadInteger("Main", "Count", 0), 7);
  EXPECT_TRUE(a.SectionExists("main"));
  EXPECT_EQ(a.ReadSection("main").size(), 4u);
}

TEST(IniFile, WritesKeepEveryOtherLine) {
  vdtest::TempDir dir;
  dir.WriteFile("c.ini", "; keep me\r\n[One]\r\nA=1\r\n\r\n[Two]\r\nB=2\r\n");
  platform::IniFile ini("c.ini");
  ASSERT_TRUE(ini.WriteInteger("one", "a", 5));
  ASSERT_TRUE(ini.WriteInteger("One", "New", 6));
  ASSERT_TRUE(ini.WriteString("Three", "C", "x"));
  EXPECT_EQ(dir.ReadFile("c.ini"), "; keep me\r\n[One]\r\na=5\r\nNew=6\r\n\r\n[Two]\r\nB=2\r\n\r\n[Three]\r\nC=x\r\n");
  platform::IniFile again("c.ini");
  EXPECT_EQ(again.ReadInteger("ONE", "A", 0), 5);
  ASSERT_TRUE(again.DeleteKey("one", "new"));
  ASSERT_TRUE(again.EraseSection("two"));
  EXPECT_EQ(dir.ReadFile("c.ini"), "; keep me\r\n[One]\r\na=5\r\n\r\n[Three]\r\nC=x\r\n");
}

// A folder where a file is expected is no file: reading it is refused, and
// so is a broken link; out keeps what it held.
TEST(Files, ReadRefusesWhatIsNoRegularFile) {
  vdtest::TempDir dir;
  std::filesystem::create_directory(dir.Path() + "Effect.dat");
  std::filesystem::create_symlink(dir.Path() + "nowhere/x", dir.Path() + "link.dat");
  for (const char* name : {"Effect.dat", "link.dat", "missing.dat"}) {
    SCOPED_TRACE(name);
    std::string out = "kept";
    EXPECT_FALSE(platform::ReadFile(name, out));
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(platform::FileSize(name), -1);
  }
  EXPECT_TRUE(platform::PathExists("effect.dat"));
  EXPECT_TRUE(platform::PathExists("link.dat"));
  EXPECT_FALSE(platform::PathExists("missing.dat"));
}

// Temporaries of the same file left by runs that ended before their rename
// are removed; a running writer's temporary and other names are not.
TEST(Files, AtomicWriteRemovesTemporariesOfEndedRuns) {
  vdtest::TempDir dir;
  const std::vector<std::string> left = {"out.bin.tmp99999999", "out.bin.tmp4194305"};
  const std::vector<std::string> kept = {"out.bin.tmp1", "out.bin.tmpx", "other.bin.tmp99999999", "out.bin.tmp"};
  for (const auto& name : left) dir.WriteFile(name, "stale");
  for (const auto& name : kept) dir.WriteFile(name, "keep");
  ASSERT_TRUE(platform::WriteFileAtomic("out.bin", "new"));
  EXPECT_EQ(dir.ReadFile("out.bin"), "new");
  for (const auto& name : left) EXPECT_FALSE(dir.Exists(name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(dir.Exists(name)) << name;
}

// An ini file that is there but cannot be read (here a folder or a broken
// link of that name) reads as defaults and is never written, so its keys are
// not replaced by the few keys of one run.
TEST(IniFile, UnreadableFileIsNeverWritten) {
  vdtest::TempDir dir;
  std::filesystem::create_directory(dir.Path() + "folder.ini");
  std::filesystem::create_symlink(dir.Path() + "nowhere/x", dir.Path() + "link.ini");
  for (const char* name : {"folder.ini", "link.ini"}) {
    SCOPED_TRACE(name);
    platform::IniFile ini(name);
    EXPECT_TRUE(ini.Unreadable());
    EXPECT_EQ(ini.ReadInteger("Main", "Count", 4), 4);
    EXPECT_FALSE(ini.WriteInteger("Main", "Count", 5));
    EXPECT_FALSE(ini.DeleteKey("Main", "Count"));
    EXPECT_FALSE(ini.EraseSection("Main"));
    EXPECT_EQ(ini.ReadInteger("Main", "Count", 4), 4) << "nothing of the refused write is kept";
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() + "folder.ini"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() + "link.ini"));
  EXPECT_FALSE(dir.Exists("nowhere"));
  platform::IniFile fresh("fresh.ini");
  EXPECT_FALSE(fresh.Unreadable());
  EXPECT_TRUE(fresh.WriteInteger("Main", "Count", 5)) << "a missing file is made by the first write";
}

}  // namespace
