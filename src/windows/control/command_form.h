#pragma once
// The command panel: six tabs of command pictures (chat, fights and team,
// inner force, emotes, organisation, account and services) in a grid of 8
// columns and 4 rows with a scroll bar. A left click on a cell hides the
// panel and, six frames later, runs the command through DoCommand; a
// right-button drag carries the command onto a tag of the control bar.
//
// The panel is created once with the game stage and kept in vr_CommandForm.
// It also keeps the working state of the commands: the map-click picks and
// the answers of the questions the commands ask live here, so the other
// windows and the dispatcher reach them through the global.
//
// The dispatcher and its common checks are in command_dispatch.cpp, the chat
// channel, list and emote commands in command_channel.cpp, the grid and the
// tags' drag in command_panel.cpp. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/vq_time.h"
#include "data/closed_maps.h"
#include "ui/form.h"

class Tvr_CloseButton;
class Tvr_CommandButton;
class Tvr_ScrollBar;
class Tvr_TabButton;
class TMarn_Form;

class Tvr_CommandForm : public Tvr_Form {
 public:
  // -- The grid --------------------------------------------------------------------------
  static constexpr int32_t kTabCount = 6;
  static constexpr int32_t kColumns = 8;
  static constexpr int32_t kRows = 4;
  static constexpr int32_t kButtonCount = kColumns * kRows;
  // The most commands a tab holds (tab 2).
  static constexpr int32_t kMostCommands = 31;
  // Commands per tab; tab 1 has its thirteenth (1012) only in extended mode.
  static constexpr std::array<int32_t, kTabCount> kCommandCounts = {13, 31, 12, 26, 29, 25};
  // The thousands of the command ids of tabs 1..6.
  static constexpr std::array<int32_t, kTabCount> kTabThousands = {1000, 2000, 3000, 4000, 5000, 8000};
  // The frames between a click on a cell and its dispatch.
  static constexpr int32_t kClickFrames = 6;

  // 523 x 458 at (150, 30) on "frm001"; hidden, tab 1 selected; every
  // picture looked up once by name.
  Tvr_CommandForm();
  ~Tvr_CommandForm() override;

  // The number of commands tab 1..6 offers now (0 for another tab).
  static int32_t TabCommandCount(int32_t Tab);
  // Picture of cell Index of tab 1..6; -1 beyond the tab's commands.
  int32_t CellPicture(int32_t Tab, int32_t Index) const;
  // Tab thousands + Index; -1 beyond the tab's commands.
  int32_t CellCommandId(int32_t Tab, int32_t Index) const;
  // The name of the cell (GBK; the hint text); empty beyond the tab's names.
  static std::string CellName(int32_t Tab, int32_t Index);
  // The name of a command id by its thousands (1, 2, 3, 4, 5 or 8) and
  // position; empty for anything else (the tags' hint).
  static std::string CommandName(int32_t CommandId);
  // The tab 1..6 of a command id's thousands (8 is tab 6); 0 for none.
  static int32_t TabOfCommand(int32_t CommandId);

  // The first visible row of the selected tab.
  int32_t FirstRow() const;
  // A click on the button of (Column, Row): the command is run six frames later.
  void CellClick(int32_t Column, int32_t Row);
  // A dragged command let go over Target: a tag takes it (and the settings'
  // current tag page), anything else puts it into the bar's first free tag.
  void CellDropped(Tvr_CommandButton* Source, Tvr_GrBasic* Target);
  // A tab button wrote its id into Id: that tab becomes the selected one.
  void TabClick();
  // The scroll bar moved: its position is the selected tab's first row.
  void ScrollChanged();
  void Draw() override;
  // The countdown of a click, the background, the tabs (the selected last),
  // the cells, the scroll bar and the close button.
  void Paint(Tvr_MenuHandler& Manager) override;

  // -- The dispatcher (command_dispatch.cpp) ---------------------------------------------
  // Runs command Id: its action number, the common checks, then the action.
  void DoCommand(int32_t CommandId);
  // The action number of a command id; -1 for a position beyond its tab's
  // table (no command). 1324 runs as 3003.
  static int32_t ActionOfCommand(int32_t CommandId);
  // Runs action A after the common checks (step 19 of DoCommand).
  void RunAction(int32_t A);
  // The map lists of the actions (the closed maps are IsClosedMap of
  // data/closed_maps.h).
  static bool IsTournamentMap(int32_t MapId);
  // ExtraMaps adds 2885 and 9141 for the actions that count them.
  static bool IsHeadquartersMap(int32_t MapId, bool ExtraMaps = false);
  static bool IsHomeMap(int32_t MapId);
  static bool IsNoPrivateFightMap(int32_t MapId);
  // The own man's id lies in 71..400 (a staff man).
  static bool IsStaffMan();
  // The own character's id lies in 100..300 (a staff role).
  static bool IsStaffRole();
  // The conventions of the actions.
  // Target pick: cursor kind Kind, and the next map click calls Handler.
  static void TargetPick(int32_t Kind, std::function<void(int32_t Button, uint32_t Shift)> Handler);
  // Cursor from file: File (a name under the data root) into cursor slot
  // Slot, then that kind.
  static void CursorFromFile(const std::string& File, int32_t Slot);
  // Action mode: the next map click performs the pending scene action.
  static void ArmActionMode();
  // The shared choice window, as the actions fill it: bounds, background
  // picture, title, lines and the choice handler; every display value the
  // caller does not set keeps what the window's previous user left.
  struct TChoiceWindow {
    std::string Picture;
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    std::string Title;               // GBK
    std::vector<std::string> Lines;  // GBK
    std::function<void(int32_t Line)> OnChoose;
    uint8_t Mode = 1;  // 1 text with clickable lines, 2 list
    // Runs on the window after the lines, before it shows: lines a list
    // adds itself and the display values the caller sets.
    std::function<void(TMarn_Form& Window)> Setup;
  };
  static void ShowChoiceWindow(const TChoiceWindow& Choice);
  // Create once: a window kept in Global is made and registered only while
  // Global is empty.
  template <class T>
  static T* CreateOnce(T*& Global);
  // Registers a window the actions made with the window manager.
  static void RegisterWindow(Tvr_GrBasic* Form);

  // -- The families of actions -------------------------------------------------------------
  // Talk channels, lists and emotes: 1000..1012 and 4000..4025
  // (command_channel.cpp).
  void DoChannelAction(int32_t A);
  // The channel switch of 1010.
  void SwitchChannel();
  // Channel Channel on the first of the ship panel, the ship-part stock
  // window (unless Broadcast) and the visible control bar.
  static void ChooseChannel(int32_t Channel, bool Broadcast = false);
  // The next channel after Current whose switch flag is set (after 7 comes
  // 0); Current when no other is set within eight candidates.
  static int32_t NextSwitchChannel(int32_t Current);
  // Companions, services and home: 2015, 2017..2020, 2022..2025, 2027 and
  // 2033..2037 (command_form_companion.cpp).
  void DoCompanionAction(int32_t A);
  // The map-edge test of 2027: at least 150 pixels from every edge of the map.
  static bool FarFromMapEdges();
  // Inner force and martial arts: 3000..3011 (command_form_inner_force.cpp).
  void DoInnerForceAction(int32_t A);
  // The castration of 3011: at once with the simplified display, else after
  // the frame animation.
  void StartCastration();
  // Organisation business: 5000..5028 (command_form_org.cpp).
  void DoOrganisationAction(int32_t A);
  // The headquarters slot search of 5028: the first of the eight slots held
  // by the own organisation, -1 when none.
  static int32_t OwnHeadquartersSlot();
  // The dissolve password typed into the prompt's masked editor.
  void DissolvePasswordEntered(bool OK, const std::string& Password);
  // System, trade and account: 8000..8037 (command_form_system.cpp).
  void DoSystemAction(int32_t A);
  // The parts of 8019, 8032, 8033, 8034 and 8037.
  void OpenServiceMail();
  void ShowTipsList();
  void SwitchCharacterSet();
  void ShowLightEffectList();
  void ShowTimedEffectList();
  // The tips of "dat\tip.dat" into FTips while FTips is empty (only the
  // records the file holds); the number of tips held (0 without the file).
  int32_t LoadTips();
  // A tip's line picked: an open tip page closes; a tip with a text opens
  // it in a new page window.
  void TipChoose(int32_t Index);
  // A line of the coin exchange list picked: asks how many to exchange, up
  // to what the points, the bag room and the load allow.
  void CoinExchangeChoose(int32_t Index);

  // -- The panel's fields ------------------------------------------------------------------
  // The selected tab is the form's Id (1..6).
  // The emote the emote pick shows (0..25).
  uint8_t FEmoteNo = 0;
  // Frames left before the clicked command runs (0: none waits), and its id,
  // the pending command (cursor kind 78 sends it as 148/3 and clears it).
  int32_t FClickCount = 0;
  int32_t FPendingId = 0;
  // The window manager's frame count when the panel was last painted (or clicked).
  uint32_t FClickPaintedAt = 0;
  // What the picks and questions of the commands remember between the click
  // or the prompt and the follow-up: the man slot and the player id of the
  // target, the item-window flag (escort jobs clear it while they run; the
  // items button tests it), the firework-letter text, the organisation
  // request pending, the item byte, the weapon class (11..15) of a pending
  // self-made martial art and the challenge kind, the item id and value, the
  // NPC code (also of the NPC whose service the panel acts for: bids, record
  // arts) and map code, the player's name, the other organisation's name
  // and the last auction item name (texts GBK).
  int32_t FManSlot = 0;
  int32_t FPlayerId = 0;
  uint8_t FItemWindowFlag = 1;
  std::string FFireworkText;
  uint8_t FOrgRequestFlag = 0;
  uint8_t FItemByte = 0;
  uint8_t FChallengeKind = 0;
  uint16_t FItemId = 0;
  uint16_t FItemValue = 0;
  // The placed map object a follow-up acts on (the work area whose workers
  // were asked for, the campfire whose grill was asked to open).
  int32_t FChosenObject = 0;
  // The NPC picked for an intimidation (its code and map code): a failed
  // intimidation starts the battle against it.
  uint16_t FNpcCode = 0;
  uint16_t FMapCode = 0;
  // The NPC-table number of the NPC last talked to (the siege talk, the bid
  // list): the NPC talk window speaks as that NPC.
  uint16_t FCurrentNpc = 0;
  std::string FPlayerName;
  std::string FOrgName;
  std::string FAuctionItemName;
  // The name sent to the server's refusal list and the row asked to be
  // removed from it, while the server's answer is out (name-list window).
  std::string FPendingListName;
  int32_t FPendingListIndex = 0;
  // Ticks of the last help call (2002) and of the last organisation query
  // (5002, 5019, 5021, 5022, 5024); both the creation tick at first.
  uint32_t FHelpTick = 0;
  uint32_t FOrgQueryTick = 0;
  // The headquarters arrangement was asked with the arrangement cursor in
  // action mode; the server's answer (code 180/5) ends the wait.
  uint8_t FHqArrangeAsked = 0;
  // The tips (559-byte records), loaded once by 8032.
  std::vector<std::string> FTips;
  // Set by 8019: the next mail goes to the customer service.
  uint8_t FServiceMailFlag = 0;
  // The action number the last command ran after the common checks (0 none yet).
  int32_t FLastAction = 0;
  // The house-tax item was used from the bag: the housing menu's house tax
  // is paid with it. The menu clears it when it closes.
  uint8_t FHouseTaxItem = 0;

  // -- Children and pictures --------------------------------------------------------------------
  Tvr_ScrollBar* FScrollBar = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  // Picture of every command by tab (index tab - 1) and cell; -1 beyond the tab's commands.
  std::array<std::array<int32_t, kMostCommands>, kTabCount> FCellPics{};
  std::array<int32_t, kTabCount> FFirstRows{};
  std::array<int32_t, kTabCount> FMaxRows = {0, 1, 0, 0, 0, 0};
  std::array<Tvr_TabButton*, kTabCount> FTabButtons{};
  // Column-major: button 4 * column + row.
  std::array<Tvr_CommandButton*, kButtonCount> FButtons{};

  // -- State other windows keep in the panel ------------------------------------------------
  // What the panel waits for after a command that needs an answer; 0 = nothing.
  int32_t FWaitKind = 0;
  // Set while the player studies martial arts from a fellow-sect master;
  // the learning rules are then the master's business.
  bool FMasterStudy = false;

  // Set while the player looks at a master's teaching, the first by looking a
  // master up, the second by the master's offer of message 185: teaching
  // lists go to the master view. Both end with that view, and every command
  // that gets through the place checks clears both, so the teaching replies
  // go to the own teaching again.
  uint8_t FMasterView1 = 0, FMasterView2 = 0;
  // 1 while the own man's name stands among the wedding hall's booked
  // couples (the booking table sets it whenever it shows bookings).
  uint8_t FWeddingBooked = 0;
  // The sea's pending value: the hull kind the new-ship order bought or the
  // own man id of the rebuild choice; the shipyard reads and clears it.
  int32_t FPendingValue = 0;
  // The last sea-zone facility list the server sent (uint16 count, 9-byte
  // records) and whether a list was loaded into the ship world.
  std::string FSeaZoneList;
  uint8_t FSeaZoneListLoaded = 0;
  // While the quick point-removal state (FQuickPointState) or the
  // proficiency doubling lasts, the message log reminds of it once a minute
  // on this timer.
  TvqTime FReminderTimer;

  // What a list or name prompt answers next: 1 warn a sect member, 2 withdraw
  // a warning, 3 title a disciple, 4 name a successor (a name prompt); 111 and
  // 112 the school member and apprentice lists. 0 nothing.
  int32_t FPendingMode = 0;
  // The school window's page the player last clicked on (1..3); the school
  // status opens in the head's layout only from page 1.
  uint8_t FLastSectPage = 0;
  // What the guide's closing message leads to: 1 taking apprentices, 2
  // becoming an apprentice, 3 the sect command window; 0 nothing.
  uint8_t FGuideFollowUp = 0;
  // Commands 3012, 3014 and 3017: the guide pages, then follow-up Kind.
  void OpenGuide(uint8_t Kind);
  // Commands 3012..3018: the guides, the master's menu (3013), the pick of
  // the teacher to learn from (3015), the master query menu (3016) and the
  // list of founded sects to invite to a merge (3018).
  void DoMasterAction(int32_t A);
  // The guide's closing message was confirmed: runs FGuideFollowUp.
  void OpenGuideFollowUp();

  // The greeting to the master when he comes near: set once it was shown
  // (the man table's view pass then stops looking for him).
  uint8_t FNearEmoteDone = 0;
  // The master's and apprentices' commands: the action the apprentice list
  // performs (1 expel, 2 warn, 3 withdraw the warning), the player a master
  // query named and the teacher the learning pick chose; the server's answers
  // read them.
  uint8_t FApprenticeAction = 0;
  int32_t FQueriedPlayerId = 0;
  int32_t FTeacherId = 0;
  // The guns the gun command listed, in line order, with the bullets each holds.
  struct TGunEntry {
    std::string Name;   // GBK
    std::string Range;  // "3X3", "6X6", "9X9", "1X1" or "12X12"
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
    int32_t LoadedBullets = 0;
    // The bullets the gun holds, those remaining and the room left.
    uint8_t Capacity = 0;
    uint8_t Remaining = 0;
    uint8_t Free = 0;
  };
  std::vector<TGunEntry> FGunList;
  // The gun the bullet window works on: 1-based place in FGunList, 0 none.
  int32_t FChosenGun = 0;
  // -- Self-made martial arts (code 182) ------------------------------------------
  // FWugonSet: the set (1..3) being built; after the self-challenge answer the
  // weapon class of the challenge (an item id div 1000; 18 = bare hands),
  // which the equipment rules of that battle read. FWugonBaseLevel: the
  // level of the weapon basic skill tested by the builder; for light editing
  // the id of the self-made art. FWugonKind: the weapon kind of a combined
  // build; FWugonPartner: the accepted partner's man id; FWugonInviting: an
  // invitation waits for its answer. (The sea headquarters answer is
  // FSeaWarFlag.)
  int32_t FWugonSet = 0;
  int32_t FWugonBaseLevel = 0;
  uint8_t FWugonKind = 0;
  int32_t FWugonPartner = 0;
  uint8_t FWugonInviting = 0;
  // The map events' flags of the event NPC kinds 60913, 60916, 60935, 60967,
  // 60983 and 38414, in this order (not 0: shown).
  std::array<uint8_t, 6> FEventNpcFlags{};

  // The game-hall flag; set when the player started a stage mini-game
  // himself. (The item a command waits to use, 58204 the inn item, is FItemId
  // with FItemByte.)
  uint8_t FGameHall = 0;
  uint8_t FOwnStart = 0;
  // True for the maps of the jails, where most commands and the public chat
  // channels are refused.
  static bool IsJailMap(int32_t MapId);

  // The value of the advanced-profession work the panel started (the work
  // tool it names); kept across a reconnection.
  // The resumption after a reconnection restores it.
  uint16_t FWorkValue = 0;

  // Set while the sea headquarters war runs: the server's sea headquarters
  // answer (code 182/20) sets it with 1 and clears it with any other value.
  // The war entry, the refusal of the plain headquarters entry (158/70), the
  // ship rules of the sea-zone map and the sea editing's cancel in the map
  // drawing read it.
  uint8_t FSeaWarFlag = 0;

  // -- What item use keeps on the panel for a later answer ---------------------------
  // (The item it remembers is FItemId, FItemValue and FItemByte.) The bag-3
  // entry index kept for the confirmations (-1 none).
  int32_t FHeldEntry = -1;
  // The quick point-removal state of the pills 28165, 28201 and 63555: on,
  // its start tick, the pill and the points it removes.
  uint8_t FQuickPointState = 0;
  uint32_t FQuickPointStart = 0;
  uint16_t FQuickPointItem = 0;
  int32_t FQuickPointAmount = 0;
  // The start tick of the proficiency-bonus pills.
  uint32_t FProficiencyStart = 0;
  // The advanced double work of tools 45416 and 45436.
  uint8_t FDoubleWork = 0;

  // -- What the leisure messages keep on the panel ------------------------------
  // The own character's disguise look and its flag (codes 184/150 and 181);
  // a change of map gives the new own man that look again. The tick the study
  // cursor started and the game the hall lobby is titled by.
  uint16_t FOwnDisguiseLook = 0;
  uint8_t FOwnDisguise = 0;
  uint32_t FStudyStart = 0;
  int32_t FHallGame = 0;

  // -- Map-click picks (command_form_targets*.cpp) --------------------------------------
  // Every pick runs on the map click that follows the arming of the cursor;
  // the clicked man, NPC or map point is what lies under the mouse then.
  // The emote pick's click: emote EmoteId (0..27) at the clicked man (or at
  // nobody), shown at once unless aimed at the own man, and request 17 with
  // the men in view.
  void PerformEmote(int32_t EmoteId);
  // The fight pick of the cursor's kind: 1 challenge, 2 attack, 6 join, 12
  // watch, 31 many-sided join.
  void PickByCursorKind(int32_t Button, uint32_t Shift);
  void AttackTarget(int32_t Button, uint32_t Shift);
  // The answers of the attack questions (the tag is the target id, or the
  // NPC's map code).
  void ConfirmAttackPlayer(bool OK, int32_t TargetId);
  void ConfirmAttackSchoolNpc(bool OK, int32_t MapCode);
  void ChallengeTarget(int32_t Button, uint32_t Shift);
  void JoinBattleTarget(int32_t Button, uint32_t Shift);
  void JoinManySidedTarget(int32_t Button, uint32_t Shift);
  void WatchBattleTarget(int32_t Button, uint32_t Shift);
  void SparTarget(int32_t Button, uint32_t Shift);
  void CatchPublicEnemy(int32_t Button, uint32_t Shift);
  // The server agreed to the catch: the remembered man is fought.
  void CatchPublicEnemyBattle();
  // The jail list allows a break-out: the NPC under the mouse is fought.
  void BreakOutBattle();
  void EvaluateTarget(int32_t Button, uint32_t Shift);
  void IntimidateTarget(int32_t Button, uint32_t Shift);
  void BegTarget(int32_t Button, uint32_t Shift);
  void AlmsTarget(int32_t Button, uint32_t Shift);
  void RecruitTarget(int32_t Button, uint32_t Shift);
  void ExpelTarget(int32_t Button, uint32_t Shift);
  void SafeTradeTarget(int32_t Button, uint32_t Shift);
  void FuseTarget(int32_t Button, uint32_t Shift);
  void RemoveTalismanTarget(int32_t Button, uint32_t Shift);
  void RemoveDeepTalismanTarget(int32_t Button, uint32_t Shift);
  void PickMarriagePartner(int32_t Button, uint32_t Shift);
  void PickPlayerForScene(int32_t Button, uint32_t Shift);
  // The love message (cursor kind 61) and the gift of items 23045/23046
  // (cursor kind 101).
  void SendLoveMessage(int32_t Button, uint32_t Shift);
  void OfferItemTarget(int32_t Button, uint32_t Shift);
  // Ends the own man's action: request [163][11] and a reset cursor.
  void StopOwnAction();
  // The meat-roasting pick: the click on the campfire does the work.
  void NoAction(int32_t /*Button*/, uint32_t /*Shift*/) {}
  // Objects placed on the map at the clicked point (the snowman and the sand
  // castle get the screen point the cursor was clicked at).
  void LightFire(int32_t Button, uint32_t Shift);
  void PlantPumpkin(int32_t Button, uint32_t Shift);
  void PlantTree(int32_t Button, uint32_t Shift);
  void BuildSnowman(int32_t X, int32_t Y);
  void BuildSandCastle(int32_t X, int32_t Y);
  // A firework of item ItemId (37007..37015) at the mouse point or over the own man.
  void FireworkAt(uint16_t ItemId, uint16_t Value, uint8_t Arg);
  // The battle start of a pick: the own man stops, the cursor resets, the
  // start record takes A..E (A, B, C, D, E in the table's order) and the
  // battle request goes out with Target and Second.
  void StartBattle(int32_t Target, uint8_t A, uint8_t B, uint8_t C, uint8_t D, uint8_t E, int32_t Second);

  // -- Answers of the questions and prompts (command_form_answers*.cpp) ---------------
  // Not empty and no byte up to 32 outside double-byte characters.
  static bool HasNoBlanks(const std::string& Text);
  // Weapon kind 1..5 of the item record gives 11..15; anything else 0.
  static int32_t WeaponClassOfItem(int32_t ItemId);
  // A bag entry holds the wedding invitation (item 40386).
  static bool HasWeddingInvitation();
  // Slot of the first item record named Name exactly; -1 when none.
  static int32_t FindItemByName(const std::string& Name);
  // The refusal code (1..6) of the first requirement of set 1..3 that the
  // own character misses; 0 when all are met (or for another set).
  static int32_t CheckWugonSet(int32_t Set);
  // Puts the kept auction item name on top of the look-up history file
  // unless the file holds it already (letters compared without case).
  void RememberLookUpItem();

  void TeamNameEntered(bool OK, const std::string& Name);
  void AnswerTeamInvite(bool OK, int32_t InviterId);
  // The answer to a challenge of message 50 (request 49).
  static void AnswerChallenge(bool OK, int32_t ChallengerId);
  void ConfirmDismissLeader(bool OK, int32_t Tag);
  void ConfirmMailAll(bool OK, int32_t Tag);
  void DeclareWarEntered(bool OK, const std::string& Name);
  void AskAidEntered(bool OK, const std::string& Name);
  void ProposePeaceEntered(bool OK, const std::string& Name);
  void ProposeAllianceEntered(bool OK, const std::string& Name);
  void EndAllianceEntered(bool OK, const std::string& Name);
  // Kind 1..4: war, aid, peace, alliance asked by the organisation in FOrgName.
  void AnswerOrgRelation(bool OK, int32_t Kind);
  void FreePkConsentAnswer(bool OK, int32_t Tag);
  void DivorceAnswer(bool OK, int32_t Tag);
  void PaidDivorceAnswer(bool OK, int32_t Tag);
  void AnswerDivorceRequest(bool OK, int32_t SpouseId);
  void DieForLoveAnswer(bool OK, int32_t Tag);
  void AnswerPairPracticeInvite(bool OK, int32_t InviterId);
  void BuyBlastBoatAnswer(bool OK, int32_t Tag);
  void RecordAnswer(bool OK, int32_t Tag);
  void CancelFusionAnswer(bool OK, int32_t Tag);
  void CastrationAnswer(bool OK, int32_t Tag);
  void DollCartAnswer(bool OK, int32_t Tag);
  void FireworkTextEntered(bool OK, const std::string& Text);
  void WishEntered(bool OK, const std::string& Text);
  void HuntTargetEntered(bool OK, const std::string& Name);
  void NicknameEntered(bool OK, const std::string& Text);
  void RenameEntered(bool OK, const std::string& Text);
  void AuthoriseRemainsEntered(bool OK, const std::string& Name);
  void AuctionQueryEntered(bool OK, const std::string& Text);
  void SectTitleNameEntered(bool OK, const std::string& Name);
  void SectTitleEntered(bool OK, const std::string& Title);
  void SectWarnEntered(bool OK, const std::string& Name);
  void SectUnwarnEntered(bool OK, const std::string& Name);
  void SectSuccessorEntered(bool OK, const std::string& Name);
  void ConfirmSectSuccessor(bool OK, int32_t Tag);
  // The end of the founding countdown: sect command 33, the dialog hidden.
  void FoundingWaitDone(bool OK, int32_t Tag);
  // Source: the weapon family of the art (0..4, 11 bare hands).
  void SelfChallengeAnswer(bool OK, int32_t Source);
  // The close of message 54's deletion notice: the connection and the game end.
  static void DeleteRoleDone();

  // -- Duels, teams and sparring (command_form_fight*.cpp) ------------------------------
  // Runs fight and team action A (2000..2016) after the dispatch's common checks.
  void DoFightTeamAction(int32_t A);
  // The help call (2002): the men in view, request 109, the tick kept.
  void CallForHelpInView();
  // The sparring way picked in the choice window: 1 arms the cursor's spar
  // pick (the name prompt of way 2 is SparWayChoose's).
  void SparWayChosen(int32_t Line);
  // The spar kind waiting for its answer: 0 single, 1 group.
  uint8_t FPendingSparKind = 0;
  // -- Set by message 169: the three arts the third-rebirth auto-practice
  //    preselects (a unique art, a second-group and a third-group skill) and
  //    the battle mode 0..2 that battle button 34 shows.
  std::array<uint16_t, 3> FAutoPracticeArts{};
  uint8_t FBattleModeChoice = 0;
  // When the third-rebirth auto-practice was started (vr_NowTime), 0 off.
  uint32_t FAutoPracticeStart = 0;
};

// The command panel; none outside the game stage.
extern Tvr_CommandForm* vr_CommandForm;

// Opens the guide pages (made and registered once) and leaves the follow-up
// of the guide's closing message as it was: the help window's last page.
void OpenGuidePages();

template <class T>
T* Tvr_CommandForm::CreateOnce(T*& Global) {
  if (!Global) {
    Global = new T();
    RegisterWindow(Global);
  }
  return Global;
}
