# Writes the scenery templates of the levels: assets/prefabs/env_garage.json and
# assets/prefabs/env_city_<name>.json. Run from the repository root. The level templates place
# these and put the stations, cars, customers and traffic on the slots they leave.
import json
import random

from towns import TOWNS, is_junction, river_line

ROAD = "#4B515B"
KERB = "#B9B2A4"
PAVEMENT = "#CFC8BA"
LINE = "#EDE6D2"
GRASS = "#6FAE5B"
FACADES = ["#E8B36A", "#D97B5B", "#7FA7C9", "#B9A4D6", "#E3D7C0", "#8CC0A8", "#F0CF7A", "#C98B8B"]
ROOF = "#5D6470"


def shape(name, mesh, pos, scale, color, layer="Environment", collider=None, rot=None):
    obj = {"name": name, "layer": layer, "transform": {"position": pos, "scale": scale},
           "components": [{"type": "MeshRenderer", "mesh": mesh, "color": color}]}
    if rot:
        obj["transform"]["rotation"] = rot
    if collider:
        obj["components"].append(collider)
    return obj


# What the car drives on stays off the "Environment" layer: touching that layer is a crash.
GROUND = "Default"


def solid_box(name, pos, scale, color, layer="Environment"):
    return shape(name, "Box", pos, scale, color, layer, {"type": "BoxCollider", "size": [1, 1, 1]})


def underfoot(obj):
    """What everything stands on casts no shadow: nothing seen lies under it, and drawn into the
    shadow map its underside would only fill the map."""
    obj["components"][0]["castShadows"] = False
    return obj


def group(name, children, pos=None, components=None, layer=None):
    obj = {"name": name, "children": children}
    if layer:
        obj["layer"] = layer
    if pos:
        obj["transform"] = {"position": pos}
    if components:
        obj["components"] = components
    return obj


def pole_collider(radius, height):
    # On the unscaled group, so the capsule keeps its authored size.
    return [{"type": "CapsuleCollider", "radius": radius, "height": height, "centre": [0, height / 2, 0]}]


def lighting(ambient, fog_colour, fog_start, fog_end):
    return [
        {"name": "Settings", "components": [
            {"type": "RenderSettings", "ambient": ambient,
             "fog": {"enabled": True, "color": fog_colour, "start": fog_start, "end": fog_end}}]},
        {"name": "Sun", "transform": {"rotation": [52, -38, 0]},
         "components": [{"type": "DirectionalLight", "color": "#FFF3DE", "intensity": 1.1}]},
    ]


# ----------------------------------------------------------------------------------------------
# The city: a grid of blocks with roads between them, framed by a ring of taller buildings.

BLOCK = 34.0
ROAD_WIDTH = 12.0
PITCH = BLOCK + ROAD_WIDTH


def block_centre(ix, iz):
    return ix * PITCH, iz * PITCH


# A building between the camera and the taxi turns see-through (the camera fades it).
SEE_THROUGH = {"type": "ZTransparentable", "transpMat": {"color": "#FFFFFF", "transparent": True}}


def building(name, rng, x, z, w, d, tall):
    h = rng.uniform(*tall)
    colour = rng.choice(FACADES)
    parts = [solid_box("Walls", [0, h / 2, 0], [w, h, d], colour)]
    parts.append(shape("Roof", "Box", [0, h + 0.25, 0], [w + 0.4, 0.5, d + 0.4], ROOF))
    # A band of windows on the two faces the streets see most.
    parts.append(shape("Windows", "Box", [0, h * 0.55, 0], [w + 0.06, h * 0.5, d * 0.7], "#9FC3DF"))
    for part in parts:
        part["components"].insert(1, dict(SEE_THROUGH))
    return group(name, parts, [x, 0.15, z])


def tree(name, x, z):
    return group(name, [
        shape("Trunk", "Cylinder", [0, 1.1, 0], [0.35, 1.1, 0.35], "#7A5A3C"),
        shape("Crown", "Sphere", [0, 3.0, 0], [2.4, 2.2, 2.4], GRASS),
    ], [x, 0.15, z], pole_collider(0.4, 2.2), "Environment")


def lamp(name, x, z):
    return group(name, [
        shape("Post", "Cylinder", [0, 2.5, 0], [0.18, 2.5, 0.18], "#3A4048"),
        shape("Light", "Sphere", [0, 5.1, 0], [0.6, 0.4, 0.6], "#FFF4C2"),
    ], [x, 0.15, z], pole_collider(0.25, 5.0), "Environment")


def park(inner):
    children = [shape("Lawn", "Box", [0, 0.17, 0], [inner, 0.04, inner], GRASS, GROUND)]
    for i, (tx, tz) in enumerate([(-6, -6), (6, -5), (-5, 7), (7, 6), (0, 0)]):
        children.append(tree("Tree %d" % (i + 1), tx, tz))
    return children


def station(inner):
    """A station square: the hall across the back of the block, its clock tower, and a paved
    square with benches in front."""
    return [
        shape("Square", "Box", [0, 0.17, -3], [inner, 0.04, inner - 6], "#D8CCB4", GROUND),
        solid_box("Station Hall", [0, 4.15, 8.5], [inner, 8, 8], "#B5655A"),
        shape("Station Roof", "Box", [0, 8.6, 8.5], [inner + 1, 0.9, 9], "#4B515B"),
        shape("Station Doors", "Box", [0, 2.2, 4.45], [8, 4, 0.1], "#2B2F36"),
        solid_box("Clock Tower", [-8, 7.15, 8.5], [3.5, 14, 3.5], "#C98B5B"),
        shape("Clock", "Cylinder", [-8, 12.5, 6.7], [2.4, 0.1, 2.4], "#FFF4C2", rot=[90, 0, 0]),
        solid_box("Bench West", [-6, 0.55, -4], [3, 0.8, 0.8], "#7A5A3C"),
        solid_box("Bench East", [6, 0.55, -4], [3, 0.8, 0.8], "#7A5A3C"),
    ]


def fountain(inner):
    """A round plaza with a fountain and four trees at its corners."""
    children = [shape("Plaza", "Box", [0, 0.17, 0], [inner, 0.04, inner], "#E3D7C0", GROUND),
                group("Fountain", [
                    shape("Basin", "Cylinder", [0, 0.45, 0], [7, 0.45, 7], "#A9A294"),
                    shape("Water", "Cylinder", [0, 0.82, 0], [6.2, 0.06, 6.2], "#5FA8D3"),
                    shape("Spout", "Cylinder", [0, 1.8, 0], [0.8, 1.6, 0.8], "#CFC8BA"),
                ], [0, 0.15, 0], pole_collider(3.6, 1.0), "Environment")]
    for i, (tx, tz) in enumerate([(-9, -9), (9, -9), (-9, 9), (9, 9)]):
        children.append(tree("Tree %d" % (i + 1), tx, tz))
    return children


def market(inner, rng):
    """Rows of stalls under striped awnings round an open square."""
    children = [shape("Square", "Box", [0, 0.17, 0], [inner, 0.04, inner], "#D8CCB4", GROUND)]
    awnings = ["#D9534F", "#F5C518", "#5FA8D3", "#8CC63F"]
    n = 0
    for row in (-8.0, 8.0):
        for k in range(4):
            n += 1
            x = -9 + 6 * k
            children.append(group("Stall %d" % n, [
                solid_box("Counter", [0, 0.6, 0], [4, 1.2, 2.2], "#B08D57"),
                shape("Awning", "Box", [0, 2.6, 0], [4.6, 0.25, 3.0], rng.choice(awnings)),
            ], [x, 0.15, row]))
    return children


def hill(inner):
    """A green hill in three steps with a lookout tower on top."""
    return [
        solid_box("Hill Foot", [0, 1.0, 0], [inner, 2.0, inner], "#78B563"),
        solid_box("Hill Middle", [0, 3.0, 0], [inner - 7, 2.0, inner - 7], "#6FAE5B"),
        solid_box("Hill Top", [0, 5.0, 0], [inner - 14, 2.0, inner - 14], "#66A552"),
        solid_box("Lookout", [0, 9.0, 0], [2.5, 6.0, 2.5], "#C9B99B"),
        shape("Lookout Roof", "Cone", [0, 12.8, 0], [3.6, 1.6, 3.6], "#B5655A"),
    ]


def city_block(ix, iz, rng, landmark):
    cx, cz = block_centre(ix, iz)
    name = "Block %d-%d" % (ix, iz)
    children = [solid_box("Pavement", [0, 0.075, 0], [BLOCK, 0.15, BLOCK], PAVEMENT, GROUND),
                shape("Kerb", "Box", [0, 0.07, 0], [BLOCK + 0.5, 0.14, BLOCK + 0.5], KERB, GROUND)]
    inner = BLOCK - 9.0
    if landmark == "park":
        children += park(inner)
    elif landmark == "station":
        children += station(inner)
    elif landmark == "fountain":
        children += fountain(inner)
    elif landmark == "market":
        children += market(inner, rng)
    elif landmark == "hill":
        children += hill(inner)
    else:
        half = inner / 2
        # Two to four buildings share the block's inner square.
        layout = rng.choice(["halves", "quarters", "one"])
        if layout == "one":
            children.append(building("Building", rng, 0, 0, inner, inner, (14, 26)))
        elif layout == "halves":
            children.append(building("Building A", rng, -half / 2 - 0.3, 0, half - 0.6, inner, (9, 22)))
            children.append(building("Building B", rng, half / 2 + 0.3, 0, half - 0.6, inner, (9, 22)))
        else:
            for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
                children.append(building("Building %c" % "ABCD"[i], rng, sx * (half / 2 + 0.3),
                                         sz * (half / 2 + 0.3), half - 0.6, half - 0.6, (6, 16)))
    edge = BLOCK / 2 - 1.6
    for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        children.append(lamp("Lamp %d" % (i + 1), sx * edge, sz * edge))
    return group(name, children, [cx, 0, cz])


def road_lines(cols, rows, river=None):
    """Dashed centre lines along every street between and around the blocks; none on the river."""
    lines = []
    lo_x, hi_x = -PITCH / 2, (cols - 0.5) * PITCH
    lo_z, hi_z = -PITCH / 2, (rows - 0.5) * PITCH
    dash, gap = 4.0, 6.0
    for i in range(cols + 1):
        x = (i - 0.5) * PITCH
        z = lo_z + ROAD_WIDTH
        while z + dash < hi_z - ROAD_WIDTH / 2:
            lines.append(shape("Dash", "Box", [x, 0.012, z + dash / 2], [0.25, 0.02, dash], LINE, GROUND))
            z += dash + gap
    for j in range(rows + 1):
        if j == river:
            continue
        z = (j - 0.5) * PITCH
        x = lo_x + ROAD_WIDTH
        while x + dash < hi_x - ROAD_WIDTH / 2:
            lines.append(shape("Dash", "Box", [x + dash / 2, 0.012, z], [dash, 0.02, 0.25], LINE, GROUND))
            x += dash + gap
    return group("Road Lines", lines)


def boundary(cols, rows, rng):
    """Tall buildings all round, with walls in their gaps: the car stays in town."""
    lo_x, hi_x = -PITCH / 2 - ROAD_WIDTH / 2, (cols - 0.5) * PITCH + ROAD_WIDTH / 2
    lo_z, hi_z = -PITCH / 2 - ROAD_WIDTH / 2, (rows - 0.5) * PITCH + ROAD_WIDTH / 2
    width, depth = hi_x - lo_x, hi_z - lo_z
    mid_x, mid_z = (lo_x + hi_x) / 2, (lo_z + hi_z) / 2
    parts = [
        solid_box("Wall North", [mid_x, 2, hi_z + 1], [width + 4, 4, 2], "#A9A294"),
        solid_box("Wall South", [mid_x, 2, lo_z - 1], [width + 4, 4, 2], "#A9A294"),
        solid_box("Wall East", [hi_x + 1, 2, mid_z], [2, 4, depth + 4], "#A9A294"),
        solid_box("Wall West", [lo_x - 1, 2, mid_z], [2, 4, depth + 4], "#A9A294"),
    ]
    n = 0
    for side in range(4):
        length = width if side < 2 else depth
        count = max(2, int(length // 24))
        for k in range(count):
            t = (k + 0.5) / count
            h = rng.uniform(18, 34)
            if side == 0:
                pos = [lo_x + t * width, h / 2, hi_z + 9]
            elif side == 1:
                pos = [lo_x + t * width, h / 2, lo_z - 9]
            elif side == 2:
                pos = [hi_x + 9, h / 2, lo_z + t * depth]
            else:
                pos = [lo_x - 9, h / 2, lo_z + t * depth]
            n += 1
            parts.append(shape("Tower %d" % n, "Box", pos, [length / count - 2, h, 14], rng.choice(FACADES)))
    return group("Boundary", parts)


def river(cols, line, bridges):
    """Water along one street, from the west edge of town to the east, walled by its banks:
    the car crosses only on the bridges, where the streets meet it."""
    z = (line - 0.5) * PITCH
    lo_x, hi_x = -PITCH / 2 - ROAD_WIDTH / 2, (cols - 0.5) * PITCH + ROAD_WIDTH / 2
    spans = []  # the water's stretches between the bridges
    x = lo_x
    for i in sorted(bridges):
        bx = (i - 0.5) * PITCH
        if bx - ROAD_WIDTH / 2 > x:
            spans.append((x, bx - ROAD_WIDTH / 2))
        x = bx + ROAD_WIDTH / 2
    if x < hi_x:
        spans.append((x, hi_x))
    parts = []
    for n, (a, b) in enumerate(spans):
        parts.append(solid_box("Water %d" % (n + 1), [(a + b) / 2, 0.05, z], [b - a, 0.5, ROAD_WIDTH + 0.5], "#4A90C2"))
        parts.append(shape("Ripples %d" % (n + 1), "Box", [(a + b) / 2, 0.31, z], [b - a - 1, 0.02, ROAD_WIDTH - 3],
                           "#6FB0DA"))
    for i in sorted(bridges):
        bx = (i - 0.5) * PITCH
        parts.append(group("Bridge %d" % i, [
            shape("Deck", "Box", [0, 0.02, 0], [ROAD_WIDTH, 0.06, ROAD_WIDTH + 1], "#8C8577", GROUND),
            solid_box("Rail West", [-ROAD_WIDTH / 2 - 0.2, 0.7, 0], [0.4, 1.1, ROAD_WIDTH + 1], "#D9CBB0"),
            solid_box("Rail East", [ROAD_WIDTH / 2 + 0.2, 0.7, 0], [0.4, 1.1, ROAD_WIDTH + 1], "#D9CBB0"),
        ], [bx, 0, z]))
    return group("River", parts)


def city(town, garage_block):
    cols, rows = town["cols"], town["rows"]
    rng = random.Random(town["seed"])
    size = max(cols, rows) * PITCH + 120
    children = lighting("#6F7D96", "#BCD3EA", 40, 150)
    children.append(underfoot(solid_box("Ground", [(cols - 1) * PITCH / 2, -0.5, (rows - 1) * PITCH / 2],
                                        [size, 1.0, size], ROAD, GROUND)))
    children.append(road_lines(cols, rows, river_line(town)))
    if town["river"]:
        children.append(river(cols, town["river"]["line"], town["river"]["bridges"]))
    # Street crossings, for whatever finds its way by road (the autopilot, the traffic).
    children.append(group("Road Graph", [
        {"name": "Junction", "transform": {"position": [(i - 0.5) * PITCH, 0, (j - 0.5) * PITCH]}}
        for i in range(cols + 1) for j in range(rows + 1) if is_junction(town, i, j)]))
    blocks = []
    for ix in range(cols):
        for iz in range(rows):
            if (ix, iz) == garage_block:
                continue
            blocks.append(city_block(ix, iz, rng, town["landmarks"].get((ix, iz))))
    children.append(group("Blocks", blocks))
    children.append(boundary(cols, rows, rng))
    # The depot's own block: a low building whose open front is where the garage zone sits.
    gx, gz = block_centre(*garage_block)
    children.append(group("Depot", [
        solid_box("Pavement", [0, 0.075, 0], [BLOCK, 0.15, BLOCK], PAVEMENT, GROUND),
        solid_box("Hall", [0, 4.15, 3], [BLOCK - 8, 8, BLOCK - 14], "#F5C518"),
        shape("Hall Roof", "Box", [0, 8.4, 3], [BLOCK - 7, 0.5, BLOCK - 13], ROOF),
        shape("Door", "Box", [0, 2.6, 3 - (BLOCK - 14) / 2 - 0.05], [10, 5, 0.1], "#2B2F36"),
        shape("Sign", "Box", [0, 6.4, 3 - (BLOCK - 14) / 2 - 0.1], [12, 1.6, 0.2], "#1F2A44"),
    ], [gx, 0, gz]))
    prefab = {"name": "Scenery " + town["name"].capitalize(), "children": children}
    return prefab


# ----------------------------------------------------------------------------------------------
# The garage: a hall with bays, desks' corners and an open front towards the street.

# A hall holds five bays; each stand past the fifth widens it by one bay.
BAY = 5.0
HALL_BAYS = 5


def hall_width(stands):
    return 30.0 + BAY * max(0, stands - HALL_BAYS)


def bay_x(i, stands):
    """The centre of the i-th bay along the back wall, the row centred in the hall."""
    return -10.0 - BAY / 2 * max(0, stands - HALL_BAYS) + BAY * i


def garage(stands):
    children = lighting("#5E6A80", "#D6E2EE", 70, 180)
    width, depth, height = hall_width(stands), 40.0, 5.0
    children.append(underfoot(solid_box("Street", [0, -0.5, -depth / 2 - 15], [width + 50, 1.0, 30], ROAD, GROUND)))
    children.append(underfoot(solid_box("Floor", [0, -0.25, 0], [width, 0.5, depth], "#5F6670", GROUND)))
    # Big concrete slabs, every other one a shade lighter, so the floor reads as a floor.
    tile = 5.0
    slabs = []
    for i in range(int(width // tile)):
        for j in range(int(depth // tile)):
            if (i + j) % 2 == 0:
                slabs.append(shape("Slab", "Box", [-width / 2 + (i + 0.5) * tile, 0.004, -depth / 2 + (j + 0.5) * tile],
                                   [tile, 0.008, tile], "#676F7B", GROUND))
    children.append(group("Slabs", slabs))
    children.append(solid_box("Wall Back", [0, height / 2, depth / 2 + 0.5], [width + 2, height, 1], "#D9CBB0"))
    children.append(solid_box("Wall Left", [-width / 2 - 0.5, height / 2, 0], [1, height, depth], "#CBBD9F"))
    children.append(solid_box("Wall Right", [width / 2 + 0.5, height / 2, 0], [1, height, depth], "#CBBD9F"))
    # The front is a low wall with the doorway in it: the camera looks in over it from the street.
    front = -depth / 2 - 0.5
    side = width / 2 - 7.0  # from a side wall to the doorway
    children.append(solid_box("Front Left", [-width / 2 + side / 2, 0.6, front], [side, 1.2, 1], "#CBBD9F"))
    children.append(solid_box("Front Right", [width / 2 - side / 2, 0.6, front], [side, 1.2, 1], "#CBBD9F"))
    children.append(shape("Door Post Left", "Box", [-7.3, 1.6, front], [0.6, 3.2, 1.1], "#F5C518"))
    children.append(shape("Door Post Right", "Box", [7.3, 1.6, front], [0.6, 3.2, 1.1], "#F5C518"))
    # Painted bays for the cars on display (the stands of levels.py stand at z 9), and a walkway.
    bays = []
    count = max(stands, HALL_BAYS)
    for i in range(count + 1):
        x = bay_x(i, count) - BAY / 2
        bays.append(shape("Bay Line %d" % (i + 1), "Box", [x, 0.011, 9], [0.2, 0.02, 9], "#F4F1E8"))
    bays.append(shape("Walkway", "Box", [0, 0.008, -8], [6, 0.016, 22], "#6A7380"))
    bays.append(shape("Walkway Edge Left", "Box", [-3.1, 0.012, -8], [0.2, 0.02, 22], "#F5C518"))
    bays.append(shape("Walkway Edge Right", "Box", [3.1, 0.012, -8], [0.2, 0.02, 22], "#F5C518"))
    children.append(group("Markings", bays))
    # Small furniture that frames the stations' corners.
    children.append(group("Furniture", [
        solid_box("Shelf Back Left", [-width / 2 + 3, 1.2, depth / 2 - 1], [5, 2.4, 1.2], "#6C7A89"),
        solid_box("Shelf Back Right", [width / 2 - 3, 1.2, depth / 2 - 1], [5, 2.4, 1.2], "#6C7A89"),
        solid_box("Tyres", [-width / 2 + 1.5, 0.6, -14], [1.5, 1.2, 1.5], "#2B2F36"),
        solid_box("Oil Drums", [width / 2 - 1.5, 0.7, -14], [1.4, 1.4, 1.4], "#D9534F"),
    ]))
    return {"name": "Scenery Garage", "children": children}


if __name__ == "__main__":
    def write(name, prefab):
        with open("assets/prefabs/%s.json" % name, "w") as out:
            out.write(json.dumps(prefab, indent=1, ensure_ascii=False) + "\n")

    # One hall for the garages of up to five stands, a wider one for each stand more.
    write("env_garage", garage(HALL_BAYS))
    for stands in range(HALL_BAYS + 1, 11):
        write("env_garage_%d" % stands, garage(stands))
    for town in TOWNS:
        write("env_city_%s" % town["name"], city(town, (0, 0)))
