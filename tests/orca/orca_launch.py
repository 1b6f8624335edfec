#!/usr/bin/python3
"""Starts Orca, Debian's screen reader, for one test run alone.

  orca_launch.py PREFS_DIR DEBUG_LOG

The stock launcher refuses to start while any other Orca of the same user runs (and its
--replace ends that other one), so two test runs on one machine would stop each other. This
one starts Orca's own main loop under another process name, with its settings in PREFS_DIR and
its debug log, the record of every line it hands to speech, in DEBUG_LOG.
"""

import sys

sys.prefix = "/usr"
sys.path.insert(1, "/usr/lib/python3/dist-packages")

from orca import debug  # noqa: E402


def main():
    prefs, log = sys.argv[1], sys.argv[2]
    # Every line Orca speaks is logged at the INFO level; the event dumps below it would make
    # the log, and Orca itself, slow.
    debug.debugLevel = debug.LEVEL_INFO
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log, "w", buffering=1)
    from orca import orca
    manager = orca.getSettingsManager()
    if not manager:
        print("orca_launch: Orca has no settings manager", file=sys.stderr)
        return 1
    manager.activate(prefs, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
