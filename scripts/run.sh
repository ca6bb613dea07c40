#!/usr/bin/env bash
# Installs what building and running need, builds the application alone and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
scripts/build.sh app build
exec build/orvalen
