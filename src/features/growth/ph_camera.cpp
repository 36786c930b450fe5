/*
 * Gathers what the client knows at the moment of a screenshot into one zero-filled block in memory
 * and writes it in a single step beside the picture. WriteSideFile draws the salt, puts time,
 * addresses, map and own man into entries 0 to 4, and takes the entries from 5 on from
 * CollectPeople or AddFighters, by scene kind and mode. The call ends by deleting the global
 * companion, so a caller must not use that object afterwards.
 */
#include "features/growth/ph_camera.h"

#include <algorithm>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "base/system_utils.h"
#include "base/text_helpers.h"
#include "battle/engine/qm_fight.h"
#include "net/commute.h"
#include "platform/files.h"
#include "platform/gbk_text.h"
#include "platform/random.h"
#include "resources/plain_pic.h"
#include "resources/store_keys.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

SIVO_PhCamera* vr_PhCamera = nullptr;

namespace ph_camera_detail {

constexpr uint32_t kSaltRange = 30;
constexpr uint32_t kSimplifiedMark = 202, kTraditionalMark = 193;
constexpr uint8_t kOutdoorScene = 0, kIndoorScene = 1, kBattlefieldScene = 2;

// The 9472 bytes of a side file being filled.
class TSideRecord {
 public:
  TSideRecord() : FBytes(SIVO_PhCamera::kFileSize, '\0') {}

  // Writes V lowest byte first, whatever the machine's byte order. Entry 5, field 1 starts at 5 *
  // 37 + 4 = 189. Only fields 0 to 2 are free for numbers, since the text begins at byte 12; the
  // caller keeps Entry below 256.
  void Value(size_t Entry, size_t Field, uint32_t V) {
    char* at = &FBytes[Entry * SIVO_PhCamera::kEntrySize + 4 * Field];
    for (int k = 0; k < 4; ++k) at[k] = static_cast<char>((V >> (8 * k)) & 0xFF);
  }
  // At most 24 bytes (never half a character), stored backwards after
  // their length.
  void Text(size_t Entry, const std::string& T) {
    std::string kept = T.substr(0, vd::GbkCutPoint(T, SIVO_PhCamera::kTextRoom));
    // Reverses bytes, not characters: "abc" becomes 3, c, b, a, and a two-byte GBK character has
    // its bytes swapped too, so a reader must turn the whole text round before decoding it.
    std::reverse(kept.begin(), kept.end());
    char* at = &FBytes[Entry * SIVO_PhCamera::kEntrySize + 12];
    at[0] = static_cast<char>(kept.size());
    std::copy(kept.begin(), kept.end(), at + 1);
  }
  // The id and screen place of someone, salted and masked.
  void Person(size_t Entry, const SIVO_PhCamera::TSidePerson& P, uint32_t Salt) {
    // The id is shifted by the salt squared, the coordinates by the plain salt. The casts make the
    // sums wrap modulo 2^32, so a negative screen place survives and comes back once the salt is
    // subtracted.
    Value(Entry, 0, store_keys::kSidePersonId.Apply(static_cast<uint32_t>(P.Id) + Salt * Salt));
    Value(Entry, 1, store_keys::kSidePersonX.Apply(static_cast<uint32_t>(P.X) + Salt));
    Value(Entry, 2, store_keys::kSidePersonY.Apply(static_cast<uint32_t>(P.Y) + Salt));
    Text(Entry, P.Name);
  }
  const std::string& Bytes() const { return FBytes; }

 private:
  std::string FBytes;
};

int32_t ViewX() {
  return vr_MapCtrl ? vr_MapCtrl->FViewX : 0;
}
int32_t ViewY() {
  return vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
}

// Entries 5.. from the battle's fighters; the own fighter fills entry 4
// again with its cell.
void AddFighters(TSideRecord& Record, uint32_t Salt, int32_t OwnId) {
  if (!QMFight) return;
  TQM_Fight& fight = *QMFight;
  fight.RebuildFighterList();
  const size_t count = std::min<size_t>(std::min<size_t>(fight.PlayerCount, TQM_Fight::kTableSize) +
                                            std::min<size_t>(fight.NpcCount, TQM_Fight::kTableSize),
                                        fight.MergedTable.size());
  size_t next = 5;
  for (size_t i = 0; i < count; ++i) {
    const Human& h = fight.MergedTable[i];
    if (h.Present == 0 || h.Escaped != 0) continue;
    const SIVO_PhCamera::TSidePerson person{h.ManId, h.Col, h.Row, h.Name};
    // The own fighter takes none of the 250 places: entry 4 gets his cell instead of the pixels
    // written earlier. Others stop at entry 254, but the loop runs on so that he is still found
    // behind them.
    if (h.ManId == OwnId) {
      Record.Person(4, person, Salt);
    } else if (next < 5 + SIVO_PhCamera::kPeopleMost) {
      Record.Person(next++, person, Salt);
    }
  }
}

}  // namespace ph_camera_detail

using namespace ph_camera_detail;

std::string SIVO_PhCamera::SideFileName(const std::string& FileName) {
  const size_t slash = FileName.find_last_of("\\/");
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // A dot before the name belongs to a folder: "a.b/shot" gives "a.b/shot.psf", while
  // "a.b/shot.bmp" loses its ending first.
  const size_t dot = FileName.rfind('.');
  const size_t end = dot == std::string::npos || dot < nameStart ? FileName.size() : dot;
  return FileName.substr(0, end) + ".psf";
}

int32_t SIVO_PhCamera::CollectPeople(std::vector<TSidePerson>& People) const {
  People.clear();
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (!own) return 0;
  // Widened to 64 bits so that the sums cannot overflow near the ends of the range. The far edges
  // are excluded: an own man at x 1000 covers 600 to 1399.
  const int64_t left = static_cast<int64_t>(own->GetX()) - 400, right = left + 800;
  const int64_t top = static_cast<int64_t>(own->GetY()) - 300, bottom = top + 600;
  auto inside = [&](int64_t X, int64_t Y) { return X >= left && X < right && Y >= top && Y < bottom; };
  for (int32_t slot = 0; slot < vr_Mans->Top() && People.size() < kPeopleMost; ++slot) {
    const Tvr_Man* man = vr_Mans->ManAt(slot);
    if (!man || man == own || man->NowMap != own->NowMap || man->FPublicCart != 0) continue;
    if (!inside(man->GetX(), man->GetY())) continue;
    People.push_back({man->FId, man->GetX() - ViewX(), man->GetY() - ViewY(), man->GetName()});
  }
  for (int32_t slot = 0; vr_NPCManager && slot < vr_NPCManager->Count() && People.size() < kPeopleMost; ++slot) {
    const Tvr_NPC* npc = vr_NPCManager->NpcAt(slot);
    if (!npc || npc->FVisible == 0 || !inside(npc->FX, npc->FY)) continue;
    // NPCs of one kind share an id: kind 7 gives 100000007.
    People.push_back({kNpcIdBase + npc->FKind, npc->FX - ViewX(), npc->FY - ViewY(), npc->FName});
  }
  return static_cast<int32_t>(People.size());
}

void SIVO_PhCamera::WriteSideFile(const std::string& FileName, int Mode, double Time) {
  const uint32_t salt = vd::Rng().Next(kSaltRange);
  TSideRecord record;
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  record.Value(0, 0, store_keys::kSideSalt.Apply(salt));
  record.Value(0, 1, store_keys::kSideMode.Apply(static_cast<uint32_t>(Mode)));
  record.Value(0, 2, IsSimplifiedChinese(false) ? kSimplifiedMark : kTraditionalMark);
  record.Text(0, DateTimeToGBText(Time));
  if (vr_Commute && vr_Commute->FGameConnected) record.Text(1, vr_Commute->GetServerAddress());
  std::string localIp;
  GetLocalIp(localIp);
  record.Text(2, localIp);
  if (own) {
    const int64_t barX = own->GetX() + static_cast<int64_t>(vr_SceneCtrl ? vr_SceneCtrl->FMapOriginX : 0);
    const int64_t barY = own->GetY() + static_cast<int64_t>(vr_SceneCtrl ? vr_SceneCtrl->FMapOriginY : 0);
    record.Value(3, 0, store_keys::kSideMapId.Apply(own->NowMap + salt * salt));
    record.Value(3, 1, store_keys::kSideBarX.Apply(static_cast<uint32_t>(barX) + salt));
    record.Value(3, 2, store_keys::kSideBarY.Apply(static_cast<uint32_t>(barY) + salt));
    record.Person(4, {own->FId, own->GetX() - ViewX(), own->GetY() - ViewY(), own->GetName()}, salt);
  }
  // Stands outside the block above so that the server time is kept even without an own man.
  record.Text(3, vr_StageCtrl ? vr_StageCtrl->FServerTimeText : std::string());

  // 0xFF equals none of the three scene kinds, so without a scene the file comes out empty.
  const uint8_t scene = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0xFF;
  bool recorded = true;
  if (scene == kBattlefieldScene && Mode == 2) {
    AddFighters(record, salt, own ? own->FId : 0);
  } else if (scene == kOutdoorScene || (scene == kIndoorScene && Mode == 1)) {
    std::vector<TSidePerson> people;
    CollectPeople(people);
    for (size_t i = 0; i < people.size(); ++i) record.Person(5 + i, people[i], salt);
  } else {
    recorded = false;
  }
  // The file holds other players' names and places: readable by its owner.
  const std::string path = SideFileName(FileName);
  // An unrecorded scene discards everything filled in so far. A failed write is only logged; the
  // instance is freed either way.
  if (!platform::WriteFileAtomic(path, recorded ? std::string_view(record.Bytes()) : std::string_view(), true))
    WriteErrorLog("screenshot side file could not be written: " + path);
  FreeInstance();
}

void SIVO_PhCamera::FreeInstance() {
  SIVO_PhCamera* self = vr_PhCamera;
  vr_PhCamera = nullptr;
  delete self;
}
