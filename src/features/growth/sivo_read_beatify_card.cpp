/*
 * Shows a greeting card whose text is picked once, in the constructor, and then stays the same for
 * every repaint. Draw fetches the lines through GreetingLine, which converts them from the UTF-8
 * table to GBK, and a left click closes the window.
 */
#include "features/growth/sivo_read_beatify_card.h"

#include <array>

#include "features/events/event_window_kit.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

namespace beatify_card_detail {

// Card c uses the lines 7 (c - 1) .. 7 (c - 1) + 6.
// clang-format off
constexpr std::array<const char*, TSivo_ReadBeatifyCard::kCards * TSivo_ReadBeatifyCard::kLines> kGreetings = {
    "很高兴能与您在苍岚中结下缘分", "愿您在新的一年中", "", "学业进步 身体健康", "", "", "",
    "新的一年又将到来", "是否许下了对自己未来的期许", "要好好期勉自己要努力过日子", "精彩过生活喔！", "",
    "愿您永远平安快乐", "",
    "又是一年的最后", "这也意谓著新的一年又要到来了", "很高兴能在苍岚中", "与您共同迎接崭新的一年", "",
    "祝福您心想事成 事事顺利！", "",
    "虽然常常与您在苍岚中相见", "但还是想要对您说", "玩游戏之外", "也要多关心一下身边的家人和朋友喔!", "",
    "愿您在未来的每一天", "事事都如意 样样都顺心",
    "时光飞逝 岁月如梭", "新的一年又将到来了", "别忘了打个电话或发个mail", "给你关心的人，告诉他们你很好",
    "也要他们保重自己喔！", "", "祝福您 平安幸福快乐顺心",
    "时光匆匆 又到了一年的开始", "快快为自己许下心愿 订下目标吧!", "", "在此先祝福您", "新年行大运 发大财", "",
    "",
};
// clang-format on

constexpr uint16_t kCardInk = 0xFFF2;

}  // namespace beatify_card_detail

using namespace beatify_card_detail;

TSivo_ReadBeatifyCard::TSivo_ReadBeatifyCard() {
  SetBounds(250, 140, 376, 251);
  Picture = WidgetCanvas().PictureId("Beatify");
  // GreetingLine counts cards from 1, hence the added one; a number outside 1..kCards would leave
  // the card without a greeting.
  FCardNo = static_cast<uint8_t>(vd::Rng().Next(kCards) + 1);
}

TSivo_ReadBeatifyCard::~TSivo_ReadBeatifyCard() {
  if (vr_ReadBeatifyCard == this) vr_ReadBeatifyCard = nullptr;
}

std::string TSivo_ReadBeatifyCard::GreetingLine(int32_t C, int32_t L) {
  if (C < 1 || C > kCards || L < 1 || L > kLines) return std::string();
  return platform::Utf8ToGbk(kGreetings[static_cast<size_t>(kLines * (C - 1) + L - 1)]);
}

void TSivo_ReadBeatifyCard::ShowWindow() {
  SetVisible(true);
  OpenEventWindowModal(this);
}

void TSivo_ReadBeatifyCard::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  for (int32_t i = 1; i <= kLines; ++i) {
    const std::string line = GreetingLine(FCardNo, i);
    if (!line.empty()) c.DrawText(0, Left + 55, Top + 18 + 22 * i, 0, kCardInk, 0, 400, 20, line, true);
  }
  c.DrawText(0, Left + 230, Top + 200, 0, kCardInk, 0, 200, 20, GBK("苍岚英雄录敬贺"), true);
}

void TSivo_ReadBeatifyCard::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

void TSivo_ReadBeatifyCard::LeftButtonDown(TShiftState, int32_t, int32_t) {
  CloseEventWindow(vr_ReadBeatifyCard, this);
}
