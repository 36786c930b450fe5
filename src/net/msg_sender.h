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

// The slot byte of request 97 for a unique art (5500..5529): the art's
// weapon kind replaces it; other arts, 5506 among them, keep it.
void UniqueArtWeaponKind(uint8_t& Slot, uint16_t ArtNumber);

// An item on the ground: the 9-byte entry of the drop and pick-up requests.
struct TGroundEntry {
  TItemTriple Item;
  // 16-bit map pixels: a lying item's point unsigned, the own drop point
  // signed (it may lie a few pixels before the map's top or left edge).
  int32_t X = 0;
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
  // The value the server's daily notice (code 20, kind 4) hands the builder.
  // No request is known to carry it: the builder only keeps it.
  void SetNoticeValue(int32_t value) { FNoticeValue = value; }
  int32_t FNoticeValue = 0;

  // -- Login and movement -----------------------------------------------------
  // 1, 0, account, password, client version (string16 each), normalised.
  void SendLogin(const std::string& account, const std::string& password);
  // Whether the login request of these texts fits one frame (each text under
  // 65,536 bytes after normalising, the request within the frame's length).
  static bool LoginFits(const std::string& account, const std::string& password);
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
  // The 13 chat-channel switches by their position 1..13 in the options file
  // (not by chat channel), each sent as the pair (position, switch byte: 1
  // listening, 0 muted; the start-up report sends 2 at position 9).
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
  // Account windows (msg_sender_account.cpp): secrets wiped after queueing.
  void SendLegalName(const std::string& legalName, const std::string& idNumber);  // 1, 1, string16 x2, normalised
  void SendCmd160_5(const std::string& password, const std::string& secondCode,
                    const std::string& skillLine);  // 160, 5, length byte + text x2, line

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
  // Player trade: 0 close, 1 confirm, 2 withdraw the confirmation, 3 and 4
  // yes and no to the final question.
  void SendTradeAction(int32_t action);  // 28, 1, 2, action
  void SendCmd56();
  // Records the item as the own character's kept tool, then sends 95.
  void SendHoldItem(const TItemTriple& item);

  // == Requests 152 and above ================================================
  // -- Activities, table games, lanterns and costumes (152) -------------------
  // Sub-codes 4..6 carry no text; 2, 3, 8..12, 14..29, 90..163, 171..175 and
  // 177..193 carry the text; any other sub-code is an empty request, which the
  // send entry refuses with a range error.
  void SendActivityCommand(int32_t subCode, const std::string& text);
  // A sky lantern for a player; a signature of 6 bytes or fewer is padded with
  // blanks to 8, one over 8 bytes is a range error.
  void SendCmd152_1(int32_t receiverId, int32_t lanternKind, const std::string& signature);
  // Protected action 4: length byte and password, length byte and second code.
  void SendCmd152_13(const std::string& password, const std::string& secondCode);
  void SendCmd152_60(const std::string& text);  // the chess board
  void SendCmd152_61(const std::string& text);
  void SendCmd152_62(const std::string& text);
  void SendCmd152_63(const std::string& text);
  void SendCmd152_65(const std::string& text);
  void SendCmd152_66(const std::string& text);
  void SendCmd152_150(const std::string& text);  // costumes of the own character
  void SendCmd152_176(const std::string& text);  // costumes of a child
  void SendCmd152_170();                         // martial-art study window
  // Sub-code 41: 152, 41, 3, table; 43..53: the same and the text; else empty.
  void SendMahjongCommand(int32_t subCode, int32_t table, const std::string& text);
  // Go and five-in-a-row; the seat byte is the seat index plus 1.
  void SendCmd152(int32_t table, int32_t seat);                                                 // 81, Go pass
  void SendCmd152_v2(int32_t table, int32_t seat, int32_t byte1, int32_t byte2);                // 82, Go time out
  void SendCmd152_v3(int32_t table, int32_t seat, int32_t colour, int32_t column, int32_t row);  // 80
  void SendCmd152_v4(int32_t table, int32_t answer);                                            // 83; 1 again, 2 leave
  void SendCmd152_v5(int32_t table, int32_t answer);                                            // 112; 1 again, 2 leave
  void SendCmd152_v6(int32_t table, int32_t seat, int32_t byte1, int32_t byte2);                // 111, time out
  void SendCmd152_v7(int32_t table, int32_t seat, int32_t colour, int32_t column, int32_t row);  // 110
  void SendCmd152_v8(int32_t table, int32_t seat, int32_t colour, int32_t column, int32_t row,
                     int32_t direction);  // 113, a row of five
  // 152, 163, key byte, masked score; the sub-code argument is not used.
  void SendMaskedGameScore(int32_t subCode, int32_t score);

  // -- Masters, teaching, strong box, carts and place memory (153) ------------
  void SendCommand153(const std::string& text);  // 153 and the caller's bytes
  void SendCmd153_6(const std::string& text);
  void SendCmd153_7(const std::string& text);
  void SendCmd153_8(const std::string& text);
  void SendCmd153_9(const std::string& text);
  void SendCmd153_10(const std::string& text);
  void SendCmd153_11(const std::string& text);
  void SendCmd153_12(const std::string& text);
  void SendCmd153_13(const std::string& text);
  void SendCmd153_14(const std::string& text);
  void SendCmd153_15();
  void SendCmd153_16(const std::string& text);
  void SendCmd153_17(const std::string& text);
  // Serial and check byte; sent only while the learning window exists.
  void SendCmd153_18(int32_t teacherId, int32_t skillNumber, int32_t times);
  // Protected action 5: length byte and password, length byte and second code.
  void SendCmd153_19(const std::string& password, const std::string& secondCode);
  void SendCmd153_20(const std::string& text);
  void SendCmd153_36(const std::string& code);  // strong-box code behind its length byte
  void SendCmd153_44(const std::string& code);
  void SendCmd153_37(const std::string& text);
  // The box code behind its length byte, then the record's fields.
  void SendCmd153_38(const std::string& code, const std::string& entry);
  void SendCmd153_39(int32_t itemId, int32_t value, int32_t byteValue);
  void SendCmd153_40(const std::string& text);
  // While a travel to a remembered place is under way only 33 (which ends it)
  // and 34 are sent, both naming the place.
  void SendPlaceMemory(int32_t subCode, int32_t value);

  // -- Contests, sea, house and storage boxes (155 to 157) --------------------
  void SendContestCommand(int32_t subCode, const std::string& text);
  // Sub-codes 1..70, else empty; once queued, the oldest pending scene effect
  // is dropped.
  void SendSeaCommand(int32_t subCode, const std::string& text);
  void SendHouseArrange(int32_t kind);  // kinds 1 and 4, else empty
  void SendCmd157(int32_t subCode, const std::string& text);
  void SendCmd157_v2(int32_t subCode);
  void SendHomeCommand(int32_t subCode, int32_t value);
  // boxNumber: the open box the stage controller keeps.
  void SendCmd157_v3(int32_t subCode, int32_t boxNumber, int32_t itemId, int32_t count, int32_t itemByte);
  void SendCmd157_v4(int32_t subCode, int32_t value);
  // 157 and the caller's bytes (its sub-code first); six equal operations.
  void SendCmd157_v5(const std::string& text);
  void SendCmd157_v6(const std::string& text);
  void SendCmd157_v7(const std::string& text);
  void SendCmd157_v8(const std::string& text);
  void SendCmd157_v9(const std::string& text);
  void SendCmd157_v10(const std::string& text);

  // -- House plots, stalls and porter (158, sub-codes 1 to 39) ----------------
  void SendCmd158_1(const std::string& text);
  void SendCmd158_2(const std::string& text);
  void SendCmd158_3();
  void SendCmd158_4(const std::string& text);
  void SendCmd158_5(const std::string& text);
  void SendCmd158_6();
  void SendCmd158_7();
  void SendCmd158_8();     // 158, 8, 1
  void SendCmd158_8_v2();  // 158, 8, 2
  void SendCmd158_9(const std::string& text);
  void SendCmd158_10(const std::string& text);
  void SendCmd158_11(const std::string& text);
  void SendCmd158_12(const std::string& text);
  void SendCmd158_13();
  void SendCmd158_15(const std::string& text);
  void SendCmd158_16();
  void SendCmd158_17(const std::string& text);
  void SendCmd158_18(const std::string& text);
  void SendCmd158_19(const std::string& text);
  void SendCmd158_20();
  void SendCmd158_21(const std::string& text);
  void SendCmd158_22(const std::string& text);
  void SendCmd158_23(const std::string& text);
  void SendCmd158_24();
  void SendCmd158_25(const std::string& text);
  void SendCmd158_26(const std::string& text);
  void SendCmd158_27(const std::string& text);
  void SendCmd158_28();
  void SendCmd158_29();
  void SendCmd158_30(const std::string& text);
  void SendCmd158_31(const std::string& text);
  void SendCmd158_32(const std::string& text);
  void SendCmd158_33();
  void SendCmd158_34();
  void SendCmd158_35();
  void SendCmd158_36();
  void SendCmd158_37();
  void SendCancelPorter();  // 158, 38, then "脚夫功能已取消" in the message log
  void SendCmd158_39(int32_t value);

  // -- Logistics, servants, owl, wish lamps, headquarters war, item services --
  // -- (158, sub-codes 40 to 89) ----------------------------------------------
  void SendCmd158_40();
  void SendCmd158_41(const std::string& text);
  void SendCmd158_42();
  void SendCmd158_43(int32_t kind, const std::string& playerName);  // kinds 1 and 2, else empty
  void SendCmd158_44();
  void SendCmd158_45(const std::string& text);
  void SendCmd158_46(const std::string& text);
  void SendCmd158_47();
  void SendCmd158_48(const std::string& text);
  void SendCmd158_49(const std::string& text);
  void SendCmd158_88(const std::string& text);
  void SendCmd158_89(const std::string& text);
  void SendCmd158_50();
  void SendOwlOrder(int32_t order);  // 158, 51
  void SendCmd158_52();
  void SendCmd158_53();
  void SendCmd158_54(int32_t value);
  void SendCmd158_55(int32_t value);
  void SendCmd158_56();
  void SendCmd158_57();
  void SendCmd158_58(const std::string& text);
  void SendCmd158_59(const std::string& text);
  void SendCmd158_60(const std::string& text);
  void SendCmd158_61();
  void SendCmd158_62(const std::string& text);
  void SendCmd158_63(const std::string& text);
  void SendCmd158_64();
  void SendCmd158_65(const std::string& text);
  void SendCmd158_66(const std::string& text);
  void SendCmd158_67(const std::string& text);
  void SendCmd158_68(const std::string& text);
  void SendCmd158_69(const std::string& text);
  // Kind 70 (refused with a notice while the command panel's flag is set),
  // kind 71 with the text, else empty.
  void SendHqWarEntry(int32_t kind, const std::string& text);
  void SendCommand158(int32_t subCode, const std::string& text);
  void SendCmd158_72();
  void SendCmd158_73(const std::string& text);
  void SendCmd158_74(const std::string& text);
  void SendCmd158_75(const std::string& text);
  void SendCmd158_77();
  void SendCmd158_78(const std::string& text);
  void SendCmd158_79(const std::string& text);
  void SendCmd158_80(const std::string& text);
  void SendCmd158_81(const std::string& text);
  void SendCmd158_82(const std::string& text);
  void SendCmd158_83(const std::string& text);
  void SendCmd158_84(const std::string& text);
  void SendCmd158_85(const std::string& text);

  // -- Horses and shark games (159) -------------------------------------------
  void SendCmd159_1(const std::string& text);
  void SendCmd159_2(int32_t value);  // 1 mount, 2 dismount
  void SendCmd159_3();
  void SendCmd159_4();
  void SendCmd159_5();
  void SendCmd159_6(int32_t horseKind);
  void SendCmd159_7(int32_t ownX, int32_t ownY, int32_t targetX, int32_t targetY);  // leap
  void SendCommand159(const std::string& text);                                     // 159 and the caller's bytes

  // -- Stalls and advanced professions (160) ----------------------------------
  void SendStallCommand(int32_t subCode, const std::string& text);  // sub-codes 1..50, else empty
  void SendCmd160_1(const std::string& text);
  void SendCmd160_2(const std::string& text);
  void SendCmd160_3(const std::string& text);
  // Sub-code 0 is sent as 4; serial and check byte.
  void SendProfessionWork(int32_t subCode, int32_t action, int32_t kind, int32_t object, int32_t value1, int32_t value2,
                          int32_t byteValue);
  void SendCmd160_6(const std::string& text);
  void SendCmd160_7(const std::string& text);
  void SendCmd160_8(const std::string& text);
  void SendCmd160_11(const std::string& text);
  void SendCmd160_12(const std::string& text);
  void SendCmd160_13(const std::string& text);
  void SendCmd160_14(const std::string& text);
  void SendCmd160_15(const std::string& text);
  void SendCmd160_16(const std::string& text);
  void SendCmd160_17(const std::string& text);
  void SendCmd160_28();  // one whole practice step
  void SendCmd160_29(int32_t recipe);
  void SendCmd160_30();
  void SendCmd160_31();

  // -- Sects, lotteries, children, sea zones, service talk, mail lists --------
  // -- (161 to 199, 49/170) and raw requests ----------------------------------
  void SendSectCommand(int32_t subCode, const std::string& text);  // sub-codes 1..40, else empty
  void SendCmd162_1();
  void SendCmd162_2(const std::string& text);
  void SendCmd162_3(int32_t characterNumber);
  void SendCmd162(int32_t subCode);
  // Then byte 2 for kind 0, byte 1 for kind 1, nothing for other kinds.
  void SendCmd162_5(int32_t value, int32_t kind);
  void SendCmd162_6(const std::string& text);
  void SendCmd162_11(int32_t number);
  void SendCmd162_21(const std::string& text);
  void SendCmd162_22(int32_t count);
  void SendCmd162_23(const std::string& text);
  void SendCmd162_24(const std::string& text);
  void SendCmd162_25(const std::string& text);
  void SendCmd162_26(int32_t period, int32_t value);
  void SendLotteryDrawQuery(int32_t period);                        // 162, 27
  void SendCmd162_29(int32_t period);                               // also kept by the control bar
  void SendCommand163(int32_t subCode, const std::string& text);    // sub-codes 1..20, else empty
  void SendChildCommand(int32_t subCode, const std::string& text);  // 164, any sub-code
  void SendCmd165(int32_t subCode, const std::string& text);
  void SendSeaZoneCommand(int32_t subCode, const std::string& text);  // 166
  void SendCmd199_3(const std::string& mailText);
  void SendServiceTalk(const std::string& text);  // 199, 4
  void SendCmd49_170_v2(int32_t mailKind);        // 49, 170, 2, kind
  void SendCmd49_170(int32_t list);               // 49, 170, list
  // The caller's request as it stands; an empty one is refused by the send entry.
  void SendRaw(const std::string& request);
  // == End of requests 152 and above ==========================================

  // == Requests of parties, battles, trade, game masters, 4/255 to 151 =========
  // Item id, item value and byte: an item of the own character's lists.
  static std::string PackTriple(const TItemTriple& item);

  // -- Parties, gangs and other players ---------------------------------------
  // Player names are turned into ids by the calling window (known-player table).
  // 17, target, action, the viewers' ids; at most 255 viewers are written.
  void SendCommandAction(int32_t targetId, int32_t action, std::span<const int32_t> viewerIds);
  void SendCmd37(int32_t playerId);  // 37; 0 ends the pick-up authorisation
  // 38, team name; not sent while the own character rides a public cart.
  void SendCmd38(const std::string& teamName);
  void SendCmd39();                                              // dissolve the party
  void SendCmd40(int32_t memberId);                              // 40, member
  void SendLeaveTeam();                                          // 41
  void SendCmd44(int32_t playerId);                              // 44 invitation; ids 100..400 ignored
  void SendTeamInviteReply(int32_t answer, int32_t inviterId);   // 45; 1 accept, 0 refuse
  void SendCmd68(int32_t playerId);                              // nominate a leader
  // 69, name; refused empty ("组织名字不能空白") or longer than 16 bytes.
  void SendCmd69(const std::string& orgName);
  void SendCmd70(const std::string& rules);
  // 71; refused with "你已经是帮主了" when the leader names himself.
  void SendCmd71(int32_t playerId);
  // 72 and 80 carry the typed name only when the id is 0 (a name the
  // known-player table lacks); a known member travels by id alone.
  void SendCmd72(int32_t memberId, int32_t rank, const std::string& memberName);
  void SendCmd73(int32_t amount);     // 73, 1: take from the treasury
  void SendCmd73_v2(int32_t amount);  // 73, 2: donate
  void SendCmd77(int32_t memberId, const std::string& title);
  void SendCmd78(int32_t playerId);                  // recruit; "招收讯息已送出"
  void SendCmd79(int32_t answer, int32_t inviterId);  // 79, answer, inviter
  void SendExpelGangMember(int32_t memberId, const std::string& memberName);
  void SendGangQuery(int32_t kind);  // 81: 1 leave, 2 ranks, 3 rules, 4 command 5019
  void SendCmd82(int32_t value);
  // 102; an NPC is given by its number and travels as 100,000,000 + number.
  void SendCmd102(int32_t id, bool npc = false);
  static constexpr int32_t kNpcLookBase = 100000000;
  // 104; only creatures (ids below 40,001).
  void SendCmd104(int32_t creatureId);
  void SendCmd117(int32_t playerId);
  void SendCmd144(int32_t playerId);                   // 144, 1
  void SendCmd144_v2(int32_t inviterId, int32_t answer);  // 144, 2; 1 accept, 2 refuse
  void SendCmd144_v3(int32_t value);                   // 144, 3 or 4

  // -- Battle, martial arts and growth ----------------------------------------
  // 48; refused for a game-master character unless b[5] is 6 (watching); the
  // target becomes 0 when w1 is not 0.
  void SendBattleRequest(int32_t targetId, const std::array<int32_t, 6>& b, int32_t battleNumber,
                         int32_t randomNumber, int32_t w1, int32_t w2);
  void SendCmd49(int32_t answer, int32_t challengerId);  // duel answer; 1 accept, 2 refuse
  void SendCmd83(int32_t forceKind);
  // 94; only while the martial-art study window exists.
  void SendCmd94(int32_t teacherId, int32_t skillId, int32_t steps);
  void SendCmd96(const TItemTriple& book);
  // 97; the unique arts carry their weapon kind as the slot byte.
  void SendSelectWugon(int32_t slot, int32_t artNumber);
  // 98, kind, serial, check, and the target only when it is not 0.
  void SendUseForce(int32_t forceKind, int32_t targetId = 0);
  // 99 with the drill window's exercise item (which closes the window), or,
  // with the window offline, 49, 131 followed by the logout and a disconnect.
  void SendDrill(int32_t artNumber, int32_t value);
  // 141, seven attributes, and the code byte of the chosen path (none for 1).
  void SendTransmigration(const std::array<int32_t, 7>& attributes, int32_t path);
  static int32_t TransmigrationPathCode(int32_t path);  // -1: no byte
  // 150 queries; clears the battlefield manager's answer slot of the kind; the
  // mouse-over kind 2 is asked once per man and never for the own man.
  void SendCmd150Id(int32_t kind, int32_t id = 0);
  void SendCmd150Text(int32_t subCode, const std::string& text);
  void SendCodeAndText(int32_t code, const std::string& text);

  // -- Trade, bank, auction, escort, post and bounty ----------------------------
  // 28, 1, 1; refused for game-master ids 71..350 and 361..400.
  void SendTradeInvite(int32_t partnerId);
  void SendTradeItem(int32_t action, const TItemTriple& item);  // 28, 1, 3; 1 put, 2 take back
  void SendTradeMoney(int32_t money);                        // 28, 1, 4
  void SendCmd33_v2(int32_t mode, int32_t amount);           // 0 deposit, 1 withdraw
  // 33, 2: remittance; refused with "姓名不可为空白" for an empty name.
  void SendCmd33(int32_t amount, const std::string& receiverName);
  void SendBankItem(int32_t mode, const TItemTriple& item, int32_t count);  // 34
  void SendOpenMoneyBank();  // 35; refused while the money lock is on
  void SendCmd36_2();        // auction closed
  void SendCmd52();          // auction opened
  // 53; only for a price above 0 and below 12,000,000.
  void SendCmd53(int32_t channelByte, const TItemTriple& item, int32_t extraByte, int32_t price);
  static constexpr int32_t kAuctionPriceLimit = 12000000;
  // 54; only when the bid exceeds the entry's current price by more than 100.
  void SendCmd54(int32_t entryByte, int32_t bid, int32_t currentPrice);
  // 55, 255, receivers (length byte and name each), the mail part as built.
  void SendCmd55_255(std::span<const std::string> receivers, const std::string& mailPart);
  void SendCmd58(int32_t index);
  void SendCmd59();
  void SendCmd60(int32_t value1, int32_t value2, int32_t byte1);
  void SendCmd61(const std::string& text, int32_t value1, int32_t value2, int32_t byte1, int32_t byte2);
  void SendCmd62();
  void SendCmd63(const std::string& text);
  void SendCmd64(int32_t service);
  void SendCmd65(int32_t value1, int32_t value2, int32_t byte1);
  void SendCmd66(std::span<const int32_t> markedIndexes);
  void SendCmd67(int32_t service, int32_t jobNumber);
  // 100; only when the own money covers the bounty.
  void SendCmd100(const std::string& name, int32_t bounty);
  void SendCmd101();
  void SendBankOffer(const TItemTriple& item);  // 113

  // -- Game-master tools, dice and lottery ----------------------------------------
  // Every 115 request first records its fields as the window manager's last
  // game-master command.
  // 115 jail; a few game masters also keep a local jail log.
  void SendGmJail(int32_t targetId, int32_t command, int32_t days);
  void SendCmd115(int32_t targetId, int32_t command, int32_t value, int32_t extraByte);
  // 115, target, command, and the window's text when it holds one.
  void SendGmCommand(int32_t targetId, int32_t command, const std::string& windowText = {});
  void SendCmd115_v2(int32_t targetId, int32_t command, const std::string& text);
  void SendGmCommandWord(int32_t targetId, int32_t command, int32_t value);  // ..., value, 1
  // 149 with the kept headquarters scene and seconds; not while a battle runs.
  void SendCmd149();
  void SendDiceTable(int32_t action);  // 125
  void SendCmd126(const std::string& bets);
  void SendCmd132(int32_t n1, int32_t n2, int32_t n3);
  void SendCmd135(int32_t value, int32_t amount);
  void SendCmd135_v2(int32_t value);
  // The lines of server.ini, for the jail log's server name.
  void ReadServerList();
  // The server name of the first line that holds the address (empty when none).
  static std::string ServerNameFor(const std::vector<std::string>& lines, const std::string& address);
  std::vector<std::string> FServerLines;

  // -- Codes 4/255 up to 131 -----------------------------------------------------
  // 4, 255: a chat line to the known friends marked for talk (at most 255).
  void SendFriendsTalk(const std::string& text);
  void SendCmd79_2(const std::string& password);  // dissolve the organisation
  // 79, 4 / 79, 5 / 79, 6 by kind; any other kind is an empty request.
  void SendOrgMerge(int32_t kind, const std::string& text, int32_t orgId);
  void SendOrgCommand7();  // 79, 7
  void SendCmd84();
  void SendCmd85(const std::string& mail);
  void SendRequest87Sub3();
  void SendCmd87_4();
  void SendRequest87Sub5();
  void SendRequest87Sub6();
  // 107 and 111: code, body sum, body (the map-event pack's results).
  void SendCmd107(int32_t eventIndex, std::span<const int32_t> values, std::span<const int32_t> effectIds,
                  int64_t amount);
  void SendCmd111(int32_t eventIndex, int32_t effectId);
  void SendCommand116(int32_t mode, const std::string& checksums);
  void SendCmd122();
  void SendPointsCommand(int32_t kind);  // 127, kind
  void SendCmd127(const std::string& text);
  void SendCmd128(int32_t flowerItemId, int32_t receiverId);
  // 130 and 131: the first count creature ids, no count byte.
  void SendCmd130(int32_t count, std::span<const int32_t> creatureIds);
  void SendCmd131(int32_t count, std::span<const int32_t> creatureIds);

  // -- Codes 136 up to 148, and 154 ----------------------------------------------
  void SendCmd136(int32_t kind, const std::string& orgName);
  void SendCmd137(int32_t kind, int32_t answer, const std::string& orgName);
  void SendMarriageCommand(const std::string& text);  // the text begins with its sub-code
  void SendCmd138_6(int32_t playerId);
  void SendMarriageItemUse(const TItemTriple& item);
  void SendCmd138_11(int32_t spouseId);
  void SendCmd138_12(int32_t playerId, int32_t answer);
  void SendCmd138(int32_t subCode, const std::string& text);
  void SendCmd138_14(int32_t playerId);  // the own man is ignored
  void SendOpenPureList(int32_t listNumber);
  void SendCmd139_2(int32_t listNumber, int32_t playerId);
  void SendCmd139_3(int32_t playerId);
  void SendCmd140();
  // 142: the area item with the first count ids of the men around.
  void SendCmd142(int32_t subCode, int32_t ownX, int32_t ownY, const TItemTriple& item, int32_t variant,
                  int32_t effect, int32_t count, std::span<const int32_t> manIds, const std::string& text);
  void SendCmd143(int32_t npcId);  // NPCs only (ids below 40,001)
  void SendCmd154(int32_t npcId);
  // 145, look, variant, serial, check, and the mode byte for modes 1..3.
  void SendAppearanceChange(int32_t look, int32_t variant, int32_t mode);
  // -- Appearance-change windows --
  // 145 with the figure and face codes and the opener's mode (0 adds no byte).
  void SendFaceOff(int32_t figure, int32_t face, int32_t mode);
  // 146: kind 1 with a value byte; kind 2 with an organisation slot (0..9) and a
  // positive 64-bit amount; other kinds are an empty request.
  void SendBid(int32_t kind, int32_t value, int64_t amount = 0);
  void SendCommand147(int32_t kind, int32_t value, const std::string& text);
  void SendCommand148(int32_t kind, int32_t value, int32_t extraByte, const std::string& text);

  // -- Requests 151: mercenaries, Q-pets, pets and the little devil ----------------
  void SendCmd151_1(int32_t mercenarySlot, const std::string& name);
  void SendCmd151_2();
  void SendCmd151_3();
  void SendCmd151_4(int32_t entry);
  void SendMercenaryChoice(int32_t kind, int32_t choice, int32_t value, const std::string& text);
  void SendCmd151_5(int32_t value);
  void SendPetStore(int32_t kind, int32_t choice = 0);
  void SendCmd151_8(const std::string& name);
  void SendQPetTakeBack();
  void SendQPetBoard();
  void SendCmd151_11(int32_t entry);
  void SendCmd151_12(int32_t value);
  void SendCmd151_13(int32_t value);
  void SendCmd151_14();
  void SendCmd151_15(int32_t value);
  void SendCmd151_16();
  void SendCmd151_17();
  void SendCmd151_18(const std::string& text);
  void SendQPetHeal();
  void SendQPetRest();
  void SendCmd151_21(int32_t manId);
  void SendCmd151_22(int32_t choice);
  void SendCmd151_23(int32_t kind, const std::string& text);
  void SendCmd151_24(int32_t amount);
  void SendCmd151_25();
  void SendMercenaryInfo();
  void SendQPetLifeSkill(const std::string& text);
  // Kinds 28 and 29 keep their item list as the stage controller's pending
  // load or unload list; 31 and 32 carry a value.
  void SendCmd151(int32_t kind, const std::string& itemList, int32_t value = 0);
  // Kinds 1..5 keep their text as the stage controller's pending skill text.
  void SendCmd151_30(int32_t kind, int32_t value, const std::string& text);
  void SendCmd151_33();
  void SendCmd151_34();
  void SendCmd151_35();
  void SendCmd151_v2(int32_t kind, const std::string& text);
  void SendCommand151(int32_t kind);
  void SendCmd151_v3(int32_t kind, int32_t value1, int32_t value2, int32_t extraByte);
  // 44 and 46 alone; 45 with the text and two state bytes.
  void SendAutoAction(int32_t kind, const std::string& text = {}, int32_t state1 = 0, int32_t state2 = 0);
  // == End of requests of parties ... 151 =======================================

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

// -- Customer service and top-up --------------------------------------------------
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
