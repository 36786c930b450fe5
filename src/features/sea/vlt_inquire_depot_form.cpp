#include "features/sea/vlt_inquire_depot_form.h"

#include <algorithm>

#include "base/file_log.h"
#include "features/sea/marn_build_stock.h"
#include "features/sea/sea_build.h"
#include "features/sea/vlt_sz_facility_rd.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "windows/list_window.h"

TVLT_InquireDepotForm::TVLT_InquireDepotForm() {
  Visible = 0;
  SetBounds(101, 45, 600, 420);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("alf001");
  const auto button = [this, &c](const char* Pic, int32_t X, int32_t Y, int32_t W, int32_t H) {
    auto* b = MakeChild<Tvr_Button>(this);
    b->Picture = c.PictureId(Pic);
    b->SetBounds(X, Y, W, H);
    return b;
  };
  button("cls002", 559, 25, 17, 17)->OnClick = [this] { Close(); };
  button("Scr001", 516, 85, 17, 20)->OnClick = [this] { FPage = 0; };
  button("Scr002", 516, 307, 17, 20)->OnClick = [this] { FPage = 1; };
  auto* heading = MakeChild<Tvr_Label>(this);
  heading->SetBounds(130, 88, 400, 16);
  heading->SetFontColor(0xFFE0);
  heading->SetCaption(GBK("物品名称        全部数量       剩余数量"));
  for (size_t i = 0; i < kRows; ++i) FLines[i] = SeaFacilityNames()[i];
  if (vr_CommandForm) CountPlaced(vr_CommandForm->FSeaZoneList);
}

TVLT_InquireDepotForm::~TVLT_InquireDepotForm() {
  if (vr_InquireDepotForm == this) vr_InquireDepotForm = nullptr;
}

void TVLT_InquireDepotForm::CountPlaced(const std::string& List) {
  TPayloadReader in(List);
  if (!in.Has(2)) return;
  const uint16_t count = in.UInt16();
  try {
    for (uint16_t i = 0; i < count; ++i) {
      const TVLT_SZFacilityRd record = TVLT_SZFacilityRd::Read(in);
      const auto* kind = std::find(kRowKinds.begin(), kRowKinds.end(), record.Kind);
      if (kind != kRowKinds.end()) ++FPlaced[static_cast<size_t>(kind - kRowKinds.begin())];
    }
  } catch (const vd::RangeError& e) {
    WriteErrorLog(vd::Format("sea headquarters facility list: %s", e.what()));
  }
}

void TVLT_InquireDepotForm::SetCounts(const std::string& Body) {
  TPayloadReader in(Body);
  while (in.Has(7)) {
    const uint16_t item = in.UInt16();
    in.Skip(3);
    const uint16_t count = in.UInt16();
    if (item >= kFirstDevice && item < kFirstDevice + kRows) FRemaining[item - kFirstDevice] = count;
  }
  for (size_t i = 0; i < kRows; ++i) {
    FTotal[i] = static_cast<uint16_t>(FPlaced[i] + FRemaining[i]);
    const std::string& name = SeaFacilityNames()[i];
    FLines[i] = FTotal[i] == 0 ? name
                               : PadRight(name, 20) + PadRight(std::to_string(FTotal[i]), 14) +
                                     PadRight(std::to_string(FRemaining[i]), 14);
  }
}

void TVLT_InquireDepotForm::ShowModal() {
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

void TVLT_InquireDepotForm::Close() {
  if (vr_InquireDepotForm == this) vr_InquireDepotForm = nullptr;
  LeaveSeaWindow(*this);
}

void TVLT_InquireDepotForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  for (int32_t j = 0; j < 10 && FPage * 10 + j < kLines; ++j) {
    const std::string& line = FLines[static_cast<size_t>(FPage * 10 + j)];
    if (!line.empty()) c.DrawText(0, Left + 130, Top + 110 + 22 * j, 0, 0xFFFF, 0, 320, 16, line, true);
  }
}
