#pragma once
// The keep-alive: once logged in, the one-byte request 0xAA every 30 seconds.
#include <cstdint>

class TPing {
 public:
  static constexpr uint32_t kIntervalMs = 30000;
  static constexpr uint8_t kRequest = 0xAA;

  // Queues the keep-alive when it is due; true when it did.
  bool Tick();
  // Counts the interval from now.
  void Restart();

  bool Enabled = false;  // set by the login result
  uint32_t LastSent = 0;
};

// Made by the program's start-up, before the main form.
extern TPing* Ping;
