#pragma once
// The object that ran a map event: the map object, the NPC or the man whose
// event queued an effect. Only a reference: the queue and the event tables
// never own or free it. Empty when an effect has no source.
#include <cstdint>
#include <string>
#include <variant>

class TKeld_Object;
class Tvr_Man;
class Tvr_NPC;

class TKeld_EventSource {
 public:
  TKeld_EventSource() = default;
  // Implicit, so that a caller passes the object itself.
  TKeld_EventSource(TKeld_Object* Object) { Set(Object); }
  TKeld_EventSource(Tvr_NPC* Npc) { Set(Npc); }
  TKeld_EventSource(Tvr_Man* Man) { Set(Man); }

  bool Empty() const { return std::holds_alternative<std::monostate>(FRef); }
  explicit operator bool() const { return !Empty(); }
  // The object, or nullptr when the source is of another sort.
  TKeld_Object* Object() const { return Get<TKeld_Object*>(); }
  Tvr_NPC* Npc() const { return Get<Tvr_NPC*>(); }
  Tvr_Man* Man() const { return Get<Tvr_Man*>(); }

  // The low 16 bits of the source's first field: a map object's X, an NPC's
  // object number, a man's id; 0 for no source.
  uint16_t Key() const;
  // The shown name: an NPC's or map object's name, a man's name; "" for none.
  std::string Name() const;
  // The NPC-table kind: an NPC's kind, an NPC or creature object's record id
  // (as 16 bits); 0 for a man or no source.
  uint16_t NpcKind() const;

  bool operator==(const TKeld_EventSource&) const = default;

 private:
  template <class T>
  void Set(T* P) {
    if (P) FRef = P;
  }
  template <class T>
  T Get() const {
    const T* p = std::get_if<T>(&FRef);
    return p ? *p : nullptr;
  }
  std::variant<std::monostate, TKeld_Object*, Tvr_NPC*, Tvr_Man*> FRef;
};
