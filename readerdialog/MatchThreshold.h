#pragma once
// Where both programs draw the line between a match and none: a score above this is a match.
// On its own so that the conformance check judges scores by the same number.
inline constexpr short kMatchThreshold = 50;
