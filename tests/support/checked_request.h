#pragma once
// A request (code byte first) followed by the check byte that the request
// builders append over the code and the payload.
#include <string>

#include "net/protocol_profile.h"

namespace vdtest {

inline std::string CheckedRequest(std::string Request) {
  Request.push_back(static_cast<char>(protocol::RequestCheckByte(Request)));
  return Request;
}

}  // namespace vdtest
