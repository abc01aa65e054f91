"""People and animals, built on shared rigs so one animation clip drives every variant.

Humanoid rig (root at the feet, facing +Z, about 1.8 m; every joint a pivot with scale 1 and
its parts hanging below it):

    Hips                                   pelvis, 0.94 m up
      LegL, LegR / Knee / Foot             hip, knee and ankle pivots
      Torso                                waist
        Head                               neck base
        ArmL, ArmR / Elbow / Hand          shoulder, elbow and wrist pivots; a held weapon is
                                           Hips/Torso/ArmR/Elbow/Hand/Weapon

Fighters carry their team colour on exactly two parts, the same paths on every one of them:
    Hips/Torso/Chest:MeshRenderer.color
    Hips/Torso/Head/Headgear:MeshRenderer.color
(the chest wears camo_tint, a grey camouflage that takes the colour).
"""
import math

import palette as P
import rig
import weapons
from scene import instance, joint, obj, part

TEAM_PARTS = ("Hips/Torso/Chest", "Hips/Torso/Head/Headgear")
HUMANOID_JOINTS = (
    "Hips", "Hips/LegL", "Hips/LegL/Knee", "Hips/LegL/Knee/Foot", "Hips/LegR", "Hips/LegR/Knee",
    "Hips/LegR/Knee/Foot", "Hips/Torso", "Hips/Torso/Head", "Hips/Torso/ArmL", "Hips/Torso/ArmL/Elbow",
    "Hips/Torso/ArmL/Elbow/Hand", "Hips/Torso/ArmR", "Hips/Torso/ArmR/Elbow", "Hips/Torso/ArmR/Elbow/Hand")

HIP_Y, TORSO_Y = 0.94, 0.08
SHOULDER = (0.265, 0.45, 0.0)  # from the waist
UPPER_ARM, FOREARM, PALM = 0.29, 0.27, 0.055
THIGH, SHIN = 0.42, 0.42

# Where the firing hand's grip sits (character space) and how the weapon is pitched.
# Rifles are shouldered with the torso turned (right shoulder back) so the other hand reaches
# the handguard; the head turns back to look along the barrel.
STANCES = {  # name: (grip position, weapon pitch, torso yaw)
    "rifle": ((0.13, 1.3, 0.33), 4, 20),
    "pistol": ((0.04, 1.33, 0.4), 2, 0),
    "heavy": ((0.17, 1.0, 0.2), -3, 12),
    "shoulder": ((0.17, 1.34, 0.12), 0, 15),
}
ELBOW_POLE_R, ELBOW_POLE_L = (0.7, -1.0, -0.5), (-0.8, -1.0, -0.3)


def euler(m):
    return rig.to_euler(m)


class Look:
    """The colours and gear of one humanoid."""

    def __init__(self, **kw):
        self.skin = P.SKIN[0]
        self.chest = P.TEAM_RED
        self.chest_texture = "camo_tint"
        self.sleeves = P.FATIGUE
        self.forearms = None  # None: sleeves down; a colour: rolled up
        self.pants = P.FATIGUE_DARK
        self.boots = P.BOOT
        self.hands = P.GLOVE
        self.belt = P.BELT
        self.headgear = "helmet"
        self.headgear_color = P.TEAM_RED
        self.gear = ()
        self.weapon = None
        self.scale = 1.0
        self.face = None  # None: skin; a colour: a mask over it
        self.__dict__.update(kw)


def head(look):
    skin = look.skin
    face = look.face or skin
    kids = [
        part("Neck", "Cylinder", (0, 0.03, 0), (0.11, 0.09, 0.11), skin),
        part("Face", "Cube", (0, 0.16, 0), (0.21, 0.23, 0.22), face),
        part("EarL", "Cube", (-0.11, 0.16, -0.005), (0.02, 0.05, 0.04), skin),
        part("EarR", "Cube", (0.11, 0.16, -0.005), (0.02, 0.05, 0.04), skin),
        part("EyeL", "Cube", (-0.05, 0.18, 0.111), (0.035, 0.028, 0.01), P.EYE),
        part("EyeR", "Cube", (0.05, 0.18, 0.111), (0.035, 0.028, 0.01), P.EYE),
        part("Nose", "Cube", (0, 0.145, 0.12), (0.035, 0.05, 0.03), face),
    ]
    if look.face:
        kids.append(part("EyeSlit", "Cube", (0, 0.18, 0.1085), (0.17, 0.05, 0.006), skin))
    g, c = look.headgear, look.headgear_color
    if g == "helmet":
        kids += [part("Headgear", "dome_brim", (0, 0.2, -0.005), (0.25, 0.26, 0.27), c),
                 part("HelmetBand", "Cylinder", (0, 0.215, -0.005), (0.255, 0.025, 0.275), P.WEBBING)]
    elif g == "cap":
        kids += [part("Headgear", "dome", (0, 0.245, -0.01), (0.23, 0.17, 0.235), c),
                 part("Visor", "Cube", (0, 0.252, 0.15), (0.19, 0.015, 0.1), "#2E2E2E", rot=(-8, 0, 0))]
    elif g == "beanie":
        kids += [part("Headgear", "dome", (0, 0.225, -0.005), (0.235, 0.26, 0.24), c),
                 part("BeanieRim", "Cylinder", (0, 0.235, -0.005), (0.24, 0.04, 0.245), "#2E2E2E")]
    elif g == "hood":
        kids += [part("Headgear", "dome", (0, 0.14, -0.05), (0.3, 0.38, 0.3), c),
                 part("Scarf", "Cube", (0, 0.07, -0.11), (0.26, 0.16, 0.08), "#56603E", rot=(12, 0, 0))]
    elif g == "heavy":
        kids += [part("Headgear", "dome", (0, 0.15, 0.0), (0.29, 0.36, 0.3), c),
                 part("Visor", "Cube", (0, 0.19, 0.125), (0.22, 0.06, 0.04), "#15181C", emission="#5A1010"),
                 part("JawGuard", "Cube", (0, 0.085, 0.09), (0.23, 0.07, 0.08), P.ARMOUR)]
    elif g == "hair":
        kids += [part("Hair", "Cube", (0, 0.283, -0.005), (0.225, 0.06, 0.235), c),
                 part("HairBack", "Cube", (0, 0.215, -0.1), (0.225, 0.12, 0.04), c)]
    elif g == "turban":
        kids += [part("Turban", "dome", (0, 0.24, -0.01), (0.27, 0.3, 0.28), c),
                 part("TurbanWrap", "Cylinder", (0, 0.255, -0.01), (0.26, 0.07, 0.27), c, rot=(-8, 0, 0)),
                 part("TurbanTail", "Cube", (0.0, 0.14, -0.12), (0.1, 0.18, 0.04), c, rot=(12, 0, 0))]
    if "goggles" in look.gear:
        kids.append(part("Goggles", "Cube", (0, 0.245, 0.13), (0.19, 0.045, 0.03), "#1E2226",
                         emission="#1A3A4A"))
    if "mask" in look.gear:
        kids.append(part("Mask", "Cube", (0, 0.095, 0.03), (0.225, 0.1, 0.18), P.FATIGUE_DARK))
    if "beard" in look.gear:
        kids.append(part("Beard", "Cube", (0, 0.08, 0.09), (0.19, 0.09, 0.06), "#3A2A1E"))
    return kids


def torso_parts(look):
    tex = {"texture": look.chest_texture} if look.chest_texture else {}
    kids = [part("Chest", "Cube", (0, 0.25, 0), (0.4, 0.5, 0.23), look.chest, **tex)]
    gear = look.gear
    if "harness" in gear:
        kids += [part("StrapL", "Cube", (-0.1, 0.27, 0), (0.05, 0.47, 0.24), P.WEBBING),
                 part("StrapR", "Cube", (0.1, 0.27, 0), (0.05, 0.47, 0.24), P.WEBBING)]
    if "plates" in gear:
        kids += [part("PlateFront", "chamfer_box", (0, 0.3, 0.12), (0.3, 0.27, 0.05), P.ARMOUR),
                 part("PlateBack", "chamfer_box", (0, 0.3, -0.12), (0.3, 0.27, 0.05), P.ARMOUR)]
        kids += [part(f"MagPouch{i + 1}", "Cube", (x, 0.22, 0.155), (0.065, 0.09, 0.035), P.WEBBING)
                 for i, x in enumerate((-0.08, 0.0, 0.08))]
    if "armour" in gear:
        kids += [part("PlateFront", "chamfer_box", (0, 0.3, 0.125), (0.36, 0.36, 0.07), P.ARMOUR),
                 part("PlateBack", "chamfer_box", (0, 0.3, -0.125), (0.36, 0.36, 0.07), P.ARMOUR),
                 part("Collar", "chamfer_box", (0, 0.5, 0), (0.34, 0.07, 0.28), P.ARMOUR),
                 part("Abdomen", "Cube", (0, 0.05, 0.11), (0.3, 0.1, 0.04), P.ARMOUR)]
    if "backpack" in gear:
        kids += [part("Backpack", "chamfer_box", (0, 0.27, -0.18), (0.3, 0.36, 0.15), P.FATIGUE),
                 part("Bedroll", "Cylinder", (0, 0.48, -0.18), (0.1, 0.32, 0.1), P.KHAKI, rot=(0, 0, 90))]
    if "cape" in gear:
        kids += [part("Cape", "Cube", (0, 0.22, -0.135), (0.42, 0.5, 0.04), "#556B3A", rot=(6, 0, 0)),
                 part("CapeTufts", "leaves_b", (0, 0.45, -0.15), (0.36, 0.14, 0.12), "#4A5E32")]
    if "radio" in gear:
        kids += [part("Radio", "Cube", (0.12, 0.4, -0.14), (0.09, 0.14, 0.06), P.POLYMER),
                 part("RadioAntenna", "Cylinder", (0.14, 0.62, -0.14), (0.01, 0.3, 0.01), "#1E1E1E")]
    return kids


def hips_parts(look):
    kids = [part("Pelvis", "Cube", (0, 0.02, 0), (0.34, 0.2, 0.21), look.pants)]
    if "robe" in look.gear:
        kids.append(part("Robe", "frustum8", (0, -0.22, 0), (0.5, 0.6, 0.42), look.chest))
    else:
        kids.append(part("Belt", "Cube", (0, 0.1, 0), (0.36, 0.05, 0.225), look.belt))
    if "pouches" in look.gear:
        kids += [part(f"Pouch{i + 1}", "Cube", (x, 0.07, 0.12), (0.07, 0.08, 0.05), P.WEBBING)
                 for i, x in enumerate((-0.12, 0.12))]
    return kids


def leg(side, look, rot, knee_rot):
    sx = -1 if side == "L" else 1
    thigh = [part("Thigh", "Cube", (0, -0.2, 0), (0.15, 0.46, 0.17), look.pants)]
    if side == "R" and "holster" in look.gear:
        thigh.append(part("Holster", "Cube", (0.09, -0.14, 0.0), (0.05, 0.15, 0.1), P.WEBBING))
    if "armour" in look.gear:
        thigh.append(part("ThighPlate", "chamfer_box", (0, -0.17, 0.07), (0.16, 0.22, 0.06), P.ARMOUR))
    shin = [part("Shin", "Cube", (0, -0.2, 0), (0.13, 0.42, 0.15), look.pants)]
    if "kneepads" in look.gear or "armour" in look.gear:
        shin.append(part("KneePad", "chamfer_box", (0, -0.02, 0.075), (0.14, 0.11, 0.06), P.ARMOUR))
    foot_rot = (-(rot[0] + knee_rot), 0, -rot[2])
    foot = joint("Foot", (0, -SHIN, 0), foot_rot,
                 [part("Boot", "chamfer_box", (0, 0.0, 0.04), (0.15, 0.12, 0.27), look.boots)])
    knee = joint("Knee", (0, -THIGH, 0), (knee_rot, 0, 0), shin + [foot])
    return joint("Leg" + side, (sx * 0.095, -0.04, 0), rot, thigh + [knee])


def arm_parts(side, look):
    sx = -1 if side == "L" else 1
    upper = [part("UpperArm", "Cube", (0, -0.12, 0), (0.12, 0.3, 0.13), look.sleeves)]
    if "armour" in look.gear:
        upper.append(part("ShoulderPad", "chamfer_box", (sx * 0.02, 0.0, 0), (0.18, 0.12, 0.19), P.ARMOUR,
                          rot=(0, 0, sx * 12)))
    fore = [part("Forearm", "Cube", (0, -0.12, 0), (0.11, 0.27, 0.12), look.forearms or look.sleeves)]
    if "armour" in look.gear:
        fore.append(part("Gauntlet", "chamfer_box", (0, -0.15, 0), (0.13, 0.16, 0.14), P.ARMOUR))
    hand = [part("Palm", "Cube", (0, -PALM, 0), (0.09, 0.11, 0.1), look.hands)]
    return upper, fore, hand


def arm(side, look, shoulder_rot, elbow_rot, hand_rot, held=None):
    upper, fore, hand = arm_parts(side, look)
    sx = -1 if side == "L" else 1
    hand_joint = joint("Hand", (0, -FOREARM, 0), hand_rot, hand + ([held] if held else []))
    elbow = joint("Elbow", (0, -UPPER_ARM, 0), elbow_rot, fore + [hand_joint])
    return joint("Arm" + side, (sx * SHOULDER[0], SHOULDER[1], SHOULDER[2]), shoulder_rot, upper + [elbow])


def humanoid(name, look):
    hips_pos = (0, HIP_Y, 0)
    stance = weapons.WEAPONS[look.weapon][1] if look.weapon else None
    yaw = STANCES[stance][2] if stance in STANCES else 0
    torso_rot = (0, yaw, 0)
    torso_pos = (0, HIP_Y + TORSO_Y, 0)
    R_torso = rig.from_euler(torso_rot)
    legs_apart = look.weapon is not None
    leg_l = leg("L", look, (-8, 0, -3) if legs_apart else (0, 0, -1.5), 10 if legs_apart else 0)
    leg_r = leg("R", look, (6, 0, 3) if legs_apart else (0, 0, 1.5), 6 if legs_apart else 0)

    arms = posed_arms(look, torso_pos, R_torso)
    torso = joint("Torso", (0, TORSO_Y, 0), torso_rot,
                  torso_parts(look) + [joint("Head", (0, 0.5, 0), (0, -yaw, 0), head(look))] + arms)
    hips = joint("Hips", hips_pos, None, hips_parts(look) + [leg_l, leg_r, torso])
    s = look.scale
    return obj(name, scale=(s, s, s), children=[hips])


def posed_arms(look, torso_pos, R_torso):
    """Both arms: hanging at rest, or reaching for the weapon's grips (two-bone solve)."""
    if look.weapon is None:
        return [arm("L", look, (0, 0, -5), (-8, 0, 0), None), arm("R", look, (0, 0, 5), (-8, 0, 0), None)]
    stance = weapons.WEAPONS[look.weapon][1]
    hold = weapons.WEAPONS[look.weapon][2]
    template = "art/weapons/" + look.weapon
    if stance == "onehand":
        held = instance(template, "Weapon", pos=(0, -PALM, 0.01), rot=(-75, 0, 0))
        return [arm("L", look, (0, 0, -5), (-8, 0, 0), None),
                arm("R", look, (-10, 0, 5), (-80, 0, 0), None, held)]
    if stance == "dual":
        raise ValueError("dual-wield poses are left to the animation")
    grip, pitch, _yaw = STANCES[stance]
    W = rig.rot_x(pitch)

    def shoulder_world(sx):
        return rig.add(torso_pos, rig.apply(R_torso, (sx * SHOULDER[0], SHOULDER[1], SHOULDER[2])))

    def reach(sx, palm, H, pole):
        wrist = rig.add(palm, rig.apply(H, (0, PALM, 0)))
        s_local, e_local, e_world, e_pos = rig.solve_arm(shoulder_world(sx), wrist, UPPER_ARM, FOREARM, pole,
                                                        R_torso)
        wrist_actual = rig.add(e_pos, rig.apply(e_world, (0, -FOREARM, 0)))
        hand_local = rig.mul(rig.transpose(e_world), H)
        return s_local, e_local, hand_local, wrist_actual

    H_r = rig.mul(W, rig.rot_x(15))
    s_r, e_r, h_r, wrist_r = reach(1, grip, H_r, ELBOW_POLE_R)
    # The weapon is placed from the hand as solved, so it sits at the grip even if the reach fell short.
    w_pos = rig.apply(rig.transpose(H_r), rig.sub(grip, wrist_r))
    held = instance(template, "Weapon", pos=w_pos, rot=euler(rig.mul(rig.transpose(H_r), W)))
    right = arm("R", look, euler(s_r), euler(e_r), euler(h_r), held)

    if hold is None:  # both hands on one grip
        palm_l = rig.add(grip, rig.apply(W, (-0.05, -0.015, -0.02)))
        H_l = rig.mul(W, rig.mul(rig.rot_z(-35), rig.rot_x(10)))
    else:
        palm_l = rig.add(grip, rig.apply(W, rig.add(hold, (0, -0.045, 0))))
        H_l = rig.mul(W, rig.rot_x(-70))
    s_l, e_l, h_l, _ = reach(-1, palm_l, H_l, ELBOW_POLE_L)
    left = arm("L", look, euler(s_l), euler(e_l), euler(h_l))
    return [left, right]


def fighter(weapon, team, **kw):
    base = dict(chest=team, headgear_color=team, weapon=weapon)
    base.update(kw)
    return Look(**base)


HUMANOIDS = {
    "characters/Soldier": fighter("Carbine", P.TEAM_BLUE, headgear="helmet",
                                  gear=("harness", "plates", "pouches", "kneepads", "backpack", "radio",
                                        "goggles"), skin=P.SKIN[0]),
    "characters/EnemyPistol": fighter("Pistol", P.TEAM_RED, headgear="cap", sleeves="#3E3A36",
                                      forearms=P.SKIN[1], pants=P.DENIM, boots="#4A3626", hands=P.SKIN[1],
                                      chest_texture=None, gear=("holster",), skin=P.SKIN[1]),
    "characters/EnemyShotgun": fighter("Shotgun", P.TEAM_RED, headgear="beanie", sleeves=P.KHAKI,
                                       pants="#4E4A40", gear=("harness", "pouches", "beard"), skin=P.SKIN[2],
                                       hands=P.SKIN[2]),
    "characters/EnemyAssault": fighter("AssaultRifle", P.TEAM_RED, headgear="helmet", face=P.FATIGUE_DARK,
                                       gear=("plates", "pouches", "kneepads"), skin=P.SKIN[0]),
    "characters/EnemyRifle": fighter("SniperRifle", P.TEAM_RED, headgear="hood", sleeves="#56603E",
                                     gear=("mask", "cape", "harness"), skin=P.SKIN[3]),
    "characters/EnemyBoss": fighter("Minigun", P.TEAM_RED, headgear="heavy", sleeves=P.FATIGUE_DARK,
                                    gear=("armour", "pouches"), scale=1.2, skin=P.SKIN[1]),
    "characters/Civilian": Look(chest="#D8C25A", chest_texture=None, sleeves="#D8C25A", forearms=P.SKIN[0],
                                pants=P.DENIM, boots="#5A4030", hands=P.SKIN[0], headgear="hair",
                                headgear_color="#4A3422", skin=P.SKIN[0]),
    "characters/Villager": Look(chest="#8A5A8E", chest_texture=None, sleeves="#8A5A8E", forearms=None,
                                pants="#6A5A48", boots="#5A4030", hands=P.SKIN[2], headgear="turban",
                                headgear_color="#ECE4D2", gear=("robe", "beard"), skin=P.SKIN[2]),
}


def chicken():
    white, red, orange = "#F2EEE6", "#D0302A", "#E89A2A"
    leg = lambda s: joint("Leg" + s, ((-1 if s == "L" else 1) * 0.05, 0.14, 0.0), None, [
        part("Shank", "Cylinder", (0, -0.06, 0), (0.02, 0.12, 0.02), orange),
        part("Foot", "Cube", (0, -0.13, 0.02), (0.06, 0.012, 0.08), orange)])
    wing = lambda s: joint("Wing" + s, ((-1 if s == "L" else 1) * 0.115, 0.25, 0.0), None, [
        part("Feathers", "Sphere", (0, -0.02, -0.02), (0.05, 0.14, 0.22), "#E6E0D4")])
    headj = joint("Head", (0, 0.3, 0.11), None, [
        part("Neck", "Cube", (0, 0.03, 0), (0.09, 0.12, 0.09), white),
        part("Skull", "Cube", (0, 0.11, 0.02), (0.1, 0.1, 0.12), white),
        part("Comb", "Cube", (0, 0.175, 0.02), (0.02, 0.05, 0.08), red),
        part("Beak", "cone6", (0, 0.105, 0.105), (0.04, 0.05, 0.035), orange, rot=(90, 0, 0)),
        part("Wattle", "Cube", (0, 0.055, 0.075), (0.025, 0.05, 0.02), red),
        part("EyeL", "Cube", (-0.051, 0.125, 0.045), (0.006, 0.02, 0.02), P.EYE),
        part("EyeR", "Cube", (0.051, 0.125, 0.045), (0.006, 0.02, 0.02), P.EYE)])
    body = joint("Body", (0, 0, 0), None, [
        part("Torso", "Sphere", (0, 0.24, 0), (0.22, 0.22, 0.3), white),
        part("Tail", "Cube", (0, 0.31, -0.15), (0.1, 0.14, 0.06), white, rot=(-30, 0, 0)),
        wing("L"), wing("R"), headj])
    return obj("Chicken", children=[body, leg("L"), leg("R")])


def quadruped(name, c):
    """Goats and camels: Body (spine) with Neck/Head and four legs Leg{F,B}{L,R}/Knee, all pivots."""
    legs, w, upper, lower, col = [], c["leg_w"], c["upper"], c["lower"], c["color"]
    for fb, z in (("F", c["leg_z"]), ("B", -c["leg_z"])):
        for s, x in (("L", -c["leg_x"]), ("R", c["leg_x"])):
            knee = joint("Knee", (0, -upper, 0), None, [
                part("Lower", "Cube", (0, -lower / 2 + 0.02, 0), (w * 0.75, lower, w * 0.75), col),
                part("Hoof", "Cube", (0, -lower + 0.025, 0.01), (w * 0.85, 0.05, w), c["hoof"])])
            legs.append(joint(f"Leg{fb}{s}", (x, -c["body"][1] * 0.3, z), None, [
                part("Upper", "Cube", (0, -upper / 2, 0), (w, upper + 0.04, w * 1.1), col), knee]))
    p, nl, nw = c["neck_pitch"], c["neck_len"], c["neck_w"]
    d = (0, math.cos(math.radians(p)), math.sin(math.radians(p)))  # along the neck
    hx, hy, hz = c["head"]
    head_parts = [part("Skull", "Cube", (0, 0, hz * 0.3), c["head"], col, rot=(c["head_pitch"], 0, 0)),
                  part("EyeL", "Cube", (-hx / 2 - 0.003, hy * 0.2, hz * 0.25), (0.01, 0.03, 0.03), P.EYE),
                  part("EyeR", "Cube", (hx / 2 + 0.003, hy * 0.2, hz * 0.25), (0.01, 0.03, 0.03), P.EYE),
                  part("EarL", "Cube", (-hx / 2 - 0.04, hy * 0.35, 0.0), (0.09, 0.03, 0.05), col, rot=(0, 0, -20)),
                  part("EarR", "Cube", (hx / 2 + 0.04, hy * 0.35, 0.0), (0.09, 0.03, 0.05), col, rot=(0, 0, 20))]
    headj = joint("Head", tuple(v * nl for v in d), None, head_parts + c["head_extra"])
    neck = joint("Neck", c["neck_at"], None, [
        part("NeckMesh", "Cube", tuple(v * nl / 2 for v in d), (nw, nl + nw * 0.5, nw * 1.1), col, rot=(p, 0, 0)),
        headj])
    body = joint("Body", (0, c["body_y"], 0), None, [
        part("Barrel", "chamfer_box", (0, 0, 0), c["body"], col),
        part("Tail", "Cube", (0, c["body"][1] * 0.3, -c["body"][2] / 2 - 0.03), (0.05, 0.12, 0.05), col,
             rot=(-30 if c["tail_up"] else 25, 0, 0))] + c["body_extra"] + [neck] + legs)
    return obj(name, children=[body])


def goat():
    horn = "#5A5048"
    return quadruped("Goat", dict(
        color="#D9D2C4", hoof="#3A3430", body_y=0.62, body=(0.34, 0.34, 0.7), leg_x=0.11, leg_z=0.25,
        upper=0.26, lower=0.27, leg_w=0.08, neck_at=(0, 0.08, 0.3), neck_pitch=30, neck_len=0.26, neck_w=0.13,
        head=(0.14, 0.14, 0.26), head_pitch=25, tail_up=True, body_extra=[],
        head_extra=[part("HornL", "cone6", (-0.04, 0.1, -0.04), (0.04, 0.18, 0.04), horn, rot=(-45, 0, -12)),
                    part("HornR", "cone6", (0.04, 0.1, -0.04), (0.04, 0.18, 0.04), horn, rot=(-45, 0, 12)),
                    part("Beard", "Cube", (0, -0.1, 0.1), (0.04, 0.08, 0.04), "#BDB4A4")]))


def camel():
    tan = "#C89E64"
    return quadruped("Camel", dict(
        color=tan, hoof="#6A5238", body_y=1.45, body=(0.55, 0.58, 1.25), leg_x=0.19, leg_z=0.46,
        upper=0.6, lower=0.68, leg_w=0.13, neck_at=(0, 0.1, 0.55), neck_pitch=58, neck_len=0.8, neck_w=0.2,
        head=(0.2, 0.2, 0.42), head_pitch=15, tail_up=False,
        body_extra=[part("Hump", "dome", (0, 0.27, -0.05), (0.5, 0.75, 0.6), tan),
                    part("Saddle", "Cube", (0, 0.26, 0.3), (0.6, 0.06, 0.3), "#8A2E2A"),
                    part("Blanket", "Cube", (0, 0.05, 0.3), (0.58, 0.4, 0.28), "#B8452E")],
        head_extra=[part("Snout", "Cube", (0, -0.05, 0.24), (0.17, 0.13, 0.12), "#B08A56")]))


ANIMALS = {"animals/Chicken": chicken, "animals/Goat": goat, "animals/Camel": camel}


def templates():
    out = {}
    for key, look in HUMANOIDS.items():
        out[key] = humanoid(key.split("/")[-1], look)
    for key, build in ANIMALS.items():
        out[key] = build()
    return out
