#pragma once
// Code 191, split by its sub-code: the schools (1 to 51) and the children
// (61 to 103). Both take the whole payload, sub-code first.
#include <string>

class Tvr_StageCtrl;

void HandleSchoolMessage(Tvr_StageCtrl& Ctrl, const std::string& Payload);
void HandleChildMessage(Tvr_StageCtrl& Ctrl, const std::string& Payload);
