#pragma once
// TEMPORARY stand-ins for the own character's state loaders
// (Tvr_Role::LoadFullState and Tvr_Role::LoadNameAndStats), which do not
// exist yet: the enter-world (30) and refresh (159) handlers call these, and
// they load nothing. Each records the body it was given, so the handlers'
// cutting can be checked.
// TODO(own character): call vr_Role1->LoadFullState / LoadNameAndStats in
// handlers/world_entry_handlers.cpp and remove this file.
#include <string>

// The own character's full state (bags, equipment, the rest of the body).
void TemporaryLoadOwnFullState(const std::string& Body);
// The own man's caption (50 bytes), then the character status block.
void TemporaryLoadOwnNameAndStats(const std::string& Body);
// The last bodies handed over (tests only).
const std::string& TemporaryLastOwnFullState();
const std::string& TemporaryLastOwnNameAndStats();
