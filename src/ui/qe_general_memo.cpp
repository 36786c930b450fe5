#include "ui/qe_general_memo.h"

#include <algorithm>

void Tqe_GeneralMemo::SetText(const std::string& Text) {
  ClearLine();
  if (Text.empty()) return;
  Lines.clear();
  std::string_view rest(Text);
  // Each line keeps its break as terminator; a longer line is cut after
  // LineWidth + 1 bytes, the byte at the cut standing in for the break.
  while (!rest.empty()) {
    const size_t brk = rest.find('\r');
    if (brk == std::string_view::npos) break;
    size_t p = brk + 1;
    if (static_cast<int64_t>(p) > LineWidth) p = static_cast<size_t>(std::max(LineWidth, 0)) + 1;
    p = std::min(p, rest.size());
    Lines.emplace_back(rest.substr(0, p));
    rest.remove_prefix(p);
  }
  if (!rest.empty()) Lines.emplace_back(rest);
  FinishLoad();
}
