"""Compact layouts of the regular levels after the first three (which are written by hand).

Units are metres; the player starts at the origin looking down +z. A floor is a box on the
Ground layer given by its centre, width (x), depth (z) and the height of its top. Walls and
crates stand on the floor under their centre. A point's enemies are written as "Kdx:dz", kind
letter and offset from the point: S striker, G pistol shooter (closes in), W random walker,
R rocket shooter (holds its place; gets a pad), N snowman, F fat enemy, H shielded enemy (the
shield ignores fire). Props are "Kx:z" at world places: B barrel, T telekinesis box,
U burning decoration, K sparking decoration, I inflatable.

Difficulty rises over the list: more enemies a level, shooters further off, rockets, then fat
and shielded enemies.
"""


def theme(ground, wall_a, wall_b, cube_a, cube_b, sky_top, sky_horizon, fog, fog_density, sun, sun_rotation,
          ambient_sky, ambient_ground, sun_intensity=1.0):
    return {"ground": ground, "wallA": wall_a, "wallB": wall_b, "cubeA": cube_a, "cubeB": cube_b, "skyTop": sky_top,
            "skyHorizon": sky_horizon, "fog": fog, "fogDensity": fog_density, "sun": sun, "sunRotation": sun_rotation,
            "ambientSky": ambient_sky, "ambientGround": ambient_ground, "sunIntensity": sun_intensity}


def floor(name, x, z, w, d, top=0.0, t=None):
    # A raised floor is a solid block down to the bottom of the ground floor, never a slab in the air.
    t = 1.0 + max(0.0, top) if t is None else t
    return {"name": name, "x": x, "z": z, "w": w, "d": d, "top": top, "t": t}


def wall(name, x, z, w, d, h, m="A", base=None):
    out = {"name": name, "x": x, "z": z, "w": w, "d": d, "h": h, "m": m}
    if base is not None:
        out["base"] = base
    return out


def side_walls(half_width, z0, z1, h, base=None):
    """Two long walls along the sides of a lane, standing at `base` (the start's height by default)."""
    mid, length = (z0 + z1) / 2, z1 - z0
    base = 0.0 if base is None else base
    return [wall("WallLeft", -half_width, mid, 0.6, length, h, "A", base), wall("WallRight", half_width, mid, 0.6, length, h, "B", base)]


def crate(x, z, s=1.2, rot=0, stack=0, sx=None, sz=None, sy=None, name=None):
    out = {"x": x, "z": z, "s": s, "rot": rot, "stack": stack}
    for key, value in (("sx", sx), ("sz", sz), ("sy", sy), ("name", name)):
        if value is not None:
            out[key] = value
    return out


def point(name, x, z, enemies="", jump=False):
    parsed = []
    for token in enemies.split():
        dx, dz = token[1:].split(":")
        parsed.append((token[0], float(dx), float(dz)))
    return {"name": name, "x": x, "z": z, "enemies": parsed, "jump": jump}


def props(text):
    out = []
    for token in text.split():
        x, z = token[1:].split(":")
        out.append((token[0], float(x), float(z)))
    return out


def level(name, theme_, floors, decor, crates, route, props_, enviro=False):
    return {"name": name, "theme": theme_, "floors": floors, "decor": decor, "crates": crates, "route": route, "props": props_,
            "enviro": enviro}


LEVELS = [
    # Flat roofs at three heights over a street far below: jumps across the gaps.
    level("Level04_Rooftops",
          theme((0.72, 0.66, 0.6), (0.42, 0.36, 0.34), (0.5, 0.44, 0.52), (0.85, 0.55, 0.25), (0.3, 0.35, 0.45),
                (0.42, 0.6, 0.88), (0.96, 0.86, 0.74), (0.9, 0.84, 0.78), 0.012, (1, 0.92, 0.8), (42, 25),
                (0.55, 0.55, 0.6), (0.3, 0.26, 0.24)),
          [floor("RoofA", 0, 14, 16, 30), floor("RoofB", 1, 42, 14, 20, top=1.5), floor("RoofC", -1, 67, 16, 26, top=0.5)],
          [wall("Street", 0, 40, 60, 110, 0.5, "B", base=-12), wall("TowerA", -7, 8, 3, 3, 4), wall("Parapet", 7.4, 14, 0.5, 28, 0.8, "B"),
           wall("TowerB", 6.5, 44, 2.5, 4, 3), wall("Water tank", -5.5, 76.5, 3, 3, 3.5, "B"), wall("Billboard", 0, 79.5, 14, 0.5, 5)],
          [crate(-5, 18), crate(5, 25, rot=20), crate(-4, 47, 1.0), crate(5.5, 62, 1.4, rot=10), crate(5.5, 62, 1.0, stack=1.4)],
          [point("Ledge", 0, 6, "S-2:9 S2:9 G0:17"),
           point("Vents", 2, 17, "S-3:9 G3:10", jump=True),
           point("Chimneys", 0, 38, "S-3:9 S3:9 G0:12", jump=True),
           point("Antenna", 0, 60, "R-5:12 S-2:9"),
           point("Finish", 0, 74)],
          props("B-2:27 T4:12 K-6:27.5 U-5:38 B3:50 T-3:64 I4:70"), enviro=True),

    # A pinewood at dusk: trunks, fallen logs, a clearing on a rise.
    level("Level05_Pinewood",
          theme((0.46, 0.62, 0.34), (0.32, 0.22, 0.14), (0.22, 0.34, 0.2), (0.62, 0.4, 0.2), (0.4, 0.3, 0.18),
                (0.35, 0.45, 0.62), (0.95, 0.7, 0.5), (0.55, 0.6, 0.52), 0.022, (1, 0.8, 0.6), (28, -35),
                (0.4, 0.46, 0.4), (0.22, 0.2, 0.14)),
          [floor("Forest floor", 0, 34, 26, 74), floor("Clearing", 1, 66, 16, 14, top=1.2)],
          side_walls(13, -2, 72, 5) + [wall("Trunk1", -8, 12, 0.8, 0.8, 7), wall("Trunk2", 7, 18, 0.9, 0.9, 7, "B"),
                                       wall("Trunk3", -5, 30, 0.8, 0.8, 7), wall("Trunk4", 9, 36, 0.8, 0.8, 7, "B"),
                                       wall("Trunk5", -9, 46, 1.0, 1.0, 7), wall("Trunk6", 8, 54, 0.8, 0.8, 7, "B"),
                                       wall("Log", -3, 42, 5, 0.8, 0.8, "B"), wall("Rock", 10, 64, 3, 3, 2.5)],
          [crate(-7, 22, 1.0), crate(4, 28, 1.2, rot=35), crate(-6, 58, 1.4)],
          [point("Path", 0, 6, "S-2:9 W2:11 S3:14"),
           point("Thicket", -2, 20, "G-3:14 S2:9 N0:11"),
           point("Stream", 2, 36, "W-2:9 G4:16 S0:12", jump=True),
           point("Clearing", 1, 62, "N-3:9 S3:9 G0:10"),
           point("Finish", 1, 68)],
          props("U-4:16 U6:31 T-6:26 B3:44 K-7:54 T5:58 I-2:70"), enviro=True),

    # Open snow: snowmen in numbers, a frozen pond, a first fat enemy.
    level("Level06_Snowfield",
          theme((0.93, 0.95, 0.98), (0.55, 0.62, 0.72), (0.4, 0.48, 0.58), (0.3, 0.55, 0.85), (0.85, 0.35, 0.3),
                (0.55, 0.7, 0.9), (0.92, 0.95, 1.0), (0.88, 0.92, 0.97), 0.02, (1, 0.97, 0.92), (35, 40),
                (0.6, 0.66, 0.75), (0.42, 0.46, 0.52)),
          [floor("Snow", 0, 36, 30, 78), floor("Pond", -2, 46, 10, 8, top=0.04, t=0.2), floor("Drift", 2, 70, 14, 12, top=1.0)],
          side_walls(15, -2, 75, 3) + [wall("Igloo", -9, 20, 4, 4, 2.2), wall("Fence", 8, 30, 0.4, 10, 1.2, "B"),
                                       wall("Cabin", 10, 56, 5, 6, 3.5, "B"), wall("Ridge", 0, 75.5, 30, 1, 4)],
          [crate(-4, 14, 1.0), crate(6, 22, 1.2, rot=15), crate(-8, 60, 1.2), crate(-8, 60, 0.9, stack=1.2)],
          [point("Sled run", 0, 6, "N-3:9 N2:10 S0:14"),
           point("Igloos", -2, 20, "N-3:9 G3:12 S0:9"),
           point("Pond", 2, 36, "F-2:12 S3:9 N-4:9"),
           point("Cabin", 0, 52, "G-3:10 N3:10 S0:9", jump=True),
           point("Finish", 2, 70)],
          props("T4:16 B-6:33 K6:44 T-5:52 B5:62 U-4:66")),

    # A pier over the water: slabs with gaps, containers, cranes.
    level("Level07_Dock",
          theme((0.62, 0.5, 0.38), (0.3, 0.38, 0.48), (0.68, 0.3, 0.22), (0.2, 0.5, 0.6), (0.85, 0.7, 0.2),
                (0.4, 0.62, 0.85), (0.85, 0.9, 0.95), (0.7, 0.8, 0.88), 0.016, (1, 0.95, 0.85), (40, -20),
                (0.5, 0.56, 0.64), (0.2, 0.26, 0.32)),
          [floor("Quay", 0, 14, 20, 30), floor("PierA", 0, 41, 12, 22, top=0.3), floor("PierB", 2, 68, 16, 28, top=0.3),
           floor("Deck", 2, 86, 10, 12, top=1.6)],
          [wall("Water", 0, 50, 70, 120, 0.4, "A", base=-3), wall("Crane", 8, 18, 1.2, 1.2, 9, "B"), wall("Bollards", -9, 14, 0.6, 20, 0.6),
           wall("Shed", 8.5, 64, 3, 8, 3.5, "B"), wall("Hull", 2, 92.5, 12, 1.0, 6, base=-1)],
          [crate(-6, 22, 2.4, sz=6, sy=2.6, name="Container1"), crate(7, 12, 2.4, rot=90, sx=2.4, sz=5, sy=2.6, name="Container2"),
           crate(4, 56, 1.2), crate(5.4, 56, 1.2), crate(4.7, 56, 1.2, stack=1)],
          [point("Quay", 0, 6, "S-2:9 S3:10 G0:16"),
           point("Containers", 2, 18, "S-1:9 G-4:10 G3:10"),
           point("Pier", 0, 34, "S1:9 G-2:12 R-3:16", jump=True),
           point("Warehouse", 2, 58, "S-3:9 F0:14 G4:16", jump=True),
           point("Deck", 2, 82, "S-2:9 S2:9"),
           point("Finish", 2, 87)],
          props("B-3:12 B-4:16 T4:26 K-5:40 B2:47 T-4:66 I6:72"), enviro=True),

    # Market stalls in a lane; a first shielded enemy.
    level("Level08_Market",
          theme((0.88, 0.78, 0.6), (0.78, 0.42, 0.3), (0.35, 0.55, 0.65), (0.9, 0.75, 0.2), (0.25, 0.6, 0.35),
                (0.5, 0.72, 0.95), (1.0, 0.92, 0.8), (0.97, 0.9, 0.8), 0.012, (1, 0.94, 0.82), (50, 10),
                (0.6, 0.56, 0.52), (0.34, 0.28, 0.22)),
          [floor("Lane", 0, 36, 20, 80), floor("Fountain steps", 0, 58, 10, 8, top=1.0)],
          side_walls(10, -2, 76, 4) + [wall("StallA", -7, 14, 3, 4, 2.2), wall("StallB", 7, 20, 3, 4, 2.2, "B"),
                                       wall("StallC", -7, 30, 3, 5, 2.2, "B"), wall("StallD", 7, 40, 3, 4, 2.2),
                                       wall("Fountain", 0, 58, 2, 2, 1.5), wall("Gate", 0, 76, 20, 0.6, 6, base=0)],
          [crate(-4, 18, 0.9), crate(4, 28, 0.9, rot=25), crate(-4.5, 44), crate(5, 66, 1.2), crate(5, 66, 0.9, stack=1.2)],
          [point("Entrance", 0, 6, "S-2:9 W0:12 S2:14"),
           point("Stalls", -1, 18, "G-4:14 S0:9 S-2:10"),
           point("Spices", 1, 32, "S-3:9 G0:16"),
           point("Fountain", 2, 46, "S-3:9 G-4:14 S6:12", jump=True),
           point("Steps", 3.5, 57, "S-3:9 W3:10"),
           point("Finish", 0, 70)],
          props("B-3:14 T5:16 U-7:36 B2:38 K7:48 T-5:52 I-6:66 B4:70")),

    # A stepped quarry: terraces climbing away from the start.
    level("Level09_Quarry",
          theme((0.78, 0.7, 0.56), (0.6, 0.5, 0.4), (0.46, 0.4, 0.36), (0.85, 0.5, 0.2), (0.35, 0.38, 0.42),
                (0.5, 0.68, 0.9), (0.98, 0.88, 0.72), (0.9, 0.84, 0.72), 0.015, (1, 0.9, 0.75), (38, -30),
                (0.56, 0.52, 0.48), (0.32, 0.26, 0.2)),
          [floor("Pit", 0, 14, 24, 30), floor("Terrace1", 0, 38, 24, 18, top=1.2), floor("Terrace2", 0, 58, 24, 22, top=2.4),
           floor("Rim", 0, 78, 24, 18, top=3.6)],
          side_walls(12, -2, 87, 8) + [wall("Boulder", -7, 10, 3, 3, 2.5), wall("Digger", 7, 24, 3, 5, 3, "B"),
                                       wall("Boulder2", 8, 50, 2.5, 2.5, 2), wall("Cliff", 0, 87, 24, 1, 6, base=3.6)],
          [crate(-5, 20, 1.2), crate(4, 42, 1.2, rot=30), crate(-6, 64, 1.4), crate(6, 72, 1.0)],
          [point("Pit", 0, 6, "S-3:9 S2:14 G0:18"),
           point("Ramp", 2, 22, "F-2:9 G-4:16 G3:14", jump=True),
           point("Terrace", 0, 38, "S-3:10 S0:12 G-4:15", jump=True),
           point("Ledge", 2, 52, "S0:9 G-3:12 R4:14", jump=True),
           point("Rim", 0, 72, "S-3:9 S0:9"),
           point("Finish", 0, 82)],
          props("B-2:14 T5:12 B3:30 K-8:34 T-4:46 U7:60 B-3:66 I5:80"), enviro=True),

    # Tracks and wagons at dusk.
    level("Level10_Railyard",
          theme((0.55, 0.52, 0.5), (0.5, 0.3, 0.22), (0.28, 0.34, 0.42), (0.75, 0.3, 0.2), (0.2, 0.45, 0.35),
                (0.3, 0.36, 0.6), (0.98, 0.62, 0.4), (0.78, 0.6, 0.55), 0.02, (1, 0.75, 0.55), (22, 50),
                (0.45, 0.4, 0.45), (0.25, 0.2, 0.2)),
          [floor("Ballast", 0, 40, 28, 86), floor("Platform", -8, 50, 8, 24, top=1.0), floor("Signal deck", 6, 80, 10, 16, top=1.8)],
          side_walls(14, -2, 84, 4) + [wall("RailL", -2, 40, 0.2, 84, 0.04, "B"), wall("RailR", 2, 40, 0.2, 84, 0.04, "B"),
                                       wall("Signal box", 9, 30, 3, 4, 4), wall("Canopy", -8, 50, 6, 20, 0.3, "B", base=4),
                                       wall("Buffer", -6, 84, 6, 1, 1.5, base=0)],
          [crate(-5, 16, 2.6, sz=7, sy=2.8, name="Wagon1"), crate(6, 22, 2.6, sz=7, sy=2.8, name="Wagon2"),
           crate(5, 60, 2.6, sz=8, sy=2.8, name="Wagon3"), crate(-3, 70, 1.2)],
          [point("Points", 0, 6, "S-2:9 G0:18 W1:12"),
           point("Wagons", 1, 26, "G-6:10 S-2:9 G0:16"),
           point("Platform", -2, 40, "F-4:12 G3:14 S0:9"),
           point("Sidings", 1, 56, "R-3:18 S-3:9 G-1:14", jump=True),
           point("Signal deck", 6, 76, "S-2:9 S2:9"),
           point("Finish", 6, 81)],
          props("B3:14 B-8:30 T2:34 K-10:44 U10:54 B-1:66 T-6:74")),

    # A dry canyon: a narrow floor between cliffs, ledges on both sides.
    level("Level11_Canyon",
          theme((0.86, 0.62, 0.42), (0.68, 0.38, 0.24), (0.56, 0.3, 0.2), (0.4, 0.55, 0.7), (0.9, 0.8, 0.5),
                (0.45, 0.65, 0.92), (1.0, 0.85, 0.65), (0.96, 0.8, 0.62), 0.014, (1, 0.88, 0.7), (55, -15),
                (0.62, 0.52, 0.44), (0.38, 0.24, 0.16)),
          [floor("Canyon floor", 0, 40, 14, 86), floor("LedgeLeft", -8, 36, 6, 30, top=2.0), floor("LedgeRight", 8, 58, 6, 30, top=2.0),
           floor("Mesa", 0, 83, 14, 16, top=1.5)],
          [wall("CliffLeft", -11.5, 40, 1, 86, 9, base=0), wall("CliffRight", 11.5, 40, 1, 86, 9, "B", base=0), wall("Arch", 0, 30, 14, 1.2, 1.5, base=6),
           wall("Rock1", 4, 18, 2.5, 2.5, 2), wall("Rock2", -3, 66, 2, 3, 1.6, "B"), wall("End", 0, 91.5, 14, 1, 7, base=0)],
          [crate(-3, 12, 1.0), crate(3, 44, 1.2, rot=40), crate(-9, 46, 1.0), crate(2, 72, 1.2)],
          [point("Mouth", 0, 6, "S-2:9 G0:16 S2:14"),
           point("Narrows", 0, 22, "S-2:9 G-8:14"),
           point("Arch", 1, 38, "H-2:9 G-7:10 F2:14"),
           point("Ledges", -1, 54, "S1:9 W1:13", jump=True),
           point("Mesa", 0, 78, "S-3:9 G0:10"),
           point("Finish", 0, 84)],
          props("B-4:14 T3:26 B-2:34 K-9:42 U3.5:48 T-4:62 I3:70 B-2:74")),

    # A harbour at night: long quays, boats, lamps.
    level("Level12_Harbour",
          theme((0.22, 0.24, 0.3), (0.22, 0.26, 0.38), (0.5, 0.28, 0.3), (0.9, 0.6, 0.2), (0.3, 0.6, 0.75),
                (0.1, 0.14, 0.3), (0.35, 0.3, 0.5), (0.22, 0.24, 0.38), 0.024, (0.75, 0.8, 1.0), (30, 60),
                (0.32, 0.34, 0.46), (0.16, 0.16, 0.22), sun_intensity=0.85),
          [floor("Quay", 0, 22, 22, 46), floor("Jetty", -4, 59, 8, 30), floor("Breakwater", 4, 88, 16, 30, top=1.0)],
          [wall("Sea", 0, 55, 80, 130, 0.4, "A", base=-3), wall("Lamp1", -10, 12, 0.3, 0.3, 4, "B"), wall("Lamp2", 10, 30, 0.3, 0.3, 4, "B"),
           wall("Boat", 4, 56, 4, 10, 1.4, "B", base=-0.5), wall("Lighthouse", 10, 96, 3, 3, 9), wall("Harbour office", -8, 36, 5, 6, 4)],
          [crate(6, 16, 1.2), crate(6, 16, 1.0, stack=1.2), crate(-6, 24, 2.4, sz=5, sy=2.6, name="Container1"),
           crate(-6.5, 68, 1.0), crate(0, 94, 1.2)],
          [point("Slipway", 0, 6, "S-2:9 G0:16"),
           point("Office", 2, 20, "G-7:10 S-2:9"),
           point("Moorings", 0, 34, "F-3:10 H3:9 G-4:18"),
           point("Jetty", -4, 48, "G0:16 S-1:9"),
           point("Jetty end", -4, 66, "S2:14 S4:20 G10:24", jump=True),
           point("Breakwater", 2, 84, "S-3:9 S3:9 G0:10"),
           point("Finish", 2, 98)],
          props("B-4:12 T6:26 K-9:28 B3:36 T-6:58 U-2:64 B6:90 I-2:92")),

    # A factory floor: machine blocks, a gantry to jump up to.
    level("Level13_Factory",
          theme((0.7, 0.7, 0.66), (0.38, 0.42, 0.46), (0.62, 0.48, 0.2), (0.85, 0.3, 0.2), (0.25, 0.45, 0.7),
                (0.5, 0.55, 0.6), (0.8, 0.78, 0.72), (0.62, 0.62, 0.6), 0.025, (1, 0.95, 0.88), (60, 20),
                (0.5, 0.5, 0.52), (0.28, 0.28, 0.3)),
          [floor("Shop floor", 0, 40, 26, 86), floor("Gantry", 0, 64, 18, 8, top=2.5), floor("Loading bay", 0, 80, 26, 12, top=1.0)],
          side_walls(13, -2, 86, 7) + [wall("Press1", -8, 16, 4, 4, 3.5), wall("Press2", 8, 24, 4, 5, 3.5, "B"),
                                       wall("Conveyor", -5, 40, 2, 14, 1.0, "B"), wall("Boiler", 9, 46, 4, 4, 5),
                                       wall("Roof beam", 0, 40, 26, 0.6, 0.6, base=7), wall("Back wall", 0, 86, 26, 1, 7, "B", base=0)],
          [crate(3, 12, 1.2), crate(-2, 30, 1.0), crate(5, 54, 1.2, rot=20), crate(5, 54, 1.0, stack=1.2), crate(-8, 78, 1.4)],
          [point("Gate", 0, 6, "S-2:9 G0:16 S2:14"),
           point("Presses", 1, 20, "H2:9 G-9:14"),
           point("Conveyor", 1, 34, "F-1:12 G4:14"),
           point("Boilers", 0, 48, "S-3:10 G6:16", jump=True),
           point("Gantry", 0, 64, "S-3:14 G-5:18"),
           point("Bay", 0, 76, "S-3:9 S3:9"),
           point("Finish", 0, 82)],
          props("B-3:14 B4:28 T-6:24 K-10:34 U10:38 T3:44 B-6:56 I6:76")),

    # A glacier: ice shelves at rising heights, snowmen and fat ones.
    level("Level14_Glacier",
          theme((0.85, 0.93, 0.98), (0.45, 0.62, 0.78), (0.62, 0.75, 0.88), (0.2, 0.4, 0.8), (0.9, 0.5, 0.2),
                (0.35, 0.55, 0.85), (0.85, 0.93, 1.0), (0.82, 0.9, 0.98), 0.022, (0.95, 0.97, 1.0), (30, -45),
                (0.55, 0.65, 0.78), (0.4, 0.48, 0.58)),
          [floor("Ice field", 0, 20, 28, 46), floor("Shelf1", 0, 52, 22, 20, top=1.4), floor("Shelf2", 0, 74, 18, 24, top=2.6)],
          side_walls(14, -2, 86, 6) + [wall("Serac1", -9, 14, 3, 3, 4), wall("Serac2", 9, 30, 3, 4, 5, "B"),
                                       wall("Crevasse", -10, 40, 6, 2, 0.3, "B", base=-0.2), wall("Ice wall", 0, 86.5, 28, 1, 6, base=2.6)],
          [crate(4, 12, 1.2), crate(-5, 26, 1.0), crate(6, 56, 1.4), crate(-5, 68, 1.2)],
          [point("Moraine", 0, 6, "N-3:9 N3:9 S0:12"),
           point("Seracs", 0, 22, "S-2:12 G3:14"),
           point("Shelf", 1, 36, "S-2:9 S3:12 G-5:16", jump=True),
           point("Upper shelf", 0, 52, "N-3:11 N3:14 S0:17", jump=True),
           point("Summit", 0, 70, "S-3:9 S3:9 G0:10"),
           point("Finish", 0, 82)],
          props("T-3:14 B5:22 K9:44 T-6:48 U-4:58 B3:60 I5:80")),

    # A town plaza with arcades around it.
    level("Level15_Plaza",
          theme((0.9, 0.84, 0.74), (0.72, 0.52, 0.4), (0.52, 0.58, 0.4), (0.3, 0.5, 0.85), (0.9, 0.4, 0.45),
                (0.45, 0.68, 0.95), (1.0, 0.93, 0.85), (0.94, 0.9, 0.84), 0.012, (1, 0.95, 0.85), (48, -5),
                (0.6, 0.58, 0.55), (0.36, 0.3, 0.26)),
          [floor("Street", 0, 14, 16, 30), floor("Plaza", 0, 50, 34, 44), floor("Town hall steps", 0, 80, 16, 14, top=1.5)],
          [wall("HouseL", -10, 14, 4, 28, 6, base=0), wall("HouseR", 10, 14, 4, 28, 6, "B", base=0), wall("ArcadeL", -16, 50, 1, 40, 4.5, "B"),
           wall("ArcadeR", 16, 50, 1, 40, 4.5), wall("Statue", 0, 50, 2, 2, 3), wall("Town hall", 0, 87, 16, 1.5, 8, "B", base=1.5),
           wall("Kiosk", 10, 62, 3, 3, 2.6)],
          [crate(-4, 20, 1.0), crate(-9, 40, 1.2), crate(9, 42, 1.2, rot=30), crate(-6, 64, 1.4), crate(-6, 64, 1.0, stack=1.4)],
          [point("Street", 0, 6, "S-2:9 W0:14"),
           point("Corner", 0, 22, "S-2:9 H0:13 G-8:18"),
           point("Statue", -4, 38, "S4:9 F2:12 G-6:14"),
           point("Arcades", 4, 50, "S6:9 W3:11"),
           point("Fountain", 0, 62, "S-3:9 F2:9 G0:14", jump=True),
           point("Steps", 0, 76, "S-3:9 S3:9 G1:8"),
           point("Finish", 0, 84)],
          props("B3:14 T-3:30 B6:32 K-13:46 U12:54 B-5:56 T5:68 I-10:70")),

    # An orchard on a hillside, rows of trees and a barn.
    level("Level16_Orchard",
          theme((0.6, 0.75, 0.38), (0.55, 0.32, 0.2), (0.28, 0.45, 0.22), (0.85, 0.25, 0.2), (0.95, 0.7, 0.2),
                (0.48, 0.7, 0.95), (0.95, 0.95, 0.82), (0.86, 0.9, 0.8), 0.014, (1, 0.94, 0.8), (44, 30),
                (0.55, 0.6, 0.48), (0.3, 0.28, 0.18)),
          [floor("Lower rows", 0, 24, 30, 54), floor("Upper rows", 0, 62, 30, 22, top=1.3), floor("Barn yard", 2, 84, 20, 22, top=2.6)],
          side_walls(15, -2, 95, 2.5) +
          [wall(f"Tree{i + 1}", x, z, 1.6, 1.6, 3.2, "B") for i, (x, z) in enumerate([(-10, 12), (10, 12), (-10, 26), (10, 26), (-10, 40),
                                                                                        (10, 40), (-10, 58), (10, 62)])] +
          [wall("Barn", -6, 90, 8, 6, 6), wall("Silo", 8, 90, 3, 3, 8, "B")],
          [crate(-5, 16, 1.0), crate(5, 32, 1.0, rot=20), crate(-4, 46, 1.2), crate(6, 70, 1.2), crate(-3, 78, 1.4)],
          [point("Gate", 0, 6, "S-2:9 N3:13 W0:16"),
           point("Rows", -2, 20, "F-1:13 G-4:16"),
           point("Cider press", 2, 36, "H-3:9 W-5:12"),
           point("Slope", 0, 50, "S-2:9 G-6:14", jump=True),
           point("Upper rows", 0, 62, "S-3:9 H3:12", jump=True),
           point("Barn yard", 2, 80, "S-3:9 S3:9 G0:10"),
           point("Finish", 2, 88)],
          props("T4:12 B-3:22 U-12:34 B4:44 K12:52 T-6:56 B3:70 I-5:86")),

    # Rooftops at night: narrow roofs, higher drops, rockets across the gaps.
    level("Level17_Skyline",
          theme((0.8, 0.78, 0.85), (0.24, 0.22, 0.34), (0.38, 0.3, 0.45), (0.9, 0.75, 0.25), (0.3, 0.7, 0.8),
                (0.08, 0.1, 0.24), (0.5, 0.3, 0.5), (0.2, 0.18, 0.3), 0.02, (0.8, 0.8, 1.0), (35, -40),
                (0.32, 0.3, 0.42), (0.16, 0.14, 0.2), sun_intensity=0.85),
          [floor("RoofA", 0, 12, 14, 26), floor("RoofB", 2, 38, 12, 20, top=1.5), floor("RoofC", -1, 62, 12, 22, top=3.0),
           floor("RoofD", 1, 86, 14, 20, top=2.0)],
          [wall("Street", 0, 48, 60, 120, 0.5, "B", base=-15), wall("Water tower", -5, 8, 2.5, 2.5, 4), wall("Stairhouse", 5.5, 42, 2.5, 4, 3, "B"),
           wall("Neon", -6.4, 62, 0.4, 10, 2.5), wall("Billboard", 1, 95.5, 14, 0.5, 6, "B")],
          [crate(4, 18, 1.0), crate(-3, 46, 1.2, rot=15), crate(3, 66, 1.0), crate(-4, 82, 1.2), crate(-4, 82, 0.9, stack=1.2)],
          [point("Roof", 0, 4, "S-2:9 S2:9 G0:14 S0:11"),
           point("Edge", 0, 14, "G-4:10 S-2:9 S2:9 G3:10", jump=True),
           point("Stairhouse", 2, 34, "F-2:9 H0:9 G0:12 S-3:9", jump=True),
           point("Neon", -1, 56, "R3:8 G-3:10 S0:9 H-2:9", jump=False),
           point("Hop", -1, 62, "S-2:9 S2:9 G0:10", jump=True),
           point("Last roof", 1, 82, "S-3:9 S3:9 F0:9 G-4:10"),
           point("Finish", 1, 93)],
          props("B-4:14 T4:30 K6:36 U-4:58 B3:62 T-4:78 I5:90"), enviro=True),

    # A shipyard: a hull on stocks, scaffolds, a slipway down to the water.
    level("Level18_Shipyard",
          theme((0.66, 0.6, 0.52), (0.3, 0.4, 0.55), (0.75, 0.42, 0.2), (0.85, 0.2, 0.2), (0.9, 0.85, 0.3),
                (0.5, 0.62, 0.8), (0.92, 0.85, 0.8), (0.78, 0.8, 0.82), 0.018, (1, 0.9, 0.8), (32, 15),
                (0.5, 0.52, 0.56), (0.26, 0.24, 0.24)),
          [floor("Yard", 0, 30, 30, 66), floor("Scaffold", -9, 52, 8, 18, top=2.2), floor("Slipway", 3, 74, 16, 22, top=-0.8, t=1.0)],
          [wall("Water", 0, 100, 70, 30, 0.4, "A", base=-4), wall("WallLeft", -15, 36, 0.6, 78, 4, base=0), wall("Crane", 12, 20, 1.5, 1.5, 12, "B"),
           wall("Hull", 7, 50, 6, 18, 5, "B"), wall("Stocks", 7, 50, 7, 19, 0.6), wall("Shed", -10, 16, 6, 8, 4)],
          [crate(-9, 8, 1.2), crate(-7.7, 8, 1.2), crate(-8.35, 8, 1.2, stack=1), crate(8, 34, 2.4, sz=6, sy=2.6, name="Container1"),
           crate(-8, 58, 1.2), crate(8, 80, 1.0)],
          [point("Gate", 0, 4, "S-2:9 S2:9 W3:12"),
           point("Sheds", -2, 18, "G-8:20 H2:9 S-1:9"),
           point("Hull", -4, 32, "F-2:10 G-6:20 S0:9"),
           point("Scaffold", -4, 40, "R-5:8 H0:9 S2:12"),
           point("Slipway", 0, 50, "S-2:9 S2:9 F0:11", jump=True),
           point("Waterline", 3, 74, "S-3:9 S3:9 G0:10"),
           point("Finish", 3, 84)],
          props("B3:14 T-6:26 B-2:28 K-12:40 U12:44 T6:62 B-3:72 I6:82")),

    # Ramparts of an old fort: walls to climb, a courtyard, a keep.
    level("Level19_Ramparts",
          theme((0.76, 0.72, 0.62), (0.5, 0.46, 0.42), (0.36, 0.4, 0.32), (0.7, 0.3, 0.2), (0.3, 0.4, 0.7),
                (0.4, 0.55, 0.82), (0.96, 0.82, 0.66), (0.86, 0.8, 0.7), 0.016, (1, 0.88, 0.72), (30, -25),
                (0.54, 0.52, 0.5), (0.3, 0.27, 0.22)),
          [floor("Approach", 0, 12, 20, 26), floor("Outer wall", 0, 30, 26, 10, top=2.0), floor("Courtyard", 0, 52, 28, 34, top=0.5),
           floor("Keep", 0, 80, 18, 22, top=3.0)],
          [wall("Moat", 0, 12, 60, 40, 0.3, "B", base=-3), wall("TowerL", -12, 30, 4, 6, 6), wall("TowerR", 12, 30, 4, 6, 6),
           wall("CourtL", -14, 52, 1, 34, 4, "B", base=0.5), wall("CourtR", 14, 52, 1, 34, 4, "B", base=0.5), wall("Well", 4, 50, 2, 2, 1.0),
           wall("Keep tower", 0, 90, 18, 2, 8)],
          [crate(-5, 14, 1.0), crate(6, 44, 1.2), crate(-10, 62, 1.4), crate(-10, 62, 1.0, stack=1.4), crate(5, 76, 1.2)],
          [point("Bridge", 0, 4, "S-2:9 H0:13 G0:16"),
           point("Gatehouse", 0, 18, "S-1:9 F0:10 G4:12", jump=True),
           point("Wall walk", 0, 30, "S0:12 H-3:15 G3:16"),
           point("Courtyard", -2, 44, "S3:9 F0:12 G-6:14"),
           point("Well", 2, 58, "S-2:9 S-1:9 R-5:14", jump=True),
           point("Keep", 0, 76, "S-3:9 S1:9 G0:10"),
           point("Finish", 0, 86)],
          props("B-3:20 T5:8 K-11:40 B4:46 U-6:54 T8:62 B-4:70 I4:84")),

    # The summit: a long climb of ledges to a peak, everything at once.
    level("Level20_Summit",
          theme((0.82, 0.8, 0.84), (0.4, 0.38, 0.46), (0.56, 0.5, 0.44), (0.85, 0.35, 0.25), (0.3, 0.55, 0.85),
                (0.3, 0.42, 0.75), (1.0, 0.78, 0.62), (0.88, 0.8, 0.82), 0.018, (1, 0.86, 0.74), (20, 35),
                (0.5, 0.5, 0.58), (0.3, 0.28, 0.3)),
          [floor("Base camp", 0, 12, 24, 26), floor("Ledge1", 0, 34, 22, 18, top=1.5), floor("Ledge2", 0, 54, 22, 22, top=3.0),
           floor("Ledge3", 0, 76, 20, 22, top=4.5), floor("Peak", 0, 96, 14, 18, top=6.0)],
          side_walls(12, -2, 105, 10) + [wall("Tent", -7, 8, 3, 4, 2, "B"), wall("Boulder", 7, 26, 3, 3, 2.5),
                                         wall("Cairn", -6, 62, 2, 2, 2.5, "B"), wall("Flagpole", 0, 102, 0.3, 0.3, 6),
                                         wall("Ridge", 0, 105.5, 24, 1, 8, "B", base=6)],
          [crate(5, 14, 1.2), crate(-5, 38, 1.0), crate(6, 56, 1.2, rot=20), crate(-5, 80, 1.2), crate(-5, 80, 0.9, stack=1.2)],
          [point("Camp", 0, 4, "S-2:9 N-4:12 G0:16"),
           point("Scree", 0, 18, "S-2:9 H2:10 G4:16", jump=True),
           point("Ledge", 0, 32, "S0:9 H-2:12 G-4:16 R7:14", jump=True),
           point("Cairn", 2, 50, "S0:9 F-3:11 G4:18 R-5:20", jump=True),
           point("Icefall", 0, 72, "S-3:9 N0:11 F2:13 G-4:14", jump=True),
           point("Peak", 0, 92, "S-3:9 S0:9 G-2:10"),
           point("Finish", 0, 100)],
          props("T-4:14 B3:22 K-9:30 B-3:40 U8:52 T4:62 B-2:66 I6:84 B3:94")),
]

# Pine trees with flickering lights, by level: where each tree stands. They keep to the edges,
# clear of the route and of the enemies' lines of fire.
PINE_TREES = {
    "Level05_Pinewood": [(-10.5, 8), (10.5, 24), (-10.5, 38), (11, 46), (-10, 62)],
}
# The chest key of every level lies on the route: where the player stops at this point (0 is the
# first), lifted so that the body walks through it.
CHEST_KEY = {"prefab": "prefabs/level/ChestKey.json", "point": 1, "lift": 1.0}
