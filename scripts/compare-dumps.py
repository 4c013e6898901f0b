#!/usr/bin/env python3
"""Compares two state dumps (sunbed --state-out) object by object and says what differs.

Usage: scripts/compare-dumps.py BEFORE.json AFTER.json [--ignore-log]

Objects are matched by path (in order, for paths that several objects share). For each object it
reports a difference of `active` or `position`, components that one side has and the other lacks,
fields that one side has and the other lacks, and fields whose values differ. The run's `time`,
`frames`, `analytics` and (unless --ignore-log) `log` are compared too. Exit status 0 when the two
dumps are identical, 1 when they differ, 2 on bad arguments.
"""
import json
import sys
from collections import defaultdict


def objects_by_path(dump):
    seen = defaultdict(int)
    out = {}
    for o in dump["objects"]:
        key = (o["path"], seen[o["path"]])
        seen[o["path"]] += 1
        out[key] = o
    return out


def components_by_type(obj):
    seen = defaultdict(int)
    out = {}
    for c in obj.get("components", []):
        key = (c.get("type"), seen[c.get("type")])
        seen[c.get("type")] += 1
        out[key] = c
    return out


def name(key):
    path, n = key
    return path if n == 0 else f"{path} [{n}]"


def compare(before, after, ignore_log):
    lines = []
    for field in ("time", "frames", "logDropped"):
        if before.get(field) != after.get(field):
            lines.append(f"{field}: {before.get(field)} -> {after.get(field)}")
    if before.get("analytics") != after.get("analytics"):
        lines.append(f"analytics differ ({len(before.get('analytics', []))} -> {len(after.get('analytics', []))} events)")
    if not ignore_log and before.get("log") != after.get("log"):
        b, a = before.get("log", []), after.get("log", [])
        first = next((i for i, (x, y) in enumerate(zip(b, a)) if x != y), min(len(b), len(a)))
        lines.append(f"log differs from line {first}: {b[first:first + 1]} -> {a[first:first + 1]}")
    ob, oa = objects_by_path(before), objects_by_path(after)
    for key in sorted(ob.keys() - oa.keys()):
        lines.append(f"only before: {name(key)}")
    for key in sorted(oa.keys() - ob.keys()):
        lines.append(f"only after: {name(key)}")
    for key in sorted(ob.keys() & oa.keys()):
        x, y = ob[key], oa[key]
        for field in ("active", "activeSelf", "position"):
            if x.get(field) != y.get(field):
                lines.append(f"{name(key)}: {field} {x.get(field)} -> {y.get(field)}")
        cx, cy = components_by_type(x), components_by_type(y)
        for ck in sorted(cx.keys() - cy.keys(), key=str):
            lines.append(f"{name(key)}: component only before: {ck[0]}")
        for ck in sorted(cy.keys() - cx.keys(), key=str):
            lines.append(f"{name(key)}: component only after: {ck[0]}")
        for ck in sorted(cx.keys() & cy.keys(), key=str):
            if cx[ck].get("enabled") != cy[ck].get("enabled"):
                lines.append(f"{name(key)}#{ck[0]}: enabled {cx[ck].get('enabled')} -> {cy[ck].get('enabled')}")
            fx, fy = cx[ck].get("fields", {}), cy[ck].get("fields", {})
            for f in sorted(fx.keys() - fy.keys()):
                lines.append(f"{name(key)}#{ck[0]}: field only before: {f}")
            for f in sorted(fy.keys() - fx.keys()):
                lines.append(f"{name(key)}#{ck[0]}: field only after: {f}")
            for f in sorted(fx.keys() & fy.keys()):
                if fx[f] != fy[f]:
                    lines.append(f"{name(key)}#{ck[0]}.{f}: {json.dumps(fx[f])[:80]} -> {json.dumps(fy[f])[:80]}")
    return lines


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    if len(args) != 2 or any(a not in ("--ignore-log",) for a in argv[1:] if a.startswith("--")):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    with open(args[0]) as f:
        before = json.load(f)
    with open(args[1]) as f:
        after = json.load(f)
    lines = compare(before, after, "--ignore-log" in argv)
    for line in lines:
        print(line)
    print(f"{len(before['objects'])} objects before, {len(after['objects'])} after: "
          + ("identical" if not lines else f"{len(lines)} differences"))
    return 1 if lines else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
