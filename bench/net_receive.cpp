// The receive path: cutting, deciphering and splitting 1 MB of small frames.
#include <benchmark/benchmark.h>

#include <string>

#include "net/commute.h"
#include "screen_memcpy.h"

namespace {

// One form-A packet with a 12-byte payload per frame, 18 bytes on the wire.
std::string SmallFrames(size_t totalBytes) {
  std::string packet = {static_cast<char>(0x8E), 0x63, 16, 7};
  for (int i = 0; i < 12; ++i) packet.push_back(static_cast<char>(i * 17));
  Tvr_Commute::EncipherMode0(packet);
  std::string frame = std::string{static_cast<char>(packet.size()), 0} + packet;
  std::string out;
  while (out.size() + frame.size() <= totalBytes) out += frame;
  return out;
}

void BM_ReceiveSmallFrames(benchmark::State& state) {
  const std::string stream = SmallFrames(1 << 20);
  Tvr_Commute c;
  c.FHandshakePending = false;
  size_t messages = 0;
  for (auto _ : state) {
    c.FFrameBuffer = stream;
    c.ProcessFrameBuffer();
    messages = c.FRecvCodes.size();
    c.FRecvCodes.clear();
    c.FRecvPayloads.clear();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
  state.counters["messages"] = static_cast<double>(messages);
}
BENCHMARK(BM_ReceiveSmallFrames)->Unit(benchmark::kMillisecond);

}  // namespace
