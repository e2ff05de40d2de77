#!/usr/bin/env python3
"""The test programs that start the program, or read what the build puts
into its data folder, must build that folder first: a test program built
alone (`cmake --build build --target app_tests`) then finds every shipped
file in place.

Reads the Ninja build graph of the build tree:
    test_data_dependencies.py <build dir> <data dir> <target> [<target>...]
Each target is a built file (bin/app_tests); every file the build writes
below <data dir> must be among its inputs."""

import os
import re
import subprocess
import sys


def ninja(build, *args):
    return subprocess.run(["ninja", "-C", build, *args], check=True, capture_output=True,
                          text=True).stdout.splitlines()


def data_outputs(build, data_dir):
    prefix = os.path.relpath(data_dir, build) + "/"
    outputs = set()
    for line in ninja(build, "-t", "targets", "all"):
        path = line.rsplit(": ", 1)[0]
        if path.startswith(prefix):
            outputs.add(path)
    return outputs


def main(argv):
    if len(argv) < 4:
        print(__doc__)
        return 2
    build, data_dir, targets = argv[1], argv[2], argv[3:]
    wanted = data_outputs(build, data_dir)
    if not wanted:
        print("no data files found in the build graph below", data_dir)
        return 1
    failed = False
    for target in targets:
        # The graph holds every file the target waits for, order-only
        # dependencies included (which `-t inputs` leaves out).
        inputs = set()
        for line in ninja(build, "-t", "graph", target):
            found = re.search(r'\[label="(.*)"', line)
            if found:
                inputs.add(found.group(1).replace('\\"', '"'))
        missing = sorted(wanted - inputs)
        for path in missing:
            print(f"{target} is built without {path}")
        failed = failed or bool(missing)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
