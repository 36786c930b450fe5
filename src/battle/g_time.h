#pragma once
// A labelled battle timer: one over a fighter, carrying the text the battle
// view draws beside it.
//
// Placeholder: the battle timer object; made with an empty text, the
// server's battle events set the text.
// TODO(battlefield engine): the timer's count and its drawing.
#include <string>

class TGTime {
 public:
  TGTime() = default;
  std::string Text;  // GBK
};
