// The man records of the server's messages: the full (90 bytes) and short (48
// bytes) records that fill a man from the front of a buffer, the basic man
// message, and the small mode, title and state setters.
//
// A record is read whole into a local copy before anything is changed, so a
// cut record is refused without a half-filled man.
#include <string>

#include "platform/range_error.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/own/qe_pet.h"

namespace {

class ManRecordReader {
 public:
  ManRecordReader(const std::string& Bytes, size_t Size) : FBytes(Bytes) {
    if (Bytes.size() < Size) throw vd::RangeError("man record too short");
  }
  uint8_t Byte(size_t At) const { return static_cast<uint8_t>(FBytes[At]); }
  uint16_t Word(size_t At) const { return static_cast<uint16_t>(Byte(At) | Byte(At + 1) << 8); }
  // A length byte and Room bytes: a length above the room is taken as the room.
  std::string Text(size_t At, size_t Room) const {
    const size_t length = std::min<size_t>(Byte(At), Room);
    return FBytes.substr(At + 1, length);
  }
  // A facing outside 0..7 would index past the figure's directions.
  uint8_t Direction(size_t At) const {
    const uint8_t dir = Byte(At);
    if (dir > 7) throw vd::RangeError("man record direction out of range");
    return dir;
  }

 private:
  const std::string& FBytes;
};

// The part that the full and the short record share, from the looks on.
struct ManRecordTail {
  uint16_t X = 0, Y = 0;
  uint8_t Dir = 0;
  uint16_t Looks[3] = {};
  uint16_t GoodEvil = 0;
  uint8_t KillValue = 0, Mode = 0, States = 0, SchoolSide = 0, LifeTitle = 0;
  uint16_t CartKind = 0;
  uint8_t AuraCode = 0;
  uint16_t MercenaryKind = 0;
  std::string MercenaryName;
  uint16_t PetKind = 0;
  std::string PetName;
  uint8_t SpeedLevel = 0;

  // Reads the fields from the looks (at LooksAt) to the speed level.
  void ReadFrom(const ManRecordReader& r, size_t LooksAt) {
    for (size_t k = 0; k < 3; ++k) Looks[k] = r.Word(LooksAt + 2 * k);
    size_t at = LooksAt + 6;
    GoodEvil = r.Word(at);
    KillValue = r.Byte(at + 2);
    Mode = r.Byte(at + 3);
    States = r.Byte(at + 4);
    SchoolSide = r.Byte(at + 5);
    LifeTitle = r.Byte(at + 6);
    CartKind = r.Word(at + 7);
    AuraCode = r.Byte(at + 9);
    MercenaryKind = r.Word(at + 10);
    MercenaryName = r.Text(at + 12, Tvr_Man::kFollowerNameRoom);
    PetKind = r.Word(at + 23);
    PetName = r.Text(at + 25, Tvr_Man::kFollowerNameRoom);
    SpeedLevel = r.Byte(at + 36);
  }

  void ApplyTo(Tvr_Man& Man) const {
    for (size_t k = 0; k < 3; ++k) Man.FLooks[k].ItemId = Looks[k];
    Man.FGoodEvil = static_cast<int32_t>(GoodEvil) - 2000;
    Man.FKillValue = KillValue;
    Man.FMode = Mode;
    Man.FStates = States;
    Man.FSchoolSide = SchoolSide;
    Man.FLifeTitle = LifeTitle;
    // A kind of 0 leaves the followers the man has.
    if (CartKind != 0) Man.AttachCart(CartKind);
    if (!Man.IsOwnMan()) Man.SetAuraByCode(AuraCode);
    if (MercenaryKind != 0) Man.AttachMercenary(MercenaryKind, MercenaryName);
    if (PetKind != 0) SetManQPet(Man, PetKind, PetName);
    Man.SetSpeedLevel(SpeedLevel);
    Man.SetAction(0, 0, 100, 8);
  }
};

void PlaceManFromRecord(Tvr_Man& Man, const ManRecordTail& Tail) {
  Man.SetX(Tail.X);
  Man.SetY(Tail.Y);
  Man.FDir = Tail.Dir;
}

}  // namespace

void Tvr_Man::ApplyFullInfo(std::string& Buffer) {
  const ManRecordReader r(Buffer, kFullInfoSize);
  ManRecordTail tail;
  tail.X = r.Word(0);
  tail.Y = r.Word(2);
  tail.Dir = r.Direction(4);
  const std::string name = r.Text(5, kNameRoom);
  const std::string nickname = r.Text(22, kNameRoom);
  const uint16_t school = r.Word(39);
  const uint16_t org = r.Word(41);
  const uint16_t party = r.Word(43);
  const uint8_t face = r.Byte(45);
  const uint8_t figure = r.Byte(46);
  tail.ReadFrom(r, 47);
  Buffer.erase(0, kFullInfoSize);

  PlaceManFromRecord(*this, tail);
  SetName(Tvr_ManManager::CleanShownName(name));
  SetNickname(nickname);
  if (FPlayer) {
    FPlayer->FSchoolId = school;
    FPlayer->SetSchoolName(Tvr_ManManager::SchoolName(school));
    FPlayer->FOrgId = org;
    FPlayer->SetOrgName(Tvr_ManManager::OrgName(org));
    FPlayer->FPartyId = party;
  }
  SetFaceCode(face);
  SetFigureCode(figure);
  tail.ApplyTo(*this);
}

void Tvr_Man::ApplyShortInfo(std::string& Buffer) {
  const ManRecordReader r(Buffer, kShortInfoSize);
  ManRecordTail tail;
  tail.X = r.Word(0);
  tail.Y = r.Word(2);
  tail.Dir = r.Direction(4);
  tail.ReadFrom(r, 5);
  Buffer.erase(0, kShortInfoSize);

  FArtKind = 0;
  PlaceManFromRecord(*this, tail);
  tail.ApplyTo(*this);
}

void Tvr_Man::ApplyBasicInfo(const std::string& Body) {
  const ManRecordReader r(Body, kBasicInfoSize);
  // Bytes 0..3 repeat the id the handler found the man by.
  const std::string name = r.Text(4, kNameRoom);
  const std::string nickname = r.Text(21, kNameRoom);
  const uint16_t map = r.Word(38);
  const uint16_t x = r.Word(42);
  const uint16_t y = r.Word(46);

  SetName(Tvr_ManManager::CleanShownName(name));
  SetNickname(nickname);
  SetX(x);
  SetY(y);
  SetMapId(map);
  if (map == 3345) {
    FSpecialLook = 1;
    FSpecialLookId = 10102;
  }
  FDir = 4;
  SetAction(0, 0, 100, 8);
}

void Tvr_Man::ApplyTitle(uint8_t SubCode, uint8_t Value) {
  if (SubCode == 1)
    FSchoolSide = Value;
  else if (SubCode == 2)
    FLifeTitle = Value;
}

void Tvr_Man::ApplyStateFlag(uint8_t SubCode, uint8_t Value) {
  const uint8_t on = Value == 1 ? 1 : 0;
  if (SubCode == 1) {
    FPose21 = on;
  } else if (SubCode == 2) {
    FPose22 = on;
  } else if (SubCode == 3) {
    if (!IsOwnMan()) FConcealed = on;
  } else if (SubCode >= 4 && SubCode <= 10) {
    FExtraStates[SubCode - 4u] = on;
  }
}
