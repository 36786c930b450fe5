/*
 * Holds fixed lookup rules, keyed by appearance id, that correct how many frames a set has, where
 * it is drawn and which set is drawn. The tables are constants and nothing is kept between calls,
 * so each result depends on the arguments alone. AdjustSpecial picks one branch by id, may
 * overwrite kind, direction, frame or id through its references, and adds offsets to X and Y.
 * SpecialAnchorShift likewise adds to the X and Y it is given. Calling either twice on the same
 * position therefore moves the figure twice.
 */
#include "resources/mainrole_appearance_rules.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// Both ends are inclusive, so a single id is written with Lo equal to Hi.
struct IdRange {
  int32_t Lo, Hi;
};

// N is deduced from the array, so a table can grow without a separate count. The scan tests the
// ranges one by one and does not rely on their being sorted.
template <size_t N>
bool InRanges(const IdRange (&ranges)[N], int32_t id) {
  return std::any_of(std::begin(ranges), std::end(ranges), [id](const IdRange& r) { return id >= r.Lo && id <= r.Hi; });
}

bool IdIn(int32_t id, int32_t lo, int32_t hi) {
  return id >= lo && id <= hi;
}

// Attack sets of 20 frames.
constexpr IdRange kTwentyFrameAttacks[] = {
    {10001, 10001}, {10014, 10014}, {10021, 10024}, {10050, 10050}, {10054, 10054}, {10056, 10056}, {10060, 10061},
    {10066, 10066}, {10071, 10071}, {10073, 10073}, {10086, 10086}, {10089, 10089}, {10097, 10097}, {10101, 10102},
    {10108, 10108}, {10110, 10112}, {10114, 10114}, {10116, 10120}, {10126, 10128}, {10135, 10135}, {10139, 10140},
    {10142, 10143}, {10146, 10146}, {10149, 10149}, {10155, 10155}, {10166, 10168}, {10176, 10176}, {10179, 10179},
    {10189, 10191}, {10207, 10207}, {10215, 10217}, {10219, 10219}, {10221, 10221}, {10223, 10223}, {10225, 10225},
    {10233, 10233}, {10237, 10237}, {10240, 10240}, {10253, 10254}, {10258, 10258}, {10264, 10264}, {10271, 10271},
    {10295, 10295}, {10301, 10303}, {10308, 10309}, {10312, 10312}, {10315, 10315}, {10320, 10320}, {10327, 10327},
    {10330, 10330}, {10332, 10332}, {10335, 10335}, {10340, 10340}, {10344, 10344}, {10346, 10346}, {10348, 10348},
    {10351, 10352}, {10354, 10354}, {10356, 10356}, {10358, 10358}, {10361, 10361}, {10365, 10365}, {10368, 10370},
    {10377, 10377}, {10382, 10382}, {10385, 10385}, {10387, 10388}, {10410, 10413}, {10415, 10415},
};

// Appearances of ten frames per direction (the grand beasts and siege works).
bool InTenFrameGroup(int32_t id) {
  return IdIn(id, 41051, 41054) || id == 41056 || IdIn(id, 41292, 41294) || IdIn(id, 41391, 41399) ||
         IdIn(id, 44001, 44091);
}

// The reduced size uses integer arithmetic that truncates toward zero: 33 becomes 99 / 4 = 24, and
// -5 becomes -15 / 4 = -3. Multiplying before dividing matters, since 3 / 4 on its own would be 0.
int32_t ScaledOffset(int32_t v, uint8_t fullSize) {
  return fullSize ? v : (3 * v) / 4;
}

struct IdOffset {
  int32_t Id;
  int16_t X, Y;
};

// Linear search in which the first entry with the id wins, so a duplicate further down would have
// no effect. The pointer refers into the table itself, and null means the id has no offset.
template <size_t N>
const IdOffset* FindOffset(const IdOffset (&table)[N], int32_t id) {
  for (const IdOffset& o : table)
    if (o.Id == id) return &o;
  return nullptr;
}

// Single pictures that stand beside a figure (banners, stalls, carts).
bool IsSinglePicture(int32_t id) {
  return IdIn(id, 41001, 41050) || id == 41055 || IdIn(id, 41058, 41075) || IdIn(id, 41087, 41093) ||
         IdIn(id, 41096, 41181) || IdIn(id, 41195, 41291) || IdIn(id, 41295, 41377) || IdIn(id, 43001, 43999) ||
         IdIn(id, 65001, 65009);
}

// Read only after IsSinglePicture has accepted the id. A single picture without an entry here is
// still normalised but not moved.
constexpr IdOffset kSinglePictureOffsets[] = {
    {41001, 10, 10},   {41002, 0, -10},  {41003, -5, 5},   {41004, -5, -5},  {41006, -5, 5},  {41007, 10, 5},
    {41008, -15, 10},  {41009, 10, -20}, {41010, -5, 10},  {41011, 0, -5},   {41012, 10, 5},  {41013, 0, 5},
    {41015, 10, -10},  {41025, 40, 0},   {41026, 67, 5},   {41027, 18, 5},   {41028, 6, -40}, {41029, 10, 5},
    {41040, 15, -38},  {41041, 25, -35}, {41044, 20, -20}, {41045, 32, -10}, {41046, 0, -33}, {41048, 10, -10},
    {41049, 5, 2},     {41055, 5, 33},   {41061, 10, 0},   {41062, 0, 12},   {41093, 18, 20}, {41180, -18, -26},
    {41181, -18, -26}, {41200, 0, -40},
};

// Indexed by id - 20500, one entry for each id from 20500 to 20518. Widening that range in
// AdjustSpecial without extending this array would read past its end.
constexpr int16_t kRiderYOffsets[19] = {33, 56, 25, 27, 25, 25, 67, 80, 80, 40, 15, 15, 80, 80, 40, 15, 80, 40, 15};

// 41051-41054 and 41056: offsets for given kinds 1 and 4, then 2 and 3.
constexpr IdOffset kBeastOffsetsA[] = {
    {41051, -45, -13}, {41052, -62, -91}, {41053, -52, -81}, {41054, -12, -72}, {41056, -44, -95}};
constexpr IdOffset kBeastOffsetsB[] = {
    {41051, 2, -10}, {41052, -20, -52}, {41053, -6, -49}, {41054, 36, -14}, {41056, 6, -34}};
// 41391-41399 by (id - 41391) mod 3: offsets for given kind 1, then kinds 2 to 4.
constexpr IdOffset kGiantOffsetsKind1[3] = {{0, -165, -240}, {0, -105, -150}, {0, -150, -200}};
// Both giant tables are picked by index and not searched, so their Id fields stay 0. Id 41395
// gives (41395 - 41391) % 3 = 1, which is -105, -150 for kind 1 and -85, -100 for kinds 2 to 4.
constexpr IdOffset kGiantOffsetsOther[3] = {{0, -105, -220}, {0, -85, -100}, {0, -100, -150}};

// 44001-44091 (siege works and their crews).
void SiegeOffset(int32_t id, int32_t& dx, int32_t& dy) {
  struct Group {
    // Shorter groups are filled up with 0. That padding matches nothing, because the caller passes
    // only ids from 41292 to 41294 and 44001 to 44091.
    std::array<int32_t, 6> Ids;
    int16_t X, Y;
  };
  static constexpr Group kGroups[] = {
      {{44001, 44006, 44011, 0, 0, 0}, -55, -65},
      {{44002, 44007, 44012, 0, 0, 0}, -40, -60},
      {{44003, 44008, 44013, 0, 0, 0}, -40, -65},
      {{44004, 44009, 44014, 0, 0, 0}, -40, -80},
      {{44005, 44010, 44015, 0, 0, 0}, -45, -150},
      {{44023, 44028, 0, 0, 0, 0}, -20, -195},
      {{44024, 44029, 0, 0, 0, 0}, -20, -225},
      {{44025, 44030, 0, 0, 0, 0}, -5, -221},
      {{44026, 0, 0, 0, 0, 0}, -20, -122},
      {{44027, 0, 0, 0, 0, 0}, -20, -165},
      {{44031, 44036, 44041, 0, 0, 0}, -30, -80},
      {{44032, 44037, 44042, 0, 0, 0}, -30, -85},
      {{44033, 44034, 44038, 44039, 44043, 44044}, -30, -100},
      {{44035, 44040, 44045, 0, 0, 0}, -50, -120},
      {{44047, 44052, 44057, 0, 0, 0}, -65, -110},
  };
  // Both outputs are set before the search, so ids without a rule, such as 41292 or 44080, yield
  // no shift and the caller can add the result unconditionally.
  dx = dy = 0;
  for (const Group& g : kGroups)
    if (std::find(g.Ids.begin(), g.Ids.end(), id) != g.Ids.end()) {
      dx = g.X;
      dy = g.Y;
      return;
    }
  // The listed groups must be tried before these wide ranges. Id 44047 lies in 44046-44060 too,
  // but gets -65, -110 from its group, while its neighbour 44048 gets -50, -110 here.
  if (IdIn(id, 44046, 44060)) {
    dx = -50;
    dy = -110;
  } else if (IdIn(id, 44061, 44075)) {
    dx = -120;
    dy = -120;
  }
}

// Anchor shifts of whole appearances that need no action or direction.
constexpr IdOffset kAnchorShifts[] = {
    {10052, 0, -10},    {10524, 0, -20},    {10525, 0, -20},   {10540, 0, 30},     {10549, 0, -110},
    {10594, 0, 40},     {10595, 0, 40},     {10681, 0, -65},   {10683, 0, -80},    {10685, 0, -80},
    {10686, 0, -65},    {10691, 0, 24},     {10696, 0, 45},    {10697, 0, 60},     {10698, 25, -33},
    {10699, 0, -65},    {10701, 0, -65},    {10702, 5, -65},   {10703, 0, -35},    {10704, 0, -35},
    {10705, 0, -15},    {10706, 0, -100},   {10707, 0, -65},   {10708, 10, -71},   {10709, 0, -8},
    {10710, 0, -65},    {10711, 0, -24},    {10713, 0, -7},    {10714, 0, -125},   {10715, 0, -33},
    {10716, -47, -115}, {10717, -7, 4},     {10723, 0, -10},   {10724, -9, -15},   {10725, -9, -12},
    {10726, -24, -15},  {10727, -18, -15},  {10728, 0, -16},   {10729, 0, -5},     {10730, -20, -7},
    {10731, 2, 7},      {10732, 0, -12},    {10733, -6, -31},  {10734, -3, 2},     {10735, 5, -14},
    {10736, 3, -10},    {10737, -32, 0},    {10738, 0, -20},   {10739, -8, -10},   {10740, 2, -12},
    {10741, 2, 2},      {10742, 6, -2},     {10743, 5, -9},    {10744, -13, -4},   {10746, -14, -15},
    {10747, -6, -9},    {10748, -11, -59},  {10749, 5, -11},   {10750, -16, -59},  {10751, 12, -15},
    {10752, 7, -6},     {10753, 12, -14},   {10754, 5, -13},   {10755, -10, -10},  {10756, -20, -32},
    {10757, -19, -32},  {10758, -19, -32},  {10759, -19, -32}, {10760, -19, -32},  {10761, -1, -76},
    {10762, 80, -93},   {10763, 86, -57},   {10764, -13, -26}, {10765, 14, 94},    {10766, -100, -20},
    {10767, -80, -20},  {10768, -100, -20}, {10769, -20, -10}, {10770, -120, -50}, {10771, -140, -40},
    {10775, 0, -10},    {10776, 4, -8},     {10777, 0, -10},   {10781, 0, -40},    {10788, 0, -50},
    {10789, 0, -20},    {10791, 0, -100},   {10792, 0, -20},   {10793, 0, 20},     {20601, 0, 60},
    {20602, 0, 60},     {20603, 0, 40},     {20604, 0, 40},    {20605, 0, 40},     {20606, 0, 40},
    {20607, 0, 30},     {20608, 0, 30},     {20609, 0, 70},    {20701, 0, 15},     {20702, -4, 3},
    {20703, -7, -9},    {20704, -13, -1},   {20705, -13, 3},   {20706, 4, 12},     {20714, 0, -40},
    {41114, 0, -80},    {41116, 0, -160},   {41119, 15, -10},  {41120, -35, -10},  {41121, -35, -15},
    {41122, 0, -120},   {41123, 0, 50},     {41124, 0, 50},    {41125, 0, 50},     {41126, 0, 50},
    {41127, 0, -20},    {41128, 0, 40},     {41129, -30, 60},  {41130, -30, 60},   {41131, 0, -50},
    {41132, 0, -50},    {41133, 0, -150},   {41134, 10, -130}, {41135, 0, -70},    {41136, 0, -70},
    {41137, 0, -90},    {41138, 0, -140},   {41139, 0, -90},   {41140, 0, -100},   {41141, 0, -10},
    {41142, 0, -10},    {41143, 20, -105},  {41144, 0, -60},   {41145, 0, -65},    {41146, 0, -60},
    {41147, 20, -60},   {41148, 0, -100},   {41149, 0, -100},  {41150, 10, -60},   {41151, 10, -40},
    {41159, -38, -40},  {44092, 0, -30},    {44095, 0, -30},   {44096, 0, -60},
};

// The three-quarter-size table shifts only these ids.
bool InSmallAnchorSet(int32_t id) {
  return id == 10052 || id == 10524 || id == 10525 || IdIn(id, 10723, 10744) || IdIn(id, 10746, 10772) ||
         IdIn(id, 10775, 10779) || id == 10781 || IdIn(id, 10786, 10793) || IdIn(id, 20601, 20609) ||
         IdIn(id, 20701, 20706) || id == 41114 || id == 41116 || IdIn(id, 41119, 41151) || id == 41159;
}

}  // namespace

bool IsMountClass(int32_t Id) {
  int32_t rest = Id % 20700;
  return Id / 10000 == 1 || (rest >= 1 && rest <= 6);
}

// Each path returns at least 8, so ReduceSpecialFrame never divides by zero. The same id can have
// different counts by kind: 44092 has 19 for kind 3 and 10 for kinds 1, 2, 4, 5 and 6.
int32_t SpecialFrameModulus(uint8_t Kind, int32_t Id) {
  bool tens = InTenFrameGroup(Id);
  switch (Kind) {
    case 3:
      if (InRanges(kTwentyFrameAttacks, Id)) return 20;
      if (Id == 10674) return 11;
      if (Id == 10675) return 13;
      if (Id == 10676 || Id == 10677) return 14;
      if (Id == 20714) return 17;
      if (tens) return 10;
      if (Id == 44092 || Id == 44095) return 19;
      if (Id == 44093 || Id == 44094) return 12;
      if (Id == 44096) return 15;
      return 8;
    case 1:
      if (Id == 20712) return 12;
      return tens || Id == 44092 ? 10 : 8;
    case 2:
    case 4:
    case 5:
    case 6:
      // Id 44093 counts ten here but not under kind 1, where it falls back to 8. That is why the
      // two cases are kept apart.
      return tens || Id == 44092 || Id == 44093 ? 10 : 8;
    default:
      return 8;
  }
}

int32_t ReduceSpecialFrame(uint8_t Kind, int32_t Id, int32_t Frame) {
  return Frame % SpecialFrameModulus(Kind, Id);
}

uint8_t AdjustSpecial(int32_t& X, int32_t& Y, int32_t& Id, uint8_t& Kind, int32_t& Direction, int32_t& Frame,
                      uint8_t FullSize) {
  // The original id and kind are saved because the branches below overwrite the references, and
  // the offset choice still needs the kind the caller passed. The id ranges tested from here on do
  // not overlap, so at most one branch applies; a new range must keep to that.
  const int32_t id = Id;
  const uint8_t given = Kind;
  if (IdIn(id, 20500, 20518)) {
    Y += ScaledOffset(kRiderYOffsets[id - 20500], FullSize);
    return 0;
  }
  if (IdIn(id, 20601, 20609)) {
    Frame %= 4;
    return 0;
  }
  if (IsSinglePicture(id)) {
    Kind = 4;
    Direction = 0;
    Frame = 0;
    if (const IdOffset* o = FindOffset(kSinglePictureOffsets, id)) {
      X += ScaledOffset(o->X, FullSize);
      Y += ScaledOffset(o->Y, FullSize);
    }
    return 1;
  }
  if (IdIn(id, 41051, 41054) || id == 41056 || IdIn(id, 41391, 41399)) {
    Kind = 3;
    Direction = 0;
    // Ids in this branch have ten frames, numbered 0 to 9, so kinds 1 and 2 are held on the last
    // frame of the kind 3 set. Other kinds keep their running frame.
    if (given == 1 || given == 2) Frame = 9;
    const IdOffset* o = nullptr;
    // Declared outside the inner blocks because o may point to it until the offset is added below.
    IdOffset giant{};
    if (id >= 41391) {
      if (given >= 1 && given <= 4) {
        giant = given == 1 ? kGiantOffsetsKind1[(id - 41391) % 3] : kGiantOffsetsOther[(id - 41391) % 3];
        // Kinds outside 1 to 4 leave o null and get no offset, though kind and direction have
        // already been normalised.
        o = &giant;
      }
    } else if (given == 1 || given == 4) {
      o = FindOffset(kBeastOffsetsA, id);
    } else if (given == 2 || given == 3) {
      o = FindOffset(kBeastOffsetsB, id);
    }
    if (o) {
      X += o->X;
      Y += o->Y;
    }
    return 1;
  }
  if (IdIn(id, 41292, 41294) || IdIn(id, 44001, 44091)) {
    Kind = 3;
    Direction = 0;
    // Tests the saved kind, since Kind is already 3 by now. As in the branch above, kinds 1 and 2
    // stop on frame 9 of ten.
    if (given == 1 || given == 2) Frame = 9;
    int32_t dx, dy;
    SiegeOffset(id, dx, dy);
    X += dx;
    Y += dy;
    return 1;
  }
  if (id == 41057 || IdIn(id, 41182, 41194)) {
    Kind = 3;
    Direction = 0;
    if (id == 41192) Y += 31;
    if (id == 41193) Y += 51;
    if (id == 41194) Y += 55;
    return 0;
  }
  if (id == 41076 || id == 41078 || id == 41077 || id == 41079) {
    Kind = 3;
    Direction = 0;
    // SpecialFrameModulus has no entry for these ids and answers 8, so their cycle length is
    // applied here. Frame 25 becomes 5 for 41076 and 1 for 41077.
    Frame %= (id == 41076 || id == 41078) ? 20 : 4;
    return 0;
  }
  if (IdIn(id, 41378, 41390)) {
    Kind = 2;
    Direction = 0;
    Frame = 0;
    return 0;
  }
  if (IdIn(id, 42001, 42003) || IdIn(id, 42007, 42014)) {
    // These draw the single picture of a companion id.
    Id = id * 10 + 1;
    Kind = 4;
    Direction = 0;
    Frame = 0;
    return 1;
  }
  // Zero means that the id has no cycle of its own and falls through to the last rule. Otherwise
  // frame 14 of id 42005 becomes 14 % 6 = 2.
  int32_t walkFrames = IdIn(id, 42004, 42006) ? 6 : id == 42017 ? 2 : IdIn(id, 42018, 42023) ? 3 : id == 42024 ? 4 : 0;
  if (walkFrames) {
    Kind = 1;
    Direction = 0;
    Frame %= walkFrames;
    return 0;
  }
  if (IdIn(id, 66002, 66004)) {
    Kind = 4;
    Direction = 0;
    Frame = 0;
  }
  return 0;
}

void SpecialAnchorShift(int32_t Id, uint8_t Action, int32_t Direction, bool Small, int32_t& X, int32_t& Y) {
  // Small only filters by id. An id that passes is moved by the same amounts as at full size,
  // while 10594, for example, moves 40 down at full size and not at all when Small is set.
  if (Small && !InSmallAnchorSet(Id)) return;
  const int32_t d = Direction;
  // The ids with their own case depend on direction or action and have no entry in kAnchorShifts.
  // An entry added there for one of them would never be read, because its case returns first.
  switch (Id) {
    case 10772:
      Y -= 20;
      if (d == 5) X += 10;
      if (d == 6 || d == 7) {
        X += 10;
        Y -= 10;
      }
      return;
    case 10778:
      if (d >= 5 && d <= 7) X += 10;
      return;
    case 10779:
      if (d >= 4 && d <= 7) X += 6;
      return;
    case 10786: {
      static constexpr int16_t kWalk[8][2] = {{12, -10}, {8, -5}, {0, 0}, {5, 0}, {5, 0}, {15, 0}, {15, 0}, {15, -5}};
      static constexpr int16_t kAttack[8][2] = {{-30, 10}, {-10, 20}, {0, 16},  {0, 0},
                                                {0, 0},    {-10, 0},  {-30, 0}, {-30, 0}};
      // Guards the table lookups below, so a direction outside 0 to 7 adds nothing from them
      // instead of reading out of bounds.
      bool inRange = d >= 0 && d <= 7;
      if (Action == 1 || Action == 2) {
        if (inRange) {
          X += kWalk[d][0];
          Y += kWalk[d][1];
        }
      } else if (Action == 3) {
        // This shift applies in every direction and the table adds to it: direction 0 ends at X -
        // 30 and Y + 26, direction 2 at Y + 32.
        Y += 16;
        if (inRange) {
          X += kAttack[d][0];
          Y += kAttack[d][1];
        }
      }
      return;
    }
    case 10787:
      if (Action != 2) Y -= 36;
      return;
    case 10790: {
      static constexpr int16_t kByDir[8][2] = {{0, -40}, {0, -30}, {-10, -10}, {0, 0},
                                               {30, 0},  {30, 0},  {45, -5},   {30, -30}};
      // The base shift comes first and the direction entry is added to it. Direction 6 gives X +
      // 35 and Y - 65; a direction outside 0 to 7 keeps just the base of -10, -60.
      Y -= 60;
      X -= 10;
      if (d >= 0 && d <= 7) {
        X += kByDir[d][0];
        Y += kByDir[d][1];
      }
      return;
    }
    default:
      if (const IdOffset* o = FindOffset(kAnchorShifts, Id)) {
        X += o->X;
        Y += o->Y;
      }
  }
}
