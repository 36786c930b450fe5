#pragma once
// The figures of the battle scene go to the sprite compositor through this
// one seam: a figure by its code and looks, or an appearance by its id, in
// one of the four drawing styles of the battle, with a colour code and the
// action code. The running client forwards to MainRole onto the back
// picture; a test may put its own drawer in place to see what was drawn.
#include <array>
#include <cstdint>

enum class TFigureStyle : uint8_t {
  Full,    // standing on the ground
  Shadow,  // the ground mark of a jump
  Raised,  // the lifted body of a jump
  Ghost,   // the outline of a hidden player
};

struct TFigureDraw {
  int32_t X = 0, Y = 0;
  int32_t Code = 0;  // figure code (roles) or appearance id
  int32_t Action = 0, Facing = 0, Frame = 0;
  int32_t Colour = 0;
  TFigureStyle Style = TFigureStyle::Full;
  uint8_t ShadowKind = 0;  // the shadow style's kind
  bool Small = false;      // three-quarter size (appearances only)
  std::array<uint16_t, 3> Looks{};
};

class TBattleFigures {
 public:
  virtual ~TBattleFigures() = default;
  virtual void DrawRole(const TFigureDraw& D);
  virtual void DrawSpecial(const TFigureDraw& D);
};

// The drawer in use; never null.
TBattleFigures& BattleFigures();
// Puts Drawer in place (nullptr: the compositor again).
void SetBattleFigures(TBattleFigures* Drawer);
