#pragma once
// The lantern riddle of the lantern festival.
//
// Placeholder: Release, which a change of map runs (counted in FReleases);
// the event-running flag and the lanterns shown (not owned), which Draw
// queues on the map's draw list without a view test.
// TODO(events): the riddle lanterns and their questions.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "features/events/guess_light.h"
#include "world/scene/map_ctrl.h"

class TMarn_GuessLightHandler {
 public:
  void Release() { ++FReleases; }
  int32_t FReleases = 0;
  // The riddle messages (recorded as they came): the lanterns already
  // answered, the lanterns put out, the riddle of a lantern, the winners.
  // FCurrentLantern is the lantern whose riddle the player opened (0 none).
  void LoadAnswered(const std::string& Data) { FAnswered.push_back(Data); }
  void DisableLantern(uint8_t Lantern) { FDisabled.push_back(Lantern); }
  void SetRiddle(uint8_t Lantern, uint16_t Riddle) { FRiddles.emplace_back(Lantern, Riddle); }
  void ShowWinner(const std::string& Data) { FWinners.push_back(Data); }
  std::vector<std::string> FAnswered, FWinners;
  std::vector<uint8_t> FDisabled;
  std::vector<std::pair<uint8_t, uint16_t>> FRiddles;
  uint8_t FCurrentLantern = 0;
  uint8_t FEventRunning = 0;
  std::vector<TMarn_GuessLight*> FLights;
  // Queues the lanterns in view.
  void Draw(int32_t /*ViewX*/, int32_t /*ViewY*/) {
    if (!vr_MapCtrl) return;
    for (TMarn_GuessLight* l : FLights)
      if (l) vr_MapCtrl->AddToDrawList(l, 0, l->FX, l->FY);
  }
};

// The lantern riddle; none outside the festival.
inline TMarn_GuessLightHandler* vr_GuessLightHandler = nullptr;
