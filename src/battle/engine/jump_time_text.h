#pragma once
// The battle's short on-screen countdown text: started by the server's timed
// message, shown for one second, then idle again by itself.
#include <cstdint>
#include <string>

#include "battle/engine/g_time.h"

class TJumpTimeText {
 public:
  // Kind 1 is the end-of-sparring countdown; kind 0 none.
  void Start(uint8_t Kind, int32_t Value);
  void Stop();
  // True for the first second after Start; then the text stops itself.
  bool IsShowing();
  // Kind 1 writes its countdown into S; any other kind leaves S as it was.
  void Text(std::string& S) const;

  uint8_t FActive = 0;
  uint8_t FKind = 0;
  int32_t FValue = 0;  // seconds shown
  TGTime FTimer;
};
