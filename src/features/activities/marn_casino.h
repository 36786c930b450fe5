#pragma once
// The game-hall table lobby.
//
// Placeholder: only its existence is read (the lobby is open).
// TODO(skills, activities and transport): the tables, the seated players and
// the table games.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class TMarn_Casino : public Tvr_Form {
 public:
  TMarn_Casino() = default;
  // Closing the lobby frees it; the global empties with it (while it is set
  // the command panel runs only the chat commands).
  ~TMarn_Casino() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // What the game-hall messages keep in the lobby: the next table request
  // may go (ready flag), the table of the request awaiting its answer, the
  // seat the server gave on joining and the seat search.
  uint8_t FReady = 0;
  uint16_t FPendingTable = 0;
  uint8_t FOwnSeat = 0;
  uint8_t FSeatSearch = 0;
  // The lobby's table operations. Placeholder: each call is kept as its name
  // and body in FHallCalls ("LoadTables 276 bytes").
  // TODO(skills, activities and transport): the tables, seats and idle list.
  void SetGame(int32_t Game) { FGame = Game; }
  void LoadTables(const std::string& Body) { NoteHall("LoadTables", Body); }
  void UpdateTable(const std::string& Body) { NoteHall("UpdateTable", Body); }
  void SeatPlayer(const std::string& Body) { NoteHall("SeatPlayer", Body); }
  void UnseatPlayer(const std::string& Body) { NoteHall("UnseatPlayer", Body); }
  void StartGame(const std::string& Body) { NoteHall("StartGame", Body); }
  void OnTableOpened(const std::string& Body) { NoteHall("OnTableOpened", Body); }
  void AddIdlePlayers(const std::string& Body) { NoteHall("AddIdlePlayers", Body); }
  void PlayerEnteredOrLeft(const std::string& Body) { NoteHall("PlayerEnteredOrLeft", Body); }
  int32_t FGame = 0;
  std::vector<std::string> FHallCalls;

 private:
  void NoteHall(const char* Name, const std::string& Body) {
    FHallCalls.push_back(std::string(Name) + " " + std::to_string(Body.size()) + " bytes");
  }
};

// The game-hall lobby; none while closed.
inline TMarn_Casino* vr_Casino = nullptr;

inline TMarn_Casino::~TMarn_Casino() {
  if (vr_Casino == this) vr_Casino = nullptr;
}
