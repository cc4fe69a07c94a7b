#!/usr/bin/env bash
# Runs the end-to-end test of the desktop program on a virtual X server.
if ! command -v xvfb-run > /dev/null; then
    echo "SKIP: xvfb-run is not installed (scripts/install-deps installs it)"
    exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
