# The towns of the levels, one record each, read by environments.py (their scenery) and levels.py
# (their customers, walkers and driving rules). Level n plays town TOWNS[n]; entry 0 is the
# tutorial's. Towns grow with the level: more blocks, more landmarks, more walkers and street
# props, and a ride mix that leans from free rides towards timed and careful ones.
#
#   cols, rows   blocks east-west and north-south; the depot takes block (0, 0)
#   landmarks    block -> kind: "park", "station" (a station square), "fountain" (a plaza),
#                "market" (stalls round a square), "hill" (a green hill with a lookout)
#   river        None, or {"line": j, "bridges": [i, ...]}: the street along z = (j - 0.5) * PITCH
#                is a river, crossed only where the streets x = (i - 0.5) * PITCH meet it; bridges
#                stand at least two streets apart, so no street runs along the water
#   walkers      loops of walkers round blocks; props: cones, bins, benches on the pavements
#   reach        customers wait only on blocks at most this many blocks from the depot (all when
#                left out); perBlock: customer points per block (2 when left out)
#   rides        the pick system's rules: weights of the ride kinds (time, careful, free),
#                seconds for a timed ride and the fares of a ride won, lost and free

TOWNS = [
    {"name": "tutorial", "cols": 2, "rows": 2, "seed": 7, "landmarks": {(1, 1): "park"}, "river": None,
     "walkers": 2, "props": 8, "rides": None},
    # The first town: its customers wait round the depot, so the first fares come quickly.
    {"name": "1", "cols": 3, "rows": 3, "seed": 11, "landmarks": {(2, 2): "park"}, "river": None,
     "walkers": 4, "props": 16, "reach": 1, "perBlock": 3,
     "rides": {"chanceTime": 1, "chanceSafe": 1, "chanceNone": 2, "timeout": 35,
               "rewardWin": 100, "rewardLose": 10, "rewardCommon": 50}},
    {"name": "2", "cols": 4, "rows": 3, "seed": 23, "landmarks": {(1, 2): "park", (3, 0): "park"}, "river": None,
     "walkers": 4, "props": 16,
     "rides": {"chanceTime": 2, "chanceSafe": 2, "chanceNone": 2, "timeout": 35,
               "rewardWin": 100, "rewardLose": 10, "rewardCommon": 50}},
    {"name": "3", "cols": 4, "rows": 4, "seed": 37, "landmarks": {(2, 1): "park", (0, 3): "park"}, "river": None,
     "walkers": 4, "props": 16,
     "rides": {"chanceTime": 2, "chanceSafe": 2, "chanceNone": 1, "timeout": 35,
               "rewardWin": 110, "rewardLose": 12, "rewardCommon": 60}},
    # Riverside: a river across the north of town, three bridges.
    {"name": "4", "cols": 5, "rows": 4, "seed": 41, "landmarks": {(2, 0): "park", (4, 3): "fountain"},
     "river": {"line": 3, "bridges": [1, 3, 5]},
     "walkers": 5, "props": 20,
     "rides": {"chanceTime": 2, "chanceSafe": 2, "chanceNone": 1, "timeout": 38,
               "rewardWin": 140, "rewardLose": 15, "rewardCommon": 75}},
    # The station town: a square before the station in the middle of a wide grid.
    {"name": "5", "cols": 5, "rows": 5, "seed": 53, "landmarks": {(2, 2): "station", (4, 0): "park", (0, 4): "park"},
     "river": None, "walkers": 6, "props": 24,
     "rides": {"chanceTime": 3, "chanceSafe": 2, "chanceNone": 1, "timeout": 40,
               "rewardWin": 170, "rewardLose": 18, "rewardCommon": 90}},
    # Long and narrow, cut by a river, with the market on the far bank.
    {"name": "6", "cols": 6, "rows": 4, "seed": 61,
     "landmarks": {(1, 3): "market", (4, 1): "park", (5, 3): "fountain"},
     "river": {"line": 2, "bridges": [0, 3, 6]},
     "walkers": 6, "props": 26,
     "rides": {"chanceTime": 3, "chanceSafe": 3, "chanceNone": 1, "timeout": 42,
               "rewardWin": 210, "rewardLose": 22, "rewardCommon": 110}},
    # The hill town: a green hill with its lookout over the streets, a park below it.
    {"name": "7", "cols": 6, "rows": 5, "seed": 71,
     "landmarks": {(3, 3): "hill", (1, 1): "park", (5, 0): "station"},
     "river": None, "walkers": 7, "props": 28,
     "rides": {"chanceTime": 3, "chanceSafe": 3, "chanceNone": 1, "timeout": 44,
               "rewardWin": 300, "rewardLose": 30, "rewardCommon": 150}},
    # The river runs through the middle under four bridges; the market and the hill face each
    # other across it.
    {"name": "8", "cols": 6, "rows": 6, "seed": 89,
     "landmarks": {(2, 4): "market", (4, 1): "hill", (0, 5): "park", (5, 5): "fountain"},
     "river": {"line": 3, "bridges": [0, 2, 4, 6]},
     "walkers": 8, "props": 30,
     "rides": {"chanceTime": 4, "chanceSafe": 3, "chanceNone": 1, "timeout": 46,
               "rewardWin": 370, "rewardLose": 37, "rewardCommon": 185}},
    # The capital: wide, with its station square, park and fountain plaza.
    {"name": "9", "cols": 7, "rows": 5, "seed": 97,
     "landmarks": {(3, 2): "station", (6, 4): "park", (1, 4): "fountain", (5, 1): "market"},
     "river": None, "walkers": 9, "props": 32,
     "rides": {"chanceTime": 4, "chanceSafe": 4, "chanceNone": 1, "timeout": 48,
               "rewardWin": 450, "rewardLose": 45, "rewardCommon": 225}},
    # The harbour city: the biggest town, a river at the north with three bridges, every landmark.
    {"name": "10", "cols": 7, "rows": 6, "seed": 103,
     "landmarks": {(3, 2): "station", (1, 1): "park", (5, 3): "hill", (2, 5): "market", (6, 0): "fountain"},
     "river": {"line": 4, "bridges": [0, 3, 6]},
     "walkers": 10, "props": 36,
     "rides": {"chanceTime": 4, "chanceSafe": 4, "chanceNone": 1, "timeout": 50,
               "rewardWin": 540, "rewardLose": 54, "rewardCommon": 270}},
]


def river_line(town):
    return town["river"]["line"] if town["river"] else None


def is_junction(town, i, j):
    """A crossing of streets x = (i - 0.5) * PITCH and z = (j - 0.5) * PITCH exists unless the
    river runs there without a bridge."""
    return j != river_line(town) or i in town["river"]["bridges"]


def kerb_on_through_street(town, ix, iz, side):
    """Whether block (ix, iz)'s side (-1 or +1 along x or z) lies on a street that runs from
    crossing to crossing: not on a river bank, nor on a street that ends at the river without a
    bridge, where the way to a customer would lead nowhere."""
    line = river_line(town)
    if line is None:
        return True
    sx, sz = side
    if sz != 0:
        return (iz if sz < 0 else iz + 1) != line
    street = ix if sx < 0 else ix + 1
    ends_at_river = iz in (line - 1, line) and street not in town["river"]["bridges"]
    return not ends_at_river
