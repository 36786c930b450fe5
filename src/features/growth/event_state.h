#pragma once
// What the event messages keep for other parts of the client beside the
// tables of the stage controller: the marks and values they set on the
// fighters of the running battle, and single values of the own character,
// the own man, the control bar and the battlefield that only the event
// messages write.
#include <array>
#include <cstdint>

// One player fighter's second word of the marks of kinds 3 and 4 (their
// state bytes are the fighter's SeesCloaked, Cloaked, CloneShown and
// ShieldShown, their carried shape's type and life its ShieldNpc and
// ShieldLife, its last fall the shield-hit pop-up; the link of two fighters
// is the counter pop-up, the event byte the siege role Kind5Stage).
struct TFighterEventMarks {
  uint16_t WordC = 0;
};

// The marks of one battle: the player fighters by their player-table index
// and the battle-wide event byte (the own state bytes are the battle's
// SpecialMoveActive).
struct TBattleEventMarks {
  static constexpr size_t kPlayers = 250;
  std::array<TFighterEventMarks, kPlayers> Players{};
  uint8_t BattleByte = 0;
};

// The marks of the running battle; each new battle state clears them.
inline TBattleEventMarks BattleEventMarks;
inline void ClearBattleEventMarks() {
  BattleEventMarks = TBattleEventMarks{};
}

struct TEventOwnState {
  // The own character's participation flag (1 while the player may take
  // part in the running event).
  uint8_t Participation = 0;
  // The control bar's event block, as the server sends it.
  std::array<uint8_t, 80> EventBlock{};
};
inline TEventOwnState EventOwnState;
