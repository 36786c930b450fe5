#include "features/housing/sivo_kbuilding_npc.h"

#include "features/housing/sivo_kdraw.h"

void TSIVO_KBuildingNPC::PlaceTemplate(int32_t Template, int32_t X, int32_t Y) {
  Record("PlaceTemplate " + std::to_string(Template) + " " + std::to_string(X) + " " + std::to_string(Y));
  if (FPlaced.size() >= kMaxPlacements) return;
  RPlacedObject o;
  o.TemplateId = static_cast<uint16_t>(Template);
  o.CellX = static_cast<uint16_t>(X);
  o.CellY = static_cast<uint16_t>(Y);
  o.Layer = Template >= 69 && Template <= 74 ? 0 : 1;
  if (vr_SivoKDraw) {
    if (vr_SivoKDraw->FTemplateId != Template) vr_SivoKDraw->SelectTemplate(Template);
    o.Width = vr_SivoKDraw->FTemplate.Width;
    o.Depth = vr_SivoKDraw->FTemplate.Depth;
  }
  FPlaced.push_back(o);
}
