/*
 * Takes received payloads apart into numbers and strings, with two readers that treat missing data
 * differently. The shared NetReader keeps a copy of the payload and a position counted from 1, and
 * mostly answers 0 or an empty string when the data runs out. TPayloadReader counts from 0 and
 * throws a RangeError when a field does not fit. In both, sequential reads move the position on,
 * so fields must be read in the order they were written.
 */
#include "net/net_common_read.h"

#include "net/field_codecs.h"
#include "platform/range_error.h"

// One reader shared by its users: each SetMessage replaces the payload and position of the one
// before.
TNetCommon_Read NetReader;

// Position 1 is the first byte. The value is not tested here; a position below 1 throws at the
// first read.
void TNetCommon_Read::SetMessage(const std::string& payload, int32_t position) {
  payload_ = payload;
  position_ = position;
}

bool TNetCommon_Read::AtEnd() const {
  // With four bytes, position 4 is the last byte and position 5 is the end.
  return static_cast<int64_t>(position_) > static_cast<int64_t>(payload_.size());
}

bool TNetCommon_Read::HasLength(int32_t n) const {
  // Measures the whole payload, not the part behind the current position.
  return static_cast<int64_t>(payload_.size()) >= n;
}

uint64_t TNetCommon_Read::ReadFixed(int32_t width) {
  if (position_ < 1) throw vd::RangeError("read position before the payload");
  // Returns 0 without moving the position, so a caller cannot tell a missing field from a real
  // zero by the value alone.
  if (AtEnd() || !HasLength(width)) return 0;
  std::string bytes = payload_.substr(static_cast<size_t>(position_ - 1), static_cast<size_t>(width));
  // Moves by the full width even when fewer bytes were left. With 5 bytes, position 4 and width 4,
  // two bytes are decoded and the position becomes 8, which counts as the end.
  position_ += width;
  // A partial field decodes like a shorter one: 1 or 2 bytes keep their value,
  // 3 bytes of a dword or fewer than 8 of an int64 give 0.
  if (width == 8) return static_cast<uint64_t>(LEStrToInt64(bytes));
  return LEStrToUInt(bytes);
}

uint8_t TNetCommon_Read::ReadByte() {
  return static_cast<uint8_t>(ReadFixed(1));
}

uint16_t TNetCommon_Read::ReadWord() {
  return static_cast<uint16_t>(ReadFixed(2));
}

int32_t TNetCommon_Read::ReadInt() {
  uint32_t v = static_cast<uint32_t>(ReadFixed(4));
  // Values with the top bit set are refused, not turned negative; the position has already moved
  // past the field. ReadDWord accepts the full range.
  if (v >= 0x80000000u) throw vd::RangeError("int field out of range");
  return static_cast<int32_t>(v);
}

uint32_t TNetCommon_Read::ReadDWord() {
  return static_cast<uint32_t>(ReadFixed(4));
}

int64_t TNetCommon_Read::ReadInt64() {
  return static_cast<int64_t>(ReadFixed(8));
}

std::string TNetCommon_Read::ReadString() {
  if (AtEnd()) return {};
  uint16_t n = ReadWord();
  if (n == 0) return {};
  // A length greater than the whole payload gives an empty string, with the position left just
  // behind the length word.
  if (!HasLength(n)) return {};
  std::string out;
  if (!AtEnd()) out = payload_.substr(static_cast<size_t>(position_ - 1), n);
  // Advances by the announced length, even if substr found fewer bytes.
  position_ += n;
  return out;
}

bool TNetCommon_Read::ReadStringToBuf(uint8_t* buffer, int32_t count) {
  std::string s = ReadString();
  // An empty or missing string leaves the buffer untouched.
  if (s.empty()) return false;
  return StrToZeroBuf(s, buffer, count);
}

std::string TNetCommon_Read::ReadRest() {
  if (position_ < 1) throw vd::RangeError("read position before the payload");
  if (AtEnd()) return {};
  std::string out = payload_.substr(static_cast<size_t>(position_ - 1));
  // One past the last byte, so AtEnd holds from here on.
  position_ = static_cast<int32_t>(payload_.size()) + 1;
  return out;
}

// -- The checked reader --------------------------------------------------------

TPayloadReader::TPayloadReader(std::string_view Payload, size_t Start) : bytes_(Payload) {
  // Goes through Seek so that a start beyond the payload throws at once; a start equal to its size
  // is allowed.
  Seek(Start);
}

void TPayloadReader::NeedAt(size_t Offset, size_t Count) const {
  // The offset is tested first so that the subtraction cannot wrap, and adding the two could
  // overflow. With 10 bytes, offset 8 and count 3, only 2 are left and it throws.
  if (Offset > bytes_.size() || Count > bytes_.size() - Offset) throw vd::RangeError("payload shorter than its fields");
}

void TPayloadReader::Need(size_t Count) const {
  NeedAt(pos_, Count);
}

void TPayloadReader::Seek(size_t Offset) {
  // A count of 0 permits the position directly behind the last byte.
  NeedAt(Offset, 0);
  pos_ = Offset;
}

void TPayloadReader::Skip(size_t Count) {
  Need(Count);
  pos_ += Count;
}

uint64_t TPayloadReader::LoadAt(size_t Offset, size_t Width) const {
  NeedAt(Offset, Width);
  uint64_t v = 0;
  // Lowest byte first: 0x34, 0x12 gives 0x1234. The inner cast to uint8_t keeps bytes from 0x80 up
  // from being sign-extended into the higher bits.
  for (size_t i = 0; i < Width; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[Offset + i])) << (8 * i);
  return v;
}

uint8_t TPayloadReader::Byte() {
  // LoadAt throws before the position moves, so a failed read leaves the reader where it was. The
  // other sequential reads keep to this as well.
  const auto v = static_cast<uint8_t>(LoadAt(pos_, 1));
  pos_ += 1;
  return v;
}

int8_t TPayloadReader::Int8() {
  return static_cast<int8_t>(Byte());
}

uint16_t TPayloadReader::UInt16() {
  const auto v = static_cast<uint16_t>(LoadAt(pos_, 2));
  pos_ += 2;
  return v;
}

int16_t TPayloadReader::Int16() {
  // Reinterprets the same two bytes as signed: 0xFFFF becomes -1.
  return static_cast<int16_t>(UInt16());
}

uint32_t TPayloadReader::UInt32() {
  const auto v = static_cast<uint32_t>(LoadAt(pos_, 4));
  pos_ += 4;
  return v;
}

int32_t TPayloadReader::Int32() {
  return static_cast<int32_t>(UInt32());
}

int64_t TPayloadReader::Int64() {
  const auto v = static_cast<int64_t>(LoadAt(pos_, 8));
  pos_ += 8;
  return v;
}

double TPayloadReader::Double() {
  NeedAt(pos_, 8);
  const std::string raw(bytes_.substr(pos_, 8));
  pos_ += 8;
  return ReadDoubleLE(raw);
}

int64_t TPayloadReader::Flagged() {
  NeedAt(pos_, 5);
  const std::string raw(bytes_.substr(pos_, 5));
  pos_ += 5;
  return ReadFlaggedDWordLE(raw);
}

int32_t TPayloadReader::Count32() {
  const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(LoadAt(pos_, 4)));
  // Tested before the position moves, so a refused value remains unread.
  if (v < 0) throw vd::RangeError("negative value where none may be");
  pos_ += 4;
  return v;
}

std::string TPayloadReader::Text(size_t N) {
  NeedAt(pos_, N);
  std::string out(bytes_.substr(pos_, N));
  pos_ += N;
  return out;
}

std::string TPayloadReader::LText() {
  NeedAt(pos_, 1);
  // One length byte, read as unsigned, so up to 255 bytes of text can follow. The position moves
  // after both the length and the text have been checked.
  const size_t n = static_cast<uint8_t>(bytes_[pos_]);
  NeedAt(pos_ + 1, n);
  std::string out(bytes_.substr(pos_ + 1, n));
  pos_ += 1 + n;
  return out;
}

std::string TPayloadReader::WText() {
  // Same scheme as LText with a two-byte length, lowest byte first.
  const size_t n = static_cast<size_t>(LoadAt(pos_, 2));
  NeedAt(pos_ + 2, n);
  std::string out(bytes_.substr(pos_ + 2, n));
  pos_ += 2 + n;
  return out;
}

std::string TPayloadReader::Rest() {
  // Cannot run past the end, since every move of the position is checked first. At the end it
  // gives an empty string.
  std::string out(bytes_.substr(pos_));
  pos_ = bytes_.size();
  return out;
}

size_t TPayloadReader::EntriesLeft(size_t EntrySize) const {
  // Guards the division below. The result is rounded down: 10 bytes left with entries of 4 give 2.
  if (EntrySize == 0) throw vd::RangeError("entries of no size");
  return Left() / EntrySize;
}

// The reads ending in At take an offset from the start of the payload and leave the position
// alone, but check the bounds just as strictly.
uint8_t TPayloadReader::ByteAt(size_t Offset) const {
  return static_cast<uint8_t>(LoadAt(Offset, 1));
}

uint16_t TPayloadReader::UInt16At(size_t Offset) const {
  return static_cast<uint16_t>(LoadAt(Offset, 2));
}

int32_t TPayloadReader::Int32At(size_t Offset) const {
  return static_cast<int32_t>(static_cast<uint32_t>(LoadAt(Offset, 4)));
}

uint32_t TPayloadReader::UInt32At(size_t Offset) const {
  return static_cast<uint32_t>(LoadAt(Offset, 4));
}

std::string TPayloadReader::TextAt(size_t Offset, size_t N) const {
  NeedAt(Offset, N);
  return std::string(bytes_.substr(Offset, N));
}
