/*
 * Reads the hero and note tables from disk, serves them by 1-based number and builds the payload
 * that enters an arena battlefield. LoadArenaTables unpacks fixed-size records into the shared
 * ArenaHeroes and ArenaNotes, and the lookups read those arrays without loading anything
 * themselves. Statue and figure ids come from constant tables, so they are available before any
 * load. Numbers outside a table are range errors.
 */
#include "features/events/arena/arena_tables.h"

#include <stdexcept>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "base/file_log.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/range_error.h"

namespace arena_tables_detail {

constexpr char kArenaHeroPath[] = "dat\\Arena.dat";
constexpr char kArenaNotePath[] = "dat\\Arena_Note.DAT";

// Indexed by hero kind less one. Kinds may share a statue, as 4 and 13 do, so an id does not lead
// back to a single kind. A list shorter than kArenaHeroKinds would compile and end in zeros.
constexpr std::array<int32_t, kArenaHeroKinds> kArenaHeroNpcIds = {
    60257, 60255, 60254, 60252, 60251, 60253, 60256, 60261, 60258, 60259, 60260, 20262, 60252,
    60251, 60253, 60797, 60798, 60799, 60800, 60801, 60802, 60803, 60804, 60805, 60806, 60807,
    60808, 60809, 60810, 60811, 60812, 60813, 60814, 60815, 60816, 60817, 60818, 60819, 60820,
    60821, 60797, 60799, 60802, 60803, 60804, 60806, 60817, 60818, 60819, 60820, 60821};

// Same indexing as the statue ids, but the sharing differs: kinds 3 and 18 have one figure and two
// statues.
constexpr std::array<int32_t, kArenaHeroKinds> kArenaHeroFigures = {
    10684, 10680, 10690, 10692, 10694, 10695, 10687, 10505, 10693, 10691, 10682, 10688, 10692,
    10694, 10695, 10724, 10732, 10690, 10738, 10726, 10725, 10744, 10741, 10746, 10745, 10739,
    10751, 10731, 10742, 10753, 10752, 10736, 10743, 10740, 10735, 10754, 10734, 10747, 10723,
    10749, 10724, 10690, 10725, 10744, 10741, 10745, 10754, 10734, 10747, 10723, 10749};

uint16_t ArenaU16(const uint8_t* P) {
  return static_cast<uint16_t>(P[0] | (P[1] << 8));
}

int32_t ArenaI32(const uint8_t* P) {
  // Each byte is widened to unsigned before its shift, so a top byte of 128 or more does not run
  // into the sign bit of int. Reading bytewise also works at any alignment.
  return static_cast<int32_t>(static_cast<uint32_t>(P[0]) | (static_cast<uint32_t>(P[1]) << 8) |
                              (static_cast<uint32_t>(P[2]) << 16) | (static_cast<uint32_t>(P[3]) << 24));
}

// P must point at a whole 72-byte skill record. Bytes 32..39 and those from 44 on are not read.
TArenaSkill ReadArenaSkill(const uint8_t* P) {
  TArenaSkill s;
  s.FSkillId = ArenaI32(P);
  s.FName.load(P + 4);
  s.FKind = P[23];
  s.FForceCost = ArenaU16(P + 24);
  s.FByte26 = P[26];
  s.FRange = P[27];
  s.FCooldown = ArenaU16(P + 28);
  s.FNeedLevel = P[30];
  s.FTargetMode = P[31];
  s.FArea = ArenaI32(P + 40);
  return s;
}

TArenaHero ReadArenaHero(const uint8_t* P) {
  TArenaHero h;
  // Four skills of five levels at 72 bytes make 360 bytes a skill, starting at offset 2. Skill 3
  // at level 2 lies at 2 + 720 + 72 = 794, and the last level ends at 1442, where the name begins.
  for (size_t s = 0; s < 4; ++s)
    for (size_t l = 0; l < 5; ++l) h.FSkills[s][l] = ReadArenaSkill(P + 2 + 360 * s + 72 * l);
  h.FName.load(P + 1442);
  h.FAttackKind = P[1459];
  return h;
}

// The whole file when it exists; a file shorter than Size is an input
// error. False when the file is missing.
bool ReadArenaFile(const char* Name, size_t Size, std::vector<uint8_t>& Out) {
  const std::string path = DataRoot + Name;
  if (!platform::FileExists(path)) return false;
  // Sized before the read, because ReadFileInto gets only a raw pointer and a length. Any earlier
  // contents are lost.
  Out.assign(Size, 0);
  size_t fileSize = 0;
  if (!platform::ReadFileInto(path, Out.data(), Size, fileSize) || fileSize < Size) {
    WriteErrorLog(std::string("arena tables: ") + Name + " is shorter than " + std::to_string(Size) + " bytes");
    throw std::runtime_error(std::string("arena tables: cannot read ") + Name);
  }
  return true;
}

}  // namespace arena_tables_detail

using namespace arena_tables_detail;

const TArenaHero& ArenaHeroAt(int32_t H) {
  if (H < 1 || H > kArenaHeroKinds) throw vd::RangeError("arena hero kind " + std::to_string(H));
  return ArenaHeroes[static_cast<size_t>(H - 1)];
}

const TArenaSkill& ArenaSkillOf(int32_t H, int32_t Skill, int32_t Level) {
  // Checks skill and level only; the hero kind is checked by ArenaHeroAt.
  if (Skill < 1 || Skill > 4 || Level < 1 || Level > 5)
    throw vd::RangeError("arena skill " + std::to_string(Skill) + " level " + std::to_string(Level));
  return ArenaHeroAt(H).FSkills[static_cast<size_t>(Skill - 1)][static_cast<size_t>(Level - 1)];
}

std::string ArenaNoteText(int32_t N) {
  if (N < 1 || N > kArenaNotes) throw vd::RangeError("arena note " + std::to_string(N));
  return ArenaNotes[static_cast<size_t>(N - 1)].str();
}

std::string ArenaHeroName(int32_t H) {
  // Zero is allowed here, unlike in the other hero lookups, and gives the fixed text for a random
  // hero.
  if (H < 0 || H > kArenaHeroKinds) throw vd::RangeError("arena hero name " + std::to_string(H));
  // The hero kinds are named by their records in dat\Arena.dat, the same
  // names the HUD shows; without the file they stay empty.
  return H == 0 ? GBK("随机英雄") : ArenaHeroes[static_cast<size_t>(H - 1)].FName.str();
}

int32_t ArenaHeroNpcId(int32_t H) {
  if (H < 1 || H > kArenaHeroKinds) throw vd::RangeError("arena hero statue " + std::to_string(H));
  return kArenaHeroNpcIds[static_cast<size_t>(H - 1)];
}

int32_t ArenaHeroFigure(int32_t H) {
  if (H < 1 || H > kArenaHeroKinds) throw vd::RangeError("arena hero figure " + std::to_string(H));
  return kArenaHeroFigures[static_cast<size_t>(H - 1)];
}

// A missing hero file returns before the notes are tried, while a missing note file leaves the
// heroes loaded. A file that is too short throws, and if that is the note file, the heroes have
// already been replaced.
void LoadArenaTables() {
  std::vector<uint8_t> bytes;
  if (!ReadArenaFile(kArenaHeroPath, kArenaHeroFileSize, bytes)) return;
  for (size_t h = 0; h < static_cast<size_t>(kArenaHeroKinds); ++h)
    ArenaHeroes[h] = ReadArenaHero(bytes.data() + TArenaHero::kSize * h);
  if (!ReadArenaFile(kArenaNotePath, kArenaNoteFileSize, bytes)) return;
  for (size_t n = 0; n < static_cast<size_t>(kArenaNotes); ++n) ArenaNotes[n].load(bytes.data() + kArenaNoteSize * n);
}

std::string ArenaBattlefieldPayload(int32_t MapNumber) {
  if (MapNumber < 0) throw vd::RangeError("arena battlefield number " + std::to_string(MapNumber));
  std::string p(24, '\0');
  p[7] = 1;
  p[8] = 1;
  p[9] = 19;  // the arena battleground's battle kind
  p[11] = 1;
  const uint32_t n = static_cast<uint32_t>(MapNumber);
  // The number goes into bytes 12..15, low byte first: 300 is stored as 2C 01 00 00 in hex. Bytes
  // not set here stay zero.
  for (size_t i = 0; i < 4; ++i) p[12 + i] = static_cast<char>((n >> (8 * i)) & 0xFF);
  return p;
}

void EnterArenaMap(int32_t MapNumber) {
  // Built before the stage controller is tested, so a negative number throws even when there is no
  // controller to enter the map.
  const std::string payload = ArenaBattlefieldPayload(MapNumber);
  if (vr_StageCtrl) vr_StageCtrl->HandleEnterBattlefield(payload);
}
