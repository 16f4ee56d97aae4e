"""Compact layouts of the generated boss levels, in the notation of layouts.py.

Two kinds:
- a grounded-boss level: a regular route whose last fighting point holds one big striker named
  "Boss_..." (kind letter X). Its scene name holds lower-case "boss", which is what shows the boss
  health bar and the boss block on the level road.
- a robot-boss level: the route ends on the point that holds the robot; the robot's own finish
  trigger wins the level, so there is no empty finish point after it. The name holds "Boss" but
  never lower-case "boss": the robot's own health never drops, so a boss bar would stand full.
"""

from layouts import crate, floor, level, point, props, side_walls, theme, wall

# Kinds only boss levels use, in the form of make_levels.ENEMY_PREFABS.
ENEMY_PREFABS = {
    "X": ("Boss_Brute", "prefabs/bosses/GroundBoss.json"),
}

ROBOTS = {
    "Sumo": ("Robot_Sumo", "prefabs/bosses/RobotSumo.json"),
    "Cupid": ("Robot_Cupid", "prefabs/bosses/RobotCupid.json"),
}
# How far beyond its point the robot stands, facing the player.
ROBOT_DISTANCE = 22
ROBOT_POOL = "data/pools/Robot_Breakable.json"


def robot_level(name, theme_, floors, decor, crates, route, props_, robot):
    out = level(name, theme_, floors, decor, crates, route, props_)
    out["robot"] = robot
    return out


def boss_level(name, theme_, floors, decor, crates, route, props_):
    out = level(name, theme_, floors, decor, crates, route, props_)
    out["boss"] = True
    return out


LEVELS = [
    # A walled foundry yard; the brute waits by the furnace at the far end.
    boss_level("Level08_boss_Foundry",
               theme((0.5, 0.46, 0.44), (0.42, 0.3, 0.26), (0.3, 0.3, 0.34), (0.9, 0.45, 0.15), (0.3, 0.32, 0.38),
                     (0.36, 0.3, 0.34), (0.95, 0.6, 0.35), (0.6, 0.48, 0.42), 0.02, (1, 0.78, 0.55), (35, 20),
                     (0.5, 0.42, 0.4), (0.28, 0.2, 0.16)),
               [floor("Yard", 0, 36, 24, 80), floor("Furnace deck", 0, 64, 20, 16, top=1.2)],
               side_walls(12, -2, 76, 5) + [wall("Chimney", -8, 20, 3, 3, 8), wall("Ingots", 8, 30, 3, 5, 1.2, "B"),
                                            wall("Furnace", 0, 75, 10, 2, 5, "B", base=1.2)],
               [crate(-5, 14, 1.2), crate(5, 40, 1.2, rot=20), crate(-7, 58, 1.2)],
               [point("Gate", 0, 6, "S-2:9 S2:10 G0:16"),
                point("Casting", 0, 22, "G-4:12 S2:9 F0:14"),
                point("Deck", 0, 40, "S-3:9 G3:12 R-5:11", jump=True),
                point("Furnace", 0, 58, "X0:10"),
                point("Finish", 0, 66)],
               props("B-3:12 T4:16 K-10:30 U9:44 B-3:48 I6:62")),

    # Robot at the harbour end of a stormy breakwater: the cupid robot.
    robot_level("Level12_RobotBossCupid",
                theme((0.85, 0.85, 0.9), (0.3, 0.34, 0.44), (0.6, 0.3, 0.4), (0.9, 0.5, 0.6), (0.3, 0.5, 0.7),
                      (0.3, 0.38, 0.55), (0.85, 0.75, 0.85), (0.62, 0.62, 0.7), 0.018, (1, 0.9, 0.95), (40, -30),
                      (0.48, 0.48, 0.56), (0.24, 0.22, 0.28)),
                [floor("Breakwater", 0, 40, 26, 92)],
                [wall("Sea", 0, 40, 80, 120, 0.4, "A", base=-3), wall("Bollards", -12, 20, 0.6, 30, 0.6, "B"),
                 wall("Beacon", 11, 12, 1.5, 1.5, 5, "B"), wall("Breaker", 0, 86.5, 26, 1, 3, base=0)],
                [crate(-6, 16, 1.2), crate(6, 26, 1.2, rot=30), crate(-5, 44, 1.4), crate(-5, 44, 1.0, stack=1.4)],
                [point("Slip", 0, 6, "S-2:9 S2:9 G0:16"),
                 point("Moorings", -2, 20, "G-5:12 S1:9 H3:12", jump=True),
                 point("Robot quay", 0, 40)],
                props("B3:14 T-4:30 K9:34 I5:52"), robot="Cupid"),

    # A frozen mine mouth; the brute comes out of the tunnel.
    boss_level("Level16_boss_Mine",
               theme((0.86, 0.88, 0.9), (0.36, 0.34, 0.38), (0.5, 0.44, 0.38), (0.3, 0.55, 0.85), (0.9, 0.6, 0.2),
                     (0.5, 0.62, 0.82), (0.9, 0.92, 0.98), (0.82, 0.85, 0.9), 0.02, (0.95, 0.95, 1.0), (30, 45),
                     (0.56, 0.6, 0.68), (0.36, 0.36, 0.4)),
               [floor("Snow bank", 0, 24, 26, 54), floor("Spoil heap", 0, 62, 22, 22, top=1.5)],
               side_walls(13, -2, 76, 6) + [wall("Headframe", -8, 16, 3, 3, 9, "B"), wall("Cart", 7, 30, 2, 3, 1.4),
                                            wall("Tunnel", 0, 75, 14, 2, 6, "B", base=1.5)],
               [crate(5, 12, 1.2), crate(-6, 34, 1.2, rot=15), crate(6, 56, 1.2)],
               [point("Track", 0, 6, "N-3:9 S2:9 G0:16"),
                point("Headframe", -1, 22, "H-2:9 G4:12 F0:14"),
                point("Spoil", 0, 38, "S-3:9 S3:9 R-6:14", jump=True),
                point("Tunnel", 0, 58, "X0:10"),
                point("Finish", 0, 66)],
               props("T-4:12 B4:20 U-10:28 K9:42 B-3:46 I5:66")),
]


def check_level(lvl):
    name = lvl["name"]
    points = lvl["route"]
    if not 3 <= len(points) <= 7:
        raise SystemExit(f"{name}: {len(points)} control points; a level has 3 to 7")
    if not any(p.get("jump") for p in points):
        raise SystemExit(f"{name}: no jump on the route")
    if lvl.get("robot"):
        if "oss" not in name or "boss" in name:
            raise SystemExit(f"{name}: a robot level's name holds \"oss\" for the road, never lower-case \"boss\"")
        if points[-1].get("enemies"):
            raise SystemExit(f"{name}: the robot's point holds the robot and nothing else")
    else:
        if "boss" not in name:
            raise SystemExit(f"{name}: a grounded-boss level's name holds lower-case \"boss\" for its bar")
        bosses = [e for p in points for e in p.get("enemies", []) if e[0] == "X"]
        if len(bosses) != 1 or [e[0] for e in points[-2]["enemies"]] != ["X"]:
            raise SystemExit(f"{name}: the last fighting point holds the one boss and nothing else")
        if points[-1].get("enemies") or points[-1].get("jump"):
            raise SystemExit(f"{name}: the route ends on an empty point that leads nowhere")


def finish_scene(lvl, scene, pools):
    """Turns a generated route into a robot route: the last point greets the robot, and the
    robot's finish (not a Finish) encloses that point's place. `pools` is the level's pool list,
    to which the robot's breakable copy is added."""
    robot = lvl.get("robot")
    if not robot:
        return
    name, prefab = ROBOTS[robot]
    services = scene["objects"][0]
    services["overrides"] = [{"type": "ObjectPooler", "fields": {"pools": pools + [ROBOT_POOL]}}]
    route = next(o for o in scene["objects"] if o.get("name") == "Route")
    last = route["children"][-1]
    last["components"] = [c for c in last["components"] if c["type"] != "Finish"]
    last["children"] += [
        {"prefab": prefab, "id": "robot", "name": name, "position": [0, 0, ROBOT_DISTANCE], "rotation": [0, 180, 0]},
        {"name": "BossFinish", "layer": 2, "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [2, 3, 2], "center": [0, 1.5, 0]},
            {"type": "FinishOnBossDefeated", "bossRobot": {"ref": "robot"}}]},
    ]
