#!/usr/bin/env python3
"""Reads autopilot games' state dumps and shows their economy: the purchase times as a table, the longest
stretch without a purchase, and a picture of the wallet, the income per minute and every purchase.

Usage: scripts/economy.py [--png FILE] DUMP.json...   (one dump per seed, named seed-N.json)
The purchases are the dump's progression events; the wallet and the income come from the
"Money Record" object, which writes them down once a minute.
"""
import argparse
import json
import os
import re


def load(path):
    with open(path) as f:
        dump = json.load(f)
    record = next((c["fields"] for o in dump["objects"] if o["path"] == "/Money Record"
                   for c in o["components"] if c["type"] == "MoneyRecord"), None)
    if record is None:
        raise SystemExit(f"{path}: no /Money Record object with a MoneyRecord in the dump")
    events = [(e["time"], e["name"]) for e in dump["analytics"] if e.get("status") == "complete"]
    seed = re.search(r"seed-(\d+)", os.path.basename(path))
    return {"name": f"seed {seed.group(1)}" if seed else os.path.basename(path), "events": events,
            "every": record["everySeconds"], "wallet": record["wallet"], "earned": record["earned"],
            "end": dump["time"]}


def clock(seconds):
    return f"{int(seconds // 60):3d}:{int(seconds % 60):02d}"


def longest_gap(game):
    times = [0.0] + [t for t, _ in game["events"]]
    gaps = [(b - a, a, b) for a, b in zip(times, times[1:])]
    return max(gaps) if gaps else (0.0, 0.0, 0.0)


def table(games):
    names = []
    for g in games:
        for _, n in g["events"]:
            if n not in names:
                names.append(n)
    first = {g["name"]: {} for g in games}
    for g in games:
        for t, n in g["events"]:
            first[g["name"]].setdefault(n, t)
    width = max(len(n) for n in names) if names else 10
    print(f"{'purchase':<{width}}  " + "  ".join(f"{g['name']:>8}" for g in games))
    for n in sorted(names, key=lambda n: min(first[g["name"]].get(n, 1e18) for g in games)):
        cells = [clock(first[g["name"]][n]) if n in first[g["name"]] else "      -" for g in games]
        print(f"{n:<{width}}  " + "  ".join(f"{c:>8}" for c in cells))
    print()
    for g in games:
        gap, a, b = longest_gap(g)
        last = g["events"][-1][0] if g["events"] else 0.0
        after100 = sum(1 for t, _ in g["events"] if t > 6000)
        print(f"{g['name']}: {len(g['events'])} purchases, the last at {clock(last).strip()}, "
              f"{after100} after 100:00; longest stretch without one {clock(gap).strip()} "
              f"(from {clock(a).strip()} to {clock(b).strip()})")


def draw(games, png):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    fig, (wallet, income, bought) = plt.subplots(3, 1, figsize=(10, 10), sharex=True,
                                                gridspec_kw={"height_ratios": [3, 3, 2]})
    for i, g in enumerate(games):
        minutes = [(k + 1) * g["every"] / 60 for k in range(len(g["wallet"]))]
        wallet.plot(minutes, g["wallet"], label=g["name"])
        per_minute = [(b - a) * 60 / g["every"] for a, b in zip([0] + g["earned"], g["earned"])]
        income.plot(minutes, per_minute, label=g["name"])
        bought.scatter([t / 60 for t, _ in g["events"]], [i] * len(g["events"]), marker="|", s=200)
    wallet.set_ylabel("wallet")
    wallet.set_yscale("symlog", linthresh=1000)
    wallet.set_ylim(bottom=0)
    wallet.legend()
    income.set_ylabel("paid by visitors per minute")
    income.set_yscale("symlog", linthresh=1000)
    income.set_ylim(bottom=0)
    bought.set_yticks(range(len(games)), [g["name"] for g in games])
    bought.set_ylabel("purchases")
    bought.set_xlabel("minutes of play")
    for ax in (wallet, income, bought):
        ax.grid(True, alpha=0.3)
        ax.axvline(100, color="grey", linestyle="--", linewidth=0.8)
    fig.suptitle("The economy of autopilot games from a new game")
    fig.tight_layout()
    fig.savefig(png, dpi=80)
    print(f"picture: {png}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--png")
    parser.add_argument("dumps", nargs="+")
    args = parser.parse_args()
    games = [load(p) for p in args.dumps]
    table(games)
    if args.png:
        draw(games, args.png)


if __name__ == "__main__":
    main()
