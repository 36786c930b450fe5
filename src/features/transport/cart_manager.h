#pragma once
// The public carts and ferries of the current map: the line files (stations,
// routes and drawn paths), the vehicles the server reports (message 185),
// their placement on the lines' legs, their seats, and the player's side of
// riding: the inside view of the own vehicle, its two buttons and the
// alighting request. One manager exists from the start of the game stage; a
// change of map empties it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TMarn_Cart;
class TPayloadReader;

// One record of dat\CartSta.dat (36 bytes).
struct TMarn_CartStaRd {
  static constexpr size_t kSize = 36;
  uint16_t Station = 0;
  uint16_t Stop1X = 0, Stop1Y = 0;      // lines 1 and 5
  uint16_t Stop2X = 0, Stop2Y = 0;      // lines 2 and 6
  uint16_t Alight1X = 0, Alight1Y = 0;  // lines 1, 4 and 5
  uint16_t Alight2X = 0, Alight2Y = 0;  // lines 2, 3 and 6
};

// One record of dat\CartRoot.dat (572 bytes); record k describes line k.
struct TMarn_CartRootRd {
  static constexpr size_t kSize = 572;
  static constexpr int32_t kMaxStops = 30;
  static constexpr int32_t kMaxEntries = 30;
  struct TStop {
    uint16_t Station = 0;
    int32_t Arrival = 0;   // game minutes from the run's departure
    int32_t StopTime = 0;  // tells how many map entries lie before the stop
  };
  struct TEntry {
    uint16_t Map = 0;
    uint16_t Time = 0;
    uint16_t X = 0, Y = 0;
  };
  int32_t StopCount = 0;   // 0..30
  int32_t EntryCount = 0;  // 0..30
  std::array<TStop, kMaxStops> Stops{};
  std::array<TEntry, kMaxEntries> Entries{};
};

class TMarn_CartManager {
 public:
  static constexpr int32_t kSlots = 100;
  static constexpr int32_t kStationCapacity = 200;
  static constexpr int32_t kRouteCapacity = 150;
  static constexpr int32_t kPathCapacity = 150;
  static constexpr int32_t kMaxPathPoints = 49;

  // Loads the line files.
  TMarn_CartManager();
  ~TMarn_CartManager();
  TMarn_CartManager(const TMarn_CartManager&) = delete;
  TMarn_CartManager& operator=(const TMarn_CartManager&) = delete;

  // -- Line files and timetable (cart_manager_lines.cpp) -----------------------
  void LoadStations();
  void LoadPaths();
  // The 1-based index of the first record of that station, -1 when none.
  int32_t StationIndex(int32_t Station) const;
  // The record StationIndex gave; nullptr outside the table.
  const TMarn_CartStaRd* StationRecord(int32_t Index) const;
  // The route record of a line; nullptr when the file gave none.
  const TMarn_CartRootRd* RouteOf(int32_t Line) const;
  // The station of stop ceil(Code / 2) of the line; 1 when it has no record.
  int32_t StopStationId(int32_t Code, int32_t Line) const;
  // The odd code 2i - 1 of the first stop i at Station; stop 1 counts only
  // while EntryIndex is at most 2. 0 when none.
  int32_t StopCode(int32_t Station, int32_t Line, int32_t EntryIndex) const;
  // The number of the line's map entries not later than the stop's stop time.
  int32_t EntryIndexAtStop(int32_t Line, int32_t Code, int32_t Stop) const;
  // Path PathNumber of a line; nullptr when the file gave none.
  const std::vector<uint32_t>* PathOf(int32_t Line, int32_t PathNumber) const;
  // The path of the leg From -> To of a line.
  const std::vector<uint32_t>* PathOfLeg(int32_t Line, int32_t From, int32_t To) const;
  // The remaining distance to the end of the leg of interval Code on the
  // current map at the present game minute; 0 when the map holds no leg of it.
  double RemainingDistance(int32_t Line, int32_t Run, int32_t Code) const;

  // -- Slots -------------------------------------------------------------------
  int32_t IndexOfCart(int32_t VehicleId) const;
  TMarn_Cart* CartAt(int32_t Slot) const;
  // The man id in seat 1..20 of that slot's vehicle; 0 when free or absent.
  int32_t SeatOccupant(int32_t Slot, int32_t Seat) const;
  // The slot of the vehicle with that id, a new vehicle when none holds it.
  int32_t TakeSlot(int32_t VehicleId);
  // The vehicle drawn at that address, when the manager holds it.
  TMarn_Cart* AsCart(const void* Obj) const;
  // The vehicle the own character rides, when held.
  TMarn_Cart* OwnCart() const;
  // The other passengers of the own vehicle present on the map, seats 1..20
  // in order; empty unless the own character rides a held vehicle.
  std::vector<int32_t> PassengerList() const;

  // -- Placement (cart_manager_placement.cpp) -------------------------------------
  void PlaceAtCode(int32_t Slot, int32_t Code);
  void PlaceAtStation(int32_t Slot, int32_t Position, int32_t Record);
  void StopAtStation(int32_t Slot, int32_t Station);
  void EnterMap(int32_t Slot);
  void SetEntryLeg(int32_t Slot, int32_t Entry);
  void PlaceBetweenStops(int32_t Line, int32_t Slot, int32_t Code);
  void PlaceOnLeg(int32_t Slot, int32_t Code, double Distance);
  int32_t PointAtDistance(const std::vector<uint32_t>& Path, double Distance);
  void PutAtPoint(int32_t Slot, const std::vector<uint32_t>& Path, int32_t FromWp, int32_t ToWp, int32_t Point);
  // Queues the vehicles around the view on the map's draw list.
  void QueueVisible(int32_t ViewX, int32_t ViewY);
  // Steps every vehicle, each inside its own guard.
  void Update();
  // Frees every vehicle and forgets the map view saved for a ferry's inside
  // view and a pending boarding (the map changes).
  void Clear();

  // -- Server messages and riding (cart_manager_riding.cpp) -------------------------
  // Message 185, sub-codes 0..11 (the sub-code first).
  void OnCartMessage(const std::string& Payload);
  void CenterOnOwnCart();
  void SeatPassengers();
  // 1: the ferry's ride view over the map; 2: the map's own values again.
  void SetRideView(int32_t Mode);
  void AskAlight();
  // The shared question whether to alight from Cart here.
  void ConfirmAlight(const TMarn_Cart& Cart);
  void OnAlightConfirm(bool OK);
  void SendAlight();
  // A man of the own man's travelling group (leader or member) is followed
  // by an escort cart, convoy or escorted person.
  bool GroupEscorting() const;
  // Both cart buttons queued to be shown or hidden.
  static void QueueCartButtons(bool Show);
  // The ride scene's scenery is shown (the ferry's ride view is on).
  bool SceneryShown() const { return FRideViewMode == 1; }

  float FDistSum = 0;
  int32_t FCount = 0;
  std::array<std::unique_ptr<TMarn_Cart>, kSlots> FCarts;
  int32_t FSavedMapW = 0, FSavedMapH = 0, FSavedLimitX = 0, FSavedLimitY = 0;
  int32_t FHigh = 0;
  uint8_t FInsideView = 0;  // the player looks at the inside of the own vehicle
  int32_t FOwnX = 0, FOwnY = 0;
  uint8_t FBoardPending = 0;  // a boarding request awaits its answer
  uint8_t FRideViewMode = 0;  // the last SetRideView mode

 private:
  // The sub-codes' steps; Riders reads the passenger entries one by one, so
  // that a bad entry ends the message with the earlier ones applied.
  void AddStandingCart(TPayloadReader& Riders, int32_t VehicleId, int32_t Code, int32_t Count);
  void AddEnteringCart(TPayloadReader& Riders, int32_t VehicleId, int32_t Code);
  int32_t AddArrivedCart(int32_t VehicleId, int32_t Station);
  void AlightPassengers(TPayloadReader& Riders, int32_t Slot, int32_t Station, bool Held);
  void BoardPassengers(TPayloadReader& Riders, int32_t Slot);
  void DropPassengers(TPayloadReader& Ids, int32_t Slot);
  void RemoveCart(int32_t VehicleId);
  // A passenger sits down in Slot's vehicle; a man on the map is moved to
  // his seat.
  void SeatRider(int32_t Slot, int32_t ManId, int32_t Seat);
  void AnnounceArrival(const TMarn_Cart& Cart);

  std::vector<TMarn_CartStaRd> FStations;
  std::vector<TMarn_CartRootRd> FRoutes;
  // Paths by line 1..6 and path number 1..27.
  std::array<std::array<std::vector<uint32_t>, 28>, 7> FPaths;
};

// The cart manager; none outside the game stage.
extern TMarn_CartManager* vr_CartManager;
