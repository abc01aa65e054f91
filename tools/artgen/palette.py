"""The kit's shared colours: a few muted materials and two saturated team colours, so
fighters, flags and pickups read at a glance against any of the environments."""

TEAM_RED = "#C8372D"
TEAM_BLUE = "#2F6FD6"

# Weapons
GUNMETAL = "#3A3F45"
STEEL_DARK = "#24272B"
STEEL = "#8A9299"
POLYMER = "#2B2E2B"
OLIVE = "#525C38"
TAN = "#A58C62"
WOOD = "#8E5B2E"
WOOD_DARK = "#5E3A1E"
WOOD_LIGHT = "#C9A06A"
BRASS = "#C9A24A"
ORANGE = "#D9731A"

# Characters
SKIN = ["#E3B08A", "#C68A5E", "#8D5A3C", "#F1CCA6"]
FATIGUE = "#5E6A45"
FATIGUE_DARK = "#3E4630"
DENIM = "#3D5377"
KHAKI = "#B39B70"
BOOT = "#2A2420"
BELT = "#3A3024"
GLOVE = "#2C2C2C"
WEBBING = "#4A4A38"
ARMOUR = "#3C4248"
EYE = "#1C1C22"

# Props
WOOD_CRATE = "#E8D2B0"  # tints the plank texture
CONCRETE = "#9C9A92"
METAL = "#8B949B"
RUST_RED = "#C0392B"
DRUM_BLUE = "#2E6FBF"
RUBBER = "#1F1F21"
CANVAS_OLIVE = "#6E7048"
FOLIAGE = ["#2F5A34", "#3B6B3A", "#4F7F34", "#5D8F3C", "#46722E"]
BARK = "#6B4A2E"
ROCK = ["#7A766F", "#6A675F", "#858078"]
GLASS = "#9CC8E0A0"
LAMP_GLOW = "#FFD890"
