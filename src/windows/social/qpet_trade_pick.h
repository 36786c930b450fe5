#pragma once
// The pick with which the command panel's Q-pet trade command chooses the
// player to trade with. The command installs it as the cursor's target pick
// once its own checks pass; the cursor calls it on the next map click:
//
//   vr_Cursor->StartTargetPick([](int32_t, uint32_t) { PickQPetTradePartner(); });
//
// A man who cannot be a target (the own man, a man in a team or busy) or who
// is not in the man table ends the pick silently and the cursor stays armed;
// a man who has a Q-pet with him is refused with a notice; any other man is
// asked for the trade (request 151, 21 with his id) and the cursor returns to
// normal. An NPC gets a notice and the cursor stays armed.
void PickQPetTradePartner();
