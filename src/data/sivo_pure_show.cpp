/*
 * Flashes the name of a fighter's art over him in the battle scene. DrawStatus reads the fighter's
 * types, finds or takes his entry in the database's pop-up list, advances that entry's frame and
 * draws picture and text, until frame 17 ends it. Timer and picture are shared by all pop-ups,
 * while the frame is kept per fighter.
 */
#include "data/sivo_pure_show.h"

#include "data/data_world.h"
#include "data/kf_manager.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"

std::unique_ptr<TSIVO_PureShow> SIVO_PureShow;

const std::array<std::string, 21>& KFSpecialArtNames() {
  static const std::array<std::string, 21> names = {
      GBK("金钟罩"),   GBK("铁布衫"),   GBK("凌波微步"), GBK("吸星大法"), GBK("乾坤挪移"), GBK("易筋经"),
      GBK("狮子吼"),   GBK("移花接木"), GBK("斗转星移"), GBK("北冥神功"), GBK("化功大法"), GBK("六脉神剑"),
      GBK("一阳指"),   GBK("天山折梅"), GBK("小无相功"), GBK("九阴真经"), GBK("九阳神功"), GBK("太极拳意"),
      GBK("龟息大法"), GBK("金刚不坏"), GBK("混元一气"),
  };
  return names;
}

const std::array<std::string, 12>& KFInnerArtNames() {
  static const std::array<std::string, 12> names = {
      GBK("内力激荡"), GBK("真气护体"), GBK("气贯长虹"), GBK("内息调和"), GBK("真元归一"), GBK("气沉丹田"),
      GBK("周天运转"), GBK("内劲反震"), GBK("气走经脉"), GBK("真气外放"), GBK("内力深厚"), GBK("神功护体"),
  };
  return names;
}

namespace {

bool ShowsSpecialArt(uint8_t type) {
  // Types 34..42 pass here though StatusText has no name for them; DrawStatus then tries the
  // second status type.
  return (type >= 17 && type <= 19) || (type >= 21 && type <= 42) || (type >= 59 && type <= 62);
}

bool ShowsInnerArt(uint8_t type) {
  return (type >= 34 && type <= 43) || type == 73;
}

// The flashing text colour of a pop-up frame: dark, white, then the third colour, then the fourth.
uint16_t FlashColour(int32_t frame, uint16_t third, uint16_t fourth) {
  // Frames 0, 4, 8 and so on reach the default and take the fourth colour.
  switch (frame % 4) {
    case 1:
      return 0x0000;
    case 2:
      return 0xFFFF;
    case 3:
      return third;
    default:
      return fourth;
  }
}

}  // namespace

TSIVO_PureShow::TSIVO_PureShow(TVQ_KFManager* KF) : FImage("048", KF), FKF(KF) {}

// Types 17..33 number the names 1..17 in step, so 20 gives 4; the last four do not follow type
// order, as 60 comes before 59.
std::string TSIVO_PureShow::StatusText(uint8_t Type) {
  int n = 0;
  if (Type >= 17 && Type <= 31)
    n = Type - 16;
  else if (Type == 32)
    n = 16;
  else if (Type == 33)
    n = 17;
  else if (Type == 60)
    n = 18;
  else if (Type == 59)
    n = 19;
  else if (Type == 61)
    n = 20;
  else if (Type == 62)
    n = 21;
  return n == 0 ? std::string() : KFSpecialArtNames()[static_cast<size_t>(n - 1)];
}

std::string TSIVO_PureShow::InnerArtText(uint8_t Type) {
  if (Type == 73) return KFInnerArtNames()[11];
  if (Type >= 34 && Type <= 43) return KFInnerArtNames()[static_cast<size_t>(Type - 34)];
  return {};
}

int32_t TSIVO_PureShow::EntryOf(int32_t FighterId) const {
  // Id 0 marks a free entry, so searching for it would find an unused one.
  if (!FKF || FighterId == 0) return -1;
  for (size_t k = 0; k < FKF->FStatusPops.size(); ++k)
    if (FKF->FStatusPops[k].FighterId == FighterId) return static_cast<int32_t>(k);
  return -1;
}

bool TSIVO_PureShow::IsListed(int32_t FighterId) const {
  return EntryOf(FighterId) >= 0;
}

// Does not look for an existing entry itself; DrawStatus asks IsListed first, or a fighter could
// hold two.
void TSIVO_PureShow::AddToList(int32_t FighterId) {
  if (!FKF || FighterId == 0) return;
  for (auto& pop : FKF->FStatusPops) {
    if (pop.FighterId == 0) {
      pop.FighterId = FighterId;
      pop.Frame = 0;
      return;
    }
  }
}

void TSIVO_PureShow::NextFrame(int32_t Entry) {
  // Every entry of the list can advance, not only the first 256.
  if (!FKF || Entry < 0 || Entry >= kKFStatusPopSize) return;
  TVQ_KFManager::TStatusPop& pop = FKF->FStatusPops[static_cast<size_t>(Entry)];
  FTimer.StartInterval();
  // Uses the frame before it advances: frame 2 starts at row 300. FSrc is shared, so the drawing
  // must follow before this is called for another entry.
  FImage.FSrc = TRect{0, pop.Frame * 150, 150, pop.Frame * 150 + 149};
  if (FTimer.IntervalPassed(kFrameMs)) ++pop.Frame;
}

void TSIVO_PureShow::DrawStatus(int32_t Mode, int32_t X, int32_t FighterIndex, int32_t Y) {
  if (!vd::AskBattleStateExists() || !FKF) return;
  if (FighterIndex < 0 || FighterIndex >= vd::kKFFighterSlots)
    throw vd::RangeError("status pop-up: fighter index out of range");
  const vd::KFFighter h = vd::AskFighter(FighterIndex);
  const bool inner = ShowsInnerArt(h.InnerArtType);
  if (!ShowsSpecialArt(h.StatusType1) && !inner) return;
  // Mode 3 needs an inner art, while mode 2 goes on with either kind.
  if (Mode != 2 && !(Mode == 3 && inner)) return;
  if (!IsListed(h.ManId)) AddToList(h.ManId);
  const int32_t entry = EntryOf(h.ManId);
  // With the list full the fighter gets no entry and nothing is drawn; the next call tries again.
  if (entry < 0) return;
  TVQ_KFManager::TStatusPop& pop = FKF->FStatusPops[static_cast<size_t>(entry)];

  if (pop.Frame == kLastFrame) {
    // The entry is reset before the callback runs, and this call draws nothing.
    pop = TVQ_KFManager::TStatusPop{};
    const vd::DataWorld& world = vd::CurrentDataWorld();
    if (world.EndStatusPop) world.EndStatusPop(FighterIndex, Mode == 2);
    return;
  }
  NextFrame(entry);
  // In mode 3 only inner type 43 gets the flash picture; the others show their text alone.
  const bool flash = Mode == 2 || h.InnerArtType == 43;
  if (flash && FImage.FSprite) BackBuffer.DrawPicRectAdd(X - 75, Y - 120, *FImage.FSprite, FImage.FSrc, 1);

  std::string text;
  uint16_t colour;
  int32_t textY;
  if (Mode == 2) {
    text = StatusText(h.StatusType1);
    if (text.empty()) text = StatusText(h.StatusType2);
    colour = FlashColour(pop.Frame, 0xFFE0, 0xF800);
    textY = Y - 60;
  } else {
    text = InnerArtText(h.InnerArtType);
    colour = FlashColour(pop.Frame, 0xAD60, 0xA800);
    textY = Y - 109;
  }
  if (vr_Chinese && !text.empty())
    vr_Chinese->DrawTextOnPic16(X - 35, textY, 0, colour, 0, 200, 100, text, BackBuffer, true);
}
