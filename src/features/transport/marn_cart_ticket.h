#pragma once
// The ticket office of the public carts and ferries: at a station's counter
// the player picks one of the lines sold there, a stop further along it and
// a ticket kind (single, or a group ticket for seven); the window shows the
// route and the price and the buy button sends the purchase (153/5). Opened
// modal by the scene's effect runner with the counter's station; the one
// window lives in vr_MarnCartTicket, empty while it is closed.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Button;
class TMarn_CartTicketPop1;
class TMarn_CartTicketPop2;
class TMarn_CartTicketPop3;

class TMarn_CartTicket : public Tvr_Form {
 public:
  // At (35, 80), 738 x 351, hidden, with its buttons; the three lists made
  // and registered.
  TMarn_CartTicket();
  ~TMarn_CartTicket() override;

  // The lines sold at Station in the line list, the station's name; then
  // focus and modality.
  void ShowForStation(int32_t Station);
  // After a click on a line row: a line that does not stop here is refused
  // and the choice goes back; else the destinations and ticket kinds of the
  // line, nothing chosen among the destinations, no price.
  void SelectLine(int32_t Station);
  // After a click on a destination or a ticket kind: the price, once both are chosen.
  void UpdatePrice();
  // The checks in order (line, destination, kind, money), the purchase, and
  // in every case the window closes.
  void BuyClick();
  void Close();

  // The line of the chosen row (0 with none chosen) and where the station
  // lies on it.
  int32_t ChosenLine() const;
  int32_t StationPosition(int32_t Line) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  uint8_t FStationId = 0;
  std::string FStationName;
  int32_t FNameOffset = 0;  // centres the name in its 167-pixel box
  // The chosen row (0..3) at a cart station, the station (14..16) at a port.
  int32_t FLineKind = 0;
  std::vector<std::string> FDestinationNames;
  int32_t FPrice = 0;  // 0 until a destination and a ticket kind are chosen
  Tvr_Button* FBuyButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  Tvr_Button* FLineDropButton = nullptr;
  Tvr_Button* FDestinationDropButton = nullptr;
  Tvr_Button* FPersonsDropButton = nullptr;
  TMarn_CartTicketPop1* FLinePop = nullptr;
  TMarn_CartTicketPop2* FDestinationPop = nullptr;
  TMarn_CartTicketPop3* FPersonsPop = nullptr;
};

// The ticket office; none while it is closed.
inline TMarn_CartTicket* vr_MarnCartTicket = nullptr;
