// Short-lived things on and above a man: emotes with their sentence, speech,
// the hit mark, the face animation, auras by code and item, skill effects
// bound to items, and the overlay pass that draws the timed marks and emotes.
#include <string>

#include "data/kf_manager.h"
#include "features/sea/boat_manager.h"
#include "features/transport/cart_manager.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/cache_pic_db.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/emote_sentences.h"
#include "world/people/man.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/man_manager.h"
#include "world/people/people_ops.h"

namespace man_effects_detail {

// Gives -1 without a picture cache; ManDrawPicture skips negative ids, so callers need no check of
// their own.
int32_t EffectPictureId(const std::string& Name) {
  return vr_CachePicDB ? vr_CachePicDB->GetPictureId(Name) : -1;
}

// The own character sits in a public vehicle while its ride view is off.
bool RidesOutsideRideView() {
  return vr_Role1 && vr_Role1->FGetOnCartID != 0 && !(vr_CartManager && vr_CartManager->FInsideView != 0);
}

bool InRideView() {
  return vr_CartManager && vr_CartManager->FInsideView != 0;
}

bool ShipWorld() {
  return vr_BoatManager && vr_BoatManager->FDeckView;
}

struct TItemAura {
  uint16_t Item;
  int32_t Kind;
  uint32_t Length;
};
constexpr TItemAura kItemAuras[] = {{37001, 1, 600000}, {37002, 1, 900000}, {37003, 4, 900000},
                                    {37004, 3, 900000}, {37005, 2, 900000}, {37006, 1, 300000}};

struct TItemSkillEffect {
  uint16_t Item;
  int32_t DX, DY;
  int32_t Id;
};
constexpr TItemSkillEffect kItemSkillEffects[] = {
    {40304, -5, -40, 900001}, {40305, -1, -35, 900004}, {40306, 0, -40, 900005}, {58509, 0, -40, 900011},
    {58510, 0, -40, 900012},  {58511, 0, -40, 900013},  {58512, 0, -40, 900014}};

// Starts the effect and draws its next frame at (X, Y); true when a frame
// was drawn.
bool PlayManSkillEffect(int32_t X, int32_t Y, int32_t Id, bool Ex, int32_t OwnerKey) {
  if (!vr_KFManager) return false;
  int32_t pose = 0;
  const int32_t handle = vr_KFManager->StartSkillEffect(Id, pose, OwnerKey);
  if (handle < 0) return false;
  return Ex ? vr_KFManager->PlaySkillEffectEx(handle, X, Y, X, Y) : vr_KFManager->PlaySkillEffect(handle, X, Y, X, Y);
}

}  // namespace man_effects_detail

// Sets up the emote picture and its clock for DrawOverlays, then builds one sentence for the note
// window. Who acts and who is meant choose the columns of row N.
void Tvr_Man::ShowEmote(int32_t N, int32_t TargetId) {
  using namespace man_effects_detail;
  // Checked before any field changes, because N also indexes the sentence table below.
  vd::CheckIndex(N, 0, kEmoteCount - 1);
  FEmotePic = EffectPictureId(EmotePictureName(N));
  const std::string actor = GetCaptionName();
  std::string target;
  // A target who is not in the table leaves the name empty: IndexOfId gives -1 and ManAt turns
  // that into null.
  if (TargetId != 0 && vr_Mans)
    if (const Tvr_Man* other = vr_Mans->ManAt(vr_Mans->IndexOfId(TargetId))) target = other->GetCaptionName();
  // N 15 has 4 frames and N 16 has 5; 22 and 25 are the exceptions with 4 again. DrawOverlays
  // takes the frame modulo this count.
  FEmoteFrames = (N <= 15 || N == 22 || N == 25) ? 4 : 5;
  FEmoting = 1;
  FEmoteTime = vr_NowTime;

  const auto& row = EmoteSentences()[static_cast<size_t>(N)];
  std::string sentence;
  bool hasText = false;
  // Notes whether any column used held text. The names joined in do not count, so a sentence made
  // of names alone is not written.
  auto col = [&](size_t C) -> const std::string& {
    if (!row[C].empty()) hasText = true;
    return row[C];
  };
  // Stays 0 without an own man; the test for TargetId != 0 below keeps an emote without target
  // from matching it.
  const int32_t ownId = vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
  if (IsOwnMan()) {
    if (TargetId == FId)
      sentence = col(7);
    else if (TargetId != 0)
      sentence = col(2) + target + col(3);
    else
      sentence = col(0);
  } else if (TargetId != 0 && TargetId == ownId) {
    sentence = actor + col(6);
  } else if (TargetId == 0) {
    sentence = actor + col(1);
  } else if (TargetId == FId) {
    sentence = actor + col(8);
  } else {
    sentence = actor + col(4) + target + col(5);
    if (N == 4) {
      sentence += target + GBK("的肩膀都哭湿了。");
      hasText = true;
    }
  }
  // Empty columns (row 26, the unused columns of rows 0 and 27) write
  // nothing; the crying emote on a third man has a closing text of its own.
  if (hasText && vr_NoteForm) vr_NoteForm->AddLine(sentence, 7, -1, true);
}

// Replaces any earlier speech. DrawSpeech goes by FSayText being non-empty and places the text
// with these offsets from the man's position.
void Tvr_Man::Say(const std::string& Text, bool Filtered) {
  FSayOffsetX = -83;
  FSayOffsetY = -118;
  FSaying = 1;
  FSayTime = vr_NowTime;
  FSayText = ExpandItemLinks(Text, Filtered);
}

void Tvr_Man::ShowHitMark() {
  FHitMark = 1;
  FHitMarkTime = vr_NowTime;
  FHitMarkPic = man_effects_detail::EffectPictureId("FGT002");
}

void Tvr_Man::SetAuraByItem(uint16_t Item) {
  FAuraTime = vr_NowTime;
  for (const auto& a : man_effects_detail::kItemAuras)
    if (a.Item == Item) {
      FAura = a.Kind;
      FAuraLength = a.Length;
    }
}

// Only stores the values; FSkillFx, which DrawSkillEffect tests first, must be switched on by the
// caller.
void Tvr_Man::SetSkillEffect(int32_t DX, int32_t DY, uint32_t Length, uint32_t Start, uint8_t Alt, int32_t Id) {
  FSkillFxX = DX;
  FSkillFxY = DY;
  FSkillFxLength = Length;
  FSkillFxStart = Start;
  FSkillFxAlt = Alt;
  FSkillFxId = Id;
}

// Item 40304, for example, starts effect 900001 at (-5, -40) from the man for a length of 45000.
// An item outside the table changes nothing.
void Tvr_Man::SetSkillEffectByItem(uint16_t Item) {
  for (const auto& e : man_effects_detail::kItemSkillEffects)
    if (e.Item == Item) {
      FSkillFx = 1;
      SetSkillEffect(e.DX, e.DY, 45000, vr_NowTime, 0, e.Id);
    }
}

// Draws the name and speech text, then the face animation. The early return also holds back the
// start of a pending face animation while the man is not drawn here.
void Tvr_Man::DrawSpeech(int32_t VX, int32_t VY) {
  using namespace man_effects_detail;
  if ((FMode & 0x3F) == 10 || RidesOutsideRideView()) return;
  const bool atSea = vr_Role1 && vr_Role1->FShip > 0 && ShipWorld();
  const int32_t px = atSea ? FSeaX : FX, py = atSea ? FSeaY : FY;
  if (!FSayText.empty()) {
    // 64-bit sums keep the offset and view subtraction from overflowing before the result is
    // narrowed.
    int64_t ax = int64_t{px} + FSayOffsetX, ay = int64_t{py} + FSayOffsetY;
    bool subtract = true;
    if (InRideView() && vr_Role1) {
      // In the ride view the position is used as it stands, except for cart ids 500 to 699: 512 /
      // 100 gives 5 and subtracts the view, 1205 / 100 gives 12 and does not.
      const int32_t group = vr_Role1->FGetOnCartID / 100;
      subtract = group == 5 || group == 6;
    }
    if (subtract) ax -= VX, ay -= VY;
    // A positive kill value wins over FGoodEvil: kill value 1 with FGoodEvil 50 gives 0xF800.
    // Otherwise the sign of FGoodEvil decides.
    const uint16_t nameColour = FKillValue > 0 ? 0xF800 : FGoodEvil > 0 ? 0xFFFF : FGoodEvil == 0 ? 0xFFE0 : 0x07FF;
    // Kept in a local because line.Text is only a view; the string must live until ManDrawText
    // returns.
    const std::string name = GetName();
    TManTextLine line;
    line.X = static_cast<int32_t>(ax + 10);
    line.Y = static_cast<int32_t>(ay + 8);
    line.Fore = nameColour;
    line.LineHeight = 18;
    line.Wrap = 128;
    line.Text = name;
    ManDrawText(line);
    line.X = static_cast<int32_t>(ax + 6);
    // The text begins one line height below the name: 8 + 18 = 26.
    line.Y = static_cast<int32_t>(ay + 26);
    line.Fore = 0xFFFF;
    line.Wrap = 168;
    line.Text = FSayText;
    ManDrawText(line);
  }
  // The start request becomes a running animation at the first draw, so its time counts from when
  // it is first shown.
  if (FFaceFxStart) {
    FFaceFxStart = 0;
    FFaceFx = 1;
    FFaceFxTime = vr_NowTime;
  }
  if (FFaceFx) {
    const uint32_t elapsed = vr_NowTime - FFaceFxTime;
    if (elapsed >= 15000) {
      FFaceFx = 0;
    } else {
      // Each frame lasts 200 and the four repeat: elapsed 1500 gives 7 % 4 = 3, the source columns
      // 264 to 352.
      const int32_t frame = static_cast<int32_t>((elapsed / 200) % 4);
      const int32_t x = FX - VX - 50, y = FY - VY - 200;
      ManDrawPicture(EffectPictureId("ptface1"), TRect{frame * 88, 0, frame * 88 + 88, 88},
                     TRect{x, y, x + 88, y + 88});
    }
  }
}

// The marks are drawn first, so neither the vehicle test nor the end of the emote hides them.
void Tvr_Man::DrawOverlays(int32_t VX, int32_t VY) {
  using namespace man_effects_detail;
  if (FMarks & 1) DrawYearMark(VX, VY);
  if (FMarks & 2) DrawHeartName(VX, VY);
  if (FMarks & 16) DrawFistMark(VX, VY);
  if (FPublicCart != 0 && !InRideView()) {
    FEmoting = 0;
    return;
  }
  // Worked out anew at each draw from FEmoteTime, whatever its value before; an elapsed time of
  // exactly 4000 still shows the emote.
  FEmoting = 1;
  const uint32_t elapsed = vr_NowTime - FEmoteTime;
  if (elapsed > 4000) {
    FEmoting = 0;
    return;
  }
  // A man who never showed an emote has no frames to pick from.
  if ((FMode & 0x3F) == 10 || FEmoteFrames <= 0) return;
  // Elapsed 1000 with 5 frames gives 8 % 5 = 3, so the source starts at x 264.
  const int32_t frame = static_cast<int32_t>((elapsed / 120) % static_cast<uint32_t>(FEmoteFrames));
  int32_t x = FX - 50, y = FY - 200;
  // For a man in public cart 1 to 500 seen in the ride view, FX and FY are used without
  // subtracting the view origin.
  if (!(FPublicCart != 0 && FPublicCart <= 500 && InRideView())) x -= VX, y -= VY;
  ManDrawPicture(FEmotePic, TRect{frame * 88, 0, frame * 88 + 88, 88}, TRect{x, y, x + 88, y + 88});
}

void Tvr_Man::DrawSkillEffect(int32_t VX, int32_t VY) {
  using namespace man_effects_detail;
  if (!FSkillFx) return;
  const bool atSea = FBoat != 0 && ShipWorld();
  int32_t x = (atSea ? FSeaX : FX) + FSkillFxX, y = (atSea ? FSeaY : FY) + FSkillFxY;
  if (!(vr_Role1 && vr_Role1->FGetOnCartID != 0)) x -= VX, y -= VY;
  PlayManSkillEffect(x, y, FSkillFxId, FSkillFxAlt == 0, FId);
  // Tested after drawing, so the effect gets one last frame once its time is up. With start 1000
  // and length 45000, the first draw at 46000 or later still plays and then switches it off.
  FSkillFx = vr_NowTime - FSkillFxStart < FSkillFxLength ? 1 : 0;
}
