/*
 * Keeps one heap record per known player in a slot table, fills the records from payload bytes and
 * carries changes on to the tables that depend on them. Lookups by id or name walk the slots up to
 * the high-water count and give a slot number, which PlayerAt turns into a record or null. FCount
 * and FHighWater must change together with FSlots, since AddPlayer takes their equality to mean
 * that there are no holes. Men and parties point at the records, so RemovePlayer detaches the
 * parties before it frees one and relinks the men afterwards.
 */
#include "world/people/player_manager.h"

#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "world/own/child_manager.h"
#include "world/own/kid_manager.h"
#include "world/people/man_manager.h"
#include "world/people/party_manager.h"

Tvr_PlayerManager* vr_PlayerManager = nullptr;

namespace player_manager_detail {

uint8_t ByteAt(const std::string& s, size_t at) {
  return static_cast<uint8_t>(s[at]);
}
// Low byte first: 34 12 reads as 0x1234. The caller must have checked that both bytes are there.
uint16_t WordAt(const std::string& s, size_t at) {
  return static_cast<uint16_t>(ByteAt(s, at) | (ByteAt(s, at + 1) << 8));
}
int32_t IntAt(const std::string& s, size_t at) {
  const uint32_t v = static_cast<uint32_t>(WordAt(s, at)) | (static_cast<uint32_t>(WordAt(s, at + 2)) << 16);
  return static_cast<int32_t>(v);
}

constexpr size_t kTitleEntrySize = 13;
constexpr int32_t kChildIdOffset = 30000000;

}  // namespace player_manager_detail

// -- Tvr_Player -------------------------------------------------------------------

void Tvr_Player::ParseInfo(std::string& Payload) {
  using namespace player_manager_detail;
  // The whole block is measured before anything is taken, so that a block cut
  // short leaves record and payload as they were.
  if (Payload.empty()) throw vd::RangeError("player info: no name length");
  const size_t nameLen = ByteAt(Payload, 0);
  // The 2 counts both length bytes, so this also proves that the nickname length can be read at 1
  // + nameLen.
  if (Payload.size() < 2 + nameLen) throw vd::RangeError("player info: name cut short");
  const size_t nickLen = ByteAt(Payload, 1 + nameLen);
  // Offset of the fixed part: a 4-byte name and a 2-byte nickname put it at 8, and the block then
  // needs 16 bytes.
  const size_t tail = 2 + nameLen + nickLen;
  if (Payload.size() < tail + kInfoTailSize) throw vd::RangeError("player info: block cut short");

  SetName(Payload.substr(1, nameLen));
  SetName(Tvr_ManManager::CleanShownName(FName));
  SetNickname(Payload.substr(2 + nameLen, nickLen));
  FFaceCode = ByteAt(Payload, tail);
  FFigureCode = ByteAt(Payload, tail + 1);
  FSchoolId = WordAt(Payload, tail + 2);
  FOrgId = WordAt(Payload, tail + 4);
  FPartyId = WordAt(Payload, tail + 6);
  // The erase goes by the lengths in the block, not by the names as cut to their room, so a
  // following block starts at the front.
  Payload.erase(0, tail + kInfoTailSize);
  SetSchoolName(Tvr_ManManager::SchoolName(FSchoolId));
  SetOrgName(Tvr_ManManager::OrgName(FOrgId));
}

// Steps over whole double-byte pairs, so a 40 byte changes only as the trail of an A1 lead: 41 A1
// 40 becomes 41 A1 B7, while B0 40 stays.
std::string Tvr_Player::GetShownName() const {
  std::string out = FName;
  size_t i = 0;
  while (i < out.size()) {
    const auto b = static_cast<uint8_t>(out[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (i + 1 >= out.size()) {
      // A lone A1 at the end cannot be shown.
      if (b == 0xA1) return std::string();
      // Another lone lead byte is kept; the cut at 16 bytes in SetName can split a pair and leave
      // one.
      ++i;
      continue;
    }
    if (b == 0xA1 && static_cast<uint8_t>(out[i + 1]) == 0x40) out[i + 1] = static_cast<char>(0xB7);
    i += 2;
  }
  return out;
}

// -- Tvr_PlayerManager --------------------------------------------------------------

int32_t Tvr_PlayerManager::AddPlayer(int32_t Id) {
  int32_t slot = -1;
  // Equal counts mean no holes, so the new record extends the used range. With 5 used slots and 4
  // records the scan below finds the hole instead.
  if (FHighWater == FCount) {
    if (FHighWater >= kCapacity) throw vd::RangeError("known players: table full");
    slot = FHighWater;
    ++FHighWater;
  } else {
    for (int32_t i = 0; i < FHighWater; ++i) {
      if (!FSlots[static_cast<size_t>(i)]) {
        slot = i;
        break;
      }
    }
    if (slot < 0) return -1;
  }
  auto record = std::make_unique<Tvr_Player>();
  record->FId = Id;
  FSlots[static_cast<size_t>(slot)] = std::move(record);
  ++FCount;
  return slot;
}

void Tvr_PlayerManager::RemovePlayer(int32_t Id) {
  using namespace player_manager_detail;
  const int32_t slot = IndexOfPlayer(Id);
  if (slot < 0) return;
  if (vr_NoteForm) vr_NoteForm->FriendOnlineNotice(Id, 2);
  --FCount;
  // Parties keep plain pointers to the records.
  if (vr_PartyManager) vr_PartyManager->ForgetPlayer(FSlots[static_cast<size_t>(slot)].get());
  FSlots[static_cast<size_t>(slot)].reset();
  while (FHighWater > 0 && !FSlots[static_cast<size_t>(FHighWater - 1)]) --FHighWater;

  // A man of that id still on the map must not keep the freed record: he is
  // linked to a fresh one, as giving him his id would.
  if (vr_Mans) {
    for (int32_t s = 0; s < vr_Mans->Top(); ++s) {
      Tvr_Man* man = vr_Mans->ManAt(s);
      if (man && man->FId == Id) man->SetId(Id);
    }
  }

  // No child id lies above the 32-bit range.
  if (static_cast<int64_t>(Id) + kChildIdOffset > INT32_MAX) return;
  // Ids up to 2,117,483,647 get this far, so the sum cannot overflow; player 5 has child id
  // 30,000,005.
  const int32_t childId = Id + kChildIdOffset;
  if (vr_ChildManager) {
    TMarn_ChildMan* child = vr_ChildManager->ChildAt(vr_ChildManager->IndexOfChild(childId));
    if (child) {
      child->FState = 0;
      vr_ChildManager->RemoveChild(childId);
    }
  }
  if (vr_KidManager) vr_KidManager->RemoveKid(childId);
}

int32_t Tvr_PlayerManager::IndexOfPlayer(int32_t Id) const {
  for (int32_t i = 0; i < FHighWater; ++i) {
    const Tvr_Player* p = FSlots[static_cast<size_t>(i)].get();
    if (p && p->FId == Id) return i;
  }
  return -1;
}

int32_t Tvr_PlayerManager::IndexOfName(const std::string& Name) const {
  const std::string key = vd::GbkUpper(Name);
  for (int32_t i = 0; i < FHighWater; ++i) {
    const Tvr_Player* p = FSlots[static_cast<size_t>(i)].get();
    if (p && vd::GbkUpper(p->FName) == key) return i;
  }
  return -1;
}

// The -1 of a failed lookup ends here as null, which lets PlayerOfId chain the two calls without a
// test.
Tvr_Player* Tvr_PlayerManager::PlayerAt(int32_t Slot) const {
  if (Slot < 0 || Slot >= FHighWater) return nullptr;
  return FSlots[static_cast<size_t>(Slot)].get();
}

void Tvr_PlayerManager::ParseInfoAt(int32_t Slot, std::string& Payload) {
  if (Tvr_Player* p = PlayerAt(Slot)) p->ParseInfo(Payload);
}

void Tvr_PlayerManager::ClearOrganisation(uint16_t OrgId) {
  for (int32_t i = 0; i < FHighWater; ++i) {
    Tvr_Player* p = FSlots[static_cast<size_t>(i)].get();
    if (p && p->FOrgId == OrgId) p->FOrgId = 0;
  }
}

void Tvr_PlayerManager::ReplaceOrganisation(uint16_t OldId, uint16_t NewId) {
  for (int32_t i = 0; i < FHighWater; ++i) {
    Tvr_Player* p = FSlots[static_cast<size_t>(i)].get();
    if (p && p->FOrgId == OldId) p->FOrgId = NewId;
  }
}

void Tvr_PlayerManager::ClearSchool(int32_t PlayerId, uint16_t SchoolId) {
  auto leave = [](Tvr_Player& p) {
    p.FSchoolId = 0;
    p.FSchoolName.clear();
    p.FSchoolTitle.clear();
  };
  if (PlayerId != 0) {
    if (Tvr_Player* p = PlayerOfId(PlayerId)) leave(*p);
  }
  // The zero test matters: 0 marks records without a school, and matching it would empty their
  // names and titles too.
  if (SchoolId != 0) {
    for (int32_t i = 0; i < FHighWater; ++i) {
      Tvr_Player* p = FSlots[static_cast<size_t>(i)].get();
      if (p && p->FSchoolId == SchoolId) leave(*p);
    }
  }
}

void Tvr_PlayerManager::ParseSchoolTitles(const std::string& Payload) {
  using namespace player_manager_detail;
  // A 30-byte payload gives entries at 2 and 15; a third would need 41 bytes, so the last 2 bytes
  // are left.
  for (size_t at = 2; at + kTitleEntrySize <= Payload.size(); at += kTitleEntrySize) {
    const int32_t id = IntAt(Payload, at);
    size_t len = ByteAt(Payload, at + 4);
    if (len > Tvr_Player::kSchoolTitleRoom) len = Tvr_Player::kSchoolTitleRoom;
    if (Tvr_Player* p = PlayerOfId(id)) p->SetSchoolTitle(Payload.substr(at + 5, len));
  }
}

// Covers a player who was marked before his man came onto the map; MarkExpecting covers the man
// already there.
void Tvr_PlayerManager::NotifyManAdded(int32_t Id) {
  const Tvr_Player* p = PlayerOfId(Id);
  if (p && p->FExpecting != 0 && vr_Mans) vr_Mans->SetExpectingMark(Id);
}

void Tvr_PlayerManager::MarkExpecting(const std::vector<int32_t>& Ids) {
  for (int32_t id : Ids) {
    if (Tvr_Player* p = PlayerOfId(id)) p->FExpecting = 1;
    if (vr_Mans) vr_Mans->SetExpectingMark(id);
  }
}

void Tvr_PlayerManager::UnmarkExpecting(const std::vector<int32_t>& Ids) {
  for (int32_t id : Ids) {
    if (Tvr_Player* p = PlayerOfId(id)) p->FExpecting = 0;
    if (!vr_Mans) continue;
    // Clearing goes by slot, so a man who is not on the map is skipped, after the flag in his
    // record is already cleared.
    const int32_t slot = vr_Mans->IndexOfId(id);
    if (slot >= 0) vr_Mans->ClearExpectingMark(slot);
  }
}
