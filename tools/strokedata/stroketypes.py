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
  2. unless a correction by hand (tools/strokedata/overrides.json) names
     the stroke, or one of three rules applies, each listed with what it
     changed in docs/stroke-names.md:
       - a 横 whose median rises by 10 degrees or more after the pen's entry
         and whose ink narrows to a point is a 提 (女 虫 身 舟 非 as left
         parts: cnchar-order writes their 提 as 横);
       - the 捺 of the 米 heading 娄 (楼 数 ...), short and straight, is a 点;
       - the ㇇ of 令 and 今 (the character's last ㇇) is a 横撇, however
         short its leg.
  3. A stroke whose median fits another type better is listed too, and keeps
     the source's type: the shape check alone is too coarse to overrule the
     source (it reads the 竖提 of 钅 and the 竖钩 of 刂 as other types).

The shape of a median: it is simplified (Douglas-Peucker), cut into pieces
wherever its direction turns by 40 degrees or more, and the pieces'
directions are aligned with each type's templates (a list of directions:
横折 is right, then down). Aligning costs nothing for a piece within 30
degrees of its template direction and more beyond; a short piece may be
skipped cheaply (the pen's entry, a wobble), a template direction that the
median lacks costs 1, a final hook 0.7 (some medians stop short of a small
hook). A type fits when its cheapest alignment costs at most
FITS.

The same costs compare the order of the strokes with cnchar-order's
(compare_order below).
"""

import math
import re

EM = 1024.0
FITS = 0.8

# Our stroke types: code (as stored in the data, 1-based) and name. The
# program's own table (src/strokes/StrokeTypes.cpp) lists the same names in
# the same order.
TYPES = [
    "横", "竖", "撇", "点", "捺", "提",
    "横折", "横钩", "横撇", "竖钩", "弯钩", "竖弯钩", "竖弯", "竖折", "竖提",
    "横折钩", "撇折", "撇点", "横折提", "横折弯钩", "横折斜钩", "斜钩", "卧钩",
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
    "o": ("横斜钩", ["横折弯钩", "横折斜钩"]),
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
# 横折斜钩 (⺄, the name first-grade textbooks give it) rather than 横折弯钩: 风, 凤, 飞, 气, 卂 and the characters built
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
    "横折提": [[R, D, T]], "横折弯钩": [[R, D, R, U]], "横折斜钩": [[R, N, U], [R, D, N, U], [R, D, R, U]],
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


_COSTS = {}


def costs(median):
    """What aligning the median with each type costs (remembered: the order
    comparison asks again for the same medians)."""
    key = tuple(tuple(point) for point in median)
    if key not in _COSTS:
        parts = pieces(median)
        _COSTS[key] = {name: min(alignment_cost(parts, t) for t in TEMPLATES[name]) for name in TYPES}
    return _COSTS[key]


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
        return "横折斜钩" if character in SLANTED_HOOK else "横折弯钩"
    if letter == "v":
        return "横折折" if character in SHARP_TURNS else "横折弯"
    # w, x: whichever template fits better, the first on a tie.
    fit = costs(median)
    return min(options, key=lambda name: (fit[name], options.index(name)))


# 横撇 rather than 横钩: the ㇇ of 令 and 今 and the characters built on
# them, whose leg is as long as a short hook elsewhere. Only the character's
# last stroke of that letter: the 横钩 of 雨 in 零 stays.
SWEEP_NOT_HOOK = set("令冷领零龄铃岭伶玲羚拎怜邻聆翎苓今含念吟琴贪矜黔捻岑")
# 点 rather than 捺: the last stroke of the 米 that heads 娄.
DOT_NOT_SWEEP = set("娄楼数屡缕搂篓擞")


def flatten(outline):
    """The outline (the data's SVG path) as a polygon, curves in 8 steps."""
    tokens = re.findall(r"[MLQCZ]|-?\d+(?:\.\d+)?", outline)
    points, i, current = [], 0, (0.0, 0.0)
    counts = {"M": 1, "L": 1, "Q": 2, "C": 3, "Z": 0}
    while i < len(tokens):
        command = tokens[i]
        given = [(float(tokens[i + 1 + 2 * k]), float(tokens[i + 2 + 2 * k]))
                 for k in range(counts[command])]
        i += 1 + 2 * counts[command]
        if command in "ML":
            current = given[0]
            points.append(current)
        elif command in "QC":
            control = [current] + given
            for step in range(1, 9):
                u = step / 8
                while len(control) > 1:
                    control = [((1 - u) * a[0] + u * b[0], (1 - u) * a[1] + u * b[1])
                               for a, b in zip(control, control[1:])]
                points.append(control[0])
                control = [current] + given
            current = given[-1]
    return points


def width_across(polygon, point, normal):
    """Width of the polygon along `normal` through `point` (0 outside)."""
    ahead, behind = [], []
    for a, b in zip(polygon, polygon[1:] + polygon[:1]):
        ex, ey = b[0] - a[0], b[1] - a[1]
        det = -normal[0] * ey + normal[1] * ex
        if abs(det) < 1e-9:
            continue
        rx, ry = a[0] - point[0], a[1] - point[1]
        t = (-rx * ey + ry * ex) / det
        s = (normal[0] * ry - normal[1] * rx) / det
        if 0 <= s <= 1:
            (ahead if t >= 0 else behind).append(t)
    if not ahead or not behind:
        return 0.0
    return min(ahead) - max(behind)


def rises_to_a_point(median, outline):
    """A 提: after the pen's entry the median rises by 10 degrees or more, and
    the ink narrows towards the end (its width at 85 % of the way at most
    0.72 of its width at 30 %), where a 横 keeps or swells its width for the
    closing press."""
    points = screen(median)
    first = 0
    if len(points) > 2 and 5 <= direction(points[0], points[1]) <= 45 \
            and math.dist(points[0], points[1]) >= 25:
        first = 1
    if direction(points[first], points[-1]) > -10:
        return False
    (x0, y0), (x1, y1) = median[0], median[-1]
    length = math.hypot(x1 - x0, y1 - y0)
    if length == 0:
        return False
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    polygon = flatten(outline)

    def width(share):
        return width_across(polygon, (x0 + ux * length * share, y0 + uy * length * share), (-uy, ux))

    body = width(0.3)
    return body > 0 and width(0.85) <= 0.72 * body


def straight_and_short(median):
    return len(pieces(median)) == 1 and sum(
        math.dist(p, q) for p, q in zip(screen(median), screen(median)[1:])) < 0.4 * EM


class Tally:
    """What the check found, for the generator's report, NOTES and docs."""

    def __init__(self):
        self.strokes = 0
        self.resolved = 0      # a two-name letter, resolved
        self.changed = []      # (character, stroke number, source's type, our type, rule)
        self.misfits = []      # (character, stroke number, type kept, the shape's best fit)

    def summary(self):
        return (f"{self.strokes} strokes; {self.resolved} of a two-name letter resolved; "
                f"{len(self.changed)} named otherwise than the source by rule or by hand; "
                f"{len(self.misfits)} whose median fits another type better kept the source's")


RISING = "rises to a point: 提, not 横"
DOT = "短点 of the 米 heading 娄: 点, not 捺"
SWEEP = "the ㇇ of 令 or 今: 横撇, not 横钩"


def stroke_types(character, letters, medians, outlines, tally, by_hand=None):
    """Type codes of the character's strokes, in writing order. `by_hand`
    maps a stroke number (1-based) to (type name, reason) from the override
    file; it wins over every rule."""
    by_hand = by_hand or {}
    if len(letters) != len(medians):
        raise ValueError(f"{character}: cnchar-order has {len(letters)} strokes, "
                         f"the stroke data {len(medians)}")
    chosen = []
    for index, letter in enumerate(letters):
        if letter not in LETTERS:
            raise ValueError(f"{character}: unknown cnchar-order letter {letter!r}")
        given = resolve(character, letter, index, medians, chosen)
        if len(LETTERS[letter][1]) > 1:
            tally.resolved += 1
        name, rule = given, None
        if index + 1 in by_hand:
            name, rule = by_hand[index + 1]
            if name not in CODES:
                raise ValueError(f"{character}: unknown type {name} in the override file")
        elif given == "横" and rises_to_a_point(medians[index], outlines[index]):
            name, rule = "提", RISING
        elif given == "捺" and character in DOT_NOT_SWEEP and straight_and_short(medians[index]):
            name, rule = "点", DOT
        elif given == "横钩" and character in SWEEP_NOT_HOOK and "e" not in letters[index + 1:]:
            name, rule = "横撇", SWEEP
        if rule is not None and name != given:
            tally.changed.append((character, index + 1, given, name, rule))
        elif rule is None:
            fit = costs(medians[index])
            if fit[name] > FITS:
                best = min(fit, key=lambda t: (fit[t], CODES[t]))
                if fit[best] < fit[name]:
                    tally.misfits.append((character, index + 1, name, best))
        chosen.append(name)
        tally.strokes += 1
    return [CODES[name] for name in chosen]


def letter_cost(letter, fit):
    return min(fit[name] for name in LETTERS[letter][1])


def compare_order(letters, medians, fits=None):
    """How the stroke data's writing order compares with the source's
    stroke-type sequence. Returns None when they agree: every stroke's median
    fits the type the source gives at its place (cost at most 0.9, and no
    single move or swap of strokes fits clearly better). Otherwise a dict:
    'misfits', the stroke numbers whose median does not fit the source's type
    there, and 'suggested', the order (data stroke numbers, 1-based) of the
    single move or swap that makes every stroke fit, or None."""
    fits = fits or [costs(m) for m in medians]
    n = len(letters)
    cost = [[letter_cost(letters[i], fits[j]) for j in range(n)] for i in range(n)]
    identity = [cost[i][i] for i in range(n)]
    if max(identity) <= 0.5:
        return None
    base = sum(identity)
    candidates = []
    for j in range(n):
        for k in range(n):
            if j != k:
                order = list(range(n))
                order.insert(k, order.pop(j))
                candidates.append(order)
            if j < k:
                order = list(range(n))
                order[j], order[k] = order[k], order[j]
                candidates.append(order)
    best = min(candidates, key=lambda order: sum(cost[i][order[i]] for i in range(n)))
    total = sum(cost[i][best[i]] for i in range(n))
    fixes = total < base - 0.5 and max(cost[i][best[i]] for i in range(n)) <= 0.5
    if not fixes and max(identity) <= 0.9:
        return None
    return {"misfits": [i + 1 for i in range(n) if identity[i] > 0.5],
            "suggested": [j + 1 for j in best] if fixes else None}
