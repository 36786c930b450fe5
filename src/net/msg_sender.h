#pragma once
// The request builder: one operation per client request. Each operation writes
// the request code, its sub-codes and fields, and hands the bytes to the
// transport's send entry (Tvr_Commute::QueueMessage); it never waits for an
// answer and never reports a failure to its caller.
//
// Field conventions of every operation:
// - Numeric arguments are the field values as they are written. They are taken
//   as int32_t and narrowed to the field's width inside the operation: a byte
//   field outside 0..255, a 16-bit field outside 0..65,535 or a negative 32-bit
//   field is a vd::RangeError raised before anything is queued.
// - Texts are raw GBK bytes; "text to the end" runs to the end of the request,
//   a string16 is a 16-bit length and the bytes.
// - Requests that carry a serial take it from NextSerial when they are built
//   and are followed by the check byte of the protocol profile.
//
// Secrets: requests that carry a password, a second code or a card number are
// never logged, and the builder's copy of such a request is overwritten as
// soon as it is queued.
//
// Main thread only. The one instance lives from the login stage to the end of
// the game stage (vr_MsgSender).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One member of the own travelling group in a formation request.
struct TGroupMember {
  int32_t Id = 0;
  int32_t X = 0;  // map pixels, 0..65,535
  int32_t Y = 0;
};

// An item of the own character's lists as requests carry it.
struct TItemTriple {
  int32_t ItemId = 0;  // 16-bit
  int32_t Value = 0;   // 16-bit
  int32_t Slot = 0;    // byte: the bag or slot number (or the item's durability byte)
};

// An item on the ground: the 9-byte entry of the drop and pick-up requests.
struct TGroundEntry {
  TItemTriple Item;
  int32_t X = 0;  // 16-bit map pixels
  int32_t Y = 0;
};

// One special option and its value (1 on, 2 off) for request 36.
struct TOptionPair {
  uint8_t Option = 0;
  uint8_t Value = 0;
};

// A point of the race routes on map 6457.
struct TRacePoint {
  int32_t X = 0;  // map pixels
  int32_t Y = 0;
  uint8_t Kind = 255;  // 0 finish, 1..12 way point, 255 unused
};

class Tvr_MsgSender {
 public:
  Tvr_MsgSender();
  Tvr_MsgSender(const Tvr_MsgSender&) = delete;
  Tvr_MsgSender& operator=(const Tvr_MsgSender&) = delete;

  // -- State ------------------------------------------------------------------
  int32_t FLastX = 0;  // last position reported by a walk target or stand-at; -1 = none
  int32_t FLastY = 0;
  int32_t FReportX = 0;  // own man's position when that request was built
  int32_t FReportY = 0;
  int32_t FSerial = 0;
  uint32_t FSceneFlagTick = 0;  // frame tick when request 8 last carried its trailing byte
  int32_t FWalkCount = 0;       // walk requests since the last trailing byte 2 (0..3)

  // -- Serial, packing and shared helpers -------------------------------------
  int32_t GetSerial() const { return FSerial; }
  void SetSerial(int32_t value) { FSerial = value; }
  // Serial 1 while the second server is in use; otherwise a random step of 1..5.
  int32_t NextSerial();
  static bool PointInRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t px, int32_t py);
  // Low byte first; range error outside 0..65,535 and for a negative 32-bit value.
  static std::string PackWord(int32_t value);
  static std::string PackDWord(int32_t value);
  // Man ids 71..400 are game-master characters.
  static bool IsGameMasterId(int32_t manId) { return manId >= 71 && manId <= 400; }
  // The next walk or stand-at request is built whatever its position.
  void ForgetLastPosition();

  // -- Login and movement -----------------------------------------------------
  // 1, 0, account, password, client version (string16 each), normalised.
  void SendLogin(const std::string& account, const std::string& password);
  // 6, from, to, moved distance, check byte (and byte 2 on every fourth walk);
  // on map 6457 the route-race requests instead.
  void SendWalk(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
  // 7, 1, x, y, direction, check byte.
  void SendStandAt(int32_t x, int32_t y, int32_t direction);
  // 8, serial, map, x, y, direction, check byte (and byte 1 every 30 minutes).
  void SendChangeScene(int32_t mapNumber, int32_t x, int32_t y, int32_t direction);
  // Point P (1..75) of route R (1..4); range error outside.
  static const TRacePoint& RaceRoutePoint(int32_t route, int32_t point);

  // -- Account, login and settings --------------------------------------------
  void SendServerAddress();                        // 2, 255, peer address
  void SendLogout();                               // 5
  void SendNickname(const std::string& nickname);  // 19, text
  void SendChangePassword(const std::string& account, const std::string& oldPassword,
                          const std::string& newPassword);    // 20
  void SendIdentification();                                  // 24
  void SendEnterGame(int32_t slot, const std::string& text);  // 25
  void SendCmd26(int32_t counter);                            // 26
  // slotByte is the chosen slot + 1.
  void SendNewCharacter(int32_t slotByte, const std::string& description);  // 32
  void SendCmd36(std::span<const TOptionPair> options);                     // 36, pairs
  // Channels 1..13 with their switch byte (1 listening, 0 muted).
  void SendCmd42(const std::array<uint8_t, 13>& switches);  // 42
  void SendCmd51_1(const std::string& password, const std::string& secondCode);
  void SendFirstPasswords(const std::string& password, const std::string& secondCode);  // 88
  void SendCmd103(const std::string& password, const std::string& secondCode);
  void SendCmd106(int32_t kind, const std::string& password, const std::string& secondCode,
                  const std::string& skillList);
  void SendHelpCall(std::span<const int32_t> ids);  // 109, count, ids
  void SendRequest112(int32_t state);               // 112; state 2 sends nothing
  void SendCmd114();
  void SendCmd118(int32_t value);
  void SendCmd119();
  // referralValue is the number of the server's question plus 5.
  void SendReferrer(int32_t referrerId, int32_t referralValue);  // 121
  // The card operation of the shoes-or-drug window: sends nothing.
  void SendRedeemCard(const std::string& cardNumber, const std::string& cardPassword, int32_t kind);
  // "系统讯息: 剩下点数:" with the own points, as a system line of the message log.
  void ShowPointsLine();
  // Nothing to answer for the guardian smoke.
  void AnswerSmoke() {}
  // The referrer id of the player's answer: an account-ID prefix is dropped;
  // false unless the rest is a positive decimal number.
  static bool ReferrerIdFromAnswer(const std::string& answer, int32_t& referrerId);

  // -- Chat -------------------------------------------------------------------
  // Channels: 1 world, 2 immortal, 4 sect, 5 organisation, 6 team, 11 lovers, 13 wish lanterns.
  void SendChannelTalk(int32_t channel, const std::string& text);     // 2
  void SendPrivateTalk(int32_t receiverId, const std::string& text);  // 3
  // The other riders of the own public cart that the man table knows (at most 20).
  void SendCartTalk(std::span<const int32_t> riderIds, const std::string& text);  // 4

  // -- Scene, group, work and client state ------------------------------------
  void SendCmd7_2(int32_t x, int32_t y, int32_t direction, std::span<const TGroupMember> members);
  void SendGroupCommand(int32_t command);             // 18
  void SendBusyFlag(int32_t value);                   // 36, 5, value
  void SendStateFree(int32_t kind);                   // 36, kind, 1
  void SendStateBusy(int32_t kind);                   // 36, kind, 2
  void SendClientState(int32_t kind, int32_t value);  // 36, kind, value
  void SendCmd46(std::span<const TGroupMember> members);
  void SendCmd47(int32_t mapNumber, int32_t direction, std::span<const TGroupMember> members);
  void SendCmd47_v2(int32_t mapNumber, int32_t direction, std::span<const TGroupMember> members);
  void SendCmd86_1();
  void SendBillboardQuery(int32_t boardKind);  // 86, kind
  void SendCmd87_1();                          // inn rest accepted
  void SendCmd87_2();                          // inn rest over
  // Gathering work: kind 1 starts, kind 3 with all other fields 0 stops.
  void SendCmd90(int32_t workKind, int32_t byte1, int32_t workSlot, int32_t value1, int32_t value2, int32_t byte2);
  void SendCmd91(int32_t slot, int32_t value);
  void SendCmd92(int32_t slot, int32_t valueByte, int32_t value1, int32_t value2, int32_t byte1);
  void SendCmd93(int32_t mapNumber, int32_t x, int32_t y, int32_t direction);
  // Not sent while a battle exists or in a battlefield scene.
  void SendCmd110(int32_t value1, int32_t value2);
  void SendCmd133();

  // -- Items, equipment, shops and crafting -----------------------------------
  void SendOpenShop(int32_t shopNumber);                                           // 9
  void SendCmd10(const std::string& entries);                                      // 10, purchase records
  void SendUseItem(const TItemTriple& item, int32_t count, int32_t targetId = 0);  // 11
  void SendDropItem(const TGroundEntry& entry);                                    // 13, one entry
  void SendCmd13(std::span<const TGroundEntry> entries);                           // 13, entries
  void SendPickUpItem(const TGroundEntry& entry);                                  // 15
  // A slot that holds an item is emptied first (request 22).
  void SendEquip(int32_t equipSlot, const TItemTriple& item);  // 21
  void SendUnequip(int32_t equipSlot);                         // 22
  // Item id, value and attribute are 0 for a plain recipe.
  void SendCompose(int32_t recipe, int32_t itemId, int32_t value, int32_t attribute);  // 27
  void SendCmd43();
  void SendCmd50(const std::string& entries);  // 50, sale records
  void SendCmd56();
  // Records the item as the own character's kept tool, then sends 95.
  void SendHoldItem(const TItemTriple& item);

 private:
  // Appends the check byte over the request built so far.
  static void AppendCheck(std::string& request);
  // Hands the request to the transport.
  static void Queue(const std::string& request);
  // Queues the shared writer's request and clears the writer; a secret one is
  // overwritten first.
  static void QueueWriter(bool secret);
  // The link block of the control bar's chat line.
  static std::string ChatLinkBlock();
  void SendGroupMove(uint8_t code, int32_t mapNumber, int32_t direction, std::span<const TGroupMember> members);
  void RunRouteRace(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
};

// The request builder; none outside the login, character and game stages.
extern Tvr_MsgSender* vr_MsgSender;

// -- Service and recharge requests ----------------------------------------------
// Plain routines beside the builder, built the same way.
void SendClaimDailyReward();  // 193, 4, 2
// Kind 3 (the assistant) carries a serial and its check byte; other kinds zeros.
void SendAssistSynthesis(int32_t kind, int32_t itemId);  // 193, 3, 3
// Card number and password of 10..20 bytes, else nothing is sent.
void SendPointCardRecharge(const std::string& cardNumber, const std::string& password, int32_t kind);  // 120
void SendMonthCardRecharge(const std::string& cardNumber, const std::string& password, int32_t kind);  // 193, 8
void SendRechargeRefresh();                                                                            // 193, 5
// Id 0 sends nothing.
void SendDuelCardInvite(int32_t targetId);                     // 193, 7, 1
void SendDuelCardReply(int32_t challengerId, int32_t answer);  // 193, 7, 2; 1 accept, 2 refuse
