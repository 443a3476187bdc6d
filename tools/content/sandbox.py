# Writes assets/prefabs/sandbox.json, the engine sandbox: run from the repository root.
import json
def box(name, pos, scale, color, layer="Environment", collider=True, extra=None, rot=None):
    o = {"name": name, "layer": layer, "transform": {"position": pos, "scale": scale},
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": color}]}
    if rot: o["transform"]["rotation"] = rot
    if collider: o["components"].append({"type": "BoxCollider", "size": [1, 1, 1]})
    if extra: o["components"] += extra
    return o
def wheel(name, x, z):
    return {"name": name, "transform": {"position": [x, -0.15, z]},
            "components": [{"type": "WheelCollider", "radius": 0.36, "suspensionDistance": 0.25,
                            "spring": 30000, "damper": 3000, "frictionSlip": 1.6}],
            "children": [{"name": "Tyre", "transform": {"rotation": [0, 0, 90], "scale": [0.72, 0.26, 0.72]},
                          "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": "#1f2226"}]}]}
car = {"name": "Car", "layer": "Vehicle", "transform": {"position": [0, 0.75, -6]},
       "components": [
           {"type": "Rigidbody", "mass": 1200, "drag": 0.05, "angularDrag": 0.5, "centreOfMass": [0, -0.35, 0]},
           {"type": "BoxCollider", "size": [1.8, 0.7, 4.0]},
           {"type": "SandboxCar", "motorTorque": 700, "brakeTorque": 2000, "maxSteerAngle": 30}],
       "children": [
           {"name": "Body", "transform": {"scale": [1.8, 0.55, 4.0]},
            "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#f5c518"}]},
           {"name": "Cabin", "transform": {"position": [0, 0.5, -0.3], "scale": [1.6, 0.5, 2.0]},
            "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#2b2f36"}]},
           {"name": "Sign", "transform": {"position": [0, 0.85, -0.3], "scale": [0.6, 0.2, 0.3]},
            "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#fff4c2"}]},
           {"name": "Bumper", "transform": {"position": [0, -0.15, 2.02], "scale": [1.84, 0.2, 0.12]},
            "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#d8dde3"}]},
           wheel("WheelFL", -0.85, 1.3), wheel("WheelFR", 0.85, 1.3),
           wheel("WheelRL", -0.85, -1.3), wheel("WheelRR", 0.85, -1.3)]}
walker = {"name": "Walker", "layer": "Player", "tag": "Player", "transform": {"position": [-7, 0.05, -6]},
          "components": [{"type": "CharacterController", "radius": 0.35, "height": 1.8, "centre": [0, 0.9, 0]},
                         {"type": "SandboxWalker", "speed": 2.5}],
          "children": [
              {"name": "Torso", "transform": {"position": [0, 1.0, 0], "scale": [0.6, 0.7, 0.35]},
               "components": [{"type": "MeshRenderer", "mesh": "Capsule", "color": "#3f7fd9"}]},
              {"name": "Head", "transform": {"position": [0, 1.6, 0], "scale": [0.36, 0.36, 0.36]},
               "components": [{"type": "MeshRenderer", "mesh": "Sphere", "color": "#f0c8a0"}]},
              {"name": "Legs", "transform": {"position": [0, 0.4, 0], "scale": [0.45, 0.4, 0.3]},
               "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#2c3440"}]}]}
trigger = {"name": "Gate", "layer": "Trigger", "transform": {"position": [0, 1, 3], "scale": [5, 2, 1.5]},
           "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#4cd96440", "transparent": True},
                          {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": True},
                          {"type": "SandboxTriggerLog"}]}
loose = []
colors = ["#e8833a", "#2bb3a3", "#e05a6b", "#8f6fd9", "#f2f2f2"]
spots = [[5, 0.5, 1], [5.2, 1.5, 1.1], [-5, 0.5, 5], [6, 0.5, 8], [-4, 0.5, -2], [3, 0.5, 12]]
for i, p in enumerate(spots):
    loose.append(box("Crate %d" % (i + 1), p, [1, 1, 1], colors[i % len(colors)], layer="Prop",
                     extra=[{"type": "Rigidbody", "mass": 40, "drag": 0.1, "angularDrag": 0.2}]))
walls = [box("Wall North", [0, 1.5, 15.5], [32, 3, 1], "#d9cbb0"),
         box("Wall South", [0, 1.5, -15.5], [32, 3, 1], "#d9cbb0"),
         box("Wall East", [15.5, 1.5, 0], [1, 3, 30], "#cbbd9f"),
         box("Wall West", [-15.5, 1.5, 0], [1, 3, 30], "#cbbd9f")]
stripes = [{"name": "Stripe %d" % i, "layer": "Environment",
            "transform": {"position": [0, 0.011, -12 + i * 4], "scale": [0.25, 0.02, 2]},
            "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#f4f1e8"}]} for i in range(7)]

def rect(anchorMin, anchorMax, pos, size, pivot=None):
    r = {"type": "RectTransform", "anchorMin": anchorMin, "anchorMax": anchorMax,
         "anchoredPosition": pos, "sizeDelta": size}
    if pivot: r["pivot"] = pivot
    return r
def label(name, text, size, colour="#FFFFFF", h="Center", anchors=([0, 0], [1, 1]), inset=[0, 0]):
    return {"name": name, "components": [rect(anchors[0], anchors[1], [0, 0], inset),
                                         {"type": "Label", "text": text, "fontSize": size, "color": colour,
                                          "horizontal": h, "vertical": "Middle"}]}
hud = {"name": "Hud", "components": [{"type": "Canvas", "sortOrder": 0}], "children": [
    {"name": "Status", "components": [
        rect([0.5, 1], [0.5, 1], [0, -36], [664, 190], pivot=[0.5, 1]),
        {"type": "Image", "sprite": "rounded", "imageType": "Sliced", "color": "#1F2A44E0"}],
     "children": [
        label("Message", "Coins 250 <sprite name=cash>\n<color=#FF6B5E>⾦币不⾜</color>  <color=#FFC93C>燃料耗尽</color>",
              44, inset=[-40, -30])]},
    {"name": "Speed", "components": [
        rect([0.5, 1], [0.5, 1], [0, -250], [560, 44], pivot=[0.5, 1]),
        {"type": "Image", "sprite": "pill", "imageType": "Sliced", "color": "#1F2A44C0"}],
     "children": [
        {"name": "Fill", "components": [
            rect([0, 0], [1, 1], [0, 0], [-12, -12]),
            {"type": "Image", "sprite": "white", "imageType": "Filled", "fillMethod": "Horizontal",
             "fillAmount": 0.0, "color": "#3CCB7F"}]},
        label("Caption", "SPEED", 26)],
     "components_extra": True},
    {"name": "Watch", "components": [
        rect([0.5, 0], [0.5, 0], [0, 150], [460, 116]),
        {"type": "Image", "sprite": "pill", "imageType": "Sliced", "color": "#FF9F1C"},
        {"type": "AdRequestButton", "kind": "Rewarded"}],
     "children": [label("Caption", "Watch an advert", 40, colour="#1F2A44")]},
    {"name": "SpeedBar", "components": [
        {"type": "SandboxSpeedBar", "body": "/Car", "fill": "../Speed/Fill", "fullSpeed": 18}]},
]}
for child in hud["children"]:
    child.pop("components_extra", None)
hidden = {"name": "Hidden", "components": [{"type": "Canvas", "sortOrder": 5, "enabled": False}], "children": [
    {"name": "Cover", "components": [rect([0, 0], [1, 1], [0, 0], [0, 0]),
                                     {"type": "Image", "sprite": "white", "color": "#FF00FF"}]}]}
sandbox = {
    "name": "Sandbox",
    "children": [
        {"name": "Settings", "components": [
            {"type": "RenderSettings", "ambient": "#6f7d96",
             "fog": {"enabled": True, "color": "#bcd3ea", "start": 18, "end": 60}}]},
        {"name": "Sun", "transform": {"rotation": [50, -35, 0]},
         "components": [{"type": "DirectionalLight", "color": "#fff3de", "intensity": 1.1}]},
        {"name": "Camera", "transform": {"position": [0, 7, -16]},
         "components": [{"type": "Camera", "fieldOfView": 55, "clearColor": "#bcd3ea", "farPlane": 200},
                        {"type": "SandboxFollowCamera", "target": "../Car", "offset": [0, 6, -10], "smoothing": 3}]},
        box("Floor", [0, -0.1, 0], [32, 0.2, 32], "#5b6470"),
    ] + stripes + walls + [trigger, car, walker] + loose + [hud, hidden],
}
open("assets/prefabs/sandbox.json", "w").write(json.dumps(sandbox, indent=1) + "\n")
