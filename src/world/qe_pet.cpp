/*
 * Gives a man his pet or takes it away; an existing pet is reused and keeps its name when Name is
 * empty.
 */
#include "world/qe_pet.h"

#include <memory>

#include "world/people/man.h"

void SetManQPet(Tvr_Man& Man, int32_t Kind, const std::string& Name) {
  if (!Man.FPet) Man.FPet = std::make_unique<Tqe_Pet>(&Man);
  Man.FPet->SetKind(Kind);
  if (!Name.empty()) Man.FPet->FName = Name;
  Man.FPet->FX = Man.GetX();
  Man.FPet->FY = Man.GetY();
}

void FreeManQPet(Tvr_Man& Man) {
  Man.FPet.reset();
}
