// Texts handed from the page's script to C++: a script function leaves its text in
// Module.ppBrowser.text and the C++ side copies it out with takePageText(), so the script never
// allocates in the module's memory.
#pragma once

#include <string>

namespace engine::web {

// The text the last script call left (empty when none), which is then forgotten.
std::string takePageText();

} // namespace engine::web
