#pragma once
// Small helpers shared by the choice actions of the store, equipment,
// sparring, service and menu lists: notices, raw requests and checked
// access to the per-line values.
#include <cstdint>
#include <string>
#include <vector>

#include "net/commute.h"
#include "net/field_codecs.h"
#include "ui/note_form.h"

namespace choice_kit {

inline void Notice(const std::string& Text, int32_t Colour = 0) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, Colour);
}

// Hands a request assembled by the caller to the send queue.
inline void Queue(const std::string& Request) {
  if (vr_Commute) vr_Commute->QueueMessage(Request);
}

inline std::string Byte(int32_t V) {
  return std::string(1, static_cast<char>(static_cast<uint8_t>(V)));
}
inline std::string Word(int32_t V) {
  return PackWordLE(static_cast<uint16_t>(V));
}
inline std::string Header(uint8_t Code, uint8_t Sub) {
  return Byte(Code) + Byte(Sub);
}

// Entry I (0-based) of a per-line list, nullptr outside it.
template <typename T>
const T* EntryAt(const std::vector<T>& List, int32_t I) {
  return I >= 0 && static_cast<size_t>(I) < List.size() ? &List[static_cast<size_t>(I)] : nullptr;
}
template <typename T>
T* EntryAt(std::vector<T>& List, int32_t I) {
  return I >= 0 && static_cast<size_t>(I) < List.size() ? &List[static_cast<size_t>(I)] : nullptr;
}

}  // namespace choice_kit
