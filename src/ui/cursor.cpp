/*
 * Keeps the kind of mouse cursor, loads its pictures into numbered slots and draws it in software.
 * Requests go through SetKind, which records Kind and passes it to ApplyCursor; drawing reads only
 * FShown and the time since it changed. Update runs the one-shot timer first and then derives the
 * kind from the hover, unless action mode, a pending pick or a carried thing holds it. Counter is
 * shared: it is the timer's length in StartTimer and the count of notices in ProgressTick.
 */
#include "ui/cursor.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "base/data_root.h"
#include "data/work_tools.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "resources/display_surfaces.h"
#include "resources/dx_sur_item_db.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "ui/image.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "world/scene/scene_ctrl.h"

Tvr_Cursor* vr_Cursor = nullptr;

namespace {

constexpr uint32_t kProgressNoticeMs = 5000;

// The standard arrow, drawn when a kind has no cursor of its own: '#' black
// outline, 'o' white fill, hotspot at the tip.
constexpr std::array<const char*, 19> kArrow = {"#",           "##",          "#o#",         "#oo#",      "#ooo#",
                                                "#oooo#",      "#ooooo#",     "#oooooo#",    "#ooooooo#", "#oooooooo#",
                                                "#ooooooooo#", "#oooooo####", "#ooo#oo#",    "#oo# #oo#", "#o#  #oo#",
                                                "##    #oo#",  "#     #oo#",  "       #oo#", "        ##"};

// The vertical sizing shape of kind -7 (the message log's edges), hotspot in
// the middle.
constexpr int32_t kSizeVerticalKind = -7;
constexpr std::array<const char*, 17> kSizeVertical = {
    "    #    ", "   #o#   ", "  #ooo#  ", " #ooooo# ", "#ooooooo#", "####o####", "   #o#   ", "   #o#   ", "   #o#   ",
    "   #o#   ", "   #o#   ", "####o####", "#ooooooo#", " #ooooo# ", "  #ooo#  ", "   #o#   ", "    #    "};

// A standard shape drawn when the shown kind has no cursor of its own.
struct TStandardShape {
  // Rows may differ in length, since drawing stops at each string's end. HotX and HotY are the
  // cell that lies on the mouse point.
  const char* const* Rows;
  int32_t Count, HotX, HotY;
};

TStandardShape StandardShape(int32_t Kind) {
  if (Kind == kSizeVerticalKind) return {kSizeVertical.data(), static_cast<int32_t>(kSizeVertical.size()), 4, 8};
  return {kArrow.data(), static_cast<int32_t>(kArrow.size()), 0, 0};
}

void PutPixel(Tvr_PlainPic& S, int32_t X, int32_t Y, uint16_t Colour) {
  // Cursors may hang over the screen edge, so every pixel is clipped here and callers pass
  // unchecked positions.
  if (!S.Pixels || X < 0 || Y < 0 || X >= S.Width || Y >= S.Height) return;
  S.Row(Y)[X] = Display555 ? Rgb565To555(Colour) : Colour;
}

void Notice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Suffixes under "cursor\cur"; a suffix without extension is an animated cursor.
std::string CursorPath(const std::string& Name) {
  std::string name = Name;
  // "18_02" becomes "cursor\cur18_02.ani", while "12_01.cur" keeps its extension. A name that
  // already starts with the folder is returned without a second prefix.
  if (name.find('.') == std::string::npos) name += ".ani";
  if (name.rfind("cursor\\", 0) == 0 || name.rfind("Cursor\\", 0) == 0) return name;
  return "cursor\\cur" + name;
}

bool InList(int32_t V, std::initializer_list<std::pair<int32_t, int32_t>> Ranges) {
  for (auto [low, high] : Ranges)
    if (V >= low && V <= high) return true;
  return false;
}

}  // namespace

Tvr_Cursor::Tvr_Cursor() {
  ActionTimeout = 5000;
  LoadCursors();
  Counter = 0;
  TimerActive = 0;
}

void Tvr_Cursor::ApplyCursor(int32_t AKind) {
  // The animation clock restarts only on a change; otherwise repeated calls for the same kind
  // would hold the animation at its start.
  if (AKind != FShown) FShownSince = vr_NowTime;
  FShown = AKind;
}

void Tvr_Cursor::SetKind(int32_t Value) {
  if (Locked || Value == Kind) return;
  Kind = Value;
  // Kind keeps the requested value even while suspension mode 2 shows the arrow, so Kind and
  // FShown can differ.
  ApplyCursor(SuspendMode == 2 ? 0 : Value);
}

void Tvr_Cursor::SetActionMode(bool On) {
  uint8_t v = On ? 1 : 0;
  // When the mode is already off, this returns before the kind is touched. Callers that need the
  // arrow in any case call SetKind(0) themselves, as Update does.
  if (v == ActionMode) return;
  ActionMode = v;
  if (!On) SetKind(0);
}

void Tvr_Cursor::SetActionParams(uint16_t Value1, uint16_t Value2, uint8_t Value3) {
  ActionParam1 = Value1;
  ActionParam2 = Value2;
  ActionParam3 = Value3;
}

void Tvr_Cursor::StartTargetPick(std::function<void(int32_t, uint32_t)> Callback) {
  // While this is set, Update does not let the hover change the kind, except for the swap between
  // kinds 23 and 24.
  PickPending = 1;
  OnPick = std::move(Callback);
  BeltSlot = 255;
}

void Tvr_Cursor::LockForAction() {
  if (Locked == 0) Locked = kLockAction;
}

bool Tvr_Cursor::EndActionLock() {
  if (Locked != kLockAction) return false;
  Locked = 0;
  return true;
}

void Tvr_Cursor::LoadSlot(int32_t Slot, const std::string& FileName) {
  // The old cursor goes first, so a failed load falls back to a standard shape instead of showing
  // the previous picture.
  FSlots.erase(Slot);
  std::string bytes;
  TCursorAnimation cursor;
  if (!FileName.empty() && platform::ReadFile(DataRoot + FileName, bytes) && DecodeCursorFile(bytes, cursor))
    FSlots[Slot] = std::move(cursor);
  // A new picture in the slot on screen starts its animation from the beginning, since ApplyCursor
  // sees no change of kind.
  if (Slot == FShown) FShownSince = vr_NowTime;
}

void Tvr_Cursor::LoadCursorFile(int32_t Mode, int32_t Slot, const std::string& FileName) {
  LoadSlot(Slot, FileName);
  SetKind(Slot);
  SetActionMode(true);
  if (Mode == 2 && vr_SceneCtrl) vr_SceneCtrl->StartAction(vr_NowTime);
}

void Tvr_Cursor::StartTimer(int32_t LengthMs, std::function<void(int32_t)> Callback) {
  // A negative length is accepted and runs out at the next Update. A second call replaces the
  // timer still running, along with its callback.
  if (LengthMs == 0) return;
  TimerActive = 1;
  SetActionMode(true);
  OnTimer = std::move(Callback);
  Counter = LengthMs;
  StartTick = vr_NowTime;
  SetKind(103);
  if (World.FocusChatEditor) World.FocusChatEditor();
}

void Tvr_Cursor::Reset() {
  if (Locked) return;
  // Whatever is carried is let go before the fields below are cleared, while Holding and
  // HeldMapItem still describe it.
  if (Holding) {
    const int32_t x = MenuHandler ? MenuHandler->FMouseX : 0, y = MenuHandler ? MenuHandler->FMouseY : 0;
    if (HeldMapItem && World.DropHeld) World.DropHeld(x, y);
    // A control being dragged is let go where the mouse is: an image by its
    // release, the bar's tag and command buttons by their right release.
    if (Tvr_GrBasic* source = MenuHandler ? MenuHandler->FDragSource : nullptr) {
      if (dynamic_cast<Tvr_Image*>(source))
        source->LeftButtonUp(0, x, y);
      else
        source->RightButtonUp(0, x, y);
    }
  }
  LastActionKind = 0;
  SetKind(0);
  PickPending = 0;
  ActionMode = 0;
  Holding = 0;
  DragIcon = 0;
  OnPick = nullptr;
  HeldMapItem = nullptr;
}

// --- Cursor files ----------------------------------------------------------------

void Tvr_Cursor::LoadCursors() {
  static const char* const kSlots[12] = {"18_02", "38_02", "22_02", "19_02", "21_02",
                                         "24_02", "25_02", "26_02", "41_01", "cursor\\cur38_01.cur",
                                         "40_02", "47_01"};
  // Slot numbers start at 1 because kind 0 is the arrow and has no slot.
  for (int32_t i = 0; i < 12; ++i) LoadSlot(i + 1, CursorPath(kSlots[i]));
  LoadSlot(31, "cursor\\cur49_01.ani");
  LoadSlot(105, "cursor\\cur18_02.ani");
}

void Tvr_Cursor::LoadToolCursors(int32_t Id) {
  auto load3 = [this](const char* a, const char* b, const char* c) {
    LoadSlot(20, CursorPath(a));
    LoadSlot(21, CursorPath(b));
    LoadSlot(22, CursorPath(c));
  };
  // The work cursors by the gathering-tool table: seeds, the rods (in two
  // looks), picks, axes and hoes.
  const bool item = Id >= 0 && Id <= 0xFFFF;
  // The range check keeps the cast from wrapping onto another item: 65537 would become 1. The
  // first matching branch below wins, so listed ids take precedence over the resource kind. An id
  // that matches nothing leaves the slots as they were.
  const uint8_t resource = item ? ToolResourceKind(static_cast<uint16_t>(Id)) : uint8_t{kResourceNone};
  if (Id >= 37007 && Id <= 37011) {
    LoadSlot(44, "cursor\\cur46_01.ani");
  } else if (item && IsSeedItem(static_cast<uint16_t>(Id))) {
    load3("45_01.ani", "44_01.ani", "44_01.ani");
  } else if (InList(Id, {{45001, 45001}, {45018, 45018}, {45033, 45033}, {45037, 45037}})) {
    load3("42_02.ani", "42_01.ani", "43_01.ani");
  } else if (InList(Id, {{45002, 45002}, {45405, 45405}, {45425, 45425}})) {
    load3("14_04.ani", "14_03.ani", "14_02.ani");
  } else if (resource == kResourceRock) {
    load3("08_02.cur", "08_04.ani", "08_03.ani");
  } else if (resource == kResourceTrees) {
    load3("01_02.cur", "01_04.ani", "01_03.ani");
  } else if (resource == kResourceField) {
    load3("12_01.cur", "12_04.ani", "12_02.ani");
  }
}

void Tvr_Cursor::LoadTargetCursors(int32_t Id) {
  const char* a = nullptr;
  const char* b = nullptr;
  if (Id == 45003 || Id == 45019)
    a = "15_01.cur", b = "15_02.ani";
  else if (Id == 45004)
    a = "16_01.cur", b = "16_02.ani";
  else if (Id == 45009 || Id == 45022)
    a = "04_01.cur", b = "04_02.ani";
  else if (Id == 45012)
    a = "02_01.cur", b = "02_02.ani";
  else if (Id == 45013 || Id == 45025)
    a = "10_01.cur", b = "10_02.ani";
  // An unlisted item keeps the cursors already in slots 23 and 24. Update switches between the
  // two: 23 while the target does not suit, 24 while it does.
  if (!a) return;
  LoadSlot(23, CursorPath(a));
  LoadSlot(24, CursorPath(b));
}

void Tvr_Cursor::LoadNpcCursor(int32_t NpcKind) {
  const char* name = nullptr;
  if (NpcKind == 41003 || NpcKind == 41006 || NpcKind == 41027)
    name = "04_02.ani";
  else if (NpcKind == 41008)
    name = "06_02.cur";
  else if (NpcKind == 42001 || NpcKind == 42116)
    name = "03_02.ani";
  else if (NpcKind == 42003 || NpcKind == 42115)
    name = "09_02.ani";
  if (name) LoadSlot(25, CursorPath(name));
}

void Tvr_Cursor::LoadEffectCursor(int32_t Index) {
  static const char* const kEffects[11] = {"29_02", "28_02", "30_02", "31_02", "32_02", "33_02",
                                           "34_02", "35_02", "36_02", "37_02", "39_02"};
  // An index past the table names no file: the slot is left without a cursor.
  LoadSlot(15, Index >= 0 && Index <= 10 ? CursorPath(kEffects[Index]) : std::string());
}

const TCursorAnimation* Tvr_Cursor::SlotCursor(int32_t Slot) const {
  auto it = FSlots.find(Slot);
  return it == FSlots.end() ? nullptr : &it->second;
}

// --- Per frame ----------------------------------------------------------------------------

void Tvr_Cursor::Update(bool HasHover, bool HoverIsWidget, int32_t HoverKind) {
  if (TimerActive) {
    // Unsigned subtraction keeps the elapsed time right when the clock wraps past zero.
    uint32_t elapsed = vr_NowTime - StartTick;
    if (Counter < 0 || elapsed > static_cast<uint32_t>(Counter)) {
      // The flag is cleared and the callback copied before the call, because the callback may
      // itself call StartTimer, which sets the flag again and replaces OnTimer. The mode and kind
      // are reset after it, so an unlocked cursor chosen inside the callback does not last.
      TimerActive = 0;
      auto callback = OnTimer;
      if (callback) callback(static_cast<int32_t>(elapsed));
      SetActionMode(false);
      SetKind(0);
    }
  }
  // This must stay below the timer: StartTimer turns action mode on, and a return above it would
  // keep the timer from ever running out.
  if (ActionMode) return;
  if (Kind == 23 || Kind == 24) {
    bool suits = World.TargetTest && World.TargetTest();
    if (Kind == 23 && suits)
      SetKind(24);
    else if (Kind == 24 && !suits)
      SetKind(23);
    return;
  }
  // A pick of kind 15 lapses after ActionTimeout. The same pass then goes on to the hover rules,
  // which bring back the arrow when nothing is under the mouse.
  if (Kind == 15 && vr_NowTime - StartTick > static_cast<uint32_t>(ActionTimeout)) PickPending = 0;
  if (PickPending || Holding || Kind == 22 || Kind == 63) return;
  if (HasHover && HoverIsWidget) {
    if (HoverKind != Kind) SetKind(HoverKind);
    return;
  }
  int32_t npc = HasHover && World.HoverNpcKind ? World.HoverNpcKind() : 0;
  if (npc != 0) {
    // Only the arrow turns into an NPC cursor, so the file is read once on entering the NPC and
    // not on every frame.
    if (Kind == 0 && (npc == 41003 || npc == 41006 || npc == 41027 || (npc >= 42001 && npc <= 42003) || npc == 42115 ||
                      npc == 42116)) {
      LoadNpcCursor(npc);
      SetKind(25);
    }
    return;
  }
  // A hover that is neither widget nor NPC leaves the kind alone. Kind 4 also survives when
  // nothing is under the mouse.
  if (!HasHover && Kind != 0 && Kind != 4) SetKind(0);
}

void Tvr_Cursor::ProgressTick() {
  if (Kind != 47 && Kind != 65 && Kind != 67) return;
  if (vr_NowTime - LastProgressTick <= kProgressNoticeMs) return;
  static const char* const kStages[6] = {"收敛心神，研读秘笈...", "凝神静气，依法施为...", "大道无形，一气流行...",
                                         "心息相依，随心使力...", "周而复始，万法自然...", "元神归一，大功告成..."};
  // Counts notices, not seconds: twelve of them take at least a minute.
  ++Counter;
  int32_t stage = 0;
  bool stageTick = false;
  int32_t twelves = Counter / 12;
  if (Kind == 47) {
    // Every fourth notice is a stage tick, but the stage is Counter / 12. At 4 and 8 it is still 0
    // and no text appears; at 12 the first stage text shows and at 24 the second.
    stageTick = Counter % 4 == 0;
    stage = twelves;
  } else if (Kind == 65) {
    stageTick = Counter % 12 == 0;
    // Four stage ticks share one text: counts 12 to 48 give stage 1, and 60 gives (5 - 1) / 4 + 1
    // = 2.
    stage = twelves >= 1 ? (twelves - 1) / 4 + 1 : 0;
  } else {
    stageTick = Counter % 12 == 0;
    // Three stage ticks share one text: counts 12, 24 and 36 give stage 1, and 48 gives stage 2.
    stage = twelves >= 1 ? (twelves - 1) / 3 + 1 : 0;
  }
  // Studies that run past the last stage keep showing the last stage's text.
  stage = std::min(stage, 6);
  if (!stageTick)
    Notice(GBK("修练中........"));
  else if (stage > 0)
    Notice(platform::Utf8ToGbk(kStages[stage - 1]));
  // Set even when no text was shown, so a silent stage tick also uses up its five seconds.
  LastProgressTick = vr_NowTime;
}

void Tvr_Cursor::DrawSoftware(Tvr_PlainPic& Surface, int32_t MouseX, int32_t MouseY) const {
  // A game that hides the screen cursor draws its own pointer, if any.
  if (Hidden) return;
  // Slots are looked up for positive kinds only; zero and negative kinds go straight to the
  // standard shapes.
  const TCursorAnimation* cursor = FShown > 0 ? SlotCursor(FShown) : nullptr;
  const TCursorFrame* frame = cursor ? cursor->FrameAt(vr_NowTime - FShownSince) : nullptr;
  if (!frame) {
    const TStandardShape shape = StandardShape(FShown);
    for (int32_t y = 0; y < shape.Count; ++y)
      for (int32_t x = 0; shape.Rows[y][x]; ++x) {
        char c = shape.Rows[y][x];
        if (c == '#') PutPixel(Surface, MouseX - shape.HotX + x, MouseY - shape.HotY + y, 0x0000);
        if (c == 'o') PutPixel(Surface, MouseX - shape.HotX + x, MouseY - shape.HotY + y, 0xFFFF);
      }
    return;
  }
  for (int32_t y = 0; y < frame->Height; ++y)
    for (int32_t x = 0; x < frame->Width; ++x) {
      // Pixels and Opaque are stored row by row and share this index. Subtracting the hotspot puts
      // that pixel on the mouse point: with HotX 5 and the mouse at 100, column 0 is drawn at 95.
      size_t i = static_cast<size_t>(y) * frame->Width + x;
      if (frame->Opaque[i]) PutPixel(Surface, MouseX - frame->HotX + x, MouseY - frame->HotY + y, frame->Pixels[i]);
    }
}

void Tvr_Cursor::DrawDraggedItem(int32_t MouseX, int32_t MouseY) const {
  if (Holding && DragIcon) Tvr_DXSurItemDB::DrawDragSurface(MouseX - 18, MouseY - 18);
}

TRect Tvr_Cursor::DrawnBounds(int32_t MouseX, int32_t MouseY) const {
  // Must choose between slot frame and standard shape exactly as DrawSoftware does, or the
  // rectangle would not match the drawn pixels. Hidden is not considered, so the result can be
  // larger than what is drawn.
  const TCursorAnimation* cursor = FShown > 0 ? SlotCursor(FShown) : nullptr;
  const TCursorFrame* frame = cursor ? cursor->FrameAt(vr_NowTime - FShownSince) : nullptr;
  const TStandardShape shape = StandardShape(FShown);
  // The width starts at 0 and grows to the longest row: the arrow comes out 11 wide and 19 high.
  TRect r = Bounds(MouseX - shape.HotX, MouseY - shape.HotY, 0, shape.Count);
  for (int32_t y = 0; y < shape.Count; ++y)
    r.Right = std::max(r.Right, r.Left + static_cast<int32_t>(std::strlen(shape.Rows[y])));
  if (frame) r = Bounds(MouseX - frame->HotX, MouseY - frame->HotY, frame->Width, frame->Height);
  if (Holding && DragIcon && DragSurface && DragSurface->Pixels) {
    // Uses the same point, the mouse less 18, as DrawDraggedItem; the two must change together.
    // The result is the smallest rectangle holding both the cursor and the dragged picture.
    const TPoint at = Tvr_DXSurItemDB::DragSurfaceOrigin(MouseX - 18, MouseY - 18, DisplayWindow);
    r = TRect{std::min(r.Left, at.X), std::min(r.Top, at.Y), std::max(r.Right, at.X + DragSurface->Width),
              std::max(r.Bottom, at.Y + DragSurface->Height)};
  }
  return r;
}
