// Skill effects of the martial-arts database: the effect cache, starting an
// effect (from the effect archives or assembled for a self-made skill), the
// caster's pose, and the per-frame play.
#include <algorithm>
#include <cstdio>

#include "base/file_log.h"
#include "data/cache_pictures.h"
#include "data/data_world.h"
#include "data/kf_handle.h"
#include "data/kf_manager.h"
#include "data/sivo_pure_show.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"

namespace {

// Starts, caches and plays the effects shown when a skill is used. StartSkillEffect asks
// FindOrAddEffect for a cached entry; on a miss it loads a handle from an archive, or builds one
// from the part strips of a self-made skill, and stores it under the new entry's index. That
// shared index ties FEffectCache to FHandles and is the number the play methods take, so both
// lists must change together. The caster's pose follows from the effect's kind, with overrides by
// battle state and effect id. Starting comes before playing, since EffectHandle throws for an
// index without a handle.
constexpr int32_t kCacheEntriesUsed = 2000;
// Up to this cache position an effect is told apart by its owner too.
constexpr int32_t kOwnerMatchLimit = 250;
// This effect is always kept per owner.
constexpr int32_t kAlwaysPerOwner = 801401;
// Effect ids from here on belong to self-made skills and never reach the archive search. Dividing
// by 100 gives the skill id, so 1000000 belongs to skill 10000.
constexpr int32_t kCustomEffectFrom = 1000000;
// The kind byte's place in an effect entry: after three header bytes and the
// last lead-in frame.
constexpr int32_t kKindOffset = 4;

// Sounds of self-made skills by their sound number 1..120.
constexpr const char* kCustomSoundNames[120] = {
    "100602A", "100603A", "100603B", "100604A", "100604B", "100607B", "100608B", "100609B", "100701A", "100702B",
    "100703B", "100705B", "100708B", "100710B", "100801B", "100802B", "100804B", "100805B", "100806B", "100807B",
    "100808B", "100809B", "100810B", "100901A", "100901B", "100902B", "100903B", "100904B", "100905B", "100906B",
    "100907B", "100908B", "101001A", "101003B", "101004B", "101006B", "101007B", "101008B", "101010B", "101101B",
    "101102B", "101104B", "101105B", "101107B", "101108B", "101109B", "101110B", "101201A", "101201B", "101203B",
    "101204B", "101205B", "101206B", "101207B", "101208B", "101209B", "101210B", "101301A", "101301B", "101302B",
    "101303B", "101304B", "101305B", "101307B", "101308B", "101309B", "101310B", "120201B", "120202B", "120203B",
    "120204B", "120205B", "120206B", "120207B", "120208B", "120209B", "120210B", "120301B", "120303B", "120304B",
    "120305B", "120306B", "120307B", "120309B", "120402B", "120404B", "120405B", "120406B", "120408B", "120409B",
    "120501B", "120502B", "120503B", "120504B", "120505B", "120506B", "120507B", "120603B", "120605B", "120701B",
    "120702B", "120703B", "120704B", "120705B", "120901B", "120903B", "120904B", "120905B", "120906B", "120907B",
    "120908B", "120909B", "120910B", "100605A", "100605B", "100606B", "100609A", "100704B", "100707B", "100709B",
};

// The caster's pose for an effect kind; kinds without one keep the given pose.
int32_t PoseOfKind(int32_t kind, int32_t pose) {
  switch (kind) {
    case 0:
      return 4;
    case 1:
    case 2:
      return 1;
    case 3:
    case 4:
      return 2;
    case 5:
      return 3;
    case 6:
    case 9:
    case 98:
      return 5;
    case 7:
      return 6;
    case 8:
      return 0;
    case 10:
      return 9;
    case 11:
      return 10;
    case 12:
      return 11;
    case 13:
      return 12;
    case 99:
      return 8;
    default:
      return pose;
  }
}

// High levels of a few arts shown in battle change the caster's pose.
int32_t BattlePose(int32_t kind, int32_t pose) {
  // Outside battle there is no fighter to ask, so this test has to come before AskFighter.
  if (!vd::AskBattleStateExists()) return pose;
  const vd::KFFighter own = vd::AskFighter(0);
  const int32_t skill = own.ActionId / 100;
  // With skill 1915 at level 50, kind 10 gets pose 9 from PoseOfKind and leaves here with 10; at
  // level 49 it stays 9.
  if (own.ActionLevel > 49 && (skill == 1915 || skill == 3314) && kind == 10) pose = 10;
  if (own.ActionLevel > 199 && skill == 5507 && kind == 4) pose = 0;
  return pose;
}

// Frames of a self-made skill's part strip; 0 for a part number without a strip.
int32_t PartFrames(const std::string& part) {
  // A result of 0 makes the frame loop in StartSkillEffect skip the part, so an unused part slot
  // adds nothing to the effect.
  const int32_t n = KFNameNumber(part);
  if (n >= 1001 && n <= 1080) return 6;
  if (n >= 1081 && n <= 1208) return 12;
  return 0;
}

}  // namespace

// Gives the id whose archive entry is used, so that several ids can share one entry: 110805 reads
// 110705. Only the archive name is mapped; the cache keeps the unmapped id, so ids sharing an
// entry still get separate handles.
int32_t TVQ_KFManager::MapEffectId(int32_t EffectId) {
  const int32_t id = EffectId;
  if (id >= 999999) return id;
  if (id >= 110800 && id <= 110810) return 110705;
  if (id >= 360900 && id <= 360910) return 360800;
  if ((id >= 190500 && id <= 190510) || (id >= 382900 && id <= 382910)) return 801001;
  if (id >= 151105 && id <= 151106) return 151107;
  if (id >= 330700 && id <= 330710) return 800901;
  return id;
}

// Returns the index of a cached effect, or -1 after writing a new entry at FCachePosition and
// moving the position on. On -1 the caller must store a handle for that entry, or cache and
// handles fall out of step.
int32_t TVQ_KFManager::FindOrAddEffect(int32_t EffectId, int32_t OwnerKey) {
  // The position decides for the whole search. At 250 the same effect from a second owner gets its
  // own entry; at 251 it shares the first owner's, unless it is 801401.
  const bool byOwner = FCachePosition <= kOwnerMatchLimit || EffectId == kAlwaysPerOwner;
  for (int32_t i = 0; i < FCachePosition; ++i) {
    const TEffectCacheEntry& e = FEffectCache[static_cast<size_t>(i)];
    if (e.EffectId == EffectId && (!byOwner || e.OwnerKey == OwnerKey)) return i;
  }
  FEffectCache[static_cast<size_t>(FCachePosition)] = TEffectCacheEntry{EffectId, OwnerKey, -1, 0, 0};
  // The position wraps from 1999 to 0, so later misses overwrite entries from the start and the
  // cache never grows past its limit.
  if (++FCachePosition >= kCacheEntriesUsed) FCachePosition = 0;
  return -1;
}

// Builds strip names as "1" plus three digits: part 16 becomes "1016". An unknown skill yields
// "1000" four times, for which PartFrames gives 0.
std::array<std::string, 4> TVQ_KFManager::CustomEffectParts(int32_t CustomId) const {
  const TKFCustomSkill* c = FindCustom(CustomId);
  std::array<std::string, 4> parts;
  for (size_t k = 0; k < parts.size(); ++k) {
    char text[8];
    std::snprintf(text, sizeof text, "1%03u", c ? c->EffectParts[k] : 0u);
    parts[k] = text;
  }
  return parts;
}

// Overrides by skill id, applied after the kind and battle poses so that they win over both.
// Skills not listed keep the pose passed in.
int32_t TVQ_KFManager::AdjustCasterPose(int32_t EffectId, int32_t Pose) const {
  switch (EffectId / 100) {
    case 1334:
    case 1337:
    case 1338:
    case 1339:
    case 2129:
    case 2130:
    case 2212:
    case 2727:
      return 10;
    case 1511:
      return 5;
    case 2230:
    case 3937:
      return 4;
    case 3942:
      return 1;
    case 5527:
    case 5528: {
      // Here the pose depends on the own character's level: 179 gives 9, 180 gives 10 and 200
      // gives 0. Level 0 falls through all three tests and keeps the given pose.
      const int32_t level = OwnSkillLevel(EffectId / 100);
      if (level >= 1 && level <= 179) return 9;
      if (level >= 180 && level <= 199) return 10;
      if (level >= 200) return 0;
      return Pose;
    }
    default:
      return Pose;
  }
}

// Finds an effect's kind without loading it or touching the cache. The id swap, the mapping, the
// archive order and the level 50 limit repeat those of StartSkillEffect; change them in both
// places, or the kind told here differs from the one played.
int32_t TVQ_KFManager::ActionEffectKind(int32_t ActionId) {
  if (ActionId >= kCustomEffectFrom) return OwnSkillLevel(ActionId / 100) >= 50 ? 99 : 98;
  if (ActionId == 132101) ActionId = 102703;
  const std::string name = std::to_string(MapEffectId(ActionId));
  Tvr_MrgFile* archive = nullptr;
  int32_t entry = 0;
  for (int n = kKFEffectArchives; n >= 1 && !archive; --n) {
    Tvr_MrgFile* a = EffectArchive(n);
    const int32_t e = a ? a->IndexOf(name) : -1;
    if (e >= 0) {
      archive = a;
      entry = e;
    }
  }
  // A name in no archive plays the first entry of dat\KKF.dat, so its kind.
  if (!archive) archive = EffectArchive(1);
  if (!archive) return 0;
  uint8_t kind = 0;
  try {
    // One byte is enough, as the kind has a fixed place in the entry. A failed read is logged and
    // counts as kind 0.
    archive->ReadAt(entry, &kind, 1, kKindOffset);
  } catch (const vd::RangeError& e) {
    if (WarningLog) WarningLog->WriteLine("skill effect " + name + " has no kind: " + e.what(), true);
    return 0;
  }
  return kind;
}

// Returns the index to play the effect by. Pose is read as well as written: a kind without a pose
// of its own leaves the caller's value standing.
int32_t TVQ_KFManager::StartSkillEffect(int32_t EffectId, int32_t& Pose, int32_t OwnerKey) {
  // Swapped before the cache lookup, so both ids share one cache entry.
  if (EffectId == 132101) EffectId = 102703;
  const std::string name = std::to_string(MapEffectId(EffectId));
  const int32_t hit = FindOrAddEffect(EffectId, OwnerKey);
  if (!SIVO_PureShow) SIVO_PureShow = std::make_unique<TSIVO_PureShow>(this);

  if (hit >= 0) {
    // The kind was saved in the entry at the first start, so the pose can be worked out again
    // without the handle.
    const int32_t kind = FEffectCache[static_cast<size_t>(hit)].Kind;
    Pose = AdjustCasterPose(EffectId, BattlePose(kind, PoseOfKind(kind, Pose)));
    return hit;
  }

  // FindOrAddEffect has already moved the position past the new entry, so step back by one.
  // Position 7 means entry 6; position 0 means it has just wrapped, and the entry is 1999.
  const int32_t index = (FCachePosition == 0 ? kCacheEntriesUsed : FCachePosition) - 1;
  auto handle = std::unique_ptr<TVQ_KFHandle, TKFHandleDelete>(new TVQ_KFHandle);
  if (EffectId < kCustomEffectFrom) {
    // The newer archives come first; a name in none of them plays the first
    // entry of dat\KKF.dat.
    int found = 0;
    int32_t entry = 0;
    // Counting down lets a higher-numbered archive win when several hold the same name.
    for (int n = kKFEffectArchives; n >= 1 && !found; --n) {
      Tvr_MrgFile* a = EffectArchive(n);
      const int32_t e = a ? a->IndexOf(name) : -1;
      if (e >= 0) {
        found = n;
        entry = e;
      }
    }
    Tvr_MrgFile* archive = EffectArchive(found ? found : 1);
    try {
      if (!archive) throw vd::RangeError("no effect archive");
      handle->LoadFromArchive(*archive, entry, name, *this);
    } catch (const vd::RangeError& e) {
      // The cache entry is written already: an empty effect keeps entry and
      // handle in step and ends at once when played.
      if (WarningLog) WarningLog->WriteLine("skill effect " + name + " not loaded: " + e.what(), true);
      handle.reset(new TVQ_KFHandle);
    }
    const int32_t kind = handle->FEffect.Kind;
    Pose = PoseOfKind(kind, Pose);
    // found is 0 when no archive held the name, so the fallback entry is included here.
    if (found <= 2 || found == kKFEffectArchives) Pose = BattlePose(kind, Pose);
    Pose = AdjustCasterPose(EffectId, Pose);
  } else {
    const int32_t customId = EffectId / 100;
    TVQ_KFHandle& h = *handle;
    h.FHeader = {0, 0, 0};
    h.FEffect.Kind = static_cast<uint8_t>(OwnSkillLevel(customId) >= 50 ? 99 : 98);
    int32_t total = 0;
    // The strips are joined in slot order into one run of frames.
    for (const std::string& part : CustomEffectParts(customId)) {
      const int32_t frames = PartFrames(part);
      // The frame size is also the step down the strip. Frame 2 covers rows 700 to 1049 at size
      // 350, but 696 to 1043 for part 1016 at size 348.
      const int32_t w = part == "1016" ? 348 : 350;
      for (int32_t j = 0; j < frames; ++j) {
        TKFElement el;
        el.X = -1;
        el.Y = 9;
        el.Check = 1;
        el.PicName.assign(part);
        el.NameNumber = KFNameNumber(part);
        el.Src = TRect{0, j * w, w, j * w + w - 1};
        TKFFrame f;
        f.Elements.push_back(el);
        f.ElementCount = 1;
        h.FEffect.Frames.push_back(std::move(f));
      }
      total += frames;
    }
    // The whole strip is lead-in: it plays at the target and ends with its last frame.
    h.FEffect.LastFrame = total - 1;
    h.FEffect.LeadIn = total;
    h.FEffect.Delay = 25;
    h.FFrameDelay = 25;
    h.FCustomFrames = total;
    const TKFCustomSkill* c = FindCustom(customId);
    // Sound numbers start at 1 and the table at 0; a number outside the table leaves both sounds
    // as they were constructed.
    if (c && c->SoundNo >= 1 && c->SoundNo <= 120) {
      h.FEffect.Sound1.assign(kCustomSoundNames[c->SoundNo - 1]);
      h.FEffect.Sound2.assign(kCustomSoundNames[c->SoundNo - 1]);
    }
    // Comes after the frames are built, because their picture names are set there.
    h.LoadPictures(*this);
    // Self-made skills take the pose of their kind alone: 5 for kind 98 and 8 for kind 99.
    Pose = PoseOfKind(h.FEffect.Kind, Pose);
  }

  // Needed by later cache hits, which take the kind from here.
  FEffectCache[static_cast<size_t>(index)].Kind = handle->FEffect.Kind;
  // After the cache position has wrapped, the entry re-used here names the
  // handle of the same index: that handle is replaced, not added to.
  if (static_cast<size_t>(index) < FHandles.size())
    FHandles[static_cast<size_t>(index)] = std::move(handle);
  else
    FHandles.push_back(std::move(handle));
  // Kept one above the number of handles, which is why ResetEffects sets it to 1 for an empty
  // list.
  FHandleCount = static_cast<int32_t>(FHandles.size()) + 1;
  return index;
}

// Clears cache and handles together, as they share indexes. Indexes given out earlier are void
// afterwards, and effects must be started again.
void TVQ_KFManager::ResetEffects() {
  ResetEffectCache();
  FHandles.clear();
  FHandleCount = 1;
  if (vr_CachePictures) vr_CachePictures->Clear();
}

// The reference holds only until the handle is replaced by a later start or dropped by
// ResetEffects, so don't keep it.
TVQ_KFHandle& TVQ_KFManager::EffectHandle(int32_t Handle) const {
  if (Handle < 0 || static_cast<size_t>(Handle) >= FHandles.size() || !FHandles[static_cast<size_t>(Handle)])
    throw vd::RangeError("skill effect handle " + std::to_string(Handle) + " out of range");
  return *FHandles[static_cast<size_t>(Handle)];
}

// Passes on the result of Play and rearms the handle only on true, which readies the cached effect
// for another run. On false the handle keeps its progress for the next call.
bool TVQ_KFManager::PlaySkillEffect(int32_t Handle, int32_t CasterX, int32_t CasterY, int32_t TargetX,
                                    int32_t TargetY) {
  TVQ_KFHandle& h = EffectHandle(Handle);
  if (!h.Play(*this, CasterX, CasterY, TargetX, TargetY)) return false;
  h.Rearm();
  return true;
}

// Same contract as PlaySkillEffect, but drawn through PlayKeyed.
bool TVQ_KFManager::PlaySkillEffectEx(int32_t Handle, int32_t CasterX, int32_t CasterY, int32_t TargetX,
                                      int32_t TargetY) {
  TVQ_KFHandle& h = EffectHandle(Handle);
  if (!h.PlayKeyed(*this, CasterX, CasterY, TargetX, TargetY)) return false;
  h.Rearm();
  return true;
}

void TVQ_KFManager::RearmEffect(int32_t Handle) {
  EffectHandle(Handle).Rearm();
}

bool TVQ_KFManager::AddEffectSpeed(const TEffectSpeed& Entry) {
  // A byte counts the list: once it holds 255 entries a further one is
  // dropped, and the entries after it are still read.
  if (FEffectSpeeds.size() >= kEffectSpeedCap) return false;
  FEffectSpeeds.push_back(Entry);
  return true;
}

// Logs only when the running count of such messages is a power of ten, so a repeating cause can't
// flood the log. Refused counts the current message alone.
void TVQ_KFManager::NoteEffectSpeedRefusals(size_t Refused) {
  if (Refused == 0) return;
  const uint64_t n = ++FEffectSpeedRefusingMessages;
  // Strips trailing zeros: 100 ends at 1 and is logged, 20 ends at 2 and 11 stays 11, so neither
  // is.
  uint64_t m = n;
  while (m >= 10 && m % 10 == 0) m /= 10;
  if (m != 1) return;
  WriteErrorLog("effect speed list: full at " + std::to_string(kEffectSpeedCap) + " entries, " +
                std::to_string(Refused) + " refused" +
                (n == 1 ? std::string() : " (the " + std::to_string(n) + ". message with refused entries)"));
}

// Sets the step from the level of skill 3004, a higher level giving a smaller step: level 45 gives
// 8, level 100 gives 2.
void TVQ_KFManager::SetEffectSpeedByLevel(int32_t ManId) {
  // The sign is tested before the cast, as a negative id would turn into a large unsigned one.
  if (ManId > 0 && static_cast<uint32_t>(ManId) == FEffectOwnerId) {
    for (const TEffectSpeed& s : FEffectSpeeds) {
      if (s.ManId != static_cast<uint32_t>(ManId) || s.SkillId != 3004) continue;
      const uint16_t level = s.Level;
      if (level < 20)
        FEffectSpeedStep = 10;
      else if (level < 40)
        FEffectSpeedStep = 9;
      else if (level < 60)
        FEffectSpeedStep = 8;
      else if (level < 80)
        FEffectSpeedStep = 6;
      else if (level < 100)
        FEffectSpeedStep = 4;
      else if (level < 300)
        FEffectSpeedStep = 2;
      else if (level <= 600)
        FEffectSpeedStep = 0;
      // The first matching entry decides; returning here keeps the default below from overwriting
      // its step.
      return;
    }
  }
  // Reached for anyone but the effect owner, and for an owner without an entry for the skill.
  FEffectSpeedStep = 10;
}

// All four bounds are inclusive: X 800 passes, 801 does not.
bool TVQ_KFManager::EffectOnScreen(int32_t X, int32_t Y) {
  return X >= -200 && X <= 800 && Y >= -200 && Y <= 600;
}

// Number 1 is the first name in the table; a number outside 1 to 120 gives an empty string.
std::string CustomSoundFile(int32_t SoundNo) {
  return SoundNo >= 1 && SoundNo <= 120 ? std::string(kCustomSoundNames[SoundNo - 1]) : std::string();
}
