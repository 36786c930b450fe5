/*
 * Shows the list from which a facility is picked for the zone editor, and ends the editing. A
 * click on a line writes the type into vr_SeaZoneEdit (FPickedType, FPlacing) and hides the
 * window; a right click or demolish mode drops the pick. The mode is kept in the editor, not here,
 * and drawing reads it back each frame. Confirm uploads the layout with the device counts, cancel
 * sends command 3, and both release the editor before the window closes.
 */
#include "features/sea/sea_build.h"

#include "features/sea/marn_build_stock.h"
#include "features/sea/sea_zone_edit.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "resources/mainrole.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"
#include "windows/list_window.h"
#include "world/scene/map_ctrl.h"

namespace sea_build_detail {

// Device items of list rows 0..4 and the types they place.
constexpr uint16_t kFirstDevice = 49053;
// Indexed by list row, in the order of SeaFacilityNames and of the items from kFirstDevice on. Row
// 2 is item 49055 and places type 6, the gate; the three orders must change together.
constexpr std::array<uint8_t, 5> kTypeOfRow = {4, 5, 6, 2, 3};
constexpr int32_t kDeviceRows = 5;

}  // namespace sea_build_detail

using namespace sea_build_detail;

const std::array<std::string, 5>& SeaFacilityNames() {
  static const std::array<std::string, 5> kNames = {GBK("炮塔碉堡"), GBK("炮台"), GBK("水闸门"), GBK("大水雷"),
                                                    GBK("小水雷")};
  return kNames;
}

TSea_Build::TSea_Build() {
  SetBounds(520, 85, 260, 350);
  SetBorder(8);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("seaedit");
  // The texts must be in place before PageTo copies them. Five of the twenty are filled; the rest
  // stay empty and are not drawn.
  for (size_t i = 0; i < SeaFacilityNames().size(); ++i) FListTexts[i] = SeaFacilityNames()[i];
  PageTo(0);
  const bool simplified = IsSimplifiedChinese(false);
  const auto button = [this, &c](const std::string& Pic, int32_t X, int32_t Y, int32_t W, int32_t H,
                                 std::function<void()> OnClick) {
    auto* b = MakeChild<Tvr_Button>(this);
    b->Picture = c.PictureId(Pic);
    b->SetBounds(X, Y, W, H);
    b->OnClick = std::move(OnClick);
    return b;
  };
  button("yes001", 26, 300, 48, 20, [this] { ConfirmClick(); });
  button("yes002", 170, 300, 48, 20, [this] { CancelClick(); });
  button(simplified ? "org015s" : "org015", 74, 300, 48, 20, [this] { SetMode(0); });
  button(simplified ? "bok010s" : "bok010", 122, 300, 48, 20, [this] { SetMode(1); });
  FPageDown = button("scr002", 205, 240, 18, 20, [this] { PageTo(1); });
  FPageUp = button("scr001", 205, 20, 18, 20, [this] { PageTo(0); });
  FPageDown->SetVisible(false);
  FPageUp->SetVisible(false);
}

// The global is cleared only while it still points here, so destroying an old window does not drop
// a newer one.
TSea_Build::~TSea_Build() {
  if (vr_SeaBuild == this) vr_SeaBuild = nullptr;
}

// A record takes 2 + 3 + 2 = 7 bytes, and a shorter tail is ignored. Other items are skipped, a
// repeated item keeps its last count, and a row that the body does not name keeps its old count.
void TSea_Build::SetDeviceCounts(const std::string& Body) {
  TPayloadReader in(Body);
  while (in.Has(7)) {
    const uint16_t item = in.UInt16();
    in.Skip(3);
    const uint16_t count = in.UInt16();
    if (item >= kFirstDevice && item < kFirstDevice + kDeviceRows) FDeviceCounts[item - kFirstDevice] = count;
  }
}

void TSea_Build::ShowModeless() {
  SetVisible(true);
  if (MenuHandler) MenuHandler->SetFocus(this);
}

// Page must be 0 or 1: page 1 copies texts 10..19, the last that FListTexts holds.
void TSea_Build::PageTo(int32_t Page) {
  FPage = Page;
  for (int32_t i = 0; i < kLines; ++i) FLines[static_cast<size_t>(i)] = FListTexts[static_cast<size_t>(Page * 10 + i)];
}

void TSea_Build::SetMode(uint8_t Mode) {
  TVLT_SeaZoneEdit* edit = vr_SeaZoneEdit;
  if (edit) edit->FMode = Mode;
  if (FPageDown) FPageDown->SetVisible(Mode == 0);
  if (FPageUp) FPageUp->SetVisible(Mode == 0);
  // Demolish mode drops the pick, so that no facility is still waiting to be placed. Switching to
  // add mode leaves the pick as it is.
  if (Mode == 1) {
    FSelected = -1;
    if (edit) {
      edit->FPlacing = 0;
      edit->FPickedType = 0;
    }
  }
}

int32_t TSea_Build::LineAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < kLines; ++i)
    if (TRect{Left + 40, Top + 45 + 25 * i, Left + Width + 40, Top + 70 + 25 * i}.Contains(X, Y)) return i;
  return -1;
}

void TSea_Build::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  TVLT_SeaZoneEdit* edit = vr_SeaZoneEdit;
  if (!edit || edit->FMode != 0) return;
  const int32_t line = LineAt(X, Y);
  if (line < 0) return;
  FSelected = line;
  const int32_t row = FPage * 10 + line;
  // Rows past the fifth have no facility. The line is selected all the same, but the pick in the
  // editor does not change.
  if (row > 4) return;
  PickFacility(row);
  // A gate is not placed by a click on the map: the player is asked first, and AddOrRepairGate
  // gets the answer, yes or no. The callback reads the global again because the editor may be gone
  // by then.
  if (edit->FPickedType == 6) {
    SetVisible(false);
    if (vr_ConfirmForm)
      vr_ConfirmForm->Confirm(0, GBK("要新增或修复水闸门吗"), [](bool OK, int32_t) {
        if (vr_SeaZoneEdit) vr_SeaZoneEdit->AddOrRepairGate(OK);
      });
  } else if (edit->FPickedType != 0) {
    SetVisible(false);
    if (MainRole)
      MainRole->DrawSpecial(X, Y, nullptr, TVLT_SeaZoneEdit::PictureOfType(edit->FPickedType), 1, 0, 0, BackBuffer, 0,
                            0, 1, 0, 0, 0);
  } else {
    // PickFacility refused for want of devices. It clears only the type, so the placing flag is
    // cleared here.
    FSelected = -1;
    edit->FPlacing = 0;
    SetVisible(true);
  }
}

// The count is tested but not lowered here; picking alone uses up no device.
void TSea_Build::PickFacility(int32_t Row) {
  TVLT_SeaZoneEdit* edit = vr_SeaZoneEdit;
  if (!edit || Row < 0 || Row >= kDeviceRows) return;
  if (FDeviceCounts[static_cast<size_t>(Row)] <= 0) {
    SeaNotice(GBK("装置不足"));
    edit->FPickedType = 0;
    return;
  }
  edit->FPickedType = kTypeOfRow[static_cast<size_t>(Row)];
  edit->FPlacing = 1;
}

void TSea_Build::RightButtonDown(TShiftState, int32_t, int32_t) {
  TVLT_SeaZoneEdit* edit = vr_SeaZoneEdit;
  // A gate pick is settled by its question, so a right click does not cancel it.
  if (edit && edit->FPickedType == 6) return;
  if (edit) {
    edit->FPickedType = 0;
    edit->FPlacing = 0;
  }
  FSelected = -1;
  SetVisible(true);
}

// Each record has the 7-byte shape that SetDeviceCounts reads: the item, a zero word and a fixed
// byte in place of the three skipped ones, then the count. Five rows make 35 bytes, and rows with
// a count of 0 are sent too.
std::string TSea_Build::DeviceRecords() const {
  std::string out;
  for (int32_t row = 0; row < kDeviceRows; ++row)
    out += Tvr_MsgSender::PackWord(kFirstDevice + row) + Tvr_MsgSender::PackWord(0) + std::string(1, '\xC8') +
           Tvr_MsgSender::PackWord(FDeviceCounts[static_cast<size_t>(row)]);
  return out;
}

void TSea_Build::ConfirmClick() {
  if (vr_SeaZoneEdit) {
    // The layout is the editor's, so it has to go out before Release.
    vr_SeaZoneEdit->SendLayout(DeviceRecords());
    vr_SeaZoneEdit->Release();
  }
  Close();
}

void TSea_Build::CancelClick() {
  if (vr_MsgSender) vr_MsgSender->SendSeaZoneCommand(3, std::string());
  if (vr_SeaZoneEdit) vr_SeaZoneEdit->Release();
  Close();
}

// The global is cleared before the window is left, so code that runs during the leaving finds no
// editor window.
void TSea_Build::Close() {
  if (vr_SeaBuild == this) vr_SeaBuild = nullptr;
  LeaveSeaWindow(*this);
}

void TSea_Build::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const TVLT_SeaZoneEdit* edit = vr_SeaZoneEdit;
  // The shown coordinates are the view origin plus the cursor: a view at 4800 with the cursor at
  // 120 reads 4920. Without a map or an editor that part counts as 0.
  const int32_t vx = vr_MapCtrl ? vr_MapCtrl->FViewX : 0, vy = vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
  const int32_t cx = edit ? edit->FCursorX : 0, cy = edit ? edit->FCursorY : 0;
  c.DrawText(0, Left + 40, Top + 280, 0, 21, 0, 400, 16,
             GBK("座标：") + std::to_string(vx + cx) + " " + std::to_string(vy + cy), true);
  // The page arrows belong to the add mode: showing the window again (a
  // right click, a placed facility) shows all its children, so every frame
  // sets them by the mode.
  const bool addMode = !edit || edit->FMode != 1;
  if (FPageDown) FPageDown->SetVisible(addMode);
  if (FPageUp) FPageUp->SetVisible(addMode);
  if (!addMode) {
    c.DrawText(0, Left + 136, Top + 25, 0, 0xFFE0, 0, 400, 16, GBK("拆除模式"), true);
    c.DrawText(0, Left + 72, Top + 45, 0, 0xFFE0, 0, 400, 16, GBK("请点选设施来拆除"), true);
    return;
  }
  c.DrawText(0, Left + 136, Top + 25, 0, 0xFFE0, 0, 400, 16, GBK("新增模式"), true);
  for (int32_t i = 0; i < kLines; ++i) {
    const std::string& name = FLines[static_cast<size_t>(i)];
    if (name.empty()) continue;
    const int32_t count = FDeviceCounts[static_cast<size_t>(i + FPage * 10)];
    c.DrawText(0, Left + 40, Top + 45 + 25 * i, 0, 0xFFFF, 0, 400, 16,
               PadRight(name, 16) + PadLeft(std::to_string(count), 4), true);
  }
}

void TSea_Build::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  const TVLT_SeaZoneEdit* edit = vr_SeaZoneEdit;
  if (!edit || edit->FMode == 0) {
    Tvr_WidgetCanvas& c = WidgetCanvas();
    // The highlights go over the list that Draw has just written. The hovered line gets only its
    // name redrawn, so its count stays visible, and the selected line comes last and wins when
    // both are the same.
    const int32_t hover = LineAt(Manager.FMouseX, Manager.FMouseY);
    if (hover >= 0 && !FLines[static_cast<size_t>(hover)].empty())
      c.DrawText(0, Left + 40, Top + 45 + 25 * hover, 0, 0xF800, 0, 400, 16, FLines[static_cast<size_t>(hover)], true);
    if (FSelected >= 0 && FSelected < kLines)
      c.DrawText(0, Left + 40, Top + 45 + 25 * FSelected, 0, 0xFFFF, 31, 130, 16,
                 FLines[static_cast<size_t>(FSelected)], false);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
