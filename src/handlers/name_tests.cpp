// The stage controller's tests of typed names and texts.
#include <string>

#include "app/stage_ctrl.h"
#include "data/const_tables.h"
#include "text/dirty_word.h"

bool Tvr_StageCtrl::HasDirtyWord(const std::string& Text) const {
  // The servers of bands 3 and 4 keep no dirty-word list.
  const int32_t band = ServerBand(ServerNumber);
  if (band == 3 || band == 4) return false;
  return DirtyWordFilter && DirtyWordFilter->ContainsDirtyWord(Text);
}
