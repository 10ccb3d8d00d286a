#!/usr/bin/env bash
# The browser build's test: builds the site (scripts/web/build.sh), installs the test's one npm
# package (npm ci: from npm's cache once it has been fetched), then plays the page in headless
# chromium (tests/web/browser-test.mjs), which prints its report and keeps its screenshots in
# build/web/shots/. Arguments go to the test; its settings are at the top of browser-test.mjs.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web/build.sh
(cd tests/web && npm ci --prefer-offline --no-audit --no-fund --loglevel=error)
exec node tests/web/browser-test.mjs "$@"
