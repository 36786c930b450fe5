// The mahjong table's mouse: start, the result buttons, the claim buttons,
// the chow pick, the kong choice and the discards. A press acts at the point
// of the last mouse move.
#include "features/minigames/sivo_mj.h"
#include "platform/code_page.h"

namespace sivo_mj_input {

// The narrowing goes through uint8_t first, so a code keeps its low eight bits whether char is
// signed or not; 300 would go out as 44.
char Byte(int32_t V) {
  return static_cast<char>(static_cast<uint8_t>(V));
}

}  // namespace sivo_mj_input

void TSIVO_Mj::MouseMove(uint32_t /*Shift*/, int32_t X, int32_t Y) {
  FMouseX = X;
  FMouseY = Y;
}

void TSIVO_Mj::MouseUp(int32_t /*Button*/, uint32_t /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {
  FUpPressed = 0;
  FDownPressed = 0;
}

// FPhase selects what a press can reach: 1 the start button, 2 the result buttons, 0 the play
// itself through PlayPress. The three result buttons that send something return at once, so
// nothing below them runs for that press.
void TSIVO_Mj::MouseDown(int32_t /*Button*/, uint32_t /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {
  using sivo_mj_input::Byte;
  // FStartSent makes this a one-shot: once command 41 is out, further presses on the button do
  // nothing while the flag stands.
  if (FPhase == 1 && IsTableHost() && MouseIn(502, 260, 560, 288) && !FStartSent) {
    SendCommand(41);
    FCountdownTicks = 5;
    ClearButtons();
    FStartSent = 1;
  }
  if (FPhase == 2 && FOwnSeat != 0) {
    if (MouseIn(655, 172, 670, 187)) {
      FUpPressed = 1;
      FDownPressed = 0;
      // FResultPage stays within 0 to 2; a press on an arrow at either end still marks the arrow
      // as pressed but does not move the page.
      if (FResultPage > 0) --FResultPage;
    }
    if (MouseIn(655, 292, 670, 307)) {
      FDownPressed = 1;
      FUpPressed = 0;
      if (FResultPage < 2) ++FResultPage;
    }
    if (MouseIn(645, 332, 695, 362)) {
      SendContinue();
      ClearButtons();
      return;
    }
    if (MouseIn(580, 332, 630, 362)) {
      SendCommand(51, {Byte(FOwnSeat), 2});
      ClearButtons();
      return;
    }
    if (MouseIn(720, 451, 770, 481)) {
      SendCommand(51, {Byte(FOwnSeat), 3});
      ClearButtons();
      return;
    }
  }
  // Buttons 1 and 3 act within a single press, so their marks are dropped before each new one.
  // Marks 2 and 4 stay, because choosing a kong group or two chow tiles takes further presses.
  FPressed[1] = 0;
  FPressed[3] = 0;
  Recount();
  if (FPhase == 0 && FOwnSeat != 0) PlayPress();
}

// Returns true once a chow has been sent, which ends the press in PlayPress; false lets the press
// go on to the later checks. A single possible chow is sent without asking, otherwise the player
// picks two tiles over several presses.
bool TSIVO_Mj::ChowPress() {
  using sivo_mj_input::Byte;
  const std::vector<int32_t> hand = HandCodes();
  const int32_t l = FLastDiscard;
  int32_t fits = 0;
  size_t at = 0;
  for (size_t j = 0; j + 1 < hand.size(); ++j) {
    const int32_t a = hand[j], b = hand[j + 1];
    // The neighbours a and b complete a run with the claimed tile l in three ways: below, around
    // or above it. For l = 5 these are 3 and 4, 4 and 6, 6 and 7. Only adjacent hand entries are
    // compared, so 4, 5, 6 against 5 counts no fit and goes to the manual pick.
    if ((a + 2 == l && l == b + 1) || (a + 1 == l && b == l + 1) || (l + 1 == a && l + 2 == b)) {
      if (fits++ == 0) at = j;
    }
  }
  if (fits == 1) {
    FChowPick = {MjTileText(hand[at]), MjTileText(hand[at + 1])};
    if (at + 1 < FPicked.size()) FPicked[at] = FPicked[at + 1] = 1;
    // The payload is the claimed tile, then the two hand tiles; in all three shapes above the
    // first hand tile is the lower one.
    SendCommand(50, {Byte(l), Byte(hand[at]), Byte(hand[at + 1])});
    ClearButtons();
    return true;
  }
  if (FChowPick.size() != 2) Notice(GBK("请先按\"吃牌钮\" ,再选出2张牌"));
  const int32_t q = HandTileAtMouse();
  if (q >= 0) {
    const std::string& tile = FHands[0][static_cast<size_t>(q)];
    const size_t qi = static_cast<size_t>(q);
    // The pick goes from none to one to two tiles. Pressing the same tile text as the first pick
    // takes it back, and a press while two are held drops both instead of starting a new pair.
    if (FChowPick.empty()) {
      FChowPick.push_back(tile);
      if (qi < FPicked.size()) FPicked[qi] = 1;
    } else if (FChowPick.size() >= 2) {
      FChowPick.clear();
      FPicked.fill(0);
    } else if (tile == FChowPick[0]) {
      FChowPick.erase(FChowPick.begin());
      if (qi < FPicked.size()) FPicked[qi] = 0;
    } else {
      FChowPick.push_back(tile);
      if (qi < FPicked.size()) FPicked[qi] = 1;
    }
  }
  if (FChowPick.size() == 2) {
    // Here the claimed tile is read from the pool, from the entry just before the first empty one:
    // with firstEmpty 5 it is entry 4. An empty pool gives 0.
    const int32_t firstEmpty = FirstEmptyPoolEntry();
    if (IsValidChow(static_cast<uint8_t>(firstEmpty))) {
      const int32_t newest = firstEmpty > 0 ? FDiscards[static_cast<size_t>(firstEmpty - 1)].Code() : 0;
      SendCommand(50, {Byte(newest), Byte(MjTileCode(FChowPick[0])), Byte(MjTileCode(FChowPick[1]))});
      ClearButtons();
      return true;
    }
    Notice(GBK("吃牌方式不合理"));
    FChowPick.clear();
    FPicked.fill(0);
  }
  return false;
}

// True means the press is used up, even when nothing was sent; false lets PlayPress go on to its
// discard checks. A single group is sent whatever was pressed, while several groups need a press
// on a tile between First and Last, both inclusive hand indexes.
bool TSIVO_Mj::KongGroupPress() {
  std::array<TKongGroup, 4> groups{};
  const uint8_t count = FindKongGroups(groups);
  if (count == 0) return false;
  const std::vector<int32_t> hand = HandCodes();
  if (count == 1) {
    SendCommand(46, std::string(1, sivo_mj_input::Byte(hand[static_cast<size_t>(groups[0].First)])));
    ClearButtons();
    return true;
  }
  const int32_t q = HandTileAtMouse();
  if (q < 0) return false;
  for (uint8_t g = 0; g < count; ++g)
    if (q >= groups[g].First && q <= groups[g].Last) {
      SendCommand(46, std::string(1, sivo_mj_input::Byte(hand[static_cast<size_t>(q)])));
      ClearButtons();
      return true;
    }
  // A tile of no group: the press does nothing, not even a discard.
  return true;
}

// The checks run in a fixed order: buttons, win, chow, pong, kong, discard, then the last button.
// Each action that sends returns at once, so one press sends at most one command.
void TSIVO_Mj::PlayPress() {
  using sivo_mj_input::Byte;
  for (size_t j = 1; j <= 4; ++j) {
    // The second button serves two flags. FEnabled[8] takes precedence and arms FKongArmed, which
    // leads to command 53 or 45 below; FEnabled[2] only marks the button, which leads to
    // KongGroupPress on the own turn.
    const bool enabled = j == 2 ? FEnabled[2] || FEnabled[8] : FEnabled[j] != 0;
    // The buttons are 50 wide and stand side by side: j = 1 covers 450 to 500, j = 4 covers 600 to
    // 650.
    const int32_t x = 400 + 50 * static_cast<int32_t>(j);
    if (!enabled || !MouseIn(x, 450, x + 50, 480)) continue;
    if (j == 2 && FEnabled[8]) {
      FEnabled[8] = 0;
      FKongArmed = 1;
    } else {
      FPressed[j] = 1;
      // The chow button stays enabled, since its two tiles are picked in later presses.
      if (j != 4) FEnabled[j] = 0;
    }
  }
  if (FPressed[1] && FWinReady) {
    FWinReady = 0;
    // Payload order: tai total, tile count, the hand, the drawn tile if there is one, the number
    // of concealed kongs, their tiles, and last the tai codes, which carry no count of their own.
    // Thirteen hand tiles and a drawn one give a count of 14.
    std::string payload{Byte(FTaiTotal), Byte(static_cast<int32_t>(FHands[0].size()) + (FDrawnTile != 0 ? 1 : 0))};
    for (const std::string& t : FHands[0]) payload.push_back(Byte(MjTileCode(t)));
    if (FDrawnTile != 0) payload.push_back(Byte(FDrawnTile));
    payload.push_back(Byte(static_cast<int32_t>(FConcealedKongs[0].size())));
    for (const std::string& t : FConcealedKongs[0]) payload.push_back(Byte(MjTileCode(t)));
    for (const std::string& t : FTaiCodes) payload.push_back(Byte(MjTileCode(t)));
    SendCommand(44, payload);
    FEnabled[1] = 0;
    return;
  }
  if (FPressed[4] && ChowPress()) return;
  if (FPressed[3]) {
    const std::vector<int32_t> hand = HandCodes();
    for (size_t j = 0; j + 1 < hand.size(); ++j)
      if (hand[j] == hand[j + 1] && hand[j] == FLastDiscard) {
        SendCommand(47, std::string(1, Byte(FLastDiscard)));
        ClearButtons();
        return;
      }
  }
  // Only the dealer may kong before anybody drew.
  if (OwnManId() != FDealerId && FDrawCount == 0) {
    FPressed[2] = 0;
    FKongArmed = 0;
  }
  if (FKongArmed) {
    // An added kong sends the seat and the tile held in FAddKongTile; without one, the armed kong
    // claims the last discard.
    if (FAddKongReady) {
      SendCommand(53, {Byte(FOwnSeat), Byte(FAddKongTile)});
      FAddKongReady = 0;
    } else {
      SendCommand(45, std::string(1, Byte(FLastDiscard)));
    }
    ClearButtons();
    return;
  }
  const bool ownTurn = IsOwnTurn();
  if (ownTurn && FPressed[2] && KongGroupPress()) return;
  const int32_t c = static_cast<int32_t>(FConcealedKongs[0].size());
  // Each concealed kong moves the hand 63 to the right, with a gap of 10 once there is at least
  // one. With one kong and ten tiles, k is 73 and the drawn tile starts at 384 + 210 + 73 = 667.
  const int32_t k = c == 0 ? 0 : 63 * c + 10;
  const int32_t n = static_cast<int32_t>(FHands[0].size());
  const int32_t x0 = 384 + 21 * n + k;
  if (ownTurn && FDrawnTile != 0 && MouseIn(x0, 407, x0 + 31, 439)) {
    SendCommand(49, std::string(1, Byte(FDrawnTile)));
    ClearClaimButtons();
    ClearButtons();
    return;
  }
  const int32_t counted = FExposedCount + FKongTiles + FHandCount;
  // A hand tile can be discarded only when the own tiles add up to 14, or to 13 with the drawn
  // tile beside them. With any other sum a press on the hand sends nothing.
  if (ownTurn && (counted == 14 || (counted == 13 && FDrawnTile != 0))) {
    for (int32_t q = 0; q < n; ++q)
      if (MouseIn(384 + k + 21 * q, 407, 384 + k + 21 * q + 21, 439)) {
        SendCommand(49, std::string(1, Byte(MjTileCode(FHands[0][static_cast<size_t>(q)]))));
        ClearClaimButtons();
        ClearButtons();
        return;
      }
  }
  if (MouseIn(720, 451, 770, 481)) {
    SendCommand(51, {Byte(FOwnSeat), 3});
    ClearButtons();
  }
}
