"""Animation clips and state machines of the in-level interface and the player's dead body.

They live beside the mission templates with their own extensions (.clip, .controller): the files
are JSON, but only templates end in .json there."""

import victory_dance
from ui_build import ANIM


def clip(name, curves, loop=False, length=None, events=None):
    c = {"name": name, "loop": loop, "curves": curves}
    if length is not None:
        c["length"] = length
    if events:
        c["events"] = events
    return c


def curve(target, keys, interpolation="linear", channel=None):
    c = {"target": target, "interpolation": interpolation, "keys": keys}
    if channel is not None:
        c["channel"] = channel
    return c


def files():
    spread = 4.0
    out = {
        # A kill bumps the enemy counter.
        "hud_counter_add.clip": clip("hud_counter_add", [
            curve("localScale", [[0, [1, 1, 1]], [0.1, [1.35, 1.35, 1]], [0.32, [1, 1, 1]]], "smooth"),
        ]),
        "hud_counter.controller": {
            "parameters": [{"name": "isAdd", "type": "trigger"}],
            "defaultState": "Idle",
            "states": [{"name": "Idle"}, {"name": "Add", "clip": ANIM + "hud_counter_add.clip"}],
            "transitions": [
                {"from": "*", "to": "Add", "canTransitionToSelf": True, "conditions": [{"parameter": "isAdd"}]},
                {"from": "Add", "to": "Idle", "exitTime": 1.0},
            ],
        },
        # The bomb timer throbs red once it is enabled in the last 20 seconds.
        "hud_timer_pulse.clip": clip("hud_timer_pulse", [
            curve("Text.color", [[0, 1], [0.25, 0.25], [0.5, 1]], "smooth", "g"),
            curve("Text.color", [[0, 1], [0.25, 0.2], [0.5, 1]], "smooth", "b"),
            curve("localScale", [[0, [1, 1, 1]], [0.25, [1.12, 1.12, 1]], [0.5, [1, 1, 1]]], "smooth"),
        ], loop=True),
        "hud_timer.controller": {
            "defaultState": "Pulse",
            "states": [{"name": "Pulse", "clip": ANIM + "hud_timer_pulse.clip"}],
            "transitions": [],
        },
        # Firing spreads the crosshair's bars; resting brings them back.
        "hud_crosshair_rest.clip": clip("hud_crosshair_rest", [
            curve("Top:RectTransform.anchoredPosition.y", [[0, 9]]),
            curve("Bottom:RectTransform.anchoredPosition.y", [[0, -9]]),
            curve("Left:RectTransform.anchoredPosition.x", [[0, -9]]),
            curve("Right:RectTransform.anchoredPosition.x", [[0, 9]]),
        ], length=0.1),
        "hud_crosshair_fire.clip": clip("hud_crosshair_fire", [
            curve("Top:RectTransform.anchoredPosition.y", [[0, 9], [0.05, 9 + spread], [0.12, 9]]),
            curve("Bottom:RectTransform.anchoredPosition.y", [[0, -9], [0.05, -9 - spread], [0.12, -9]]),
            curve("Left:RectTransform.anchoredPosition.x", [[0, -9], [0.05, -9 - spread], [0.12, -9]]),
            curve("Right:RectTransform.anchoredPosition.x", [[0, 9], [0.05, 9 + spread], [0.12, 9]]),
        ], loop=True),
        "hud_crosshair_walk.clip": clip("hud_crosshair_walk", [
            curve("Top:RectTransform.anchoredPosition.y", [[0, 11]]),
            curve("Bottom:RectTransform.anchoredPosition.y", [[0, -11]]),
            curve("Left:RectTransform.anchoredPosition.x", [[0, -11]]),
            curve("Right:RectTransform.anchoredPosition.x", [[0, 11]]),
        ], length=0.1),
        # Walking opens the crosshair a little, firing makes it kick.
        "hud_crosshair.controller": {
            "parameters": [{"name": "isFire", "type": "bool"}, {"name": "isWalk", "type": "bool"}],
            "defaultState": "Rest",
            "states": [{"name": "Rest", "clip": ANIM + "hud_crosshair_rest.clip"},
                       {"name": "Walk", "clip": ANIM + "hud_crosshair_walk.clip"},
                       {"name": "Fire", "clip": ANIM + "hud_crosshair_fire.clip"}],
            "transitions": [
                {"from": "*", "to": "Fire", "conditions": [{"parameter": "isFire"}]},
                {"from": "Fire", "to": "Rest", "conditions": [{"parameter": "isFire", "mode": "ifNot"}]},
                {"from": "Rest", "to": "Walk", "duration": 0.1, "conditions": [{"parameter": "isWalk"}]},
                {"from": "Walk", "to": "Rest", "duration": 0.1,
                 "conditions": [{"parameter": "isWalk", "mode": "ifNot"}]},
            ],
        },
        # Pop-ups and panels spring in.
        "hud_pop_in.clip": clip("hud_pop_in", [
            curve("localScale", [[0, [0.4, 0.4, 1]], [0.12, [1.12, 1.12, 1]], [0.22, [1, 1, 1]]], "smooth"),
        ]),
        # The time warning banner blinks.
        "hud_blink.clip": clip("hud_blink", [
            curve("Image.color", [[0, 0.85], [0.4, 0.3], [0.8, 0.85]], "smooth", "a"),
        ], loop=True),
    }
    out.update(victory_dance.anim_files())
    return out
