#pragma once
// Long lists made up in code for tests and benchmarks, so that no large catalogue file is
// kept: each call adds one list of `count` entries under a name that says its size.
#include "testserver/Catalogue.h"

#include <string>

namespace testserver {

// The n-th generated name: `letter` and n in `digits` digits ("P000042").
std::string generatedName(char letter, int n, int digits = 6);

// Report group "L<count>" holding profiles P000001 to P<count> (made as needed, shared
// between the lists of several sizes).
void addGeneratedProfiles(Catalogue& c, int count);
// Report profile "V<count>" with versions 1 to count.
void addGeneratedVersions(Catalogue& c, int count);
// Report group "U<count>" with users U0000001 to U<count> (made as needed).
void addGeneratedUsers(Catalogue& c, int count);
// Master index "M<count>": keys K000001 to K<count>, each found once in profile
// V<count>, and the key "ALL" found in each of that profile's first `count` versions.
void addGeneratedMasterIndex(Catalogue& c, int count);
// Custom index `count` with field definitions "GEN<count>" and `count` matches.
void addGeneratedCustomIndex(Catalogue& c, int count);
// Archive groups A000001 to A<count> and departments D000001 to D<count>.
void addGeneratedTextLists(Catalogue& c, int count);

} // namespace testserver
