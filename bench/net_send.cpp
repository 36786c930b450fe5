// One frame of the send pump with 100 queued requests.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/transport_binding.h"
#include "battle/engine/qm_fight.h"
#include "net/commute.h"
#include "platform/tcp_socket.h"

namespace {

// A connected socket that takes every byte.
class SinkSocket : public platform::TcpSocket {
 public:
  bool Active() const override { return true; }
  bool Connected() const override { return true; }
  int32_t Send(const char*, size_t length) override { return static_cast<int32_t>(length); }
};

std::string Request(int i) {
  std::string r = {9, 3};
  for (int k = 0; k < 30; ++k) r.push_back(static_cast<char>(i + k));
  return r;
}

void Fill(Tvr_Commute& c) {
  for (int i = 0; i < 100; ++i) c.QueueMessage(Request(i));
}

// Unpaced (as in battle): the whole queue is framed, enciphered and sent.
void BM_PumpFrameUnpaced(benchmark::State& state) {
  Tvr_Commute c;
  c.InstallSockets(std::make_unique<SinkSocket>(), std::make_unique<SinkSocket>());
  c.FGameConnected = true;
  BindTransport(c);
  TQM_Fight fight;
  QMFight = &fight;
  for (auto _ : state) {
    state.PauseTiming();
    Fill(c);
    state.ResumeTiming();
    c.PumpSendQueues();
    c.FlushOutBuffers();
  }
  QMFight = nullptr;
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PumpFrameUnpaced)->Unit(benchmark::kMicrosecond);

// Paced: one request leaves, 99 wait.
void BM_PumpFramePaced(benchmark::State& state) {
  Tvr_Commute c;
  c.InstallSockets(std::make_unique<SinkSocket>(), std::make_unique<SinkSocket>());
  c.FGameConnected = true;
  Fill(c);
  for (auto _ : state) {
    c.FSendBudget = 0;
    c.PumpSendQueues();
    c.FlushOutBuffers();
    if (c.FNormalQueue.size() < 100) c.QueueMessage(Request(1));
  }
}
BENCHMARK(BM_PumpFramePaced)->Unit(benchmark::kMicrosecond);

}  // namespace
