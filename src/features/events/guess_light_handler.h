#pragma once
// The lantern riddle event: twenty riddle lanterns at fixed places of map
// 2808 and the riddle records of "dat\lightQAs.dat". It exists while the
// server runs the event (code 181 sub 17 until sub 18, code 188 sub 77 or a
// change of map); the map view puts its lanterns into the draw list.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/events/guess_light.h"
#include "features/minigames/marn_quiz_file.h"

class TMarn_GuessLightHandler {
 public:
  static constexpr int32_t kLanterns = 20;
  static constexpr uint16_t kRiddleMap = 2808;
  // The map places (x, y) of lanterns 1..20.
  static const std::array<std::array<int32_t, 2>, kLanterns> LanternPlaces;

  // Twenty open lanterns at their places; the riddles read when the file exists.
  TMarn_GuessLightHandler();
  ~TMarn_GuessLightHandler();
  // Frees the lanterns and the handler and empties the global.
  void Release();

  // Lantern 1..20; nullptr for another number.
  TMarn_GuessLight* Lantern(int32_t N);
  // The lantern that Object is, nullptr when it is none.
  TMarn_GuessLight* AsLantern(const void* Object);
  // Riddle record 1..N, nullptr for another number.
  const TMarn_QuizRd* Riddle(int32_t Number) const;

  // Queues the lanterns in view on the map's draw list (map 2808 only).
  void Draw(int32_t ViewX, int32_t ViewY);
  // From lantern 1 on, one 16-bit riddle number per lantern: a number opens
  // the lantern with its riddle, 0 marks it answered.
  void LoadAnswered(const std::string& Payload);
  void SetRiddle(uint8_t Lantern, uint16_t Number);
  void DisableLantern(uint8_t Lantern);
  // The lantern, the winner's man id and the prize item of a solved riddle.
  void ShowWinner(const std::string& Payload);

  uint8_t FCount = kLanterns;
  std::array<TMarn_GuessLight, kLanterns> FLanterns{};
  std::vector<TMarn_QuizRd> FRiddles;
  uint8_t FCurrentLantern = 0;  // the lantern last clicked
  uint8_t FQuizOpen = 0;        // a riddle quiz window is open
};

// The lantern riddle event; none outside the festival.
inline TMarn_GuessLightHandler* vr_GuessLightHandler = nullptr;
