// What both end triggers do at the moment of contact: the in-play interface and the whole screen
// canvas go dark for the second before the result.
#pragma once

namespace gameplay {

void HideScreenForResult();

} // namespace gameplay
