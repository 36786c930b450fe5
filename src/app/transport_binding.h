#pragma once
// Installs the game's answers to the transport's questions (see
// net/commute.h): each answer reads the game objects when it is asked, so the
// binding holds no state and may be installed before those objects exist.
// The stage controller installs it on the transport it creates.
class Tvr_Commute;

void BindTransport(Tvr_Commute& Commute);
