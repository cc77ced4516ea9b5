#!/usr/bin/env python3
"""The menu pages and pop-ups that sit beside the hand-laid menu: the
achievements page, the leaderboard page, the achievement handler of the menu,
the level details pop-up's animation, the gift page's badge and way back, and the rate prompt the advert owner
carries through every scene (in the launch scene). It also dresses the pages:
the frame every page but the main one stands in (a header band, an accent
line and a track along the bottom), the mode cards' symbols, the gift box,
the empty star slots of the level cards, the splash picture, and the garage
cards' names in a colour that reads on each train's own header colour.

Run it after any change here: it replaces its own objects in
content/scenes/GameUI.json, content/scenes/Boot.json and
content/scenes/TrainSelectionPage.json by name and leaves the rest of each
file as it is, so running it twice changes nothing.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from runkit import (ACCENT, ACHIEVEMENT_SLOTS, GOLD, WHITE, achievement_handler, button, comp, image,  # noqa: E402
                    panel_anims, rect, rgb, speaker_icon, text)
from sceneobjects import content_path, obj, read_json, write_json  # noqa: E402
ACHIEVEMENTS_PAGE = 7
LEADERBOARD_PAGE = 8


def load(name):
    return read_json("scenes", name + ".json")


def save(name, scene):
    write_json(content_path("scenes", name + ".json"), scene)


def child(o, name):
    for c in o.get("children", []):
        if c["name"] == name:
            return c
    raise KeyError(name)


def put(children, new):
    """Replaces the child of the same name, or appends."""
    for k, c in enumerate(children):
        if c["name"] == new["name"]:
            children[k] = new
            return
    children.append(new)


def coin_badge(page):
    return obj("CoinBadge", comps=[rect((1, 1), pos=(-40, -40), size=(230, 70), pivot=(1, 1)),
                                   image(rgb(0.05, 0.07, 0.12, 0.75), radius=30, raycast=False)],
               children=[obj("CoinIcon", comps=[rect((0, 0.5), pos=(38, 0), size=(48, 48)),
                                                image(rgb(1, 0.8, 0.15), "Coin", raycast=False)]),
                         obj("Coins", comps=[rect((0.5, 0.5), pos=(24, 0), size=(150, 50)),
                                             text("0", 30, rgb(1, 0.9, 0.5))])])


def page_panel(title, rows, size):
    body = [obj("TitleBar", comps=[rect((0.5, 1), pos=(0, -36), size=(size[0] - 40, 60)),
                                   image(ACCENT, radius=18, raycast=False)],
                children=[obj("Title", comps=[rect((0.5, 0.5), size=(size[0] - 60, 50)),
                                              text(title, 34, rgb(0.1, 0.1, 0.14))])])]
    body += rows
    return obj("Panel", comps=[rect((0.5, 0.5), pos=(0, 10), size=size),
                               image(rgb(0.08, 0.11, 0.18, 0.9), radius=24)], children=body)


def back_button():
    return button("BTN_BACK", "BTN_BACK", (0, 0), (120, 80), (160, 80), rgb(0.36, 0.4, 0.48), "BACK", font=28)


def achievements_page():
    path = "MenuCanvas/AchievementsPage"
    rows = []
    for k in range(len(ACHIEVEMENT_SLOTS)):
        y = -96 - k * 50
        rows.append(obj("Slot%d" % k, comps=[rect((0.5, 1), pos=(-20, y), size=(760, 44)),
                                             image(rgb(0.14, 0.17, 0.24, 0.9), radius=12, raycast=False)],
                        children=[obj("Line", comps=[rect((0.5, 0.5), pos=(10, 0), size=(700, 40)),
                                                     text("", 24, WHITE, "Left")]),
                                  obj("Mark", comps=[rect((1, 0.5), pos=(-10, 0), size=(36, 36)),
                                                     dict(image(GOLD, "Star", raycast=False), enabled=False)])]))
    return obj("AchievementsPage", active=False,
               comps=[comp("AchievementsPage", backPage=0, coins=path + "/CoinBadge/Coins",
                           rows=[path + "/Panel/Slot%d/Line" % k for k in range(len(ACHIEVEMENT_SLOTS))],
                           marks=[path + "/Panel/Slot%d/Mark" % k for k in range(len(ACHIEVEMENT_SLOTS))])],
               children=[coin_badge("AchievementsPage"), page_panel("ACHIEVEMENTS", rows, (840, 620)),
                         back_button()])


def leaderboard_page():
    path = "MenuCanvas/LeaderboardPage"
    modes = ["Endless", "Career", "Race"]
    rows = [obj("Caption", comps=[rect((0.5, 1), pos=(0, -100), size=(640, 36)),
                                  text("Your best run in each mode, on this machine", 24, rgb(0.8, 0.85, 0.95))])]
    for k, mode in enumerate(modes):
        rows.append(obj("Best%s" % mode, comps=[rect((0.5, 1), pos=(0, -160 - k * 64), size=(640, 54)),
                                                image(rgb(0.14, 0.17, 0.24, 0.9), radius=12, raycast=False)],
                        children=[obj("Line", comps=[rect((0.5, 0.5), size=(600, 44)), text("", 28, WHITE, "Left")])]))
    return obj("LeaderboardPage", active=False,
               comps=[comp("LeaderboardPage", backPage=0, rows=[path + "/Panel/Best%s/Line" % m for m in modes])],
               children=[slide_in(page_panel("LEADERBOARD", rows, (720, 400))), back_button()])


def slide_in(panel):
    """The panel rises into place each time its page is shown."""
    panel["components"].append(comp("MoveEffectHandler", _moveMode="Down", defaultValue=80, moveTime=0.3))
    return panel


# Train colours of the garage, for the prize card's picture of the player's train.
TRAIN_COLOURS = [rgb(0.8, 0.2, 0.15), rgb(0.2, 0.45, 0.8), rgb(0.25, 0.6, 0.3), rgb(0.9, 0.7, 0.15),
                 rgb(0.55, 0.3, 0.7), rgb(0.3, 0.3, 0.35), rgb(0.9, 0.45, 0.1)]


def prize_card():
    """On the race page: the player's train and the prize of the chosen tier."""
    path = "MenuCanvas/RacePage/PrizeCard"
    return obj("PrizeCard", comps=[rect((0, 1), pos=(170, -70), size=(260, 80), pivot=(0.5, 0.5)),
                                   image(rgb(0.05, 0.07, 0.12, 0.75), radius=20, raycast=False)],
               children=[obj("Train", comps=[rect((0, 0.5), pos=(40, 0), size=(56, 40)),
                                             image(TRAIN_COLOURS[0], raycast=False)]),
                         obj("Prize", comps=[rect((0.5, 0.5), pos=(30, 0), size=(170, 50)), text("0", 28, GOLD),
                                             comp("PrizeHandler", player=path + "/Train",
                                                  trainsTexture=TRAIN_COLOURS)])])


def rate_prompt():
    """The rate prompt: rate now, or close; the close button comes five
    seconds after the first showing."""
    path = "AdManager/RatePrompt"
    rate = button("RateNow", "callRate", (0.5, 0.5), (0, -60), (260, 80), ACCENT, "RATE 5 STARS", font=26,
                  caption_color=rgb(0.1, 0.08, 0.05))
    close = button("Close", "callrateclose", (1, 1), (-40, -40), (64, 64), rgb(0.36, 0.4, 0.48), "X", "Circle", 28)
    close["active"] = False
    stars = [obj("RateStar%d" % k, comps=[rect((0.5, 0.5), pos=((k - 2) * 64, 40), size=(56, 56)),
                                      image(GOLD, "Star", raycast=False)]) for k in range(5)]
    panel = obj("Panel", comps=[rect((0.5, 0.5), size=(560, 360)), image(rgb(0.08, 0.1, 0.14, 0.95), radius=26)]
                + [panel_anims()],
                children=[obj("TitleBar", comps=[rect((0.5, 1), pos=(0, -40), size=(560, 80)),
                                                 image(ACCENT, radius=26, raycast=False)],
                              children=[obj("Title", comps=[rect((0.5, 0.5), size=(520, 60)),
                                                            text("Enjoying Kovalane?", 34, rgb(0.1, 0.08, 0.05))])]),
                          obj("Line", comps=[rect((0.5, 0.5), pos=(0, 100 - 200), size=(520, 40)),
                                             text("A rating helps other drivers find the line", 24, WHITE)])]
                + stars + [rate, close])
    panel["children"][1]["components"][0]["anchoredPosition"] = [0, -130]
    backdrop = obj("Backdrop", comps=[rect((0, 0), (1, 1), size=(0, 0)), image(rgb(0, 0, 0, 0.45), "Rectangle")])
    return obj("RatePrompt", active=False,
               comps=[comp("Canvas", sortOrder=40, commandTarget=path),
                      rect((0, 0), (1, 1), size=(0, 0)),
                      comp("rate", closebtn=path + "/Panel/Close"),
                      comp("ButtonAnims", blackScreen=True, _blackTexture=path + "/Backdrop")],
               children=[backdrop, panel])


def share_symbol():
    """Three dots joined by two strokes, the usual mark for passing a thing on."""
    return [part("LinkUp", "RoundedRectangle", (-1, 6), (26, 5), WHITE, 2, rot=[0, 0, 28]),
            part("LinkDown", "RoundedRectangle", (-1, -6), (26, 5), WHITE, 2, rot=[0, 0, -28]),
            part("DotLeft", "Circle", (-12, 0), (14, 14), WHITE),
            part("DotUp", "Circle", (11, 12), (14, 14), WHITE),
            part("DotDown", "Circle", (11, -12), (14, 14), WHITE)]


def games_symbol():
    """Four tiles, a shelf of games."""
    return [part("Tile%d" % k, "RoundedRectangle", (-8 + 16 * (k % 2), 8 - 16 * (k // 2)), (13, 13), WHITE, 3)
            for k in range(4)]


def speaker_symbol():
    """A speaker drawn on the sound button: a box and its cone, two sound
    waves, and a stroke across it that the page shows while muted."""
    dark = rgb(0.08, 0.1, 0.14)
    strike = obj("Strike", active=False, rot=[0, 0, 45],
                 comps=[rect((0.5, 0.5), pos=(0, 0), size=(86, 10)), image(rgb(0.95, 0.95, 0.98), "RoundedRectangle", 5, raycast=False)])
    return speaker_icon(dark) + [strike]


DARK_TEXT = rgb(0.1, 0.1, 0.14)
SLOT = rgb(0.05, 0.07, 0.12, 0.55)


def part(name, shape_, pos, size, colour, radius=3, rot=None, anchor=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    """One flat piece of a drawing; it takes no finger."""
    return obj(name, rot=rot, comps=[rect(anchor, amax, pos=pos, size=size, pivot=pivot),
                                     image(colour, shape_, radius, raycast=False)])


def page_frame():
    """What every page but the main one stands in, drawn first: a darker band
    over the top where the heading and the balance sit, the accent colour's
    line under it, and a track along the bottom edge. The bands are faint
    (they shade the backdrop, they are not panels); the line and the rails
    stay clear of every text."""
    pieces = [part("Header", "Rectangle", (0, 0), (0, 132), rgb(0.02, 0.04, 0.09, 0.28), 0,
                   anchor=(0, 1), amax=(1, 1), pivot=(0.5, 1)),
              part("AccentLine", "Rectangle", (0, -132), (0, 6), ACCENT, 0, anchor=(0, 1), amax=(1, 1), pivot=(0.5, 1)),
              part("Ballast", "Rectangle", (0, 6), (0, 22), rgb(0.03, 0.05, 0.1, 0.28), 0,
                   anchor=(0, 0), amax=(1, 0), pivot=(0.5, 0))]
    sleepers = 32
    for k in range(sleepers):
        x = (k + 0.5) / sleepers
        pieces.append(part("Sleeper%d" % k, "Rectangle", (0, 17), (12, 22), rgb(0.35, 0.3, 0.26, 0.6), 0,
                           anchor=(x, 0)))
    pieces += [part("RailNear", "Rectangle", (0, 9), (0, 4), rgb(0.72, 0.74, 0.8, 0.8), 0, anchor=(0, 0), amax=(1, 0)),
               part("RailFar", "Rectangle", (0, 25), (0, 4), rgb(0.72, 0.74, 0.8, 0.8), 0, anchor=(0, 0), amax=(1, 0))]
    return obj("Frame", comps=[rect((0, 0), (1, 1), size=(0, 0))], children=pieces)


def framed(page):
    """The page frame as the page's first child, so everything else lies on it."""
    kids = page.setdefault("children", [])
    kids[:] = [c for c in kids if c["name"] != "Frame"]
    kids.insert(0, page_frame())


def mode_symbols(card_name):
    """A symbol for each mode card, between its band and its line of text."""
    y = 94
    if card_name == "Career":
        return [part("Star%d" % k, "Star", ((k - 1) * 58, y + (6 if k == 1 else 0)), (50, 50), GOLD)
                for k in range(3)]
    if card_name == "Endless":
        # A track running on past an arrow: sleepers, two rails and the way ahead.
        return ([part("Sleeper%d" % k, "Rectangle", (-96 + k * 32, y), (10, 40), rgb(0.55, 0.48, 0.4), 2)
                 for k in range(6)]
                + [part("RailTop", "Rectangle", (-16, y + 12), (200, 5), rgb(0.82, 0.84, 0.9), 1),
                   part("RailBottom", "Rectangle", (-16, y - 12), (200, 5), rgb(0.82, 0.84, 0.9), 1),
                   part("Ahead", "Arrow", (108, y), (44, 44), rgb(0.75, 0.55, 1))])
    # A chequered flag on its pole.
    pieces = [part("Pole", "Rectangle", (-52, y - 6), (8, 72), rgb(0.85, 0.86, 0.9), 2)]
    for row in range(3):
        for col in range(5):
            colour = WHITE if (row + col) % 2 == 0 else rgb(0.1, 0.1, 0.14)
            pieces.append(part("Check%d%d" % (row, col), "Rectangle", (-34 + col * 18, y + 22 - row * 16), (18, 16),
                               colour, 0))
    return pieces


def gift_box():
    """A present tied with a ribbon, coins round it."""
    red, ribbon = rgb(0.86, 0.22, 0.2), GOLD
    y = 8
    return [part("BoxBody", "RoundedRectangle", (0, y - 8), (110, 70), red, 8),
            part("BoxLid", "RoundedRectangle", (0, y + 34), (126, 22), rgb(0.95, 0.3, 0.26), 6),
            part("RibbonDown", "Rectangle", (0, y + 4), (18, 96), ribbon, 0),
            part("BowLeft", "Circle", (-16, y + 54), (30, 22), ribbon),
            part("BowRight", "Circle", (16, y + 54), (30, 22), ribbon),
            part("CoinLeft", "Coin", (-120, y - 10), (44, 44), rgb(1, 0.8, 0.15)),
            part("CoinRight", "Coin", (120, y + 10), (38, 38), rgb(1, 0.8, 0.15)),
            part("CoinFar", "Coin", (160, y - 24), (28, 28), rgb(1, 0.8, 0.15))]


def level_star_slots(canvas):
    """Each level card shows three star slots under its number; the stars the
    profile holds for the level light up over them. The slots hang under the
    card's "unlocked" chip, so a locked card shows its lock alone."""
    content = child(child(child(canvas, "LevelPage"), "LevelScroll"), "LevelContent")
    for card in content["children"]:
        chip = child(card, "Unlocked")
        slots = obj("StarSlots", comps=[rect((0.5, 0.5), pos=(0, -117), size=(150, 44))],
                    children=[part("Slot%d" % (k + 1), "Star", ((k - 1) * 50, 0), (44, 44), SLOT)
                              for k in range(3)])
        put(chip.setdefault("children", []), slots)


def luminance(c):
    def lin(v):
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2])


def text_for(background):
    """White on a dark colour, near black on a light one."""
    return list(DARK_TEXT) if luminance(background) > 0.36 else [1, 1, 1, 1]


def garage():
    """Each train card's name and number are written in the colour that reads
    on the card's header, which wears the train's own livery colour (the
    High-Speed train's is near white, the commuter's yellow)."""
    scene = load("TrainSelectionPage")
    ui = next(o for o in scene["objects"] if o["name"] == "GarageUI")
    for card in child(ui, "Cards")["children"]:
        bar = child(card, "TitleBar")
        colour = next(c for c in bar["components"] if c["type"] == "Image")["color"]
        ink = text_for(colour)
        for holder, name in ((bar, "Name"), (card, "Number")):
            t = next(c for c in child(holder, name)["components"] if c["type"] == "Text")
            t["color"] = ink[:3] + [t["color"][3]]
    save("TrainSelectionPage", scene)


def splash_picture():
    """The picture behind the splash: an evening sky in bands, the sun low
    behind the hills, a train on its line, the name high over it all."""
    sky = [part("SkyHigh", "Rectangle", (0, 0), (0, 0), rgb(0.07, 0.1, 0.22), 0, anchor=(0, 0.55), amax=(1, 1)),
           part("SkyMid", "Rectangle", (0, 0), (0, 0), rgb(0.16, 0.18, 0.38), 0, anchor=(0, 0.4), amax=(1, 0.56)),
           part("SkyLow", "Rectangle", (0, 0), (0, 0), rgb(0.42, 0.26, 0.4), 0, anchor=(0, 0.3), amax=(1, 0.41)),
           part("Horizon", "Rectangle", (0, 0), (0, 0), rgb(0.85, 0.45, 0.3), 0, anchor=(0, 0.24), amax=(1, 0.31)),
           part("Sun", "Circle", (0, -40), (240, 240), rgb(1, 0.7, 0.25))]
    for k, (x, y, d) in enumerate(((0.08, 0.9, 6), (0.2, 0.78, 4), (0.31, 0.93, 5), (0.7, 0.9, 6), (0.83, 0.8, 4),
                                   (0.93, 0.94, 5), (0.6, 0.72, 3), (0.14, 0.64, 3))):
        sky.append(part("Star%d" % k, "Circle", (0, 0), (d, d), rgb(1, 0.96, 0.85, 0.8), anchor=(x, y)))
    hills = [part("HillFar", "Circle", (-360, -250), (900, 420), rgb(0.14, 0.3, 0.26)),
             part("HillNear", "Circle", (420, -270), (1000, 440), rgb(0.12, 0.27, 0.2)),
             part("Field", "Rectangle", (0, 0), (0, 0), rgb(0.1, 0.22, 0.16), 0, anchor=(0, 0), amax=(1, 0.27))]
    track = [part("Ballast", "Rectangle", (0, 150), (0, 26), rgb(0.2, 0.19, 0.2), 0, anchor=(0, 0), amax=(1, 0))]
    for k in range(40):
        track.append(part("Sleeper%d" % k, "Rectangle", (0, 150), (10, 24), rgb(0.36, 0.3, 0.25), 0,
                          anchor=((k + 0.5) / 40, 0)))
    track.append(part("Rail", "Rectangle", (0, 158), (0, 6), rgb(0.8, 0.82, 0.88), 0, anchor=(0, 0), amax=(1, 0)))
    # A three-car train, nose to the right, with its window band and wheels.
    train = []
    for k, (x, w) in enumerate(((-250, 200), (-30, 220), (200, 220))):
        colour = ACCENT if k == 2 else rgb(0.86, 0.2, 0.18)
        train += [part("Car%d" % k, "RoundedRectangle", (x, 206), (w, 70), colour, 14, anchor=(0.5, 0)),
                  part("Windows%d" % k, "RoundedRectangle", (x, 214), (w - 40, 18), rgb(0.1, 0.12, 0.2), 6,
                       anchor=(0.5, 0)),
                  part("Stripe%d" % k, "Rectangle", (x, 190), (w - 10, 6), rgb(0.98, 0.92, 0.8), 0, anchor=(0.5, 0))]
        for side in (-1, 1):
            train.append(part("Wheel%d%s" % (k, "ab"[side > 0]), "Circle", (x + side * (w / 2 - 34), 170), (28, 28),
                              rgb(0.12, 0.12, 0.14), anchor=(0.5, 0)))
    train.append(part("Nose", "Circle", (306, 206), (90, 70), ACCENT, anchor=(0.5, 0)))
    train.append(part("HeadLamp", "Circle", (336, 190), (14, 14), rgb(1, 0.95, 0.7), anchor=(0.5, 0)))
    title = [obj("Title", comps=[rect((0.5, 1), pos=(0, -150), size=(900, 120)), text("KOVALANE", 104, rgb(1, 0.86, 0.45))]),
             part("TitleRule", "RoundedRectangle", (0, -228), (420, 6), ACCENT, 3, anchor=(0.5, 1)),
             obj("Subtitle", comps=[rect((0.5, 1), pos=(0, -270), size=(900, 50)), text("RAILWAY DRIVER", 34, rgb(0.85, 0.9, 1))])]
    return obj("Picture", comps=[rect((0, 0), (1, 1), size=(0, 0)), image(rgb(0.06, 0.09, 0.16), "Rectangle", 0, raycast=False)],
               children=sky + hills + track + train + title)


# The menu's train wears the garage's first train, its engine and two coaches
# drawn as the trains' generator builds them, scaled to the small circle the
# menu runs it on (a model railway's proportions: a 23 m coach on 12 m).
MENU_TRAIN = "Train_0"
MENU_TRAIN_SCALE = [0.8, 0.8, 0.55]
# What the menu's model leaves out: the cab inside, the camera and door
# markers, and the soft shadow (the train is drawn by a camera of its own
# over the scene, where a shadow would darken nothing).
SKIPPED_PARTS = ("Cab", "CabLight", "ContactShadow")
VISUAL = ("ShapeBuilder", "MeshRenderer")


def model_of(part, layer):
    """A copy of a car's piece with only what draws it, on the given layer."""
    out = {k: v for k, v in part.items() if k not in ("components", "children")}
    out["layer"] = layer
    comps = [c for c in part.get("components", []) if c["type"] in VISUAL]
    if comps:
        out["components"] = comps
    kids = [model_of(c, layer) for c in part.get("children", []) if keeps(c)]
    if kids:
        out["children"] = kids
    return out


def keeps(part):
    if part["name"] in SKIPPED_PARTS or part["name"].startswith(("Cam_", "DoorPoint_")):
        return False
    def draws(o):
        return any(c["type"] in VISUAL for c in o.get("components", [])) or any(draws(c) for c in o.get("children", []))
    return draws(part)


def menu_train(scene):
    """The menu train's cars take the detailed model's shapes in place of
    their plain boxes; their bodies, wheels and the circle stay as they are."""
    train = read_json("prefabs", "trains", MENU_TRAIN + ".json")["root"]
    cars = [c for c in train["children"] if c["name"] == "Engine" or c["name"].startswith("Coach_")]
    menu_cars = [c for c in next(o for o in scene["objects"] if o["name"] == "MenuTrain")["children"]
                 if c["name"] in ("Loco", "Coach_1", "Coach_2")]
    for car, model in zip(menu_cars, cars):
        layer = car.get("layer", 0)
        height = next(c for c in car["components"] if c["type"] == "RailWheel")["height"]
        pieces = [model_of(p, layer) for p in model.get("children", []) if keeps(p)]
        car["children"] = [{"name": "Model", "position": [0, -height, 0], "scale": MENU_TRAIN_SCALE, "layer": layer,
                            "children": pieces}]


# Where the main page's camera rests: tilted up and drawn in so the circle of
# track and its train lie in the band between the play button and the bottom
# row of buttons, not behind the play button.
MENU_VIEW = {"position": [-1.5, 10.5, -25], "rotation": [5, 4, 0]}


def menu():
    scene = load("GameUI")
    menu_train(scene)
    anchors = next(o for o in scene["objects"] if o["name"] == "CamAnchors")
    child(anchors, "Menu").update(MENU_VIEW)
    canvas = next(o for o in scene["objects"] if o["name"] == "MenuCanvas")
    put(canvas["children"], achievements_page())
    put(canvas["children"], leaderboard_page())
    gift = child(canvas, "GiftPage")
    gift["components"] = [comp("PageBackLink", backPage=0, backToOpener=True,
                               coins="MenuCanvas/GiftPage/CoinBadge/Coins")]
    handler = next(o for o in scene["objects"] if o["name"] == "UIHandler")
    pages = next(c for c in handler["components"] if c["type"] == "UIHandler")["_UIObject"]
    for name, page_id, path in [("Achievements", ACHIEVEMENTS_PAGE, "MenuCanvas/AchievementsPage"),
                                ("Leaderboard", LEADERBOARD_PAGE, "MenuCanvas/LeaderboardPage")]:
        pages[:] = [p for p in pages if p["ID"] != page_id]
        pages.append({"objectName": name, "ID": page_id, "_object": path})
    put(scene["objects"], achievement_handler())
    # The pages' backdrop behind the main camera stretches with the screen's
    # shape, so a wide screen never shows its edges.
    backdrop = child(next(o for o in scene["objects"] if o["name"] == "Main Camera"), "BgUI")
    if not any(c["type"] == "AutoScale" for c in backdrop["components"]):
        backdrop["components"].append(comp("AutoScale", _axis="X_AXIS"))
    race = child(canvas, "RacePage")
    put(race["children"], prize_card())
    put(race["children"], obj("FeeNotice", comps=[rect((0.5, 0), pos=(0, 170), size=(700, 44)),
                                                  text("", 28, rgb(1, 0.55, 0.35))]))
    next(c for c in race["components"] if c["type"] == "MultiplayerSelectionPage")["feeNotice"] = \
        "MenuCanvas/RacePage/FeeNotice"
    settings = child(canvas, "SettingsPage")
    sound = child(child(settings, "Panel"), "BTN_SOUND")
    for part in speaker_symbol():
        put(sound["children"], part)
    # The share and more-games buttons carry their symbols left of the caption.
    for name, symbol in (("BTN_SHARE", share_symbol()), ("BTN_MORE_GAMES", games_symbol())):
        b = child(child(settings, "Panel"), name)
        put(b["children"], obj("Symbol", comps=[rect((0.5, 0.5), pos=(-84, 0), size=(40, 40))], children=symbol))
        caption = next(c for c in child(b, "Label")["components"] if c["type"] == "RectTransform")
        caption.update(anchoredPosition=[18, 0], sizeDelta=[170, 60])
    handler_comp = next(c for c in settings["components"] if c["type"] == "SettingPageHandler")
    handler_comp["BTN_SOUND_STRIKE"] = "MenuCanvas/SettingsPage/Panel/BTN_SOUND/Strike"
    # The level details pop-up grows into place like every other pop-up;
    # the panel is its own element, so its rows and buttons grow with it.
    details = child(child(canvas, "LevelPage"), "LevelDetails")
    details["components"] = [c for c in details["components"] if c["type"] not in ("MoveUIBase", "ButtonAnims")]
    details["components"] += [panel_anims(), comp("ButtonAnims")]
    level_star_slots(canvas)
    for page in ("SettingsPage", "ModePage", "RacePage", "LevelPage", "GiftPage", "AchievementsPage",
                 "LeaderboardPage"):
        framed(child(canvas, page))
    mode = child(canvas, "ModePage")
    for card in ("Career", "Endless", "Race"):
        c = child(mode, card)
        symbol = obj("Symbol", comps=[rect((0.5, 0.5), size=(300, 80))], children=mode_symbols(card))
        put(c["children"], symbol)
    gift_panel = child(gift, "Panel")
    put(gift_panel["children"], obj("Present", comps=[rect((0.5, 0.5), size=(400, 160))], children=gift_box()))
    info = next(c for c in child(gift_panel, "Info")["components"] if c["type"] == "RectTransform")
    info["anchoredPosition"] = [0, -92]
    save("GameUI", scene)


def boot():
    scene = load("Boot")
    splash = next(o for o in scene["objects"] if o["name"] == "SplashCanvas")
    put(splash["children"], splash_picture())
    ads = next(o for o in scene["objects"] if o["name"] == "AdManager")
    ads.setdefault("children", [])
    put(ads["children"], rate_prompt())
    owner = next(c for c in ads["components"] if c["type"] == "AdManager")
    owner["Ratepopup"] = "AdManager/RatePrompt"
    # The splash is drawn by an orthographic camera over a backdrop stretched
    # to fill its view, whatever the screen's shape.
    camera = next(o for o in scene["objects"] if o["name"] == "Splash Camera")
    cam = next(c for c in camera["components"] if c["type"] == "Camera")
    cam.update(orthographic=True, orthographicSize=5)
    colour = cam["backgroundColor"]
    put(camera.setdefault("children", []),
        obj("SplashBackdrop", pos=[0, 0, 10], comps=[{"type": "MeshRenderer", "mesh": "Box", "size": [1, 1, 0.01], "color": colour},
                                                     comp("SpriteScaleController", stretchDirection="Both",
                                                          _mCamera="Splash Camera", ratio=2)]))
    # Both owners live across scenes; the markers say so on the objects themselves.
    for name, marker in [("GameManager", "DontDestroy"), ("AdManager", "DontDestroyOnLoad")]:
        o = next(x for x in scene["objects"] if x["name"] == name)
        if not any(c["type"] == marker for c in o["components"]):
            o["components"].append(comp(marker))
    save("Boot", scene)


if __name__ == "__main__":
    menu()
    boot()
    garage()
