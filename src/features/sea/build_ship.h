#pragma once
// The shipyard screen (scene kind 5): the hull of a ship under construction
// with its part slots, the stock of ready parts and the four making
// positions. The server decides everything: the shipyard mirrors what
// message 186 reports and turns the captain's mouse into requests 0x9C.
//
// One instance at most, in vr_BuildShip. Leaving the screen for good (subs
// 12 and 13) marks it; PassShipyardMessage frees it once the message is done.
// The messages live in build_ship.cpp, the mouse and the stock moves in
// build_ship_stock.cpp, the pictures and drawing in build_ship_draw.cpp.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/sea/ship_tables.h"
#include "platform/geometry.h"
#include "resources/mem8bit.h"

class Tvr_MrgFile;
class TPayloadReader;

// One ship part of the shipyard: a making position, a hull slot, a stock
// entry or the displaced part.
struct TMarn_BuildPartRd {
  uint16_t PartId = 0;  // 0 empty
  int32_t SlotKind = 0;
  std::string Name;     // GBK, at most 20 bytes
  std::string PicName;  // "B" and the id in three digits
  uint8_t Durability = 0;
  int32_t Present = 0;
  uint8_t Open = 0;
  std::string MakerName;  // GBK, at most 16 bytes
};

class TMarn_BuildShip {
 public:
  static constexpr int32_t kPositions = 4;
  static constexpr int32_t kSlots = 42;
  static constexpr int32_t kStockRows = 12;
  static constexpr int32_t kRowEntries = 50;
  static constexpr int32_t kCells = 7;
  static constexpr int32_t kHullRects = 21;
  // The cabin's hull slot, and the part it always holds.
  static constexpr int32_t kCabinSlot = 13;
  static constexpr uint16_t kCabinPart = 99;
  // Drag states from here on name a held hull rectangle (100 + n).
  static constexpr int32_t kHeldHull = 100;

  // Captain none, stock not full; reads dat\ShipItem.dat.
  TMarn_BuildShip();
  ~TMarn_BuildShip();
  TMarn_BuildShip(const TMarn_BuildShip&) = delete;
  TMarn_BuildShip& operator=(const TMarn_BuildShip&) = delete;

  // -- Messages (build_ship.cpp) -----------------------------------------------------
  // Message 186 with its sub byte first: subs 1 to 13 and 40.
  void OnShipyardMessage(const std::string& Payload);

  // -- Mouse and stock (build_ship_stock.cpp) ------------------------------------------
  // A press that no window took.
  void MouseDown(int32_t X, int32_t Y);
  // A press on a stock cell or a hull rectangle picks up its part.
  void StartDrag(int32_t X, int32_t Y);
  void MouseUp(int32_t X, int32_t Y);
  // Opens the making window over the screen.
  void OpenMaking();

  // -- Pictures and drawing (build_ship_draw.cpp) --------------------------------------------
  void Draw();
  // The stages of the parts in making and the makers' figures, every frame.
  void AnimateBuilders();
  // The seven cells show the selected entries of rows First..First+6.
  void ShowRowPictures(int32_t First);
  // The five (four) shown slots of a group from First on.
  void ShowGroup1(int32_t First);
  void ShowGroup2(int32_t First);
  // The making window's picture of the part: "m" and the id in three digits.
  void SetPartPicture(uint16_t PartId);

  // -- The ship part table -------------------------------------------------------------------
  // Name (empty) and slot kind (0) of a part; the last record with the id wins.
  std::string PartName(uint16_t PartId) const;
  int32_t PartKind(uint16_t PartId) const;
  const TMarn_ShipItemRd* PartRecord(uint16_t PartId) const;

  // -- Screen places ---------------------------------------------------------------------------
  static TRect PositionRect(int32_t N);  // 1..4
  static TRect CellRect(int32_t N);      // 1..7
  static TRect HullRect(int32_t N);      // 1..21
  static TRect DiscardRect();
  // The hull slot that hull rectangle N (1..21) shows now.
  int32_t SlotOfRect(int32_t N) const;
  // Hull rectangle 13 shows the cabin.
  bool RectShowsCabin(int32_t N) const { return N == 13 && FGroup1First == kCabinSlot; }
  // 1..4, 1..7 or 1..21 under the point; 0 none.
  static int32_t PositionAt(int32_t X, int32_t Y);
  static int32_t CellAt(int32_t X, int32_t Y);
  static int32_t HullRectAt(int32_t X, int32_t Y);

  // The stock row under cell N (1..7), and its selected entry.
  TMarn_BuildPartRd& CellEntry(int32_t N);
  TMarn_BuildPartRd& Slot(int32_t S);                    // 1..42
  TMarn_BuildPartRd& Position(int32_t P);                // 1..4
  TMarn_BuildPartRd& Stock(int32_t Row, int32_t Entry);  // 1..12, 1..50
  uint8_t& RowEntry(int32_t Row);                        // the row's selected entry
  // The own man is the captain.
  bool OwnIsCaptain() const;
  // The id of the own man (0 without him).
  static int32_t OwnManId();

  // -- State ------------------------------------------------------------------------------------
  std::vector<TMarn_ShipItemRd> FItems;
  std::array<TMarn_BuildPartRd, kPositions> FPositions{};
  std::array<TMarn_BuildPartRd, kSlots> FSlots{};
  uint8_t FGroup1First = 13;
  uint8_t FGroup2First = 28;
  std::array<std::array<TMarn_BuildPartRd, kRowEntries>, kStockRows> FStock{};
  uint8_t FFirstRow = 1;
  std::array<uint8_t, kStockRows> FRowEntries{};
  uint8_t FShipNo = 0;
  uint8_t FOfferByte = 0;
  int32_t FCaptainId = -1;
  std::string FShipName;  // GBK
  uint8_t FHullKind = 0;
  uint8_t FMakingOpen = 0;
  uint8_t FPicturesLoaded = 0;
  int32_t FDragState = 0;
  std::array<uint8_t, kPositions> FStage{};
  std::array<uint32_t, kPositions> FStageTime{};
  std::array<uint8_t, kPositions> FFigureFrame{};
  std::array<uint32_t, kPositions> FFigureTime{};
  TMarn_BuildPartRd FDisplaced;
  uint8_t FDisplacedFlag = 0;
  uint8_t FSelectedCell = 0;
  uint8_t FOwnPosition = 0;
  uint8_t FStockNotFull = 1;
  // Set when the screen was left for good: the object is freed after the message.
  uint8_t FLeft = 0;

  // Pictures of the archive pic\MarnBoat.mrg; none until loaded.
  using TShipPic = std::unique_ptr<Tvr_Mem8bit>;
  std::unique_ptr<Tvr_MrgFile> FArchive;
  TShipPic FBackground, FEmptyPic, FEmptyCellPic, FNamePlatePic, FBackdropPic, FMakingPic;
  std::array<TShipPic, kPositions> FFigurePics, FPositionPics;
  std::array<TShipPic, 12> FSlotPics;
  std::array<TShipPic, 5> FGroup1Pics;
  std::array<TShipPic, 4> FGroup2Pics;
  std::array<TShipPic, kCells> FCellPics;

 private:
  // Messages.
  void NewHull(TPayloadReader& In);
  void HireOffer(TPayloadReader& In);
  void HireAnswer(TPayloadReader& In);
  void Enter(TPayloadReader& In);
  void MakingPositions(TPayloadReader& In);
  void StockList(TPayloadReader& In);
  void MakerStarts(TPayloadReader& In);
  void MakerLeaves(TPayloadReader& In);
  void PartFinished(TPayloadReader& In);
  void Discarded(TPayloadReader& In);
  void Fitted(TPayloadReader& In);
  void TakenOff(TPayloadReader& In);
  void Finished(TPayloadReader& In);
  void AnswerOffer(bool OK, uint16_t PartId);
  // Fills a position from a maker's entry; false for a position outside 1..4.
  void FillPosition(int32_t P, int32_t ManId, uint16_t PartId);
  // The position empties with its stage and figure.
  void ClearPosition(int32_t P);
  // The own hired maker leaves the screen, the object stays (cleared).
  void LeaveAsMaker();
  // Leaves the screen for good.
  void Leave();
  void ClearState();
  // Fills a part record from the table.
  void FillPart(TMarn_BuildPartRd& Part, uint16_t PartId, uint8_t Durability) const;
  // The part's materials out of the own bag.
  void RemoveMaterials(uint16_t PartId) const;

  // Stock moves.
  void StorePart(const TMarn_BuildPartRd& Part, bool Displaced);
  void RemoveStockEntry(int32_t Row, int32_t Entry);
  // Row and entry of the first stock entry with the id and durability; false none.
  bool FindStock(uint16_t PartId, uint8_t Durability, int32_t& Row, int32_t& Entry) const;
  void RecountStock();
  // The slot's picture after it changed: a hull picture or the shown group slot.
  void ShowSlot(int32_t S);
  // The slot loses its part; its kind and open flag stay.
  void ClearSlotPart(int32_t S);

  // Pictures.
  void SetUpPictures();
  void FreePictures();
  // Loads an entry into Pic; a missing or damaged entry keeps the old picture.
  void LoadPicture(TShipPic& Pic, const std::string& Entry);
  void LoadSlotPictures();
  void LoadPositionPicture(int32_t P);
};

// The shipyard; none while no shipyard message or order made one.
extern TMarn_BuildShip* vr_BuildShip;

// The shipyard made when missing (a shipyard message, the new-ship order and
// the rebuild choice make it).
TMarn_BuildShip& ShipyardOnFirstUse();
// Hands one message 186 to the shipyard when it exists; a shipyard that left
// its screen for good during the message is freed afterwards.
void PassShipyardMessage(const std::string& Payload);

// The picture names of a part: Prefix and the id in three digits ("B070", "m021").
std::string ShipPartPictureName(char Prefix, uint16_t PartId);
