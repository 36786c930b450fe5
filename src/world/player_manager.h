#pragma once
// The table of known players.
//
// Placeholder: players by id and their names, no more.
// TODO(known players): the name index, organisation ids and the player records' looks.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Tvr_Player {
 public:
  Tvr_Player() = default;
  Tvr_Player(int32_t Id, std::string Name, std::string SchoolTitle = {})
      : FId(Id), FName(std::move(Name)), FSchoolTitle(std::move(SchoolTitle)) {}
  const std::string& GetName() const { return FName; }
  // The player's title in the school (GBK); empty without one.
  const std::string& GetSchoolTitle() const { return FSchoolTitle; }

  int32_t FId = 0;
  std::string FName;         // GBK
  std::string FSchoolTitle;  // GBK
};

class Tvr_PlayerManager {
 public:
  // Slot of the player with that id, -1 when unknown.
  int32_t IndexOfPlayer(int32_t PlayerId) const;
  // nullptr for a slot out of range.
  Tvr_Player* PlayerAt(int32_t Slot);
  // Slot of the player with that name, letter case ignored (ASCII letters
  // only, GBK trail bytes untouched); -1 when unknown.
  int32_t IndexOfName(const std::string& Name) const;

  std::vector<Tvr_Player> FPlayers;
};

// The known players; none outside the game stage.
extern Tvr_PlayerManager* vr_PlayerManager;
