#pragma once
// Steering the own ship.
//
// Placeholder: the steering flag and the cannon's fire state.
// TODO(sea): the steering controls.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/call_record.h"
#include "platform/code_page.h"

class TMarn_CtrlBoat {
 public:
  // The men in crew seats 1..7 of the own ship (index 0 is seat 1); 0 free.
  std::array<int32_t, 7> FCrewIds{};
  // True while the player steers the own ship.
  bool FSteering = false;
  // The panel's mode byte: which deck pieces the ship view shows (3, 4, 5
  // and 6 each one piece, 2 two more).
  uint8_t FPanelMode = 0;
  // Set while a ship request of the panel awaits its answer.
  uint8_t FRequestFlag = 0;
  // The cannon is armed; the gun value and the two bytes the fire request carries.
  uint8_t FFireFlag = 0;
  uint8_t FGunValue = 0;
  uint8_t FFireByte1 = 0;
  uint8_t FFireByte2 = 0;
  // Shown while the own ship is steered; a double click on a log row then
  // makes that player the ship chat's whisper partner.
  uint8_t Visible = 0;
  int32_t FTalkTargetId = 0;
  void SetTalkTarget(int32_t ManId) { FTalkTargetId = ManId; }
  // The whisper partner typed into the whisper-target dialog while the panel
  // is shown. Placeholder: the name is kept.
  void SetTalkTargetByName(const std::string& Name) { FTalkTargetName = Name; }
  std::string FTalkTargetName;  // GBK
  // The channel of the panel's own chat button. ChooseChannel is the
  // channel command's choice, SetChannel the channel switch's.
  // Placeholder: both only set the channel.
  int32_t FChannel = 0;
  void ChooseChannel(int32_t Channel) { FChannel = Channel; }
  void SetChannel(int32_t Channel) { FChannel = Channel; }
  // Leaving the sea closes the panel (counted in FCloses).
  void Close() {
    Visible = 0;
    ++FCloses;
  }
  int32_t FCloses = 0;

  // -- What the ship messages reach ----------------------------------------------------
  // Placeholder: the panel's ship messages and crew data kept whole, the
  // other operations recorded in FCalls.
  // TODO(sea): the panel's sub-codes, crew seats and supplies.
  void OnShipMessage(const std::string& Payload) { FShipMessages.push_back(Payload); }
  void LoadCrew(const std::string& Data) { FCrewData = Data; }
  void UseSupply(uint8_t Kind) { vd::RecordCall(FCalls, "UseSupply " + std::to_string(Kind)); }
  void StampPending() { vd::RecordCall(FCalls, "StampPending"); }
  void StartBoardingBattle(int32_t OwnId, int32_t OtherId) {
    vd::RecordCall(FCalls, "StartBoardingBattle " + std::to_string(OwnId) + " " + std::to_string(OtherId));
  }
  void Focus() { vd::RecordCall(FCalls, "Focus"); }
  std::vector<std::string> FShipMessages;
  std::string FCrewData;
  std::vector<std::string> FCalls;
  uint8_t FHullKind = 0;
  // The shot the panel waits for (shot number + 9; 0 none).
  uint8_t FPendingShot = 0;

  // -- What the ship world reaches ------------------------------------------------------
  // Placeholder: the flags and fields as they are set.
  // TODO(sea): the panel's anchor button, crew on deck and look frame.
  // Steering weighs anchor: the anchor flag and the hint of command button 2.
  void AnchorUp() {
    FAnchor = 1;
    FButton2Hint = GBK("停泊");
  }
  uint8_t FAnchor = 0;
  std::string FButton2Hint;  // GBK
  // The own man is busy at a post (not standing by).
  bool BusyAtPost() const { return FBusyAtPost != 0; }
  uint8_t FBusyAtPost = 0;
  // The crew placed on the deck scene.
  void PlaceCrewOnDeck() {}
  // The gun deck waits for its shot's answer.
  uint8_t FGunBusy = 0;
  // The own ship's durability as the panel shows it.
  uint16_t FDurability = 0, FMaxDurability = 0;
  // The look frame follows the own ship's direction.
  uint8_t FLookFrame = 0;
  // The post assignment payload of the departure.
  std::string FPostPayload;
  // The own crew post on the panel (0 none).
  uint8_t FPost = 0;
};

// The ship steering; none outside the game stage.
extern TMarn_CtrlBoat* vr_CtrlBoat;
