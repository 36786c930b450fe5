// Ini files: setting\Setting.ini and GameSetting.ini read by the settings
// unit, then the same text walked through the ini class and written back
// with a key changed (every other line kept).
//
// Input: two parts (see fuzz_support.h), Setting.ini and GameSetting.ini.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/data_root.h"
#include "base/settings.h"
#include "fuzz_support.h"
#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  vdfuzz::Parts in(Data, Size);
  vdfuzz::WriteScratchFile("setting\\Setting.ini", in.Next());
  vdfuzz::WriteScratchFile("GameSetting.ini", in.Next());
  {
    // Setting.ini is read relative to the working folder.
    vdfuzz::InScratchFolder here;
    LoadSettingIni();
  }
  LoadChineseType();

  platform::IniFile ini(ProgramRoot + "GameSetting.ini");
  for (const std::string& section : ini.ReadSections()) {
    for (const std::string& key : ini.ReadSection(section)) {
      ini.ReadString(section, key, "");
      ini.ReadInteger(section, key, -1);
      ini.ReadBool(section, key, false);
    }
  }
  ini.WriteInteger("ChineseTranslate", "ChineseType", 1);
  ini.DeleteKey("SpWugon", "Sp_Wugon_Open");
  SaveChineseType();
  return 0;
}
