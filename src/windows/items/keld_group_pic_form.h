#pragma once
// The portraits of the own travelling group: a frameless panel in the top-left
// corner with the leader's portrait first and then each member's, in one row.
// On a battlefield each portrait gets a 36-pixel health bar and the battle's
// commanders a mark; hovering a portrait names the person. Nothing is drawn
// while the own man belongs to no group.
#include <cstdint>

#include "ui/gr_basic.h"

class Tvr_Man;

class TKeld_GroupPicForm : public Tvr_GrBasic {
 public:
  // At (0, 0) with hints on; no picture and no size of its own.
  TKeld_GroupPicForm();

  // life x 36 div (maximum + 1) of the last living fighter with that id whose
  // maximum lies in 0..2,147,483,646; 0 when none (or no battle runs).
  static int32_t HealthBarWidth(int32_t ManId);
  // True, with the commander's slot 0..3, while a battle of kind 14 and
  // sub-kind 1739700 runs and ManId is one of its four commanders.
  static bool IsBattleCommander(int32_t ManId, int32_t& Slot);
  static bool IsBattleCommander(int32_t ManId) {
    int32_t slot = 0;
    return IsBattleCommander(ManId, slot);
  }
  // Green from 27, yellow from 10, red below.
  static uint16_t HealthBarColour(int32_t Width);
  // The group-2 portrait of a face code (bit 7 female).
  static int32_t PortraitOf(uint8_t FaceCode);

  void Draw() override {}
  void Paint(Tvr_MenuHandler& Manager) override;
  // The hovered person's name below right of the mouse, in yellow.
  void DrawHint() override;

 private:
  void DrawBar(int32_t X, int32_t ManId);
  void DrawCommanderMark(int32_t X, int32_t ManId);
};

// The group portraits; none outside the game stage.
inline TKeld_GroupPicForm* vr_KeldGroupPicForm = nullptr;
