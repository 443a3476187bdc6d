# Writes the cars: assets/vehicles/<car>.json for every car, and for the cars that are variants of
# an authored one, their three templates (<car>_body, <car>_city, <car>_garage) in
# assets/prefabs/. Run from the repository root. The five first cars' templates are authored by
# hand; a variant takes one of them, stretches it to its own proportions, paints it and gives it
# its own handling.
import copy
import json

# name: title, price, rating of the purchase, durability steps and tank steps as
# (upgrade cost, value, rating of the upgrade); the last step's cost is -1.
CARS = {
    "starter_cab": ("Starter Cab", 0, 1,
                    [(20, 1.0, 1), (45, 1.5, 2), (-1, 2.0, 0)],
                    [(20, 3.0, 1), (45, 4.0, 2), (-1, 5.0, 0)]),
    "city_sedan": ("City Sedan", 250, 8,
                   [(40, 1.5, 2), (80, 2.0, 2), (140, 2.6, 3), (-1, 3.2, 0)],
                   [(40, 4.0, 2), (80, 5.0, 2), (140, 6.5, 3), (-1, 8.0, 0)]),
    "shuttle_van": ("Shuttle Van", 700, 15,
                    [(90, 2.5, 3), (160, 3.0, 3), (260, 3.6, 4), (-1, 4.5, 0)],
                    [(90, 6.0, 3), (160, 7.5, 3), (260, 9.0, 4), (-1, 11.0, 0)]),
    "executive_limo": ("Executive Limo", 1600, 20,
                       [(200, 3.0, 4), (350, 4.0, 5), (-1, 5.0, 0)],
                       [(200, 8.0, 4), (350, 10.0, 5), (-1, 12.0, 0)]),
    "sport_cab": ("Sport Cab", 2600, 25,
                  [(260, 1.5, 4), (400, 2.0, 4), (600, 2.5, 5), (850, 3.0, 6), (-1, 3.6, 0)],
                  [(260, 4.5, 4), (400, 5.5, 4), (600, 6.5, 5), (850, 7.5, 6), (-1, 9.0, 0)]),
    "estate_wagon": ("Estate Wagon", 3600, 30,
                     [(380, 2.8, 5), (600, 3.4, 5), (900, 4.2, 6), (-1, 5.0, 0)],
                     [(380, 7.0, 5), (600, 8.5, 5), (900, 10.0, 6), (-1, 12.0, 0)]),
    "classic_cab": ("Classic Cab", 4800, 35,
                    [(500, 2.2, 6), (800, 2.8, 6), (1200, 3.5, 7), (1700, 4.2, 8), (-1, 5.0, 0)],
                    [(500, 5.0, 6), (800, 6.0, 6), (1200, 7.5, 7), (1700, 9.0, 8), (-1, 10.5, 0)]),
    "hybrid_cab": ("Hybrid Cab", 6400, 40,
                   [(650, 2.0, 7), (1000, 2.6, 7), (1500, 3.2, 8), (-1, 4.0, 0)],
                   [(650, 8.0, 7), (1000, 10.0, 7), (1500, 12.5, 8), (-1, 15.0, 0)]),
    "city_minibus": ("City Minibus", 8400, 45,
                     [(850, 3.5, 8), (1300, 4.2, 8), (1900, 5.0, 9), (2600, 5.8, 10), (-1, 6.5, 0)],
                     [(850, 9.0, 8), (1300, 10.5, 8), (1900, 12.0, 9), (2600, 13.5, 10), (-1, 15.0, 0)]),
    "grand_tourer": ("Grand Tourer", 11000, 50,
                     [(1100, 2.4, 9), (1700, 3.0, 9), (2500, 3.7, 10), (-1, 4.5, 0)],
                     [(1100, 7.0, 9), (1700, 8.5, 9), (2500, 10.0, 10), (-1, 12.0, 0)]),
    "royal_limo": ("Royal Limo", 14000, 60,
                   [(1400, 4.0, 10), (2100, 4.8, 10), (3000, 5.6, 11), (4000, 6.5, 12), (-1, 7.5, 0)],
                   [(1400, 10.0, 10), (2100, 12.0, 10), (3000, 14.0, 11), (4000, 16.0, 12), (-1, 18.0, 0)]),
}

# The variants: the authored car they start from, how much wider, taller and longer they are,
# the paint of their parts (by part name; a trailing * matches a prefix), and their handling.
VARIANTS = {
    "estate_wagon": {"base": "city_sedan", "stretch": (1.03, 1.0, 1.12),
                     "paint": {"Body": "#6FA66A", "Cabin": "#F4F1E8", "Stripe*": "#2B2F36"},
                     "mass": 1350, "steerAngle": 36, "speedLimit": 16},
    "classic_cab": {"base": "starter_cab", "stretch": (1.06, 1.08, 1.1),
                    "paint": {"Body": "#F2A541", "Cabin": "#2B2F36", "Stripe*": "#F4F1E8"},
                    "mass": 1250, "steerAngle": 37, "speedLimit": 15},
    "hybrid_cab": {"base": "sport_cab", "stretch": (0.98, 1.08, 0.98),
                   "paint": {"Body": "#3FA7D6", "Cabin": "#F4F1E8", "Stripe*": "#8CC63F"},
                   "mass": 1150, "steerAngle": 42, "speedLimit": 19},
    "city_minibus": {"base": "shuttle_van", "stretch": (1.04, 1.1, 1.18),
                     "paint": {"Body": "#E5533D", "Cabin": "#F4F1E8", "Stripe*": "#F4F1E8"},
                     "mass": 1900, "steerAngle": 30, "speedLimit": 13},
    "grand_tourer": {"base": "sport_cab", "stretch": (1.04, 0.94, 1.1),
                     "paint": {"Body": "#6A4C93", "Cabin": "#1F2A44", "Stripe*": "#F5C518"},
                     "mass": 1300, "steerAngle": 40, "speedLimit": 22},
    "royal_limo": {"base": "executive_limo", "stretch": (1.02, 1.04, 1.08),
                   "paint": {"Body": "#EDEAE3", "Cabin": "#B89B5E", "Stripe*": "#B89B5E"},
                   "mass": 1900, "steerAngle": 28, "speedLimit": 16},
}


def steps(table):
    return [{"upgradeCost": cost, "value": value, "upgradeRating": rating} for cost, value, rating in table]


def vehicle(name):
    title, cost, rating, gear, gas = CARS[name]
    return {"title": title, "cityTemplate": name + "_city", "garageTemplate": name + "_garage", "cost": cost,
            "gearLevels": steps(gear), "gasLevels": steps(gas), "purchaseRating": rating}


def scaled(values, by):
    return [round(v * s, 3) for v, s in zip(values, by)]


def paint_of(part, paint):
    for key, colour in paint.items():
        if key == part or (key.endswith("*") and part.startswith(key[:-1])):
            return colour
    return None


def body(base, stretch, paint, name):
    """The base's visual body, its parts moved and sized by the stretch (wheels keep their size and
    stay on the ground), painted part by part."""
    prefab = copy.deepcopy(base)
    prefab["name"] = name
    for part in prefab["children"]:
        transform = part.setdefault("transform", {})
        wheel = part["name"].startswith("Wheel")
        if "position" in transform:
            transform["position"] = scaled(transform["position"], (stretch[0], 1 if wheel else stretch[1], stretch[2]))
        if "scale" in transform and not wheel:
            transform["scale"] = scaled(transform["scale"], stretch)
        colour = paint_of(part["name"], paint)
        for component in part.get("components", []):
            if colour and "color" in component:
                component["color"] = colour
    return prefab


def city_car(base, variant, name):
    """The base's driving car with the variant's body, size and handling."""
    stretch = variant["stretch"]
    prefab = copy.deepcopy(base)
    prefab["name"] = "".join(word.capitalize() for word in name.split("_"))
    for component in prefab["components"]:
        if component["type"] == "Rigidbody":
            component["mass"] = variant["mass"]
        elif component["type"] == "BoxCollider":
            component["size"] = scaled(component["size"], stretch)
        elif component["type"] == "WheelVehicle":
            component["steerAngle"] = variant["steerAngle"]
            component["speedLimit"] = variant["speedLimit"]
        elif component["type"] == "ModelPlayerCar":
            # A longer car is framed from a little further back.
            component["cameraState"]["distance"] = round(component["cameraState"]["distance"] * stretch[2], 2)
    for child in prefab["children"]:
        if child.get("template", "").endswith("_body"):
            child["template"] = name + "_body"
        position = child.get("transform", {}).get("position")
        if position and not child["name"].startswith("WheelCollider"):
            child["transform"]["position"] = scaled(position, stretch)
        elif position:
            child["transform"]["position"] = scaled(position, (stretch[0], 1, stretch[2]))
    return prefab


def garage_display(base, name):
    prefab = copy.deepcopy(base)
    prefab["name"] = "".join(word.capitalize() for word in name.split("_")) + "Display"
    prefab["children"][0]["template"] = name + "_body"
    return prefab


if __name__ == "__main__":
    def read(path):
        return json.load(open(path))

    def write(path, data):
        # The authored car files' own layout: two-space indent, no newline at the end.
        with open(path, "w") as out:
            out.write(json.dumps(data, indent=2, ensure_ascii=False))

    for name in CARS:
        write("assets/vehicles/%s.json" % name, vehicle(name))
    for name, variant in VARIANTS.items():
        base = variant["base"]
        write("assets/prefabs/%s_body.json" % name,
              body(read("assets/prefabs/%s_body.json" % base), variant["stretch"], variant["paint"],
                   "".join(word.capitalize() for word in name.split("_"))))
        write("assets/prefabs/%s_city.json" % name, city_car(read("assets/prefabs/%s_city.json" % base), variant, name))
        write("assets/prefabs/%s_garage.json" % name, garage_display(read("assets/prefabs/%s_garage.json" % base), name))
