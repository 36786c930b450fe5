// RIFF/WAVE sounds of the sound archives: the chunk walk, the samples
// decoded as the effects are, and the same entry streamed as music.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/range_error.h"
#include "resources/sound_mixer.h"
#include "resources/wave_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size > INT32_MAX) return 0;
  try {
    const TRiffWaveInfo info = ParseRiffWave(Data, static_cast<int32_t>(Size));
    RequirePlayable(info);
    DecodePcm(info.Format, Data + info.DataStart, static_cast<size_t>(info.DataSize));
  } catch (const EWaveError&) {
  }

  Tvr_MrgFile& archive = vdfuzz::OneEntryArchive(std::string(reinterpret_cast<const char*>(Data), Size));
  Tvr_WaveStream music(&archive, 0);
  try {
    music.Open();
  } catch (const EWaveError&) {
    return 0;
  }
  uint8_t buffer[1000];
  for (int i = 0; i < 64 && music.Read(buffer, sizeof buffer) > 0; ++i) {
  }
  music.Position = std::max(0, music.GetSize() - 3);
  music.Read(buffer, sizeof buffer);
  return 0;
}
