#pragma once
// The command panel.
//
// Placeholder: only the waiting field that a duel invitation clears.
// TODO(command panel): the commands, tag buttons and cursor-target actions.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/vq_time.h"
#include "ui/form.h"

class Tvr_CommandForm : public Tvr_Form {
 public:
  // The weapon group chosen for self-made martial arts (an item id div 1000;
  // 18 = bare hands), read by the equipment rules in battle.
  uint8_t FSelfArtWeaponGroup = 0;
  // What the panel waits for after a command that needs an answer; 0 = nothing.
  int32_t FWaitKind = 0;
  // Set while the player studies martial arts from a fellow-sect master;
  // the learning rules are then the master's business.
  bool FMasterStudy = false;

  // Set while the own character may not enter the headquarters war (not of
  // the headquarters' organisation, or outside the war's time).
  uint8_t FHqWarFlag = 0;
  // Set when the player leaves the sea-headquarters layout editing; the
  // map's next frame closes the editor.
  uint8_t FLeaveSeaEdit = 0;
  // The NPC-table number of the NPC whose service the panel acts for (bids,
  // record arts).
  uint16_t FNpcNumber = 0;
  // The place picked for a light-body flight; its landing reports it.
  uint8_t FPlaceChoice = 0;
  // Set while the player spends attribute points quickly (no confirmation
  // each time); the message log reminds of it once a minute on this timer.
  uint8_t FQuickSpend = 0;
  TvqTime FReminderTimer;
  // The player's answer to the free-PK consent question (placeholder: kept).
  void FreePkConsentResult(bool OK, int32_t /*Tag*/) { FFreePkConsent = OK ? 1 : 2; }
  uint8_t FFreePkConsent = 0;  // 0 not answered, 1 agreed, 2 refused

  // What a list or name prompt answers next: 1 warn a sect member, 2 withdraw
  // a warning, 3 title a disciple, 4 name a successor (a name prompt); 111 and
  // 112 the school member and apprentice lists. 0 nothing.
  int32_t FPendingMode = 0;
  // The answer of the name prompt of sect command Mode (1..4).
  // Placeholder: it keeps the last answer for the commands to act on.
  void SectNameResult(int32_t Mode, bool OK, const std::string& Name) {
    FSectNameMode = Mode;
    FSectNameOk = OK;
    FSectName = Name;
  }
  int32_t FSectNameMode = 0;
  bool FSectNameOk = false;
  std::string FSectName;  // GBK

  // The greeting to the master when he comes near: set once it was shown
  // (the man table's view pass then stops looking for him).
  // Placeholder: PerformNearEmote only sets the flag and counts.
  // TODO(command panel): emote 27 towards the greeting target and the emote
  // request with the men in view.
  uint8_t FNearEmoteDone = 0;
  int32_t FNearEmotes = 0;
  void PerformNearEmote() {
    FNearEmoteDone = 1;
    ++FNearEmotes;
  }
  // The map events' flags of the event NPC kinds 60913, 60916, 60935, 60967,
  // 60983 and 38414, in this order (not 0: shown).
  std::array<uint8_t, 6> FEventNpcFlags{};
  // The command waiting for its confirmation (148 sub-code 3 sends it).
  int32_t FPendingCommand = 0;
  // What the cursor's actions run of the panel. Placeholder: each records
  // its call in FCursorCalls ("Name arg ...").
  // TODO(command panel): the commands, the placing routines and the picks.
  std::vector<std::string> FCursorCalls;
  void RunCommand(int32_t Value1, int32_t Value2, int32_t Byte) {
    FCursorCalls.push_back("RunCommand " + std::to_string(Value1) + " " + std::to_string(Value2) + " " +
                           std::to_string(Byte));
  }
  void PlaceSnowman(int32_t X, int32_t Y) {
    FCursorCalls.push_back("PlaceSnowman " + std::to_string(X) + " " + std::to_string(Y));
  }
  void PlaceSandCastle(int32_t X, int32_t Y) {
    FCursorCalls.push_back("PlaceSandCastle " + std::to_string(X) + " " + std::to_string(Y));
  }
  // The player pick (kind 61) and the second pick (kind 101).
  void PlayerPick(int32_t Button, uint32_t) { FCursorCalls.push_back("PlayerPick " + std::to_string(Button)); }
  void SecondPick(int32_t Button, uint32_t) { FCursorCalls.push_back("SecondPick " + std::to_string(Button)); }

  // Runs a command of the panel by its id (tags, F1..F8, the panel's cells).
  // Placeholder: each call is recorded in FCommands.
  // TODO(command panel): the dispatch into the command families.
  void DoCommand(int32_t CommandId) { FCommands.push_back(CommandId); }
  std::vector<int32_t> FCommands;
  // The picture of cell Index of tab 1..6; -1 for a cell without one.
  // Placeholder: the pictures a test or the panel puts into FCellPictures
  // (key tab * 1000 + index).
  // TODO(command panel): the panel's own cell pictures.
  int32_t CellPicture(int32_t Tab, int32_t Index) const;
  std::vector<std::pair<int32_t, int32_t>> FCellPictures;
  // The item a command waits to use (58204 the inn item) and its byte; the
  // game-hall flag; set when the player started a stage mini-game himself.
  uint16_t FPendingItemId = 0;
  uint8_t FPendingItemByte = 0;
  uint8_t FGameHall = 0;
  uint8_t FOwnStart = 0;
  // True for the maps of the jails, where most commands and the public chat
  // channels are refused.
  static bool IsJailMap(int32_t MapId);

  // Answers of the confirmations of the NPC commands: the paid divorce sends
  // request 138 with sub-code 18, the blast ship request [158, 72]; Cancel
  // sends nothing.
  void OnPaidDivorceConfirmed(bool OK);
  void OnBuyBlastShipConfirmed(bool OK);

  // The figure code the own man is transformed into (0 none); a change of
  // map marks the new own man with it again.
  uint8_t FTransformFigure = 0;
  // The value of the advanced-profession work the panel started (the work
  // tool it names); kept across a reconnection.
  // Placeholder: kept for the work commands.
  uint16_t FWorkValue = 0;

  // -- What the NPC services leave to the panel (command_form_services.cpp) ------
  // A flag byte that the escort agency's parcel service clears.
  uint8_t FEscortFlag = 0;
  // Set while the headquarters sea war runs.
  uint8_t FSeaWarFlag = 0;
  // The divorce question answered: on OK the request with the spouse's id,
  // or "此人目前不在线上" when the spouse is not on line.
  void OnDivorceConfirmed(bool OK, int32_t Tag);
  // The marriage partner clicked (the hovered man): the proposal goes to a
  // known player other than the own man; a merchant cannot be proposed to.
  void OnMarryTargetPicked(int32_t Button, uint32_t Shift);
  // The price of recording martial arts accepted: the recording request.
  void OnRecordArtsConfirmed(bool OK, int32_t Tag);
  // The man clicked for the marriage service 14 (the hovered man).
  void OnTargetPicked138(int32_t Button, uint32_t Shift);

  // ---- Cursor-target actions, confirmations, fight and team commands
  //      (command_form_targets*.cpp, command_form_answers*.cpp, command_form_fight*.cpp) ----
  // Arms the cursor for emote EmoteId; the pick shows it and sends the request.
  void PerformEmote(int32_t EmoteId);
  // Runs fight and team action A (2000..2016) after the dispatch's common checks.
  void DoFightTeamAction(int32_t A);
  // ---- end of cursor-target actions, confirmations, fight and team commands ----
};

// The command panel; none outside the game stage.
extern Tvr_CommandForm* vr_CommandForm;
