#!/usr/bin/env bash
# The thread-sanitizer pass: builds only the test programs whose tests run code on more than one thread
# (the web client and its picture decoding on the worker, the sound probe, the stderr reader) under gcc's
# -fsanitize=thread, and runs the tests labelled "threads". Any race or lock-order report fails the run.
# Packages are installed by ./test (or ./play) first; run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
pp_install_packages

jobs=${PP_JOBS:-$(nproc)}
pp_configure tsan -DPP_WERROR=ON
# Only what the labelled tests need; the rest of the tree is left unbuilt.
cmake --build build/tsan -j "$jobs" --target test_engine_platform test_engine_desktop

# A kernel that randomises mappings more widely than this gcc's sanitizer runtime expects makes it stop
# with "unexpected memory mapping"; without address randomisation for the run it fits.
run=()
if command -v setarch >/dev/null && setarch "$(uname -m)" -R true 2>/dev/null; then
  run=(setarch "$(uname -m)" -R)
fi
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 history_size=4 suppressions=$PWD/tests/support/tsan.supp" \
  "${run[@]}" ctest --test-dir build/tsan --output-on-failure --no-tests=error -L threads -j "$jobs"
