// The pop-ups rising over a fighter: shield hits, counter-attacks, the miss
// caption, four floating texts, the title, the rising stat numbers, the hit
// history and the rising pictures; and the number drawer they share, in the
// 16-pixel glyphs or in the men's damage-digit pictures. The battle step
// ages the slots; this only draws them (and ends those the drawing ends).
#include <algorithm>
#include <array>
#include <string>

#include "app/game_set.h"
#include "battle/client/fighter_draw_rules.h"
#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "features/events/arena/faction_mercenaries.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace qm_popups_detail {

using fighter_draw_rules::InSpan;

// DrawPopups treats a fighter as an NPC only when its ManId is greater than this; the value itself
// still counts as a player.
constexpr int32_t kNpcIdBase = 100'000'000;

// Without a settings object the answer is no, and DrawNumber then draws nothing. Texts that go
// straight to DrawStyledText or DrawBattleGlyphs do not depend on this option.
bool NumbersShown() {
  return vr_GameSet && vr_GameSet->Special(TSpecialOption::DamageNumbers) != 0;
}

bool NumberPictures() {
  return vr_GameSet && vr_GameSet->Special(TSpecialOption::GainAsPicture) != 0;
}

// Strip row of a "+" (0), a "-" (15) and digit d (30 + 15 d).
void DrawDigitPicture(int32_t Colour, int32_t Row, int32_t X, int32_t Y) {
  // The note is made before the tests, so it also records a digit whose strip turns out to be
  // missing. Digit 7 has row 30 + 15 * 7 = 135.
  NoteBattleDraw({TBattleDrawNote::Digit, "digits", Row, Colour, 15, 15, X, Y, 0, 0, "", 0, 0});
  if (!InSpan(Colour, 1, 14) || !vr_Mans) return;
  // The men's fourteen flash sprites are the digit strips, one per colour
  // index 1..14.
  Tvr_Mem8bit* strip = vr_Mans->FFlashPics[static_cast<size_t>(Colour - 1)].get();
  // A row below the end of the strip is skipped, and the rectangle is cut to the strip's size, so
  // a short or narrow strip is not read past its edge.
  if (!strip || Row >= strip->Height) return;
  strip->SetKeyEnabled(1);
  BattleBackPicture().DrawPicRect(X, Y, *strip,
                                  TRect{0, Row, std::min(15, strip->Width), std::min(Row + 15, strip->Height)}, 1);
}

void DrawWholePicture(Tvr_Mem8bit* Pic, int32_t Kind, int32_t X, int32_t Y) {
  NoteBattleDraw({TBattleDrawNote::Picture, "thirteen", 0, Kind, 0, 0, X, Y, 0, 0, "", 0, 0});
  if (!Pic || Pic->Width <= 0 || Pic->Height <= 0) return;
  Pic->SetKeyEnabled(1);
  BattleBackPicture().DrawPicRect(X, Y, *Pic, TRect{0, 0, Pic->Width, Pic->Height}, 1);
}

// The table record a merged entry was copied from.
Human* SourceOf(TQM_Fight& F, int32_t Index) {
  // The merged table holds the players first and the NPCs behind them. With a PlayerCount of 6,
  // merged index 8 of table 2 is NpcTable[2]. Null means that no source fits, and callers must
  // test for it.
  const Human& h = F.MergedTable[static_cast<size_t>(Index)];
  if (h.TableNo == 1 && Index < TQM_Fight::kTableSize) return &F.PlayerTable[static_cast<size_t>(Index)];
  const int32_t n = Index - F.PlayerCount;
  if (h.TableNo == 2 && n >= 0 && n < TQM_Fight::kTableSize) return &F.NpcTable[static_cast<size_t>(n)];
  return nullptr;
}

}  // namespace qm_popups_detail

// Turns a colour index into a 16-bit 5-6-5 colour for the glyph style; unknown indexes become
// black. The picture style does not use the result but picks a strip by the index itself.
uint16_t TQM::NumberColour(int32_t Colour) {
  switch (Colour) {
    case 3:
    case 9:
      return 0x07E0;
    case 4:
    case 7:
    case 14:
      return 0xF800;
    case 5:
    case 8:
      return 0xFFE0;
    case 6:
    case 10:
      return 0x001F;
    case 11:
    case 12:
    case 13:
      return 0xFFFF;
    default:
      return 0;
  }
}

// The colour changes every three ticks and repeats after twelve: age 7 gives entry 2, which is
// white in the first palette. From 36 on it stays at one fixed colour, and a negative age counts
// as 0.
uint16_t TQM::FloatAgeColour(int32_t Age, bool PaletteB) {
  static constexpr uint16_t kA[4] = {0xF800, 0x0000, 0xFFFF, 0xFFE0};
  static constexpr uint16_t kB[4] = {0xFC00, 0x8410, 0x07E0, 0x07FF};
  if (Age >= 36) return PaletteB ? 0x07E0 : 0xFFFF;
  const int32_t c = ((Age < 0 ? 0 : Age) % 12) / 3;
  return PaletteB ? kB[c] : kA[c];
}

// Mode 2 draws the miss caption, 1 a single sign, 0 the digits without a leading minus, and 100
// the digits with it; other modes draw nothing. An '@' in the text stands for a minus sign in both
// styles.
void TQM::DrawNumber(int32_t X, int32_t Y, int32_t Colour, const std::string& Text, int32_t Mode) {
  using namespace qm_popups_detail;
  if (!NumbersShown()) return;
  const bool pictures = NumberPictures();
  const uint16_t fore = NumberColour(Colour);
  const auto glyphs = [&](int32_t GX, const std::string& T) { DrawBattleGlyphs(GX, Y, T, 15, 468, 0, fore, false); };
  if (Mode == 2) {
    glyphs(pictures ? X : X - 4, platform::Utf8ToGbk("未命中"));
    return;
  }
  if (Mode == 1) {
    // In this mode the text is only a switch: empty means plus, anything else means minus.
    const bool minus = !Text.empty();
    if (pictures)
      DrawDigitPicture(Colour, minus ? 15 : 0, X, Y);
    else
      glyphs(minus ? X : X + 26, minus ? "-" : "+");
    return;
  }
  if (Mode != 0 && Mode != 100) return;
  std::string digits = Text;
  if (Mode == 0 && !digits.empty() && digits[0] == '-') digits.erase(0, 1);
  if (!pictures) {
    // Glyph numbers are kept roughly centred by moving them 4 pixels left for each digit after the
    // first. For "125" in colour 4 that is 13 - 8 = 5, so with the 10 pixel step the first digit
    // lands at X + 15.
    const int32_t rest = digits.empty() ? 0 : static_cast<int32_t>(digits.size()) - 1;
    X += (Colour == 3 || Colour == 9 ? 21 : 13) - 4 * rest;
  }
  for (size_t n = 0; n < digits.size(); ++n) {
    const char ch = digits[n];
    // Counting from 1 leaves the first cell free for the sign that a separate mode 1 call draws at
    // X.
    const auto i = static_cast<int32_t>(n) + 1;
    if (pictures) {
      if (ch == '@')
        DrawDigitPicture(Colour, 15, X + 15 * i, Y);
      else if (ch >= '0' && ch <= '9')
        DrawDigitPicture(Colour, 30 + 15 * (ch - '0'), X + 15 * i, Y);
    } else {
      glyphs(X + 10 * i, std::string(1, ch == '@' ? '-' : ch));
    }
  }
}

// Draws a fighter's slots in a fixed order. Texts 1 to 5 need a fighter that can be targeted and
// is alive, while the numbers and pictures from 6 on need only the first, so a final hit still
// rises over a dead fighter.
void TQM::DrawPopups(int32_t Index, int32_t Cx, int32_t Ly) {
  using namespace qm_popups_detail;
  if (!QMFight || Index < 0 || Index >= TQM_Fight::kMergedSize) return;
  TQM_Fight& f = *QMFight;
  Human& h = f.MergedTable[static_cast<size_t>(Index)];
  Human* source = SourceOf(f, Index);
  const int32_t sx = h.DrawX + f.ViewX, sy = h.DrawY + f.ViewY;
  const bool onField = h.Untargetable == 0 && h.Dead == 0;
  const bool npc = h.ManId > kNpcIdBase;
  // 1. The shield hit.
  if (onField && h.ShieldNpc != 0 && h.ShieldLife > 0 && h.EffectResetG > 0) {
    TMyImage::DrawStyledText(1, sx + 126, sy - h.EffectTicksG + 60, "-" + std::to_string(h.EffectResetG), 15, 0xFFE0);
    // After tick 29 the slot is cleared in the merged entry and in the record it was copied from.
    // Clearing the copy alone would let the old values return when the entry is copied again.
    if (h.EffectTicksG > 29)
      for (Human* r : {&h, source})
        if (r) r->EffectTicksG = 0, r->EffectResetG = 0;
  }
  // 2. The counter-attack.
  if (onField && h.EffectTicksH != 0) {
    const int32_t y = sy - h.EffectTicksH + 60;
    if (h.EffectResetH <= 0)
      TMyImage::DrawStyledText(5, sx + 120, y, platform::Utf8ToGbk("反击"), 15, 0xFFFF);
    else
      TMyImage::DrawStyledText(5, sx + 120, y, "-" + std::to_string(h.EffectResetH), 15, 0x07E0);
    if (h.EffectTicksH > 29)
      for (Human* r : {&h, source})
        if (r) r->EffectTicksH = 0, r->EffectResetH = 0;
  }
  // 3. The miss caption or another short text.
  if (onField && h.BounceTicks != 0 && !h.MissText.empty()) {
    // The miss caption goes through DrawNumber and so disappears with the damage number option;
    // other short texts are shown regardless.
    if (h.MissText == platform::Utf8ToGbk("未命中"))
      DrawNumber(h.MissX + f.ViewX, h.BounceOffset + f.ViewY - 20, 13, "", 2);
    else
      TMyImage::DrawStyledText(1, h.MissX + f.ViewX, h.BounceOffset + f.ViewY, h.MissText, 15, 0xFFFF);
  }
  // 4. The floating texts; text 1 keeps the last colour past its palette.
  if (onField) {
    // FFloatColour is one field for all texts and fighters. Past age 36 a text takes whatever
    // colour was last worked out there, so the order of drawing can decide it.
    const auto colour = [&](int32_t Age, bool B) {
      if (Age > 36) return FFloatColour;
      FFloatColour = FloatAgeColour(Age, B);
      return FFloatColour;
    };
    const std::array<uint8_t, 4> ages{h.FloatTicksA, h.FloatTicksB, h.FloatTicksC, h.FloatTicksD};
    const std::array<int32_t, 4> ys{h.FloatOffsetA, h.FloatOffsetB, h.FloatY3, h.FloatOffsetD};
    for (size_t n = 0; n < 4; ++n) {
      if (ages[n] == 0 || h.FloatTexts[n].empty()) continue;
      const int32_t x = h.FloatXs[n] + f.ViewX, y = ys[n] + f.ViewY;
      const uint16_t c = colour(ages[n], n == 3);
      if (n < 2)
        TMyImage::DrawStyledText(1, x, y, h.FloatTexts[n], 15, c);
      else
        DrawBattleGlyphs(x - 30, y - 30, h.FloatTexts[n], 15, 468, 0x07E0, c, true);
    }
  }
  // 5. The title.
  if (onField && h.EffectTicksB != 0 && !h.ActionCaption.empty()) {
    const int32_t scene = vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
    // On these two maps an NPC's title is replaced by the name of the mercenary whose id is the
    // action id without its last two digits: action 1205 looks for id 12. If none matches, the old
    // title stays.
    if ((scene == 1750 || scene == 1751) && npc)
      for (const TFactionMercenary& m : FactionMercenaryList())
        if (m.Id == h.CaptionActionId / 100) {
          h.ActionCaption = m.Name.substr(0, vd::GbkCutPoint(m.Name, 30));
          break;
        }
    if (!(npc && h.TypeId == 44008) && !InSpan(h.CaptionActionId, 800000, 900000))
      TMyImage::DrawStyledText(1, h.CaptionX + f.ViewX, h.CaptionY + f.ViewY, h.ActionCaption, 15, BlinkColour());
  }
  if (h.Untargetable != 0) return;
  // The hit history: damage red, healing green with its "+"; the two-hit
  // split shows a hit as two numbers.
  const auto hits = [&](const Human& Of, bool Split) {
    // The position in the trail is also the height: each step lies 3 pixels higher, so entry 10 is
    // drawn at Ly - 95. Zero entries are empty.
    for (size_t j = 0; j <= 28; ++j) {
      const int32_t v = Of.Trail[j];
      const int32_t y = Ly - 3 * static_cast<int32_t>(j) - 65;
      if (v > 0) {
        // The second half is taken as the rest, so an odd hit keeps its sum: 101 is shown as 50
        // and 51.
        if (Split && Of.TrailFlag == 20) {
          DrawNumber(Cx - 27, y, 4, std::to_string(v / 2), 0);
          DrawNumber(Cx - 27, y + 25, 4, std::to_string(v - v / 2), 0);
        } else {
          DrawNumber(Cx - 30, y, 4, std::to_string(v), 0);
        }
      } else if (v < 0) {
        // Healing is stored as a negative value. The empty text in mode 1 yields the plus, and
        // mode 0 strips the minus. In the split glyph style the plus moves left by 4 pixels per
        // character, 12 for "-25", to keep ahead of the shifted digits.
        const std::string t = std::to_string(v);
        const bool atDigits = !Split || NumberPictures();
        DrawNumber(atDigits ? Cx - 30 : Cx - 4 * static_cast<int32_t>(t.size()) - 30, y, 3, "", 1);
        DrawNumber(Cx - 30, y, 3, t, 0);
      }
    }
  };
  // 6. A companion shows its owner's hits only.
  if (npc && h.TypeId == kCompanionFighterType) {
    // The owner index is checked before use, and a companion without a valid owner shows no hits.
    // The return also keeps it from showing stat numbers and rising pictures.
    const Human* link = h.OwnerIndex >= 0 && h.OwnerIndex < TQM_Fight::kMergedSize
                            ? &f.MergedTable[static_cast<size_t>(h.OwnerIndex)]
                            : nullptr;
    if (link && link->TrailTicks != 0) hits(*link, false);
    return;
  }
  // 7. The rising stat numbers.
  struct TStatSlot {
    // Pointers to members let one loop handle four slots that differ only in their fields, colour
    // and starting height. At age 10 a lift of 45 puts the number at Ly - 75.
    uint8_t Human::*Age;
    int32_t Human::*Value;
    int32_t Colour, Lift;
  };
  static constexpr TStatSlot kStats[4] = {{&Human::EffectTicksC, &Human::EffectValueC, 5, 45},
                                          {&Human::EffectTicksD, &Human::EffectValueD, 12, 30},
                                          {&Human::EffectTicksE, &Human::EffectValueE, 6, 10},
                                          {&Human::EffectTicksF, &Human::EffectValueF, 12, 10}};
  for (const TStatSlot& s : kStats) {
    const int32_t a = h.*s.Age;
    if (a == 0) continue;
    DrawNumber(Cx - 30, Ly - 3 * a - s.Lift, s.Colour, std::to_string(h.*s.Value), 0);
    if (a >= 28) {
      for (Human& p : f.PlayerTable)
        if (p.Present != 0) p.*s.Age = 0, p.*s.Value = 0;
      h.*s.Age = 0;
      h.*s.Value = 0;
    }
  }
  // 8. The own hit history.
  if (h.TrailTicks != 0) hits(h, true);
  // 9. The rising pictures.
  const int32_t kind = h.PicKind;
  // Kinds 1 to 5 and 7 climb one pixel per streak tick and vanish at tick 0; kind 6 stands still
  // and does not look at the ticks. Pictures are stored from 0, hence kind - 1.
  if ((InSpan(kind, 1, 5) || kind == 7) && h.StreakTicks != 0)
    DrawWholePicture(FPicThirteen[static_cast<size_t>(kind - 1)].get(), kind, Cx - 30, Ly - h.StreakTicks - 67);
  else if (kind == 6)
    DrawWholePicture(FPicThirteen[5].get(), kind, Cx - 30, Ly - 67);
}
