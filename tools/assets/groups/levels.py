"""The 110 level boards ("level/level_(N).plist"), generated from one seed by the tables below.

A board has the reserve rows that hang above the screen when the board comes to rest (their
number follows the rest height, which grows every eight levels) and then the rows seen on the
first screen. Every bubble hangs from row 0 through its neighbours, so nothing falls at the
start. Change the tables to change the difficulty curve; the seed makes the boards repeatable.
"""
import random
from collections import namedtuple
from pathlib import Path

from lib import plist

SEED = 7321
EMPTY = -1          # any value outside 0..7 leaves a cell empty; -1 reads plainly as "none"
GOLD = 7
COLUMNS = 10
ROW_PITCH = 68 * 0.8660252948527859

# One line per band of levels. colours: plain colours in play; screen: rows seen on the first
# screen below the reserve; gold: gold nuts on the board; gaps: share of cells left out;
# shapes: outlines of the seen part; paints: how the colours are laid out; mirror: share of
# the band's levels drawn left-right symmetric.
BANDS = [
    # first last colours screen gold  gaps  shapes                                          paints                                  mirror
    (1,   1,   3,      4,     0,    0.00, ("full",),                                       ("clusters",),                          0.0),
    (2,   5,   3,      5,     0,    0.00, ("full", "wedge", "pillars"),                    ("clusters", "stripes"),                0.5),
    (6,   15,  4,      5,     1,    0.03, ("full", "wedge", "pillars", "arch"),            ("clusters", "stripes", "columns"),     0.5),
    (16,  20,  5,      6,     2,    0.05, ("wedge", "pillars", "arch", "zigzag", "holes"), ("clusters", "stripes", "columns", "diagonal"), 0.5),
]

# From level 21 on the boards follow a curve instead: what a player faces is mostly the number
# of colours and how many bubbles already hang on the first screen, so each step up in colours
# comes with a first screen thinned out again, and in between the first screen fills up level by
# level. Anchors (level, colours, bubbles on the first screen, gold, gaps); the levels between
# two anchors of the same colours take values on the straight line between them.
CURVE = [
    (21,  5, 45, 2, 0.08),
    (36,  5, 70, 3, 0.03),
    (37,  6, 40, 3, 0.12),
    (70,  6, 72, 5, 0.02),
    (71,  7, 35, 5, 0.17),
    (110, 7, 65, 6, 0.08),
]
# Levels drawn again from another seed (their number here): the first draw of each played far
# off the curve against the levels around it (the human-like bot won 19% of level 90 where its
# neighbours are won 65% of the time, or 91% of level 75 where they are won 70%), and of five
# more draws the one played nearest its neighbours was kept (71, the first board of seven
# colours, from six; 90 keeps the second nearest, as the nearest holds a shot the game lands one
# cell beside where the bot foresees it, which the landing test catches). Chosen with
# `pipplefox --check-levels DIR --runs 16` on seeds 0 to 15 and checked again on seeds 1000 to
# 1015, which the choice never saw.
REDRAWN = {30: 1, 55: 5, 71: 2, 72: 3, 74: 1, 75: 5, 80: 4, 82: 5, 85: 5, 90: 3, 91: 4, 92: 3,
           98: 1, 105: 2}
CURVE_SHAPES = ("full", "wedge", "pillars", "arch", "zigzag", "holes", "drops")
CURVE_PAINTS = ("clusters", "stripes", "columns", "diagonal")
CURVE_MIRROR = 0.4
SEEN_ROWS = range(3, 12)  # the first screen holds at most 11 rows above the danger line
FIRST_LEVEL_COLOURS = (0, 2, 3)   # yellow, blue, red: the clearest trio for the first board
CLUSTER_STICKINESS = 0.55         # chance that a cell takes a neighbour's colour in "clusters"
GOLD_PLACES = ("scatter", "tips", "line")


# What one level's board is drawn from. seen_rows: the first-screen heights tried in turn until
# the first screen holds `seen` bubbles (a band gives one height and no target).
Plan = namedtuple("Plan", "colours seen_rows seen gold gaps shapes paints mirror")


def band_plan(level):
    for first, last, colours, screen, gold, gaps, shapes, paints, mirror in BANDS:
        if first <= level <= last:
            return Plan(colours, (screen,), 0, gold, gaps, shapes, paints, mirror)
    return None


def curve_plan(level):
    for (l0, k0, s0, g0, p0), (l1, k1, s1, g1, p1) in zip(CURVE, CURVE[1:]):
        if l0 <= level <= l1 and k0 == k1:
            t = (level - l0) / (l1 - l0)
            return Plan(k0, SEEN_ROWS, round(s0 + t * (s1 - s0)), round(g0 + t * (g1 - g0)),
                        p0 + t * (p1 - p0), CURVE_SHAPES, CURVE_PAINTS, CURVE_MIRROR)
    raise ValueError(f"levels: level {level} is on no band and no stretch of the curve")


def plan_of(level):
    return band_plan(level) or curve_plan(level)


def rest_height(level):
    return (level // 8 + 3) * 128


def reserve_rows(level):
    """Rows entirely above the top of the screen when the board has come to rest."""
    return int((rest_height(level) - 68) // ROW_PITCH) + 1


def neighbours(row, col):
    left, right = (col - 1, col) if row % 2 == 0 else (col, col + 1)
    for r, c in ((row, col - 1), (row, col + 1), (row - 1, left), (row + 1, left),
                 (row - 1, right), (row + 1, right)):
        if r >= 0 and 0 <= c < COLUMNS:
            yield r, c


def hanging(cells):
    """The cells of `cells` connected to row 0."""
    seen = {(0, c) for c in range(COLUMNS) if (0, c) in cells}
    todo = list(seen)
    while todo:
        for n in neighbours(*todo.pop()):
            if n in cells and n not in seen:
                seen.add(n)
                todo.append(n)
    return seen


# Outlines of the seen part: (seen row index v, column, rows seen, random) -> cell used.
def _full(v, c, n, rng):
    return True


def _wedge(v, c, n, rng):
    return abs(c - 4.5) <= 5 - v * 4.0 / n


def _pillars(v, c, n, rng):
    return v == 0 or c % 3 != 2


def _arch(v, c, n, rng):
    return v < 2 or c < 3 or c > 6


def _zigzag(v, c, n, rng):
    depth = n - abs((c % 6) - 3) * 2
    return v < max(2, depth)


def _holes(v, c, n, rng):
    return v == 0 or (v + c) % 4 != 0 or v % 2 == 1


def _drops(v, c, n, rng):
    # Two hanging blobs on short threads.
    centre = 2 if c < 5 else 7
    if v < 2:
        return True
    return abs(c - centre) <= min(v - 1, n - v, 2)


SHAPES = {"full": _full, "wedge": _wedge, "pillars": _pillars, "arch": _arch,
          "zigzag": _zigzag, "holes": _holes, "drops": _drops}


def _paint(kind, cells, colours, rng):
    board = {}
    for r, c in sorted(cells):
        if kind == "clusters":
            near = [board[n] for n in neighbours(r, c) if n in board]
            colour = rng.choice(near) if near and rng.random() < CLUSTER_STICKINESS else rng.choice(colours)
        elif kind == "stripes":
            colour = colours[(r // 2) % len(colours)]
        elif kind == "columns":
            colour = colours[(c // 2 + r // 4) % len(colours)]
        else:  # diagonal
            colour = colours[((r + c) // 2) % len(colours)]
        board[(r, c)] = colour
    # A sprinkle of other colours keeps the striped layouts from being solved by one aim.
    if kind != "clusters":
        for cell in rng.sample(sorted(board), len(board) // 8):
            board[cell] = rng.choice(colours)
    return board


def _place_gold(board, count, top, rng):
    place = rng.choice(GOLD_PLACES)
    candidates = [cell for cell in sorted(board) if cell[0] >= max(1, top)]
    if place == "tips":
        lowest = {}
        for r, c in candidates:
            lowest[c] = max(lowest.get(c, 0), r)
        candidates = sorted((r, c) for c, r in lowest.items()) or candidates
    elif place == "line":
        row = rng.choice(sorted({r for r, _ in candidates}))
        candidates = [cell for cell in candidates if cell[0] == row] + candidates
        for cell in candidates[:count]:
            board[cell] = GOLD
        return
    for cell in rng.sample(candidates, min(count, len(candidates))):
        board[cell] = GOLD


def make_level(level):
    """The board of one level as ({(row, column): kind}, rows)."""
    plan = plan_of(level)
    reserve = reserve_rows(level)
    for seen_rows in plan.seen_rows:
        board, rows = draw_board(level, plan, seen_rows)
        if sum(r >= reserve for r, _ in board) >= plan.seen:
            break
    return board, rows


def draw_board(level, plan, seen_rows):
    """One board with `seen_rows` rows on the first screen, from the level's own seed."""
    rng = random.Random(SEED * 1000 + level + 1000000 * REDRAWN.get(level, 0))
    colours = list(FIRST_LEVEL_COLOURS) if level == 1 else sorted(rng.sample(range(7), plan.colours))
    gaps, gold = plan.gaps, plan.gold
    reserve = reserve_rows(level)
    rows = reserve + seen_rows
    shape = SHAPES[rng.choice(plan.shapes)]
    paint = rng.choice(plan.paints)
    symmetric = rng.random() < plan.mirror
    half = COLUMNS // 2 if symmetric else COLUMNS
    cells = set()
    for r in range(rows):
        for c in range(half):
            inside = r < reserve or shape(r - reserve, c, seen_rows, rng)
            if inside and (r == 0 or rng.random() >= gaps):
                cells.add((r, c))
                if symmetric:
                    cells.add((r, COLUMNS - 1 - c))
    cells = hanging(cells)
    board = _paint(paint, cells, colours, rng)
    if symmetric:
        # Pruning may have taken a cell whose mirror stayed; such a cell keeps its own colour.
        for (r, c) in sorted(board):
            if c >= half and (r, COLUMNS - 1 - c) in board:
                board[(r, c)] = board[(r, COLUMNS - 1 - c)]
    _place_gold(board, gold, reserve, rng)
    for missing in sorted(set(colours) - set(board.values())):
        board[rng.choice(sorted(cell for cell, kind in board.items() if kind != GOLD))] = missing
    assert any(r >= reserve for r, _ in board), f"level {level}: empty first screen"
    return board, rows


def to_plist(board, rows):
    return {f"arry{r}": {f"arr{c}": board.get((r, c), EMPTY) for c in range(COLUMNS)}
            for r in range(rows)}


def generate(out: Path):
    entries = []
    for level in range(1, 111):
        board, rows = make_level(level)
        name = f"level/level_({level}).plist"
        plist.write(out / name, to_plist(board, rows))
        entries.append({"path": name, "kind": "level", "rows": rows, "bubbles": len(board)})
    return entries
