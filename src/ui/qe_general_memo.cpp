#include "ui/qe_general_memo.h"

#include <algorithm>

#include "ui/memo_chars.h"

void Tqe_GeneralMemo::SetText(const std::string& Text) {
  ClearLine();
  if (Text.empty()) return;
  Lines.clear();
  std::string_view rest(Text);
  // Each line keeps its break as terminator. A line longer than LineWidth is
  // cut into pieces on character edges, each given a blank as its hidden
  // terminator, so no byte is lost and no character split.
  const int32_t width = std::max(LineWidth, 2);
  while (!rest.empty()) {
    const size_t brk = rest.find('\r');
    if (brk == std::string_view::npos) break;
    if (static_cast<int64_t>(brk) > width) {
      const size_t cut = static_cast<size_t>(memo_chars::EdgeAtOrBefore(rest, width));
      Lines.push_back(std::string(rest.substr(0, cut)) + ' ');
      rest.remove_prefix(cut);
      continue;
    }
    Lines.emplace_back(rest.substr(0, brk + 1));
    rest.remove_prefix(brk + 1);
  }
  if (!rest.empty()) Lines.emplace_back(rest);
  FinishLoad();
}
