#pragma once
// The families of server message 169 behind its sub-code byte.
#include <string>

class Tvr_StageCtrl;

// The whole payload of message 169, sub-code included; a sub-code without a
// family is dropped. An empty payload or a field past its end is a range
// error.
void HandleContestSubMessage(Tvr_StageCtrl& Controller, const std::string& Payload);
