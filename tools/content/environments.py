# Writes the scenery templates of the levels: assets/prefabs/env_garage.json and
# assets/prefabs/env_city_<name>.json. Run from the repository root. The level templates place
# these and put the stations, cars, customers and traffic on the slots they leave.
import json
import random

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


def city_block(ix, iz, rng, park):
    cx, cz = block_centre(ix, iz)
    name = "Block %d-%d" % (ix, iz)
    children = [solid_box("Pavement", [0, 0.075, 0], [BLOCK, 0.15, BLOCK], PAVEMENT, GROUND),
                shape("Kerb", "Box", [0, 0.07, 0], [BLOCK + 0.5, 0.14, BLOCK + 0.5], KERB, GROUND)]
    inner = BLOCK - 9.0
    if park:
        children.append(shape("Lawn", "Box", [0, 0.17, 0], [inner, 0.04, inner], GRASS, GROUND))
        for i, (tx, tz) in enumerate([(-6, -6), (6, -5), (-5, 7), (7, 6), (0, 0)]):
            children.append(tree("Tree %d" % (i + 1), tx, tz))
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


def road_lines(cols, rows):
    """Dashed centre lines along every street between and around the blocks."""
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


def city(name, cols, rows, parks, seed, garage_block):
    rng = random.Random(seed)
    size = max(cols, rows) * PITCH + 120
    children = lighting("#6F7D96", "#BCD3EA", 40, 150)
    children.append(solid_box("Ground", [(cols - 1) * PITCH / 2, -0.5, (rows - 1) * PITCH / 2],
                              [size, 1.0, size], ROAD, GROUND))
    children.append(road_lines(cols, rows))
    # Street crossings, for whatever finds its way by road (the autopilot).
    children.append(group("Road Graph", [
        {"name": "Junction", "transform": {"position": [(i - 0.5) * PITCH, 0, (j - 0.5) * PITCH]}}
        for i in range(cols + 1) for j in range(rows + 1)]))
    blocks = []
    for ix in range(cols):
        for iz in range(rows):
            if (ix, iz) == garage_block:
                continue
            blocks.append(city_block(ix, iz, rng, (ix, iz) in parks))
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
    prefab = {"name": "Scenery " + name, "children": children}
    return prefab


# ----------------------------------------------------------------------------------------------
# The garage: a hall with bays, desks' corners and an open front towards the street.

def garage():
    children = lighting("#5E6A80", "#D6E2EE", 70, 180)
    width, depth, height = 30.0, 40.0, 5.0
    children.append(solid_box("Street", [0, -0.5, -depth / 2 - 15], [80, 1.0, 30], ROAD, GROUND))
    children.append(solid_box("Floor", [0, -0.25, 0], [width, 0.5, depth], "#5F6670", GROUND))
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
    children.append(solid_box("Front Left", [-width / 2 + 4, 0.6, front], [8, 1.2, 1], "#CBBD9F"))
    children.append(solid_box("Front Right", [width / 2 - 4, 0.6, front], [8, 1.2, 1], "#CBBD9F"))
    children.append(shape("Door Post Left", "Box", [-7.3, 1.6, front], [0.6, 3.2, 1.1], "#F5C518"))
    children.append(shape("Door Post Right", "Box", [7.3, 1.6, front], [0.6, 3.2, 1.1], "#F5C518"))
    # Painted bays for the cars on display (the stands of levels.py stand at z 9), and a walkway.
    bays = []
    for i in range(5):
        x = -10 + i * 5
        bays.append(shape("Bay Line %d" % (i + 1), "Box", [x - 2.5, 0.011, 9], [0.2, 0.02, 9], "#F4F1E8"))
    bays.append(shape("Bay Line 6", "Box", [15 - 2.5, 0.011, 9], [0.2, 0.02, 9], "#F4F1E8"))
    bays.append(shape("Walkway", "Box", [0, 0.008, -8], [6, 0.016, 22], "#6A7380"))
    bays.append(shape("Walkway Edge Left", "Box", [-3.1, 0.012, -8], [0.2, 0.02, 22], "#F5C518"))
    bays.append(shape("Walkway Edge Right", "Box", [3.1, 0.012, -8], [0.2, 0.02, 22], "#F5C518"))
    children.append(group("Markings", bays))
    # Small furniture that frames the stations' corners.
    children.append(group("Furniture", [
        solid_box("Shelf Back Left", [-12, 1.2, depth / 2 - 1], [5, 2.4, 1.2], "#6C7A89"),
        solid_box("Shelf Back Right", [12, 1.2, depth / 2 - 1], [5, 2.4, 1.2], "#6C7A89"),
        solid_box("Tyres", [-13.5, 0.6, -14], [1.5, 1.2, 1.5], "#2B2F36"),
        solid_box("Oil Drums", [13.5, 0.7, -14], [1.4, 1.4, 1.4], "#D9534F"),
    ]))
    return {"name": "Scenery Garage", "children": children}


if __name__ == "__main__":
    def write(name, prefab):
        with open("assets/prefabs/%s.json" % name, "w") as out:
            out.write(json.dumps(prefab, indent=1, ensure_ascii=False) + "\n")

    write("env_garage", garage())
    write("env_city_tutorial", city("Tutorial", 2, 2, {(1, 1)}, 7, (0, 0)))
    write("env_city_1", city("1", 3, 3, {(2, 2)}, 11, (0, 0)))
    write("env_city_2", city("2", 4, 3, {(1, 2), (3, 0)}, 23, (0, 0)))
    write("env_city_3", city("3", 4, 4, {(2, 1), (0, 3)}, 37, (0, 0)))
