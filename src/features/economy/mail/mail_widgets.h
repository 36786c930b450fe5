#pragma once
// Controls the mail windows build alike: picture names of the configured
// character set, picture buttons, the dirty-word filter and the reply title.
#include <cstdint>
#include <string>

#include "ui/gr_basic.h"

class Tvr_Button;
class Tvr_ScrollButton;

// Name + "s" in the simplified picture set.
std::string MailPicture(const char* Name);
// A button with a picture at (X, Y), W x H, clicking Click.
Tvr_Button* MakeMailButton(Tvr_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                           TNotifyEvent Click);
// A vertical thumb of picture Picture, W x W at (X, Min), running Min..Max.
Tvr_ScrollButton* MakeMailThumb(Tvr_GrBasic* Parent, const char* Picture, int32_t X, int32_t W, int32_t Min,
                                int32_t Max, TNotifyEvent Moved, TNotifyEvent Released);
// Text through the dirty-word filter (unchanged without one).
std::string MailFiltered(const std::string& Text);
// The first Bytes bytes of Text, cut on a character edge.
std::string MailCut(const std::string& Text, size_t Bytes);
// "Re:" + the first 27 bytes of a title field.
std::string MailReplyTitle(const std::string& TitleField);
