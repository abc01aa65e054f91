"""The weapons, one model each at real size in metres: grip (where the firing hand holds) at
the origin, muzzle toward +Z, +Y up. Each entry also says how a fighter holds it: the stance
and, for two-handed weapons, where the other hand goes (in the weapon's own space).

Part names are plain (Grip, Slide, Barrel, Magazine, Stock, Scope, ...) so a level or the
shop can recolour one with an override ("Slide:MeshRenderer.color").
"""
import math

from palette import (BRASS, GUNMETAL, OLIVE, ORANGE, POLYMER, STEEL, STEEL_DARK, TAN, WOOD, WOOD_DARK,
                     WOOD_LIGHT)
from scene import instance, joint, obj, part

RX = (90, 0, 0)  # lays a Y-axis primitive (cylinder, cone) along +Z
FLETCH = "#D8412F"


def tube(name, z, length, diameter, color, y=0.0, x=0.0, shape="Cylinder"):
    """A round part along Z centred at z."""
    return part(name, shape, (x, y, z), (diameter, length, diameter), color, rot=RX)


def pistol_grip(color, rake=15, height=0.11, depth=0.045, y=0.0, z=-0.01):
    return part("Grip", "Cube", (0, y, z), (0.03, height, depth), color, rot=(rake, 0, 0))


def trigger_guard(z=0.035, y=0.02, length=0.05, color=STEEL_DARK):
    return part("TriggerGuard", "Cube", (0, y, z), (0.012, 0.008, length), color)


def pistol():
    return [
        pistol_grip(POLYMER),
        part("Frame", "Cube", (0, 0.045, 0.045), (0.028, 0.026, 0.15), POLYMER),
        part("Slide", "Cube", (0, 0.072, 0.05), (0.031, 0.034, 0.19), GUNMETAL),
        tube("Muzzle", 0.146, 0.006, 0.012, STEEL_DARK, y=0.072),
        part("RearSight", "Cube", (0, 0.093, -0.035), (0.022, 0.008, 0.008), STEEL_DARK),
        part("FrontSight", "Cube", (0, 0.092, 0.135), (0.006, 0.007, 0.008), STEEL_DARK),
        part("Magazine", "Cube", (0, -0.057, -0.026), (0.033, 0.012, 0.05), STEEL_DARK, rot=(15, 0, 0)),
        trigger_guard(0.03, 0.022, 0.045),
    ]


def revolver():
    return [
        part("Grip", "Cube", (0, -0.005, -0.03), (0.032, 0.1, 0.045), WOOD, rot=(22, 0, 0)),
        part("Frame", "Cube", (0, 0.05, 0.02), (0.028, 0.05, 0.09), STEEL),
        tube("Cylinder", 0.045, 0.045, 0.046, STEEL, y=0.062),
        tube("Barrel", 0.15, 0.17, 0.02, STEEL, y=0.075),
        part("Lug", "Cube", (0, 0.06, 0.13), (0.014, 0.018, 0.13), STEEL),
        part("Hammer", "Cube", (0, 0.085, -0.025), (0.01, 0.025, 0.015), STEEL_DARK, rot=(-25, 0, 0)),
        part("FrontSight", "Cube", (0, 0.09, 0.225), (0.005, 0.012, 0.012), STEEL),
        trigger_guard(0.025, 0.018, 0.045),
    ]


def double_pistols():
    chrome = {"Slide:MeshRenderer.color": STEEL, "Frame:MeshRenderer.color": "#4A4036"}
    return [
        instance("art/weapons/Pistol", "Right", overrides=chrome),
        instance("art/weapons/Pistol", "Left", pos=(-0.25, 0, 0), overrides=chrome),
    ]


def smg():
    return [
        pistol_grip(POLYMER),
        part("Receiver", "Cube", (0, 0.06, 0.07), (0.045, 0.06, 0.3), GUNMETAL),
        part("Handguard", "Cube", (0, 0.05, 0.26), (0.052, 0.05, 0.13), POLYMER),
        tube("Barrel", 0.36, 0.08, 0.018, STEEL_DARK, y=0.065),
        tube("SightDrum", -0.05, 0.025, 0.03, STEEL_DARK, y=0.1),
        part("FrontSight", "Cube", (0, 0.1, 0.3), (0.012, 0.03, 0.012), STEEL_DARK),
        part("Magazine", "Cube", (0, -0.05, 0.13), (0.026, 0.17, 0.04), STEEL_DARK, rot=(-14, 0, 0)),
        part("StockRails", "Cube", (0, 0.055, -0.13), (0.04, 0.012, 0.2), STEEL_DARK),
        part("Buttpad", "Cube", (0, 0.04, -0.235), (0.045, 0.1, 0.02), POLYMER),
        trigger_guard(0.04, 0.02, 0.05),
    ]


def compact_smg():
    return [
        part("Grip", "Cube", (0, -0.01, 0.0), (0.034, 0.13, 0.05), POLYMER, rot=(6, 0, 0)),
        part("Magazine", "Cube", (0, -0.1, 0.006), (0.026, 0.07, 0.036), STEEL_DARK, rot=(6, 0, 0)),
        part("Body", "Cube", (0, 0.07, 0.07), (0.05, 0.065, 0.25), GUNMETAL),
        tube("Barrel", 0.215, 0.04, 0.022, STEEL_DARK, y=0.075),
        tube("Suppressor", 0.3, 0.15, 0.04, POLYMER, y=0.075),
        part("Stock", "Cube", (0, 0.11, -0.03), (0.04, 0.01, 0.2), STEEL_DARK),
        part("Strap", "Cube", (0, 0.03, 0.17), (0.03, 0.05, 0.012), STEEL_DARK),
        trigger_guard(0.05, 0.02, 0.05),
    ]


def assault_rifle():
    return [
        part("Grip", "Cube", (0, -0.005, -0.01), (0.03, 0.1, 0.042), WOOD_DARK, rot=(15, 0, 0)),
        part("Receiver", "Cube", (0, 0.055, 0.07), (0.05, 0.07, 0.3), GUNMETAL),
        part("DustCover", "Cube", (0, 0.095, 0.05), (0.046, 0.02, 0.26), GUNMETAL),
        part("Stock", "Cube", (0, 0.03, -0.2), (0.045, 0.08, 0.27), WOOD, rot=(-6, 0, 0)),
        part("Buttplate", "Cube", (0, 0.015, -0.335), (0.047, 0.11, 0.02), STEEL_DARK, rot=(-6, 0, 0)),
        part("Handguard", "Cube", (0, 0.055, 0.32), (0.056, 0.055, 0.2), WOOD),
        part("GasTube", "Cube", (0, 0.095, 0.32), (0.034, 0.03, 0.2), WOOD),
        tube("Barrel", 0.53, 0.24, 0.02, STEEL_DARK, y=0.06),
        part("FrontSight", "Cube", (0, 0.09, 0.57), (0.012, 0.05, 0.02), STEEL_DARK),
        tube("MuzzleBrake", 0.66, 0.05, 0.028, STEEL_DARK, y=0.06),
        part("MagazineTop", "Cube", (0, -0.02, 0.16), (0.03, 0.1, 0.06), "#5A3422", rot=(-12, 0, 0)),
        part("Magazine", "Cube", (0, -0.1, 0.19), (0.03, 0.1, 0.056), "#5A3422", rot=(-30, 0, 0)),
        trigger_guard(0.07, 0.012, 0.06),
    ]


def carbine():
    return [
        pistol_grip(POLYMER),
        part("Lower", "Cube", (0, 0.035, 0.05), (0.04, 0.05, 0.2), POLYMER),
        part("Upper", "Cube", (0, 0.08, 0.06), (0.045, 0.05, 0.22), GUNMETAL),
        part("Handguard", "Cube", (0, 0.08, 0.27), (0.056, 0.056, 0.21), STEEL_DARK),
        tube("Barrel", 0.44, 0.16, 0.018, STEEL_DARK, y=0.08),
        tube("FlashHider", 0.535, 0.04, 0.024, STEEL_DARK, y=0.08),
        part("FrontSight", "Cube", (0, 0.125, 0.36), (0.014, 0.045, 0.02), STEEL_DARK),
        part("Magazine", "Cube", (0, -0.055, 0.11), (0.026, 0.15, 0.065), TAN, rot=(-8, 0, 0)),
        tube("BufferTube", -0.09, 0.14, 0.03, STEEL_DARK, y=0.075),
        part("Stock", "Cube", (0, 0.06, -0.19), (0.045, 0.085, 0.15), POLYMER),
        part("Buttpad", "Cube", (0, 0.05, -0.27), (0.047, 0.12, 0.02), STEEL_DARK),
        part("OpticMount", "Cube", (0, 0.11, 0.07), (0.03, 0.012, 0.05), STEEL_DARK),
        tube("Optic", 0.07, 0.07, 0.036, POLYMER, y=0.135),
        part("OpticLens", "Cube", (0, 0.135, 0.106), (0.026, 0.026, 0.002), "#30141A",
             emission="#A01818"),
        part("Foregrip", "Cylinder", (0, 0.02, 0.25), (0.03, 0.085, 0.03), POLYMER),
        trigger_guard(0.04, 0.015, 0.05),
    ]


def battle_rifle():
    return [
        pistol_grip(POLYMER, rake=18),
        part("Receiver", "Cube", (0, 0.065, 0.07), (0.05, 0.07, 0.32), GUNMETAL),
        part("Stock", "Cube", (0, 0.035, -0.23), (0.05, 0.1, 0.32), WOOD, rot=(-4, 0, 0)),
        part("Buttplate", "Cube", (0, 0.025, -0.395), (0.052, 0.13, 0.02), STEEL_DARK, rot=(-4, 0, 0)),
        part("Handguard", "Cube", (0, 0.06, 0.37), (0.06, 0.06, 0.28), WOOD),
        tube("Barrel", 0.64, 0.28, 0.022, STEEL_DARK, y=0.07),
        tube("MuzzleBrake", 0.8, 0.06, 0.03, STEEL_DARK, y=0.07),
        part("CarryHandle", "Cube", (0, 0.13, 0.1), (0.02, 0.02, 0.16), STEEL_DARK),
        part("HandlePostA", "Cube", (0, 0.11, 0.03), (0.02, 0.03, 0.015), STEEL_DARK),
        part("HandlePostB", "Cube", (0, 0.11, 0.17), (0.02, 0.03, 0.015), STEEL_DARK),
        part("FrontSight", "Cube", (0, 0.11, 0.62), (0.012, 0.05, 0.02), STEEL_DARK),
        part("Magazine", "Cube", (0, -0.03, 0.15), (0.03, 0.13, 0.075), STEEL_DARK),
        part("BipodL", "Cube", (-0.018, 0.025, 0.44), (0.01, 0.01, 0.2), STEEL_DARK),
        part("BipodR", "Cube", (0.018, 0.025, 0.44), (0.01, 0.01, 0.2), STEEL_DARK),
        trigger_guard(0.045, 0.015, 0.06),
    ]


def lmg():
    return [
        pistol_grip(POLYMER, rake=12),
        part("Receiver", "Cube", (0, 0.07, 0.06), (0.07, 0.09, 0.34), GUNMETAL),
        part("FeedCover", "Cube", (0, 0.125, 0.02), (0.072, 0.025, 0.19), STEEL_DARK),
        part("Stock", "Cube", (0, 0.05, -0.23), (0.05, 0.11, 0.26), POLYMER),
        part("Buttpad", "Cube", (0, 0.045, -0.365), (0.055, 0.13, 0.02), STEEL_DARK),
        part("Handguard", "Cube", (0, 0.06, 0.33), (0.07, 0.06, 0.18), POLYMER),
        tube("Barrel", 0.6, 0.38, 0.026, STEEL_DARK, y=0.075),
        tube("FlashHider", 0.81, 0.05, 0.032, STEEL_DARK, y=0.075),
        part("CarryHandle", "Cube", (0, 0.165, 0.34), (0.022, 0.025, 0.14), POLYMER),
        part("HandlePost", "Cube", (0, 0.13, 0.34), (0.02, 0.05, 0.02), STEEL_DARK),
        part("AmmoBox", "Cube", (-0.07, -0.025, 0.1), (0.08, 0.12, 0.13), OLIVE),
        part("Belt", "Cube", (-0.045, 0.07, 0.06), (0.04, 0.012, 0.06), BRASS),
        part("BipodL", "Cube", (-0.03, -0.05, 0.62), (0.012, 0.22, 0.012), STEEL_DARK, rot=(-35, 0, -12)),
        part("BipodR", "Cube", (0.03, -0.05, 0.62), (0.012, 0.22, 0.012), STEEL_DARK, rot=(-35, 0, 12)),
        trigger_guard(0.04, 0.015, 0.05),
    ]


def minigun():
    barrels = []
    for k in range(6):
        a = 2 * math.pi * k / 6
        barrels.append(tube(f"Barrel{k + 1}", 0.4, 0.6, 0.022, STEEL_DARK, y=0.042 * math.cos(a),
                            x=0.042 * math.sin(a)))
    barrels += [tube("ClampFront", 0.62, 0.02, 0.12, GUNMETAL), tube("ClampMid", 0.36, 0.02, 0.12, GUNMETAL)]
    return [
        part("Grip", "Cube", (0, 0.0, -0.06), (0.035, 0.12, 0.04), POLYMER, rot=(10, 0, 0)),
        tube("Housing", 0.05, 0.24, 0.13, GUNMETAL, y=0.06),
        part("Motor", "Cube", (0.075, 0.03, 0.0), (0.06, 0.08, 0.12), STEEL_DARK),
        joint("Barrels", (0, 0.06, 0), children=barrels),
        part("Handle", "Cube", (0, 0.17, 0.12), (0.03, 0.03, 0.24), POLYMER),
        part("HandlePostA", "Cube", (0, 0.14, 0.02), (0.025, 0.05, 0.025), STEEL_DARK),
        part("HandlePostB", "Cube", (0, 0.14, 0.22), (0.025, 0.05, 0.025), STEEL_DARK),
        part("AmmoBox", "Cube", (-0.12, -0.05, 0.0), (0.12, 0.17, 0.2), OLIVE),
        part("FeedChute", "Cube", (-0.06, 0.04, 0.02), (0.05, 0.03, 0.14), STEEL_DARK, rot=(0, 0, -30)),
    ]


def shotgun():
    return [
        part("Wrist", "Cube", (0, 0.015, -0.03), (0.04, 0.06, 0.11), WOOD, rot=(-18, 0, 0)),
        part("Stock", "Cube", (0, -0.005, -0.22), (0.045, 0.1, 0.3), WOOD, rot=(-8, 0, 0)),
        part("Buttpad", "Cube", (0, -0.03, -0.37), (0.048, 0.13, 0.02), STEEL_DARK, rot=(-8, 0, 0)),
        part("Receiver", "Cube", (0, 0.055, 0.1), (0.045, 0.07, 0.18), GUNMETAL),
        tube("Barrel", 0.46, 0.56, 0.024, STEEL_DARK, y=0.078),
        tube("MagTube", 0.41, 0.46, 0.022, STEEL_DARK, y=0.048),
        part("Pump", "Cube", (0, 0.048, 0.3), (0.05, 0.05, 0.16), WOOD_DARK),
        part("Bead", "Sphere", (0, 0.095, 0.73), (0.008, 0.008, 0.008), BRASS),
        trigger_guard(0.04, 0.01, 0.055),
    ]


def sniper_rifle():
    return [
        pistol_grip(TAN, rake=20),
        part("Stock", "Cube", (0, 0.01, -0.24), (0.05, 0.12, 0.34), TAN),
        part("CheekRest", "Cube", (0, 0.09, -0.23), (0.048, 0.035, 0.16), TAN),
        part("Buttpad", "Cube", (0, 0.0, -0.42), (0.054, 0.15, 0.025), POLYMER),
        tube("Receiver", 0.08, 0.24, 0.045, GUNMETAL, y=0.07),
        part("BoltHandle", "Cube", (0.035, 0.07, -0.01), (0.05, 0.012, 0.012), STEEL_DARK),
        part("BoltKnob", "Sphere", (0.062, 0.065, -0.01), (0.02, 0.02, 0.02), STEEL_DARK),
        part("Forend", "Cube", (0, 0.045, 0.37), (0.05, 0.05, 0.34), TAN),
        tube("Barrel", 0.72, 0.56, 0.022, STEEL_DARK, y=0.07),
        tube("MuzzleBrake", 1.01, 0.06, 0.032, STEEL_DARK, y=0.07),
        tube("Scope", 0.1, 0.3, 0.035, STEEL_DARK, y=0.14),
        tube("ScopeBell", 0.27, 0.07, 0.052, STEEL_DARK, y=0.14),
        tube("ScopeEyepiece", -0.07, 0.05, 0.044, STEEL_DARK, y=0.14),
        part("ScopeTurret", "Cylinder", (0, 0.165, 0.1), (0.026, 0.03, 0.026), STEEL_DARK),
        part("ScopeLens", "Cube", (0, 0.14, 0.306), (0.04, 0.04, 0.002), "#203848", emission="#2A5A7A"),
        part("MountA", "Cube", (0, 0.11, 0.02), (0.03, 0.04, 0.02), STEEL_DARK),
        part("MountB", "Cube", (0, 0.11, 0.18), (0.03, 0.04, 0.02), STEEL_DARK),
        part("Magazine", "Cube", (0, 0.0, 0.13), (0.03, 0.06, 0.075), STEEL_DARK),
        part("BipodL", "Cube", (-0.02, 0.01, 0.6), (0.01, 0.01, 0.2), STEEL_DARK),
        part("BipodR", "Cube", (0.02, 0.01, 0.6), (0.01, 0.01, 0.2), STEEL_DARK),
        trigger_guard(0.05, 0.02, 0.055),
    ]


def grenade_launcher():
    return [
        part("Wrist", "Cube", (0, 0.01, -0.03), (0.042, 0.065, 0.11), WOOD, rot=(-18, 0, 0)),
        part("Stock", "Cube", (0, -0.01, -0.2), (0.05, 0.11, 0.27), WOOD, rot=(-6, 0, 0)),
        part("Buttpad", "Cube", (0, -0.03, -0.335), (0.052, 0.14, 0.03), "#2A2A2A", rot=(-6, 0, 0)),
        part("Receiver", "Cube", (0, 0.045, 0.06), (0.05, 0.07, 0.1), GUNMETAL),
        tube("Barrel", 0.3, 0.38, 0.055, GUNMETAL, y=0.065),
        tube("Muzzle", 0.49, 0.02, 0.062, STEEL_DARK, y=0.065),
        part("Forend", "Cube", (0, 0.025, 0.22), (0.06, 0.04, 0.18), WOOD),
        part("LeafSight", "Cube", (0, 0.11, 0.17), (0.03, 0.035, 0.006), STEEL_DARK),
        trigger_guard(0.03, 0.005, 0.06),
    ]


def rocket_launcher():
    return [
        pistol_grip(POLYMER, rake=10, y=0.0),
        part("ForeGrip", "Cube", (0, 0.0, 0.24), (0.03, 0.1, 0.04), POLYMER, rot=(10, 0, 0)),
        tube("Tube", 0.05, 0.95, 0.046, GUNMETAL, y=0.11),
        tube("HeatGuard", 0.04, 0.26, 0.062, WOOD, y=0.11),
        part("RearFlare", "frustum8", (0, 0.11, -0.45), (0.08, 0.1, 0.08), GUNMETAL, rot=(-90, 0, 0)),
        tube("WarheadNeck", 0.58, 0.14, 0.04, OLIVE, y=0.11),
        tube("WarheadBody", 0.69, 0.1, 0.09, OLIVE, y=0.11),
        part("WarheadTip", "cone8", (0, 0.11, 0.82), (0.09, 0.16, 0.09), OLIVE, rot=RX),
        part("Sight", "Cube", (-0.045, 0.16, 0.05), (0.03, 0.04, 0.09), STEEL_DARK),
    ]


def bow():
    return [
        part("Limbs", "bow_arc", (0, 0, -0.99), (1, 1, 1), WOOD_DARK),
        part("Riser", "Cube", (0, 0, 0.0), (0.035, 0.24, 0.05), WOOD),
        part("GripWrap", "Cube", (0, 0, 0.0), (0.04, 0.09, 0.055), "#3A2A20"),
        part("String", "Cube", (0, 0, -0.175), (0.004, 1.14, 0.004), "#E8E2D0"),
        tube("Arrow", 0.2, 0.76, 0.008, WOOD_LIGHT, x=0.02),
        part("ArrowHead", "cone6", (0.02, 0, 0.6), (0.018, 0.05, 0.006), STEEL, rot=RX),
        part("Fletching", "Cube", (0.02, 0, -0.12), (0.002, 0.03, 0.08), FLETCH),
    ]


def crossbow():
    return [
        pistol_grip(POLYMER, rake=18),
        part("Stock", "Cube", (0, 0.045, 0.08), (0.05, 0.05, 0.62), WOOD),
        part("Butt", "Cube", (0, 0.02, -0.27), (0.05, 0.12, 0.14), WOOD, rot=(-8, 0, 0)),
        part("Prod", "prod_arc", (0, 0.06, -0.13), (1, 1, 1), STEEL_DARK, rot=(0, 0, 90)),
        part("String", "Cube", (0, 0.062, 0.253), (0.63, 0.004, 0.004), "#E8E2D0"),
        part("Stirrup", "Cube", (0, 0.04, 0.44), (0.09, 0.012, 0.012), STEEL_DARK),
        tube("Bolt", 0.3, 0.35, 0.008, WOOD_LIGHT, y=0.078),
        part("BoltHead", "cone6", (0, 0.078, 0.49), (0.016, 0.04, 0.006), STEEL, rot=RX),
        tube("Scope", 0.0, 0.16, 0.026, STEEL_DARK, y=0.12),
    ]


def flamethrower():
    return [
        pistol_grip(POLYMER),
        part("ForeGrip", "Cube", (0, -0.005, 0.26), (0.03, 0.1, 0.04), POLYMER, rot=(8, 0, 0)),
        tube("Wand", 0.24, 0.62, 0.04, GUNMETAL, y=0.06),
        part("Nozzle", "frustum8", (0, 0.06, 0.59), (0.05, 0.08, 0.05), STEEL_DARK, rot=RX),
        part("Igniter", "Sphere", (0, 0.03, 0.59), (0.018, 0.018, 0.018), "#FF9A3A", emission="#FF6A10", lit=False),
        tube("Tank", 0.08, 0.32, 0.11, "#A02820", y=-0.03, x=-0.085),
        part("TankCapFront", "Sphere", (-0.085, -0.03, 0.24), (0.11, 0.11, 0.05), "#A02820"),
        part("TankCapBack", "Sphere", (-0.085, -0.03, -0.08), (0.11, 0.11, 0.05), "#A02820"),
        part("Valve", "Cylinder", (-0.085, 0.035, 0.16), (0.02, 0.03, 0.02), BRASS),
        part("Hose", "Cube", (-0.04, 0.03, 0.2), (0.015, 0.015, 0.1), "#1C1C1C", rot=(0, -30, 0)),
    ]


def knife():
    return [
        part("Handle", "Cube", (0, 0, -0.01), (0.024, 0.03, 0.11), "#2B2622"),
        part("Guard", "Cube", (0, 0.0, 0.05), (0.05, 0.018, 0.01), STEEL_DARK),
        part("Blade", "blade", (0, 0.0, 0.055), (0.005, 0.032, 0.17), STEEL),
        part("Pommel", "Cube", (0, 0, -0.07), (0.028, 0.034, 0.012), STEEL_DARK),
    ]


def baseball_bat():
    return [
        part("Knob", "Cylinder", (0, 0, -0.12), (0.042, 0.015, 0.042), WOOD_LIGHT, rot=RX),
        tube("Handle", 0.05, 0.34, 0.026, WOOD_LIGHT),
        tube("Tape", -0.04, 0.16, 0.029, "#1E1E1E"),
        part("Taper", "frustum8", (0, 0, 0.32), (0.066, 0.2, 0.066), WOOD_LIGHT, rot=(-90, 0, 0)),
        tube("Barrel", 0.55, 0.26, 0.066, WOOD_LIGHT),
        part("End", "Sphere", (0, 0, 0.68), (0.066, 0.066, 0.03), WOOD_LIGHT),
    ]


def chainsaw():
    return [
        part("Grip", "Cube", (0, 0.0, -0.03), (0.035, 0.035, 0.13), POLYMER),
        part("Body", "Cube", (0, 0.07, 0.1), (0.13, 0.15, 0.26), ORANGE),
        part("EngineCover", "Cube", (0.0, 0.155, 0.1), (0.11, 0.03, 0.2), "#2A2A2A"),
        part("TopHandle", "Cube", (0, 0.2, 0.18), (0.035, 0.03, 0.14), POLYMER),
        part("TopHandlePost", "Cube", (0, 0.17, 0.245), (0.03, 0.06, 0.02), POLYMER),
        part("HandGuard", "Cube", (0, 0.14, 0.27), (0.1, 0.1, 0.01), "#2A2A2A", rot=(-20, 0, 0)),
        part("Chain", "Cube", (0, 0.04, 0.47), (0.009, 0.1, 0.47), STEEL_DARK),
        part("Bar", "Cube", (0, 0.04, 0.465), (0.013, 0.08, 0.45), STEEL),
        part("BarTip", "Cylinder", (0, 0.04, 0.7), (0.1, 0.009, 0.1), STEEL_DARK, rot=(0, 0, 90)),
        part("StarterCord", "Sphere", (0.075, 0.11, 0.05), (0.02, 0.03, 0.05), "#1E1E1E"),
    ]


def detonator():
    return [
        part("Body", "Cube", (0, 0, 0), (0.06, 0.11, 0.03), OLIVE),
        part("Panel", "Cube", (0, 0.02, 0.016), (0.048, 0.06, 0.003), "#2A2E24"),
        tube("Button", 0.02, 0.012, 0.026, "#D02A20", y=0.025),
        part("Cover", "Cube", (0, 0.045, 0.025), (0.034, 0.004, 0.026), "#E6C21A", rot=(-60, 0, 0)),
        part("Led", "Cube", (0.015, -0.02, 0.017), (0.008, 0.008, 0.004), "#1A4A1A", emission="#30FF40"),
        part("Antenna", "Cylinder", (0.02, 0.11, 0.0), (0.006, 0.12, 0.006), "#1E1E1E"),
        part("AntennaTip", "Sphere", (0.02, 0.172, 0.0), (0.012, 0.012, 0.012), "#1E1E1E"),
    ]


def grenade():
    return [
        part("Body", "Sphere", (0, 0, 0), (0.062, 0.07, 0.062), OLIVE),
        part("Band", "Cylinder", (0, 0.005, 0), (0.064, 0.006, 0.064), "#D8B21A"),
        part("Fuse", "Cylinder", (0, 0.043, 0), (0.02, 0.025, 0.02), GUNMETAL),
        part("Spoon", "Cube", (0, 0.012, -0.034), (0.014, 0.07, 0.005), GUNMETAL, rot=(-12, 0, 0)),
        part("Ring", "torus", (0.022, 0.048, 0), (0.06, 0.06, 0.06), STEEL, rot=(0, 90, 0)),
    ]


def molotov():
    return [
        part("Bottle", "Cylinder", (0, 0, 0), (0.075, 0.18, 0.075), "#5E8A3E"),
        part("Label", "Cylinder", (0, 0.0, 0), (0.077, 0.06, 0.077), "#D8CBA8"),
        part("Shoulder", "frustum8", (0, 0.11, 0), (0.076, 0.04, 0.076), "#5E8A3E"),
        part("Neck", "Cylinder", (0, 0.16, 0), (0.03, 0.06, 0.03), "#5E8A3E"),
        part("Rag", "Cube", (0, 0.2, 0), (0.034, 0.06, 0.034), "#D8CBA8", rot=(0, 0, 8)),
        part("RagTail", "Cube", (0.02, 0.17, 0.01), (0.012, 0.08, 0.03), "#C8B890", rot=(0, 0, -25)),
        part("Flame", "cone8", (0, 0.26, 0), (0.04, 0.08, 0.04), "#FFB040", emission="#FF7A10", lit=False),
    ]


# name: (parts, stance, other hand's hold in the weapon's space or None)
WEAPONS = {
    "Pistol": (pistol, "pistol", None),
    "Revolver": (revolver, "pistol", None),
    "DoublePistols": (double_pistols, "dual", None),
    "SMG": (smg, "rifle", (0, 0.03, 0.22)),
    "CompactSMG": (compact_smg, "pistol", None),
    "AssaultRifle": (assault_rifle, "rifle", (0, 0.035, 0.26)),
    "Carbine": (carbine, "rifle", (0, 0.03, 0.25)),
    "BattleRifle": (battle_rifle, "rifle", (0, 0.04, 0.28)),
    "LMG": (lmg, "heavy", (0, 0.04, 0.3)),
    "Minigun": (minigun, "heavy", (0, 0.17, 0.14)),
    "Shotgun": (shotgun, "rifle", (0, 0.035, 0.3)),
    "SniperRifle": (sniper_rifle, "rifle", (0, 0.03, 0.28)),
    "GrenadeLauncher": (grenade_launcher, "rifle", (0, 0.015, 0.2)),
    "RocketLauncher": (rocket_launcher, "shoulder", (0, 0.0, 0.24)),
    "Bow": (bow, "onehand", None),
    "Crossbow": (crossbow, "rifle", (0, 0.035, 0.25)),
    "Flamethrower": (flamethrower, "rifle", (0, 0.0, 0.26)),
    "Knife": (knife, "onehand", None),
    "BaseballBat": (baseball_bat, "onehand", None),
    "Chainsaw": (chainsaw, "rifle", (0, 0.2, 0.18)),
    "Detonator": (detonator, "onehand", None),
    "Grenade": (grenade, "onehand", None),
    "Molotov": (molotov, "onehand", None),
}


def template(name):
    build, _stance, _hold = WEAPONS[name]
    return obj(name, children=build())
