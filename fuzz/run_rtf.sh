#!/usr/bin/env bash
# The RTF reader's fuzz run: fuzz/run_rtf.sh [seconds=600]. See fuzz/run.
exec "$(dirname "$0")/run" rtf_fuzz "${1:-600}"
