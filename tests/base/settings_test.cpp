/*
 * Checks how settings pass between INI files and global variables, and that the login texts are
 * cleared. The file tests create a TempDir first, and the relative paths the settings code uses
 * then lead into it. The globals outlast a test, so a test sets the values it depends on before it
 * loads.
 */
#include <gtest/gtest.h>

#include "base/settings.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/temp_dir.h"

namespace {

TEST(ChineseTypeSetting, MissingFileIsCreatedEmptyAndWrittenAtShutDown) {
  vdtest::TempDir dir;
  // Starts from a non-zero value, so the 0 below shows that InitSettings set it.
  ChineseType = 5;
  InitSettings();
  EXPECT_EQ(ChineseType, 0);
  EXPECT_TRUE(dir.Exists("GameSetting.ini"));
  EXPECT_EQ(dir.ReadFile("GameSetting.ini"), "");
  SaveChineseType();
  EXPECT_EQ(dir.ReadFile("GameSetting.ini"), "[ChineseTranslate]\r\nChineseType=0\r\n");
}

TEST(ChineseTypeSetting, AnyNonZeroIsTraditionalAndToggleGoesToSimplifiedOrOne) {
  vdtest::TempDir dir;
  dir.WriteFile("GameSetting.ini", "[ChineseTranslate]\r\nChineseType=7\r\n");
  LoadChineseType();
  EXPECT_EQ(ChineseType, 7);
  EXPECT_EQ(ToggleChineseType(), GBK("系统讯息: 已转化为繁体汉字,部分功能需要重启后游戏后才能生效！"));
  EXPECT_EQ(ChineseType, 1);
  // Stores 1. The next toggle changes only the variable, so the reload at the end brings 1 back.
  StoreChineseType(ChineseType);
  EXPECT_EQ(ToggleChineseType(), GBK("系统讯息: 已转化为简体汉字,部分功能需要重启后游戏后才能生效！"));
  EXPECT_EQ(ChineseType, 0);
  LoadChineseType();
  EXPECT_EQ(ChineseType, 1);
}

TEST(ChineseTypeSetting, WritesNeverCreateTheFile) {
  vdtest::TempDir dir;
  StoreChineseType(1);
  SaveChineseType();
  EXPECT_FALSE(dir.Exists("GameSetting.ini"));
}

TEST(SettingIni, SwitchesWithDefaultsLowByteAndSeconds) {
  struct Case {
    const char* ini;
    // Only the low byte of the switch is kept, so 256 reads as 0.
    uint8_t open;
    // The file holds seconds: 30 becomes 30000 ms, and 3,000,000 would need 3,000,000,000 ms.
    int32_t processMs, kongFuId, fsplv;
  } cases[] = {
      {"", 0, 0, 0, 0},
      {"[SpWugon]\nSp_Wugon_Open=1\nSp_Wugon_ProcessTime=30\n", 1, 30000, 0, 0},
      {"[SpWugon]\nSp_Wugon_Open=256\n[KongFuId]\nTest_KongFuId=-4\n[KongFuFSPLV]\nTest_KongFuFSPLV=3\n", 0, 0, -4, 3},
      // A duration beyond 32 bits of milliseconds stops the load after the switch.
      {"[SpWugon]\nSp_Wugon_Open=1\nSp_Wugon_ProcessTime=3000000\n[KongFuId]\nTest_KongFuId=9\n", 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    vdtest::TempDir dir;
    // A load that stops early leaves later values untouched, so the previous case's -4 would
    // otherwise show in the last one.
    Sp_Wugon_Open = 0;
    Sp_Wugon_ProcessTime = Test_KongFuId = Test_KongFuFSPLV = 0;
    dir.WriteFile("setting/Setting.ini", c.ini);
    LoadSettingIni();
    EXPECT_EQ(Sp_Wugon_Open, c.open) << c.ini;
    EXPECT_EQ(Sp_Wugon_ProcessTime, c.processMs) << c.ini;
    EXPECT_EQ(Test_KongFuId, c.kongFuId) << c.ini;
    EXPECT_EQ(Test_KongFuFSPLV, c.fsplv) << c.ini;
  }
}

TEST(SettingIni, MissingFileKeepsValues) {
  vdtest::TempDir dir;
  Test_KongFuId = 12;
  LoadSettingIni();
  EXPECT_EQ(Test_KongFuId, 12);
  Test_KongFuId = 0;
}

TEST(LoginTexts, ClearedAtTheEnd) {
  LoginAccount = "acc";
  LoginPassword = "secret";
  ClearLoginTexts();
  EXPECT_TRUE(LoginAccount.empty());
  EXPECT_TRUE(LoginPassword.empty());
}

}  // namespace
