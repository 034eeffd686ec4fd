#!/usr/bin/env python3
"""Draws the rating and the solution length of every level against its number.

usage: plot_catalogue.py RATINGS.tsv OUT.png
RATINGS.tsv is the output of `brolk-levels rate --all`. Needs matplotlib (Debian's
python3-matplotlib); prints the Spearman correlation of score and level number.
"""
import sys

FIXED = {1, 2, 3, 10, 59, 280}


def read(path):
    rows = [line.split("\t") for line in open(path, encoding="ascii").read().splitlines()]
    header = rows[0]
    return [dict(zip(header, row)) for row in rows[1:]]


def ranks(values):
    order = sorted(range(len(values)), key=lambda i: values[i])
    result = [0.0] * len(values)
    i = 0
    while i < len(order):
        j = i
        while j + 1 < len(order) and values[order[j + 1]] == values[order[i]]:
            j += 1
        for k in range(i, j + 1):
            result[order[k]] = (i + j) / 2 + 1
        i = j + 1
    return result


def spearman(xs, ys):
    rx, ry = ranks(xs), ranks(ys)
    n = len(xs)
    mx, my = sum(rx) / n, sum(ry) / n
    cov = sum((a - mx) * (b - my) for a, b in zip(rx, ry))
    vx = sum((a - mx) ** 2 for a in rx)
    vy = sum((b - my) ** 2 for b in ry)
    return cov / (vx * vy) ** 0.5


def main():
    table = read(sys.argv[1])
    levels = [int(row["level"]) for row in table]
    scores = [float(row["score"]) for row in table]
    moves = [int(row["moves"]) for row in table]
    rho = spearman(levels, scores)
    print("Spearman correlation of score and level number: %.3f" % rho)

    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, (top, bottom) = plt.subplots(2, 1, figsize=(10, 7), sharex=True)
    generated = [i for i, n in enumerate(levels) if n not in FIXED]
    fixed = [i for i, n in enumerate(levels) if n in FIXED]
    for axis, values, label in ((top, scores, "rating (score)"),
                                (bottom, moves, "shortest solution (moves)")):
        axis.scatter([levels[i] for i in generated], [values[i] for i in generated], s=10,
                     color="tab:blue", label="generated")
        axis.scatter([levels[i] for i in fixed], [values[i] for i in fixed], s=40, marker="D",
                     color="tab:red", label="fixed levels 1, 2, 3, 10, 59, 280")
        axis.set_ylabel(label)
        axis.grid(alpha=0.3)
    top.set_title("Brolk-Puzzle catalogue: difficulty by level (Spearman %.2f)" % rho)
    top.legend(loc="upper left")
    bottom.set_xlabel("level")
    bottom.set_xlim(0, 281)
    fig.tight_layout()
    fig.savefig(sys.argv[2], dpi=80)


if __name__ == "__main__":
    main()
