#pragma once
// The battlefield manager: exists for the whole run and enters and leaves
// the battles.
//
// Placeholder: only the answers to the game-master queries (request 150),
// which the man tooltip shows, and leaving the battle mode.
// TODO(battlefield client): battle entry, drawing, input and messages.
#include <array>
#include <cstdint>
#include <string>

class Tvr_PlainPic;

class TQM {
 public:
  // One answer slot per query kind 0..3, cleared before each query; the
  // answers arrive by server message.
  std::array<int32_t, 4> FGmAnswers{};
  // The man asked about last by the mouse-over query (kind 2); the request
  // builder keeps it, so that a man is asked about once while the mouse rests.
  int32_t FGmLastAskedId = 0;

  // The battle pictures live with the display surfaces: loaded when they are
  // made (from the data root), freed when they go.
  void LoadResources(const std::string& DataRootText) {
    FDataRoot = DataRootText;
    FResourcesLoaded = true;
  }
  void FreeResources() { FResourcesLoaded = false; }
  // The battle's frame step on a frame that draws nothing (inactive window).
  void IdleStep() { ++FIdleSteps; }
  // The battle's status picture and battle layer, over the windows.
  void DrawBattleLayer(Tvr_PlainPic& /*Surface*/) { ++FLayerDraws; }
  // Ends the battle mode; the scene no longer awaits a battle it asked for.
  // TODO(battlefield client): the battle itself and the head scene effect.
  void LeaveBattle();
  // True when no battle runs and memory is short; Show: tell the player.
  // Placeholder: the answer is FMemoryShort.
  // TODO(battlefield client): the host's available memory.
  bool MemoryNotEnough(bool /*Show*/) const { return FMemoryShort; }
  bool FMemoryShort = false;

  // Counters of the battlefield that the control bar shows over some
  // battles: kills, rescued and killed villagers, collected items, and the
  // three camps' scores.
  // TODO(battlefield client): kept by the battle messages.
  int32_t FKillCount = 0;
  int32_t FRescuedCount = 0;
  int32_t FVillagersKilled = 0;
  int32_t FCollectedCount = 0;
  std::array<int32_t, 3> FCampScores{};

  std::string FDataRoot;
  bool FResourcesLoaded = false;
  int32_t FIdleSteps = 0;
  int32_t FLayerDraws = 0;
};

// The battlefield manager; created with the main form.
extern TQM* QM;
