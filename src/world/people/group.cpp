#include "world/people/group.h"

#include "world/people/call_record.h"
#include "world/people/man.h"

void Tvr_Group::MoveFormation(int32_t X, int32_t Y) {
  RecordPeopleCall(FCalls, "MoveFormation " + std::to_string(X) + " " + std::to_string(Y));
  if (FLeader) FLeader->WalkTo(X, Y);
}

void Tvr_Group::MoveFormationIndoors(int32_t X, int32_t Y) {
  RecordPeopleCall(FCalls, "MoveFormationIndoors " + std::to_string(X) + " " + std::to_string(Y));
  if (FLeader) FLeader->WalkTo(X, Y);
}

void Tvr_Group::SendStop(int32_t X, int32_t Y, int32_t Dir) {
  RecordPeopleCall(FCalls, "SendStop " + std::to_string(X) + " " + std::to_string(Y) + " " + std::to_string(Dir));
}
