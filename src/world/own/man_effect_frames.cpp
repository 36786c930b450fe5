#include "world/own/man_effect_frames.h"

#include <memory>
#include <string>

#include "base/file_log.h"
#include "platform/range_error.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "ui/now_time.h"
#include "world/people/man.h"

void UpdateManTitleFx(Tvr_Man& Man) {
  ++Man.FTitleFxSteps;
}

void LoadManAuraFrames(Tvr_Man& Man) {
  struct TAuraSlot {
    const char* Archive;
    const char* Entry;
  };
  static constexpr TAuraSlot kSlots[3] = {
      {"pic\\KongFu3.mrg", "217"}, {"pic\\KongFu3.mrg", "218"}, {"pic\\KongFu.mrg", "117"}};
  for (size_t k = 0; k < 3; ++k) {
    Tvr_Man::TTripleFxPic& slot = Man.FTripleFxPics[k];
    slot.Pic = std::make_unique<Tvr_Mem8bit>();
    // Each archive is open only while its slot loads.
    std::unique_ptr<Tvr_MrgFile> archive = Tvr_MrgFile::OpenOrEmpty(kSlots[k].Archive);
    const int32_t index = archive->IndexOf(kSlots[k].Entry);
    if (index < 0) continue;
    try {
      archive->Seek(index, 0);
      slot.Pic->LoadFromMrg(*archive, index);
    } catch (const vd::RangeError& e) {
      WriteErrorLog(std::string("aura picture ") + kSlots[k].Entry + " of " + kSlots[k].Archive + ": " + e.what());
      slot.Pic = std::make_unique<Tvr_Mem8bit>();
    }
  }
  Man.FTripleFxTime = vr_NowTime;
}
