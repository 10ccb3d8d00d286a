// The child-model report (`--child AGE`, `--one-key`, `--pars`): every level played by the chosen
// player over a few seeds, each run a fresh level play with the level open, and a table per level
// of the runs finished, the stars, the median time against par and what ended the failed runs;
// then the goals for that age, the simulated progression (how many level plays open levels 7, 10
// and 12), and with --pars the par each level would get from the median time.
#pragma once

#include "app/CommandLine.h"

namespace app {

// Returns the exit status: 0 once the report is printed.
int runChildReport(const GameOptions& options);

} // namespace app
