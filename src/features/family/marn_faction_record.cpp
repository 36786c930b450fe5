/*
 * Shows a sect's notes and lets its head edit them. LoadNotes splits a payload into titles and
 * texts and keeps the raw records beside them; edits change only the titles and texts in memory. A
 * new note goes from TitleResult to OpenNoteEditor, and the editor returns its text to NoteEdited
 * through the global window pointer, with modality moving to the editor and back. Close compares
 * with the raw records and, for the head, sends the changed ones in one message.
 */
#include <algorithm>

#include "features/family/marn_my_faction.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/marn_memo.h"
#include "ui/marn_scroll_bar.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/social/org_window_kit.h"

namespace {

using namespace sect_windows;

constexpr uint16_t kNoteDark = 0x0841;
constexpr uint16_t kNoteWhite = 0xFFFF;
constexpr uint16_t kNoteBlue = 0x001F;
constexpr size_t kShownLineBytes = 31;
constexpr size_t kMemoLineBytes = 30;
// A note given to the editor is split into lines below its line length, as
// the shown lines stay below 32 bytes: at most 29 bytes each.
constexpr size_t kMemoSplitBytes = kMemoLineBytes - 1;

// Lines of whole characters of at most Max bytes while more than Max bytes
// remain; the rest is the last line.
std::vector<std::string> NoteLines(const std::string& Text, size_t Max) {
  // An empty text still gives one empty line, so callers may use back(). Forty bytes of two-byte
  // characters with Max 31 give lines of 30 and 10. Max must have room for a whole character,
  // since a cut of 0 would never shorten the rest.
  std::vector<std::string> lines;
  std::string rest = Text;
  while (rest.size() > Max) {
    const size_t cut = vd::GbkCutPoint(rest, Max);
    lines.push_back(rest.substr(0, cut));
    rest.erase(0, cut);
  }
  lines.push_back(rest);
  return lines;
}

bool OnNoteButton(const Tvr_GrBasic& W, int32_t X, int32_t Y, int32_t L) {
  // X and Y are screen positions while L counts from the window's left edge, so callers pass the
  // mouse position unchanged.
  return SectInside(X - W.Left, Y - W.Top, L, 355, L + 64, 371);
}

}  // namespace

// -- The note editor ------------------------------------------------------------------------------

TMarn_EditMemo::TMarn_EditMemo() {
  Visible = 0;
  SetBounds(380, 200, 353, 217);
  Picture = WidgetCanvas().PictureId("amuse21");
  FMemo = MakeChild<TMarn_Memo>(this);
  FMemo->SetBounds(56, 57, 265, 102);
  FMemo->SetMaxLength(static_cast<int32_t>(TMarn_MyFactionRecord::kTextBytes));
  FMemo->LineLimit = static_cast<uint8_t>(kMemoLineBytes);
  FOkButton = MakeChild<Tvr_Button>(this);
  FOkButton->Picture = WidgetCanvas().PictureId("yes001");
  FOkButton->SetBounds(118, 170, 48, 20);
  FOkButton->OnClick = [this] { OkClick(); };
  FCancelButton = MakeChild<Tvr_Button>(this);
  FCancelButton->Picture = WidgetCanvas().PictureId("yes002");
  FCancelButton->SetBounds(187, 170, 48, 20);
  FCancelButton->OnClick = [this] { CancelClick(); };
}

TMarn_EditMemo::~TMarn_EditMemo() = default;

void TMarn_EditMemo::SetText(const std::string& Text) {
  TakeModality(this);
  if (MenuHandler) MenuHandler->SetFocus(FMemo);
  FMemo->Lines = NoteLines(Text, kMemoSplitBytes);
  // The last line is the one being edited, so LineIndex and the text put into the field must refer
  // to the same line.
  FMemo->LineIndex = static_cast<int32_t>(FMemo->Lines.size()) - 1;
  FMemo->SetText(FMemo->Lines.back());
}

void TMarn_EditMemo::OkClick() {
  // The editor gives up modality and hides before NoteEdited runs, because NoteEdited takes
  // modality for the notes window.
  const std::string text = MarnMemoText(FMemo->Lines, TMarn_MyFactionRecord::kTextBytes);
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->SetFormVisible(this, false);
  }
  if (vr_MyFactionRecord) vr_MyFactionRecord->NoteEdited(text);
}

void TMarn_EditMemo::CancelClick() {
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->SetFormVisible(this, false);
  }
  // The note's stored text is untouched, but a title that TitleResult set just before the editor
  // opened remains.
  if (vr_MyFactionRecord) TakeModality(vr_MyFactionRecord);
}

void TMarn_EditMemo::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  FDragging = true;
  // The grab point is kept relative to the window: pressed at X 400 with Left 380 it is 20, so
  // moving to X 500 puts Left at 480.
  FGrabX = X - Left;
  FGrabY = Y - Top;
}

void TMarn_EditMemo::CapturedMouseMove(TShiftState, int32_t X, int32_t Y) {
  if (!FDragging) return;
  Left = X - FGrabX;
  Top = Y - FGrabY;
}

void TMarn_EditMemo::LeftButtonUp(TShiftState, int32_t, int32_t) {
  if (!FDragging) return;
  FDragging = false;
  // Let go off the screen, the editor comes back to its edge.
  if (Left >= 800) Left = 780;
  // With a width of 353, Left -360 becomes -333, which leaves 20 pixels to grab again.
  if (Left <= -Width) Left = 20 - Width;
  if (Top >= 600) Top = 580;
  if (Top < -Height) Top = 20 - Height;
}

void TMarn_EditMemo::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  WidgetCanvas().DrawPicture(WidgetCanvas().PictureId("amuse22"), Left + 46, Top + 50, true);
}

// -- The notes window ------------------------------------------------------------------------------

TMarn_MyFactionRecord::TMarn_MyFactionRecord() {
  Visible = 0;
  SetBounds(125, 80, 599, 422);
  Picture = WidgetCanvas().PictureId("merc02");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  FCloseButton->SetBounds(560, 27, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { Close(); };
  FScrollBar = MakeSectScrollBar(this, 516, 88, 25, 240, 11);
}

TMarn_MyFactionRecord::~TMarn_MyFactionRecord() {
  if (vr_MyFactionRecord == this) vr_MyFactionRecord = nullptr;
  // OpenNoteEditor registers the editor only when there is a MenuHandler; without one this window
  // is its sole holder and frees it. Close sets the pointer to null, and deleting null does
  // nothing.
  if (!MenuHandler) delete FNoteEditor;
}

const std::string& TMarn_MyFactionRecord::Placeholder() {
  // Equality with this text is what marks a slot as unused, so TitleResult has to refuse it as a
  // real title.
  return GBK("新记事");
}

void TMarn_MyFactionRecord::LoadNotes(const std::string& Payload) {
  FIsHead = OwnHeadsSect();
  FTitles.assign(kNotes, Placeholder());
  FTexts.assign(kNotes, std::string());
  for (size_t n = 0; n < static_cast<size_t>(kNotes); ++n) {
    // The record is kept as received, because CollectChanges finds edits by comparing against it.
    FNotes[n] = ShortText(Payload, kNoteBytes * n, kNoteBytes - 1);
    const std::string title = org_windows::TrimBlanks(FNotes[n].substr(0, std::min(FNotes[n].size(), kTitleBytes)));
    // A blank title leaves the slot with the placeholder and an empty text.
    if (title.empty()) continue;
    FTitles[n] = title;
    FTexts[n] = FNotes[n].size() > kTitleBytes ? FNotes[n].substr(kTitleBytes) : std::string();
  }
  SelectNote(0);
  FScrollBar->SetItemCount(kNotes);
  TakeModality(this);
}

void TMarn_MyFactionRecord::ShowText(const std::string& Text) {
  for (size_t i = 1; i < FShownLines.size(); ++i) FShownLines[i].clear();
  const std::vector<std::string> lines = NoteLines(Text, kShownLineBytes);
  for (size_t i = 0; i < lines.size() && i + 1 < FShownLines.size(); ++i) FShownLines[i + 1] = lines[i];
}

void TMarn_MyFactionRecord::SelectNote(int32_t Index) {
  if (Index < 0 || Index >= static_cast<int32_t>(FTitles.size())) return;
  FSelected = Index;
  FShownLines[0] = FTitles[static_cast<size_t>(Index)];
  ShowText(FTexts[static_cast<size_t>(Index)]);
}

void TMarn_MyFactionRecord::MakeModal() {
  TakeModality(this);
}

void TMarn_MyFactionRecord::TitleResult(bool OK, const std::string& Text) {
  // The cut falls between characters, so a long title never ends in half of a two-byte one, and it
  // fits the fixed title field of the record.
  const std::string title = org_windows::TrimBlanks(Text.substr(0, vd::GbkCutPoint(Text, kTitleBytes)));
  if (!OK || title.empty() || title == Placeholder()) {
    MakeModal();
    return;
  }
  FTitles[static_cast<size_t>(FSelected)] = title;
  FShownLines[0] = title;
  OpenNoteEditor();
}

void TMarn_MyFactionRecord::DeleteResult(bool OK) {
  if (OK) {
    FTitles[static_cast<size_t>(FSelected)] = Placeholder();
    FTexts[static_cast<size_t>(FSelected)].clear();
    for (size_t i = 1; i < FShownLines.size(); ++i) FShownLines[i].clear();
  }
  MakeModal();
}

void TMarn_MyFactionRecord::OpenNoteEditor() {
  if (!FNoteEditor) {
    FNoteEditor = new TMarn_EditMemo();
    if (MenuHandler) MenuHandler->RegisterForm(FNoteEditor);
  }
  // The editor is made once and reused until Close, so it is loaded with the selected note on
  // every opening; this also discards what a cancelled edit left in it.
  FNoteEditor->SetText(FTexts[static_cast<size_t>(FSelected)]);
}

void TMarn_MyFactionRecord::NoteEdited(const std::string& Text) {
  FTexts[static_cast<size_t>(FSelected)] = Text;
  ShowText(Text);
  MakeModal();
}

std::string TMarn_MyFactionRecord::CollectChanges() const {
  std::string changes;
  for (size_t n = 0; n < FTitles.size(); ++n) {
    if (FTitles[n] == Placeholder()) continue;
    // Padding puts the text at offset kTitleBytes, where LoadNotes splits the record.
    const std::string record = PadRight(FTitles[n], kTitleBytes) + FTexts[n];
    if (record == FNotes[n]) continue;
    changes += static_cast<char>(n + 1);
    // An entry is the slot number from 1, the record length and the record: the third note starts
    // with a byte 3. The length has one byte, so title field and text together must not exceed 255
    // bytes.
    changes += static_cast<char>(record.size());
    changes += record;
  }
  return changes;
}

void TMarn_MyFactionRecord::Close() {
  if (FClosed) return;
  FClosed = true;
  // The changes are collected before the titles and texts are cleared below. With nothing changed
  // no message goes out.
  if (FIsHead) {
    const std::string changes = CollectChanges();
    if (!changes.empty() && vr_MsgSender) vr_MsgSender->SendSectCommand(25, changes);
  }
  FTitles.clear();
  FTexts.clear();
  if (vr_MyFactionRecord == this) vr_MyFactionRecord = nullptr;
  // The pointer is emptied as soon as the editor is dropped, so the destructor cannot delete it a
  // second time.
  if (FNoteEditor) {
    DropWindow(FNoteEditor);
    FNoteEditor = nullptr;
  }
  DropWindow(this);
}

void TMarn_MyFactionRecord::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t x = X - Left, y = Y - Top;
  for (int32_t k = 0; k < ShownRowsOf(FScrollBar); ++k) {
    const int32_t note = FScrollBar->TopRow + k;
    const int32_t length = static_cast<int32_t>(FTitles[static_cast<size_t>(note)].size());
    // The clickable width follows the title at 8 pixels a byte plus 5: a title of 6 bytes reaches
    // from 365 to 418.
    if (SectInside(x, y, 365, 110 + 20 * k, 370 + 8 * length, 126 + 20 * k)) {
      SelectNote(note);
      return;
    }
  }
  // Players other than the head can select notes but get no further.
  if (!FIsHead) return;
  const std::string& title = FTitles[static_cast<size_t>(FSelected)];
  if (OnNoteButton(*this, X, Y, 363)) {
    if (title != Placeholder())
      OpenNoteEditor();
    else if (vr_TextInputForm)
      vr_TextInputForm->AskText(GBK("请输入记事的标题"),
                                [this](bool OK, const std::string& Text) { TitleResult(OK, Text); });
  } else if (OnNoteButton(*this, X, Y, 457) && title != Placeholder() && vr_ConfirmForm) {
    vr_ConfirmForm->Confirm(0, GBK("确定要删除") + title + GBK("标题"), [this](bool OK, int32_t) { DeleteResult(OK); });
  }
}

void TMarn_MyFactionRecord::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  const int32_t teach = canvas.PictureId("teach04");
  // The three pieces are 85, 79 and 76 pixels high; they meet at 173 and 252 and fill 88 to 328,
  // the same span as the scroll bar.
  canvas.DrawPictureRect(teach, Left + 71, Top + 88, TRect{0, 0, 285, 85}, true);
  canvas.DrawPictureRect(teach, Left + 71, Top + 173, TRect{0, 6, 285, 85}, true);
  canvas.DrawPictureRect(teach, Left + 71, Top + 252, TRect{0, 17, 285, 93}, true);
  SectText(Left + 236, Top + 50, 0, kNoteWhite, GBK("门派记事"), 600, 2);
  SectText(Left + 404, Top + 90, 0, 0xFFE0, GBK("记事标题"));
  SectText(Left + 85, Top + 100, 0, kNoteBlue, GBK("标题_"));
  SectText(Left + 85, Top + 120, 0, kNoteBlue, GBK("内容_"));
  SectText(Left + 133, Top + 100, 0, kNoteDark, FShownLines[0], 400);
  for (int32_t i = 1; i <= 4; ++i)
    SectText(Left + 85, Top + 120 + 20 * i, 0, kNoteDark, FShownLines[static_cast<size_t>(i)], 400);
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : -1, my = MenuHandler ? MenuHandler->FMouseY : -1;
  if (FIsHead) {
    const int32_t plate = canvas.PictureId("myteam06");
    // Each entry holds the plate's x, the caption's x and the caption. The second x is also the
    // one LeftButtonDown tests, so hover and click cover the same field.
    for (const auto& [l, cl, caption] :
         {std::tuple{351, 363, GBK("掌门编辑")}, std::tuple{445, 457, GBK("删除记事")}}) {
      canvas.DrawPictureRect(plate, Left + l, Top + 350,
                             OnNoteButton(*this, mx, my, cl) ? TRect{89, 0, 177, 24} : TRect{0, 0, 88, 24}, true);
      SectText(Left + cl, Top + 355, 0, kNoteWhite, caption);
    }
  }
  for (int32_t k = 0; k < ShownRowsOf(FScrollBar); ++k) {
    const int32_t note = FScrollBar->TopRow + k;
    const std::string& title = FTitles[static_cast<size_t>(note)];
    const int32_t y = 110 + 20 * k;
    // The selected title is tested first and so keeps its own colours even under the mouse.
    if (note == FSelected)
      SectText(Left + 365, Top + y, kNoteWhite, kNoteDark, title);
    else if (SectInside(mx - Left, my - Top, 365, y, 370 + 8 * static_cast<int32_t>(title.size()), y + 16))
      SectText(Left + 365, Top + y, 0x07E0, 0xF800, title);
    else
      SectText(Left + 365, Top + y, 0, kNoteWhite, title);
  }
}

void TMarn_MyFactionRecord::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
