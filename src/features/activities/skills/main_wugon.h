#pragma once
// The self-made martial-art builder: the window in which a player composes
// a martial art of his own from the moves he knows.
//
// Placeholder: it exists while the builder is open (vr_MainWugon) and
// counts how often it was closed.
// TODO(skills, activities and transport): the builder's pages, its moves and
// requests, and the cancel request its Close sends.
#include <cstdint>
#include <string>
#include <vector>

class TMarn_MainWugon {
 public:
  // Closes the builder (the builder sends its own cancel request).
  void Close() { ++FCloses; }
  int32_t FCloses = 0;
  // The builder in a layout (1 alone, 4 the self-challenge) for a kind (-1
  // none, 1 the own challenge, 2 the partner's). Placeholder: the calls of
  // the code-182 messages kept.
  TMarn_MainWugon() = default;
  TMarn_MainWugon(int32_t Layout, int32_t Kind) : FLayout(Layout), FKind(Kind) {}
  int32_t FLayout = 0;
  int32_t FKind = 0;
  // The partner (the 8 bytes of the challenge message; empty: none).
  void SetPartner(const std::string& Bytes) { FPartners.push_back(Bytes); }
  std::vector<std::string> FPartners;
  void NextStep() { ++FSteps; }
  int32_t FSteps = 0;
  // The reference skill: its id and name as the message carries them.
  void SetReference(const std::string& Bytes) { FReference = Bytes; }
  std::string FReference;
  // Hidden while a light preview runs, its modality ended.
  void HideForPreview() {
    FHidden = 1;
    FModal = 0;
  }
  uint8_t FHidden = 0;
  uint8_t FModal = 1;
  // The step the invitation question answers.
  void InvitationStep(bool OK, int32_t Tag) { FInvitationAnswers.push_back({OK, Tag}); }
  struct TAnswer {
    bool OK = false;
    int32_t Tag = 0;
  };
  std::vector<TAnswer> FInvitationAnswers;
};

// The open builder; none while it is closed.
inline TMarn_MainWugon* vr_MainWugon = nullptr;
