/*
 * Loads the skill tables and archives and answers lookups by skill id. Each table file goes
 * through ReadCountedTable, which checks its length, before ParseRecords cuts it into records;
 * only the attribute table is required, and its failure stops Create. Lookups first sort an id by
 * its number of digits, then search the listed records or the self-made list. Power and class
 * queries go through IndexOfSkill into the shared KFAttrTable, so an index holds only as long as
 * that table is not reloaded.
 */
#include "data/kf_manager.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "base/data_root.h"
#include "base/file_log.h"
#include "base/message_sink.h"
#include "base/text_helpers.h"
#include "data/data_world.h"
#include "data/record_reader.h"
#include "platform/files.h"
#include "resources/mrg_file.h"

TVQ_KFManager* vr_KFManager = nullptr;
std::vector<TKFAttrRecord> KFAttrTable;

namespace {

float F32(const RecordReader& r, size_t off) {
  return std::bit_cast<float>(r.U32(off));
}
int16_t I16(const RecordReader& r, size_t off) {
  return static_cast<int16_t>(r.U16(off));
}

enum class TableRead { Ok, Missing, Short };

// A table file: a uint16 record count, then the records. Reports a file
// shorter than its count instead of reading past it.
TableRead ReadCountedTable(const std::string& path, size_t recordSize, std::string& bytes, size_t& count) {
  // A file too short to hold a count reports 0 records. In the other short case the count stays
  // set, so that the caller can name it in its message.
  count = 0;
  if (!platform::FileExists(path)) return TableRead::Missing;
  if (!platform::ReadFile(path, bytes)) return TableRead::Missing;
  if (bytes.size() < 2) return TableRead::Short;
  // The low byte comes first: the bytes 2 and 1 mean 2 + 256 = 258 records.
  count = static_cast<uint8_t>(bytes[0]) | (static_cast<size_t>(static_cast<uint8_t>(bytes[1])) << 8);
  // Two can be subtracted without wrapping because of the size check above. Bytes after the last
  // record are ignored.
  if (bytes.size() - 2 < count * recordSize) return TableRead::Short;
  return TableRead::Ok;
}

// Does no length check of its own, so it may run only after ReadCountedTable returned Ok. With
// 35-byte records, record 2 starts at byte 2 + 70 = 72.
template <class Record>
std::vector<Record> ParseRecords(const std::string& bytes, size_t count) {
  std::vector<Record> out;
  out.reserve(count);
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + 2;
  for (size_t k = 0; k < count; ++k) out.push_back(Record::FromBytes(p + k * Record::kSize));
  return out;
}

void WarnShortTable(const std::string& file, size_t count) {
  if (WarningLog)
    WarningLog->WriteLine(file + ": shorter than its " + std::to_string(count) + " records, not loaded", true);
}

// The first file of a series carries no number: 1 gives "dat\KKF.dat", 2 gives "dat\KKF2.dat".
std::string NumberedName(const char* stem, int n, const char* ext) {
  return std::string(stem) + (n == 1 ? "" : std::to_string(n)) + ext;
}

}  // namespace

TKFNameRecord TKFNameRecord::FromBytes(const uint8_t* bytes) {
  RecordReader r(bytes, kSize);
  TKFNameRecord x;
  x.SkillId = r.I32(0);
  x.Name = r.Text<30>(4);
  return x;
}

TKFAttrRecord TKFAttrRecord::FromBytes(const uint8_t* bytes) {
  RecordReader r(bytes, kSize);
  TKFAttrRecord x;
  x.SkillId = r.U32(0);
  x.BattleByte = r.U8(4);
  for (size_t k = 0; k < 3; ++k) x.Categories[k] = r.U8(7 + k);
  x.PowerFactor = F32(r, 28);
  x.PowerBase = F32(r, 32);
  x.PowerOffset = F32(r, 36);
  x.BattleWord = I16(r, 64);
  x.WindowClass = r.U8(72);
  x.TeachClass = r.U8(73);
  x.ListFlag = r.U8(76);
  return x;
}

TKFCustomSkill TKFCustomSkill::FromBytes(const uint8_t* bytes) {
  RecordReader r(bytes, kSize);
  TKFCustomSkill x;
  x.SkillId = r.U16(0);
  x.Slot = r.U8(2);
  x.Byte3 = r.U8(3);
  for (size_t k = 0; k < 4; ++k) x.EffectParts[k] = r.U8(4 + k);
  x.SoundNo = r.U8(8);
  x.Name = r.Text<14>(9);
  return x;
}

TVQ_KFManager::TVQ_KFManager() {
  ResetEffectCache();
}

TVQ_KFManager::~TVQ_KFManager() {
  // The attribute table is the database's even though it lives at unit level.
  KFAttrTable.clear();
}

// An exception from LoadSkillAttributes leaves before any archive is opened; the unique_ptr then
// destroys the half-loaded database.
std::unique_ptr<TVQ_KFManager> TVQ_KFManager::Create() {
  auto m = std::make_unique<TVQ_KFManager>();
  m->LoadSkillNames();
  m->LoadLearnRules();
  m->LoadSkillAttributes();
  m->FHandleCount = 1;
  m->OpenArchives();
  m->FEffectSpeeds.clear();
  m->ResetEffectCache();
  m->FTeachTable = Rtolv_TeachTable{};
  return m;
}

void TVQ_KFManager::LoadSkillNames() {
  FSkillNames.clear();
  std::string bytes;
  size_t count = 0;
  // A missing name file is passed over silently and a short one is only logged; either way the
  // names stay empty.
  switch (ReadCountedTable(DataRoot + "dat\\KFName.dat", TKFNameRecord::kSize, bytes, count)) {
    case TableRead::Missing:
      return;
    case TableRead::Short:
      WarnShortTable("dat\\KFName.dat", count);
      return;
    case TableRead::Ok:
      FSkillNames = ParseRecords<TKFNameRecord>(bytes, count);
  }
}

void TVQ_KFManager::LoadLearnRules() {
  FLearnRules.clear();
  std::string bytes;
  size_t count = 0;
  switch (ReadCountedTable(DataRoot + "dat\\KFLearn.dat", TKFLearnRule::kSize, bytes, count)) {
    case TableRead::Short:
      // A short file is logged and then treated like a missing one, so the player sees the same
      // message for both.
      WarnShortTable("dat\\KFLearn.dat", count);
      [[fallthrough]];
    case TableRead::Missing:
      ShowDisplayMessage("no KFLearn.dat");
      return;
    case TableRead::Ok:
      FLearnRules = ParseRecords<TKFLearnRule>(bytes, count);
  }
}

void TVQ_KFManager::LoadSkillAttributes() {
  // Cleared before reading, so a failed load leaves an empty table and a zero count rather than
  // old records.
  KFAttrTable.clear();
  FAttrCount = 0;
  std::string bytes;
  size_t count = 0;
  switch (ReadCountedTable(DataRoot + "dat\\KFAtr.dat", TKFAttrRecord::kSize, bytes, count)) {
    case TableRead::Missing:
      throw EKFFileError("dat\\KFAtr.dat cannot be opened");
    case TableRead::Short:
      throw EKFFileError("dat\\KFAtr.dat is shorter than its " + std::to_string(count) + " records");
    case TableRead::Ok:
      KFAttrTable = ParseRecords<TKFAttrRecord>(bytes, count);
      // The cast loses nothing, since the count was read from two bytes.
      FAttrCount = static_cast<uint16_t>(count);
  }
}

void TVQ_KFManager::OpenArchives() {
  // A game master is told about each missing archive; everyone else plays on
  // with an empty one (effects without pictures). A damaged archive is
  // logged and reads as empty too.
  const bool tell = vd::AskOwnGameMaster();
  auto open = [tell](const std::string& path, const std::string& missingText) {
    if (tell && !platform::FileExists(DataRoot + path)) ShowDisplayMessage(missingText);
    return Tvr_MrgFile::OpenOrEmpty(path);
  };
  for (int n = 1; n <= kKFEffectArchives; ++n)
    FEffectArchives[static_cast<size_t>(n - 1)] =
        open(NumberedName("dat\\KKF", n, ".dat"), NumberedName("No KKF", n, ".dat"));
  for (int n = 1; n <= kKFPictureArchives; ++n)
    FPictureArchives[static_cast<size_t>(n - 1)] =
        open(NumberedName("pic\\KongFu", n, ".mrg"), NumberedName("No Kongfu", n, ".mrg"));
}

// Counts from 1, so archive 1 is array element 0; a number outside the range gives nullptr.
Tvr_MrgFile* TVQ_KFManager::EffectArchive(int n) const {
  return n >= 1 && n <= kKFEffectArchives ? FEffectArchives[static_cast<size_t>(n - 1)].get() : nullptr;
}

Tvr_MrgFile* TVQ_KFManager::PictureArchive(int n) const {
  return n >= 1 && n <= kKFPictureArchives ? FPictureArchives[static_cast<size_t>(n - 1)].get() : nullptr;
}

// Emptied entries carry effect id -1 and kind -1, and writing starts again at entry 0.
void TVQ_KFManager::ResetEffectCache() {
  FEffectCache.fill(TEffectCacheEntry{});
  FCachePosition = 0;
}

void TVQ_KFManager::SetCustomSkills(std::vector<TKFCustomSkill> entries, int32_t count) {
  // Must come before the count is limited, because the limit reads the size of the member and
  // entries has been moved from.
  FCustomSkills = std::move(entries);
  // A count beyond the list would send every lookup past its end.
  FCustomSkillCount = count < 0 ? 0 : std::min(count, static_cast<int32_t>(FCustomSkills.size()));
}

// With duplicate ids the first entry wins. The pointer points into the list, so it must not be
// kept across SetCustomSkills.
const TKFCustomSkill* TVQ_KFManager::FindCustom(int32_t key) const {
  for (int32_t k = 0; k < FCustomSkillCount; ++k)
    if (FCustomSkills[static_cast<size_t>(k)].SkillId == key) return &FCustomSkills[static_cast<size_t>(k)];
  return nullptr;
}

// Both forms of an id lead to one record: 123405 is cut to 1234. Self-made ids and ids of other
// lengths give nullptr without a search.
const TKFAttrRecord* TVQ_KFManager::FindAttr(int32_t id) const {
  int32_t key;
  if (IsListedSkillId(id))
    key = id;
  else if (IsListedGradeId(id))
    key = id / 100;
  else
    return nullptr;
  for (const TKFAttrRecord& r : KFAttrTable)
    if (r.SkillId == static_cast<uint32_t>(key)) return &r;
  return nullptr;
}

std::string TVQ_KFManager::GetSkillName(int32_t id) const {
  if (IsListedSkillId(id) || IsListedGradeId(id)) {
    // Grade ids of skills 5500 to 5529 have names of their own, so they are taken out before the
    // id is cut to its skill. The plain 4-digit id still uses the name table.
    if (id >= 550000 && id <= 552999) return GetUniqueSkillName(id);
    const int32_t key = IsListedSkillId(id) ? id : id / 100;
    for (const TKFNameRecord& r : FSkillNames)
      if (r.SkillId == key) return r.Name.str();
    return {};
  }
  if (IsCustomSkillId(id) || IsCustomGradeId(id)) {
    const TKFCustomSkill* c = FindCustom(IsCustomSkillId(id) ? id : id / 100);
    return c ? c->Name.str() : std::string();
  }
  return {};
}

bool TVQ_KFManager::IsSkillName(const std::string& text) const {
  for (const TKFNameRecord& r : FSkillNames)
    if (r.Name == text) return true;
  for (int32_t k = 0; k < FCustomSkillCount; ++k)
    if (FCustomSkills[static_cast<size_t>(k)].Name == text) return true;
  return false;
}

// The same range of numbers has two meanings: a position in KFAttrTable for listed skills, a slot
// for self-made ones. Callers must check the bounds before indexing the table.
int32_t TVQ_KFManager::IndexOfSkill(int32_t id) const {
  if (IsListedSkillId(id) || IsListedGradeId(id)) {
    const TKFAttrRecord* r = FindAttr(id);
    // Subtracting the table's start is valid because FindAttr returns a pointer into that same
    // table.
    return r ? static_cast<int32_t>(r - KFAttrTable.data()) : -1;
  }
  if (IsCustomSkillId(id) || IsCustomGradeId(id)) {
    const TKFCustomSkill* c = FindCustom(id < 100000 ? id : id / 100);
    return c ? c->Slot : -1;
  }
  return -1;
}

double TVQ_KFManager::SkillPower(int32_t id, int32_t level) const {
  const int32_t index = IndexOfSkill(id);
  // A self-made skill's index is its slot number, which need not lie inside
  // the attribute table.
  if (index < 0 || static_cast<size_t>(index) >= KFAttrTable.size()) return -1;
  const TKFAttrRecord& r = KFAttrTable[static_cast<size_t>(index)];
  // With factor 2, base 1.5, offset 10 and level 2 the result is 2 * 2.25 + 10 = 14.5.
  return static_cast<double>(r.PowerFactor) * std::pow(static_cast<double>(r.PowerBase), level) +
         static_cast<double>(r.PowerOffset);
}

int32_t TVQ_KFManager::LightBodyClass(int32_t id) const {
  // Answered before any lookup, so grade ids and self-made skills also give 1.
  if (id >= 9999) return 1;
  const int32_t index = IndexOfSkill(id);
  if (index < 0 || static_cast<size_t>(index) >= KFAttrTable.size()) return -1;
  const float value = std::nearbyint(KFAttrTable[static_cast<size_t>(index)].PowerFactor);
  // Checked before the cast, because converting a NaN or a float too large for the integer type is
  // undefined.
  if (!std::isfinite(value) || value < -1000.0f || value > 1000.0f) return -1;
  return static_cast<int32_t>(value);
}

uint8_t TVQ_KFManager::SkillClass76(int32_t id) const {
  // The 7 lets a caller tell an id of the wrong length from a listed id without a record, which
  // gives 0.
  if (!IsListedSkillId(id) && !IsListedGradeId(id)) return 7;
  const TKFAttrRecord* r = FindAttr(id);
  return r ? r->ListFlag : 0;
}

uint8_t TVQ_KFManager::SkillTeachClass(int32_t id) const {
  if (!IsListedSkillId(id) && !IsListedGradeId(id)) return 3;
  const TKFAttrRecord* r = FindAttr(id);
  return r ? r->TeachClass : 0;
}

// Needs no length check, as FindAttr already rejects such ids.
uint8_t TVQ_KFManager::SkillClass72(int32_t id) const {
  const TKFAttrRecord* r = FindAttr(id);
  return r ? r->WindowClass : 0;
}

int32_t TVQ_KFManager::OwnSkillLevel(int32_t skillId) const {
  return vd::AskOwnSkillLevel(skillId);
}

int32_t TVQ_KFManager::CustomSkillSlot(int32_t id) const {
  // A 7-digit id such as 1234507 is cut to 12345. A 6-digit id is searched uncut and matches
  // nothing, since stored ids have only 16 bits.
  const TKFCustomSkill* c = FindCustom(id < 1000000 ? id : id / 100);
  // One is added so that slot 0 gives 1 and stays distinct from the 0 for an absent skill.
  return c ? c->Slot + 1 : 0;
}
