"""Small builders for UI object entries in scene and template files (see engine/core/scene_loader.h).

An entry may hold the placeholder "@self" anywhere in its components; resolve_self() replaces it
with the entry's own path once the tree is complete (button tint targets)."""

LIGHT = "#F2F5F8"
DIM = "#9FB0C3"
ACCENT = "#FF9A1F"
DANGER = "#E5484D"
OK = "#3FB950"
PANEL = "#0E141BC8"
PANEL_SOLID = "#111A23F0"
STRIPE = "#FF9A1FFF"
ICONS = "templates/mission/icons/"
ANIM = "templates/mission/anim/"


def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill(inset=0):
    return rect((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def image(color="#FFFFFF", sprite=None, raycast=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = ICONS + sprite
        c["preserveAspect"] = True
    c.update(extra)
    return c


def text(s, size=24, color=LIGHT, align="MiddleCenter", bold=False, wrap=False):
    return {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align, "bold": bold,
            "wrap": wrap, "raycastTarget": False}


def node(name, rt, *components, children=(), active=True, **extra):
    n = {"name": name}
    if not active:
        n["active"] = False
    n.update(extra)
    n["components"] = [rt] + list(components)
    if children:
        n["children"] = list(children)
    return n


def label(name, s, rt=None, **kw):
    return node(name, rt or fill(), text(s, **kw))


def call(target, type_name, op, arg=None):
    c = {"target": target, "type": type_name, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, rt, caption, calls, color="#2A3846F0", caption_size=26, caption_color=LIGHT, icon=None,
           icon_color="#FFFFFF", children=(), active=True):
    kids = []
    if icon:
        kids.append(node("Icon", rect((0.5, 0.5), pos=(0, 0), size=(rt["sizeDelta"][1] * 0.62,) * 2),
                         image(icon_color, icon)))
    if caption:
        kids.append(label("Label", caption, size=caption_size, color=caption_color, bold=True))
    kids.extend(children)
    return node(name, rt, image(color, raycast=True),
                {"type": "Button", "targetGraphic": "@self", "normalColor": "#FFFFFF",
                 "pressedColor": "#B8C4D0", "onClick": list(calls)},
                children=kids, active=active)


def slider(name, rt, value, calls, min_value=0.0, max_value=1.0):
    """A horizontal slider: track, fill and a round-ish handle; calls receive the new value."""
    return node(name, rt, image("#1B2733FF", raycast=True),
                {"type": "Slider", "minValue": min_value, "maxValue": max_value, "value": value,
                 "fillRect": "@self/Fill", "handleRect": "@self/Handle", "targetGraphic": "@self",
                 "onValueChanged": list(calls)},
                children=[
                    node("Fill", rect((0, 0), (0.5, 1), size=(0, 0)), image(ACCENT)),
                    node("Handle", rect((0.5, 0.5), pos=(0, 0), size=(22, 40)), image(LIGHT)),
                ])


def resolve_template(root):
    """Replaces "@self" below a template's root by each entry's path from the root."""
    for c in root.get("children", []):
        resolve_self_child(c, "")
    return root


def resolve_scene(objects):
    """Replaces "@self" in a scene's entries by each entry's path from the scene root."""
    for o in objects:
        resolve_self_child(o, "")
    return objects


def resolve_self_child(entry, parent_path):
    here = entry["name"] if not parent_path else parent_path + "/" + entry["name"]

    def fix(v):
        if isinstance(v, str) and v.startswith("@self"):
            return here + v[len("@self"):]
        if isinstance(v, list):
            return [fix(x) for x in v]
        if isinstance(v, dict):
            return {k: fix(x) for k, x in v.items()}
        return v

    if "components" in entry:
        entry["components"] = [fix(c) for c in entry["components"]]
    if "overrides" in entry:
        entry["overrides"] = fix(entry["overrides"])
    for c in entry.get("children", []):
        resolve_self_child(c, here)
