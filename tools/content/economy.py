# Writes assets/levels.json: per level its two scenes, the cars on its stands, the tables of its
# stations and its targets. Run from the repository root. levels.py reads GOALS and CARS_ON_SALE
# from here to build the garages.
#
# The tutorial and the first three levels keep their hand-tuned tables; the levels after them are
# grown from the third by a factor per level, so prices, incomes and capacities rise together and a
# hire or upgrade keeps paying back within a few minutes, while each table grows by a step every
# other level. Targets rise faster than what the rides alone bring, so the garage matters.
#
# A level's length is counted in garage visits (a drive of a few fares between two). The rating a
# visit can buy is bounded by what the stations offer (a hire at each desk, an upgrade at each
# station), so a grown level's target lies just past what two visits could buy, however many
# coins the level before left: no level is over in two visits, and prices low enough against the
# fares that a player who spends what each drive brings gets there in the third or fourth.
import json

# The car whose purchase at the exit (after the ride quota) completes each level; 0 is the tutorial.
GOALS = [None, "city_sedan", "shuttle_van", "executive_limo", "sport_cab", "estate_wagon", "classic_cab",
         "hybrid_cab", "city_minibus", "grand_tourer", "royal_limo"]


def cars_on_sale(level):
    """The free first car and every earlier level's goal car, in the order they came: a level never
    sells its own goal car at a stand, and keeps the cars of the level before in their places."""
    return ["starter_cab"] + [car for car in GOALS[1:level]]


def staff(upgrade, hire, limit, hire_rating, upgrade_rating, income):
    return {"upgradeCost": upgrade, "hireCost": hire, "countLimit": limit, "hireRating": hire_rating,
            "upgradeRating": upgrade_rating, "baseIncome": income}


def cashier(upgrade, capacity, rating):
    return {"upgradeCost": upgrade, "capacity": capacity, "upgradeRating": rating}


def parking(upgrade, rating):
    return {"upgradeCost": upgrade, "upgradeRating": rating}


# (upgrade cost, hire cost, most workers, hire rating, upgrade rating, income a second)
AUTHORED = [
    {"cashier": [(20, 40, 2), (-1, 100, 2)],
     "dispatcher": [(30, 15, 1, 2, 3, 0.4), (-1, 20, 2, 2, 0, 0.6)],
     "driver": [(30, 10, 2, 2, 3, 0.5), (-1, 15, 3, 2, 0, 0.8)],
     "mechanic": [(30, 20, 1, 2, 3, 0.3), (-1, 25, 2, 2, 0, 0.5)],
     "parking": [(25, 3), (-1, 0)],
     "ratingTarget": 25.0, "rideTarget": 0, "repairCost": 5},
    {"cashier": [(40, 80, 2), (90, 200, 3), (-1, 400, 4)],
     "dispatcher": [(70, 30, 1, 2, 4, 0.5), (140, 40, 2, 3, 5, 0.9), (-1, 55, 3, 3, 0, 1.3)],
     "driver": [(60, 20, 2, 2, 4, 0.6), (120, 30, 3, 2, 5, 1.0), (-1, 45, 4, 3, 0, 1.5)],
     "mechanic": [(80, 35, 1, 2, 4, 0.4), (150, 45, 2, 3, 5, 0.8), (-1, 60, 3, 3, 0, 1.2)],
     "parking": [(50, 4), (120, 6), (-1, 0)],
     "ratingTarget": 60.0, "rideTarget": 5, "repairCost": 10},
    {"cashier": [(80, 150, 3), (180, 350, 4), (320, 700, 5), (-1, 1200, 6)],
     "dispatcher": [(120, 50, 1, 3, 5, 0.8), (220, 65, 2, 3, 6, 1.3), (380, 80, 3, 4, 7, 1.9), (-1, 100, 4, 4, 0, 2.6)],
     "driver": [(100, 40, 2, 3, 5, 1.0), (200, 55, 3, 3, 6, 1.6), (350, 70, 4, 4, 7, 2.3), (-1, 90, 5, 4, 0, 3.2)],
     "mechanic": [(140, 60, 1, 3, 5, 0.7), (260, 75, 2, 3, 6, 1.2), (420, 95, 3, 4, 7, 1.8), (-1, 120, 4, 4, 0, 2.5)],
     "parking": [(100, 5), (220, 7), (400, 9), (-1, 0)],
     "ratingTarget": 80.0, "rideTarget": 15, "repairCost": 20},
    {"cashier": [(150, 300, 4), (300, 650, 5), (500, 1200, 6), (800, 2000, 7), (-1, 3500, 8)],
     "dispatcher": [(200, 80, 1, 4, 6, 1.2), (350, 100, 2, 4, 7, 2.0), (550, 125, 3, 5, 8, 2.9),
                    (800, 150, 4, 5, 9, 4.0), (-1, 180, 5, 6, 0, 5.2)],
     "driver": [(180, 70, 2, 4, 6, 1.5), (320, 90, 3, 4, 7, 2.4), (500, 110, 4, 5, 8, 3.4),
                (750, 135, 5, 5, 9, 4.6), (-1, 160, 6, 6, 0, 6.0)],
     "mechanic": [(220, 90, 1, 4, 6, 1.0), (380, 110, 2, 4, 7, 1.7), (600, 135, 3, 5, 8, 2.5),
                  (850, 160, 4, 5, 9, 3.5), (-1, 190, 5, 6, 0, 4.6)],
     "parking": [(180, 6), (350, 8), (550, 10), (800, 12), (-1, 0)],
     "ratingTarget": 95.0, "rideTarget": 30, "repairCost": 35},
]

# Each level past the authored ones: prices and incomes grow by GROWTH, a table gains a step
# every other level, the ride quota and the repair price rise by their steps.
GROWTH = 1.12
STEP_GROWTH = 1.7
CASHIER_STEP_GROWTH = 1.7
RATING_GROWTH = 0.45
RIDES_STEP = 14
# A recharge costs a little more each level, never a drive's fares: a tank runs dry once or twice
# a drive in the big towns.
REPAIR_STEP = 10
# Visits a grown level's target takes at the least, and its rounding.
VISITS_AT_LEAST = 3
TARGET_ROUNDING = 5


def rating_of_visits(tables, visits):
    """The most rating `visits` garage visits can buy from these tables: at each visit one hire at
    every desk with room, then one upgrade at every station that has one."""
    staff = {kind: [0, 0] for kind in ("driver", "dispatcher", "mechanic")}  # level, count
    cashier = parking = 0
    rating = 0
    for _ in range(visits):
        for kind, (level, count) in staff.items():
            row = tables[kind][level]
            if count < row[2]:
                staff[kind][1] += 1
                rating += row[3]
        if tables["cashier"][cashier][0] >= 0:
            cashier += 1
            rating += tables["cashier"][cashier][2]  # the paid upgrade earns the new step's rating
        for kind, (level, _) in staff.items():
            row = tables[kind][level]
            if row[0] >= 0:
                staff[kind][0] += 1
                rating += row[4]
        if tables["parking"][parking][0] >= 0:
            rating += tables["parking"][parking][1]
            parking += 1
    return rating


def least_target(tables):
    """Just past what one visit fewer than VISITS_AT_LEAST could buy."""
    most = rating_of_visits(tables, VISITS_AT_LEAST - 1)
    return float(TARGET_ROUNDING * (most // TARGET_ROUNDING + 1))


def grown(level):
    """Level `level`'s tables, grown from the last authored level."""
    base = AUTHORED[-1]
    n = level - (len(AUTHORED) - 1)
    scale = GROWTH ** n
    steps = len(base["driver"]) + (n + 1) // 2

    def money(value):
        return int(round(value * scale / 5.0)) * 5

    def rating(value):
        # Purchases are worth more rating as the levels go on, so the rising target keeps pace.
        return int(round(value * (1 + RATING_GROWTH * n)))

    def extend(rows, width, most=None):
        """The authored rows, then more rows on in the same proportion as the last two, each at
        most `most` (STEP_GROWTH when left out) times the one below."""
        most = most or STEP_GROWTH
        rows = [list(r) for r in rows]
        top = rows.pop()  # the top step, which refuses upgrades, goes back on at the end
        while len(rows) < steps - 1:
            last, before = rows[-1], rows[-2]
            rows.append([round(last[k] * min(most, last[k] / before[k]), 2) if isinstance(last[k], float)
                         else int(round(last[k] * min(most, last[k] / max(1, before[k]))))
                         for k in range(width)])
        # The top step follows on from the step below it; an upgrade rating of 0 stays 0.
        follow = [round(v * 1.3, 2) if isinstance(v, float) else int(round(v * 1.3)) for v in rows[-1]]
        top = [(-1 if k == 0 else (follow[k] if top[k] != 0 else 0)) for k in range(width)]
        return rows + [top]

    def staff_rows(rows):
        # Room for one more worker at each step.
        first = rows[0][2]
        return [(money(upgrade) if upgrade >= 0 else -1, money(hire), first + i, rating(hire_rating),
                 rating(upgrade_rating), round(income * scale, 2))
                for i, (upgrade, hire, _, hire_rating, upgrade_rating, income) in enumerate(extend(rows, 6))]

    tables = {
        # The cashier's capacity grows more slowly: its tag shows "cash / capacity" on one line.
        "cashier": [(money(u) if u >= 0 else -1, money(c), rating(r))
                    for u, c, r in extend(base["cashier"], 3, CASHIER_STEP_GROWTH)],
        "dispatcher": staff_rows(base["dispatcher"]),
        "driver": staff_rows(base["driver"]),
        "mechanic": staff_rows(base["mechanic"]),
        "parking": [(money(u) if u >= 0 else -1, rating(r)) for u, r in extend(base["parking"], 2)],
        "rideTarget": base["rideTarget"] + RIDES_STEP * n,
        "repairCost": base["repairCost"] + REPAIR_STEP * n,
    }
    tables["ratingTarget"] = least_target(tables)
    return tables


def entry(level):
    tables = AUTHORED[level] if level < len(AUTHORED) else grown(level)
    name = "tutorial" if level == 0 else str(level)
    return {
        "city": "city_" + name,
        "garage": "garage_" + name,
        "vehicleData": cars_on_sale(level),
        "cashierLevels": [cashier(*r) for r in tables["cashier"]],
        "dispatcherLevels": [staff(*r) for r in tables["dispatcher"]],
        "driverLevels": [staff(*r) for r in tables["driver"]],
        "mechanicLevels": [staff(*r) for r in tables["mechanic"]],
        "parkingLevels": [parking(*r) for r in tables["parking"]],
        "ratingTarget": tables["ratingTarget"],
        "rideTarget": tables["rideTarget"],
        "repairCost": tables["repairCost"],
    }


LEVELS = [entry(level) for level in range(len(GOALS))]

if __name__ == "__main__":
    with open("assets/levels.json", "w") as out:
        out.write(json.dumps({"levels": LEVELS}, indent=2, ensure_ascii=False) + "\n")
