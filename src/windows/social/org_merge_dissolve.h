#pragma once
// The answers of the organisation head's merge and dissolve prompts.
//
// Placeholder: the merge refuses the own organisation's name and otherwise
// counts; the dissolve counts the answers it was handed (the password itself
// is never kept).
// TODO(organisations, social, pets and contests windows): the merge request
// (kind 4 with the name) and the dissolve request with the typed password.
#include <cstdint>
#include <string>

// OK with a name: the own organisation's name is refused, another is asked to merge.
void OnMergeName(bool OK, const std::string& Name);
// OK with the password: the dissolve request.
void OnDissolvePassword(bool OK, const std::string& Password);

struct TOrgMergeDissolveCalls {
  int32_t Merges = 0;
  int32_t Dissolves = 0;
};
inline TOrgMergeDissolveCalls OrgMergeDissolveCalls;
