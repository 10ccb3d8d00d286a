// Par times (`finalTime`) of the twelve levels in whole seconds, index N-1 for level N: a win
// at or under par earns three stars, under par + 30 two, anything slower one. Every gameplay
// scene's screen gets this table; how each value was chosen is written beside it.
#pragma once

#include <vector>

namespace scenes {

std::vector<int> parTimes();

} // namespace scenes
