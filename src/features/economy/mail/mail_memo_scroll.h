#pragma once
// Body scrolling shared by the composer and the letter window: the arrows
// move the memo's top line (the caret row the other way, so the caret stays
// on its line), the thumb runs from 111 to 233.
#include <cstdint>

class TKeld_Memo;

inline constexpr int32_t kMailThumbMin = 111;
inline constexpr int32_t kMailThumbMax = 233;

// False when the memo is already at its end.
bool MailMemoScrollUp(TKeld_Memo& Memo);
bool MailMemoScrollDown(TKeld_Memo& Memo);
// The top line for a thumb dragged to ThumbTop (0 while every line fits).
void MailMemoThumbMoved(TKeld_Memo& Memo, int32_t ThumbTop);
// Where the thumb belongs for the memo's top line; false while every line
// fits.
bool MailMemoThumbTop(const TKeld_Memo& Memo, int32_t& ThumbTop);
