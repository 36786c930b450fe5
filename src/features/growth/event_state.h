#pragma once
// What the event messages keep for other parts of the client beside the
// tables of the stage controller: the marks and values they set on the
// fighters of the running battle, and single values of the own character,
// the own man, the control bar and the battlefield that only the event
// messages write.
#include <array>
#include <cstdint>

inline constexpr size_t kEventMarkKinds = 32;

// One player fighter's marks by kind (0..kEventMarkKinds - 1); the second
// word of kinds 3 and 4 (their carried shape's type and life are the
// fighter's ShieldNpc and ShieldLife, its last fall the shield-hit pop-up);
// the link and its target; the event byte.
struct TFighterEventMarks {
  std::array<uint8_t, kEventMarkKinds> Marks{};
  uint16_t WordC = 0;
  uint8_t LinkFlag = 0;
  int32_t LinkTarget = 0;
  uint8_t EventByte = 0;
};

// The marks of one battle: the player fighters by their player-table index,
// the own fighter's marks by kind and the battle-wide event byte.
struct TBattleEventMarks {
  static constexpr size_t kPlayers = 250;
  std::array<TFighterEventMarks, kPlayers> Players{};
  std::array<uint8_t, kEventMarkKinds> OwnMarks{};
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
