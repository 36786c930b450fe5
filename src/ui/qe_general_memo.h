#pragma once
// The memo of the sky-lantern window: the mail memo, except that a loaded
// text is cut at its line breaks (and at LineWidth + 1 bytes for a longer
// line) instead of in fixed chunks.
#include "ui/keld_memo.h"

class Tqe_GeneralMemo : public TKeld_Memo {
 public:
  explicit Tqe_GeneralMemo(Tvr_GrBasic* AParent) : TKeld_Memo(AParent) {}
  void SetText(const std::string& Text) override;
  void MoveCaretToLineEnd() { CaretColumn = CurrentLength; }
};
