#pragma once
// The item timers and the weapon-damage record of the control bar, as the
// server's messages set them.
#include <string>

class Tvr_StageCtrl;

// Message 169, sub-code 110 (the whole payload, sub-code included): damage,
// maximum and attribute value (32-bit each) and the status byte. A payload
// too short is a range error with nothing changed.
void HandleWeaponDamageMessage(const std::string& Payload);
