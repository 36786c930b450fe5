#pragma once
// The stage controller: holds the connection to the gateway and the five
// stages of the program (intro, login, new character, game, exit). Once per
// frame it hands every received server message to the dispatcher, each inside
// its own exception guard, then runs the send pump and the flush, and turns
// connection events into the end of the game.
//
// Every handler of the dispatcher is declared here under its name. The login
// reply does its session
// part (the header position) and starts the keep-alive.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/fault_log.h"
#include "platform/host.h"
#include "platform/tcp_socket.h"
#include "ui/input_hooks.h"
#include "windows/social/qe_item_type.h"

class Tvr_Commute;
class Tvr_GrBasic;
class Tvr_PlainPic;
class Tvr_LoginForm;
class Tvr_InputWorld;
class TNetCommon_Read;
class TQM_Fight;

class Tvr_StageCtrl {
 public:
  // Creates the transport and makes it reachable through vr_Commute.
  Tvr_StageCtrl();
  ~Tvr_StageCtrl();
  Tvr_StageCtrl(const Tvr_StageCtrl&) = delete;
  Tvr_StageCtrl& operator=(const Tvr_StageCtrl&) = delete;

  Tvr_Commute& Commute() { return *FCommute; }

  // The per-frame logic as far as the connection goes: drain the receive
  // queue into the dispatcher, then the send pump and the flush.
  void Update();
  // Routes one message by its code; codes without a handler are ignored.
  void DispatchMessage(uint8_t code, const std::string& payload);
  // The name of the handler a code is routed to (empty when ignored); code
  // 151 names its second-level switch.
  static const char* HandlerName(uint8_t code);

  // Walk throttle, as far as the request builder needs it: a walk step
  // held back by the throttle, dropped when a stand-at or scene change
  // reports the position instead.
  // RequestWalk and SendPendingWalk are among the stage services below.
  bool WalkPending = false;
  int32_t PendingWalkFromX = -1;
  int32_t PendingWalkFromY = -1;
  void ForgetPendingWalk() {
    WalkPending = false;
    PendingWalkFromX = -1;
  }

  // Diagnostics: told of every routed message (code, handler name) before its
  // handler runs.
  std::function<void(uint8_t, const char*)> FDispatchProbe;

  // Server message handlers, by code.
  void HandleLoginResult(const std::string& payload);              // 1
  void HandleMenInfo(const std::string& payload);                  // 2
  void IgnoreCode3(const std::string& payload);                    // 3
  void HandleChatMessage(const std::string& payload);              // 4
  void HandleKickNotice(const std::string& payload);               // 5
  void HandleMenWalk(const std::string& payload);                  // 6
  void HandleManPlaced(const std::string& payload);                // 7
  void HandleMapChange(const std::string& payload);                // 8
  void HandleShopPrices(const std::string& payload);               // 9
  void HandleBuyResult(const std::string& payload);                // 10
  void HandleItemsGained(const std::string& payload);              // 11
  void HandleDropList(const std::string& payload);                 // 13
  void HandleOwnGroundItemRemoved(const std::string& payload);     // 16
  void HandleGroundItemTaken(const std::string& payload);          // 17
  void HandleEmote(const std::string& payload);                    // 19
  void HandleSystemNotice(const std::string& payload);             // 20
  void HandleNicknameChanged(const std::string& payload);          // 21
  void HandlePasswordResult(const std::string& payload);           // 22
  void HandleEquipWorn(const std::string& payload);                // 23
  void HandleEquipRemoved(const std::string& payload);             // 24
  void HandlePostResult(const std::string& payload);               // 26
  void HandleStoreList(const std::string& payload);                // 27
  void HandleWalkOwnTo(const std::string& payload);                // 28
  void HandleManDied(const std::string& payload);                  // 29
  void HandleEnterWorld(const std::string& payload);               // 30
  void HandleTradeRequest(const std::string& payload);             // 31
  void HandleTradeOpen(const std::string& payload);                // 32
  void HandleTradeOffer(const std::string& payload);               // 33
  void HandleTradeDone(const std::string& payload);                // 34
  void HandleTradeStatus(const std::string& payload);              // 35
  void HandleInventoryList(const std::string& payload);            // 36
  void HandleNewRoleResult(const std::string& payload);            // 37
  void HandleBankResult(const std::string& payload);               // 38
  void HandleBankItemStored(const std::string& payload);           // 39
  void HandleBankContents(const std::string& payload);             // 40
  void HandleLootPermission(const std::string& payload);           // 41
  void HandlePartyInfo(const std::string& payload);                // 42
  void HandlePartyDisbanded(const std::string& payload);           // 43
  void HandlePartyKicked(const std::string& payload);              // 44
  void HandlePartyLeft(const std::string& payload);                // 45
  void HandlePartyInvite(const std::string& payload);              // 46
  void HandlePartyJoin(const std::string& payload);                // 47
  void HandleNewMenInfo(const std::string& payload);               // 48
  void HandleWorldReady(const std::string& payload);               // 49
  void HandleChallengeMessage(const std::string& payload);         // 50
  void HandleGameClock(const std::string& payload);                // 51
  void HandleSellResult(const std::string& payload);               // 52
  void HandleGroundItemsAdded(const std::string& payload);         // 53
  void HandleDeleteRoleResult(const std::string& payload);         // 54
  void HandleAuctionList(const std::string& payload);              // 55
  void HandleAuctionResult(const std::string& payload);            // 56
  void HandleTopTenList(const std::string& payload);               // 57
  void HandleAuctionBid(const std::string& payload);               // 58
  void HandleAuctionLotState(const std::string& payload);          // 60
  void HandleGroundItemList(const std::string& payload);           // 61
  void HandleMailList(const std::string& payload);                 // 62
  void HandleMailArrived(const std::string& payload);              // 63
  void HandlePlayerInfoList(const std::string& payload);           // 64
  void HandleRemainsList(const std::string& payload);              // 66
  void HandleFactionName(const std::string& payload);              // 67
  void HandleOrgList(const std::string& payload);                  // 68
  void HandlePartyList(const std::string& payload);                // 69
  void HandleMailContent(const std::string& payload);              // 70
  void HandleWorkItemGained(const std::string& payload);           // 71
  void HandleRewardGained(const std::string& payload);             // 72
  void HandleEscortGoodsList(const std::string& payload);          // 73
  void HandleEscortConsigned(const std::string& payload);          // 74
  void HandleItemsClaimed(const std::string& payload);             // 75
  void HandleWorkItemBought(const std::string& payload);           // 76
  void HandlePostOfficeList(const std::string& payload);           // 77
  void HandleRecommendation(const std::string& payload);           // 78
  void HandleOrgCreated(const std::string& payload);               // 79
  void HandleOrgLeaderPassed(const std::string& payload);          // 80
  void HandleOrgRankChanged(const std::string& payload);           // 81
  void HandleOrgMoneyLeft(const std::string& payload);             // 82
  void HandleOrgTitleGiven(const std::string& payload);            // 83
  void HandleOrgInvite(const std::string& payload);                // 84
  void HandleOrgJoinReply(const std::string& payload);             // 85
  void HandleOrgExpelled(const std::string& payload);              // 86
  void HandleOrgLeft(const std::string& payload);                  // 87
  void HandleOrgRankList(const std::string& payload);              // 88
  void HandleOrgRules(const std::string& payload);                 // 89
  void HandleOrgRecallVote(const std::string& payload);            // 90
  void HandleOrgLeaderRecalled(const std::string& payload);        // 91
  void HandleOrgMembersOnline(const std::string& payload);         // 92
  void HandleNpcTalkText(const std::string& payload);              // 94
  void HandleOvernightRest(const std::string& payload);            // 95
  void HandleFriendOnline(const std::string& payload);             // 96
  void HandleMenEnterView(const std::string& payload);             // 97
  void HandleManLeft(const std::string& payload);                  // 98
  void HandleGaugeMaxima(const std::string& payload);              // 99
  void HandleWorkResult(const std::string& payload);               // 100
  void HandleWorkSpots(const std::string& payload);                // 101
  void HandlePlotSown(const std::string& payload);                 // 102
  void HandlePlotStates(const std::string& payload);               // 103
  void HandleSkillStudy(const std::string& payload);               // 104
  void HandleToolWorn(const std::string& payload);                 // 105
  void HandleToolFailed(const std::string& payload);               // 106
  void HandleEscortFailed(const std::string& payload);             // 107
  void HandlePlotGrowth(const std::string& payload);               // 108
  void HandleWorkSpotState(const std::string& payload);            // 109
  void HandleSkillSwitch(const std::string& payload);              // 110
  void HandleInnerPower(const std::string& payload);               // 111
  void HandleDrillLevel(const std::string& payload);               // 112
  void HandleManTeleported(const std::string& payload);            // 113
  void HandleOwnItemSlots(const std::string& payload);             // 114
  void HandleBountyList(const std::string& payload);               // 115
  void HandleBountyLicence(const std::string& payload);            // 116
  void HandleSizeUpResult(const std::string& payload);             // 117
  void HandleOwnSkillValues(const std::string& payload);           // 118
  void HandleMasterWarning(const std::string& payload);            // 119
  void HandleSaleChat(const std::string& payload);                 // 120
  void HandleGmOnlineList(const std::string& payload);             // 121
  void HandleSkillDeleted(const std::string& payload);             // 122
  void HandleOwnAttributes(const std::string& payload);            // 123
  void HandleLeaveSchool(const std::string& payload);              // 124
  void HandleMapEventRun(const std::string& payload);              // 125
  void HandleManHitFlash(const std::string& payload);              // 126
  void HandleIntimidateResult(const std::string& payload);         // 127
  void HandleSkillLearned(const std::string& payload);             // 128
  void HandleMapEventChoice(const std::string& payload);           // 129
  void HandleManStateFlags(const std::string& payload);            // 130
  void HandleRemainsAdded(const std::string& payload);             // 131
  void HandleRemainsPickRefused(const std::string& payload);       // 132
  void HandleManCart(const std::string& payload);                  // 134
  void HandleManOverlay(const std::string& payload);               // 135
  void HandleStorageQuote(const std::string& payload);             // 136
  void HandleTickCounter(const std::string& payload);              // 137
  void HandleRoleTimedUpdate(const std::string& payload);          // 138
  void HandleInnRestOffer(const std::string& payload);             // 139
  void HandleMuteAndBattleCount(const std::string& payload);       // 140
  void HandlePlayerIp(const std::string& payload);                 // 141
  void HandleChecksumRequest(const std::string& payload);          // 142
  void HandleSkillEffectResult(const std::string& payload);        // 143
  void HandleMentorList(const std::string& payload);               // 144
  void HandleGoodMentorNotice(const std::string& payload);         // 145
  void HandleRechargeResult(const std::string& payload);           // 146
  void HandleEquipDurability(const std::string& payload);          // 147
  void HandleReferralPrompt(const std::string& payload);           // 148
  void HandleMapMarks(const std::string& payload);                 // 149
  void HandlePlayerFactionChanged(const std::string& payload);     // 150
  void HandleOrgMailQuote(const std::string& payload);             // 152
  void HandleSmokeAndLightBody(const std::string& payload);        // 153
  void HandleDiceGame(const std::string& payload);                 // 154
  void HandleDiceRoll(const std::string& payload);                 // 155
  void HandleLockList(const std::string& payload);                 // 156
  void HandlePointsNotice(const std::string& payload);             // 157
  void HandleOwnRoleRefresh(const std::string& payload);           // 159
  void HandleHunterStates(const std::string& payload);             // 161
  void HandleHuntersTaken(const std::string& payload);             // 162
  void HandleWordLotteryBought(const std::string& payload);        // 164
  void HandleWordLotteryDraw(const std::string& payload);          // 165
  void HandleWordLotteryChat(const std::string& payload);          // 166
  void HandleManCaptionValues(const std::string& payload);         // 167
  void HandleOwnGroundItemKept(const std::string& payload);        // 168
  void HandleContestMessage(const std::string& payload);           // 169
  // -- Battle flags, the kind-28 party list and the holy beasts (message 169) --
  // The flag cells of the arena and headquarters battles (169/25), entries
  // 1..12 at indexes 0..11 (item code 0 = empty). The table outlives battles:
  // the arena battle start places what was listed before it.
  struct TFlagCell {
    int32_t ItemCode = 0;
    uint16_t Col = 0;
    uint16_t Row = 0;
  };
  std::array<TFlagCell, 12> FlagCellTable{};
  // The flag items of the table onto the battle's cell records: the flags
  // already lying there leave, each listed cell gets the item with its row and
  // column, and a second flag on asks the drawing to draw the cell items.
  void PlaceFlagCells(TQM_Fight& F) const;
  // The party list of battle kind 28 (169/207): entries 1..3 the team (the
  // roster marks them as team mates; the control bar ranks their values),
  // entry 4 the own character's value.
  struct TPartyListEntry {
    int32_t PlayerId = 0;
    std::string Name;  // GBK, at most 16 bytes
    uint16_t Value = 0;
  };
  std::array<TPartyListEntry, 4> PartyList{};  // entries 1..4 at [n - 1]; 4 is the own
  // The holy beasts of headquarters 1..8 (169/51, 53, 54), the guardians
  // that the headquarters and its battle draw: the level (0: the beast is
  // not raised, drawn with its own look), the growth stage 0..5 (how far its
  // figure and caption stand out), the total feeding and the figure kind.
  struct THolyBeastSlot {
    uint8_t Level = 0;
    uint8_t Stage = 0;
    int32_t TotalFeeding = 0;
    int32_t Figure = 0;
  };
  std::array<THolyBeastSlot, 8> HolyBeastSlots{};  // slots 1..8 at [n - 1]
  // The first value of 169/53 and 169/54: the last feeding contribution,
  // which the organisation rank view shows as what one unit of feeding
  // costs, in taels.
  int32_t LastFeedingContribution = 0;
  // The figure of holy-beast slot 1..8 from its level and stage (range
  // error for another slot).
  void UpdateHolyBeastFigure(int32_t Slot);
  void HandleSkillList(const std::string& payload);                // 170
  void HandleGambleRound(const std::string& payload);              // 171
  void HandleSheetAndHorseMessage(const std::string& payload);     // 172
  void HandleOrgRelation(const std::string& payload);              // 173
  void HandleWeddingMessage(const std::string& payload);           // 174
  void HandleAttributeReset(const std::string& payload);           // 176
  void HandleFireworkShow(const std::string& payload);             // 177
  void HandleBeggingResult(const std::string& payload);            // 178
  void HandlePairBond(const std::string& payload);                 // 179
  void HandleBidAndHqMessage(const std::string& payload);          // 180
  void HandleRestAndEventMessage(const std::string& payload);      // 181
  void HandleSkillCreationMessage(const std::string& payload);     // 182
  void HandleStatusAndMentorMessage(const std::string& payload);   // 185
  void HandleShipMessage(const std::string& payload);              // 186
  void HandleItemUseAndFamilyMessage(const std::string& payload);  // 190
  void HandleSectMessage(const std::string& payload);              // 191
  void HandleEnterBattlefield(const std::string& payload);         // 209
  void HandleShowLength(const std::string& payload);               // 255
  // Code 151, first payload byte 1..10.
  void HandleSmsResult(const std::string& payload);
  // Codes 198, 210..251 and 253: handed on to the battlefield client.
  void ForwardBattleMessage(uint8_t code, const std::string& payload);

  // The pet requests' lists awaiting the server's answer: the items of the
  // last 151/28 (put on the pet) and 151/29 (taken back), 5-byte entries, and
  // the text of the last 151/30 of kinds 1..5. The answer handlers read and
  // clear them; abandoning the Q-pet empties all three.
  std::string FPetLoadPending;
  std::string FPetUnloadPending;
  std::string FPetSkillPending;
  void ClearPetPending() {
    FPetLoadPending.clear();
    FPetUnloadPending.clear();
    FPetSkillPending.clear();
  }
  // The Q-pet storage: 4 columns of 25 rows, [column][row], item id 0 =
  // empty; and the goods the Q-pet carries on its errands, 3 columns of 34
  // rows (item id, value and byte). Both are refilled from the server's
  // storage message.
  std::array<std::array<Rqe_ItemType, 25>, 4> FQPetStore{};
  std::array<std::array<Rqe_ItemType, 34>, 3> FQPetCarried{};
  // The pet's carried weight (the item weights put into its storage) and the
  // pet bank's selection, kept with the storage for the pet windows.
  int32_t FQPetCarriedWeight = 0;
  std::vector<Rqe_ItemType> FPetBankSelection;
  // The ancient weapons: entries 1..40 (index 0 is entry 1), 25 bytes each
  // as the event messages carry them: serial (16-bit at 0), item id (16-bit
  // at 6), flags (8; 1 = indestructible crystal), attributes 1 and 2 as
  // kind/value bytes (9, 10 and 11, 12), current and full durability (16-bit
  // at 15 and 17), base strength (16-bit at 21), skill id of kind 11 (16-bit
  // at 23). Readers take the fields by offset, low byte first.
  static constexpr size_t kItemRecordBytes = 25;
  std::array<std::array<uint8_t, kItemRecordBytes>, 40> AncientWeaponTable{};
  // The attribute weapons: entries 1..4 (index 0 is entry 1; 1-2 the own
  // character's, 3-4 another player's), 24 bytes each: serial (16-bit at 0,
  // 0 = free), weapon name index (6, 1..6), flags (7; 2 = restoring powder
  // used), attributes 1 and 2 (8, 9 and 10, 11), free attribute points (13),
  // current and full durability (16-bit at 14 and 16), proficiency (16-bit at
  // 18), base strength (16-bit at 20), skill id of kind 11 (16-bit at 22).
  // These are the growth weapons of the character sheet's weapon page.
  static constexpr size_t kAttributeWeaponBytes = 24;
  std::array<std::array<uint8_t, kAttributeWeaponBytes>, 4> AttributeWeaponTable{};
  // The words the item uses and the synthesis check look a weapon up by, read
  // from the tables themselves: the serial (the weapon's value word) and the
  // item id of ancient-weapon entry 1..40, the serial of attribute-weapon
  // entry 1..4.
  uint16_t AncientWeaponValue(size_t Entry) const { return TableWord(AncientWeaponTable[Entry - 1], 0); }
  uint16_t AncientWeaponItemId(size_t Entry) const { return TableWord(AncientWeaponTable[Entry - 1], 6); }
  uint16_t AttributeWeaponValue(size_t Entry) const { return TableWord(AttributeWeaponTable[Entry - 1], 0); }
  // How many times the combat experience passed 2,000,000,000.
  uint8_t FCombatExpOverflow = 0;

  // The element values of the land map's houses, entry i for layer-3
  // element i (100 entries on maps 21000..21009, 87 on 22000..22006): a
  // picture id (21002..2200806) shows that picture, 2 the element's own
  // picture, anything else (normally 5) hides it. The house list messages
  // rebuild it; the scene's SetLayer3States applies it, also on a map change.
  std::vector<int32_t> FPlotPictures;
  // The house interior: the scene whose map objects it has (set by entering
  // a house map and by the house layout message), and the piece of
  // furniture (object slot) in use.
  int32_t FHouseSceneId = 0;
  int32_t FFurnitureSlot = 0;

  // -- Battle side effects of worn equipment -----------------------------------
  // Applies (On: put on) or removes (taken off) the battle side effect of an
  // equipment item: item 27173 (HalvingItemWorn, the own fighter's move
  // points) and the items of the battle commands (the command bar, on put-on
  // only).
  static void ApplyBattleEquipEffect(uint16_t ItemId, bool On, uint8_t Extra);

  // ===========================================================================
  // Stage services: chat and movement wrappers, the walk throttle, the
  // character choice, the play-time reminders, the referrer prompt, the cart
  // and boat buttons and the name and chat cleaners (stage_ctrl_services.cpp).
  // ===========================================================================

  // -- State the services read and keep ---------------------------------------
  std::string Account;  // the account of the current login
  int32_t OwnId = 0;    // the own character's id, from the login result
  // Walk throttle: the tick of the last walk sent and the target held back.
  uint32_t LastWalkTick = 0;
  int32_t PendingWalkToX = -1;
  int32_t PendingWalkToY = -1;
  // Play-time reminders: when the game stage was entered and how many were shown.
  uint32_t GameEntryTick = 0;
  int32_t ReminderCount = 0;
  // Character choice of the login stage.
  int32_t ChosenSlot = 0;
  int32_t SlotCount = 0;
  std::string FirstDescription;
  std::string SecondDescription;
  // The referral value of the server's last referrer question (its number + 5).
  int32_t ReferralValue = 0;
  // The server's referrer question needed no answer (cleared by the answer).
  bool FReferralDone = false;
  // The resume record's scrambled auto-login password (empty: none kept).
  // Whether a lost connection reconnects is the options' "自动连线".
  std::string ResumePassword;
  // The two movable money buttons and the two cart buttons of the game stage
  // (not owned here; nullptr when absent).
  std::array<Tvr_GrBasic*, 2> MoneyButtons{};
  std::array<Tvr_GrBasic*, 2> CartButtons{};

  // The holy beast of the organisation sites: its feeding value (-1 until
  // 194/4 or the feeding window brings one). What one unit of feeding costs
  // is LastFeedingContribution (169/53 and 169/54).
  int32_t FBeastFeedValue = -1;
  // The own character's two guardian deities, slots 1 and 2 (169/186, 24
  // bytes each): the deity's kind (its statue is item kind + 37185; 0 = slot
  // unused), its level 0..10, the points of its six effects, experience and
  // devotion (0..100), points still to place, the flowers offered, the
  // date-time it was entrusted (0 = not entrusted; the statue's tooltip shows
  // it as the custody's end) and the possession value (not 0 while it
  // possesses the own man). SelectedGuardian is the slot (1, 2) the deity
  // window shows.
  struct TGuardianDeityRecord {
    uint8_t Kind = 0;
    uint8_t Level = 0;
    std::array<uint8_t, 6> Points{};
    uint8_t Experience = 0;
    uint8_t Devotion = 0;
    uint8_t FreePoints = 0;
    uint8_t Flowers = 0;
    double OfferedAt = 0;
    int32_t Possession = 0;
  };
  std::array<TGuardianDeityRecord, 2> GuardianDeityRecords{};
  uint8_t SelectedGuardian = 0;

  // The stores kept away from the bags: the rented safe box (at most 5000
  // entries) and the storage cabinet of an NPC menu (at most 100, sorted by
  // item id), as the list handlers filled them; entry n belongs to line n.
  // The line and quantity an action last worked on stay for the code dialog
  // and the server's answers.
  struct TStoredItem {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
    uint16_t Count = 0;
    std::string Name;  // GBK, at most 20 bytes
  };
  static constexpr size_t kSafeBoxEntries = 5000;
  static constexpr size_t kCabinetEntries = 100;
  std::vector<TStoredItem> FSafeBoxItems;
  std::vector<TStoredItem> FCabinetItems;
  int32_t FStorageLine = 0;
  int32_t FStorageQuantity = 0;
  // Logistics rights, lottery period and the sea headquarters' holy beast
  // (code 188 and 194): the last rights request (1 grant, 2 revoke), the
  // number-lottery period, and the beast's level kept while its window is
  // closed (its feeding value is FBeastFeedValue).
  uint8_t FLogisticsRightsAction = 0;
  uint16_t FLotteryPeriod = 0;
  uint8_t FHqBeastLevel = 0;
  // The player who last asked to become the own character's apprentice; the
  // answer to him names him.
  int32_t FApplicantId = 0;
  // The disguise look the own man takes when his timed guess runs out.
  uint16_t FPendingDisguiseLook = 0;

  // -- Organisations, schools and children (handlers/org_relation_handlers.cpp,
  //    school_handlers.cpp, child_handlers.cpp) ----------------------------------
  // The other organisation's leader of the last merge request; both merge
  // answers name him.
  int32_t FMergeLeaderId = 0;
  // The timed founding-support question (code 191/38): OK or the countdown's
  // Cancel, Tag the proposer's id.
  void OnFoundingSupportAnswer(bool OK, int32_t Tag);

  // -- Chat and movement wrappers (nothing without a request builder) --------
  void SayWorld(const std::string& Text);     // channel 1
  void SayImmortal(const std::string& Text);  // channel 2
  void SaySect(const std::string& Text);      // channel 4
  void SayOrg(const std::string& Text);       // channel 5
  void SayTeam(const std::string& Text);      // channel 6
  void SayLover(const std::string& Text);     // channel 11
  void SayWish(const std::string& Text);      // channel 13
  void SayService(const std::string& Text);
  void SayPrivate(int32_t Id, const std::string& Text);
  // Request 4: Count, the first Count ids, the chat line's link block, Text.
  void SayNearby(int32_t Count, std::span<const int32_t> Ids, const std::string& Text);
  void CallForHelp(int32_t Count, std::span<const int32_t> Ids);
  void ReportStandAt(int32_t X, int32_t Y, int32_t Direction);
  void RequestChangeScene(int32_t Map, int32_t A, int32_t B, int32_t Direction);
  // At most one walk per 600 ms; a walk asked for sooner is held back and
  // sent by SendPendingWalk.
  void RequestWalk(int32_t X, int32_t Y);
  void SendPendingWalk();
  void CreateCharacter(const std::string& Text);
  void EnterGame(int32_t Slot, const std::string& Text);

  // -- Further services -----------------------------------------------------------
  // The reminder of how long the player has played, once per hour from 50 minutes.
  void PlayTimeReminder();
  // The referrer prompt's answer (Typed false: cancelled).
  void AskReferrer(bool Typed, const std::string& Text);
  // Opens the referrer prompt.
  void ShowReferrerPrompt();
  void ConfirmPointsUse(bool Ok);
  // The money buttons' click: 0 the game-point mall, 1 the prepaid-card window.
  void OnMoneyButtonClick(int32_t Button);
  // The cart buttons: leave the cart or boat, and get off the cart.
  void LeaveVehicle();
  void GetOffCart();

  // -- Name and chat cleaners -----------------------------------------------------
  // Every forbidden character replaced by visible substitutes; empty when the
  // text ends inside a double-byte character.
  static std::string ReplaceBadChars(const std::string& Text);
  // False at the first character a typed name may not hold.
  static bool HasOnlyAllowedChars(const std::string& Text);

  // ===========================================================================
  // Stages and the connection life: intro, login, new character, game, exit;
  // connect, disconnect, socket errors and the end of the game
  // (stage_ctrl.cpp, stage_ctrl_stages.cpp, stage_ctrl_connection.cpp).
  // ===========================================================================

  // Enters stage 0 (the intro picture); the input pointers go to the window
  // manager when one exists.
  void Start();
  void EnterStage();
  void LeaveStage();
  // The stage's background and, in the game, the scene; onto BackSurface.
  void Draw();
  // After the display surfaces were made again.
  void RestoreStagePicture();
  void CreateItemPictures();

  // Both refuse texts the login request cannot carry: the message box tells
  // the player and nothing connects or is sent.
  void Connect(const std::string& AccountText, const std::string& PasswordText);
  void Login(const std::string& AccountText, const std::string& PasswordText);
  bool RefuseUnsendableLogin(const std::string& AccountText, const std::string& PasswordText);
  // The login request of Account and Password, then the login marker.
  void SendLoginRequest();
  void ExitGame();
  void ExitOnConnectTimeout();
  void QuitGame();
  void WipeCredentials();
  void SetSecondCode(const std::string& Text) { SecondCode = Text; }
  void SetNewPassword(const std::string& Text) { NewPassword = Text; }

  // -- Login, first passwords and the new character (handlers/login_handlers.cpp) --
  // What the login reply, the password reply and the name-check reply keep.
  // The waiting for the server is Connecting; the character count and the
  // chosen character are SlotCount and ChosenSlot; the own id is OwnId. An
  // accepted login shows in the keep-alive sender's Enabled (app/ping.h).
  bool FSessionEnding = false;          // the server ended the session with its own text
  bool FSetPasswordThenCreate = false;  // first passwords, then a new character
  bool FSetPasswordThenEnter = false;   // first passwords, then the existing character
  bool FEnteringGame = false;           // a character was chosen, the world is entered
  std::string FRoleName1;
  std::string FRoleName2;
  std::string FLoginText;                    // kept from the login reply
  std::array<uint8_t, 7> FLoginBytes{};      // kept from the login reply
  std::array<uint8_t, 7> FCreationValues{};  // the base attributes a new character starts from
  // The server's number, from the own character's full state (code 30);
  // servers 201..400 do without the dirty-word test, and its band chooses the
  // payment pages.
  int32_t ServerNumber = 0;
  // True when Text holds a word of the dirty-word list.
  bool HasDirtyWord(const std::string& Text) const;

  // -- Names, own values, battle entry and the stage queries (handlers/name_tests.cpp,
  //    own_value_handlers.cpp, battle_entry_handlers.cpp, social_table_handlers.cpp,
  //    app/stage_ctrl_name_prefix.cpp, app/stage_ctrl_equip_effect.cpp)
  // Whether a typed name may name a school, a child, a ship and the like.
  bool IsValidName(const std::string& Name) const;
  // The answers of the rename, school-name and child-name prompts.
  void OnRenameAnswer(bool OK, const std::string& Text);
  void OnSchoolNameAnswer(bool OK, const std::string& Text);
  void OnChildNameAnswer(bool OK, const std::string& Text);
  // The value the child-naming prompt sends back (set by the children messages).
  int16_t FPendingChildValue = 0;
  // The own play time in units of 75 seconds (from the game-clock message).
  int32_t FPlayTime = 0;
  // The server's tick counter: counts up by one per interval from its start
  // value while it runs (on the frame tick).
  bool FTickCounterOn = false;
  int32_t FTickCounterStart = 0;
  uint32_t FTickCounterBase = 0;
  int32_t TickCounterValue() const;
  // One entry of each school item 53818..53842 leaves the bags.
  void RemoveSchoolItems();
  // The skill-learning, shop or synthesis product window is open.
  bool IsBusyWindowOpen() const;
  // The battle start's first step and its window closing.
  void StopWorkForBattle();
  void CloseWindowsForBattle();
  // Item 27173 is worn (1): the battle halves the own fighter's move points;
  // the points from before the halving.
  uint8_t HalvingItemWorn = 0;
  // While set the battle's NPCs take no AI turn.
  uint8_t FNpcAiHold = 0;
  uint8_t SavedMovePoints = 0;
  // The prefix of a man's name, at most 5 bytes and never half a character.
  static void CutNamePrefix(const std::string& Text, std::string& Out);

  // -- The id list the server sets (count and ids): its players get no school
  //    rank title.
  std::vector<int32_t> FListedIds;
  bool IsListedId(int32_t Id) const {
    for (int32_t listed : FListedIds)
      if (listed == Id) return true;
    return false;
  }

  // -- Message 169's talk and state values, the tournament and the sparring
  //    answer (handlers/talk_state_messages.cpp, best_org_messages.cpp,
  //    spar_duel_messages.cpp) ---------------------------------------------------
  // At most this many ids in FListedIds; a further id is a range error.
  static constexpr size_t kListedIdsMax = 200;
  // The two tenth-cost switches: while either is 1 clay figures and unique
  // arts cost a tenth.
  uint8_t SkillCostFlagA = 0;
  uint8_t SkillCostFlagB = 0;
  // Champion-team tournament: teams 1..20 (index 0 is team 1), each a name of
  // at most 8 bytes and members of at most 16 bytes; the prize list, entries
  // 1..600 at indexes 0..599.
  struct TTournamentTeam {
    std::string Name;
    std::array<std::string, 10> Members;
  };
  std::array<TTournamentTeam, 20> TournamentTeams{};
  struct TTournamentPrize {
    uint16_t ItemId = 0;
    uint16_t Count = 0;
    std::string Name;  // GBK, at most 20 bytes
  };
  static constexpr size_t kTournamentPrizes = 600;
  std::vector<TTournamentPrize> TournamentPrizes;
  // The timed sparring invitation's answer: OK, the inviter's id.
  void OnSparInviteAnswer(bool OK, int32_t InviterId);

  // Empties what later messages of one session fill.
  void ClearSessionTables();

  // -- What the code-93 receiver and the handlers ask of the controller ----------
  // Kinds 2 and 5..12 go to the second log (kind 2 as 5); kind 2 also keeps
  // the kill notices in the options' death and kill lists.
  void ShowSystemNotice(uint8_t Kind, const std::string& Text);
  // The large OK/Cancel dialog with the free-PK consent, answered to the
  // command panel; asked once per game stage.
  void AskFreePkConsent();
  bool FFreePkAsked = false;
  // A duel-card question is open (the receiver notes it before asking).
  bool FDuelQuestionOpen = false;
  // Sends the answer to a duel card: 1 accept, 2 refuse (also on the maps
  // that allow no duel, and for the own id while the own figure cannot duel).
  void AnswerDuelCard(bool OK, int32_t Tag);

  // -- Shop, trade, bank, auction and mail answers (handlers/shop_*, trade_*,
  // bank_*, auction_* and mail_handlers.cpp) -----------------------------------
  // An item of a trade offer entered or left (the rest of code 32).
  void HandleTradeItem(TNetCommon_Read& In);
  // The quantity prompt of a storage quote: OK flag and the number typed.
  void OnStorageQuantity(bool OK, int32_t Number);
  // The sect window's question about a letter to all sect members.
  void OnMailAllMembersAnswer(bool OK, int32_t Tag);
  // A battle or an arena match closed the auction window; the next auction
  // result that ends a sale releases the auction record.
  uint8_t FAuctionClosedByBattle = 0;
  // The name (GBK) of the item whose storage fee was quoted last.
  std::string FStorageItemName;

  // Transport events while a connection lives.
  void OnConnected();
  void OnDisconnected();
  void OnSocketError(platform::SocketErrorKind Kind, int& ErrorCode);

  // The resume record: what an automatic reconnection needs. It lives in
  // memory only; the password is kept scrambled (ResumePassword above) and is
  // never logged or written anywhere.
  std::string ResumeAccount;
  std::string ResumeAddress;
  int32_t ResumeRetry = 0;
  // The activity the own character was busy with when the session ended,
  // taken up again by the first world-ready message after the re-login
  // (handlers/resume_actions.cpp).
  struct TResumeItem {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
  };
  struct TResumeRecord {
    // 0 nothing; 1 martial-art practice; 2, 3, 4, 5 cursor or automatic work
    // of the own man's action states 5, 3, 4 and 6; 6 advanced-profession
    // work; 7 alchemy furnace; 8 advanced skill training.
    uint8_t FResumeKind = 0;
    // Bits: 1 and 2 a porter storing in mode 1 or 2; 4 a servant; 8 the owl
    // is out; 16 the study boy.
    uint8_t FResumeExtras = 0;
    uint8_t Param = 0;         // the cursor's work parameter or the advanced-work state
    uint8_t PracticeFlag = 0;  // the practice window was running
    uint16_t CursorValue = 0;  // the cursor's second work value (below 256)
    uint16_t Tool = 0;         // the work tool, or the command panel's work value
    int32_t Item = 0;          // the furnace product, practice item or skill book
    int32_t Mode = 0;          // cursor work mode, furnace value or training value
    uint8_t OwnTarget = 0;     // the work was aimed at the own man
    std::array<TResumeItem, 3> Porter{};
    uint8_t OwlState = 0;
    // The belt layout to restore is the control bar's: the shortcut pages.
  };
  TResumeRecord ResumeRecord;
  // Fills the record from the current state; true when something to resume
  // was recorded.
  bool SaveResumeAction();
  // Forgets the activity: the mode, the own-target flag, the porter entries
  // and the belt table stay.
  void ClearResumeAction();
  void RestoreBelt();
  // The first free bag entry of the item (an unknown item is a range error)
  // goes onto the belt.
  void RestoreBeltItem(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  // The saved work values back into the own character.
  void RestoreRoleWork();
  // The own automatic work, kept to take it up again after a reconnection.
  struct TResumeWork {
    uint8_t Type = 0;  // the automatic work type, 0 none
    uint16_t X = 0, Y = 0;
    uint8_t Target = 0;
    int32_t Slot = 0;
    uint8_t RefillMode = 0;
    uint16_t ToolId = 0;
    uint16_t MaterialId = 0;
  };
  TResumeWork ResumeWork;
  // The auto-login password's scrambling (its own inverse).
  static std::string ScramblePassword(const std::string& Text);

  uint32_t AddressReportTick = 0;
  bool AddressReported = false;
  uint32_t ConnectStartTick = 0;
  bool Kicked = false;
  bool ConnectFailShown = false;
  bool Connecting = false;
  // Set by a login answer bound for the game: the login stage then frees its
  // backdrop as it ends (a new character's stage draws the same picture).
  bool KeepBackdrop = false;
  // Item rules: the drop lock (event 71: 1 sets, 2 clears), a contest running
  // (no drops) and the card exchange accepted.
  uint8_t FDropLock = 0;
  uint8_t FContestRunning = 0;
  // The own headquarters has its first or its second upgrade building
  // (non-zero); the siege objects of battle kinds 5 and 15 grow with them.
  std::array<uint8_t, 2> FHqUpgradeBuildings{};
  // A jade item's effect runs (items 48034, 48037, 58636, 63064 wait for it).
  uint8_t FJadeFlag = 0;
  // Set after a sparring, team-challenge or duel-card request went out (from
  // the command panel's pick, the message log's menu or the invitation by
  // name) while its waiting dialog is up; the first answer (code 169,
  // sub-codes 34 and 36) or the start of a sparring battle ends the wait.
  uint8_t FChallengePending = 0;
  // True once QuitGame or ExitGame ran (the program is ending).
  bool Quitting() const { return FQuitting; }
  // The colour-ball card trade mode: 1 from an agreed exchange until the
  // trade window closes; while it is set the card list fills the trade
  // window, otherwise the gift window.
  uint8_t FCardExchange = 0;
  // The own pet shark's 74-byte record (name, stats, satiety, kind, training,
  // points, feed counters and three dates) and the game-point mall's three
  // featured item ids (0 none), both kept by message 172.
  std::array<uint8_t, 74> PetSharkRecord{};
  // Where the record keeps the shark's id (int32, 0 = no shark; the four
  // bytes between the name and the stats) and its satiety.
  static constexpr size_t kPetSharkIdAt = 17, kPetSharkSatietyAt = 25;
  int32_t PetSharkId() const {
    const auto* b = PetSharkRecord.data() + kPetSharkIdAt;
    return static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24);
  }
  uint8_t PetSharkSatiety() const { return PetSharkRecord[kPetSharkSatietyAt]; }
  std::array<uint16_t, 3> FMallFeaturedItems{};
  // The master who offered to take the own character (message 185/17).
  int32_t FPendingMasterId = 0;
  std::string FPendingMasterName;  // GBK
  // The school's ten features (185/28) and whether they were sent.
  std::array<int16_t, 10> FSchoolFeatures{};
  uint8_t FSchoolFeaturesKnown = 0;
  // The player whose pair-bond invitation is being asked; its answer names him.
  int32_t FPairBondInviter = 0;
  void OnPairBondAnswer(bool Ok);
  bool ReadyToDraw = false;
  bool ResumeQuitStarted = false;
  std::string SecondCode;
  std::string Password;
  std::string NewPassword;
  uint8_t Stage = 0;
  uint8_t NextStage = 0;
  std::unique_ptr<Tvr_PlainPic> BackgroundSurface;
  std::string GatewayAddress;
  int32_t GatewayPort = 0;
  int32_t ErrorCount = 0;
  // The player confirmed quitting in the system menu; Alt+F4 was pressed
  // (its quit keeps no resume record).
  bool QuitRequested = false;
  bool QuickQuit = false;
  bool SwitchPending = false;
  // The login form of stage 1 (owned here while the stage lasts).
  Tvr_LoginForm* LoginForm = nullptr;

  // The main form's input pointers (bound by Start); an unset one is not called.
  TInputHooks Input;

  // The end-of-game message box: shows Text and runs OkAction once it is
  // answered. Replaceable (tests record instead of showing).
  std::function<void(const std::string& Text, const std::function<void()>& OkAction)> ShowEndMessage;

  // ===========================================================================
  // Men, items, chat, session end and world ready (handlers/men_handlers.cpp,
  // item_handlers.cpp, chat_handlers.cpp, session_handlers.cpp,
  // stage_event_bits.cpp).
  // ===========================================================================

  // -- Event flags, event entries and the card bit tables ----------------------
  // The server sends these raw: number n (from 1) is bit n mod 8 of byte
  // (n - 1) div 8. Number 0 is a range error in every test and set; numbers
  // past a table test false and set nothing.
  struct TStageEventEntry {
    uint8_t Key = 0;
    uint16_t Value = 0;
  };
  std::array<uint8_t, 5> StageEventFlagSet{};     // flags 1..40
  std::array<uint8_t, 800> CollectionCardBits{};  // cards 1..6400
  std::array<uint8_t, 50> CardSetRewardBits{};    // card sets 1..400
  std::array<TStageEventEntry, 5> StageEventEntries{};
  bool TestEventFlag(uint16_t N) const;
  void SetEventFlag(uint16_t N, bool On);
  // The first entry with the key (a copy); all zeros when none has it.
  TStageEventEntry GetEventEntry(uint8_t Key) const;
  bool HasCollectionCard(uint16_t N) const;
  void SetCollectionCard(uint16_t N, bool On);
  bool IsCardSetRewarded(uint16_t N) const;
  void SetCardSetRewarded(uint16_t N, bool On);
  static uint8_t BitMask(bool On, uint8_t K);

  // -- Chat and server notices ---------------------------------------------------
  // Kind 1..13 of code 20 (and of the code-93 receiver, with both values 0).
  // Kind 4 stores the builder value (must not be negative), ages the own
  // perishable items by the decay amount and may open the daily reward window.
  void ShowSystemNotice(uint8_t Kind, const std::string& Text, int32_t DecayAmount, int32_t BuilderValue);
  std::string FServerTimeText;  // the server's time from its system message
  bool FSaving = false;         // the server is saving ("系统存档中")

  // -- Other men: their records, views and walks ----------------------------------------
  // Set by the map change: the world-ready message rebuilds the travelling groups.
  bool FRegroup = false;

  // -- Session end and world ready ---------------------------------------------------
  // The own man's id (slot 0), else the own character's id from the login.
  int32_t OwnManId() const;
  // World-ready steps 7 and 8: the recorded activity taken up again.
  void ResumeRecordedActivity();

  // -- Champion statues and map 2885's figure choice (map NPCs) --------------------
  // Three champion records: a name (GBK, at most 19 bytes) and a state 0..2.
  struct TStatueRecord {
    std::string Name;
    uint8_t State = 0;
  };
  std::array<TStatueRecord, 3> FStatueRecords{};
  // -- Service and self-made art messages (handlers/service_*.cpp, skill_creation_*.cpp) --
  // The five-element inner pill (29 bytes) and the rank statues' record (135
  // bytes) as the server sent them.
  std::array<uint8_t, 29> FInnerPill{};
  std::array<uint8_t, 135> FRankRecord{};
  // The practice a reconnection takes up again with the first page of the
  // self-made skill list: kind 1 = practice (handed over from the resume
  // record), the extras' bits (any of 0x16: hire the study boy again), the
  // automatic 精 switch, and the list's first row and the point of the last
  // practice click, which is repeated.
  uint8_t FPracticeKind = 0;
  uint8_t FPracticeOptions = 0;
  uint8_t FResumeAutoJing = 0;
  int32_t FResumeTop = 0;
  int32_t FResumeX = 0;
  int32_t FResumeY = 0;
  // True while the game-master information switch is on and the man (0: the
  // own man) is one of the game masters' figures 1069, 1050, 1051 or 1052
  // (stage_ctrl_gm_info.cpp).
  static bool IsGmInfoMap(int32_t Id);

 private:
  // The 16-bit word at At of a table record, low byte first.
  template <size_t B>
  static uint16_t TableWord(const std::array<uint8_t, B>& R, size_t At) {
    return static_cast<uint16_t>(R[At] | R[At + 1] << 8);
  }
  // The windows of the stages (stage_ctrl_windows.cpp).
  void SetUpLoginWindows();
  void FreeLoginWindows();
  void SetUpNewRoleWindows();
  void FreeNewRoleWindows();
  void SetUpGameWindows();
  void FreeGameWindows();
  void FreeRemainingGameObjects();
  // Which of the stages' windows this controller made (and so frees): the
  // globals may hold windows others made.
  enum : uint8_t { kLoginWindows = 1, kNewRoleWindows = 2, kGameWindows = 4, kGameObjects = 8 };
  uint8_t FWindowsMade = 0;
  // The stage's part of the frame's logic and drawing in the game.
  void UpdateGame();
  void DrawGame();
  // The scene's overlay drawn on a layer of its own and laid over the frame.
  void DrawSceneOverlayLayer(int32_t Rows);
  // Binds what the window manager, the dialogs and the code-93 receiver ask
  // of the game (stage_ctrl_bridge.cpp).
  void BindGameHooks();
  void UnbindGameHooks();
  void BindCode93Hooks();
  void UnbindCode93Hooks();
  bool FCode93Bound = false;
  std::unique_ptr<Tvr_InputWorld> FInputWorld;
  void ShowQuitMessage(const std::string& Text);
  // The login reply's refusals and the messages of the login and password
  // replies whose OK runs OnClose (handlers/login_handlers.cpp).
  void RefuseLogin(uint8_t Reason);
  void ShowLoginMessage(const std::string& Text, const std::function<void()>& OnClose);
  void SetServerKind(uint8_t Kind, bool ForCreation);
  bool AutoQuitHolds();
  void EnterStageSwallowed();
  void UpdateStage();
  // Set once QuitGame or ExitGame ran: the disconnect they cause ends nothing more.
  bool FQuitting = false;
  void DispatchCode151(const std::string& payload);

  std::unique_ptr<Tvr_Commute> FCommute;
  // Server messages and requests that ended in an exception (logged, bounded).
  TFaultLog FFaults;
};

// Handlers that are procedures of the controller's unit: the controller first.
void HandleOrgDisbanded(Tvr_StageCtrl& controller, const std::string& payload);            // 133
// Code 50, sub-codes 3..11 in a battle and 10, 11 at any time.
void HandleBattleSkillState(Tvr_StageCtrl& controller, const std::string& payload);
void HandleManItemEffect(Tvr_StageCtrl& controller, const std::string& payload);           // 158
void HandlePrisonMessage(Tvr_StageCtrl& controller, const std::string& payload);           // 175
void HandlePetAndMercenaryMessage(Tvr_StageCtrl& controller, const std::string& payload);  // 183
void HandleLeisureMessage(Tvr_StageCtrl& controller, const std::string& payload);          // 184
void HandleFurnitureMessage(Tvr_StageCtrl& controller, const std::string& payload);        // 187
void HandleLandHouseMessage(Tvr_StageCtrl& controller, const std::string& payload);        // 188
void HandleServiceMessage(Tvr_StageCtrl& controller, const std::string& payload);          // 189
void HandleHeadquartersMessage(Tvr_StageCtrl& controller, const std::string& payload);     // 194
void HandleServiceChatLine(Tvr_StageCtrl& controller, const std::string& payload);         // 199
// Code 151, first payload byte 11..30 and 31..50.
void HandleColorBallCard(Tvr_StageCtrl& controller, const std::string& payload);
void HandleColorBallNumbers(Tvr_StageCtrl& controller, const std::string& payload);
// Receivers that take the payload alone (code 93 has its own receiver, code93::ReceiveServerCode93).
void HandleArenaMessage(const std::string& payload);  // 252

// The stage controller.
extern Tvr_StageCtrl* vr_StageCtrl;

// Picture numbers of the two stall pictures, looked up when the game stage
// begins (-1 before).
extern int32_t VendorPic03;
extern int32_t VendorPic04;

// Closes the main form: the program ends after the current frame.
void CloseMainForm();
