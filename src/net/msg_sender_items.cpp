// Item, equipment, shop and crafting requests. The own character applies the
// item rules before it calls them; the builders only write the bytes (and
// empty an occupied equipment slot before equipping it).
#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"
#include "net/request_world.h"
#include "platform/range_error.h"

using reqfield::Byte;

namespace {

// Item id, item value and byte: the item triple of the own character's lists.
std::string Triple(const TItemTriple& item) {
  std::string s = Tvr_MsgSender::PackWord(item.ItemId) + Tvr_MsgSender::PackWord(item.Value);
  s.push_back(Byte(item.Slot));
  return s;
}

// Either view of a ground point goes out as its 16 bits.
std::string PointWord(int32_t V) {
  return Tvr_MsgSender::PackWord(V < 0 ? static_cast<uint16_t>(vd::Narrow<int16_t>(V)) : V);
}

// The 9-byte ground entry: the triple, then x and y.
std::string GroundEntry(const TGroundEntry& e) {
  return Triple(e.Item) + PointWord(e.X) + PointWord(e.Y);
}

}  // namespace

void Tvr_MsgSender::SendOpenShop(int32_t shopNumber) {
  std::string request(1, 9);
  request += PackWord(shopNumber);
  request += PackDWord(NextSerial());
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendCmd10(const std::string& entries) {
  Queue(std::string(1, 10) + entries);
}

void Tvr_MsgSender::SendUseItem(const TItemTriple& item, int32_t count, int32_t targetId) {
  std::string fields = Triple(item);
  fields.push_back(Byte(count));
  std::string target = PackDWord(targetId);
  std::string request(1, 11);
  request += fields;
  request += PackDWord(NextSerial());
  AppendCheck(request);
  request += target;
  Queue(request);
}

void Tvr_MsgSender::SendDropItem(const TGroundEntry& entry) {
  Queue(std::string(1, 13) + GroundEntry(entry));
}

void Tvr_MsgSender::SendCmd13(std::span<const TGroundEntry> entries) {
  std::string request(1, 13);
  for (const TGroundEntry& e : entries) request += GroundEntry(e);
  Queue(request);
}

void Tvr_MsgSender::SendPickUpItem(const TGroundEntry& entry) {
  std::string request = std::string(1, 15) + GroundEntry(entry);
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendEquip(int32_t equipSlot, const TItemTriple& item) {
  vd::CheckIndex(equipSlot, 1, 9);
  std::string request{21, Byte(equipSlot)};
  request += Triple(item);
  // The server takes one item per slot: the worn one comes off first.
  if (vd::AskOwn().EquippedItems[static_cast<size_t>(equipSlot - 1)] != 0) SendUnequip(equipSlot);
  Queue(request);
}

void Tvr_MsgSender::SendUnequip(int32_t equipSlot) {
  Queue(std::string{22, Byte(equipSlot)});
}

void Tvr_MsgSender::SendCompose(int32_t recipe, int32_t itemId, int32_t value, int32_t attribute) {
  std::string fields = PackWord(itemId) + PackWord(value);
  fields.push_back(Byte(attribute));
  std::string request(1, 27);
  request += PackWord(recipe);
  request += PackDWord(NextSerial());
  AppendCheck(request);
  request += fields;
  Queue(request);
}

void Tvr_MsgSender::SendCmd43() {
  Queue(std::string(1, 43));
}

void Tvr_MsgSender::SendCmd50(const std::string& entries) {
  Queue(std::string(1, 50) + entries);
}

void Tvr_MsgSender::SendCmd56() {
  Queue(std::string(1, 56));
}

void Tvr_MsgSender::SendHoldItem(const TItemTriple& item) {
  std::string request = std::string(1, 95) + Triple(item);
  const vd::RequestWorld& world = vd::CurrentRequestWorld();
  if (world.KeepTool)
    world.KeepTool(static_cast<uint16_t>(item.ItemId), static_cast<uint16_t>(item.Value),
                   static_cast<uint8_t>(item.Slot));
  Queue(request);
}
