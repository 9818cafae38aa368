#pragma once
// Choices a benchmark program makes for the main that prints its ratios (RatioMain.cpp).

namespace bench {

// Runs every benchmark of the program in a process of its own, started afresh, as a user
// meets the work: a case whose speed depends on what ran before it in the process (the
// heap's state a large run leaves) is then measured the same whatever the order. Call it
// from a static initializer of the program; returns true.
bool runEachCaseInItsOwnProcess();

} // namespace bench
