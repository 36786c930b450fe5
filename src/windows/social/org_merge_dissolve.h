#pragma once
// The answers of the organisation head's merge and dissolve prompts, which
// the command panel opens: the merge asks the server to merge with another
// organisation by name (79, 4, name), the dissolve sends the typed password
// (79, 2, password). Cancel sends nothing.
#include <string>

// OK with a name: the own organisation's name is refused with a notice.
void OnMergeName(bool OK, const std::string& Name);
// OK with the password: the dissolve request. The caller clears its copy.
void OnDissolvePassword(bool OK, const std::string& Password);
