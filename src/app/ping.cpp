/*
 * Polled keep-alive: Tick and Restart share LastSent, so a restart postpones the next request.
 */
#include "app/ping.h"

#include <string>

#include "net/commute.h"
#include "platform/host.h"

TPing* Ping = nullptr;

void TPing::Restart() {
  LastSent = platform::TickMs();
}

bool TPing::Tick() {
  if (!Enabled) return false;
  uint32_t now = platform::TickMs();
  // Unsigned subtraction survives counter wrap: now 5, LastSent 0xFFFFFFFB gives 10.
  if (now - LastSent < kIntervalMs) return false;
  LastSent = now;
  if (vr_Commute) vr_Commute->QueueMessage(std::string(1, static_cast<char>(kRequest)));
  return true;
}
