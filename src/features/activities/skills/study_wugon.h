#pragma once
// The martial-art learning window, in which the player spends learning points
// on the skills a teacher offers.
//
// Placeholder: only its one global instance, whose existence lets the study
// request (153, 18) go out.
// TODO(learning window): the form, its two lists, the modes and the answers.
class TMarn_StudyWugon {
 public:
};

// The learning window; none while it is closed.
extern TMarn_StudyWugon* vr_StudyWugon;
