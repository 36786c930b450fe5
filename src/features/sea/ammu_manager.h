#pragma once
// The thrown ammunition on the sea map.
//
// Placeholder: the instance only, made on the first throw.
// TODO(sea): the flying shots and their hits.
class TMarn_AmmuManager {};

// The ammunition; none before the first throw.
extern TMarn_AmmuManager* vr_AmmuManager;
