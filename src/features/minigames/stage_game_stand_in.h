#pragma once
// What the stage mini-game host asks of a game object: one update, one draw,
// the mouse and key hooks. The games' own rules are not here yet.
//
// Placeholder: every hook records its call in FCalls ("Update", "MouseDown
// 0 4 100 200", "KeyDown 13 1"); the draws are counted in FDrawCount.
// TODO(stage mini-games): the games themselves, each on its own class.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/call_record.h"

class Tvr_MenuHandler;

class TStageGameStandIn {
 public:
  TStageGameStandIn() = default;
  explicit TStageGameStandIn(std::vector<int32_t> Args) : FArgs(std::move(Args)) {}
  virtual ~TStageGameStandIn() = default;
  TStageGameStandIn(const TStageGameStandIn&) = delete;
  TStageGameStandIn& operator=(const TStageGameStandIn&) = delete;

  void Update() { Record("Update"); }
  // With a point (the mouse relative to the play area, or a jumper's x).
  void Update(int32_t X) { Record("Update " + std::to_string(X)); }
  void Update(int32_t X, int32_t Y) { Record("Update " + Join({X, Y})); }
  // With an aim point and the mouse point.
  void Update(int32_t AX, int32_t AY, int32_t X, int32_t Y) { Record("Update " + Join({AX, AY, X, Y})); }
  void Draw() { ++FDrawCount; }
  void Draw(int32_t /*X*/, int32_t /*Y*/) { ++FDrawCount; }
  void Draw(Tvr_MenuHandler* /*Manager*/) { ++FDrawCount; }
  // The forms of the mouse hooks: with buttons and shift state, with the
  // point alone, with the point and the button.
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) {
    Record("MouseDown " + Join({Button, static_cast<int32_t>(Shift), X, Y}));
  }
  void MouseDownAt(int32_t X, int32_t Y) { Record("MouseDownAt " + Join({X, Y})); }
  void MouseDownAt(int32_t X, int32_t Y, int32_t Button) { Record("MouseDownAt " + Join({X, Y, Button})); }
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) {
    Record("MouseMove " + Join({static_cast<int32_t>(Shift), X, Y}));
  }
  void MouseUp(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) {
    Record("MouseUp " + Join({Button, static_cast<int32_t>(Shift), X, Y}));
  }
  void MouseUpAt(int32_t X, int32_t Y) { Record("MouseUpAt " + Join({X, Y})); }
  void KeyDown(uint16_t& Key) { Record("KeyDown " + std::to_string(Key)); }
  void KeyDown(uint16_t& Key, uint32_t Shift) { Record("KeyDown " + Join({Key, static_cast<int32_t>(Shift)})); }
  void KeyUp(uint16_t& Key, uint32_t Shift) { Record("KeyUp " + Join({Key, static_cast<int32_t>(Shift)})); }
  // The game's start operation (the jigsaws, the eagle's launch).
  void Start() { Record("Start"); }

  std::vector<int32_t> FArgs;  // the create arguments
  std::vector<std::string> FCalls;
  int32_t FDrawCount = 0;

 private:
  void Record(std::string Call) { vd::RecordCall(FCalls, std::move(Call)); }
  static std::string Join(std::initializer_list<int32_t> Values) {
    std::string text;
    for (int32_t v : Values) text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
  }
};
