#pragma once
// What the request builder needs of the game around it: a few facts it reads
// (the own character, the chat line's links, the state of some windows, the
// scene and the battle) and the few changes it makes there when a request
// leaves (a kept tool, a pending list, a cleared flag). The wire knows no
// windows, men or scenes: the game installs these answers once, when it
// creates the builder (BindRequestWorld in the app area), and every member is
// called only when set. A member left empty gives the answer written beside
// it: that of a game in which the object it asks about does not exist (as
// before the game stage), and a change with no object to apply to is dropped.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vd {

// The own man on the map and the own character's record as the requests read
// them; every field 0 (false) for a part that does not exist.
struct OwnFacts {
  int32_t Id = 0;  // the own man's id
  int32_t X = 0;   // the own man's position, map pixels
  int32_t Y = 0;
  uint16_t Map = 0;  // the map the own man stands on
  // The two records that key the masked score of the catch-the-man game.
  uint32_t CombatExp = 0;
  uint32_t WorldExp = 0;
  int32_t RemainPoints = 0;
  uint32_t Money = 0;
  uint8_t MoneyLock = 0;     // 1: the money is locked
  uint8_t PendingPlace = 0;  // a remembered place a travel is under way to; 0 none
  uint8_t RaceRoute = 0;     // route-race route 1..4; 0 none
  uint8_t RacePoint = 0;     // the route's next point 1..75
  bool RaceRunning = false;
  std::array<uint16_t, 9> EquippedItems{};  // item id worn in equipment slot 1..9; 0 empty
};

// The drill window as the drill request reads it.
struct DrillFacts {
  bool Offline = false;      // practice goes on on the server after logging out
  int32_t ExerciseItem = 0;  // the exercise item that opened the window; 0 none
};

// Where the game-master window last sent someone: headquarters scene number
// and seconds as typed; 0 for a value not given.
struct GmHqTarget {
  int32_t Scene = 0;
  int32_t Seconds = 0;
};

// The fields of a game-master command (115), kept by the window manager so
// that its answer can be matched and its hot key can repeat it.
struct GmCommandMemo {
  int32_t TargetId = 0;
  uint8_t Command = 0;
  int32_t Value = 0;
  uint8_t Byte = 0;
  std::string Text;
};

// The item lists of pet requests whose answer moves exactly those items.
enum class PetPendingList { Load, Unload, Skill };

struct RequestWorld {
  // -- The own man and character --------------------------------------------
  // Unset: OwnFacts{} (no own man, no own character).
  std::function<OwnFacts()> Own;
  // The travel to a remembered place has landed (pending place back to 0).
  std::function<void()> ClearPendingPlace;
  // Records the held item as the own character's kept tool.
  std::function<void(uint16_t itemId, uint16_t value, uint8_t byte)> KeepTool;
  // Route race: the finish was reached (the race stops), or the next point.
  std::function<void()> EndRace;
  std::function<void()> NextRacePoint;

  // -- Windows --------------------------------------------------------------
  // The link block of the control bar's chat line. Unset: one 0 byte (no links).
  std::function<std::string()> ChatLinkBlock;
  // Ids of the known friends marked for group talk, in list order. Unset: none.
  std::function<std::vector<int32_t>()> TalkFriendIds;
  // The command form's choice of remembered place. Unset: 0.
  std::function<uint8_t()> PlaceChoice;
  // The command form's flag that refuses the headquarters war entry. Unset: false.
  std::function<bool()> HqWarRefused;
  // The control bar keeps the lottery period last asked about. Unset: dropped.
  std::function<void(uint16_t period)> KeepLotteryPeriod;
  // The martial-art study window exists. Unset: false (study requests are not sent).
  std::function<bool()> StudyWindowOpen;
  // The drill window. Unset: DrillFacts{} (no window).
  std::function<DrillFacts()> DrillWindow;
  std::function<void()> CloseDrillWindow;
  // A headquarters facility is in use. Unset: false.
  std::function<bool()> FacilityInUse;
  std::function<void(bool inUse)> SetFacilityInUse;
  // The own character rides a public cart. Unset: false.
  std::function<bool()> RidingPublicCart;
  // The game-master window's headquarters target. Unset: GmHqTarget{}.
  std::function<GmHqTarget()> GmHqTargetOf;
  std::function<void(const GmCommandMemo&)> RememberGmCommand;

  // -- Stage, scene and battle ----------------------------------------------
  // The player is leaving the game on purpose (a logout that closes the
  // transport): the stage controller's quit flag is set, so that the
  // disconnect ends the game instead of reconnecting.
  std::function<void()> SetQuitRequested;
  // A walk step the stage controller holds back is replaced by a stand-at.
  std::function<void()> ForgetPendingWalk;
  // The stage controller keeps a pet request's item list until its answer.
  std::function<void(PetPendingList list, const std::string& items)> KeepPetPending;
  // The scene's oldest pending effect is dropped once a sea request is queued.
  std::function<void()> PopPendingSceneEffect;
  // The scene waits for the server's scene change.
  std::function<void()> WaitForSceneChange;
  // The scene is a battlefield. Unset: false.
  std::function<bool()> InBattlefieldScene;
  // A battle runs. Unset: false.
  std::function<bool()> BattleRunning;
  // The battlefield manager's game-master queries (150): whether the man was
  // the last one asked about (unset: false), and a new query (its answer
  // slot cleared; for kind 2 the man remembered).
  std::function<bool(int32_t manId)> AskedAboutMan;
  std::function<void(int32_t kind, int32_t id)> NoteGmQuery;
};

// Replaces the answers; the builder reads them at each request.
void InstallRequestWorld(RequestWorld world);
const RequestWorld& CurrentRequestWorld();

// The own facts, or OwnFacts{} while none are installed.
OwnFacts AskOwn();
// The own man's id (0 when unbound).
inline int32_t OwnManId() {
  return AskOwn().Id;
}

}  // namespace vd
