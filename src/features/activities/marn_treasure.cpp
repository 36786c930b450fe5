/*
 * Decodes a treasure place from a payload, shows its sea area and coordinates, and lets the player
 * act on it when the own man is close enough. ShowTreasure decides once, at showing time, whether
 * acting is possible and where the prompt came from; YesClick later relies on these two flags and
 * does not measure the distance again. Both buttons end in Close, which gives up the global before
 * the window is handed over for closing.
 */
#include "features/activities/marn_treasure.h"

#include <cstdlib>

#include "base/file_log.h"
#include "features/activities/activity_window_close.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace {

// The festival worship asked at the place instead of the digging.
constexpr const char* kWorshipQuestion = "，你现在要在此举行海祭吗？";

Tvr_Button* MakeAnswerButton(Tvr_Form* Form, const char* Picture, int32_t X) {
  Tvr_Button* b = MakeChild<Tvr_Button>(Form);
  b->SetBounds(X, 170, 48, 20);
  b->Picture = WidgetCanvas().PictureId(Picture);
  return b;
}

}  // namespace

TMarn_Treasure::TMarn_Treasure() {
  Visible = 0;
  SetBounds(300, 144, 254, 240);
  SetBorder(8);
  LoadFrame2();
  Picture = WidgetCanvas().PictureId("ash002");
  FOkButton = MakeAnswerButton(this, "yes001", 50);
  FOkButton->OnClick = [this] { YesClick(); };
  FCancelButton = MakeAnswerButton(this, "yes002", 140);
  FCancelButton->OnClick = [this] { NoClick(); };
}

TMarn_Treasure::~TMarn_Treasure() {
  if (vr_MarnTreasure == this) vr_MarnTreasure = nullptr;
}

void TMarn_Treasure::ShowTreasure(const std::string& Payload, int32_t FromItem) {
  if (Payload.size() < 6) {
    WriteErrorLog("treasure map: a place shorter than 6 bytes is not shown");
    Close();
    return;
  }
  // Words come low byte first. Each char goes through uint8_t so that a byte of 0x80 or more does
  // not spread its sign: bytes 4B 26 give 0x264B = 9803, which is sea area 3.
  auto word = [&Payload](size_t At) {
    return static_cast<uint16_t>(static_cast<uint8_t>(Payload[At]) | static_cast<uint8_t>(Payload[At + 1]) << 8);
  };
  const uint16_t map = word(0);
  FSpotX = word(2);
  FSpotY = word(4);
  FFromItem = FromItem != 0 ? 1 : 0;
  FArea = static_cast<uint16_t>(map - kFirstSeaMap);
  const Tvr_Man* own = Tvr_Role::OwnMan();
  // The axes are tested separately, so the reach is a square: a man 200 off in both x and y still
  // counts as near.
  const bool near = own && own->NowMap == map && std::abs(own->FX - FSpotX) <= kNear &&
                    std::abs(own->FY - FSpotY) <= kNear;
  // The area is printed as a signed 16-bit number, so a map id below 9800 shows as a small
  // negative number and not as one near 65535.
  FPromptText = GBK("宝藏深藏于「第") + std::to_string(static_cast<int16_t>(FArea)) + GBK("海域」，座标：(") +
                std::to_string(FSpotX) + "_" + std::to_string(FSpotY) + ") ";
  FCanAct = near ? 1 : 0;
  if (near) {
    const bool festival = vr_CommandForm && vr_CommandForm->FEventNpcFlags[0] != 0;
    FPromptText += festival ? platform::Utf8ToGbk(kWorshipQuestion) : GBK("，你现在要挖宝吗？");
  }
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

void TMarn_Treasure::YesClick() {
  if (FCanAct) {
    if (FFromItem) {
      const int32_t entry = vr_CommandForm ? vr_CommandForm->FHeldEntry : -1;
      if (vr_Role1 && entry >= 0) vr_Role1->UseBagEntry(3, entry);
    } else if (vr_CommandForm && vr_MsgSender) {
      // The answer to a server prompt carries the panel's item as five bytes: id and value, each
      // low byte first, then the item byte.
      const Tvr_CommandForm& panel = *vr_CommandForm;
      std::string item;
      item += static_cast<char>(panel.FItemId & 0xFF);
      item += static_cast<char>(panel.FItemId >> 8);
      item += static_cast<char>(panel.FItemValue & 0xFF);
      item += static_cast<char>(panel.FItemValue >> 8);
      item += static_cast<char>(panel.FItemByte);
      vr_MsgSender->SendActivityCommand(9, item);
    }
  }
  Close();
}

void TMarn_Treasure::Close() {
  if (vr_MarnTreasure == this) vr_MarnTreasure = nullptr;
  CloseActivityWindow(this);
}

void TMarn_Treasure::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 30, Top + 35, 0, 31, 0, 192, 30, FPromptText, true);
}
