#pragma once
// The floating notice of the professions: a short important message that
// stays on the screen above the map.
//
// Placeholder: an empty window the game stage registers and shows.
// TODO(professions): the notice text, its timing and its drawing.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/form.h"

class Ttolv_ImportantMes : public Tvr_Form {
 public:
  Ttolv_ImportantMes() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // The current text and the scrolling notices added (text, colour).
  // Placeholder: kept. TODO(professions): the strip's scrolling.
  void AddMessage(const std::string& Text, int32_t Colour) { FMessages.emplace_back(Text, Colour); }
  std::string FText;  // GBK
  std::vector<std::pair<std::string, int32_t>> FMessages;
};

// The floating notice; none outside the game stage (nor on a second server).
inline Ttolv_ImportantMes* vr_ImportantMes = nullptr;
