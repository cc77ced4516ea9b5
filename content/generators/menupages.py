#!/usr/bin/env python3
"""The menu pages and pop-ups that sit beside the hand-laid menu: the
achievements page, the leaderboard page, the achievement handler of the menu,
the level details pop-up's animation, the gift page's badge and way back, and the rate prompt the advert owner
carries through every scene (in the launch scene).

Run it after any change here: it replaces its own objects in
content/scenes/GameUI.json and content/scenes/Boot.json by name and leaves
the rest of each file as it is, so running it twice changes nothing.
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


def speaker_symbol():
    """A speaker drawn on the sound button: a box and its cone, two sound
    waves, and a stroke across it that the page shows while muted."""
    dark = rgb(0.08, 0.1, 0.14)
    strike = obj("Strike", active=False, rot=[0, 0, 45],
                 comps=[rect((0.5, 0.5), pos=(0, 0), size=(86, 10)), image(rgb(0.95, 0.95, 0.98), "RoundedRectangle", 5, raycast=False)])
    return speaker_icon(dark) + [strike]


def menu():
    scene = load("GameUI")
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
    handler_comp = next(c for c in settings["components"] if c["type"] == "SettingPageHandler")
    handler_comp["BTN_SOUND_STRIKE"] = "MenuCanvas/SettingsPage/Panel/BTN_SOUND/Strike"
    # The level details pop-up grows into place like every other pop-up;
    # the panel is its own element, so its rows and buttons grow with it.
    details = child(child(canvas, "LevelPage"), "LevelDetails")
    details["components"] = [c for c in details["components"] if c["type"] not in ("MoveUIBase", "ButtonAnims")]
    details["components"] += [panel_anims(), comp("ButtonAnims")]
    save("GameUI", scene)


def boot():
    scene = load("Boot")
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
