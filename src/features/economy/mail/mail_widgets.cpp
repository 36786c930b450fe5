/*
 * Small builders and text helpers for the mail windows. The controls are made as children of the
 * given parent and returned for further setup; the text helpers return new strings and leave their
 * input alone.
 */
#include "features/economy/mail/mail_widgets.h"

#include <utility>

#include "platform/gbk_text.h"
#include "resources/plain_pic.h"
#include "text/dirty_word.h"
#include "ui/button.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"

std::string MailPicture(const char* Name) {
  return IsSimplifiedChinese(false) ? std::string(Name) + "s" : std::string(Name);
}

Tvr_Button* MakeMailButton(Tvr_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                           TNotifyEvent Click) {
  Tvr_Button* b = MakeChild<Tvr_Button>(Parent);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(X, Y, W, H);
  b->OnClick = std::move(Click);
  return b;
}

// The thumb is square and starts at the top of its track, so Min serves both as its first position
// and as its lower limit.
Tvr_ScrollButton* MakeMailThumb(Tvr_GrBasic* Parent, const char* Picture, int32_t X, int32_t W, int32_t Min,
                                int32_t Max, TNotifyEvent Moved, TNotifyEvent Released) {
  Tvr_ScrollButton* t = MakeChild<Tvr_ScrollButton>(Parent);
  t->Picture = WidgetCanvas().PictureId(Picture);
  t->Axis = 1;
  t->SetBounds(X, Min, W, W);
  t->SetMinPos(Min);
  t->SetMaxPos(Max);
  t->OnMove = std::move(Moved);
  t->OnRelease = std::move(Released);
  return t;
}

std::string MailFiltered(const std::string& Text) {
  return DirtyWordFilter ? DirtyWordFilter->FilterText(Text) : Text;
}

std::string MailCut(const std::string& Text, size_t Bytes) {
  return Text.substr(0, vd::GbkCutPoint(Text, Bytes));
}

// "Re:" and 27 bytes fill the 30-byte title field exactly. Answering a reply adds another "Re:"
// and pushes three more bytes off the end; fewer go in when byte 27 would split a character.
std::string MailReplyTitle(const std::string& TitleField) {
  return "Re:" + MailCut(TitleField, 27);
}
