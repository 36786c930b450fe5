// The payload readers every handler reads its message through: the shared
// field cursor (1-based, zeros past the end), the free field codecs, and the
// record cursor of the list payloads, each driven through a sequence of
// reads that the input chooses.
//
// Input: the payload as a part (see fuzz_support.h), then one byte per read.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "fuzz_support.h"
#include "net/field_codecs.h"
#include "net/net_common_read.h"
#include "platform/range_error.h"
#include "windows/list_payload.h"

namespace {

void SharedCursor(const std::string& Payload, vdfuzz::Parts& Ops) {
  TNetCommon_Read r;
  r.SetMessage(Payload, 1 + Ops.Byte() % 8);
  uint8_t buffer[64];
  while (!Ops.AtEnd()) {
    const uint8_t op = Ops.Byte();
    try {
      switch (op % 11) {
        case 0:
          r.ReadByte();
          break;
        case 1:
          r.ReadWord();
          break;
        case 2:
          r.ReadInt();
          break;
        case 3:
          r.ReadDWord();
          break;
        case 4:
          r.ReadInt64();
          break;
        case 5:
          r.ReadString();
          break;
        case 6:
          r.ReadStringToBuf(buffer, 1 + op / 11 % 64);
          break;
        case 7:
          r.ReadRest();
          break;
        case 8:
          r.HasLength(op);
          break;
        case 9:
          r.AtEnd();
          break;
        default:
          r.SetMessage(Payload, 1 + op / 11);
          break;
      }
    } catch (const vd::RangeError&) {
      return;  // the message ends here
    }
  }
}

void Codecs(std::string Payload, uint8_t Op) {
  uint8_t buffer[1025];
  try {
    LEStrToUInt(Payload);
    LEStrToInt64(Payload);
    ReadInt64LE(Payload);
    ReadDoubleLE(Payload);
    ReadFlaggedDWordLE(Payload);
    StrToBuf(Payload, buffer, Op % 64);
    StrToZeroBuf(Payload, buffer, Op * 5);
    ReadWordLEAt(Payload, 1 + Op % 16);
    ReadWordLE(Payload);
    ReadDWordLE(Payload);
  } catch (const vd::RangeError&) {
  }
  try {
    TakeBytes(Payload, buffer, Op % 32);
  } catch (const std::runtime_error&) {
    // Too short: the message is left as it was.
  }
}

void ListCursor(const std::string& Payload, vdfuzz::Parts& Ops) {
  TListPayload p(Payload);
  TListPayload record(Payload);
  std::string text;
  uint8_t b;
  uint16_t w;
  int32_t i;
  uint32_t d;
  double f;
  while (!Ops.AtEnd()) {
    const uint8_t op = Ops.Byte();
    TListPayload& c = op & 0x80 ? record : p;
    switch (op % 10) {
      case 0:
        c.Byte(b);
        break;
      case 1:
        c.Word(w);
        break;
      case 2:
        c.Int(i);
        break;
      case 3:
        c.DWord(d);
        break;
      case 4:
        c.Double(f);
        break;
      case 5:
        c.Skip(op / 10);
        break;
      case 6:
        c.Take(op / 10, text);
        break;
      case 7:
        c.Name(text);
        break;
      case 8:
        c.ShortText(op / 10 % 32, text);
        break;
      default:
        p.Record(1 + op / 10 % 40, record);
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  vdfuzz::Parts in(Data, Size);
  const std::string payload = in.Next();
  const std::string ops = in.Rest();
  {
    vdfuzz::Parts o(reinterpret_cast<const uint8_t*>(ops.data()), ops.size());
    SharedCursor(payload, o);
  }
  Codecs(payload, ops.empty() ? 0 : static_cast<uint8_t>(ops[0]));
  {
    vdfuzz::Parts o(reinterpret_cast<const uint8_t*>(ops.data()), ops.size());
    ListCursor(payload, o);
  }
  return 0;
}
