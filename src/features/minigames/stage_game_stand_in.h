#pragma once
// The stand-in of the games whose rules are not built yet: it keeps the
// contract of TStageGame and records every host call in FCalls ("Update",
// "MouseDown 0 4 100 200", "KeyDown 13 1"); the draws are counted in
// FDrawCount.
// TODO(stage mini-games): each game on its own class, derived from TStageGame.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/call_record.h"
#include "features/minigames/stage_game.h"

class TStageGameStandIn : public TStageGame {
 public:
  using TStageGame::TStageGame;

  void Update() override { Record("Update"); }
  void Update(int32_t X) override { Record("Update " + std::to_string(X)); }
  void Update(int32_t X, int32_t Y) override { Record("Update " + Join({X, Y})); }
  void Update(int32_t AX, int32_t AY, int32_t X, int32_t Y) override { Record("Update " + Join({AX, AY, X, Y})); }
  void Draw() override { ++FDrawCount; }
  void Draw(int32_t /*X*/, int32_t /*Y*/) override { ++FDrawCount; }
  void Draw(Tvr_MenuHandler* /*Manager*/) override { ++FDrawCount; }
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) override {
    Record("MouseDown " + Join({Button, static_cast<int32_t>(Shift), X, Y}));
  }
  void MouseDownAt(int32_t X, int32_t Y) override { Record("MouseDownAt " + Join({X, Y})); }
  void MouseDownAt(int32_t X, int32_t Y, int32_t Button) override { Record("MouseDownAt " + Join({X, Y, Button})); }
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override {
    Record("MouseMove " + Join({static_cast<int32_t>(Shift), X, Y}));
  }
  void MouseUp(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) override {
    Record("MouseUp " + Join({Button, static_cast<int32_t>(Shift), X, Y}));
  }
  void MouseUpAt(int32_t X, int32_t Y) override { Record("MouseUpAt " + Join({X, Y})); }
  void KeyDown(uint16_t& Key) override { Record("KeyDown " + std::to_string(Key)); }
  void KeyDown(uint16_t& Key, uint32_t Shift) override {
    Record("KeyDown " + Join({Key, static_cast<int32_t>(Shift)}));
  }
  void KeyUp(uint16_t& Key, uint32_t Shift) override { Record("KeyUp " + Join({Key, static_cast<int32_t>(Shift)})); }
  void Start() override { Record("Start"); }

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
