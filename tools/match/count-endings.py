#!/usr/bin/env python3
"""How the games of the match tool's PGN files ended, for one player.

    count-endings.py NAME FILE.pgn...

prints, for each file, the games, NAME's score, and NAME's wins and losses by the way the game
ended (the Termination tag: "no move" is the side left without a move, which wins under All
must die; "pieces gone", "threefold repetition", ...).
"""
import collections
import re
import sys


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip())
    name = sys.argv[1]
    for path in sys.argv[2:]:
        with open(path) as f:
            games = f.read().split("[Event ")[1:]
        won = lost = drawn = 0
        ends = collections.Counter()
        for game in games:
            tags = dict(re.findall(r'\[(\w+) "([^"]*)"\]', game))
            result = tags.get("Result")
            players = (tags.get("White"), tags.get("Black"))
            if result not in ("1-0", "0-1", "1/2-1/2") or name not in players:
                continue
            end = tags.get("Termination", "?")
            if result == "1/2-1/2":
                drawn += 1
                ends[(end, "draw")] += 1
            elif (result == "1-0") == (tags.get("White") == name):
                won += 1
                ends[(end, "won")] += 1
            else:
                lost += 1
                ends[(end, "lost")] += 1
        total = won + drawn + lost
        score = 100.0 * (won + drawn / 2) / total if total else 0.0
        detail = ", ".join(f"{kind} {end} {n}" for (end, kind), n in sorted(ends.items()))
        print(f"{path}: {total} games +{won} ={drawn} -{lost} ({score:.1f}%); {detail}")


if __name__ == "__main__":
    main()
