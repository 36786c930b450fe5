/*
 * Runs the crystal furnace window, from filling three slots to handing the materials to the
 * server. PutSlot and TakeSlot keep FSlotIds in step with the slot grids; Start sends a first
 * request and stamps FBurnStart. From then on Paint calls Animate, which draws fire and smoke and,
 * once kBurnMs has passed, sends the three ids and empties the slots. FBurnStart[1] is the state
 * switch: nonzero means a refining runs, 0 means none does. Since the countdown is checked only
 * while painting, a hidden window finishes its refining at its next visible paint.
 */
#include "features/professions/stone_maker.h"

#include <utility>
#include <vector>

#include "base/file_log.h"
#include "features/professions/item_npc.h"
#include "features/professions/profession_window.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/display_surfaces.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/cursor.h"
#include "ui/marn_grid.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"

namespace stone_maker_detail {

using TSpan = std::pair<uint16_t, uint16_t>;

// Both ends of a span belong to it. Slot 3 repeats the spans of slots 1 and 2, so 36035 fits slot
// 1 or slot 3, while 36045 fits none. Any N other than 1 or 2 yields slot 3's list, which is why
// SlotAccepts checks the range of N first. The lists are static, so the returned reference stays
// valid.
const std::vector<TSpan>& SlotSpans(int32_t N) {
  static const std::vector<TSpan> kSlot1 = {{36031, 36040}};
  static const std::vector<TSpan> kSlot2 = {{36051, 36060}};
  static const std::vector<TSpan> kSlot3 = {{36031, 36040}, {36051, 36060}, {44015, 44022}, {44025, 44041},
                                            {44068, 44068}, {44070, 44070}, {44157, 44161}, {44168, 44168},
                                            {44170, 44170}, {59201, 59230}, {59234, 59264}, {59267, 59297},
                                            {59401, 59430}, {59434, 59463}, {59467, 59496}};
  return N == 1 ? kSlot1 : N == 2 ? kSlot2 : kSlot3;
}

constexpr std::array<int32_t, 3> kSlotX = {281, 354, 429};

// The cursor file is loaded into its slot before that slot is selected. Action mode stays on until
// Animate turns it off at the end of the refining.
void ArmBusyCursor() {
  if (!vr_Cursor) return;
  vr_Cursor->LoadSlotFile(Ttolv_StoneMaker::kBusyCursor, "cursor\\cur40_02.ani");
  vr_Cursor->SetKind(Ttolv_StoneMaker::kBusyCursor);
  vr_Cursor->SetActionMode(true);
}

// The frame Src of the sprite onto the back surface with its top-left at
// (X, Y), skipping pixels of value 0 and whatever lies outside either.
void CopyKeyed(const Tvr_Mem8bit* Sprite, const TRect& Src, int32_t X, int32_t Y) {
  if (!Sprite || !Sprite->Pixels || !BackSurface || !BackSurface->Pixels) return;
  for (int32_t sy = Src.Top; sy < Src.Bottom; ++sy) {
    // Subtracting Src.Top makes a frame deep in the strip land at Y: with Src.Top 276 and Y 310,
    // sprite row 280 goes to surface row 314.
    const int32_t dy = Y + sy - Src.Top;
    if (sy < 0 || sy >= Sprite->Height || dy < 0 || dy >= BackSurface->Height) continue;
    const uint16_t* from = Sprite->Row(sy);
    uint16_t* to = BackSurface->Row(dy);
    for (int32_t sx = Src.Left; sx < Src.Right; ++sx) {
      const int32_t dx = X + sx - Src.Left;
      if (sx < 0 || sx >= Sprite->Width || dx < 0 || dx >= BackSurface->Width) continue;
      if (from[sx] != 0) to[dx] = from[sx];
    }
  }
}

}  // namespace stone_maker_detail

using namespace stone_maker_detail;

Ttolv_StoneMaker::Ttolv_StoneMaker() {
  SetBounds(140, 100, 516, 326);
  Visible = 1;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("MDan1");
  FStartButton = MakeChild<Tvr_Button>(this);
  FStartButton->Picture = c.PictureId(IsSimplifiedChinese(false) ? "MDanB_s" : "MDanB");
  FStartButton->SetBounds(320, 254, 112, 36);
  FStartButton->OnClick = [this] { Start(); };
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetBounds(490, 10, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { Close(); };
  FBagGrid = MakeChild<TMarn_Grid>(this);
  FBagGrid->SetBounds(24, 48, 232, 168);
  FBagGrid->SetPicture("market03");
  FBagGrid->Setup(0, 0, 0, 0);
  // The bag grid refuses every drop, so an item leaves its slot for the bag by a right click,
  // through TakeSlot.
  FBagGrid->OnDropQuery = [](uint16_t, uint16_t, uint8_t, uint8_t, int32_t, const std::string&) { return false; };
  for (int32_t n = 1; n <= 3; ++n) {
    TMarn_Grid* slot = MakeChild<TMarn_Grid>(this);
    slot->SetBounds(kSlotX[static_cast<size_t>(n - 1)], 135, 44, 44);
    slot->SetPicture("itmcell");
    slot->Setup(1, 1, 0, 2);
    // The callbacks capture n by value; a reference would outlive the loop variable.
    slot->OnDropQuery = [this, n](uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t, int32_t, const std::string&) {
      return PutSlot(n, ItemId, Value, Byte);
    };
    slot->OnCellRightClick = [this, n](uint16_t, uint16_t, uint8_t, uint8_t, int32_t, int32_t) { TakeSlot(n); };
    FSlots[static_cast<size_t>(n - 1)] = slot;
  }
  // The archive is needed only while the two sprites load. Without it FFire and FSmoke stay null,
  // CopyKeyed draws nothing, and the refining still runs its full time.
  std::unique_ptr<Tvr_MrgFile> archive = Tvr_MrgFile::OpenOrEmpty("pic\\ItemNpc5.mrg");
  if (archive) {
    FFire = TMarn_ItemNpcManager::LoadPicture(*archive, "DanFire");
    FSmoke = TMarn_ItemNpcManager::LoadPicture(*archive, "DanSmoke");
  }
}

Ttolv_StoneMaker::~Ttolv_StoneMaker() {
  if (vr_StoneMaker == this) vr_StoneMaker = nullptr;
}

Ttolv_StoneMaker& Ttolv_StoneMaker::Open() {
  return OpenProfessionWindow(vr_StoneMaker);
}

void Ttolv_StoneMaker::ShowModal() {
  ShowProfessionModal(this);
}

void Ttolv_StoneMaker::Close() {
  CloseProfessionWindow(vr_StoneMaker, this);
}

bool Ttolv_StoneMaker::SlotAccepts(int32_t N, uint16_t ItemId) {
  if (N < 1 || N > 3) return false;
  for (const TSpan& s : SlotSpans(N))
    if (ItemId >= s.first && ItemId <= s.second) return true;
  return false;
}

// Only the id and byte are recorded, and only for an accepted item, so a refusal leaves the slot's
// earlier record alone. The recorded ids are what Start checks and Animate sends.
bool Ttolv_StoneMaker::PutSlot(int32_t N, uint16_t ItemId, uint16_t, uint8_t Byte) {
  if (!SlotAccepts(N, ItemId)) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("该栏位无法放置此物品"), 0);
    return false;
  }
  FSlotIds[static_cast<size_t>(N - 1)] = ItemId;
  FSlotBytes[static_cast<size_t>(N - 1)] = Byte;
  return true;
}

void Ttolv_StoneMaker::TakeSlot(int32_t N) {
  if (N < 1 || N > 3) return;
  const size_t i = static_cast<size_t>(N - 1);
  TMarn_Grid* slot = FSlots[i];
  const TGridEntry* e = slot->Entry(0, 0);
  if (!e || e->ItemId == 0) return;
  // The entry is copied because e points into the grid that RemoveItem changes, and AddItemByKind
  // still needs the item's data afterwards.
  const TGridEntry item = *e;
  slot->RemoveItem(item.ItemId, item.Value, item.Durability, 1, 0);
  FBagGrid->AddItemByKind(item.ItemId, item.Value, item.Durability, item.State, 1);
  FSlotIds[i] = 0;
  FSlotBytes[i] = 0;
}

// Slots 1 and 2 are required, while slot 3 may stay empty and is then sent as id 0. This first
// request carries no item ids; they follow in Animate.
void Ttolv_StoneMaker::Start() {
  if (FSlotIds[0] == 0 || FSlotIds[1] == 0) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("晶炼资料不足喔"), 0);
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd158_77();
  // With the button hidden a second click cannot restart the countdown; Animate shows it again at
  // the end.
  FStartButton->SetVisible(false);
  FBurnStart = {vr_NowTime, vr_NowTime};
  ArmBusyCursor();
}

void Ttolv_StoneMaker::Restart() {
  if (!vr_StoneMaker) {
    WriteInfoLog("code 188/94 without a crystal furnace window: no busy cursor");
    return;
  }
  // Both stamps are renewed, so a refining already 3,000 ms old runs another full 5,001 ms from
  // here.
  vr_StoneMaker->FBurnStart = {vr_NowTime, vr_NowTime};
  ArmBusyCursor();
}

void Ttolv_StoneMaker::Animate() {
  const uint32_t now = vr_NowTime;
  // Unsigned subtraction keeps the elapsed time right when the tick counter wraps: from 0xFFFFFF00
  // to 0x00000100 it gives 512 ms.
  if (now - FBurnStart[1] >= kBurnMs) {
    if (vr_MsgSender)
      vr_MsgSender->SendCmd158_78(WordToLEStr(FSlotIds[0]) + WordToLEStr(FSlotIds[1]) + WordToLEStr(FSlotIds[2]));
    if (vr_Cursor) vr_Cursor->SetActionMode(false);
    // This ends the refining: Paint stops calling Animate, so the request goes out once.
    FBurnStart[1] = 0;
    FStartButton->SetVisible(true);
    for (size_t i = 0; i < 3; ++i) {
      if (const TGridEntry* e = FSlots[i]->Entry(0, 0); e && e->ItemId != 0) {
        // The item is removed without going back to the bag grid, unlike in TakeSlot. The copy
        // keeps its data apart from the cell being changed.
        const TGridEntry item = *e;
        FSlots[i]->RemoveItem(item.ItemId, item.Value, item.Durability, 1, 0);
      }
      FSlotIds[i] = 0;
      FSlotBytes[i] = 0;
    }
    return;
  }
  // A paint moves each strip on by at most one frame, so slow painting slows the animation instead
  // of skipping frames. Fire wraps after 10 frames and smoke after 14.
  if (now - FBurnStart[0] > kFrameMs) {
    FBurnStart[0] = now;
    FFireFrame = static_cast<uint8_t>(FFireFrame >= 9 ? 0 : FFireFrame + 1);
    FSmokeFrame = static_cast<uint8_t>(FSmokeFrame >= 13 ? 0 : FSmokeFrame + 1);
  }
  // Frames are stacked downwards in the sprite: fire frame 4 covers rows 368 to 459, smoke frame
  // 13 rows 3120 to 3359.
  FFireRect = TRect{0, 92 * FFireFrame, 120, 92 * FFireFrame + 92};
  FSmokeRect = TRect{0, 240 * FSmokeFrame, 320, 240 * FSmokeFrame + 240};
  // These are positions on the back surface, not offsets from Left and Top.
  CopyKeyed(FFire.get(), FFireRect, 460, 310);
  CopyKeyed(FSmoke.get(), FSmokeRect, 380, 70);
}

void Ttolv_StoneMaker::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void Ttolv_StoneMaker::Paint(Tvr_MenuHandler& Manager) {
  // The fire and smoke go over the grids.
  PaintWindow(Manager);
  if (Visible && FBurnStart[1] != 0) Animate();
}
