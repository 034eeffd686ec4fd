#!/usr/bin/env python3
"""Puts the catalogue together from the fixed levels and pools of generated levels.

Each pool is a catalogue written by `brolk-levels generate --out X.txt --table X.tsv`; the
table holds each level's rating. The choice is deterministic: the same pools give the same
catalogue. See docs/catalogue.md.

usage: generator_assemble.py OUT FIXED.txt FIXED.tsv POOL.txt [POOL.txt ...]
"""
import sys

LEVELS = 280
FIXED_AT = [1, 2, 3, 10, 59, 280]  # the fixed file's levels 1 to 6 go here
LEVELS_WITH_COLOURS = {2: 4, 3: 20, 4: 73, 5: 109, 6: 36, 7: 19, 8: 19}
THREE_MOVES_AT = 48
FORTY_MOVES_AT = 262
TEACHING = list(range(4, 10))
# Easier levels among the harder ones: each takes a level from BREATHER_STEP places earlier.
BREATHERS = [40, 80, 120, 160, 200, 240]
BREATHER_STEP = 20


def read_catalogue(path):
    lines = open(path, encoding="ascii").read().split("\n")
    count = int(lines[0])
    levels = []
    for n in range(count):
        at = 1 + 10 * n
        assert lines[at] == "[%d" % (n + 1), path
        levels.append({"rows": lines[at + 1:at + 9], "solution": lines[at + 9]})
    return levels


def read_table(path):
    rows = [line.split("\t") for line in open(path, encoding="ascii").read().splitlines()]
    header = rows[0]
    table = {}
    for row in rows[1:]:
        if len(row) != len(header):
            continue
        fields = dict(zip(header, row))
        table[int(fields["level"])] = {
            "moves": int(fields["moves"]),
            "score": float(fields["score"]),
            "groups": int(fields["groups"]),
            "line": int(fields["line"]),
        }
    return table


def colours(rows):
    return len({ch for row in rows for ch in row if "a" <= ch <= "m"})


def canonical(rows):
    """The same form for a level whatever its colours are called and mirrored or not."""
    def renamed(level):
        names, text = {}, []
        for c in range(10):
            for r in range(8):
                ch = level[r][c]
                if "a" <= ch <= "m":
                    names.setdefault(ch, chr(ord("a") + len(names)))
                    ch = names[ch]
                text.append(ch)
        return "".join(text)
    return min(renamed(rows), renamed([row[::-1] for row in rows]))


def load(catalogue, table):
    levels = read_catalogue(catalogue)
    ratings = read_table(table)
    entries = []
    for n, level in enumerate(levels, start=1):
        if n not in ratings:
            continue
        entry = dict(level, **ratings[n])
        entry["colours"] = colours(level["rows"])
        entry["form"] = canonical(level["rows"])
        entry["source"] = "%s:%d" % (catalogue, n)
        entries.append(entry)
    return entries


def spread(candidates, count):
    """`count` of the candidates (sorted by score) spread evenly over their range."""
    if count > len(candidates):
        raise SystemExit("too few candidates: %d wanted, %d there" % (count, len(candidates)))
    if count == 1:
        return [candidates[len(candidates) // 2]]
    picks = [round(i * (len(candidates) - 1) / (count - 1)) for i in range(count)]
    return [candidates[i] for i in picks]


def main():
    out, fixed_txt, fixed_tsv, pools = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    fixed = load(fixed_txt, fixed_tsv)
    assert len(fixed) == len(FIXED_AT)
    seen = {entry["form"] for entry in fixed}
    pool = []
    for path in pools:
        for entry in load(path, path[:-4] + ".tsv"):
            if entry["form"] not in seen:
                seen.add(entry["form"])
                pool.append(entry)
    by_score = lambda e: (e["score"], e["moves"], e["form"])

    need = dict(LEVELS_WITH_COLOURS)
    for entry in fixed:
        need[entry["colours"]] -= 1
    placed = {at: entry for at, entry in zip(FIXED_AT, fixed)}
    chosen = set()

    def take(at, entry):
        placed[at] = entry
        chosen.add(id(entry))
        need[entry["colours"]] -= 1

    def free(entry, moves=range(4, 40)):
        return id(entry) not in chosen and entry["moves"] in moves and need[entry["colours"]] > 0

    take(FORTY_MOVES_AT, next(e for e in pool if free(e, [40])))
    take(THREE_MOVES_AT, min((e for e in pool if free(e, [3])), key=by_score))

    # The first levels teach: short, few colours, one with a cascade and one with a line of
    # three among them, easiest first.
    easy = sorted((e for e in pool if free(e, range(4, 9)) and e["colours"] <= 4), key=by_score)
    teaching = []
    for wanted in (lambda e: e["groups"] >= 2, lambda e: e["line"] >= 3, lambda e: True,
                   lambda e: True, lambda e: True, lambda e: True):
        entry = next(e for e in easy if wanted(e) and free(e, range(4, 9)))
        chosen.add(id(entry))
        need[entry["colours"]] -= 1
        teaching.append(entry)
    for at, entry in zip(TEACHING, sorted(teaching, key=by_score)):
        placed[at] = entry

    rest = []
    for k in sorted(need):
        candidates = sorted((e for e in pool if free(e) and e["colours"] == k), key=by_score)
        rest += spread(candidates, need[k])
    for entry in rest:
        chosen.add(id(entry))
    rest.sort(key=by_score)
    slots = [at for at in range(1, LEVELS + 1) if at not in placed]
    assert len(slots) == len(rest), (len(slots), len(rest))
    for at in BREATHERS:
        i = slots.index(at)
        assert i >= BREATHER_STEP, at
        rest.insert(i, rest.pop(i - BREATHER_STEP))
    for at, entry in zip(slots, rest):
        placed[at] = entry

    text = ["%d" % LEVELS]
    for n in range(1, LEVELS + 1):
        text += ["[%d" % n] + placed[n]["rows"] + [placed[n]["solution"]]
    text.append("[#")
    open(out, "w", encoding="ascii", newline="\n").write("\n".join(text) + "\n")

    counts = {}
    for entry in placed.values():
        counts[entry["colours"]] = counts.get(entry["colours"], 0) + 1
    print("levels by colours:", dict(sorted(counts.items())))
    print("pool: %d distinct levels" % len(pool))
    for n in range(1, LEVELS + 1):
        e = placed[n]
        print("%3d  %2d moves  %d colours  score %6.2f  %s" %
              (n, e["moves"], e["colours"], e["score"], e["source"]))


if __name__ == "__main__":
    main()
