#pragma once
// The campfire grill window: the items roasting on the grill of the campfire
// the command panel chose.
//
// Placeholder: the grill's item ids in order and the campfire it was bound
// to; nothing is drawn.
// TODO(professions): the grill window, its timers and requests.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class TMarn_Barbecue : public Tvr_Form {
 public:
  TMarn_Barbecue() { Visible = 0; }
  ~TMarn_Barbecue() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // The grill list from uint16 item ids (an odd last byte is left out).
  void LoadGrill(const std::string& ItemIds) {
    FItems.clear();
    for (size_t at = 0; at + 1 < ItemIds.size(); at += 2)
      FItems.push_back(
          static_cast<uint16_t>(static_cast<uint8_t>(ItemIds[at]) | static_cast<uint8_t>(ItemIds[at + 1]) << 8));
  }
  // Fills the list, binds the window to Campfire and shows it.
  void Open(const std::string& ItemIds, int32_t Campfire) {
    LoadGrill(ItemIds);
    FCampfire = Campfire;
    Visible = 1;
  }
  void AddGrillItem(uint16_t ItemId) { FItems.push_back(ItemId); }
  void RemoveGrillItem(uint16_t ItemId) {
    for (auto it = FItems.begin(); it != FItems.end(); ++it)
      if (*it == ItemId) {
        FItems.erase(it);
        return;
      }
  }
  std::vector<uint16_t> FItems;
  int32_t FCampfire = 0;
};

// The grill window; none while closed.
inline TMarn_Barbecue* vr_Barbecue = nullptr;

inline TMarn_Barbecue::~TMarn_Barbecue() {
  if (vr_Barbecue == this) vr_Barbecue = nullptr;
}
