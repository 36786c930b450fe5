#include "windows/control/wugon_label.h"

Tvr_WugonLabel::Tvr_WugonLabel(Tvr_GrBasic* AParent) : Tvr_Label(AParent) {
  SetFontColor(NormalColor);
}

void Tvr_WugonLabel::SetSelected(uint8_t Flag) {
  Selected = Flag;
  SetFontColor(Flag ? SelectedColor : NormalColor);
}
