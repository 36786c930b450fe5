#pragma once
// The batch card redemption ("批量冲卡"): a desktop window of its own.
//
// Placeholder: made at program entry.
// TODO(desktop tools): the card list and its redemption.
class TForm4 {};

// The batch card redemption; made at program entry.
inline TForm4* Form4 = nullptr;
