/*
 * Answers lookups in tables compiled into the program: codes to names, item ids to books or list
 * membership, numbers to bands. A miss gives 0, false or an empty value. Sect lookups go through a
 * position counted from 1, which leaves 0 free to mean unknown. The equipment lists and the web
 * addresses are filled at run time by InitConstTables; the lists also fill themselves on first
 * use, while the addresses start out empty.
 */
#include "data/const_tables.h"

#include "platform/code_page.h"

// Position ties a code to its name, so a code moved here needs its name moved in SectNames too.
// Code 10 stands eighth: SectIndex gives 8 and SectName reads names[7].
const std::array<int32_t, kSectCount> kSectCodes = {25, 36, 32, 26, 33, 21, 22, 10, 11,
                                                    12, 15, 19, 23, 27, 14, 13, 101};

const std::array<std::string, kSectCount>& SectNames() {
  // The sixteen sects of the game world and the school open to all. The
  // names are the client's own texts; the server sends sects by code only.
  static const std::array<std::string, kSectCount> names = {
      platform::Utf8ToGbk("苍岚派"),   platform::Utf8ToGbk("天罡门"),   platform::Utf8ToGbk("玄霜宫"),
      platform::Utf8ToGbk("赤霞庄"),   platform::Utf8ToGbk("青冥剑派"), platform::Utf8ToGbk("铁掌帮"),
      platform::Utf8ToGbk("飞云堂"),   platform::Utf8ToGbk("金刚寺"),   platform::Utf8ToGbk("紫微观"),
      platform::Utf8ToGbk("落雁谷"),   platform::Utf8ToGbk("断水门"),   platform::Utf8ToGbk("烈焰教"),
      platform::Utf8ToGbk("碧水阁"),   platform::Utf8ToGbk("寒松岭"),   platform::Utf8ToGbk("长风镖局"),
      platform::Utf8ToGbk("白石山庄"), platform::Utf8ToGbk("武学院"),
  };
  return names;
}

const std::string& StorageChestName(int32_t Kind) {
  // The names are converted once, on the first call, and the reference handed out stays valid
  // afterwards.
  static const std::array<std::string, 3> names = {platform::Utf8ToGbk("小型置物箱"), platform::Utf8ToGbk("大型置物箱"),
                                                   platform::Utf8ToGbk("特大型置物箱")};
  static const std::string none;
  return Kind >= 0 && Kind < 3 ? names[static_cast<size_t>(Kind)] : none;
}

int32_t SectIndex(int32_t code) {
  // No entry of the list is 0, so this only spares the search.
  if (code == 0) return 0;
  for (int32_t i = 0; i < kSectCount; ++i)
    if (kSectCodes[static_cast<size_t>(i)] == code) return i + 1;
  return 0;
}

std::string SectName(int32_t code) {
  int32_t i = SectIndex(code);
  return i == 0 ? std::string() : SectNames()[static_cast<size_t>(i - 1)];
}

// Both ends of a band belong to it: 100 gives 1, 101 gives 2, and 0 or 401 gives 0.
int32_t ServerBand(int32_t number) {
  if (number >= 1 && number <= 100) return 1;
  if (number >= 101 && number <= 200) return 2;
  if (number >= 201 && number <= 300) return 3;
  if (number >= 301 && number <= 400) return 4;
  return 0;
}

// Runs include both ends, and a single id is a run whose first and last are equal: 57032 is in the
// set, 57033 is not.
bool InItemSet57(uint16_t id) {
  struct Run {
    uint16_t first, last;
  };
  static constexpr Run kRuns[] = {
      {57003, 57003}, {57027, 57027}, {57031, 57032}, {57034, 57035}, {57037, 57039}, {57055, 57060}, {57087, 57089},
      {57092, 57093}, {57113, 57113}, {57122, 57122}, {57130, 57130}, {57137, 57137}, {57159, 57160}, {57163, 57163},
  };
  for (const auto& r : kRuns)
    if (id >= r.first && id <= r.last) return true;
  return false;
}

uint16_t RequiredBookOf(uint16_t id) {
  // Runs of consecutive manuals: first..last map onto book, book + 1, ...
  struct Run {
    uint16_t first, last, book;
  };
  static constexpr Run kRuns[] = {
      {33553, 33557, 57237}, {33624, 33635, 57242}, {33742, 33742, 57254}, {33788, 33813, 57255}, {57701, 57701, 57001},
      {57702, 57702, 57004}, {57703, 57714, 57007}, {57715, 57720, 57021}, {57721, 57721, 57040}, {57722, 57722, 57043},
      {57723, 57724, 57045}, {57725, 57726, 57048}, {57727, 57729, 57051}, {57730, 57730, 57062}, {57731, 57732, 57065},
      {57733, 57734, 57068}, {57735, 57735, 57071}, {57736, 57736, 57074}, {57737, 57737, 57169}, {57738, 57745, 57075},
      {57746, 57748, 57084}, {57749, 57750, 57094}, {57751, 57752, 57097}, {57753, 57754, 57101}, {57755, 57759, 57104},
      {57760, 57761, 57111}, {57762, 57765, 57114}, {57766, 57768, 57119}, {57769, 57769, 57123}, {57770, 57772, 57170},
      {57773, 57777, 57124}, {57778, 57781, 57131}, {57782, 57782, 57136}, {57783, 57783, 57138}, {57784, 57785, 57140},
      {57786, 57791, 57143}, {57792, 57792, 57150}, {57793, 57797, 57152}, {57798, 57798, 57158}, {57799, 57800, 57161},
      {57801, 57802, 57164}, {57803, 57803, 57168}, {57804, 57804, 57002}, {57805, 57806, 57005}, {57807, 57808, 57019},
      {57809, 57811, 57028}, {57812, 57812, 57033}, {57813, 57813, 57036}, {57814, 57815, 57041}, {57816, 57816, 57044},
      {57817, 57817, 57047}, {57818, 57818, 57050}, {57819, 57819, 57064}, {57820, 57820, 57067}, {57821, 57821, 57070},
      {57822, 57823, 57072}, {57824, 57825, 57090}, {57826, 57826, 57173}, {57827, 57827, 57096}, {57828, 57828, 57103},
      {57829, 57830, 57109}, {57831, 57835, 57174}, {57836, 57836, 57129}, {57837, 57837, 57139}, {57838, 57838, 57142},
      {57839, 57839, 57149}, {57840, 57854, 57179}, {57855, 57855, 57151}, {57856, 57856, 57157}, {57858, 57860, 57194},
      {57862, 57900, 57198},
  };
  // The offset within the run carries over to the book: 33626 is 2 past 33624, so it gives 57242 +
  // 2 = 57244. The runs do not overlap, so their order does not affect the result. Ids in a gap,
  // such as 57857 and 57861, give 0.
  for (const auto& r : kRuns)
    if (id >= r.first && id <= r.last) return static_cast<uint16_t>(r.book + (id - r.first));
  return 0;
}

namespace {

// A static inside the function is built on the first call, so the lists can be used whatever the
// order in which globals are initialised.
std::array<std::vector<uint16_t>, kHqEquipLists>& HqLists() {
  static std::array<std::vector<uint16_t>, kHqEquipLists> lists;
  return lists;
}

void FillHqLists() {
  static const std::vector<uint16_t> kLists[kHqEquipLists] = {
      {24064, 24116}, {24067, 24119}, {24069, 24121}, {24070, 24122, 24127}, {24068, 24120}, {24108, 24123},
      {24109, 24124}, {24060, 24112}, {24061, 24113}, {24062, 24114},        {24065, 24117}, {24066, 24118},
      {24063, 24115}, {24110, 24125}, {24111, 24126}, {24128, 24129},
  };
  // Assigning replaces the contents, so filling again after a first use does not double the
  // entries.
  for (int i = 0; i < kHqEquipLists; ++i) HqLists()[static_cast<size_t>(i)] = kLists[i];
}

}  // namespace

const std::vector<uint16_t>& HqEquipList(int32_t n) {
  static const std::vector<uint16_t> kEmpty;
  if (n < 1 || n > kHqEquipLists) return kEmpty;
  // The first list can stand for all sixteen, because they are filled together and its own row is
  // not empty.
  if (HqLists()[0].empty()) FillHqLists();
  return HqLists()[static_cast<size_t>(n - 1)];
}

// Searches through HqEquipList rather than the storage itself, so the lists are filled before the
// first comparison.
bool IsHqEquipment(uint16_t id) {
  for (int32_t n = 1; n <= kHqEquipLists; ++n)
    for (uint16_t x : HqEquipList(n))
      if (x == id) return true;
  return false;
}

WebAddressSet WebAddresses;

const std::string& NpcMenuText(int32_t Index) {
  static const std::array<std::string, 2> texts = {GBK("制作天勤武器"), GBK("强化天勤武器")};
  static const std::string empty;
  // The negative test must come before the cast, which would turn -1 into a huge index.
  return Index >= 0 && static_cast<size_t>(Index) < texts.size() ? texts[static_cast<size_t>(Index)] : empty;
}

// The first call builds all ten lists, whatever pair it asks for; later calls only select one.
// Profession 6 with tier 2 selects ores[1], whose names run from "月矿1" to "月矿30".
const std::vector<std::string>& ExploreResourceNames(int32_t Profession, int32_t Tier) {
  // Stand-ins, numbered in the lists' form.
  auto numbered = [](const char* Stem) {
    std::vector<std::string> names;
    for (int32_t i = 1; i <= 30; ++i) names.push_back(platform::Utf8ToGbk(Stem) + std::to_string(i));
    return names;
  };
  static const std::vector<std::string> woods[3] = {numbered("日木"), numbered("月木"), numbered("星木")};
  static const std::vector<std::string> ores[3] = {numbered("日矿"), numbered("月矿"), numbered("星矿")};
  static const std::vector<std::string> seeds[3] = {numbered("日种"), numbered("月种"), numbered("星种")};
  static const std::vector<std::string> fish = numbered("鱼");
  static const std::vector<std::string> none;
  // Fishing is settled before the tier check, which would reject its tier 0.
  if (Profession == 10) return Tier == 0 ? fish : none;
  if (Tier < 1 || Tier > 3) return none;
  const size_t t = static_cast<size_t>(Tier - 1);
  switch (Profession) {
    case 1:
      return woods[t];
    case 6:
      return ores[t];
    case 9:
      return seeds[t];
    default:
      return none;
  }
}

void InitConstTables() {
  // Filling here means that later lookups find the lists ready.
  FillHqLists();
  // The operator's site; one host for every page.
  const std::string host = "https://www.vardelin-online.example";
  // The host ends without a slash, so each path has to begin with one.
  WebAddresses.HomePage = host + "/";
  WebAddresses.HomePage2 = host + "/";
  WebAddresses.CardAgreementPage = host + "/card/agreement.html";
  WebAddresses.PayPage1 = host + "/pay/index.html";
  WebAddresses.PayPage2 = host + "/pay/card.html";
  WebAddresses.PayPage3 = host + "/pay/month.html";
}
