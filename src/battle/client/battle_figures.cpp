#include "battle/client/battle_figures.h"

#include "battle/client/my_image.h"
#include "resources/mainrole.h"

namespace battle_figures_detail {

TBattleFigures CompositorFigures;
TBattleFigures* CurrentFigures = &CompositorFigures;

}  // namespace battle_figures_detail

TBattleFigures& BattleFigures() {
  return *battle_figures_detail::CurrentFigures;
}

void SetBattleFigures(TBattleFigures* Drawer) {
  battle_figures_detail::CurrentFigures = Drawer ? Drawer : &battle_figures_detail::CompositorFigures;
}

void TBattleFigures::DrawRole(const TFigureDraw& D) {
  if (!MainRole) return;
  // The compositor's flags after the colour code: skip the body, draw the
  // shadow, draw the looks, the shadow kind and its offset.
  uint8_t skip = 0, shadow = 1, looks = 1;
  switch (D.Style) {
    case TFigureStyle::Full:
      break;
    case TFigureStyle::Shadow:
      skip = 1;
      looks = 0;
      break;
    case TFigureStyle::Raised:
      shadow = 0;
      break;
    case TFigureStyle::Ghost:
      skip = 1;
      break;
  }
  std::array<uint16_t, 3> l = D.Looks;
  MainRole->DrawRole(D.X, D.Y, nullptr, static_cast<uint32_t>(D.Code), static_cast<uint8_t>(D.Action), D.Facing,
                     D.Frame, l, BattleBackPicture(), static_cast<uint8_t>(D.Colour), skip, shadow, looks,
                     D.Style == TFigureStyle::Shadow ? D.ShadowKind : 0, 0);
}

void TBattleFigures::DrawSpecial(const TFigureDraw& D) {
  if (!MainRole) return;
  // Full: the main piece and its shadow; shadow: the same with the round
  // shadow of kind 1; raised: the piece alone, lifted off its shadow.
  const uint8_t main = 1;
  const uint8_t allowShadow = D.Style == TFigureStyle::Raised ? 0 : 1;
  const uint8_t kind = D.Style == TFigureStyle::Shadow ? 1 : 0;
  if (D.Small)
    MainRole->DrawSpecialSmall(D.X, D.Y, nullptr, D.Code, static_cast<uint8_t>(D.Action), D.Facing, D.Frame,
                               BattleBackPicture(), static_cast<uint8_t>(D.Colour), 0, main, allowShadow, kind, 0);
  else
    MainRole->DrawSpecial(D.X, D.Y, nullptr, D.Code, static_cast<uint8_t>(D.Action), D.Facing, D.Frame,
                          BattleBackPicture(), static_cast<uint8_t>(D.Colour), 0, main, allowShadow, kind, 0);
}
