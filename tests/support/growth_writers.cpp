/*
 * Turns plain field structs into the byte strings that tests write as data files or send as a
 * market payload. The set, bonus and recipe builders encode their records first, and
 * FixedRecordFile then puts the shared head before them. A count passed to them goes straight
 * through to that head, so a test can claim more records than follow. The market payload has no
 * such head, just a sub-code.
 */
#include "support/growth_writers.h"

#include <algorithm>

#include "support/payload_builder.h"

namespace vdtest {

namespace {

// A length byte and the text in a slot of Size bytes.
std::string Slot(const std::string& text, size_t size) {
  std::string s(size, '\0');
  // One byte is kept for the length, so longer text is cut: "101" in a slot of 6 gives length 3,
  // the digits and two zero bytes.
  const size_t n = std::min(text.size(), size - 1);
  s[0] = static_cast<char>(n);
  s.replace(1, n, text.substr(0, n));
  return s;
}

}  // namespace

std::string FixedRecordFile(const std::vector<std::string>& records, int32_t count) {
  PayloadBuilder b;
  // A negative count means the real number of records; 0 is written as 0.
  b.Word(0x1234).Word(static_cast<uint16_t>(count < 0 ? records.size() : static_cast<size_t>(count)));
  for (const std::string& r : records) b.Raw(r);
  return b;
}

std::string CardSetRecordBytes(const CardSetFields& s) {
  std::string r = Slot(s.number, 6) + Slot(s.name, 21);
  // Positions without a card hold the text "0", and cards past the fourteenth are dropped.
  for (size_t j = 0; j < 14; ++j) r += Slot(j < s.cards.size() ? std::to_string(s.cards[j]) : "0", 11);
  r += Slot(std::to_string(s.reward1), 11) + Slot(std::to_string(s.count1), 11);
  r += Slot(std::to_string(s.reward2), 11) + Slot(std::to_string(s.count2), 11);
  // The slots add up to 6 + 21 + 14 * 11 + 5 * 11 + 10 + 161 = 407 bytes.
  r += Slot(std::to_string(s.amount), 11) + std::string(10, '\0') + Slot(s.description, 161);
  return r;
}

CardSetFields CardSet(uint16_t number, const std::string& name, const std::vector<uint16_t>& cards) {
  CardSetFields s;
  s.number = std::to_string(number);
  s.name = name;
  s.cards = cards;
  return s;
}

std::string CardSetFile(const std::vector<CardSetFields>& sets, int32_t count) {
  std::vector<std::string> records;
  for (const CardSetFields& s : sets) records.push_back(CardSetRecordBytes(s));
  return FixedRecordFile(records, count);
}

std::string CardBonusFile(const std::vector<CardBonusFields>& bonuses, int32_t count) {
  std::vector<std::string> records;
  for (const CardBonusFields& b : bonuses)
    records.push_back(PayloadBuilder().Word(0).Word(b.needed).Byte(b.attribute1).Word(b.value1).Byte(b.attribute2).Word(
        b.value2));
  return FixedRecordFile(records, count);
}

std::string ExchangeFile(const std::vector<ExchangeFields>& recipes, int32_t count) {
  std::vector<std::string> records;
  for (const ExchangeFields& e : recipes) {
    PayloadBuilder b;
    b.Word(e.id).Byte(e.tab);
    // Both arrays have a fixed length, so unused entries are written too and the record keeps its
    // size: 3 + 5 * 5 + 3 + 4 * 3 + 4 = 47 bytes.
    for (const auto& [kind, value] : e.conditions) b.Byte(kind).DWord(value);
    b.Word(e.product).Byte(e.productCount);
    for (const auto& [item, n] : e.ingredients) b.Word(item).Byte(n);
    b.Int(e.money);
    records.push_back(b);
  }
  return FixedRecordFile(records, count);
}

std::string ValueCardOfferBytes(const ValueCardOfferFields& o) {
  // The fill completes the name's slot: "seller" takes 6 bytes and gets 10 zeros. The name must
  // not exceed 16 bytes, as the subtraction is unsigned.
  return PayloadBuilder()
      .Int(o.seller)
      .Word(o.points)
      .Word(o.days)
      .Int(o.price)
      .Word(o.itemCount)
      .Word(o.itemId)
      .Word(o.itemValue)
      .Byte(o.itemByte)
      .ShortText(o.name)
      .Fill(16 - o.name.size(), 0)
      .Byte(o.kind)
      .Bytes();
}

std::string ValueCardMarketPayload(const std::vector<ValueCardOfferFields>& offers) {
  std::string payload(1, static_cast<char>(105));
  for (const ValueCardOfferFields& o : offers) payload += ValueCardOfferBytes(o);
  return payload;
}

}  // namespace vdtest
