"""The seven environment looks. Each has a ground (a textured plane the player walks on, 160 m
across), hills around it (a terrain from its own height map, hidden under the plane in the
middle), a sun, and sky colours for the level's camera.

The palettes below are the single source of those colours: the templates are made from them,
and a level's main camera should use `sky` (Camera skyTopColor, skyHorizonColor,
skyBottomColor). `fog` is (colour, start m, end m); the sun template carries it, with the
ambient light, in a SceneEnvironment component.
"""
import math

from noise import hash01
from scene import light, obj, part, vec

ENVIRONMENTS = [
    dict(key="Desert", title="Desert outpost", texture="sand", tint="#E6D8C0", tile=4.0,
         terrain=("#D2AE74", "#C2955C", "#A87A48", None), hills=dict(seed=301, rim=0.85, rough=0.7, ridges=False),
         height=32, sky=("#3E86D6", "#F0DDB0", "#C9A877"), fog=("#EAD6AE", 60, 260),
         sun=("#FFF0D2", 1.1, (50, -30, 0))),
    dict(key="Jungle", title="Jungle", texture="jungle", tint="#FFFFFF", tile=5.0,
         terrain=("#3E6A2A", "#2F5A24", "#4A6A34", None), hills=dict(seed=302, rim=0.8, rough=0.8, ridges=True),
         height=45, sky=("#5C93B8", "#CFE3D0", "#4E6A3E"), fog=("#A8C2A4", 25, 140),
         sun=("#FFF4D6", 1.0, (58, 40, 0))),
    dict(key="Snow", title="Snowy base", texture="snow", tint="#FFFFFF", tile=6.0,
         terrain=("#E6ECF2", "#D4DEE8", "#F4F7FA", "#8A939C"), hills=dict(seed=303, rim=1.0, rough=0.9, ridges=True),
         height=70, sky=("#8EA8C8", "#E2E9F0", "#C6D0DA"), fog=("#D8E0E8", 30, 200),
         sun=("#E6EEFF", 1.05, (35, 150, 0))),
    dict(key="City", title="City ruins", texture="asphalt", tint="#FFFFFF", tile=6.0,
         terrain=("#6E6A64", "#5E5A55", "#86817A", None), hills=dict(seed=304, rim=0.5, rough=0.9, ridges=False),
         height=20, skyline=True, sky=("#7D8894", "#CFC6B4", "#6A6660"), fog=("#B8B0A2", 35, 180),
         sun=("#FFE4C0", 0.95, (40, -60, 0))),
    dict(key="Port", title="Industrial port", texture="concrete", tint="#D4D4D0", tile=8.0, cranes=True,
         terrain=("#7E807C", "#6E746E", "#8A8E86", None), hills=dict(seed=305, rim=0.5, rough=0.8, ridges=False,
                                                                   sea=True),
         height=30, sky=("#5C88B4", "#D8E0E6", "#7C8890"), fog=("#C6CED4", 45, 220),
         sun=("#FFF6E8", 1.1, (48, 20, 0))),
    dict(key="Mountain", title="Mountain village", texture="grass", tint="#FFFFFF", tile=5.0,
         terrain=("#6F9446", "#8A8878", "#F2F4F6", "#7E786E"),
         hills=dict(seed=306, rim=1.0, rough=0.9, ridges=True), height=170, terrain_size=820,
         sky=("#3F80D2", "#CDE2F4", "#7E8C72"), fog=("#C6D8E8", 80, 380), sun=("#FFF2DA", 1.15, (45, 30, 0))),
    dict(key="Night", title="Night military base", texture="dirt", tint="#6E7890", tile=5.0,
         terrain=("#20282A", "#1C2224", "#2A3032", None), hills=dict(seed=307, rim=0.5, rough=0.8, ridges=False),
         height=28, sky=("#060A16", "#1C2844", "#0C1014"), fog=("#121A28", 20, 110),
         sun=("#8CA4DC", 0.45, (55, -120, 0))),
]

GROUND_SIZE = 160.0
TERRAIN_SIZE = 420.0
HEIGHTMAP_SIZE = 65


def heightmap_name(index):
    return f"heightmap_env{index}"


def terrain_component(env, index, size, height, resolution=None, noise_seed=None):
    low, mid, high, steep = env["terrain"]
    c = {"type": "TerrainRenderer"}
    if noise_seed is None:
        c["heightMap"] = f"textures/{heightmap_name(index)}.png"
    else:
        c["seed"] = noise_seed
        c["resolution"] = resolution
    c.update({"size": vec((size, height, size)), "lowColor": low, "midColor": mid, "highColor": high})
    if steep:
        c["steepColor"] = steep
    return c


def ground(env, index):
    g = GROUND_SIZE
    kids = []
    port = env["hills"].get("sea")
    ground_len = g * 0.7 if port else g
    ground_z = -(g - ground_len) / 2 if port else 0.0
    kids.append(part("Ground", "Plane", (0, 0, ground_z), (g, 1, ground_len), env["tint"], texture=env["texture"],
                     tiling=(g / env["tile"], ground_len / env["tile"]), static=True))
    kids.append(obj("Hills", (0, -3.0 if port else -0.3, 0),
                    components=[terrain_component(env, index, env.get("terrain_size", TERRAIN_SIZE), env["height"])]))
    if env.get("skyline"):
        kids.append(obj("Skyline", children=skyline()))
    if env.get("cranes"):
        edge = ground_z + ground_len / 2
        kids += [crane("CraneA", (-34, 0, edge - 6)), crane("CraneB", (22, 0, edge - 6))]
    if port:
        edge = ground_z + ground_len / 2
        kids.append(part("QuayWall", "Cube", (0, -1.0, edge + 0.5), (g, 2.0, 1.0), "#8E8C86", texture="concrete",
                         tiling=(g / 4, 1), static=True))
        kids.append(part("QuayEdge", "Cube", (0, 0.08, edge - 0.2), (g, 0.16, 0.4), "#E4B21C", texture="hazard",
                         tiling=(g / 2, 1), static=True))
        kids.append(part("Water", "Plane", (0, -1.4, edge + 150), (TERRAIN_SIZE, 1, 300), "#FFFFFF",
                         texture="water", tiling=(TERRAIN_SIZE / 10, 30), static=True))
        for i in range(8):
            kids.append(part(f"Bollard{i + 1}", "Cylinder", (-70 + i * 20, 0.3, edge - 0.6), (0.4, 0.6, 0.4),
                             "#2E3236", static=True))
    return obj(f"Env_{index}_Ground", children=kids)


def skyline():
    """Ruined blocks on a ring round the play area (static): the city's silhouette."""
    out = []
    for k in range(22):
        a = 2 * math.pi * (k + 0.4 * hash01(k, 0, 41)) / 22
        r = 100 + 45 * hash01(k, 1, 41)
        w, d = 12 + 10 * hash01(k, 2, 41), 12 + 8 * hash01(k, 3, 41)
        h = 10 + 28 * hash01(k, 4, 41)
        tone = ("#FFFFFF", "#E4DED4", "#CFC8BC")[k % 3]
        kids = [part("Block", "Cube", (0, h / 2, 0), (w, h, d), tone, texture="facade", tiling=(w / 12, h / 12),
                     static=True),
                part("Broken", "Cube", (w * 0.2, h, 0), (w * 0.6, h * 0.25, d * 0.9), tone, texture="facade",
                     tiling=(w / 20, h / 48), rot=(0, 0, 18 + 20 * hash01(k, 5, 41)), static=True)]
        out.append(obj(f"Block{k + 1}", (r * math.sin(a), -0.3, r * math.cos(a)), (0, math.degrees(a), 0),
                       children=kids))
    return out


def crane(name, pos):
    """A quay crane: a portal on four legs with its boom out over the water (+Z)."""
    y, c = "#D8A020", "#3A3E42"
    kids = []
    for i, (x, z) in enumerate(((-6, -5), (-6, 5), (6, -5), (6, 5))):
        kids.append(part(f"Leg{i + 1}", "Cube", (x, 14, z), (1.0, 28, 1.0), y, static=True))
    kids += [part("Portal", "Cube", (0, 28.5, 0), (13, 2.0, 11), y, static=True),
             part("Boom", "Cube", (0, 31, 12), (3, 2, 48), y, static=True),
             part("Cab", "Cube", (0, 26.5, 9), (3, 2.5, 3), "#E8E6DA", static=True),
             part("Machinery", "Cube", (0, 32.5, -4), (6, 3, 8), c, static=True),
             part("Hoist", "Cube", (0, 21, 24), (0.2, 18, 0.2), c, static=True),
             part("Spreader", "Cube", (0, 12, 24), (2.4, 0.5, 6), c, static=True)]
    return obj(name, pos, children=kids)


def scaled(hex_colour, factor):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % tuple(min(255, round(v * factor)) for v in (r, g, b))


def atmosphere(env):
    """The scene's fog and ambient light: the sky's horizon lights from above, the ground colour
    bounces from below, so each environment's shadows take its own tint."""
    fog_colour, start, end = env["fog"]
    _, horizon, bottom = env["sky"]
    return {"type": "SceneEnvironment", "ambientSky": scaled(horizon, 0.55), "ambientGround": scaled(bottom, 0.4),
            "fog": True, "fogColor": fog_colour, "fogStart": start, "fogEnd": end}


def sun(env, index):
    color, intensity, rot = env["sun"]
    return obj(f"Env_{index}_Sun", rot=rot, components=[light("Directional", color, intensity), atmosphere(env)])


def templates():
    out = {}
    for i, env in enumerate(ENVIRONMENTS, start=1):
        out[f"env/Env_{i}_Ground"] = ground(env, i)
        out[f"env/Env_{i}_Sun"] = sun(env, i)
    return out


def camera_fields(env):
    top, horizon, bottom = env["sky"]
    return {"clearFlags": "Sky", "skyTopColor": top, "skyHorizonColor": horizon, "skyBottomColor": bottom}


def swatch(env, index, pos):
    """A 4.4 x 2.8 m sample of an environment for the gallery: its ground, a low hill in its terrain
    colours, and a post showing its sky (top to bottom) and sun colours."""
    top, horizon, bottom = env["sky"]
    kids = [part("Ground", "Plane", (0, 0.01, 0), (4.4, 1, 2.8), env["tint"], texture=env["texture"],
                 tiling=(4.4 / env["tile"] * 2, 2.8 / env["tile"] * 2), static=True),
            obj("Hill", (0.35, -0.05, 0.75), components=[
                dict(terrain_component(env, index, 0, 0, resolution=9, noise_seed=index * 11),
                     size=[3.4, 0.9, 1.2])]),
            part("SkyTop", "Cube", (-1.9, 1.25, 1.1), (0.3, 0.3, 0.3), top, lit=False, static=True),
            part("SkyHorizon", "Cube", (-1.9, 0.95, 1.1), (0.3, 0.3, 0.3), horizon, lit=False, static=True),
            part("SkyBottom", "Cube", (-1.9, 0.65, 1.1), (0.3, 0.3, 0.3), bottom, lit=False, static=True),
            part("SunColour", "Sphere", (-1.9, 1.6, 1.1), (0.28, 0.28, 0.28), env["sun"][0], lit=False, static=True),
            part("Post", "Cube", (-1.9, 0.25, 1.1), (0.08, 0.5, 0.08), "#3A3E42", static=True)]
    return obj(f"Env {index} {env['title']}", pos, children=kids)
