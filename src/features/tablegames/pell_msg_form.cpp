// The leave box and the result sheets of the hall's card and tile tables.
#include "features/tablegames/pell_msg_form.h"

#include <unordered_set>

#include "features/tablegames/b_class.h"
#include "features/tablegames/pell_chess_mj.h"
#include "features/tablegames/pell_game_btn.h"
#include "features/tablegames/pell_num.h"
#include "features/tablegames/pell_poker.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/menu_handler.h"
#include "ui/pell_functions.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace pell_msg_form_detail {

constexpr const char* kArchive = "pic\\PellGame.mrg";

std::unordered_set<const void*>& LiveBoxes() {
  // Never deleted, so that boxes destroyed at program exit can still erase themselves.
  static auto* set = new std::unordered_set<const void*>();
  return *set;
}

void Send(int32_t SubCode, std::string Payload) {
  if (vr_MsgSender) vr_MsgSender->SendActivityCommand(SubCode, Payload);
}

// The table leave that follows the Over of a sheet and the confirmed leave.
void SendHallLeave() {
  // The braces build a string of two bytes, 5 and 0. With parentheses the same numbers would mean
  // five zero bytes.
  Send(22, std::string{5, 0});
}

void EndGame() {
  if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
}

std::string Bytes(uint8_t A, uint8_t B) {
  return std::string{static_cast<char>(A), static_cast<char>(B)};
}

uint8_t TileTable() {
  // Without a running table the number is 0, so the callers can still build their message.
  return vr_ChessMJ ? vr_ChessMJ->FTableNo : 0;
}

uint8_t CardTable() {
  return vr_Poker ? static_cast<uint8_t>(vr_Poker->FTableNo) : 0;
}

// Again and Over under a sheet and its countdown, as both sheets place them.
void MakeSheetButtons(TPell_MsgForm& Sheet, std::unique_ptr<TPell_Num>& Countdown, std::function<void()> Again,
                      std::function<void()> Over) {
  // Positions are taken from the sheet's corner at this moment, so the sheet needs its SetBounds
  // before its CreateButtons.
  auto archive = Tvr_MrgFile::OpenOrEmpty(kArchive);
  const auto button = [&](const char* Entry, int32_t Dx, std::function<void()> Click) {
    auto b = std::make_unique<TB_SGameBtn>(archive.get(), Entry);
    b->SetBounds(Sheet.FLeft + Dx, Sheet.FTop + 225, 70, 34);
    b->FMode = 2;
    b->OnClick = std::move(Click);
    return b;
  };
  Sheet.FButton1 = button("Btn_Again", 100, std::move(Again));
  // Over is copied here, not moved, because the countdown below needs it too: letting the time run
  // out does the same as a click on Over.
  Sheet.FButton2 = button("Btn_Over", 200, Over);
  // A second call makes new buttons but keeps the existing countdown with its place and handler.
  if (Countdown) return;
  Countdown = std::make_unique<TPell_Num>(0);
  Countdown->SetBounds(Sheet.FLeft + 185, Sheet.FTop + 135, 55, 55);
  Countdown->OnExpire = std::move(Over);
}

void DrawText24(int32_t X, int32_t Y, uint16_t Colour, int32_t Wrap, int32_t LineHeight, const std::string& Text) {
  if (vr_Chinese && !Text.empty())
    vr_Chinese->DrawTextOnPic24(X, Y, 1, Colour, 0, Wrap, LineHeight, Text, BackBuffer, true);
}

void DrawSprite(const std::unique_ptr<Tvr_Mem8bit>& Picture, int32_t X, int32_t Y) {
  if (Picture && BackBuffer.Pixels) BackBuffer.DrawPic(X, Y, *Picture, 1);
}

// Text right-aligned in a field of Width characters.
std::string RightAligned(const std::string& Text, size_t Width) {
  // "+500" in a field of 12 gets 8 leading blanks; a text already as long as the field is returned
  // uncut.
  return Text.size() >= Width ? Text : std::string(Width - Text.size(), ' ') + Text;
}

}  // namespace pell_msg_form_detail

// --- TPell_MsgForm ------------------------------------------------------------

TPell_MsgForm::TPell_MsgForm() {
  pell_msg_form_detail::LiveBoxes().insert(this);
}

TPell_MsgForm::~TPell_MsgForm() {
  // The box leaves the set and both hover pointers are cleared, so neither FromObject nor the
  // window manager can reach it after it is freed.
  pell_msg_form_detail::LiveBoxes().erase(this);
  if (MenuHandler) {
    if (MenuHandler->FHoverObject == this) MenuHandler->FHoverObject = nullptr;
    if (MenuHandler->FLastHover == this) MenuHandler->FLastHover = nullptr;
  }
}

TPell_MsgForm* TPell_MsgForm::FromObject(const void* Object) {
  if (!Object || !pell_msg_form_detail::LiveBoxes().contains(Object)) return nullptr;
  return static_cast<TPell_MsgForm*>(const_cast<void*>(Object));
}

void TPell_MsgForm::SetBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  FLeft = vd::Narrow<uint16_t>(X);
  FTop = vd::Narrow<uint16_t>(Y);
  FWidth = vd::Narrow<uint16_t>(Width);
  FHeight = vd::Narrow<uint16_t>(Height);
}

void TPell_MsgForm::Draw() {
  pell_msg_form_detail::DrawSprite(FBackground, FLeft, FTop);
}

void TPell_MsgForm::Paint(Tvr_MenuHandler& Manager) {
  if (!FVisible) return;
  Draw();
  // A click may end the game: the buttons are painted last.
  if (FButton1) FButton1->Paint(Manager);
  if (FButton2) FButton2->Paint(Manager);
}

void TPell_MsgForm::AddLine(const std::string& Text, const std::string& Text2, uint8_t Kind) {
  // Each call adds one entry to both lists, so equal indexes belong together; ClearLines empties
  // both for the same reason.
  TPell_StrList line;
  line.Text = Text;
  if (Kind == 1) {
    line.X = FLeft + 75;
    // The size is read before the new line is added, so the first line stands at FTop + 31 and the
    // third at FTop + 83. The position includes the sheet's corner, so moving the sheet later does
    // not move lines already added.
    line.Y = FTop + 26 * static_cast<int32_t>(FLines.size()) + 31;
    // Eight pixels per byte plus 8 spare: a text of 10 bytes is 88 wide, and a two-byte character
    // counts as 16.
    line.Width = 8 * static_cast<int32_t>(Text.size()) + 8;
    line.Height = 22;
  }
  FLines.push_back(std::move(line));
  TPell_StrList second;
  second.Text = Text2;
  FLines2.push_back(std::move(second));
}

void TPell_MsgForm::ClearLines() {
  FLines.clear();
  FLines2.clear();
}

void TPell_MsgForm::MouseDown(uint32_t Shift, int32_t X, int32_t Y) {
  if (!MenuHandler) return;
  // The press goes to whatever button is the hover object; the coordinates are not tested here.
  if (TB_SGameBtn* button = TB_SGameBtn::FromObject(MenuHandler->FHoverObject)) button->MouseDown(Shift, X, Y);
}

void TPell_MsgForm::AgainClick() {
  using namespace pell_msg_form_detail;
  // The second byte is the answer: 2 asks for another hand, 1 in OverClick ends the play. The card
  // sheet has its own AgainClick with sub code 191.
  Send(186, Bytes(TileTable(), 2));
  FVisible = 0;
  if (vr_ChessMJ) vr_ChessMJ->FState = TPell_ChessMJ::kWaitingNextHand;
}

// --- TPell_ScoreForm ----------------------------------------------------------

TPell_ScoreForm::TPell_ScoreForm() {
  using namespace pell_msg_form_detail;
  auto archive = Tvr_MrgFile::OpenOrEmpty(kArchive);
  FBackground = Pell::LoadMrgPicture8(*archive, "F_back2");
  FWinPic = Pell::LoadMrgPicture8(*archive, "Btn_fu");
  FDealtInPic = Pell::LoadMrgPicture8(*archive, "Btn_gun");
  FDrawPic = Pell::LoadMrgPicture8(*archive, "Str_draw");
}

TPell_ScoreForm::~TPell_ScoreForm() = default;

void TPell_ScoreForm::CreateButtons() {
  pell_msg_form_detail::MakeSheetButtons(
      *this, FCountdown, [this] { AgainClick(); }, [this] { OverClick(); });
}

std::string TPell_ScoreForm::PatternText(int32_t Bit) {
  switch (Bit) {
    case 0:
      return GBK("将帅同国 2台");
    case 1:
      return GBK("清 一 色 1台");
    case 2:
      return GBK("五卒连锁 5台");
    case 3:
      return GBK("五兵连锁 5台");
    case 4:
      return GBK("海底捞月 1台");
    case 5:
      return GBK("天    胡 2台");
    case 6:
      return GBK("自    摸 1台");
    default:
      return std::string();
  }
}

// The countdown restarts only if CreateButtons has run before, since that is what creates it.
void TPell_ScoreForm::ShowResult(uint8_t Kind, int32_t Tai, uint8_t PatternBits) {
  Show();
  FKind = Kind;
  if (FCountdown) FCountdown->Start(15);
  // Kind 3 leaves the patterns and total of an earlier result in place; Draw returns before it
  // would show them.
  if (Kind == 3) return;
  FPatterns.assign(kPatterns, TPell_StrList{});
  int32_t k = 0;
  for (int32_t bit = 0; bit < kPatterns; ++bit) {
    if ((PatternBits >> bit & 1) == 0) continue;
    TPell_StrList& line = FPatterns[static_cast<size_t>(k)];
    line.Text = PatternText(bit);
    line.Width = 300;
    line.Height = 26;
    // The first three patterns form the left column at y 89, 115 and 141. From the fourth on they
    // go to x 160, where taking off 78 starts again at y 89.
    line.X = k < 3 ? 10 : 160;
    line.Y = 89 + 26 * k - (k < 3 ? 0 : 78);
    ++k;
  }
  const int32_t base = vr_ChessMJ ? vr_ChessMJ->FBaseStake : 0;
  const int32_t perTai = vr_ChessMJ ? vr_ChessMJ->FTaiStake : 0;
  // The amount is the count times the stake per unit plus the base stake: 3 with 20 and a base of
  // 50 shows 110. Without a running table both stakes are 0.
  FTotal.Text = GBK("总计:") + std::to_string(Tai) + GBK("台") + " " + std::to_string(Tai * perTai + base) + GBK("两");
  FTotal.X = 10;
  FTotal.Y = 193;
  FTotal.Width = 300;
  FTotal.Height = 26;
}

void TPell_ScoreForm::Update() {
  // The time runs only while the sheet is visible, so an answer that hides it also stops the
  // countdown from raising Over a second time.
  if (FVisible && FCountdown) FCountdown->Update();
}

void TPell_ScoreForm::Draw() {
  using namespace pell_msg_form_detail;
  TPell_MsgForm::Draw();
  switch (FKind) {
    case 1:
      DrawSprite(FWinPic, FLeft + 10, FTop + 26);
      break;
    case 2:
      DrawSprite(FWinPic, FLeft + 10, FTop + 26);
      DrawSprite(FDealtInPic, FLeft + 10, FTop + 52);
      break;
    case 3:
      DrawSprite(FDrawPic, FLeft + 10, FTop + 52);
      return;
    default:
      return;
  }
  // These lines carry screen coordinates from AddLine, while the pattern lines below are relative
  // to the sheet and get FLeft and FTop added.
  for (const TPell_StrList& line : FLines) DrawText24(line.X, line.Y - 5, 0xFFFF, 2 * line.Width, line.Height, line.Text);
  if (vr_Chinese)
    for (const TPell_StrList& line : FPatterns)
      if (!line.Text.empty())
        vr_Chinese->DrawTextOnPic16(FLeft + line.X, FTop + line.Y, 1, 0x07FF, 0, line.Width, line.Height, line.Text,
                                    BackBuffer, true);
  DrawText24(FLeft + 10, FTop + 193, 0xF800, 300, 36, FTotal.Text);
}

void TPell_ScoreForm::Paint(Tvr_MenuHandler& Manager) {
  if (!FVisible) return;
  TPell_MsgForm::Paint(Manager);
  // The countdown is still read after the buttons were painted, so a click handler must not free
  // the sheet directly.
  if (FCountdown) FCountdown->Paint(Manager);
}

void TPell_ScoreForm::OverClick() {
  using namespace pell_msg_form_detail;
  // The table number is taken before anything else changes. The answer to the result goes out
  // first, then the table leave, and the game is ended last.
  const uint8_t table = TileTable();
  FVisible = 0;
  Send(186, Bytes(table, 1));
  SendHallLeave();
  // The game frees the sheet with itself once the frame is over.
  EndGame();
}

// --- TPell_PScoreForm ---------------------------------------------------------

TPell_PScoreForm::TPell_PScoreForm() {
  using namespace pell_msg_form_detail;
  auto archive = Tvr_MrgFile::OpenOrEmpty(kArchive);
  FBackground = Pell::LoadMrgPicture8(*archive, "F_desk");
  FMarkPic = Pell::LoadMrgPicture8(*archive, "F_X2");
}

TPell_PScoreForm::~TPell_PScoreForm() = default;

void TPell_PScoreForm::CreateButtons() {
  pell_msg_form_detail::MakeSheetButtons(
      *this, FCountdown, [this] { AgainClick(); }, [this] { OverClick(); });
}

int32_t TPell_PScoreForm::DoublingCount(uint8_t Bits) {
  int32_t count = 0;
  // Counts the halvings down to 1, which is the position of the highest set bit: 0 and 1 give 0, 2
  // gives 1, 4 and 6 give 2, 8 gives 3. Lower bits do not add to the count.
  for (uint32_t v = Bits; v > 1; v /= 2) ++count;
  return count;
}

void TPell_PScoreForm::ShowResult(const std::string& Payload) {
  using namespace pell_msg_form_detail;
  Show();
  if (FCountdown) FCountdown->Start(15);
  // A new deal's sheet starts empty: rows of the last one must not stay.
  FLines.assign(8, TPell_StrList{});
  FLines2.assign(kLoserRows + 1, TPell_StrList{});
  FDoublings.fill(0);
  TPayloadReader in(Payload);
  // The payload starts with the winner's id and the amount won. The two reads run in the order
  // written, which must match the message.
  const int32_t winner = in.Int32(), won = in.Int32();
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(winner) : nullptr;
  // With an unknown winner the sheet stays up without text, and its countdown goes on.
  if (!player) return;
  FLines[0].Text = player->GetName();
  FLines[0].Color = 0x07FF;
  FLines[1].Text = GBK("获胜");
  FLines[1].Color = 0xF800;
  FLines2[0].Text = RightAligned("+" + std::to_string(won), 12);
  // One loser takes 10 bytes: id 4, cards left 1, doubling bits 1, amount lost 4. An incomplete
  // row at the end is not read.
  for (int32_t row = 1; row <= kLoserRows && in.Has(10); ++row) {
    const int32_t id = in.Int32();
    const uint8_t left = in.Byte(), bits = in.Byte();
    const int32_t lost = in.Int32();
    // The manager needs no new null test, since the winner was found through it. An unknown loser
    // ends the reading and leaves the rows after him blank.
    const Tvr_Player* loser = vr_PlayerManager->PlayerOfId(id);
    if (!loser) return;
    TPell_StrList& name = FLines[static_cast<size_t>(2 * row)];
    name.Text = loser->GetName();
    name.Color = 0x07FF;
    TPell_StrList& cards = FLines[static_cast<size_t>(2 * row + 1)];
    cards.Text = GBK("剩余") + std::to_string(left) + GBK("张");
    cards.Color = 0xF800;
    FLines2[static_cast<size_t>(row)].Text = RightAligned("-" + std::to_string(lost), 12);
    FDoublings[static_cast<size_t>(row)] = DoublingCount(bits);
  }
}

void TPell_PScoreForm::Update() {
  if (FVisible && FCountdown) FCountdown->Update();
}

void TPell_PScoreForm::Draw() {
  using namespace pell_msg_form_detail;
  TPell_MsgForm::Draw();
  for (size_t k = 0; k < FLines.size() && k < 8; ++k)
    DrawText24(FLeft + 10, FTop + 10 + 27 * static_cast<int32_t>(k), FLines[k].Color, 160, 48, FLines[k].Text);
  // The amounts stand 54 apart, twice the text spacing, which puts each one level with the second
  // line of its player: for i 1, 37 + 54 equals 10 + 27 * 3.
  for (size_t i = 0; i < FLines2.size() && i <= kLoserRows; ++i)
    DrawText24(FLeft + 210, FTop + 37 + 54 * static_cast<int32_t>(i), 0xF800, 160, 48, FLines2[i].Text);
  // One mark is drawn per doubling, 26 pixels apart. Row 0 is skipped because the winner has no
  // doublings.
  for (int32_t row = 1; row <= kLoserRows; ++row)
    for (int32_t j = 0; j < FDoublings[static_cast<size_t>(row)]; ++j)
      DrawSprite(FMarkPic, FLeft + 120 + 26 * j, FTop + 37 + 54 * row);
}

void TPell_PScoreForm::Paint(Tvr_MenuHandler& Manager) {
  if (!FVisible) return;
  TPell_MsgForm::Paint(Manager);
  if (FCountdown) FCountdown->Paint(Manager);
}

void TPell_PScoreForm::AgainClick() {
  using namespace pell_msg_form_detail;
  Send(191, Bytes(CardTable(), 2));
  FVisible = 0;
}

void TPell_PScoreForm::OverClick() {
  using namespace pell_msg_form_detail;
  // The same order as on the tile sheet: table number, hide, answer, table leave, end of the game.
  const uint8_t table = CardTable();
  FVisible = 0;
  Send(191, Bytes(table, 1));
  SendHallLeave();
  EndGame();
}

// --- Shared ---------------------------------------------------------------------

TPell_MsgForm* MakePellLeaveBox(std::function<void()> Yes, std::function<void()> No) {
  using namespace pell_msg_form_detail;
  auto box = std::make_unique<TPell_MsgForm>();
  auto archive = Tvr_MrgFile::OpenOrEmpty(kArchive);
  box->SetBounds(439, 198, 186, 90);
  box->FBackground = Pell::LoadMrgPicture8(*archive, "F_Confirm");
  const auto button = [&](const char* Entry, int32_t X, std::function<void()> Click) {
    auto b = std::make_unique<TB_SGameBtn>(archive.get(), Entry);
    // The button places are screen coordinates, not offsets: x 454 and y 230 lie 15 and 32 inside
    // the box at 439, 198. Moving the box means changing these too.
    b->SetBounds(X, 230, 70, 34);
    b->FMode = 2;
    b->OnClick = std::move(Click);
    return b;
  };
  box->FButton1 = button("Btn_LYes", 454, std::move(Yes));
  box->FButton2 = button("Btn_LNO", 540, std::move(No));
  // Only one leave box exists at a time. The global owns it, so the returned pointer must not be
  // deleted by the caller while the global still holds it, and it goes stale at the next call.
  delete vr_PellMsgForm;
  vr_PellMsgForm = box.release();
  return vr_PellMsgForm;
}

void SendPellRequest(int32_t SubCode, std::initializer_list<uint8_t> Bytes) {
  std::string payload;
  // Bytes are appended one by one, so a zero byte stays in the payload and does not end it.
  for (uint8_t b : Bytes) payload += static_cast<char>(b);
  pell_msg_form_detail::Send(SubCode, std::move(payload));
}

bool PressPellObject(uint32_t Shift, int32_t X, int32_t Y) {
  // Light objects are asked first, then the picture buttons, then the boxes; the first match takes
  // the press. True means it was taken, even when the button is disabled and does nothing with it.
  if (PressLightObject(Shift, X, Y)) return true;
  void* hover = MenuHandler ? MenuHandler->FHoverObject : nullptr;
  if (TPell_GameBtn* button = TPell_GameBtn::FromObject(hover)) {
    button->MouseDown(Shift, X, Y);
    return true;
  }
  if (TPell_MsgForm* box = TPell_MsgForm::FromObject(hover)) {
    box->MouseDown(Shift, X, Y);
    return true;
  }
  return false;
}

std::string TrimBlankText(const std::string& Text) {
  // The double-byte blank is the pair drawn with the font's ideographic
  // space: A1 40 as the glyph sets address it, A1 A1 as a GBK text holds it
  // (the renderer turns A1 A1 into A1 40 before looking up the glyph; A1 40
  // is no GBK character, so taking it too removes nothing typed).
  const auto isPairBlank = [&Text](size_t At) {
    const auto trail = static_cast<uint8_t>(Text[At + 1]);
    return static_cast<uint8_t>(Text[At]) == 0xA1 && (trail == 0x40 || trail == 0xA1);
  };
  size_t first = 0;
  while (first < Text.size()) {
    // The length test comes first because the pair test reads the byte after At. Single bytes up
    // to 32 cover the blank and the control characters.
    if (Text.size() - first >= 2 && isPairBlank(first))
      first += 2;
    else if (static_cast<uint8_t>(Text[first]) <= 32)
      ++first;
    else
      break;
  }
  if (first >= Text.size()) return std::string();
  // The characters of what is left, so that the back is trimmed by whole
  // characters: a trail byte A1 followed by 40 or A1 is no blank.
  std::vector<size_t> starts;
  // A byte from 0x81 up takes the next byte with it, so the characters are split from the front,
  // where the boundaries are known. A lead byte at the very end counts as one byte.
  for (size_t i = first; i < Text.size();) {
    starts.push_back(i);
    i += static_cast<uint8_t>(Text[i]) >= 0x81 && i + 1 < Text.size() ? 2 : 1;
  }
  size_t end = Text.size();
  while (end - first > 1 && !starts.empty()) {
    const size_t last = starts.back();
    // Bytes C0 A1 40 split into C0 A1 and 40, and the last is no blank. Looking back by bytes
    // would take A1 40 for a blank and leave half a character.
    const bool blank = end - last == 2 ? isPairBlank(last) : static_cast<uint8_t>(Text[last]) <= 32;
    if (!blank) break;
    end = last;
    starts.pop_back();
  }
  return Text.substr(first, end - first);
}
