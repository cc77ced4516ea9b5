"""The objects every gameplay scene carries for a run: the train spawner, the
run controller and its level data, the sound controller, the driving HUD and
the run's pop-ups. The scene generators call `run_objects` and add their own
line, scenery, cameras and sky around it.

Object names here are the names the game's components look up, so a scene
only has to provide a start point for the train, a "Main Camera", the fly-by
points "Pos1".."Pos3" and a "LevelFailedCameraView".
"""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sceneobjects import comp, obj, rgb  # noqa: E402

def rect(amin, amax=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(amin), anchorMax=list(amax or amin), pivot=list(pivot),
                anchoredPosition=list(pos), sizeDelta=list(size))

def image(color, shape_="RoundedRectangle", radius=14, raycast=True):
    return comp("Image", color=color, shape=shape_, cornerRadius=radius, raycastTarget=raycast)

def text(t, size=26, color=rgb(1, 1, 1), align="Center"):
    return comp("Text", text=t, fontSize=size, color=color, alignment=align)

def label(t, size=24, color=rgb(1, 1, 1), box=(160, 40), pos=(0, 0), align="Center"):
    return obj("Label", comps=[rect((0.5, 0.5), pos=pos, size=box), text(t, size, color, align)])

def shadowed(name, t, anchor, pos, size, font, color=rgb(1, 1, 1), align="Center", extra=None):
    """A text over the 3D view with a soft dark shadow behind it, for contrast."""
    shadow = obj("Shadow", comps=[rect((0, 0), (1, 1), pos=(2, -2), size=(0, 0)),
                                  text(t, font, rgb(0, 0, 0, 0.55), align)])
    return obj(name, comps=[rect(anchor, pos=pos, size=size), text(t, font, color, align)] + (extra or []),
               children=[shadow])

def button(name, command, anchor, pos, size, color, caption, shape_="RoundedRectangle", font=24, press=True,
           caption_color=rgb(1, 1, 1), extra=None, target=None):
    comps = [rect(anchor, pos=pos, size=size), image(color, shape_, 16)]
    if command is not None:
        comps.append(comp("Button", command=command, **({"target": target} if target else {})))
    if press:
        comps.append(comp("UIButtonClickAnimation"))
    comps += extra or []
    return obj(name, comps=comps, children=[label(caption, font, caption_color, (size[0], 40))])

# ------------------------------------------------------------------ icons
# Symbols drawn from the interface's own shapes, for buttons a player knows by
# their picture. Each returns the parts as children centred on (x, y) of the
# button, in the given colour; none of them takes a finger from the button.

def _part(name, shape_, pos, size, colour, radius=3, rot=None):
    def tidy(v):
        return int(v) if float(v).is_integer() else round(v, 2)
    return obj(name, rot=rot, comps=[rect((0.5, 0.5), pos=[tidy(v) for v in pos], size=[tidy(v) for v in size]),
                                     image(colour, shape_, radius, raycast=False)])


def pause_icon(colour, x=0, y=0, s=1.0):
    return [_part("BarLeft", "RoundedRectangle", (x - 9 * s, y), (10 * s, 34 * s), colour, 3),
            _part("BarRight", "RoundedRectangle", (x + 9 * s, y), (10 * s, 34 * s), colour, 3)]


def speaker_icon(colour, x=0, y=0, s=1.0):
    """A box and its cone, and two sound waves."""
    return [_part("SpeakerBox", "Rectangle", (x - 22 * s, y), (18 * s, 26 * s), colour),
            _part("SpeakerCone", "Arrow", (x - 6 * s, y), (30 * s, 46 * s), colour, rot=[0, 0, 180]),
            _part("WaveNear", "RoundedRectangle", (x + 18 * s, y), (6 * s, 22 * s), colour),
            _part("WaveFar", "RoundedRectangle", (x + 30 * s, y), (6 * s, 38 * s), colour)]


def headlight_icon(colour, x=0, y=0, s=1.0):
    """A lamp with three beams ahead of it."""
    return ([_part("Lamp", "Circle", (x - 12 * s, y), (24 * s, 24 * s), colour)]
            + [_part("Beam%d" % k, "RoundedRectangle", (x + 14 * s, y + dy * s), (18 * s, 5 * s), colour, 2,
                     rot=[0, 0, turn] if turn else None)
               for k, (dy, turn) in enumerate(((-10, -15), (0, 0), (10, 15)))])


def camera_icon(colour, lens, x=0, y=0, s=1.0):
    """A camera body, its viewfinder and a lens."""
    return [_part("Finder", "RoundedRectangle", (x - 8 * s, y + 14 * s), (14 * s, 8 * s), colour, 2),
            _part("Body", "RoundedRectangle", (x, y), (42 * s, 28 * s), colour, 5),
            _part("Lens", "Circle", (x, y), (16 * s, 16 * s), lens)]


def reverse_icon(colour, x=0, y=0, s=1.0):
    """Two arrows, one each way."""
    return [_part("Ahead", "Arrow", (x + 4 * s, y + 8 * s), (34 * s, 14 * s), colour),
            _part("Back", "Arrow", (x - 4 * s, y - 8 * s), (34 * s, 14 * s), colour, rot=[0, 0, 180])]


def icon_button(name, command, anchor, pos, size, color, caption, icon, font=22, extra=None, target=None):
    """A button with its symbol above a short caption."""
    o = button(name, command, anchor, pos, size, color, caption, font=font, extra=extra, target=target)
    caption_obj = o["children"][0]
    caption_obj["components"][0]["anchoredPosition"] = [0, -size[1] / 2 + 18]
    caption_obj["components"][0]["sizeDelta"] = [size[0], 28]
    o["children"] = [obj("Icon", comps=[rect((0.5, 0.5), pos=(0, 12), size=(size[0], size[1] - 36))], children=icon),
                     caption_obj]
    return o


PANEL = rgb(0.08, 0.10, 0.14, 0.82)
# Pop-up bodies are opaque: what they say is never read through the run behind.
POPUP_BODY = rgb(0.08, 0.10, 0.14, 1)
ACCENT = rgb(0.98, 0.62, 0.12)
WHITE = rgb(1, 1, 1)
def popup(name, title, buttons, texts=(), order=10, game=True, listener="GamePlayManager"):
    body = [obj("TitleBar", comps=[rect((0.5, 1), pos=(0, -36), size=(560, 64)), image(ACCENT, radius=16, raycast=False)],
                children=[obj("Title", comps=[rect((0.5, 0.5), size=(540, 50)), text(title, 34, rgb(0.1, 0.08, 0.05))])])]
    y = 90
    for tname, tval in texts:
        body.append(obj(tname, comps=[rect((0.5, 1), pos=(0, -y - 20), size=(520, 40)), text(tval, 28, WHITE)]))
        y += 46
    n = len(buttons)
    for k, entry in enumerate(buttons):
        bname, cmd, cap = entry[:3]
        target = entry[3] if len(entry) > 3 else None
        x = (k - (n - 1) / 2) * 170
        colour = ACCENT if k == n - 1 else rgb(0.28, 0.32, 0.4)
        body.append(button(bname, cmd, (0.5, 0), (x, 70), (150, 76), colour, cap, font=26,
                           caption_color=rgb(0.1, 0.08, 0.05) if k == n - 1 else WHITE,
                           target=target))
    panel_comps = [rect((0.5, 0.5), size=(600, 420)), image(POPUP_BODY, radius=22)]
    if game:
        panel_comps.append(panel_anims())
        if buttons:
            body[-1]["components"].append(panel_anims(0.15))
    panel = obj("Panel", comps=panel_comps, children=body)
    backdrop = obj("Backdrop", comps=[rect((0, 0), (1, 1), size=(0, 0)), image(rgb(0, 0, 0, 0.35), "Rectangle")])
    comps = [comp("Canvas", sortOrder=order, commandTarget=listener, enabled=False)]
    if game:
        comps.append(comp("ButtonAnims", blackScreen=True, _blackTexture=name + "/Backdrop"))
    return obj(name, comps=comps, children=[backdrop, panel])


GOLD = rgb(1, 0.8, 0.18)

# The ten achievement slots: the counter each watches is fixed by the game
# (stations 0, 2, 3, 8, 9; kilometres 1, 5, 7; train unlocks, 10 a train, 4
# and 6); a slot unlocks when its counter passes the target.
ACHIEVEMENT_SLOTS = [(4, 250), (9, 500), (14, 500), (29, 1000), (9, 750),
                     (49, 1500), (19, 1500), (99, 3000), (59, 2000), (99, 5000)]


def achievement_handler():
    """The achievement slots, in every scene where a counter moves or is shown."""
    return obj("AchivementHandler", comps=[comp("AchivementHandler",
                                                achivementTask=[t for t, _ in ACHIEVEMENT_SLOTS],
                                                achivementReward=[r for _, r in ACHIEVEMENT_SLOTS])])


def panel_anims(delay=0.0):
    """A pop-up element that grows into place when its panel shows."""
    return comp("MoveUIBase", popup=True, time=0.3, delay=delay, effectType="EaseOutBack")


def result_rows(rows, top=170):
    """Caption and value pairs of a result pop-up, one row each; the value
    object carries the name the run controller writes to."""
    out = []
    for k, (vname, caption) in enumerate(rows):
        y = -top - k * 44
        out.append(obj(vname + "Caption", comps=[rect((0.5, 1), pos=(-110, y), size=(260, 40)),
                                                 text(caption, 26, rgb(0.8, 0.85, 0.95), "Left")]))
        out.append(obj(vname, comps=[rect((0.5, 1), pos=(130, y), size=(220, 40)), text("", 28, WHITE, "Right")]))
    return out


def heading(p, name):
    """Names the title of a result pop-up for the run controller, which writes
    what happened there (the level's number, the race's outcome)."""
    title = p["children"][1]["children"][0]["children"][0]
    title["name"] = name
    return p


def reason_line(name, y):
    """The line under a result's title that says why the run ended."""
    return obj(name, comps=[rect((0.5, 1), pos=(0, y), size=(540, 44)), text("", 28, rgb(1, 0.85, 0.5))])


def level_complete_popup(game=True, race=False):
    """The result of a run that was won. A career level shows its stars over
    the experience, reward, distance and the coin total; a race says how it
    was won over its prize and the total. The title names the level or the
    race, and stars are switched on by the run as they were earned."""
    p = heading(popup("LevelComplete", "Run complete",
                      [("Home", "Home", "HOME"), ("Share", "Share", "SHARE"), ("Retry", "Retry", "AGAIN")], game=game),
                "LC_Heading")
    panel = p["children"][1]
    if race:
        panel["components"][0]["sizeDelta"] = [600, 450]
        panel["children"].append(reason_line("LC_Reason", -110))
        panel["children"] += result_rows([("LC_RewardEarned", "Prize"), ("LC_TotalCoins", "Total coins")], top=160)
    else:
        panel["components"][0]["sizeDelta"] = [600, 540]
        for k in range(3):
            x = (k - 1) * 96
            panel["children"].append(obj("LC_StarSlot%d" % (k + 1), comps=[rect((0.5, 1), pos=(x, -112), size=(78, 78)),
                                                                           image(rgb(0.3, 0.32, 0.38), "Star", raycast=False)]))
            star = image(GOLD, "Star", raycast=False)
            star["enabled"] = False
            panel["children"].append(obj("LC_Star%d" % (k + 1), comps=[rect((0.5, 1), pos=(x, -112), size=(78, 78)), star]))
        panel["children"] += result_rows([("LC_XPEarned", "XP"), ("LC_RewardEarned", "Reward"),
                                          ("_LC_Distance", "Distance (km)"), ("LC_TotalCoins", "Total coins")])
    # A row above the main buttons: the next level (the mode's page), posting
    # the result, and a video.
    grey = rgb(0.28, 0.32, 0.4)
    panel["children"] += [
        button("NextLevel", "NextLevel", (0.5, 0), (-170, 150), (150, 64), grey, "NEXT", font=22, target="LevelEnabler"),
        button("ShareFBBtn", "ShareFBBtn", (0.5, 0), (0, 150), (150, 64), grey, "POST", font=22, target="LevelEnabler"),
        button("RewardVideo", "RewardVideo", (0.5, 0), (170, 150), (150, 64), grey, "VIDEO", font=22)]
    return p


def level_failed_popup(game=True, race=False):
    """The result of a run that ended early. The title says what ended it (a
    crash, the clock, leaving, the race lost) and the line under it why; after
    a time-out that line is the run controller's "Time Out!" instead. Then the
    coins and distance of the run counting up (not in a race), and the coin
    total."""
    p = heading(popup("LevelFailed", "Run over", [("Home", "Home", "HOME"), ("Retry", "Retry", "RETRY")], game=game),
                "LF_Heading")
    panel = p["children"][1]
    panel["components"][0]["sizeDelta"] = [600, 350 if race else 440]
    # Both on one row: only one of them is ever written.
    panel["children"].append(obj("LF_Title", comps=[rect((0.5, 1), pos=(0, -110), size=(520, 44)),
                                                   text("", 32, rgb(1, 0.45, 0.3))]))
    panel["children"].append(reason_line("LF_Reason", -110))
    rows = [("LF_TotalCoins", "Total coins")] if race else [("LF_Coins", "Coins"), ("LF_Distance", "Distance"),
                                                            ("LF_TotalCoins", "Total coins")]
    panel["children"] += result_rows(rows, top=164)
    return p


def crash_dialog(game=True):
    """The crash dialog: a countdown ring that empties, a video that backs
    the train away and lets the run go on, and giving up."""
    p = popup("LevelCrashed", "Crashed!", [("GiveUp", "CloseCrash", "GIVE UP"), ("ReverseBtn", "ReverseBtn", "CONTINUE")],
              [("CrashMessage", "Watch a video to back away and drive on")], order=12, game=game)
    panel = p["children"][1]
    panel["components"][0]["sizeDelta"] = [600, 440]
    ring = obj("CountdownRing", comps=[rect((0.5, 0.5), pos=(0, 0), size=(120, 120)),
                                       image(rgb(0.22, 0.24, 0.3), "Circle", raycast=False)])
    fill = image(ACCENT, "Circle", raycast=False)
    fill.update(fillAmount=1, fillMethod="Radial")
    panel["children"].append(ring)
    panel["children"].append(obj("ResumeImage", comps=[rect((0.5, 0.5), pos=(0, 0), size=(120, 120)), fill]))
    panel["children"].append(obj("VideoMark", comps=[rect((0.5, 0.5), pos=(4, 0), size=(44, 44)),
                                                     image(WHITE, "Arrow", raycast=False)]))
    return p


def run_objects(game=True, start_point="Station/StartPoint", level_data=None, timer_seconds=240, race=False):
    """The run's objects as a list of scene objects. `game` False leaves the game's
    components out (shapes and UI only); `level_data` holds LevelData's fields;
    `race` gives the result pop-ups the race's rows."""
    objects = []

    def pop(*args, **kw):
        return popup(*args, game=game, **kw)
    run = []
    tm_comps = []
    if game:
        tm_comps.append(comp("TrainManager", _DiffTrains=["trains/Train_%d" % i for i in range(7)], _trainPos=start_point,
                             _GamePlayManager="GamePlayManager", _smoothFollow="Main Camera"))
    objects.append(obj("TrainManager", comps=tm_comps))
    gpm = [comp("GamePlayManager", _cColorForNormalText=rgb(1, 1, 1), _cColorForWaringText=rgb(1, 0.35, 0.2))]
    if game:
        gpm[0]["_SoundImgs"] = [{"shape": "RoundedRectangle", "color": rgb(0.28, 0.32, 0.4)},
                                {"shape": "RoundedRectangle", "color": rgb(0.6, 0.18, 0.15)}]
    if game:
        # The crash countdown's ring and the failure title are the scene's to
        # hand over; everything else the run controller finds by name.
        gpm[0]["ResumeImage"] = "LevelCrashed/Panel/ResumeImage"
        gpm[0]["_LF_Title"] = "LevelFailed/Panel/LF_Title"
    if game:
        gpm.append(comp("KeyboardDriving"))
    if game:
        gpm[0]["dollerbutton"] = "GamePlayUICanvas/FreeCoins"
    objects.append(obj("GamePlayManager", comps=gpm, active=False))
    objects.append(obj("LevelEnabler", comps=[comp("LevelEnabler", homeButton="GamePlayUICanvas/Homegg")] if game else None))
    if game:
        objects.append(achievement_handler())
        objects.append(obj("BestRunRecorder", comps=[comp("BestRunRecorder")]))
    objects.append(obj("LevelData", comps=[comp("LevelData", **(level_data or {"mi_Level": 2, "mf_TimeInSec": [240, 240, 240, 240],
                                                                       "_iMaximumRewards": 100}))] if game else None))
    sources = [("ButtonSource", "click", False, 1.0), ("ButtonSource2", "click2", False, 1.0), ("Music", "music", True, 0.3),
               ("HornSource", "horn", False, 1.0), ("BreakSource", "brake", False, 0.8), ("TrainSource", "engine_idle", True, 0.7),
               ("CrashSource", "crash", False, 0.65), ("FailedSource", "jingle_failed", False, 1.0),
               ("CompletedSource", "jingle_complete", False, 1.0)]
    objects.append(obj("SoundController", comps=[comp("SoundController", _ButtonSource="SoundController/ButtonSource",
                                                      _ButtonSource2="SoundController/ButtonSource2",
                                                      _BGSource="SoundController/Music", _HornSource="SoundController/HornSource",
                                                      _BreakSource="SoundController/BreakSource",
                                                      _TrainSource="SoundController/TrainSource",
                                                      _TrainCrash="SoundController/CrashSource",
                                                      _LevelFailed="SoundController/FailedSource",
                                                      _LevelCompleted="SoundController/CompletedSource")],
                       children=[obj(n, comps=[comp("AudioSource", clip=c, loop=l, volume=v, playOnAwake=False)])
                                 for n, c, l, v in sources]))

    # ------------------------------------------------------------------ the HUD

    hud = []
    pause_button = button("PauseButton", "PauseButton", (0, 1), (64, -64), (80, 80), PANEL, "", font=34)
    pause_button["children"] = [obj("Icon", comps=[rect((0.5, 0.5), size=(80, 80))], children=pause_icon(WHITE))]
    hud.append(pause_button)
    hud.append(obj("DistancePanel", comps=[rect((0, 1), pos=(250, -52), size=(250, 64)), image(rgb(0.08, 0.1, 0.14, 0.55), raycast=False)],
                   children=[obj("KM-Dist", comps=[rect((0, 0.5), pos=(80, 0), size=(130, 50)), text("0.00", 34, WHITE, "Right")]),
                             obj("KmUnit", comps=[rect((0, 0.5), pos=(175, -4), size=(60, 40)), text("km", 24, rgb(0.85, 0.9, 1), "Left")])]))
    hud.append(obj("StopsPanel", comps=[rect((0, 1), pos=(250, -124), size=(250, 56)), image(rgb(0.08, 0.1, 0.14, 0.55), raycast=False)],
                   children=[obj("AllStopsText", comps=[rect((0.5, 0.5), size=(240, 44)), text("Stations 0", 26, WHITE)])]))
    # Speed readout and the speed-limit sign: a red ring round a white disc, so the limit reads as a sign, not a colour.
    hud.append(obj("SpeedPanel", comps=[rect((0.5, 1), pos=(-40, -62), size=(190, 92)), image(rgb(0.08, 0.1, 0.14, 0.6), raycast=False)],
                   children=[obj("SpeedText", comps=[rect((0.5, 0.5), pos=(0, 6), size=(180, 70)), text("0", 56, WHITE)]),
                             obj("SpeedUnit", comps=[rect((0.5, 0), pos=(0, 12), size=(180, 26)), text("speed", 22, rgb(0.8, 0.85, 0.95))])]))
    hud.append(obj("SpeedLimitSign", comps=[rect((0.5, 1), pos=(110, -62), size=(88, 88)), image(rgb(0.85, 0.1, 0.08), "Circle", raycast=False)],
                   children=[obj("Disc", comps=[rect((0.5, 0.5), size=(68, 68)), image(WHITE, "Circle", raycast=False)]),
                             obj("MaxSpeedText", comps=[rect((0.5, 0.5), size=(80, 50)), text("60", 32, rgb(0.1, 0.1, 0.1))])]))
    hud.append(obj("TimerPanel", comps=[rect((1, 1), pos=(-140, -52), size=(200, 64)), image(rgb(0.08, 0.1, 0.14, 0.55), raycast=False)],
                   children=[obj("TimerLabel", comps=[rect((0, 0.5), pos=(-130, 0), size=(250, 40)), text("", 22, rgb(0.85, 0.9, 1), "Right")]),
                             obj("Timer", comps=[rect((0.5, 0.5), size=(190, 56)), text("%02d:%02d" % (timer_seconds // 60, timer_seconds % 60), 38, WHITE)]
                                            + ([comp("GameTimerHandler", mf_LevelCompleteTimer=timer_seconds, min=timer_seconds // 60,
                                                     sec=timer_seconds % 60,
                                                     BaseColor=rgb(1, 1, 1), AlertColor=rgb(1, 0.3, 0.2),
                                                     label="GamePlayUICanvas/TimerPanel/TimerLabel")] if game else []))]))
    hud.append(obj("CoinsPanel", comps=[rect((1, 1), pos=(-140, -124), size=(200, 56)), image(rgb(0.08, 0.1, 0.14, 0.55), raycast=False)],
                   children=[obj("CoinIcon", comps=[rect((0, 0.5), pos=(34, 0), size=(40, 40)), image(rgb(1, 0.82, 0.2), "Coin", raycast=False)]),
                             obj("CoinsText", comps=[rect((0.5, 0.5), pos=(22, 0), size=(130, 44)), text("0", 30, WHITE, "Right")]
                                          + ([comp("CoinBalanceReadout")] if game else []))]))
    # The time driven so far, under the countdown.
    hud.append(obj("DrivenTime", comps=[rect((1, 1), pos=(-140, -172), size=(220, 36)), text("Time - 00 : 00", 22, rgb(0.85, 0.9, 1))]
                   + ([comp("TimerForLevels", _text="GamePlayUICanvas/DrivenTime")] if game else [])))
    # Free coins: a spinning coin on a blinking ring; the button rests for a while after use.
    hud.append(obj("FreeCoins", comps=[rect((1, 1), pos=(-300, -124), size=(72, 72)), image(rgb(0.08, 0.1, 0.14, 0.55)),
                                       comp("Button", command="FreeCoins", target="LevelEnabler"),
                                       comp("UIButtonClickAnimation")],
                   children=[obj("Glow", comps=[rect((0.5, 0.5), size=(64, 64)), image(rgb(1, 0.82, 0.2, 0.35), "Circle", raycast=False)]
                                 + ([comp("glowingA", _color1=rgb(1, 0.82, 0.2, 0.15), _color2=rgb(1, 0.82, 0.2, 0.6))] if game else [])),
                             obj("Coin", comps=[rect((0.5, 0.5), size=(44, 44)), image(rgb(1, 0.82, 0.2), "Coin", raycast=False)]
                                 + ([comp("dollerrotation")] if game else []))]))
    # Back to the menu while the opening fly-by plays.
    hud.append(button("Homegg", "homegg", (0, 1), (440, -60), (80, 64), PANEL, "MENU", font=22, target="LevelEnabler"))
    # The floating messages ("+250 coins") on a dark pill that follows them up
    # and fades, with them, before they reach the speed box.
    pill = image(rgb(0.05, 0.07, 0.12, 0.72), radius=24, raycast=False)
    pill["enabled"] = False
    hud.append(obj("MessageBacking", comps=[rect((0.5, 0.68), size=(0, 0)), pill]
                   + ([comp("FloatingMessageBacking", message="GamePlayUICanvas/WarningText",
                            ceiling="GamePlayUICanvas/SpeedPanel")] if game else [])))
    hud.append(shadowed("WarningText", "", (0.5, 0.68), (0, 0), (760, 60), 36, rgb(1, 0.62, 0.15)))
    # Hidden until a crash: shown only while the train backs away from one.
    alert = shadowed("CrashResetAlert", "Backing away from the crash...", (0.5, 0.6), (0, 0), (600, 50), 30, rgb(1, 0.85, 0.3))
    alert["active"] = False
    hud.append(alert)
    # Throttle along the left edge, standing on the bottom where the thumb is, and
    # short enough that its label stays under the stations panel on wide phones.
    hud.append(obj("Accelerometer", comps=[rect((0, 0), pos=(84, 50), size=(96, 430), pivot=(0.5, 0)), image(PANEL),
                                           comp("Slider", minValue=0, maxValue=1, value=0, direction="Vertical",
                                                handleRect="GamePlayUICanvas/Accelerometer/HandleArea/Handle",
                                                fillRect="GamePlayUICanvas/Accelerometer/FillArea/Fill")],
                   children=[obj("FillArea", comps=[rect((0, 0), (1, 1), size=(-24, -72))],
                                 children=[obj("Fill", comps=[rect((0, 0), (1, 0), size=(0, 0)),
                                                              image(rgb(0.25, 0.78, 0.35, 0.9), radius=12, raycast=False)])]),
                             obj("HandleArea", comps=[rect((0, 0), (1, 1), size=(0, -72))],
                                 children=[obj("Handle", comps=[rect((0.5, 0), size=(24, 72)), image(rgb(0.95, 0.95, 0.98), radius=18)],
                                               children=[label("=", 34, rgb(0.2, 0.2, 0.25), (120, 60))])]),
                             obj("ThrottleLabel", comps=[rect((0.5, 1), pos=(0, 26), size=(160, 32)), text("THROTTLE", 22, WHITE)])]))
    # Brake and horn, large, on the right; reverse and view smaller beside them.
    hud.append(button("Halt", "Halt", (1, 0), (-120, 140), (150, 150), rgb(0.86, 0.14, 0.12), "BRAKE", "Circle", 28,
                      extra=[comp("TrainBreakScript", isReverse=False)] if game else None))
    hud.append(button("Horn", "Horn", (1, 0), (-120, 370), (110, 110), rgb(0.98, 0.74, 0.16), "HORN", "Circle", 24,
                      caption_color=rgb(0.15, 0.1, 0.05), extra=[comp("HornCheckScript")] if game else None))
    hud.append(icon_button("Reverse", None, (1, 0), (-290, 96), (96, 96), PANEL, "REV", reverse_icon(WHITE),
                           extra=[comp("TrainBreakScript", isReverse=True,
                                  ReverseButtons=[{"shape": "RoundedRectangle", "color": rgb(0.95, 0.55, 0.1)},
                                                  {"shape": "RoundedRectangle", "color": PANEL}])] if game else None))
    hud.append(icon_button("View", "CameraButton", (1, 0), (-290, 220), (96, 96), PANEL, "VIEW",
                           camera_icon(WHITE, rgb(0.2, 0.28, 0.4))))
    hud.append(icon_button("Light", "Light", (1, 0), (-290, 344), (96, 96), PANEL, "LIGHT",
                           headlight_icon(rgb(1, 0.92, 0.6))))
    # Junction slider bottom centre: springs back to the middle; left and right are written on it.
    hud.append(obj("DirectionChangeSlider", comps=[rect((0.5, 0), pos=(0, 72), size=(380, 84)), image(PANEL),
                                                   comp("Slider", minValue=-1, maxValue=1, value=0, direction="Horizontal",
                                                        handleRect="GamePlayUICanvas/DirectionChangeSlider/HandleArea/Handle")]
                                              + ([comp("TrainDirectionChangeController")] if game else []),
                   children=[obj("LeftMark", comps=[rect((0, 0.5), pos=(40, 0), size=(70, 50)), text("< L", 26, rgb(0.85, 0.9, 1))]),
                             obj("RightMark", comps=[rect((1, 0.5), pos=(-40, 0), size=(70, 50)), text("R >", 26, rgb(0.85, 0.9, 1))]),
                             obj("HandleArea", comps=[rect((0, 0), (1, 1), size=(-96, 0))],
                                 children=[obj("Handle", comps=[rect((0.5, 0.5), size=(96, -8)), image(rgb(0.95, 0.95, 0.98), radius=18)],
                                               children=[label("||", 28, rgb(0.2, 0.2, 0.25), (96, 50))])]),
                             obj("JunctionLabel", comps=[rect((0.5, 1), pos=(0, 20), size=(200, 30)), text("JUNCTION", 22, WHITE)])]))
    objects.append(obj("GamePlayUICanvas", comps=[comp("Canvas", sortOrder=0, commandTarget="GamePlayManager")], children=hud))

    # Pop-up panels: a dark rounded body, a bright title bar, one accent button.
    objects.append(level_complete_popup(game, race))
    objects.append(level_failed_popup(game, race))
    objects.append(crash_dialog(game))
    # Pause: time stands still under it. The store link goes through the
    # second dispatcher, the one that opens the maker's page.
    pause = pop("PausePopUp", "Paused", [("Home", "Home", "HOME"), ("Retry", "Retry", "RESTART"), ("Resume", "Resume", "RESUME")])
    pause_body = pause["children"][1]["children"]
    pause_body.append(obj("Sound", comps=[rect((0.5, 0.5), pos=(-70, 20), size=(96, 96)),
                                          image(rgb(0.28, 0.32, 0.4), "RoundedRectangle"),
                                          comp("Button", command="Sound")],
                          children=[obj("Icon", comps=[rect((0.5, 0.5), pos=(0, 12), size=(96, 60))],
                                        children=speaker_icon(WHITE, s=0.7)),
                                    label("SOUND", 22, WHITE, (96, 28), (0, -30))]))
    pause_body.append(button("MoreGames", "MoreGames", (0.5, 0.5), (70, 20), (96, 96), rgb(0.28, 0.32, 0.4), "MORE",
                             font=22, target="LevelEnabler"))
    objects.append(pause)
    objects.append(pop("ExitCanvas", "Leave the run?", [("Exit", "Exit", "LEAVE"), ("PlayOn", "PlayOn", "PLAY ON")],
                       [("ExitText", "The run ends here and counts as lost.")], order=12))
    objects.append(pop("RateCanvas", "Enjoying the ride?",
                       [("Cancel", "Cancel", "CLOSE"), ("Later", "Later", "LATER"), ("Rate", "Rate", "RATE")],
                       [("RateText", "Tell us how it feels")], order=11))
    objects.append(pop("ShareCanvas", "Share your run", [("Cancel", "Cancel", "CANCEL"), ("Share", "Share", "SHARE")],
                       [("ShareText", "Show your friends the line")], order=11))
    # The end of the tutorial: its one button answers to the second dispatcher,
    # the only one that listens while this pop-up is up.
    objects.append(pop("TutorialComplete", "Tutorial complete",
                       [("Continue", "tutorialContinue", "DRIVE ON")],
                       [("TutorialCompleteText", "You know the controls now."),
                        ("TutorialCompleteText2", "Your chosen line is waiting.")],
                       order=13, listener="LevelEnabler"))
    objects.append(instruction_overlay(game))
    return objects


# Where the hand's fingertip rests for each lesson, as an offset from the
# corner the lesson anchors it to (see the HUD above), and the hand's turn
# (0 points up from below, 90 left, -90 right, 180 down, 45 up and left): each hand
# lies where it covers no label of the control it teaches, nor of another.
HAND_POSITIONS = {
    "AcclerationPos": [-1145, 120, 90],     # right of the throttle's handle, anchored bottom right
    "BreakPos": [-120, 200, 180],           # down onto the brake, from the room under the horn
    "CameraPos": [-240, -575, 90],          # the view button, from its right, anchored top right
    "HornPos": [1160, 380, 0],              # up into the horn from below, anchored bottom left
    "SpeedIndicatorPos": [600, -96, 0],     # up to the speed readout, top left
    "KMPos": [370, -88, 45],                # the distance's corner, from the room right of the stations
    "TimePos": [1045, -90, -45],            # the timer's corner, from over the free coins, top left
    "SpeedLimitPos": [-530, 696, 0],        # up to the limit sign, bottom right
    "ChangeDirectionPos": [-828, 72, -90],  # the junction slider's left end, from its left
    "ReversePos": [-336, 96, -90],          # the reverse button, from its left
    "NoInstructionPos": [-4000, -4000, 0],  # out of sight
}


def instruction_overlay(game=True):
    """The tutorial's instruction panel: a light dimming overlay that lets
    touches through, the text panel with its OK button, and the hand."""
    root = "InstructionCanvas"
    # A pointing hand with a dark edge, so it reads over sky, grass and the
    # HUD alike; it turns about its fingertip.
    edge, press_edge, skin = rgb(0.12, 0.08, 0.05), rgb(0.62, 0.16, 0.08), rgb(1, 0.86, 0.66)
    hand_comps = [rect((1, 0), pos=HAND_POSITIONS["NoInstructionPos"][:2], size=(76, 96), pivot=(0.49, 1)),
                  image(edge, "Hand", raycast=False)]
    if game:
        hand_comps.append(comp("InstructionHandler",
                               _insText=root + "/InsBG/InstructionText", _insTexture=root + "/InsBG",
                               _insOkButton=root + "/InsBG/InsOkButton", _insHandTexture=root + "/InsHand",
                               _transpTexture=root + "/InsTransparent",
                               _handTexture=[{"shape": "Hand", "color": edge},
                                             {"shape": "Hand", "color": press_edge}],
                               **HAND_POSITIONS))
    hand = obj("InsHand", comps=hand_comps,
               children=[obj("Skin", comps=[rect((0, 0), (1, 1), size=(-10, -10)), image(skin, "Hand", raycast=False)])])
    panel = obj("InsBG", active=False,
                comps=[rect((0.5, 0.6), size=(820, 150)), image(rgb(0.06, 0.08, 0.12, 0.86), radius=20, raycast=False)],
                children=[obj("InstructionText", comps=[rect((0.5, 0.5), pos=(0, 12), size=(780, 110)),
                                                        text("", 28, WHITE)]),
                          button("InsOkButton", "InsOkButton", (0.5, 0), (0, -34), (150, 64), ACCENT, "OK", font=28,
                                 caption_color=rgb(0.1, 0.08, 0.05))])
    overlay = obj("InsTransparent", active=False,
                  comps=[rect((0, 0), (1, 1), size=(0, 0)), image(rgb(0, 0, 0, 0.22), "Rectangle", raycast=False)])
    return obj(root, comps=[comp("Canvas", sortOrder=5, commandTarget="GamePlayManager")],
               children=[overlay, panel, hand])
