// Must not compile: engine_ui may not see the input folder (engine/README.md).
#include "engine/input/Input.h"
