#pragma once
// Inviting the writer of a message log row to spar: refused on maps and in
// states where sparring is not allowed, handed to the group invitation when
// the own group has members, otherwise sent as a solo invitation while a
// 60-second confirmation waits for the answer (running out or Cancel
// withdraws the invitation through SparWaitAnswer); the stage controller's
// SparWaiting is on from the invitation until the server's answer.
#include <cstdint>
#include <functional>
#include <string>

// What the invitation needs to know of the world at the moment of the click.
struct TSparContext {
  int32_t MapId = 0;
  // The scene refuses sparring now (it tells the player itself).
  bool ActionBarred = false;
  // The game-hall lobby or the fish-fight arena (or its small menu) is open.
  bool GameWindowOpen = false;
  bool InGroup = false;
  bool OwnManLeads = false;
  bool GroupHasMembers = false;
  // Portrait code of the target when it is on the map, -1 otherwise.
  int32_t TargetFaceCode = -1;
  // The target's name when it is a known player, empty otherwise.
  std::string TargetName;
};

enum class TSparResult { Refused, GroupInvite, Solo };

class TSparInvitation {
 public:
  // Gathers the context; set by the game stage (map, group and window state
  // live elsewhere). Unset, an empty context is used.
  std::function<TSparContext()> GetContext;
  // The group invitation by name (request 155, sub-code 23).
  std::function<void(const std::string& Name)> InviteToSparByName;

  TSparResult Invite(int32_t TargetId);
  // The solo prompt for a map.
  static std::string SoloPrompt(int32_t MapId);

};

extern TSparInvitation vr_SparInvitation;
