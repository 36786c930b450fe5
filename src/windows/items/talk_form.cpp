/*
 * Runs the talk window: a portrait, a name, text pages and an optional list of replies. The
 * fillers store cut texts and set FRefresh, then open the window as modal; the next Draw sees the
 * flag and picks the first page and its buttons. From there NextPage walks the pages and closes
 * after the last one, while a click on a shown reply ends the talk through FOnReply. The page
 * number decides who speaks, and portrait, name and text position all follow from that, so they
 * have to agree on NpcSpeaksPage.
 */
#include "windows/items/talk_form.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/npc_table.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/npc.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/scene_ctrl.h"

namespace talk_form_detail {

// Colours are 16-bit with 5, 6 and 5 bits for red, green and blue; 0xF800 sets just the red bits.
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kRed = 0xF800;
constexpr int32_t kTextWrap = 335;

// Text beyond the cut point is dropped, not carried over to a further page.
std::string CutPage(const std::string& Text) {
  return Text.substr(0, vd::GbkCutPoint(Text, Tvr_TalkForm::kPageBytes));
}

// The picture "s" + number of an NPC portrait; number 0 (and a picture no
// archive holds) draws the figure instead.
int32_t NpcPortraitPicture(uint16_t Number) {
  if (Number == 0) return Tvr_TalkForm::kPortraitFigure;
  return WidgetCanvas().PictureId("s" + std::to_string(Number));
}

// Throws for an id that does not fit 16 bits or a slot above kNpcMax, before the table is read.
const NpcRecord& NpcRecordOfId(int32_t Id) {
  const uint16_t slot = NpcIndexOfId(vd::Narrow<uint16_t>(Id));
  if (slot > kNpcMax) throw vd::RangeError("talk window: NPC slot above 10000");
  return NpcRecordInSlot(slot);
}

void CheckPageCount(int32_t Count) {
  if (Count < 0 || Count > Tvr_TalkForm::kPageCount) throw vd::RangeError("talk window: page count");
}

// Also serves as a bare check: the fillers call it and ignore the result to make a list shorter
// than the count throw.
const std::string& TextAt(const std::vector<std::string>& Texts, int32_t I) {
  if (I < 0 || static_cast<size_t>(I) >= Texts.size()) throw vd::RangeError("talk window: page text missing");
  return Texts[static_cast<size_t>(I)];
}

}  // namespace talk_form_detail

Tvr_TalkForm::Tvr_TalkForm() {
  Visible = 0;
  SetBounds(100, 100, 591, 339);
  Picture = WidgetCanvas().PictureId("tlk002");
  for (int32_t i = 0; i < kReplyCount; ++i) {
    // The rectangles hold absolute positions built from Left and Top, so SetBounds must come
    // first. Row 2 starts at Top + 262. SetReply replaces them with rectangles fitted to the
    // texts.
    FReplyRects[static_cast<size_t>(i)] = TRect{Left + 205, Top + 228 + 17 * i, Left + 400, Top + 245 + 17 * i};
    FReplyColours[static_cast<size_t>(i)] = talk_form_detail::kWhite;
  }
  FNameY = Top + 211;
  FNameX = Left + 102;
  const int32_t arrow = WidgetCanvas().PictureId("arr202");
  FUpperNext = MakeChild<Tvr_Button>(this);
  FLowerNext = MakeChild<Tvr_Button>(this);
  FUpperNext->SetBounds(490, 190, 36, 20);
  FLowerNext->SetBounds(490, 300, 36, 20);
  for (Tvr_Button* b : {FUpperNext, FLowerNext}) {
    b->Picture = arrow;
    b->OnClick = [this] { NextPage(); };
  }
}

// -- Filling -------------------------------------------------------------------------

void Tvr_TalkForm::Clear() {
  for (std::string& r : FReplies) r.clear();
  FSpeakerName.clear();
  for (int32_t i = 0; i < FPageCount && i < kPageCount; ++i) FPages[static_cast<size_t>(i)].clear();
  FPageCount = 0;
  FHasReplies = 0;
}

// Moves the name left of the centre at Left + 102 by 3.4 pixels per byte. A name of 6 bytes gives
// 204 / 10 = 20, so it starts at Left + 82.
int32_t Tvr_TalkForm::CentredNameX(const std::string& Name) const {
  // trunc(bytes x 3.4) in whole numbers, so no rounding of 3.4 shifts a name.
  return Left + 102 - static_cast<int32_t>(Name.size() * 34 / 10);
}

std::vector<std::string> Tvr_TalkForm::Pages() const {
  const int32_t n = std::min(std::max(FPageCount, 0), kPageCount);
  return std::vector<std::string>(FPages.begin(), FPages.begin() + n);
}

std::vector<std::string> Tvr_TalkForm::Replies() const {
  if (!FHasReplies) return {};
  const int32_t n = std::min(std::max(FReplyCount, 0), kReplyCount);
  return std::vector<std::string>(FReplies.begin(), FReplies.begin() + n);
}

void Tvr_TalkForm::SetSpeakerName(const std::string& Name) {
  FNameY = Top + 211;
  FNameX = CentredNameX(Name);
  FSpeakerName = Name;
}

// A source that is neither empty nor an NPC gets kPortraitOwn, which makes Draw and
// DrawSpeakerName use the own character even on pages that belong to the NPC.
void Tvr_TalkForm::SetSpeakerNpc(TKeld_EventSource Speaker) {
  FSpeaker = Speaker;
  if (Speaker.Empty()) {
    FPortrait = kPortraitFigure;
    FFigureId = kPortraitFigure;
  } else if (const Tvr_NPC* npc = Speaker.Npc()) {
    FPortrait = talk_form_detail::NpcPortraitPicture(static_cast<uint16_t>(npc->FRecord23));
    FFigureId = npc->FFigure;
  } else {
    FPortrait = kPortraitOwn;
    FFigureId = kPortraitOwn;
  }
}

void Tvr_TalkForm::SetSpeakerByNpcId(int32_t Id) {
  const NpcRecord& r = talk_form_detail::NpcRecordOfId(Id);
  FPortrait = talk_form_detail::NpcPortraitPicture(r.Portrait);
  FFigureId = r.TalkValue;
}

// Leaves FPageCount alone; ShowWithCallback sets it to 1 when the window opens.
void Tvr_TalkForm::SetFirstPage(const std::string& Text) {
  FPages[0] = talk_form_detail::CutPage(Text);
}

// Fill replies in ascending order from 0: each rectangle starts 2 pixels below the one before, and
// the last index set fixes FReplyCount. Height is 15 pixels per started 40 bytes. An 85-byte reply
// 0 takes 3 lines, from Top + 230 to Top + 275, so reply 1 starts at Top + 277. An empty text gets
// a rectangle of no height.
void Tvr_TalkForm::SetReply(int32_t Index, const std::string& Text) {
  if (Index < 0 || Index >= kReplyCount) throw vd::RangeError("talk window: reply index");
  const auto bytes = static_cast<int32_t>(Text.size());
  const int32_t lines = bytes / 40 + (bytes % 40 != 0 ? 1 : 0);
  const int32_t height = 15 * lines;
  TRect& r = FReplyRects[static_cast<size_t>(Index)];
  const int32_t top = Index == 0 ? Top + 230 : FReplyRects[static_cast<size_t>(Index - 1)].Bottom + 2;
  r = TRect{Left + 205, top, Left + 520, top + height};
  FReplies[static_cast<size_t>(Index)] = Text;
  FReplyCount = Index + 1;
  FHasReplies = 1;
}

// A list that is too short, or a count above kReplyCount, throws only when the loop reaches it, so
// the replies before that point are already stored.
void Tvr_TalkForm::SetReplies(int32_t Count, const std::vector<std::string>& Texts) {
  for (int32_t i = 0; i < Count; ++i) SetReply(i, talk_form_detail::TextAt(Texts, i));
}

// Without a menu handler the window stays filled but is not opened. Both ways of showing it make
// it modal.
void Tvr_TalkForm::OpenModal(bool Focus) {
  if (!MenuHandler) return;
  if (Focus)
    MenuHandler->SetFocus(this);
  else
    MenuHandler->QueueShow(this);
  MenuHandler->SetModal(true, this);
}

void Tvr_TalkForm::SetPages(int32_t Count, const std::vector<std::string>& Texts) {
  talk_form_detail::CheckPageCount(Count);
  // Checks all texts before the first field changes, so a short list throws and leaves the
  // previous talk intact.
  for (int32_t i = 0; i < Count; ++i) talk_form_detail::TextAt(Texts, i);
  FRefresh = 1;
  FPageCount = Count;
  FCurrentPage = 0;
  for (int32_t i = 0; i < Count; ++i)
    FPages[static_cast<size_t>(i)] = talk_form_detail::CutPage(Texts[static_cast<size_t>(i)]);
  OpenModal(false);
}

void Tvr_TalkForm::ShowNpcSequence(int32_t Count, const std::vector<int32_t>& NpcIds,
                                   const std::vector<std::string>& Texts) {
  if (NpcIds.empty()) throw vd::RangeError("talk window: empty speaker sequence");
  talk_form_detail::CheckPageCount(Count);
  for (int32_t i = 0; i < Count; ++i) talk_form_detail::TextAt(Texts, i);
  // Looked up ahead of the assignments so that a bad first id throws before the window is touched.
  // NpcIds may be shorter than Count; in a sequence the pages past its end belong to the own
  // character.
  const NpcRecord& first = talk_form_detail::NpcRecordOfId(NpcIds[0]);
  SetSpeakerByNpcId(NpcIds[0]);
  FRefresh = 1;
  FPageCount = Count;
  FSequenceIds = NpcIds;
  FSequenceTexts = Texts;
  SetSpeakerName(first.Name.str());
  FCurrentPage = 0;
  for (int32_t i = 0; i < Count; ++i)
    FPages[static_cast<size_t>(i)] = talk_form_detail::CutPage(Texts[static_cast<size_t>(i)]);
  OpenModal(false);
}

// Expects the first page and the replies to be filled already. FCurrentPage is not set here,
// because the refresh in Draw resets it.
void Tvr_TalkForm::ShowWithCallback(TReplyEvent Callback) {
  FRefresh = 1;
  FPageCount = 1;
  FOnReply = std::move(Callback);
  OpenModal(true);
}

// -- Paging ---------------------------------------------------------------------------

bool Tvr_TalkForm::NpcSpeaksPage(int32_t Page) const {
  if (FSequence) {
    // A page past the id list has no speaker of its own: the own character.
    if (Page < 0 || static_cast<size_t>(Page) >= FSequenceIds.size()) return false;
    return FSequenceIds[static_cast<size_t>(Page)] != 0;
  }
  // Outside a sequence the own character has the even pages and the NPC the odd ones, counted from
  // 0. Once there are replies, the NPC has every page.
  return Page % 2 == 1 || FHasReplies != 0;
}

void Tvr_TalkForm::ShowNextButtons(bool Upper, bool Lower) {
  FUpperNext->SetVisible(Upper);
  FLowerNext->SetVisible(Lower);
}

// Skips empty leading pages but stops on the last one even if it is empty. With pages "" and
// "Hello" the talk starts on page 1, an NPC page. When that last page comes with replies, both
// next buttons are hidden, so the player has to pick a reply to go on.
void Tvr_TalkForm::ResetToFirstPage() {
  FCurrentPage = 0;
  while (FCurrentPage < FPageCount - 1 && FPages[static_cast<size_t>(FCurrentPage)].empty()) ++FCurrentPage;
  if (FCurrentPage >= FPageCount - 1 && FHasReplies) {
    ShowNextButtons(false, false);
    return;
  }
  ShowSideButtons(NpcSpeaksPage(FCurrentPage));
}

void Tvr_TalkForm::NextPage() {
  if (FCurrentPage >= FPageCount - 1) return Close();
  // Moves on at least one page and then past empty ones; the bound is tested before the page is
  // read. Pages "a", "", "c" go from 0 straight to 2. If only empty pages are left, the talk
  // closes.
  do {
    ++FCurrentPage;
  } while (FCurrentPage < FPageCount && FPages[static_cast<size_t>(FCurrentPage)].empty());
  if (FCurrentPage >= FPageCount) return Close();
  if (FSequence) {
    // A page past the id list counts as id 0, the own character, just as in NpcSpeaksPage.
    const int32_t id =
        static_cast<size_t>(FCurrentPage) < FSequenceIds.size() ? FSequenceIds[static_cast<size_t>(FCurrentPage)] : 0;
    if (id != 0) {
      const NpcRecord& r = talk_form_detail::NpcRecordOfId(id);
      SetSpeakerByNpcId(id);
      ShowSideButtons(true);
      SetSpeakerName(r.Name.str());
    } else {
      // The stored NPC name can stay, since DrawSpeakerName takes the own name on such a page.
      ShowSideButtons(false);
    }
    return;
  }
  ShowSideButtons(FCurrentPage % 2 == 1);
}

void Tvr_TalkForm::Close() {
  if (MenuHandler) {
    MenuHandler->QueueHide(this);
    MenuHandler->SetModal(false, this);
  }
  // Returns the next talk to alternating pages unless its filler sets the flag again.
  FSequence = 0;
  if (Keld_Event) Keld_Event->CloseFight = false;
  if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
}

void Tvr_TalkForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  // Replies answer only while they are drawn (the last page): a click on an
  // earlier page would choose a reply the player has not seen.
  if (!RepliesShown()) return;
  // FChosen is the 0-based reply index passed to the callback, although the replies are numbered
  // from 1 on screen. A click beside the replies leaves it at -1 and the window open.
  FChosen = -1;
  for (int32_t i = 0; i < FReplyCount && i < kReplyCount; ++i)
    if (FReplyRects[static_cast<size_t>(i)].Contains(X, Y)) FChosen = i;
  if (FChosen < 0) return;
  // Modality ends before the callback runs; ending it afterwards would undo the modality of a talk
  // the callback opens in this window.
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // The callback may fill the window again for the next talk: it is called
  // through a copy.
  const TReplyEvent reply = FOnReply;
  if (reply) reply(FChosen);
  if (MenuHandler) MenuHandler->QueueHide(this);
  if (Keld_Event) Keld_Event->CloseFight = false;
  if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
}

// -- Drawing ---------------------------------------------------------------------------

int32_t Tvr_TalkForm::OwnPortraitId() {
  const uint8_t gender = vr_Role1 ? vr_Role1->FGender : 1;
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  const int32_t code = own ? own->GetFaceCode() : 0;
  const int32_t sex = gender - 1;
  int32_t group = 4, index = 0;
  if (code == 11 || code == 138)
    index = 1;
  else if (code == 12 || code == 139)
    index = 3;
  else if (code >= 13 && code <= 18)
    index = code - 8;
  else if (code >= 140 && code <= 145)
    index = code - 135;
  else {
    group = 0;
    index = gender == 2 ? code - 127 : code;
  }
  return WidgetCanvas().PortraitId(sex, group, index);
}

void Tvr_TalkForm::Draw() {
  // Clearing the flag makes the reset run once per filling; otherwise each frame would throw the
  // player back to the first page.
  if (FRefresh) {
    FRefresh = 0;
    ResetToFirstPage();
  }
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, false);
  if (!NpcSpeaksPage(FCurrentPage) || FPortrait == kPortraitOwn) {
    canvas.DrawPicture(OwnPortraitId(), Left + 50, Top + 58, false);
  } else if (FPortrait == kPortraitFigure) {
    canvas.DrawSpecialFigure(Left + 110, Top + 158, TRect{Left + 50, Top + 58, Left + 170, Top + 178}, FFigureId);
  } else {
    canvas.DrawPicture(FPortrait, Left + 50, Top + 58, false);
  }
}

// Uses the same test as Draw, so name and portrait show the same speaker. The own name is centred
// afresh here because FNameX belongs to the NPC's name.
void Tvr_TalkForm::DrawSpeakerName() {
  if (NpcSpeaksPage(FCurrentPage) && FPortrait != kPortraitOwn) {
    WidgetCanvas().DrawText(0, FNameX, FNameY, 0, talk_form_detail::kWhite, 0, 200, 20, FSpeakerName, true);
    return;
  }
  const std::string own = vr_Role1 ? vr_Role1->MyName() : std::string();
  WidgetCanvas().DrawText(0, CentredNameX(own), FNameY, 0, talk_form_detail::kWhite, 0, 200, 20, own, true);
}

void Tvr_TalkForm::DrawPageText() {
  using talk_form_detail::kTextWrap;
  using talk_form_detail::kWhite;
  // With replies only page 0 is drawn, in the upper area, since the replies take the lower one.
  // Without them, the own character's pages use the lower area, starting at the first reply
  // rectangle.
  if (FHasReplies) {
    WidgetCanvas().DrawText(0, Left + 205, Top + 48, 0, kWhite, 0, kTextWrap, 20, FPages[0], true);
    return;
  }
  if (FCurrentPage < 0 || FCurrentPage >= kPageCount) return;
  const std::string& page = FPages[static_cast<size_t>(FCurrentPage)];
  if (NpcSpeaksPage(FCurrentPage))
    WidgetCanvas().DrawText(0, Left + 205, Top + 48, 0, kWhite, 0, kTextWrap, 20, page, true);
  else
    WidgetCanvas().DrawText(0, FReplyRects[0].Left, FReplyRects[0].Top, 0, kWhite, 0, kTextWrap, 20, page, true);
}

void Tvr_TalkForm::DrawReplies() {
  for (int32_t i = 0; i < FReplyCount && i < kReplyCount; ++i) {
    const TRect& r = FReplyRects[static_cast<size_t>(i)];
    const uint16_t colour = FReplyColours[static_cast<size_t>(i)];
    WidgetCanvas().DrawText(0, r.Left, r.Top, 0, colour, 0, talk_form_detail::kTextWrap, 17,
                            std::to_string(i + 1) + ".", true);
    WidgetCanvas().DrawText(0, r.Left + 18, r.Top, 0, colour, 0, talk_form_detail::kTextWrap, 17,
                            FReplies[static_cast<size_t>(i)], true);
  }
}

void Tvr_TalkForm::UpdateReplyColours(const Tvr_MenuHandler& Manager) {
  if (!RepliesShown()) return;
  for (int32_t i = 0; i < kReplyCount; ++i)
    FReplyColours[static_cast<size_t>(i)] =
        FReplyRects[static_cast<size_t>(i)].Contains(Manager.FMouseX, Manager.FMouseY) ? talk_form_detail::kRed
                                                                                       : talk_form_detail::kWhite;
}

void Tvr_TalkForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  UpdateReplyColours(Manager);
  // Draw comes before the name and text because its refresh may change FCurrentPage, which both of
  // them read.
  Draw();
  DrawSpeakerName();
  DrawPageText();
  if (RepliesShown()) DrawReplies();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
