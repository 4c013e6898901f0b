#!/usr/bin/env python3
"""Writes a copy of a resort scene with the upgrade corner and the money record left out: the game as it
is without upgrades, to compare with a build from before them (scripts/compare-dumps.py).

Usage: scripts/without-upgrades.py [SCENE] OUT   (SCENE defaults to assets/scenes/resort.json)
"""
import json
import sys

LEFT_OUT = ("Upgrades", "Money Record")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip())
    scene_path = sys.argv[1] if len(sys.argv) == 3 else "assets/scenes/resort.json"
    with open(scene_path) as f:
        scene = json.load(f)
    names = [o["name"] for o in scene["objects"]]
    missing = [n for n in LEFT_OUT if n not in names]
    if missing:
        sys.exit(f"{scene_path}: no top-level object named {', '.join(missing)}")
    scene["objects"] = [o for o in scene["objects"] if o["name"] not in LEFT_OUT]
    with open(sys.argv[-1], "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
