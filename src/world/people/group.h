#pragma once
// A travelling group: a party shown on the map as a leader man and up to six
// member men who walk in formation around him. Owned by the group table; it
// links each of its men back to it and undoes the links when it goes.
//
// When the own man leads a group, the client places the members after every
// walk, stop or change of scene of the leader and tells the server (requests
// 46, 47 and 7/2), which moves them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/msg_sender.h"

class Tvr_Man;

class Tvr_Group {
 public:
  static constexpr int32_t kMaxMembers = 6;
  // Members are placed in a free cell at most this many rings from their place.
  static constexpr int32_t kFreeCellRings = 50;

  // An unlinked group (no leader man).
  Tvr_Group() = default;
  // Finds the leader's man (adding him to the man table when missing) and
  // links him as the leader.
  Tvr_Group(int32_t LeaderId, const std::string& Name);
  // The leader man loses his group and id, each member his group (his group
  // id stays).
  ~Tvr_Group();
  Tvr_Group(const Tvr_Group&) = delete;
  Tvr_Group& operator=(const Tvr_Group&) = delete;

  // Appends the man unless the group is full or he is a member already; the
  // own man makes this the group table's own group.
  void AddMember(Tvr_Man* Man);
  // The first member of that id leaves; when he is the leader's man the
  // whole group leaves the group table. The own character's id clears the
  // table's own group (also when he was no member).
  void RemoveMember(int32_t ManId);
  // The leader walks to (X, Y) and the members are sent to their formation
  // places around his target (request 46), each in a free cell of its own.
  void MoveFormation(int32_t X, int32_t Y);
  // The same in house and headquarters interiors: each place moved to a
  // reachable tile near the leader's target.
  void MoveFormationIndoors(int32_t X, int32_t Y);
  // Request 7/2: the members stop around (X, Y).
  void SendStop(int32_t X, int32_t Y, int32_t Dir);
  // Request 47 with the members' places around (X, Y) on the new map: the
  // scene controller changing the scene itself (SendChangeScene) or asking
  // the stage controller to (SendSdChangeScene).
  void SendChangeScene(int32_t Map, int32_t X, int32_t Y, int32_t Dir);
  void SendSdChangeScene(int32_t Map, int32_t X, int32_t Y, int32_t Dir);
  // The scene controller's names for the three reports of a leader.
  void ReportMembersStand(int32_t X, int32_t Y, int32_t Dir) { SendStop(X, Y, Dir); }
  void ReportMembersSceneChange(int32_t Map, int32_t X, int32_t Dir, int32_t Y) { SendChangeScene(Map, X, Y, Dir); }
  void ReportMembersMapChange(int32_t Map, int32_t X, int32_t Dir, int32_t Y) { SendSdChangeScene(Map, X, Y, Dir); }

  // A man the man table frees leaves his groups first: a group he leads
  // leaves the group table, any other only loses him as a member.
  static void ReleaseFreedMan(Tvr_Man& Man);
  // Forgets the man as leader and member of this group without touching
  // him; true when he was its leader man.
  bool DropMan(const Tvr_Man& Man);

  std::string FName;  // GBK
  int32_t FLeaderId = 0;
  Tvr_Man* FLeader = nullptr;                    // not owned
  int32_t FCount = 0;                            // 0..6
  std::array<Tvr_Man*, kMaxMembers> FMembers{};  // not owned; the first FCount are used

 private:
  // The members in order with the places of the fixed stop table around (X, Y).
  std::vector<TGroupMember> StopPlaces(int32_t X, int32_t Y) const;
  int32_t UsedCount() const;
};
