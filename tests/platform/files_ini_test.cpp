#include <gtest/gtest.h>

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
      {"gn3000001.prl", true}, {"sub\\file.dat", true}, {"", false},       {"/etc/passwd", false},
      {"\\x", false},          {"C:\\x", false},        {"..\\x", false}, {"a\\..\\..\\b", false},
      {"a/./b", false},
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

}  // namespace
