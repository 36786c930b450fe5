#pragma once
// What every server message handler uses beside its payload reader
// (TPayloadReader, net/net_common_read.h): the three ways of telling the
// player (ticker notice, message box, message box whose OK runs an action)
// and the windows a handler makes on first use.
//
// A handler reads every fixed field of its message before its first change,
// so a payload too short for them ends as a range error with nothing changed;
// the dispatcher's guard logs one line for it (code, handler, reason).
#include <cstdint>
#include <functional>
#include <string>

#include "ui/menu_handler.h"

namespace handler_kit {

// A one-line notice on the message log's ticker (nothing without the log).
void Notice(const std::string& Text, int32_t Colour = 0);
// The shared message box, no callback.
void Message(const std::string& Text);
// The shared message box; OnClose runs on its OK. Without the shared box the
// desktop's message box answers at once.
void MessageThen(const std::string& Text, const std::function<void()>& OnClose);

// The window held in Global, made and registered with the window manager on
// first use.
template <class T>
T& FormOnFirstUse(T*& Global) {
  if (!Global) {
    Global = new T();
    if (MenuHandler) MenuHandler->RegisterForm(Global);
  }
  return *Global;
}

}  // namespace handler_kit
