#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Starts Debian's Orca for a test, with its default settings:
#
#   /usr/bin/python3 run_orca.py DEBUG_FILE
#
# Orca's own launcher, with three changes for a desktop of the test's own:
# the process is named "nascora-orca", so that neither this Orca nor one
# the user runs refuses to start because the other is there; no other
# Orca is looked for; and the debug file is written a line at a time, so
# that the test reads each utterance as soon as it is spoken.
import importlib.machinery
import importlib.util
import sys

debug_file = sys.argv[1]
spec = importlib.util.spec_from_loader(
    "orca_launcher", importlib.machinery.SourceFileLoader("orca_launcher", "/usr/bin/orca"))
launcher = importlib.util.module_from_spec(spec)
spec.loader.exec_module(launcher)

name = launcher.setProcessName
launcher.setProcessName = lambda _: name("nascora-orca")
launcher.otherOrcas = lambda: []
launcher.debug.debugLevel = launcher.debug.LEVEL_ALL
launcher.debug.eventDebugLevel = launcher.debug.LEVEL_OFF
launcher.debug.debugFile = open(debug_file, "w", buffering=1)
sys.argv = [sys.argv[0]]
sys.exit(launcher.main())
