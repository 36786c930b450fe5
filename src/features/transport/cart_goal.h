#pragma once
// The ride-to-station window of the public carts and ferries: opened modal
// by a click on a vehicle standing at a station, it lists the stops further
// along the line; on OK it looks in the own character's third bag for the
// cheapest ticket of the line that covers the ride (or else a ride pass)
// and sends the boarding request, 153/1 alone or 153/3 as the leader of a
// travelling group with his followers. The one window lives in
// vr_CartGoal, empty while it is closed.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Button;
class TMarn_CartGoalPop;

class TMarn_CartGoal : public Tvr_Form {
 public:
  // At (290, 110), 238 x 210, hidden, with its buttons; the destination list
  // made and registered.
  TMarn_CartGoal();
  ~TMarn_CartGoal() override;

  // The vehicle, its line and the station it stands at; the stops after the
  // station's position as destinations; then focus and modality.
  void Show(int32_t VehicleId, int32_t Line, int32_t Station);
  // The ticket for a ride to position Destination with Riders riders: the
  // cheapest fitting ticket of the line (the first of equal costs), else the
  // last kind of ride pass carried. False when neither is carried.
  bool FindTicket(int32_t Destination, int32_t Riders);
  // (To - From) x 2000 x Persons for 1..7 persons, else 1,000,000.
  static int32_t TicketCost(int32_t From, int32_t To, int32_t Persons);
  // The boarding request for the chosen destination, or the notice that no
  // ticket fits; in every case the window closes.
  void OkClick();
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  int32_t FVehicleId = 0;
  uint8_t FLine = 0;
  uint8_t FStationId = 0;
  uint8_t FPosition = 0;  // the station's position on the line
  std::string FStopName;
  std::vector<std::string> FDestinationNames;
  std::vector<int32_t> FDestinationPositions;
  uint16_t FTicketItem = 0;
  uint16_t FTicketValue = 0;
  uint8_t FTicketByte = 0;
  uint8_t FRideTo = 0;  // the destination position when a ride pass is used; 0 = none
  int32_t FFieldPicture = -1;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  Tvr_Button* FDropButton = nullptr;
  TMarn_CartGoalPop* FDestinationPop = nullptr;
};

// The ride-to-station window; none while it is closed.
inline TMarn_CartGoal* vr_CartGoal = nullptr;
