#include "ui/editor.h"

#include "platform/range_error.h"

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
