// The battle command bar drawn over the frame: its buttons, the selected
// command's name, the kill panel, the list menu of the selected command, and
// the talk strip of the scripted battles.
#include <array>
#include <cstdint>
#include <string>

#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/kf_manager.h"
#include "data/npc_table.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "resources/plain_pic.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_event_pack.h"

namespace {

// Draws the battle's command interface from the shared fight state and handles the request that
// opens it. DrawBattleLayer runs BarFrame and then the talk strip, so the strip lies over the bar.
// BarFrame turns a pending AutoActWanted into an open bar, after which DrawBar serves level 1, the
// buttons, and DrawBarMenu serves level 2, the list beside the chosen button; one frame shows at
// most one of them. Entries and list rows count from 1. Sprites that did not load are skipped.
constexpr int32_t kBarEntries = 34;
constexpr uint32_t kTooltipMs = 500;
constexpr int32_t kKillPanelEntry = 28;
constexpr uint16_t kOwnSpeaker = 38520;
constexpr int32_t kOwnPortraitText = 50475;
// A limit in GBK bytes, counted with the colon that DrawTalkWindow appends to the name.
constexpr size_t kTalkNameBytes = 21;

// Where a command button's picture lies: the sprite, the sheet x for the
// simplified and the traditional script, the cell size and the top of the
// normal and of the selected row. No sprite: the entry has no picture.
struct TButtonPicture {
  const TMyImage* Sprite = nullptr;
  int32_t XSimplified = 0, XTraditional = 0;
  int32_t Width = 50, Height = 48;
  int32_t NormalTop = 48, SelectedTop = 96;
};

// Entries without a matching case, such as 22 to 26, come back with a null Sprite, and so do 27
// and 30 to 33 while their condition fails. DrawButton then draws nothing although the entry is
// enabled.
TButtonPicture ButtonPicture(const TQM& Q, const TQM_Fight& F, int32_t N) {
  TButtonPicture p;
  // The sheets of entries 15..21 and 27 have their selected row one pixel lower.
  auto set = [&p](const std::unique_ptr<TMyImage>& Sprite, int32_t Simplified, int32_t Traditional, bool Lower) {
    p.Sprite = Sprite.get();
    p.XSimplified = Simplified;
    p.XTraditional = Traditional;
    if (Lower) p.SelectedTop = 97;
  };
  if ((N >= 1 && N <= 5) || N == 7 || (N >= 9 && N <= 14)) set(Q.FPicTable2, (N - 1) * 48, (N - 1) * 48, false);
  // Entries 6 and 8 differ by script. Their traditional cells keep the regular place, (6 - 1) * 48
  // = 240 and (8 - 1) * 48 = 336; the simplified ones follow entry 14's cell at 624, at 672 and
  // 720.
  if (N == 6) set(Q.FPicTable2, 720, 240, false);
  if (N == 8) set(Q.FPicTable2, 672, 336, false);
  if (N == 15) set(Q.FPicTable4, 48, 0, true);
  if (N == 16) set(Q.FPicTable4, 144, 96, true);
  // Two cells per entry, traditional first: entry 18 has its traditional cell at 96 and its
  // simplified one at 144.
  if (N >= 17 && N <= 19) set(Q.FPicTable7, 48 + (N - 17) * 96, (N - 17) * 96, true);
  if (N == 20) set(Q.FPicTable8, 48, 0, true);
  if (N == 21) set(Q.FPicTable9, 48, 0, true);
  if (N == 27 && F.OwnHasUniqueArt()) set(Q.FPicTable10, 48, 0, true);
  // Entries 30 to 33 stand for special moves 1 to 4. Their cells are 44 wide, so the width is
  // narrowed below.
  if (N >= 30 && N <= 33 && F.SpecialMoveUsable(N - 29)) {
    set(Q.FPicTable30s, (N - 30) * 44, (N - 30) * 44, false);
    p.Width = 44;
  }
  return p;
}

void DrawSpriteRect(const TMyImage* Sprite, int32_t X, int32_t Y, const TRect& Src) {
  if (Sprite) WidgetCanvas().DrawPictureRect(Sprite->FCacheId, X, Y, Src, true);
}

void DrawSpriteWhole(const std::unique_ptr<TMyImage>& Sprite, int32_t X, int32_t Y) {
  if (Sprite) WidgetCanvas().DrawPicture(Sprite->FCacheId, X, Y, true);
}

void DrawButton(const TQM& Q, const TQM_Fight& F, int32_t N, const TableStructure& E, bool Selected) {
  if (N == kBarEntries) {
    // The last entry shows the current battle mode: the mode picks a row 33 pixels high, the
    // selection the right half. Mode 2 selected takes x 82 to 164 and y 66 to 99. Without the
    // command form mode 0 is shown.
    const int32_t k = vr_CommandForm ? vr_CommandForm->FBattleModeChoice : 0;
    const int32_t left = Selected ? 82 : 0;
    DrawSpriteRect(Q.FPicM9_004.get(), E.ButtonX, E.ButtonY, TRect{left, 33 * k, left + 82, 33 * k + 33});
    return;
  }
  const TButtonPicture p = ButtonPicture(Q, F, N);
  if (!p.Sprite) return;
  const int32_t x = IsSimplifiedChinese(false) ? p.XSimplified : p.XTraditional;
  const int32_t top = Selected ? p.SelectedTop : p.NormalTop;
  DrawSpriteRect(p.Sprite, E.ButtonX, E.ButtonY, TRect{x, top, x + p.Width, top + p.Height});
}

void DrawTooltip(int32_t N, const TableStructure& E) {
  // The length is in bytes, and each byte moves the start 2 pixels left to keep the name centred:
  // 8 bytes start at ButtonX - 1. The kill panel's name goes above its button, the others below.
  const auto l = static_cast<int32_t>(E.Name.size());
  if (N == kKillPanelEntry)
    WidgetCanvas().DrawText(0, E.ButtonX + 15 - 2 * l, E.ButtonY - 15, 0, 0xFFFF, 0x0540, 100, 15, E.Name, false);
  else
    WidgetCanvas().DrawText(0, E.ButtonX + 15 - 2 * l, E.ButtonY + 48, 0, 0x0000, 0xFFE0, 100, 15, E.Name, false);
}

void DrawKillList(TMyImage& Sprite, int32_t X, int32_t Y) {
  Sprite.DrawStyledText(2, X + 50, Y + 30, GBK("玩家名称:"), 150, 0xFC00);
  Sprite.DrawStyledText(2, X + 140, Y + 30, GBK("人斩:"), 150, 0xFC00);
  if (!vr_Role1) return;
  // Counts drawn rows rather than board entries, so empty names leave no gap. Rows start at Y + 60
  // and step by 20; the ninth, at Y + 220, is the last above the spoils line at Y + 236.
  int32_t r = 0;
  for (const Tvr_Role::TKillBoardEntry& e : vr_Role1->KillBoard) {
    if (e.Name.empty()) continue;
    Sprite.DrawStyledText(2, X + 10, Y + 60 + 20 * r, e.Name, 150, 0x0015);
    Sprite.DrawStyledText(2, X + 153, Y + 60 + 20 * r, std::to_string(e.Kills), 150, 0xF800);
    ++r;
  }
  Sprite.DrawStyledText(2, X + 40, Y + 236, GBK("战利金:") + std::to_string(vr_Role1->FSpoilsMoney) + GBK("金"), 150,
                        0xF800);
}

// The fixed rows of the inner-force list (command 17), the longer list of the
// privileged character, and the mercenary orders (command 21).
const std::array<const char*, 7> kInnerForceRows = {"   内力逼毒   ", "   内力冲穴   ", "    传内力    ",
                                                    "   内力攻击   ", "   吸取内力   ", "   化去内力   ",
                                                    "     取消     "};
// The first six rows match the plain list, so row numbers 1 to 6 mean the same in both; the two
// extra rows push the cancel row from 7 to 9.
const std::array<const char*, 9> kPrivilegedInnerForceRows = {
    "   内力逼毒   ", "   内力冲穴   ", "    传内力    ", "   内力攻击   ", "   吸取内力   ",
    "   化去内力   ", "   菩提结界   ", "   大地之力   ", "     取消     "};
const std::array<const char*, 10> kMercenaryRows = {"   主动攻击   ", "   弱点攻击   ", "   台柱攻击   ",
                                                    "   回避攻击   ", "   完全防御   ", "   保护雇主   ",
                                                    "   退后防御   ", "   走为上策   ", "   玩家控制   ",
                                                    "     取消     "};

// The literals are UTF-8, while the drawing and the width sums work on GBK bytes.
template <size_t N>
std::array<std::string, N> GbkRows(const std::array<const char*, N>& Rows) {
  std::array<std::string, N> out;
  for (size_t i = 0; i < N; ++i) out[i] = platform::Utf8ToGbk(Rows[i]);
  return out;
}

// Converted once, on first use; the returned reference stays valid because the tables are static.
// Row is not checked: it must be 1 to 7, or 1 to 9 for the privileged list.
const std::string& InnerForceRow(bool Privileged, int32_t Row) {
  static const auto plain = GbkRows(kInnerForceRows);
  static const auto privileged = GbkRows(kPrivilegedInnerForceRows);
  return Privileged ? privileged[static_cast<size_t>(Row - 1)] : plain[static_cast<size_t>(Row - 1)];
}

const std::string& MercenaryRow(int32_t Row) {
  static const auto rows = GbkRows(kMercenaryRows);
  return rows[static_cast<size_t>(Row - 1)];
}

}  // namespace

void TQM::DrawBattleLayer(Tvr_PlainPic& /*Surface*/) {
  ++FLayerDraws;
  // FPicTable2 is also the object BarFrame runs on, so without this picture the bar is neither
  // drawn nor opened.
  if (FPicTable2) FPicTable2->BarFrame();
  DrawBattleTalk();
}

void TMyImage::BarFrame() {
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  // Where turns are granted, the whole bar is skipped until the own fighter, entry 0 of the table,
  // has its turn.
  if (IsTurnGrantBattle() && f.PlayerTable[0].TurnGranted == 0) return;
  // Once the battle is decided the results stand alone on the screen: the
  // bar stays down however ready the own fighter is.
  if (f.AutoActWanted != 0 && f.OwnFighterReady() && f.EndCode == 0) {
    // The fighter's step asks for the bar in every step while it waits for a
    // command: only the bar's return lets go of Ctrl, so a Ctrl held while
    // the bar waits stays held for the hot keys (a held Ctrl sends no repeat).
    if (f.Command.CommandBarShown != 1 || f.Command.CommandBarLevel != 1) f.CtrlHeld = 0;
    // Going back to level 1 also closes an open list menu. Clearing the request makes it count
    // once, and DrawBar below shows the bar in the same frame.
    f.Command.CommandBarShown = 1;
    f.Command.CommandBarLevel = 1;
    f.AutoActWanted = 0;
  }
  DrawBar();
  DrawBarMenu();
}

void TMyImage::DrawBar() {
  if (!QMFight || !QM) return;
  TQM_Fight& f = *QMFight;
  const TQM& q = *QM;
  if (f.BattleKind == 19 || f.Command.CommandBarShown != 1 || f.Command.CommandBarLevel != 1 || f.ContinuousOn != 0 ||
      f.Command.RepeatPending != 0 || f.PlayerTable[0].StatusCounters[10] != 0)
    return;
  // 0 matches no entry, as the loop starts at 1, so then no button is highlighted.
  const uint8_t selected = f.Command.PointedCommand;
  const bool killPanel = f.OnSceneMap1750();
  const TableStructure& panel = f.CommandBar[kKillPanelEntry];
  for (int32_t n = 1; n <= kBarEntries; ++n) {
    TableStructure& e = f.CommandBar[static_cast<size_t>(n)];
    if (e.Enabled == 0) continue;
    if (killPanel) {
      if (f.SceneToggle != 0) DrawSpriteWhole(q.FPicCwugon29, panel.ButtonX, panel.ButtonY + 20);
      DrawSpriteWhole(q.FPicKBut28, panel.ButtonX, panel.ButtonY);
    }
    if (n == selected) {
      // DrawFlag marks an entry that was already selected in the previous drawing. The timer
      // restarts only on the change, and leaving the entry clears the flag, so the tooltip needs
      // more than 500 ms of unbroken selection.
      if (e.DrawFlag == 0) {
        if (e.Timer) e.Timer->Restart();
        e.DrawFlag = 1;
      }
      DrawButton(q, f, n, e, true);
      if (e.Timer && e.Timer->ElapsedMs() > kTooltipMs && f.DraggingButton == 0) DrawTooltip(n, e);
    } else {
      DrawButton(q, f, n, e, false);
      e.DrawFlag = 0;
    }
  }
  // Drawn after the loop so that the list's text lies over the panel and the buttons.
  if (killPanel && f.SceneToggle != 0) DrawKillList(*this, panel.ButtonX, panel.ButtonY);
}

void TMyImage::DrawBarMenu() {
  if (!QMFight || !QM) return;
  TQM_Fight& f = *QMFight;
  CommandState& c = f.Command;
  if (c.CommandBarShown == 0 || c.CommandBarLevel != 2 || f.ContinuousOn != 0 || c.RepeatPending != 0) return;
  c.PointedSubEntry = f.SubEntryUnderMouse();
  const uint8_t command = c.PointedCommand;
  // The command number indexes CommandBar next, so a value past the table must stop here.
  if (command >= TQM_Fight::kCommandEntries) return;
  const TableStructure& e = f.CommandBar[command];
  SetCell(0, 0, 0, 0, 178, 227);
  // Near the right or bottom edge of the 800 by 600 layout the list moves left or up. A button at
  // x 700 leaves 100, below 170, so the list starts at 550; one at y 400 leaves 80, below 220, so
  // it starts at 200.
  c.SubListX = 800 - e.ButtonX < 170 ? -150 : 0;
  c.SubListY = 480 - e.ButtonY < 220 ? -200 : 0;
  const int32_t mx = e.ButtonX + c.SubListX, my = e.ButtonY + c.SubListY;
  if (QM->FPicTalkWin2) WidgetCanvas().DrawPictureRect(QM->FPicTalkWin2->FCacheId, mx, my, TRect{0, 0, 178, 227}, true);
  const Human& own = f.PlayerTable[0];
  const bool privileged = command == 17 && f.OwnHasNineInnerRows();
  const int32_t innerRows = privileged ? 9 : 7;
  // The mask comes from the first skill of the entry and decides which inner-force actions are
  // open to it.
  const uint8_t mask = command == 17 ? InnerForceActionMask(e.Skills[1].ArtId) : 0;
  for (int32_t i = 1; i <= 16 && i <= e.SkillCount; ++i) {
    // The skill name is the default; commands 17 and 21 replace it with their fixed rows, and rows
    // beyond those lists keep the skill name.
    std::string text = vr_KFManager ? vr_KFManager->GetSkillName(e.Skills[static_cast<size_t>(i)].ArtId) : "";
    uint16_t c1 = 0xFFE0, c2 = 0xFFFF;
    bool usable = true;
    if (command == 17) {
      if (i <= innerRows) text = InnerForceRow(privileged, i);
      // The last row is exempt from the mask, so the cancel row stays selectable when SkillCount
      // equals the list's length: with 7 entries rows 1 to 6 are checked.
      if (i <= e.SkillCount - 1 && !ActionAllowedByMask(static_cast<uint8_t>(i), mask)) {
        c1 = c2 = 0x001F;
        usable = false;
      }
      // This changes the colour of rows 1 and 3 to 6 but leaves usable as it is; row 2 keeps its
      // colour.
      if (own.StatusCounters[6] != 0 && (i == 1 || (i >= 3 && i <= 6))) c1 = c2 = 0x001F;
    }
    if (command == 21 && i <= 10) text = MercenaryRow(i);
    // Centres the text at 4 pixels a byte. The fixed rows are padded to 14 GBK bytes, so they line
    // up at mx + 29.
    const int32_t x = mx + 85 - 4 * static_cast<int32_t>(text.size());
    const int32_t y = my + 15 + 20 * (i - 1);
    if (i == c.PointedSubEntry && usable)
      DrawStyledText(3, x, y, text, 15, c2);
    else
      DrawStyledText(2, x, y, text, 15, c1);
  }
}

void TMyImage::DrawTalkWindow() {
  if (!QMFight || !QM) return;
  const TQM_Fight& f = *QMFight;
  const uint8_t kind = f.BattleKind;
  if (!(kind == 3 || kind == 6 || kind == 9 || kind == 18 || kind == 32) || QM->TalkShowing == 0) return;
  // Stops at the end of the script, and also when the script is empty.
  if (static_cast<size_t>(f.ScriptLine) >= f.TalkScript.size()) return;
  const TalkEntry& line = f.TalkScript[f.ScriptLine];
  const uint16_t speaker = line.Speaker();
  const int32_t textId = line.TextId();
  // Slot 0 counts as not found; the speaker is then treated as the own character, with own
  // portrait and own name.
  const uint16_t slot = NpcIndexOfId(speaker);
  const NpcRecord* npc = slot != 0 && slot < kNpcTableSlots ? &NpcTable[slot] : nullptr;
  const Human& own = f.PlayerTable[0];
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(canvas.PictureId("TalkWin1"), 0, 460, true);
  const TRect clip{0, 470, 120, 590};
  // Tested before the speaker, so this text shows the own portrait even when the speaker has a
  // record; the name below still follows the speaker.
  if (!npc || textId == kOwnPortraitText) {
    const int32_t sex = vr_Role1 ? vr_Role1->FGender : 1;
    // Face codes for sex 2 are shifted by 127 before the lookup: code 130 becomes face 3. Without
    // a role the defaults are sex 1 and face 0.
    const int32_t face = vr_Role1 ? vr_Role1->FFaceCode - (sex == 2 ? 127 : 0) : 0;
    canvas.DrawPicture(canvas.PortraitId(sex - 1, 3, face), 0, 400, true);
  } else if (speaker == kOwnSpeaker) {
    // Stays zero when the own man is not there, and the figure is drawn with those looks.
    std::array<uint16_t, 3> looks{};
    uint8_t state = 0;
    if (vr_Mans && vr_Mans->MyRole) vr_Mans->MyRole->FigureLooks(looks, state);
    canvas.DrawRoleFrame(60, 570, own.Figure, 2, 5, 0, looks, clip);
  } else if (npc->Portrait > 0) {
    canvas.DrawPicture(canvas.PictureId("f" + std::to_string(npc->Portrait)), 0, 400, true);
  } else {
    // A speaker without a portrait is shown as a figure, clipped to the portrait area.
    canvas.DrawSpecialFrame(60, 570, clip, npc->TalkValue, 2, 5, 0);
  }
  const std::string text = Keld_Event ? Keld_Event->GetText(textId) : std::string();
  const std::string name = !npc || npc->NpcId == kOwnSpeaker ? own.Name : npc->Name.str();
  std::string label = name + ":";
  // The cut goes through GbkCutPoint because a plain byte limit could split a two-byte character.
  label.resize(vd::GbkCutPoint(label, kTalkNameBytes));
  DrawStyledText(2, 220, 500, label, 22, 0xFFE0);
  // The text starts 10 pixels further right for each byte of the name: a 6 byte name puts it at x
  // 280.
  DrawStyledText(2, 220 + 10 * static_cast<int32_t>(name.size()), 500, text, 22, 0xFFE0);
}

// The talk is drawn through the FPicTalkWin2 sprite, so without that picture there is no strip.
void DrawBattleTalk() {
  if (QM && QM->FPicTalkWin2) QM->FPicTalkWin2->DrawTalkWindow();
}
