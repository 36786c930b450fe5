#pragma once
// The martial-arts (skill) database: skill names, learning rules and skill
// attributes loaded once from dat\KFName.dat, dat\KFLearn.dat and dat\KFAtr.dat;
// the effect archives dat\KKF*.dat and picture archives pic\KongFu*.mrg; the
// self-made skill list the server sends; and the id lookups that windows, chat,
// the battle code and the NPC menus use.
//
// Skill ids are read by their number of decimal digits: 4 a listed skill, 6 a
// listed skill's grade id (skill x 100 + grade), 5 a self-made skill, 7 a
// self-made skill's grade id. Lookups never fail: an id that matches nothing
// gives an empty name, class 0, index -1, power -1 or grade 1.
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/short_string.h"
#include "data/kf_learn_rule.h"
#include "data/teach_table.h"

class Tvr_MrgFile;
class TVQ_KFHandle;

// One record of dat\KFName.dat.
struct TKFNameRecord {
  static constexpr size_t kSize = 35;
  int32_t SkillId = 0;   // 0: 4-digit
  ShortString<30> Name;  // 4: GBK

  static TKFNameRecord FromBytes(const uint8_t* bytes);
};

// One record of dat\KFAtr.dat; the bytes nobody reads are not kept.
struct TKFAttrRecord {
  static constexpr size_t kSize = 77;
  uint32_t SkillId = 0;                 // 0: 4-digit
  uint8_t BattleByte = 0;               // 4: read by the battle engine
  std::array<uint8_t, 3> Categories{};  // 7: 1..14, 0 = none; the first is the main category
  float PowerFactor = 0;                // 28: also read alone by the battle engine
  float PowerBase = 0;                  // 32
  float PowerOffset = 0;                // 36
  int16_t BattleWord = 0;               // 64: read by the battle engine
  uint8_t WindowClass = 0;              // 72
  uint8_t TeachClass = 0;               // 73: 1, 2 and 4 cannot be taught
  uint8_t ListFlag = 0;                 // 76: 1 = the separate list of the martial-arts window

  static TKFAttrRecord FromBytes(const uint8_t* bytes);
};

// One entry of the self-made skill list the server sends.
struct TKFCustomSkill {
  static constexpr size_t kSize = 24;
  uint16_t SkillId = 0;                  // 0: 5-digit
  uint8_t Slot = 0;                      // 2
  uint8_t Byte3 = 0;                     // 3
  std::array<uint8_t, 4> EffectParts{};  // 4: effect part numbers
  uint8_t SoundNo = 0;                   // 8: 1..120
  ShortString<14> Name;                  // 9: GBK

  static TKFCustomSkill FromBytes(const uint8_t* bytes);
};

// The skill attribute table. It belongs to the database (loaded and freed with
// it) but lives at unit level: other code indexes it directly with the index
// that TVQ_KFManager::IndexOfSkill returns.
extern std::vector<TKFAttrRecord> KFAttrTable;

// dat\KFAtr.dat could not be read; the database is then not created.
class EKFFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr int kKFEffectArchives = 10;  // dat\KKF.dat, dat\KKF2.dat .. dat\KKF10.dat
constexpr int kKFPictureArchives = 9;  // pic\KongFu.mrg, pic\KongFu2.mrg .. pic\KongFu9.mrg
constexpr int kKFEffectCacheSize = 2001;
constexpr int kKFStatusPopSize = 500;
constexpr int kKFUniqueNameCount = 138;

// The unique-move names of skills 5500..5529, in skill order (GBK).
const std::array<std::string, kKFUniqueNameCount>& KFUniqueMoveNames();
// The sound file of a self-made skill's sound number 1..120; empty outside.
std::string CustomSoundFile(int32_t SoundNo);

class TVQ_KFManager {
 public:
  // Effect cache entry: the effect id played, its owner and its kind.
  struct TEffectCacheEntry {
    int32_t EffectId = -1;
    int32_t OwnerKey = 0;
    int32_t Kind = -1;
    int32_t Spare1 = 0;
    int32_t Spare2 = 0;
  };
  // A fighter's status pop-up and the frame it has reached.
  struct TStatusPop {
    int32_t FighterId = 0;
    int32_t Frame = 0;
  };
  // A man's level of a skill, reported by the server (message 182 sub-code
  // 19), that sets the speed of that man's effects.
  struct TEffectSpeed {
    uint32_t ManId = 0;
    int16_t SkillId = 0;
    uint16_t Level = 0;
  };

  // An empty database: no tables, no archives. Create() is the loaded one.
  TVQ_KFManager();
  ~TVQ_KFManager();
  TVQ_KFManager(const TVQ_KFManager&) = delete;
  TVQ_KFManager& operator=(const TVQ_KFManager&) = delete;

  // Loads the names, the learning rules and the attributes, in this order,
  // then opens the ten effect archives and the nine picture archives. Throws
  // EKFFileError when dat\KFAtr.dat cannot be read.
  static std::unique_ptr<TVQ_KFManager> Create();

  // dat\KFName.dat; absent or cut short: the table stays empty.
  void LoadSkillNames();
  // dat\KFLearn.dat; absent or cut short: "no KFLearn.dat" and no rules, so
  // every skill is learnable.
  void LoadLearnRules();
  // dat\KFAtr.dat; required.
  void LoadSkillAttributes();

  // Names (GBK); empty when nothing matches.
  std::string GetSkillName(int32_t id) const;
  std::string GetUniqueSkillName(int32_t gradeId) const;
  // Exact comparison with the names records and the self-made skills.
  bool IsSkillName(const std::string& text) const;

  // 4 or 6 digits: the attribute record's index; 5 or 7 digits: the
  // self-made skill's slot number; -1 when absent.
  int32_t IndexOfSkill(int32_t id) const;
  // factor * base^level + offset of the record IndexOfSkill names; -1 when none.
  double SkillPower(int32_t id, int32_t level) const;
  // The class of a light-body art: the real at byte 28 of its record
  // rounded to the nearest whole number (halves to even); 1 for ids of
  // 9999 and above; -1 without a record or with a value no class can be.
  int32_t LightBodyClass(int32_t id) const;
  // List flag: 0 when not found, 7 for ids of other lengths than 4 and 6.
  uint8_t SkillClass76(int32_t id) const;
  // Teaching class: 0 when not found, 3 for ids of other lengths than 4 and 6.
  uint8_t SkillTeachClass(int32_t id) const;
  // Window class: 0 when not found or for other lengths.
  uint8_t SkillClass72(int32_t id) const;

  // The own character's level of a learned skill; 0 when not learned.
  int32_t OwnSkillLevel(int32_t skillId) const;
  // Slot number + 1 of the self-made skill; 0 when absent.
  int32_t CustomSkillSlot(int32_t id) const;

  // Effect grades: an effect plays under skill id x 100 + grade.
  int32_t OwnEffectGrade(int32_t skillId) const;
  int32_t EffectGradeAt(int32_t skillId, int32_t level) const;

  // The refusal text for learning the skill, empty when it may be learned.
  std::string CheckLearnRules(int32_t skillId) const;

  // Replaces the self-made skill list with the server's. The count is kept
  // with the list and never exceeds it.
  void SetCustomSkills(std::vector<TKFCustomSkill> entries, int32_t count);
  int32_t CustomSkillCount() const { return FCustomSkillCount; }
  const std::vector<TKFCustomSkill>& CustomSkills() const { return FCustomSkills; }
  // Appends a man's skill level to the effect speed list. A byte counts the
  // list: once it holds 255 entries a further one is dropped (false).
  static constexpr size_t kEffectSpeedCap = 255;
  bool AddEffectSpeed(const TEffectSpeed& Entry);
  // The entries one message could not add: the first message with such
  // entries writes a log line with their count, later ones only at the 10th,
  // 100th, 1,000th … such message, so a server repeating them cannot flood
  // the log.
  void NoteEffectSpeedRefusals(size_t Refused);

  // The archives; nullptr before Create() or out of range (n counts from 1).
  Tvr_MrgFile* EffectArchive(int n) const;
  Tvr_MrgFile* PictureArchive(int n) const;

  void ResetEffectCache();

  // Skill effects: starting, the effect cache and playback.
  // The shared id under which an effect is stored in the effect archives.
  static int32_t MapEffectId(int32_t EffectId);
  // Cache index of the effect started by the owner; -1 after writing a new
  // entry at the cache position.
  int32_t FindOrAddEffect(int32_t EffectId, int32_t OwnerKey);
  // Starts or re-uses the effect and returns its handle index; Pose is the
  // caster's pose for it (kept when the effect names none).
  int32_t StartSkillEffect(int32_t EffectId, int32_t& Pose, int32_t OwnerKey);
  // Forgets every effect and empties the skill picture cache (leaving battle).
  void ResetEffects();
  // The kind byte of the effect an action id plays (the entry StartSkillEffect
  // would load): for the battle grid, the action's range shape (0..12; above
  // 12 none). A custom skill's kind is 98 or 99.
  int32_t ActionEffectKind(int32_t ActionId);
  int32_t AdjustCasterPose(int32_t EffectId, int32_t Pose) const;
  // The four part strips of a self-made skill's effect ("1" + three digits each).
  std::array<std::string, 4> CustomEffectParts(int32_t CustomId) const;
  // One tick of a play; true when it ended (the handle is then re-armed).
  // A handle index outside the list is a vd::RangeError.
  bool PlaySkillEffect(int32_t Handle, int32_t CasterX, int32_t CasterY, int32_t TargetX, int32_t TargetY);
  bool PlaySkillEffectEx(int32_t Handle, int32_t CasterX, int32_t CasterY, int32_t TargetX, int32_t TargetY);
  void RearmEffect(int32_t Handle);
  void SetEffectSpeedByLevel(int32_t ManId);
  static bool EffectOnScreen(int32_t X, int32_t Y);
  // The handle of an index that StartSkillEffect gave; vd::RangeError otherwise.
  TVQ_KFHandle& EffectHandle(int32_t Handle) const;
  // Frees a handle where its type is known.
  struct TKFHandleDelete {
    void operator()(TVQ_KFHandle* Handle) const;
  };

  int32_t FHandleCount = 1;    // handles given out + 1
  int32_t FCachePosition = 0;  // next effect cache entry
  uint16_t FAttrCount = 0;     // records of KFAttrTable
  std::vector<TKFLearnRule> FLearnRules;
  std::array<TEffectCacheEntry, kKFEffectCacheSize> FEffectCache{};
  std::vector<TKFNameRecord> FSkillNames;
  std::array<TStatusPop, kKFStatusPopSize> FStatusPops{};
  // The running effects; handle i plays the effect of cache entry i.
  std::vector<std::unique_ptr<TVQ_KFHandle, TKFHandleDelete>> FHandles;
  std::vector<TEffectSpeed> FEffectSpeeds;  // at most 255 (a byte counts them)
  uint8_t FEffectSpeedStep = 10;            // 10 = normal
  uint64_t FEffectSpeedRefusingMessages = 0;
  uint32_t FEffectOwnerId = 0;
  // The teaching table: the own teaching list, the learning conditions, a
  // master's list seen as his apprentice and the self-made arts' powers.
  Rtolv_TeachTable FTeachTable;

 private:
  // The self-made entry for a key, nullptr when absent.
  const TKFCustomSkill* FindCustom(int32_t key) const;
  // The attribute record for a 4- or 6-digit id, nullptr otherwise.
  const TKFAttrRecord* FindAttr(int32_t id) const;
  void OpenArchives();

  std::vector<TKFCustomSkill> FCustomSkills;
  int32_t FCustomSkillCount = 0;
  std::array<std::unique_ptr<Tvr_MrgFile>, kKFEffectArchives> FEffectArchives;
  std::array<std::unique_ptr<Tvr_MrgFile>, kKFPictureArchives> FPictureArchives;
};

// The martial-arts database; none before the display is initialised.
extern TVQ_KFManager* vr_KFManager;

// Digit classes of skill ids.
inline bool IsListedSkillId(int32_t id) {
  return id >= 1000 && id <= 9999;
}
inline bool IsListedGradeId(int32_t id) {
  return id >= 100000 && id <= 999999;
}
inline bool IsCustomSkillId(int32_t id) {
  return id >= 10000 && id <= 99999;
}
inline bool IsCustomGradeId(int32_t id) {
  return id >= 1000000 && id <= 9999999;
}
