/*
 * Answers key, name and kind queries by trying the three pointer getters in turn; at most one is
 * non-null, so the order of the tests does not matter and an empty source reaches the default.
 */
#include "world/scene/keld_event_source.h"

#include "world/people/man.h"
#include "world/people/npc.h"
#include "world/scene/keld_obj_array.h"

uint16_t TKeld_EventSource::Key() const {
  if (const TKeld_Object* o = Object()) return static_cast<uint16_t>(o->X);
  if (const Tvr_NPC* n = Npc()) return static_cast<uint16_t>(n->FNumber);
  if (const Tvr_Man* m = Man()) return static_cast<uint16_t>(m->FId);
  return 0;
}

std::string TKeld_EventSource::Name() const {
  if (const TKeld_Object* o = Object()) return o->Name;
  if (const Tvr_NPC* n = Npc()) return n->FName;
  if (const Tvr_Man* m = Man()) return m->GetName();
  return {};
}

uint16_t TKeld_EventSource::NpcKind() const {
  // A free slot's RecordId of -1 comes out as 65535, not 0.
  if (const TKeld_Object* o = Object()) return static_cast<uint16_t>(o->RecordId);
  if (const Tvr_NPC* n = Npc()) return n->FKind;
  return 0;
}
