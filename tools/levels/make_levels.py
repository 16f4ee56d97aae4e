#!/usr/bin/env python3
"""Writes the regular level scenes, their materials and their palettes from the compact layouts in
layouts.py.

    python3 tools/levels/make_levels.py          # writes content/scenes/LevelNN_*.json,
                                                 # content/materials/levels/LevelNN_*/ and
                                                 # content/data/palettes/levels/LevelNN_*/
    python3 tools/levels/make_levels.py --check  # exit 1 when a committed file differs

Heights are never written by hand: every enemy, crate, wall and prop is put on the top of the
highest floor under it, and every rocket shooter (which holds its place) gets a small pad of its
own, so that a throw off the pad ends where the guns still reach it.
"""

import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import layouts  # noqa: E402
import boss_layouts  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"

ENEMY_PREFABS = {
    "S": ("Striker", "prefabs/enemies/StrikingEnemy.json"),
    "G": ("Shooter", "prefabs/enemies/ShootingEnemy.json"),
    "W": ("Walker", "prefabs/enemies/RandomWalkingEnemy.json"),
    "R": ("RocketShooter", "prefabs/enemies/RocketShootingEnemy.json"),
    "N": ("Snowman", "prefabs/enemies/SnowmanEnemy.json"),
    "F": ("Fat", "prefabs/enemies/FatEnemy.json"),
    "H": ("Shielded", "prefabs/enemies/ShieldedEnemy.json"),
}
# Prop prefab and how high its origin sits above the floor it stands on.
PROP_PREFABS = {
    "B": ("prefabs/enemies/props/ExplosiveBarrel.json", 0.72),
    "T": ("prefabs/enemies/props/TelekinesisBox.json", 0.4),
    "U": ("prefabs/enemies/props/BurningDecoration.json", 0.0),
    "K": ("prefabs/enemies/props/SparkingDecoration.json", 0.0),
    "I": ("prefabs/enemies/props/Inflatable.json", 0.5),
}
POINT_MARKER = "prefabs/player/materials/Point.json"
# A pad under a shooter that holds its place: small enough that every corner stays in reach.
PAD_SIZE = 2.4
PAD_HEIGHT = 0.3
# How far inside a floor's edge something must stand to count as standing on it.
EDGE_MARGIN = 0.45


def r(value):
    """Rounds for stable, readable output."""
    value = round(float(value), 3)
    return int(value) if value == int(value) else value


def vec(*values):
    return [r(v) for v in values]


# What is wrong with the layouts; nothing is written while it is not empty.
PROBLEMS = []


class Floors:
    def __init__(self):
        self.boxes = []  # (x0, x1, z0, z1, top)

    def add(self, x, z, w, d, top):
        self.boxes.append((x - w / 2, x + w / 2, z - d / 2, z + d / 2, top))

    def top_at(self, x, z, what):
        tops = [b[4] for b in self.boxes if b[0] + EDGE_MARGIN <= x <= b[1] - EDGE_MARGIN and b[2] + EDGE_MARGIN <= z <= b[3] - EDGE_MARGIN]
        if not tops:
            PROBLEMS.append(f"{what} at {x}, {z} stands over no floor")
            return 0.0
        return max(tops)


class Solids:
    """What stands in the way above the floors: walls, crates, and the sides of raised floors."""

    def __init__(self):
        self.boxes = []  # (x0, x1, z0, z1, y0, y1, name)

    def add(self, x, z, w, d, y0, y1, name):
        self.boxes.append((x - w / 2, x + w / 2, z - d / 2, z + d / 2, y0, y1, name))

    def blocking(self, x, z, feet, radius):
        for x0, x1, z0, z1, y0, y1, name in self.boxes:
            if y1 > feet + 0.05 and y0 < feet + 1.8 and x0 - radius < x < x1 + radius and z0 - radius < z < z1 + radius:
                return name
        return None

    def check(self, x, z, feet, what, radius=0.4):
        name = self.blocking(x, z, feet, radius)
        if name is not None:
            PROBLEMS.append(f"{what} at {x}, {z} stands inside {name}")


def material_dir(name):
    return f"materials/levels/{name}"


def box(name, position, scale, material, ground=False):
    obj = {"name": name, "position": vec(*position), "scale": vec(*scale)}
    if ground:
        obj["layer"] = "Ground"
    obj["components"] = [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "Box", "materials": [material]}]
    return obj


def write_materials(level, check, changed):
    theme = level["theme"]
    folder = CONTENT / material_dir(level["name"])
    files = {
        "Ground.json": {"asset": "Material", "shader": "Standard", "color": vec(*theme["ground"], 1)},
        "WallA.json": {"asset": "Material", "shader": "Standard", "color": vec(*theme["wallA"], 1)},
        "WallB.json": {"asset": "Material", "shader": "Standard", "color": vec(*theme["wallB"], 1)},
        "CubeA.json": {"asset": "Material", "shader": "Standard", "color": vec(*theme["cubeA"], 1)},
        "CubeB.json": {"asset": "Material", "shader": "Standard", "color": vec(*theme["cubeB"], 1)},
        "Sky.json": {"asset": "Material", "shader": "Skybox/Gradient", "color": vec(*theme["skyTop"], 1),
                     "colors": [{"name": "_GroundColor", "value": vec(*theme["skyHorizon"], 1)}]},
    }
    # The level's palettes, in the order the palette changer takes them: its own day, then dusk
    # and night over the same materials. Three, as in every level, so that a stored palette index
    # means the same in each.
    for variant, (sky_top, sky_horizon, fog, ambient_sky, ambient_ground) in palette_variants(theme).items():
        sky = f"Sky{variant}.json" if variant != "Day" else "Sky.json"
        if variant != "Day":
            emit(folder / sky, {"asset": "Material", "shader": "Skybox/Gradient", "color": vec(*sky_top, 1),
                                "colors": [{"name": "_GroundColor", "value": vec(*sky_horizon, 1)}]}, check, changed)
        mats = material_dir(level["name"])
        emit(CONTENT / palette_path(level["name"], variant),
             {"asset": "LevelPalette", "fogColor": vec(*fog, 1), "ambientSkyColor": vec(*ambient_sky, 1),
              "ambientGroundColor": vec(*ambient_ground, 1), "sky": f"{mats}/{sky}", "ground": f"{mats}/Ground.json",
              "cube": [f"{mats}/CubeA.json", f"{mats}/CubeB.json"], "walls": [f"{mats}/WallA.json", f"{mats}/WallB.json"]},
             check, changed)
    for file, data in files.items():
        emit(folder / file, data, check, changed)


PALETTE_VARIANTS = ("Day", "Dusk", "Night")


def palette_path(level_name, variant):
    return f"data/palettes/levels/{level_name}/{variant}.json"


def mix(a, b, t):
    return [x + (y - x) * t for x, y in zip(a, b)]


def scale(a, k):
    return [x * k for x in a]


def palette_variants(theme):
    """Sky top, sky horizon, fog, ambient sky and ambient ground of each palette of a level."""
    day = (theme["skyTop"], theme["skyHorizon"], theme["fog"], theme["ambientSky"], theme["ambientGround"])
    dusk_light = (1.0, 0.6, 0.4)
    dusk = (mix(theme["skyTop"], (0.35, 0.3, 0.55), 0.5), mix(theme["skyHorizon"], dusk_light, 0.5), mix(theme["fog"], dusk_light, 0.4),
            mix(theme["ambientSky"], (0.55, 0.42, 0.4), 0.4), theme["ambientGround"])
    night = ((0.06, 0.08, 0.2), mix(scale(theme["skyHorizon"], 0.4), (0.3, 0.25, 0.45), 0.5), mix(scale(theme["fog"], 0.35), (0.05, 0.06, 0.15), 0.5),
             mix(scale(theme["ambientSky"], 0.7), (0.2, 0.22, 0.35), 0.3), scale(theme["ambientGround"], 0.7))
    return {"Day": day, "Dusk": dusk, "Night": night}


def build_scene(level):
    name = level["name"]
    theme = level["theme"]
    mats = material_dir(name)
    floors = Floors()

    ground_children = []
    for i, f in enumerate(level["floors"]):
        x, z, w, d = f["x"], f["z"], f["w"], f["d"]
        top, thick = f.get("top", 0.0), f.get("t", 1.0)
        floors.add(x, z, w, d, top)
        ground_children.append(box(f.get("name", f"Floor{i + 1}"), (x, top - thick / 2, z), (w, thick, d), f"{mats}/Ground.json", ground=True))

    # Pads first: they change the floor under the shooters that stand on them.
    points = level["route"]
    pads = []
    for p_index, p in enumerate(points):
        for e_index, e in enumerate(p.get("enemies", [])):
            if e[0] != "R":
                continue
            wx, wz = p["x"] + e[1], p["z"] + e[2]
            base = floors.top_at(wx, wz, f"{name}: the pad of {p['name']}'s rocket shooter")
            pads.append((f"Pad{p_index + 1}_{e_index + 1}", wx, wz, base + PAD_HEIGHT))
    for pad_name, wx, wz, top in pads:
        floors.add(wx, wz, PAD_SIZE, PAD_SIZE, top)
        ground_children.append(box(pad_name, (wx, top - PAD_HEIGHT / 2, wz), (PAD_SIZE, PAD_HEIGHT, PAD_SIZE), f"{mats}/Ground.json", ground=True))

    solids = Solids()
    for x0, x1, z0, z1, top in floors.boxes:
        solids.add((x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0, top - 100.0, top, "a floor's side")

    decor_children = []
    for i, wdef in enumerate(level["decor"]):
        x, z, w, d, h = wdef["x"], wdef["z"], wdef["w"], wdef["d"], wdef["h"]
        base = wdef["base"] if "base" in wdef else floors.top_at(x, z, f"{name}: decor {wdef.get('name', i)}")
        material = f"{mats}/Wall{wdef.get('m', 'A')}.json"
        solids.add(x, z, w, d, base, base + h, wdef.get("name", f"Wall{i + 1}"))
        decor_children.append(box(wdef.get("name", f"Wall{i + 1}"), (x, base + h / 2, z), (w, h, d), material))

    cube_children = []
    for i, c in enumerate(level["crates"]):
        x, z, s = c["x"], c["z"], c.get("s", 1.2)
        sy = c.get("sy", s)
        base = floors.top_at(x, z, f"{name}: crate {i + 1}") + c.get("stack", 0) * s
        cube = {"name": c.get("name", f"Crate{i + 1}"), "position": vec(x, base + sy / 2, z)}
        if c.get("rot"):
            cube["rotation"] = vec(0, c["rot"], 0)
        size = vec(c.get("sx", s), sy, c.get("sz", s))
        # A turned crate blocks the circle around it.
        reach = max(size[0], size[2]) * (1.42 if c.get("rot") else 1.0)
        solids.add(x, z, reach if c.get("rot") else size[0], reach if c.get("rot") else size[2], base, base + sy, cube["name"])
        cube["components"] = [{"type": "BoxCollider", "size": size}]
        cube["children"] = [{"name": "Mesh", "scale": size, "components": [
            {"type": "MeshRenderer", "mesh": "Box", "materials": [f"{mats}/CubeA.json", f"{mats}/CubeB.json"]}]}]
        cube_children.append(cube)

    route_children = []
    refs = []
    for p_index, p in enumerate(points):
        pid = f"p{p_index + 1}"
        refs.append({"ref": pid})
        py = floors.top_at(p["x"], p["z"], f"{name}: point {p['name']}")
        solids.check(p["x"], p["z"], py, f"{name}: point {p['name']}")
        if p_index > 0:
            before = points[p_index - 1]
            before_y = floors.top_at(before["x"], before["z"], f"{name}: point {before['name']}")
            if py - before_y > 0.6 and not before.get("jump"):
                PROBLEMS.append(f"{name}: {p['name']} is {py - before_y:.1f} m up from {before['name']}: a jump leads there")
            feet = max(py, before_y)
            for step in range(1, 20):
                t = step / 20
                sx, sz = before["x"] + (p["x"] - before["x"]) * t, before["z"] + (p["z"] - before["z"]) * t
                if solids.blocking(sx, sz, feet, 0.3) is not None:
                    solids.check(sx, sz, feet, f"{name}: the way to {p['name']}", radius=0.3)
                    break
        last = p_index == len(points) - 1
        control = {"type": "ControlPoint", "moveTypeToNextPoint": "Jump" if p.get("jump") else "Move", "playerPosition": {"ref": pid + "Place"}}
        components = [{"type": "BoxCollider", "isTrigger": True, "size": [1.6, 3, 1.6], "center": [0, 1.5, 0]}, control]
        if last:
            components.append({"type": "Finish"})
        children = [
            {"name": "PlayerPosition", "id": pid + "Place"},
            {"name": "Marker", "position": [0, 0.02, 0], "scale": [1.6, 0.02, 1.6],
             "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "materials": [POINT_MARKER]}]},
        ]
        for e_index, e in enumerate(p.get("enemies", [])):
            kind, dx, dz = e
            label, prefab = ENEMY_PREFABS[kind]
            wx, wz = p["x"] + dx, p["z"] + dz
            wy = floors.top_at(wx, wz, f"{name}: {p['name']}'s {label}")
            solids.check(wx, wz, wy, f"{name}: {p['name']}'s {label}")
            children.append({"prefab": prefab, "name": f"{label}{e_index + 1}", "position": vec(dx, wy - py, dz), "rotation": [0, 180, 0]})
        route_children.append({"name": p["name"], "id": pid, "layer": 2, "position": vec(p["x"], py, p["z"]), "components": components, "children": children})

    prop_children = []
    for kind, x, z in level["props"]:
        prefab, lift = PROP_PREFABS[kind]
        top = floors.top_at(x, z, f"{name}: prop {kind}")
        solids.check(x, z, top, f"{name}: prop {kind}", radius=0.3)
        prop_children.append({"prefab": prefab, "position": vec(x, top + lift, z)})
    for x, z in layouts.PINE_TREES.get(name, []):
        top = floors.top_at(x, z, f"{name}: pine tree")
        solids.check(x, z, top, f"{name}: pine tree", radius=0.3)
        prop_children.append({"prefab": "prefabs/level/PineTreeLights.json", "position": vec(x, top, z)})

    objects = [
        {"prefab": "prefabs/level/LevelServices.json"},
        {"name": "Sun", "rotation": vec(*theme["sunRotation"], 0),
         "components": [{"type": "Light", "lightType": "Directional", "intensity": r(theme.get("sunIntensity", 1)), "color": vec(*theme["sun"], 1)}]},
        {"name": "Environment", "components": [{"type": "RenderSettings", "fog": True, "fogColor": vec(*theme["fog"], 1), "fogDensity": r(theme["fogDensity"]),
                                                  "skybox": f"{mats}/Sky.json", "ambientSkyColor": vec(*theme["ambientSky"], 1),
                                                  "ambientGroundColor": vec(*theme["ambientGround"], 1)}]},
        {"name": "LevelPaletteChanger", "components": [{"type": "LevelPaletteChanger", "changePaletteLevelStep": 3,
                                                          "palettes": [palette_path(name, v) for v in PALETTE_VARIANTS]}]},
        {"name": "LevelGround", "children": ground_children},
        {"name": "LevelDecor", "children": decor_children},
        {"name": "LevelCubes", "children": cube_children},
        {"prefab": "prefabs/player/PlayerRig.json", "overrides": [{"type": "Player", "fields": {"controlPoints": refs}}]},
        {"name": "Route", "children": route_children},
        {"name": "Props", "children": prop_children},
        chest_key(points, floors),
        {"prefab": "prefabs/ui/LevelUISwitch.json"},
    ]
    return {"objects": objects}


def chest_key(points, floors):
    key = layouts.CHEST_KEY
    p = points[key["point"]]
    top = floors.top_at(p["x"], p["z"], f"chest key at {p['name']}")
    return {"prefab": key["prefab"], "name": "ChestKey", "position": vec(p["x"], top + key["lift"], p["z"])}


def check_level(level):
    name = level["name"]
    if "oss" in name.lower():
        raise SystemExit(f"{name}: a regular level's name must not read as a boss level")
    points = level["route"]
    if not 3 <= len(points) <= 7:
        raise SystemExit(f"{name}: {len(points)} control points; a level has 3 to 7")
    if points[-1].get("enemies") or points[-1].get("jump"):
        raise SystemExit(f"{name}: the route ends on an empty point that leads nowhere")
    if not any(p.get("jump") for p in points):
        raise SystemExit(f"{name}: no jump on the route")
    if not level["props"]:
        raise SystemExit(f"{name}: no props")


def emit(path, data, check, changed):
    text = json.dumps(data, indent=1) + "\n"
    if path.exists() and path.read_text() == text:
        return
    changed.append(path)
    if not check:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def main():
    check = "--check" in sys.argv[1:]
    changed = []
    scenes = []
    for level in layouts.LEVELS:
        check_level(level)
        scenes.append((level, build_scene(level)))
    # Boss levels: the regular build, then the boss's own part of the route.
    ENEMY_PREFABS.update(boss_layouts.ENEMY_PREFABS)
    services = json.loads((CONTENT / "prefabs/level/LevelServices.json").read_text())
    pools = next(c["pools"] for c in services["object"]["components"] if c["type"] == "ObjectPooler")
    for level in boss_layouts.LEVELS:
        boss_layouts.check_level(level)
        scene = build_scene(level)
        boss_layouts.finish_scene(level, scene, pools)
        scenes.append((level, scene))
    if PROBLEMS:
        print("\n".join(PROBLEMS), file=sys.stderr)
        return 1
    for level, scene in scenes:
        emit(CONTENT / "scenes" / f"{level['name']}.json", scene, check, changed)
        write_materials(level, check, changed)
    for path in changed:
        print(("differs: " if check else "wrote: ") + str(path.relative_to(ROOT)))
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
