#include "ui/editor.h"

#include "platform/range_error.h"
#include "ui/menu_handler.h"

Tvr_Editor::Tvr_Editor(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {}

void Tvr_Editor::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
}

void Tvr_Editor::CharInput(uint8_t Char) {
  Caption.push_back(static_cast<char>(Char));
}

std::string Tvr_Editor::GetLinkBlock() const {
  vd::CheckIndex(LinkCount, 0, static_cast<int64_t>(Links.size()));
  std::string block(1, static_cast<char>(LinkCount));
  for (uint8_t i = 0; i < LinkCount; ++i) {
    std::string raw = Links[i].Raw.substr(0, 5);
    raw.resize(5, '\0');
    block += raw;
  }
  return block;
}
