#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program with an emulated
# machine attached.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
exec build/app/TOLM_Logger --demo "$@"
