/*
 * Keeps the settings in globals and moves them to and from two ini files. InitSettings resets
 * ChineseType before loading, because LoadChineseType leaves it alone when the file is missing or
 * unreadable. Both writers go through WriteIniInteger, and a false result from it becomes an error
 * log entry.
 */
#include "base/settings.h"

#include "base/data_root.h"
#include "base/file_log.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/range_error.h"
#include "platform/text_format.h"

int32_t ChineseType = 0;
uint8_t GameMasterFlag = 0;
std::string LoginAccount;
std::string LoginPassword;

uint8_t Sp_Wugon_Open = 0;
int32_t Sp_Wugon_ProcessTime = 0;
int32_t Test_KongFuId = 0;
int32_t Battle_NineInnerRowsManId = 0;
int32_t Test_KongFuFSPLV = 0;
std::string PaymentAtmHost;
std::string PaymentCardHost;
std::string PaymentOverseasHost;
std::string PaymentQrHost;

namespace {
const char kSettingIni[] = "setting\\Setting.ini";
std::string GameSettingPath() {
  return ProgramRoot + "GameSetting.ini";
}
}  // namespace

void LoadSettingIni() {
  if (!platform::FileExists(kSettingIni)) return;
  platform::IniFile ini(kSettingIni);
  PaymentAtmHost = ini.ReadString("Payment", "AtmHost", "");
  PaymentCardHost = ini.ReadString("Payment", "CardHost", "");
  PaymentOverseasHost = ini.ReadString("Payment", "OverseasHost", "");
  PaymentQrHost = ini.ReadString("Payment", "QrHost", "");
  // The cast keeps the low byte, so a stored 256 reads as 0.
  uint8_t open = static_cast<uint8_t>(ini.ReadInteger("SpWugon", "Sp_Wugon_Open", 0));
  int64_t seconds = ini.ReadInteger("SpWugon", "Sp_Wugon_ProcessTime", 0);
  // A duration beyond 32 bits of milliseconds ends the load; what was read before it stays.
  Sp_Wugon_Open = open;
  // 2,147,483 seconds still fit as 2,147,483,000 ms; one second more throws, and the three values
  // read below then keep what they held.
  try {
    Sp_Wugon_ProcessTime = vd::Narrow<int32_t>(seconds * 1000);
  } catch (const vd::RangeError&) {
    return;
  }
  Test_KongFuId = ini.ReadInteger("KongFuId", "Test_KongFuId", 0);
  Battle_NineInnerRowsManId = ini.ReadInteger("Battle", "NineInnerRowsManId", 0);
  Test_KongFuFSPLV = ini.ReadInteger("KongFuFSPLV", "Test_KongFuFSPLV", 0);
}

bool WriteIniInteger(const std::string& fileName, const std::string& section, const std::string& key, int32_t value) {
  if (!platform::FileExists(fileName)) return true;
  platform::IniFile ini(fileName);
  return ini.WriteInteger(section, key, value);
}

namespace {
void GameSettingUnreadable() {
  WriteErrorLog(vd::Format("%s is not exist!", "GameSetting.ini"));
}
}  // namespace

void LoadChineseType() {
  std::string path = GameSettingPath();
  if (!platform::FileExists(path)) {
    // WriteIniInteger does not create a file, so without this one a later save would report
    // success and store nothing.
    platform::CreateEmptyFile(path);
    return;
  }
  platform::IniFile ini(path);
  if (ini.Unreadable()) {
    GameSettingUnreadable();
    return;
  }
  ChineseType = ini.ReadInteger("ChineseTranslate", "ChineseType", 0);
}

// A GameSetting.ini that is there but cannot be read is left as it is: its
// other keys would be lost by a write of this one.
void SaveChineseType() {
  if (!WriteIniInteger(GameSettingPath(), "ChineseTranslate", "ChineseType", ChineseType)) GameSettingUnreadable();
}

// Writes value to the file but leaves the ChineseType global as it is, so the choice takes effect
// at the next load.
void StoreChineseType(int32_t value) {
  if (!WriteIniInteger(GameSettingPath(), "ChineseTranslate", "ChineseType", value)) GameSettingUnreadable();
}

std::string ToggleChineseType() {
  // Only 1 turns into 0; any other value, such as 2, becomes 1. The change is in memory until
  // SaveChineseType runs.
  ChineseType = ChineseType == 1 ? 0 : 1;
  return ChineseType == 0 ? GBK("系统讯息: 已转化为简体汉字,部分功能需要重启后游戏后才能生效！")
                          : GBK("系统讯息: 已转化为繁体汉字,部分功能需要重启后游戏后才能生效！");
}

void InitSettings() {
  LoginAccount.clear();
  ChineseType = 0;
  LoadChineseType();
  LoadSettingIni();
}

// The volatile pointer keeps the compiler from dropping the zero writes as dead stores. Call it
// while the secret still has its full length, since only size() bytes are overwritten.
void SecureClear(std::string& secret) {
  volatile char* p = secret.data();
  for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
  secret.clear();
}

void ClearLoginTexts() {
  SecureClear(LoginAccount);
  SecureClear(LoginPassword);
}
