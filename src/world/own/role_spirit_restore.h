#pragma once
// The automatic spirit restoration: the spirit-restoring items of the hot-key
// pages (effect code 26) are used until the spirit reaches its maximum.
//
// Placeholder: nothing is used yet; the callers go on with the spirit as it is.
// TODO(own character): the hot-key pages' restoring items.
inline void AutoRestoreSpirit() {}
