/*
 * Holds the lookups over the shared tables and converts their entries from and to fixed-offset
 * byte records. Reading and writing a game entry must agree on every offset, since the same 153
 * bytes go both ways. Entry numbers start at 1 and 0 means none, so each lookup shifts by one to
 * reach the array.
 */
#include "features/events/zad_tables.h"

#include "net/net_common_read.h"
#include "platform/range_error.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace zad_tables_detail {

// Takes N + 1 bytes, the length byte and the full room: a 15-character field at offset 6 ends
// where the next begins, at 22.
template <size_t N>
void ZadLoadShort(ShortString<N>& Field, const TPayloadReader& In, size_t Offset) {
  const std::string bytes = In.TextAt(Offset, N + 1);
  Field.load(reinterpret_cast<const uint8_t*>(bytes.data()));
}

// Writes the whole room whatever the length, because a shorter text would shift the fields behind
// it.
template <size_t N>
void ZadPutShort(std::string& Out, const ShortString<N>& Field) {
  Out.push_back(static_cast<char>(Field.len));
  Out.append(Field.room.data(), N);
}

// Lowest byte first. The unsigned copy keeps the shifts well defined for negative values: -2
// becomes FE FF FF FF.
void ZadPutInt(std::string& Out, int32_t V) {
  const auto u = static_cast<uint32_t>(V);
  for (int i = 0; i < 4; ++i) Out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

}  // namespace zad_tables_detail

using namespace zad_tables_detail;

ZADSeat& ZADGameEntry::Seat(int32_t S) {
  vd::CheckIndex(S, 1, kSeats);
  return FSeats[static_cast<size_t>(S - 1)];
}

const ZADSeat& ZADGameEntry::Seat(int32_t S) const {
  vd::CheckIndex(S, 1, kSeats);
  return FSeats[static_cast<size_t>(S - 1)];
}

ZADGameEntry ZADGameEntry::Read(std::string_view Bytes) {
  const TPayloadReader in(Bytes);
  // Checked once for the whole record; the last seat starts at 41 + 7 x 15 = 146 and ends exactly
  // at 153.
  in.Need(kSize);
  ZADGameEntry e;
  e.FState = in.ByteAt(0);
  e.FMode = in.ByteAt(1);
  e.FGameId = in.Int32At(2);
  ZadLoadShort(e.FServerName, in, 6);
  ZadLoadShort(e.FGameName, in, 22);
  e.FPlayerCount = in.ByteAt(39);
  e.FMaxPlayers = in.ByteAt(40);
  for (size_t s = 0; s < e.FSeats.size(); ++s) {
    const size_t at = kSeatsAt + ZADSeat::kSize * s;
    ZADSeat& seat = e.FSeats[s];
    seat.FManId = in.Int32At(at);
    seat.FCamp = in.ByteAt(at + 4);
    seat.FConfirmed = in.ByteAt(at + 5);
    seat.FClosed = in.ByteAt(at + 6);
  }
  return e;
}

// The order of the writes alone sets the offsets, so it must follow Read field by field.
std::string ZADGameEntry::Bytes() const {
  std::string out;
  out.reserve(kSize);
  out.push_back(static_cast<char>(FState));
  out.push_back(static_cast<char>(FMode));
  ZadPutInt(out, FGameId);
  ZadPutShort(out, FServerName);
  ZadPutShort(out, FGameName);
  out.push_back(static_cast<char>(FPlayerCount));
  out.push_back(static_cast<char>(FMaxPlayers));
  for (const ZADSeat& seat : FSeats) {
    ZadPutInt(out, seat.FManId);
    out.push_back(static_cast<char>(seat.FCamp));
    out.push_back(static_cast<char>(seat.FConfirmed));
    out.push_back(static_cast<char>(seat.FClosed));
  }
  return out;
}

ZADRankRecord ZADRankRecord::Read(std::string_view Bytes) {
  const TPayloadReader in(Bytes);
  in.Need(kSize);
  ZADRankRecord r;
  // Bytes 4, 5 and 51 to 58 are the ones not kept.
  r.FInUse = in.Int32At(0);
  ZadLoadShort(r.FNamePrefix, in, 6);
  r.FRank = in.Int32At(22);
  ZadLoadShort(r.FName, in, 26);
  r.FWins = in.Int32At(43);
  r.FLosses = in.Int32At(47);
  return r;
}

ZADGameEntry& ZADEntry(int32_t N) {
  vd::CheckIndex(N, 1, kZADGames);
  return ZADGameTable[static_cast<size_t>(N - 1)];
}

int32_t ZADEntryOfGame(int32_t GameId) {
  // Free entries hold id 0, so without this test a search for 0 would return a free entry.
  if (GameId == 0) return 0;
  for (int32_t n = 1; n <= kZADGames; ++n)
    if (ZADGameTable[static_cast<size_t>(n - 1)].FGameId == GameId) return n;
  return 0;
}

// Nothing is reserved: the same number comes back until its FGameId is set.
int32_t ZADFreeEntry() {
  for (int32_t n = 1; n <= kZADGames; ++n)
    if (ZADGameTable[static_cast<size_t>(n - 1)].Free()) return n;
  return 0;
}

ZADGameEntry* ZADOwnEntry() {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  // An index outside the table gives nullptr here, not the range error of ZADEntry.
  if (!own || own->FWCGTableIndex < 1 || own->FWCGTableIndex > kZADGames) return nullptr;
  return &ZADGameTable[own->FWCGTableIndex - 1u];
}

std::string TZADServerTables::Title(int32_t Server, int32_t TitleNo) const {
  // Title 101 is stored at index 0 and 139 at index 38.
  if (Server < 1 || Server > kZADServers || TitleNo < kZADFirstTitle || TitleNo > kZADLastTitle) return {};
  return Titles[static_cast<size_t>(Server - 1)][static_cast<size_t>(TitleNo - kZADFirstTitle)];
}

// The pointer leads into the map and is nullptr for an art not held; ClearZADTables invalidates
// it.
const std::array<uint8_t, kZADArtSize>* TZADServerTables::Art(int32_t Server, int32_t ArtId) const {
  auto it = Arts.find({Server, ArtId});
  return it == Arts.end() ? nullptr : &it->second;
}

// Game and rank entries are overwritten in place, so pointers to them stay valid but then show
// empty entries.
void ClearZADTables() {
  ZADGameTable.fill(ZADGameEntry{});
  ZADRankTable.fill(ZADRankRecord{});
  ZADServerTables = TZADServerTables{};
}
