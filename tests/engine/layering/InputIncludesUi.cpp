// Must not compile: engine_input may not see the ui folder (engine/README.md).
#include "engine/ui/Button.h"
