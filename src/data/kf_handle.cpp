// Loading a skill effect: the entry's fields and the pictures its frames use.
#include "data/kf_handle.h"

#include <algorithm>

#include "data/data_world.h"
#include "data/kf_manager.h"
#include "data/record_reader.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"

namespace {

// A checked cursor over the bytes of an effect entry.
class EntryCursor {
 public:
  // The cursor keeps a reference, so the vector has to outlive it.
  explicit EntryCursor(const std::vector<uint8_t>& bytes) : bytes_(bytes), r_(bytes.data(), bytes.size()) {}

  uint8_t U8() { return r_.U8(Take(1)); }
  int16_t I16() { return static_cast<int16_t>(r_.U16(Take(2))); }
  template <size_t N>
  ShortString<N> Text() {
    // One byte more than N, for the length byte: Text<60> moves the cursor by 61.
    return r_.Text<N>(Take(N + 1));
  }
  // A record of Size bytes, handed out whole.
  const uint8_t* Record(size_t size) {
    size_t at = Take(size);
    // A raw pointer is handed out, so the whole record is checked here. Testing at first keeps the
    // unsigned subtraction from wrapping when the cursor already stands past the end.
    if (at > bytes_.size() || size > bytes_.size() - at) throw vd::RangeError("effect entry ends inside a record");
    return bytes_.data() + at;
  }

 private:
  size_t Take(size_t n) {
    size_t at = pos_;
    pos_ += n;
    return at;
  }
  const std::vector<uint8_t>& bytes_;
  RecordReader r_;
  size_t pos_ = 0;
};

// The picture archives in the order a picture name is searched.
constexpr int kPictureSearchOrder[] = {2, 9, 8, 7, 6, 5, 4, 3, 1};

}  // namespace

// Nine digits at most keep the result within int32_t. Leading zeros are lost, so "0160" and "160"
// both give 160, and "0" gives the same 0 as a name that is no number.
int32_t KFNameNumber(std::string_view name) {
  // Picture names are decimal numbers; anything else counts as no number.
  if (name.empty() || name.size() > 9) return 0;
  int32_t n = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

TKFElement TKFElement::FromBytes(const uint8_t* bytes) {
  RecordReader r(bytes, kSize);
  TKFElement e;
  e.X = static_cast<int16_t>(r.U16(0));
  e.Y = static_cast<int16_t>(r.U16(2));
  e.Check = r.U8(4);
  e.PicName = r.Text<50>(5);
  e.PicNo = r.U16(56);
  e.Kept = r.U8(58);
  e.Src = TRect{r.I32(59), r.I32(63), r.I32(67), r.I32(71)};
  // Not a stored field: it is worked out once here so that LoadPictures can compare numbers
  // instead of texts.
  e.NameNumber = KFNameNumber(e.PicName.view());
  return e;
}

TKFOverlay TKFOverlay::FromBytes(const uint8_t* bytes) {
  RecordReader r(bytes, kSize);
  TKFOverlay o;
  o.Value1 = static_cast<int16_t>(r.U16(0));
  o.Value2 = static_cast<int16_t>(r.U16(2));
  o.Value3 = r.U8(4);
  o.Text = r.Text<60>(5);
  o.Value4 = static_cast<int16_t>(r.U16(66));
  o.Value5 = r.U8(68);
  o.Value6 = r.I32(69);
  o.Value7 = r.I32(73);
  return o;
}

TVQ_KFHandle::TVQ_KFHandle() {
  // KFNameNumber never gives -1, so unused pairs match no name. Left at zero, they would make a
  // non-numeric name appear as already recorded under picture 0.
  FPictureMap.fill({-1, -1});
}

void TVQ_KFManager::TKFHandleDelete::operator()(TVQ_KFHandle* Handle) const {
  // Deleting needs the complete type, which this file includes.
  delete Handle;
}

// The effect is read into a local record and moved to FEffect only when all fields were there, so
// a RangeError midway keeps the previous effect. FHeader is written directly.
void TVQ_KFHandle::LoadFromArchive(Tvr_MrgFile& Archive, int32_t Entry, const std::string& Name,
                                   const TVQ_KFManager& KF) {
  const std::vector<uint8_t> bytes = Archive.ReadEntryBytes(Entry);
  EntryCursor c(bytes);
  TKFEffectRecord e;
  for (uint8_t& h : FHeader) h = c.U8();
  e.LeadIn = c.U8();
  e.Kind = c.U8();
  e.LastFrame = c.U8();
  // The stored byte is the last index, not a count: 0 still means one frame and 255 means 256.
  e.Frames.resize(static_cast<size_t>(e.LastFrame) + 1);
  for (TKFFrame& f : e.Frames) {
    f.ElementCount = c.U8();
    f.OverlayCount = c.U8();
    f.Overlays.reserve(f.OverlayCount);
    // Overlays come before elements in the entry although the element count is stored first;
    // swapping the two loops would misread both.
    for (int k = 0; k < f.OverlayCount; ++k) f.Overlays.push_back(TKFOverlay::FromBytes(c.Record(TKFOverlay::kSize)));
    f.Elements.reserve(f.ElementCount);
    for (int k = 0; k < f.ElementCount; ++k) f.Elements.push_back(TKFElement::FromBytes(c.Record(TKFElement::kSize)));
  }
  e.Delay = c.I16();
  e.Sound1 = c.Text<60>();
  e.Sound2 = c.Text<60>();
  e.Sound1Frame = c.I16();
  e.Sound2Frame = c.I16();
  // The two spare bytes at the end are not needed.
  FEffect = std::move(e);
  FFrameDelay = FEffect.Delay;
  // Has to be set before LoadPictures, which reads it to decide whether the pictures are needed.
  FSpecial = IsSpecialEffect(Name);
  LoadPictures(KF);
}

bool TVQ_KFHandle::IsSpecialEffect(const std::string& Name) {
  static const char* const kSpecial[] = {"900001", "900004", "900005", "900011", "900012", "900013", "900014"};
  return std::any_of(std::begin(kSpecial), std::end(kSpecial), [&](const char* s) { return Name == s; });
}

int32_t TVQ_KFHandle::FindPictureNumber(int32_t NameNumber) const {
  for (const auto& [name, number] : FPictureMap)
    if (name == NameNumber) return number;
  return -1;
}

const TKFFrame* TVQ_KFHandle::CurrentFrame() const {
  // The sign is tested first, because a negative index cast to size_t would become a huge number.
  if (FCurrentFrame < 0 || static_cast<size_t>(FCurrentFrame) >= FEffect.Frames.size()) return nullptr;
  return &FEffect.Frames[static_cast<size_t>(FCurrentFrame)];
}

void TVQ_KFHandle::LoadPictures(const TVQ_KFManager& KF) {
  // With the option off, an effect whose frame begins with anything but the
  // "160" picture is never drawn, so its pictures need not be located.
  const TKFFrame* shown = CurrentFrame();
  if (shown && !shown->Elements.empty() && !FSpecial && shown->FirstName() != "160" && !vd::AskShowAllSkillEffects())
    return;

  FPictureMap.fill({-1, -1});
  FPictureMapPos = 0;
  FPictures.clear();
  for (TKFFrame& f : FEffect.Frames) {
    for (TKFElement& el : f.Elements) {
      // Only an element with neither a name nor a Check value is passed over; it keeps its stored
      // PicNo and is not counted.
      if (el.PicName.empty() && el.Check == 0) continue;
      int32_t number = FindPictureNumber(el.NameNumber);
      if (number < 0) {
        // This is the index the push_back below will fill, so exactly one picture must be added
        // for each new number, even when no archive holds the name.
        number = static_cast<int32_t>(FPictures.size());
        FPictureMap[static_cast<size_t>(FPictureMapPos)] = {el.NameNumber, number};
        // After 100 new names the oldest pair is overwritten, and a name dropped that way is
        // located and listed again when it comes back.
        FPictureMapPos = (FPictureMapPos + 1) % kPictureMapSize;
        TKFPicture p;
        // The first archive holding the name wins, so 2 goes before all others and 1 is the last
        // resort. Archives that are not there are skipped.
        for (int n : kPictureSearchOrder) {
          Tvr_MrgFile* a = KF.PictureArchive(n);
          if (!a) continue;
          const int32_t entry = a->IndexOf(el.PicName.str());
          if (entry < 0) continue;
          p.NameNumber = el.NameNumber;
          p.Archive = a;
          p.Entry = entry;
          // The width is the first 32-bit value of the picture entry; a shorter entry keeps width
          // 0.
          if (a->EntrySize(entry) >= 4) {
            uint8_t w[4];
            a->ReadAt(entry, w, 4, 0);
            // Low byte first: 0x40, 0x01, 0, 0 gives 320. The top byte is made unsigned before the
            // shift because a value from 128 up would not fit a signed int.
            p.Width = static_cast<int32_t>(w[0] | w[1] << 8 | w[2] << 16 | static_cast<uint32_t>(w[3]) << 24);
          }
          break;
        }
        FPictures.push_back(p);
      }
      el.PicNo = static_cast<uint16_t>(number);
      // Counts elements, not distinct pictures: two elements sharing one picture add 2.
      ++f.Numbered;
    }
  }
}
