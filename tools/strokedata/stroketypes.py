"""Stroke types for the stroke data: the names a teacher gives each stroke
(横, 竖, 撇, 点, 横折钩 ...), taken from cnchar-order's stroke-type sequences
and checked against the shape of each stroke's median.

cnchar-order codes every stroke of a character as one letter. Most letters
name one stroke type; five name two (横撇|横钩, 横折折|横折弯, 斜钩|卧钩 ...),
and a few stand for a type under another name (its 竖弯 covers the 竖折 of 山,
its 横斜钩 the 横折弯钩 of 九). Each stroke gets one type of our own table
(TYPES, whose codes the program's reader knows):

  1. the letter's type, or for a two-name letter the one the median's shape
     or a character list below picks;
  2. unless the median does not fit that type: then the type whose shape fits
     the median best (classified); of types within CLOSE of the best fit, the
     first in TYPES, the simpler. A median that fits no type better than the
     letter's keeps the letter's type.

The shape of a median: it is simplified (Douglas-Peucker), cut into pieces
wherever its direction turns by 40 degrees or more, and the pieces'
directions are aligned with each type's templates (a list of directions:
横折 is right, then down). Aligning costs nothing for a piece within 30
degrees of its template direction and more beyond; a short piece may be
skipped cheaply (the pen's entry, a wobble), a template direction that the
median lacks costs 1, a final hook 0.7 (some medians stop short of a small
hook). A type fits when its cheapest alignment costs at most
FITS.
"""

import math

EM = 1024.0
FITS = 0.8
CLOSE = 0.1

# Our stroke types: code (as stored in the data, 1-based) and name. The
# program's own table (src/strokes/StrokeTypes.cpp) lists the same names in
# the same order.
TYPES = [
    "横", "竖", "撇", "点", "捺", "提",
    "横折", "横钩", "横撇", "竖钩", "弯钩", "竖弯钩", "竖弯", "竖折", "竖提",
    "横折钩", "撇折", "撇点", "横折提", "横折弯钩", "横斜钩", "斜钩", "卧钩",
    "横折折撇", "竖折折钩", "横折折折钩", "横撇弯钩", "竖折撇", "竖折折",
    "横折折", "横折弯", "横折折折",
]
CODES = {name: code for code, name in enumerate(TYPES, start=1)}

# cnchar-order's letters: the names its own table gives (checked against the
# package), and the types of ours they may stand for, the first by default.
LETTERS = {
    "j": ("横", ["横"]),
    "f": ("竖", ["竖"]),
    "s": ("撇", ["撇"]),
    "k": ("点", ["点"]),
    "d": ("点2", ["点"]),
    "l": ("捺", ["捺"]),
    "i": ("提", ["提"]),
    "c": ("横折", ["横折"]),
    "e": ("横撇|横钩", ["横撇", "横钩"]),
    "g": ("竖钩", ["竖钩", "弯钩"]),
    "t": ("弯钩", ["弯钩"]),
    "u": ("竖弯钩", ["竖弯钩"]),
    "b": ("竖弯", ["竖折", "竖弯"]),
    "h": ("竖提", ["竖提"]),
    "r": ("横折钩", ["横折钩"]),
    "n": ("撇折", ["撇折"]),
    "m": ("撇点", ["撇点"]),
    "p": ("横折提", ["横折提"]),
    "o": ("横斜钩", ["横折弯钩", "横斜钩"]),
    "y": ("斜钩|卧钩", ["斜钩", "卧钩"]),
    "a": ("横折折撇", ["横折折撇"]),
    "z": ("竖折折钩", ["竖折折钩"]),
    "w": ("横折折折钩|横撇弯钩", ["横折折折钩", "横撇弯钩"]),
    "x": ("竖折撇|竖折折", ["竖折撇", "竖折折"]),
    "v": ("横折折|横折弯", ["横折弯", "横折折"]),
    "q": ("横折折折", ["横折折折"]),
}

# Where the medians of two types have the same shape, the character decides.
# 竖弯 (a rounded turn, short foot) rather than 竖折: 四, 西, 酉 and the
# characters built on them.
ROUNDED_TURN = set("四西酉洒晒栖牺硒酒酬醇醋酣酱酵酪酶醚酿配酋醛酥酸酞酮醒酗酝酌醉尊遵蹲奠蘸")
# 横斜钩 (⺄) rather than 横折弯钩: 风, 凤, 飞, 气, 卂 and the characters built
# on them.
SLANTED_HOOK = set("风疯讽枫凤凰飘飞虱汛讯迅气汽氨氮氛氟氦氯氖氢氰氧")
# 横折折 rather than 横折弯.
SHARP_TURNS = set("凹")

# Template directions in screen degrees (0 right, 90 down, -90 up).
R, D, P, N, T, U, L, UL, SP = 0, 90, 135, 45, -40, -90, 180, -140, 112
TEMPLATES = {
    "横": [[R]], "竖": [[D]], "撇": [[P], [D, P], [L], [SP]],
    "点": [[N], [D], [P], [R], [T]], "捺": [[N], [N, R], [R, N, R], [R]],
    "提": [[T], [R]],
    "横折": [[R, D], [R, P]], "横钩": [[R, P]], "横撇": [[R, P], [R, SP, L]],
    "竖钩": [[D, UL]], "弯钩": [[D, UL], [N, D, UL], [N, D, P, UL]],
    "竖弯钩": [[D, R, U], [D, N, R, U]], "竖弯": [[D, R]], "竖折": [[D, R]],
    "竖提": [[D, T]], "横折钩": [[R, D, UL]], "撇折": [[P, R]], "撇点": [[P, N]],
    "横折提": [[R, D, T]], "横折弯钩": [[R, D, R, U]], "横斜钩": [[R, N, U], [R, D, N, U], [R, D, R, U]],
    "斜钩": [[N, U], [N, T], [N, R, U]], "卧钩": [[N, UL], [N, R, UL], [N, U], [N, R, U]],
    "横折折撇": [[R, P, R, P], [R, N, D], [R, P, N, P], [R, N, D, P], [R, D]],
    "竖折折钩": [[D, R, D, UL]], "横折折折钩": [[R, P, R, D, UL]],
    "横撇弯钩": [[R, P, N, P], [R, P, N, L], [R, D, L], [R, P, N, D, UL]],
    "竖折撇": [[D, R, P]], "竖折折": [[D, R, D]], "横折折": [[R, D, R]],
    "横折弯": [[R, D, R]], "横折折折": [[R, D, R, D]],
}
assert sorted(TEMPLATES) == sorted(TYPES)


def screen(median):
    """Median points with y growing downwards, repeats removed."""
    points = []
    for x, y in median:
        p = (float(x), 900.0 - float(y))
        if not points or p != points[-1]:
            points.append(p)
    return points


def simplify(points, tolerance):
    if len(points) < 3:
        return points
    (x0, y0), (x1, y1) = points[0], points[-1]
    dx, dy = x1 - x0, y1 - y0
    chord = math.hypot(dx, dy)
    far, at = -1.0, 0
    for i in range(1, len(points) - 1):
        px, py = points[i]
        d = (abs(dy * (px - x0) - dx * (py - y0)) / chord if chord
             else math.hypot(px - x0, py - y0))
        if d > far:
            far, at = d, i
    if far <= tolerance:
        return [points[0], points[-1]]
    return simplify(points[:at + 1], tolerance)[:-1] + simplify(points[at:], tolerance)


def direction(p, q):
    return math.degrees(math.atan2(q[1] - p[1], q[0] - p[0]))


def angle_between(a, b):
    d = abs(a - b) % 360
    return 360 - d if d > 180 else d


def pieces(median, turn=40.0):
    """(direction, length, start, end) of the median's straight-ish pieces."""
    points = simplify(screen(median), 0.02 * EM)
    runs = []
    for p, q in zip(points, points[1:]):
        if p == q:
            continue
        if runs:
            start, end = runs[-1]
            chord = direction(start, end)
            if (angle_between(direction(p, q), chord) < turn
                    and angle_between(direction(start, q), chord) < turn / 2):
                runs[-1] = (start, q)
                continue
        runs.append((p, q))
    return [(direction(s, e), math.hypot(e[0] - s[0], e[1] - s[1]), s, e) for s, e in runs]


def is_hook(template, j):
    return j == len(template) - 1 and j > 0 and template[j] in (U, UL)


def alignment_cost(parts, template):
    total = sum(length for _, length, _, _ in parts) or 1.0
    n, m = len(parts), len(template)
    cost = [[math.inf] * (m + 1) for _ in range(n + 1)]
    cost[0][0] = 0.0
    for i in range(n + 1):
        for j in range(m + 1):
            if i == 0 and j == 0:
                continue
            best = math.inf
            if i > 0:
                length = parts[i - 1][1]
                skip = 2.5 * length / max(total, 0.3 * EM) + 0.05
                if i == 1 and n > 1 and length < 0.1 * EM:
                    skip = 0.05  # the pen's entry
                best = min(best, cost[i - 1][j] + skip)
            if j > 0:
                best = min(best, cost[i][j - 1] + (0.7 if is_hook(template, j - 1) else 1.0))
            if i > 0 and j > 0:
                off = angle_between(parts[i - 1][0], template[j - 1])
                best = min(best, cost[i - 1][j - 1] + max(0.0, off - 30.0) / 40.0)
            cost[i][j] = best
    return cost[n][m]


def costs(median):
    parts = pieces(median)
    return {name: min(alignment_cost(parts, t) for t in TEMPLATES[name]) for name in TYPES}


def tail_ratio(median):
    """Length after the longest rightward piece over that piece's length."""
    parts = pieces(median)
    heads = [i for i, p in enumerate(parts) if angle_between(p[0], R) <= 30]
    if not heads:
        return math.inf
    head = max(heads, key=lambda i: parts[i][1])
    return sum(p[1] for p in parts[head + 1:]) / parts[head][1]


def slope_before_hook(median):
    """Direction from the start to where the last piece (the hook) begins."""
    parts = pieces(median)
    return direction(screen(median)[0], parts[-1][2])


def resolve(character, letter, index, medians, chosen):
    """Which of the letter's types this stroke is (before the shape check).
    `chosen` holds the types already given to the character's earlier
    strokes."""
    options = LETTERS[letter][1]
    if len(options) == 1:
        return options[0]
    median = medians[index]
    start = screen(median)[0]
    if letter == "e":
        # 横撇: a long sweep, or the head of 子 and 了, whose 弯钩 hangs from
        # its end. 横钩: a short hook under a long 横.
        nxt = medians[index + 1] if index + 1 < len(medians) else None
        hangs = nxt is not None and math.dist(screen(median)[-1], screen(nxt)[0]) < 0.08 * EM
        return "横撇" if hangs or tail_ratio(median) >= 0.9 else "横钩"
    if letter == "g":
        # 弯钩: hanging from the end of a 横撇 (子, 了).
        if index > 0 and chosen[index - 1] == "横撇":
            if math.dist(screen(medians[index - 1])[-1], start) < 0.08 * EM:
                return "弯钩"
        return "竖钩"
    if letter == "y":
        return "卧钩" if slope_before_hook(median) < 40 else "斜钩"
    if letter == "b":
        return "竖弯" if character in ROUNDED_TURN else "竖折"
    if letter == "o":
        return "横斜钩" if character in SLANTED_HOOK else "横折弯钩"
    if letter == "v":
        return "横折折" if character in SHARP_TURNS else "横折弯"
    # w, x: whichever template fits better, the first on a tie.
    fit = costs(median)
    return min(options, key=lambda name: (fit[name], options.index(name)))


class Tally:
    """What the check found, for the generator's report and NOTES."""

    def __init__(self):
        self.strokes = 0
        self.resolved = 0      # a two-name letter, resolved
        self.disagree = []     # (character, stroke number, letter's type, classified type)

    def summary(self):
        return (f"{self.strokes} strokes; {self.resolved} of a two-name letter resolved; "
                f"{len(self.disagree)} disagreed with their median's shape and were classified")


def stroke_types(character, letters, medians, tally):
    """Type codes of the character's strokes, in writing order."""
    if len(letters) != len(medians):
        raise ValueError(f"{character}: cnchar-order has {len(letters)} strokes, "
                         f"the stroke data {len(medians)}")
    chosen = []
    for index, letter in enumerate(letters):
        if letter not in LETTERS:
            raise ValueError(f"{character}: unknown cnchar-order letter {letter!r}")
        name = resolve(character, letter, index, medians, chosen)
        if len(LETTERS[letter][1]) > 1:
            tally.resolved += 1
        fit = costs(medians[index])
        if fit[name] > FITS:
            least = min(fit.values())
            best = min((t for t in TYPES if fit[t] <= least + CLOSE), key=CODES.get)
            if fit[best] < fit[name]:
                tally.disagree.append((character, index + 1, name, best))
                name = best
        chosen.append(name)
        tally.strokes += 1
    return [CODES[name] for name in chosen]
