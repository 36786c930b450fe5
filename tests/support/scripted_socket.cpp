/*
 * Plays a TCP socket in memory. Sends consume the scripted results and log the bytes taken;
 * delivered bytes queue up until a read, often made from the read callback, collects them.
 */
#include "support/scripted_socket.h"

#include <memory>

#include "app/transport_binding.h"

namespace vdtest {

void ScriptedSocket::Deliver(const std::string& bytes) {
  incoming_ += bytes;
  if (OnRead) OnRead(*this);
}

void ScriptedSocket::FireConnect() {
  connected = true;
  if (OnConnect) OnConnect(*this);
}

void ScriptedSocket::Close() {
  bool was = connected;
  // Cleared before the callback, so a handler that calls Close again does not fire a second
  // disconnect.
  connected = false;
  if (was && OnDisconnect) OnDisconnect(*this);
}

int32_t ScriptedSocket::Send(const char* data, size_t length) {
  ++sendCalls;
  if (!connected) return -1;
  size_t take = length;
  // One result is spent per connected send: a 3 for a 10-byte send logs 3 bytes and returns 3,
  // while a 20 takes all 10.
  if (!sendResults.empty()) {
    int32_t r = sendResults.front();
    sendResults.pop_front();
    if (r < 0) return -1;
    if (static_cast<size_t>(r) < take) take = static_cast<size_t>(r);
  }
  sent.append(data, take);
  return static_cast<int32_t>(take);
}

std::string ScriptedSocket::ReceiveAll() {
  std::string out = incoming_.substr(taken_);
  incoming_.clear();
  taken_ = 0;
  return out;
}

std::string ScriptedSocket::Receive(size_t maxBytes) {
  std::string out = incoming_.substr(taken_, maxBytes);
  taken_ += out.size();
  if (taken_ == incoming_.size()) {
    incoming_.clear();
    taken_ = 0;
  }
  return out;
}

ScriptedCommute::ScriptedCommute() {
  auto g = std::make_unique<ScriptedSocket>();
  auto s = std::make_unique<ScriptedSocket>();
  s->connected = false;
  // The raw pointers are taken before the moves below empty g and s.
  game = g.get();
  second = s.get();
  commute.InstallSockets(std::move(g), std::move(s));
  commute.FGameConnected = true;
  // The game's answers, as the stage controller installs them.
  BindTransport(commute);
}

}  // namespace vdtest
