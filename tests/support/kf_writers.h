#pragma once
// Writers of the martial-arts tables: dat\KFName.dat, dat\KFLearn.dat and
// dat\KFAtr.dat (a uint16 record count, then the records), and the 24-byte
// self-made skill entries the server sends.
#include <cstdint>
#include <string>
#include <vector>

#include "data/kf_manager.h"

namespace vdtest {

struct KFNameRow {
  int32_t id = 0;
  std::string name;  // GBK, at most 30 bytes
};

struct KFAttrRow {
  uint32_t id = 0;
  uint8_t battleByte = 0;
  std::array<uint8_t, 3> categories{};
  float factor = 0, base = 0, offset = 0;
  int16_t battleWord = 0;
  uint8_t windowClass = 0, teachClass = 0, listFlag = 0;
};

std::string KFNameRecordBytes(const KFNameRow& r);
std::string KFAttrRecordBytes(const KFAttrRow& r);
std::string KFLearnRecordBytes(const TKFLearnRule& r);
std::string KFCustomSkillBytes(const TKFCustomSkill& r);

// Whole files. A count of -1 writes the real number of records; any other
// value is written as it is (for files shorter than their count).
std::string KFNameFile(const std::vector<KFNameRow>& rows, int32_t count = -1);
std::string KFAttrFile(const std::vector<KFAttrRow>& rows, int32_t count = -1);
std::string KFLearnFile(const std::vector<TKFLearnRule>& rules, int32_t count = -1);

// A self-made skill entry with the given id, slot and GBK name.
TKFCustomSkill MakeCustomSkill(uint16_t id, uint8_t slot, const std::string& name);

}  // namespace vdtest
