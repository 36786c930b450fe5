#pragma once
// The data files of the growth windows as the game ships them: a 16-bit
// word that is not read, a 16-bit record count, then fixed-size records.
// The card tables (dat\Zrcard1.dat, dat\Zrcard2.dat) and the exchange
// recipes (dat\Exchange.dat).
//
//   w.data.WriteFile("dat\\Zrcard1.dat", vdtest::CardSetFile({vdtest::CardSet(1, GBK("套一"), {16101})}));
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

// The head and the records; a count of -1 writes the real number, another
// value is written as it is (for files shorter than their count).
std::string FixedRecordFile(const std::vector<std::string>& records, int32_t count = -1);

// One 407-byte set record: every field a length byte and its text in a slot.
struct CardSetFields {
  std::string number;  // decimal text, as the file holds it
  std::string name;    // GBK
  std::vector<uint16_t> cards;
  uint16_t reward1 = 0, count1 = 0, reward2 = 0, count2 = 0;
  int32_t amount = 0;
  std::string description;  // GBK
};
std::string CardSetRecordBytes(const CardSetFields& s);
// A set of Number with the cards in positions 1.. and no rewards.
CardSetFields CardSet(uint16_t number, const std::string& name, const std::vector<uint16_t>& cards);
std::string CardSetFile(const std::vector<CardSetFields>& sets, int32_t count = -1);

// One 10-byte bonus record.
struct CardBonusFields {
  uint16_t needed = 0;
  uint8_t attribute1 = 0;
  uint16_t value1 = 0;
  uint8_t attribute2 = 0;
  uint16_t value2 = 0;
};
std::string CardBonusFile(const std::vector<CardBonusFields>& bonuses, int32_t count = -1);

// One 47-byte exchange recipe.
struct ExchangeFields {
  uint16_t id = 0;
  uint8_t tab = 1;
  std::array<std::pair<uint8_t, uint32_t>, 5> conditions{};
  uint16_t product = 0;
  uint8_t productCount = 1;
  std::array<std::pair<uint16_t, uint8_t>, 4> ingredients{};
  int32_t money = 0;
};
std::string ExchangeFile(const std::vector<ExchangeFields>& recipes, int32_t count = -1);

// One 37-byte listing of the value-card market (message 169 sub-code 105):
// seller id, points, days, price, item count, item id, item value, item
// byte, the seller's name in a 16-byte slot, the card kind.
struct ValueCardOfferFields {
  int32_t seller = 0;
  uint16_t points = 100, days = 30;
  int32_t price = 0;
  uint16_t itemCount = 0, itemId = 0, itemValue = 0;
  uint8_t itemByte = 0;
  std::string name = "seller";  // GBK, at most 16 bytes
  uint8_t kind = 0;
};
std::string ValueCardOfferBytes(const ValueCardOfferFields& o);
// The payload of sub-code 105 with these listings.
std::string ValueCardMarketPayload(const std::vector<ValueCardOfferFields>& offers);

}  // namespace vdtest
