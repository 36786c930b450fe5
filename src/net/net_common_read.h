#pragma once
// The readers of one received payload.
//
// TNetCommon_Read is the lenient cursor a few handlers keep: positions are
// 1-based and reading past the end gives 0 or an empty string, so they may
// read optional trailing fields.
//
// TPayloadReader is the checked reader of every other handler: offsets are
// 0-based from the first payload byte, and a field that is not all there is
// a range error, which ends the message before the handler changed anything.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TNetCommon_Read {
 public:
  TNetCommon_Read() = default;

  // Takes the payload and the position of the first field to read.
  void SetMessage(const std::string& payload, int32_t position);
  bool AtEnd() const;
  // True when the whole payload is at least n bytes long, wherever the cursor stands.
  bool HasLength(int32_t n) const;
  int32_t Position() const { return position_; }
  const std::string& Payload() const { return payload_; }

  uint8_t ReadByte();
  uint16_t ReadWord();
  // Range error for a value of 2^31 or more.
  int32_t ReadInt();
  uint32_t ReadDWord();
  int64_t ReadInt64();
  // A string16 field.
  std::string ReadString();
  // A string16 field copied into buffer[0..count-1], zero-padded; false when empty.
  bool ReadStringToBuf(uint8_t* buffer, int32_t count);
  // Everything from the position to the end.
  std::string ReadRest();

 private:
  // The fixed-width read: w bytes decoded little-endian, 0 when they are not there.
  uint64_t ReadFixed(int32_t width);

  std::string payload_;
  int32_t position_ = 1;
};

// The shared reader of the handlers that read their payload field by field.
extern TNetCommon_Read NetReader;

// A checked cursor over one payload (0-based). Each read takes the whole
// field or throws vd::RangeError and leaves the cursor where it was; the
// positional reads (…At) neither need nor move the cursor. Integers are
// little-endian. The payload is referenced, not copied: it must outlive the
// reader.
class TPayloadReader {
 public:
  explicit TPayloadReader(std::string_view Payload, size_t Start = 0);

  size_t Size() const { return bytes_.size(); }
  size_t Pos() const { return pos_; }
  size_t Left() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  bool Has(size_t Count) const { return Count <= Left(); }
  // Range error unless Count bytes are left from the cursor.
  void Need(size_t Count) const;
  // Moves the cursor to an offset inside the payload or just past its end.
  void Seek(size_t Offset);
  void Skip(size_t Count);

  uint8_t Byte();
  int8_t Int8();
  int16_t Int16();
  uint16_t UInt16();
  int32_t Int32();
  uint32_t UInt32();
  int64_t Int64();
  double Double();
  // A flag byte and four bytes: flag 0 reads them signed, any other flag
  // (the server sends 1) unsigned, as the field codec does.
  int64_t Flagged();
  // An int32 that must not be negative (an id, a count or an amount).
  int32_t Count32();
  // N bytes of text as they stand.
  std::string Text(size_t N);
  // A length byte, then the bytes.
  std::string LText();
  // A 16-bit length, then the bytes.
  std::string WText();
  // Everything from the cursor to the end (may be empty).
  std::string Rest();

  // How many whole entries of EntrySize bytes the payload holds from the
  // cursor (a cut entry at the end does not count).
  size_t EntriesLeft(size_t EntrySize) const;

  uint8_t ByteAt(size_t Offset) const;
  uint16_t UInt16At(size_t Offset) const;
  int32_t Int32At(size_t Offset) const;
  uint32_t UInt32At(size_t Offset) const;
  std::string TextAt(size_t Offset, size_t N) const;

 private:
  // Range error unless Count bytes exist from Offset.
  void NeedAt(size_t Offset, size_t Count) const;
  uint64_t LoadAt(size_t Offset, size_t Width) const;

  std::string_view bytes_;
  size_t pos_ = 0;
};
