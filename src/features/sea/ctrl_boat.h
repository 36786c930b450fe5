#pragma once
// The ship control panel: while the own character is aboard a player ship
// it replaces the control bar along the bottom of the screen (0, 442,
// 800 x 158). The captain weighs anchor, sets the sails, lets the sailors
// row, boards, aids, lands and gives the crew their posts; a man at a mast
// steers against the wind, a gunner loads, aims and fires, a man in a
// repair room repairs. The panel keeps the crew, the ship's parts, its
// supplies and the wind, and follows the ship messages about the own ship.
//
// Crew post codes: 0 standby, 1..3 mast n, 10..16 gun deck n - 9, 20..26
// repair room n - 19. One panel at a time, in vr_CtrlBoat.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/sea/ship_tables.h"
#include "features/sea/time_bar.h"
#include "ui/form.h"

class Tvr_AddButton;
class Tvr_Button;
class Tvr_Editor;
class TMarn_Editor;
class TMarn_DlgButton;
class TMarn_ChannelPop;
class TMarn_WorkerPop;

class TMarn_CtrlBoat : public Tvr_Form {
 public:
  static constexpr int32_t kCrewSlots = 7;
  // One place of a post list: for a mast the sail picture, for a gun deck
  // or repair room the post code, 0 on standby.
  struct TPostPlace {
    int32_t Id = 0;
    std::string Name;  // GBK
    uint8_t Byte = 0;
  };
  struct TMastRecord {
    int32_t ManId = 0;
    uint16_t SailAngle = 0;
    uint8_t SailPower = 0;
  };

  // A bare panel (no pictures, controls or pop-ups); Create builds the game's.
  TMarn_CtrlBoat();
  ~TMarn_CtrlBoat() override;
  // The panel with its pictures, controls, part table and two registered
  // pop-ups; the caller registers it and gives it the focus.
  static TMarn_CtrlBoat* Create();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState, int32_t, int32_t) override {}
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void Focus();

  // -- What the ship messages and the ship world reach ----------------------------------
  // 3-byte entries [slot][part id][durability] of message 186 sub 30.
  void LoadShipParts(const std::string& Entries);
  // A panel sub-code of message 186; the payload still starts with it.
  void OnShipMessage(const std::string& Payload);
  void StartBoardingBattle(int32_t FirstId, int32_t SecondId);
  void UseSupply(uint8_t Kind);
  void StampPending();
  void Close();
  // The default post assignment payload of request 15 (possibly empty).
  std::string BuildDefaultPosts() const;
  void PlaceCrewOnDeck();
  // Steering weighs anchor: the anchor flag and the hint of command button 2.
  void AnchorUp();
  // The own man holds a post (he is not standing by).
  bool BusyAtPost() const { return FOwnStandby == 0; }
  std::string PartName(uint8_t PartId) const;

  // -- Talk --------------------------------------------------------------------------------
  void SetTalkTarget(int32_t ManId);
  void SetTalkTargetByName(const std::string& Name);
  void ChooseChannel(int32_t Index);
  void SetChannel(int32_t Index);
  // The channel of the panel's channel button.
  int32_t Channel() const;

  // -- Commands (buttons and keys) ----------------------------------------------------------
  void CommandButton(int32_t Id);
  void TurnLeft();
  void TurnRight();
  void ConfirmHeading();
  void CancelHeading();
  void Load();
  void Aim();
  // The previous (-1) or next (+1) ammunition kind held.
  void StepAmmunition(int32_t Step);

  // -- Rules -------------------------------------------------------------------------------
  static const std::array<uint16_t, 16>& DirectionAngles();
  // The direction frame 1..8 of a ship direction 0..7.
  static uint8_t LookFrame(uint8_t Direction);
  // The wind sector 0..7 of an angle, 8 for none.
  static uint8_t WindSector(int32_t Angle);
  // A selection 1..16 turned away from the wind of a sector.
  static int32_t CorrectForWind(int32_t Selection, uint8_t Sector);
  // The direction 1..16 of an angle in degrees.
  static int32_t DirectionOfAngle(int32_t Angle);
  // The table sine of whole degrees.
  static double TableSin(int32_t Angle);
  static int32_t BasePower(uint8_t HullKind);
  // The sail picture of a wind sector.
  static uint8_t SailPicture(uint8_t Sector);
  // The own post number within its kind (mast 1..5, gun deck, repair room).
  static uint8_t PostNumber(uint8_t Code);
  static bool ValidPost(uint8_t Code);
  // Seconds of a loading bar's time code.
  static int32_t LoadSeconds(uint8_t TimeCode);
  // The boarding battle map of two hull kinds (0 when none applies).
  static int32_t BoardingMap(uint8_t OwnKind, uint8_t OtherKind);
  int32_t CurrentPower() const;
  void RecomputeMaxPower();
  void RebuildMasts();
  void RebuildPostLists();
  void RecountSupplies();
  void SelectFirstAmmunition();
  bool IsCaptain() const;
  int32_t ShipId() const;

  // -- Crew and posts -------------------------------------------------------------------
  std::array<int32_t, kCrewSlots> FCrewIds{};
  std::array<std::string, kCrewSlots> FCrewNames;
  std::array<uint8_t, kCrewSlots> FCrewPosts{};
  std::array<TPostPlace, 4> FMastPlaces;
  std::array<TPostPlace, 7> FGunPlaces, FRepairPlaces, FStandbyPlaces;
  // The own man's post: mast code, gun deck code, repair room code (0 none) and standby.
  uint8_t FOwnMast = 0, FGunDeckCode = 0, FOwnRepair = 0, FOwnStandby = 0;
  uint8_t FCaptainMast = 0;
  uint8_t FHullKind = 0;

  // -- Parts ----------------------------------------------------------------------------
  std::vector<TMarn_ShipItemRd> FPartTable;
  // Mast, gun and repair-room part ids as decimal texts, sorted as text.
  std::vector<std::string> FPartList;
  std::vector<uint8_t> FGunParts;
  std::array<int32_t, 3> FSailPowers{};
  int16_t FPartValues = 0;
  // Food, sailor and ammunition capacities (the supply window's limits).
  uint16_t FFoodCapacity = 0, FSailorCapacity = 0, FAmmoCapacity = 0;

  // -- Supplies and durability -------------------------------------------------------------
  // By supply index 1..8 (1 food, 2 sailors, 3..8 ammunition kinds 1..6); 0 unused.
  std::array<uint16_t, 9> FSupplies{};
  int32_t FFood = 0, FAmmoTotal = 0, FSailors = 0, FFourth = 0;
  uint16_t FDurability = 0, FMaxDurability = 0;

  // -- Heading, wind and power ---------------------------------------------------------------
  int32_t FSelection = 5, FConfirmed = 5, FCorrected = 5;
  // A selected heading not yet confirmed; leaving the deck view drops it.
  uint8_t FPending = 0;
  uint16_t FWindAngle = 0;
  uint8_t FWindSector = 0;
  std::array<TMastRecord, kCrewSlots> FMasts{};
  int32_t FMastCount = 0;
  int32_t FMaxPower = 0;
  mutable int32_t FPower = 0;
  uint8_t FAnchor = 1, FSailsFurled = 1, FRowing = 0;
  // The scene's port trigger asks once while this is clear.
  uint8_t FRequestFlag = 0;
  // The direction frame of the own ship (1..8).
  uint8_t FLookFrame = 1;

  // -- Gunnery --------------------------------------------------------------------------------
  uint8_t FAmmoKind = 1;
  uint8_t FHasAmmo = 0;
  std::unique_ptr<TMarn_TimeBar> FLoadBar;
  uint8_t FGunBusy = 0;
  uint8_t FElevation = 45;
  uint8_t FGunClass = 0;

  // -- Display ---------------------------------------------------------------------------------
  // The own crew slot's post code: also which post pieces the deck view
  // and the sea battles show.
  uint8_t FPost = 0;
  uint8_t FFrame3 = 1, FFrame4 = 1;
  uint32_t FFrameTime = 0;
  uint8_t FFlash = 0, FFlashFrame = 0;
  uint32_t FFlashTime = 0, FFlashInterval = 100;
  uint8_t FBlinkOn = 0;
  uint32_t FBlinkTime = 0;
  uint32_t FHoverTime = 0;
  std::array<std::string, 5> FPostNames;

  // -- Children ---------------------------------------------------------------------------------
  std::array<Tvr_Button*, 9> FCommandButtons{};  // 1..8
  Tvr_Editor* FChatLine = nullptr;
  Tvr_Button* FChannelPopButton = nullptr;
  TMarn_DlgButton* FChannelButton = nullptr;
  TMarn_ChannelPop* FChannelPop = nullptr;
  TMarn_WorkerPop* FWorkerPop = nullptr;
  Tvr_Button *FTurnLeftButton = nullptr, *FTurnRightButton = nullptr;
  Tvr_Button *FConfirmButton = nullptr, *FCancelButton = nullptr;
  std::array<Tvr_Button*, 4> FGunButtons{};  // load, aim, previous, next
  TMarn_Editor* FElevationBox = nullptr;
  struct TPics {
    int32_t Back = -1, Wheel = -1, Ship = -1, Confirmed = -1, Pending = -1, Wind = -1, Flash = -1, Labels = -1,
            Gauges = -1, Sails = -1, Posts = -1, Position = -1, Frame = -1, TurnCover = -1, ConfirmCover = -1,
            Confirm = -1, ConfirmBlink = -1;
  } FPics;

 private:
  void Build();
  void AfterAssignment();
  void Board();
  void ToggleAnchor();
  void ToggleSails();
  void ToggleRowing();
  void Aid();
  void Land();
  void Repair();
  void AssignCrew();
  bool CanSteer();
  void PaintHover(Tvr_MenuHandler& Manager);
  void ShowGunControls();
  int32_t FirstFreeSlot() const;
  int32_t SlotOf(int32_t ManId) const;
  // 3-byte entries [supply index][count] stored, then recounted.
  void StoreSupplyEntries(const std::string& Entries);
  // The supply window in Mode (an open one is closed first) with the payload.
  void OpenSeaSupply(uint8_t Mode, const std::string& Payload);
  void DrawCell(int32_t Pic, int32_t X, int32_t Y, int32_t Column, int32_t Row, int32_t W, int32_t H);
};

// The ship control panel; none while the own character is not aboard.
extern TMarn_CtrlBoat* vr_CtrlBoat;
