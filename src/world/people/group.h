#pragma once
// A travelling group: a party shown on the map as a leader man and up to six
// member men who walk in formation around him. Owned by the group table.
//
// Placeholder: the leader, the members and the formation calls that the
// walking of men makes. The formation walks only send the leader to the
// point; they and the stop are recorded in FCalls.
// TODO(travelling groups): creation and destruction with the man links,
// AddMember, RemoveMember, the formation tables, requests 46, 47 and 7/2,
// and the group table.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Tvr_Man;

class Tvr_Group {
 public:
  static constexpr int32_t kMaxMembers = 6;

  // The formation walk of the group to (X, Y), on tile maps and scenes and
  // in interiors: the leader walks there.
  void MoveFormation(int32_t X, int32_t Y);
  void MoveFormationIndoors(int32_t X, int32_t Y);
  // Tells the server where the members stop around (X, Y).
  void SendStop(int32_t X, int32_t Y, int32_t Dir);

  std::string FName;  // GBK
  int32_t FLeaderId = 0;
  Tvr_Man* FLeader = nullptr;                    // not owned
  int32_t FCount = 0;                            // 0..6
  std::array<Tvr_Man*, kMaxMembers> FMembers{};  // not owned; the first FCount are used
  std::vector<std::string> FCalls;
};
