"""The baby's skeleton (the player and the other baby) and its clips. The baby moves on
hands and knees; its torso leans forward about 68 degrees, so arm angles below cancel that
lean to hang the arms straight down."""
import math

from rig import Skeleton, cycle, keyed, wave, wave_c, pos, mirror, ground

BONES = [
    ("Hips", None, (0, 0.13, 0)),
    ("Spine", "Hips", (0, 0.02, 0)),
    ("Chest", "Spine", (0, 0.1, 0)),
    ("Head", "Chest", (0, 0.075, 0)),
    ("LeftUpperArm", "Chest", (-0.07, 0.05, 0)),
    ("LeftLowerArm", "LeftUpperArm", (0, -0.085, 0)),
    ("LeftHand", "LeftLowerArm", (0, -0.078, 0)),
    ("RightUpperArm", "Chest", (0.07, 0.05, 0)),
    ("RightLowerArm", "RightUpperArm", (0, -0.085, 0)),
    ("RightHand", "RightLowerArm", (0, -0.078, 0)),
    ("LeftUpperLeg", "Hips", (-0.05, -0.02, 0)),
    ("LeftLowerLeg", "LeftUpperLeg", (0, -0.085, 0)),
    ("LeftFoot", "LeftLowerLeg", (0, -0.08, 0)),
    ("RightUpperLeg", "Hips", (0.05, -0.02, 0)),
    ("RightLowerLeg", "RightUpperLeg", (0, -0.085, 0)),
    ("RightFoot", "RightLowerLeg", (0, -0.08, 0)),
]

CONTACTS = []
for side in ("Left", "Right"):
    CONTACTS += [
        (side + "Hand", (0, -0.02, 0), 0.022),
        (side + "LowerLeg", (0, 0, 0), 0.03),  # knee
        (side + "LowerLeg", (0, -0.045, 0), 0.026),  # shin
        (side + "Foot", (0, -0.01, 0.03), 0.02),
        (side + "LowerArm", (0, 0, 0), 0.024),  # elbow
    ]
CONTACTS += [("Head", (0, 0.075, 0), 0.08), ("Chest", (0, 0.03, 0), 0.075), ("Hips", (0, 0, 0), 0.075)]

SKELETON = Skeleton("Hips", BONES, CONTACTS)

LEAN = 76  # torso pitch on all fours


def crawl_pose(ph, swing=16, lift_elbow=32, lean=LEAN, head_up=-64, thigh_mid=4, thigh_amp=14,
               knee_lift=14, rock=6, elbow=6):
    """Hands and knees, diagonal pairs together: left hand with right knee."""
    p = {}
    spine = lean - 6
    for side, arm_ph, leg_ph in (("Left", ph, ph + 0.05), ("Right", ph + 0.5, ph + 0.55)):
        fwd = swing * wave(arm_ph)
        lift = pos(wave_c(arm_ph)) ** 1.5  # up while it travels forward
        p[side + "UpperArm"] = (-lean - fwd - 6 * lift, 0, -4 if side == "Left" else 4)
        p[side + "LowerArm"] = (-(elbow + lift_elbow * lift), 0, 0)
        p[side + "Hand"] = (30 * lift, 0, 0)
        tf = thigh_mid + thigh_amp * wave(leg_ph)
        llift = pos(wave_c(leg_ph)) ** 1.5
        p[side + "UpperLeg"] = (-tf - 4 * llift, 0, -5 if side == "Left" else 5)
        p[side + "LowerLeg"] = (88 + tf + knee_lift * llift, 0, 0)
        p[side + "Foot"] = (70 + 15 * llift, 0, 0)
    p["Hips"] = (0, 4 * wave(ph, 0.3), 5 * wave_c(ph))
    p["Spine"] = (spine, 0, -3 * wave(ph))
    p["Chest"] = (6, rock * wave(ph), 0)
    p["Head"] = (head_up + 3 * wave(2 * ph), -rock * 0.8 * wave(ph), 0)
    return p


def crawl_idle_pose(ph, lean=LEAN, head_up=-64, elbow=6, thigh=4):
    look = 35 * math.sin(2 * math.pi * ph) ** 3
    breath = wave(3 * ph)
    rockz = 2.5 * wave(ph, 0.25)
    p = {}
    for side in ("Left", "Right"):
        p[side + "UpperArm"] = (-lean - 2 * breath, 0, -4 if side == "Left" else 4)
        p[side + "LowerArm"] = (-elbow, 0, 0)
        p[side + "Hand"] = (0, 0, 0)
        p[side + "UpperLeg"] = (-thigh, 0, (-5 if side == "Left" else 5) - rockz)
        p[side + "LowerLeg"] = (88 + thigh, 0, 0)
        p[side + "Foot"] = (70, 0, 0)
    p["Hips"] = (0, 0, rockz)
    p["Spine"] = (lean - 6 + 1.5 * breath, 0, 0)
    p["Chest"] = (6, -rockz, 0)
    p["Head"] = (head_up + 6 * wave(ph, 0.1), look, 4 * wave(2 * ph))
    return p


# Under a table: flatter and lower, elbows bent so the forearms take the weight.

def under_pose(ph):
    p = crawl_pose(ph, swing=18, lift_elbow=22, lean=86, head_up=-84, thigh_mid=-52, thigh_amp=16,
                   knee_lift=10, rock=8, elbow=75)
    return p


def under_idle_pose(ph):
    return crawl_idle_pose(ph, lean=86, head_up=-84, elbow=75, thigh=-52)


SIT = {
    "Hips": (0, 0, 0), "Spine": (-6, 0, 0), "Chest": (4, 0, 0), "Head": (-4, 0, 0),
    "LeftUpperLeg": (-80, 0, -22), "RightUpperLeg": (-80, 0, 22),
    "LeftLowerLeg": (25, 0, 0), "RightLowerLeg": (25, 0, 0),
    "LeftFoot": (-20, 0, 0), "RightFoot": (-20, 0, 0),
}


def clap_pose(ph):
    """Sitting, four claps per loop, bouncing a little and tilting its head."""
    p = dict(SIT)
    beat = 4 * ph
    shut = pos(math.cos(2 * math.pi * beat)) ** 3  # 1 when the hands meet
    for side, sign in (("Left", 1), ("Right", -1)):
        p[side + "UpperArm"] = (-62 - 6 * shut, 0, sign * (6 + 18 * shut))
        p[side + "LowerArm"] = (-55, sign * (8 + 14 * shut), 0)
        p[side + "Hand"] = (0, 0, 0)
    p["Spine"] = (-6 + 3 * shut, 0, 0)
    p["Head"] = (-8 + 5 * shut, 0, 10 * wave(ph))
    return p


def sit_idle_pose(ph):
    p = dict(SIT)
    for side, sign in (("Left", 1), ("Right", -1)):
        p[side + "UpperArm"] = (-15 + 3 * wave(2 * ph), 0, sign * -8)
        p[side + "LowerArm"] = (-45, 0, 0)
        p[side + "Hand"] = (0, 0, 0)
    p["Head"] = (-2 + 4 * wave(ph, 0.3), 30 * math.sin(2 * math.pi * ph) ** 3, 6 * wave(2 * ph))
    p["Spine"] = (-6 + 2 * wave(3 * ph), 0, 2 * wave(ph))
    return p


def cheer_pose(ph):
    """The other baby's "Second": sitting, arms pumping up and down, bouncing."""
    p = dict(SIT)
    beat = 2 * ph
    up = 0.5 + 0.5 * math.cos(2 * math.pi * beat)
    for side, sign in (("Left", 1), ("Right", -1)):
        p[side + "UpperArm"] = (-40 - 60 * up, 0, sign * -(20 + 25 * up))
        p[side + "LowerArm"] = (-70 + 50 * up, 0, 0)
        p[side + "Hand"] = (0, 0, 0)
    p["Spine"] = (-10 + 6 * up, 0, 0)
    p["Head"] = (-12 * up, 0, 8 * wave(ph))
    p["LeftLowerLeg"] = (25 + 15 * up, 0, 0)
    p["RightLowerLeg"] = (25 + 15 * (1 - up), 0, 0)
    return p


def sit_root(lift):
    def root(ph, pose):
        return ground(SKELETON, pose, lift=lift(ph) if lift else 0.0)

    return root


def fall_down():
    """Knocked over by the dog: rolls onto its side, limbs up, and lies there."""
    start = crawl_idle_pose(0.0)
    tip = dict(start, Hips=(-10, 0, 45), Spine=(50, 0, 0), Head=(-40, 0, 20))
    tip.update({"LeftUpperArm": (-100, 0, -40), "RightUpperArm": (-60, 0, 50)})
    side = {"Hips": (-10, 0, 92), "Spine": (40, 0, 0), "Chest": (0, 0, 0), "Head": (-30, 0, -25),
            "LeftUpperArm": (-120, 0, -30), "RightUpperArm": (-90, 0, 40),
            "LeftLowerArm": (-60, 0, 0), "RightLowerArm": (-40, 0, 0),
            "LeftUpperLeg": (-70, 0, -20), "RightUpperLeg": (-50, 0, 25),
            "LeftLowerLeg": (70, 0, 0), "RightLowerLeg": (50, 0, 0)}
    settle = dict(side, Head=(-20, 0, -35), LeftUpperArm=(-100, 0, -20), RightUpperArm=(-70, 0, 30),
                  LeftUpperLeg=(-60, 0, -15), RightUpperLeg=(-40, 0, 18))

    def kick(t, pose):
        if 0.45 < t < 1.4:
            k = math.sin((t - 0.45) / 0.95 * math.pi)
            pose["RightLowerLeg"] = (pose["RightLowerLeg"][0] + 20 * k * math.sin(t * 14), 0, 0)
            pose["LeftLowerArm"] = (pose["LeftLowerArm"][0] + 15 * k * math.sin(t * 12 + 1), 0, 0)

    keys = [(0.0, start, {}), (0.18, tip, {"z": -0.02}), (0.4, side, {"z": -0.04}), (1.5, settle, {"z": -0.04})]
    return keyed(SKELETON, keys, wobble=kick)


def clips():
    return {
        "Idle": cycle(SKELETON, 3.0, crawl_idle_pose, n=30),
        "Crawl": cycle(SKELETON, 0.95, crawl_pose, n=16),
        "Run": cycle(SKELETON, 0.5, lambda ph: crawl_pose(ph, swing=24, lift_elbow=42, lean=76, head_up=-62,
                                                           thigh_amp=20, knee_lift=22, rock=9), n=14),
        "CrawlUnder": cycle(SKELETON, 1.1, under_pose, n=16),
        "CrawlUnderIdle": cycle(SKELETON, 3.0, under_idle_pose, n=30),
        "Clap": cycle(SKELETON, 2.0, clap_pose, n=48),
        "FallDown": fall_down(),
    }


def other_clips():
    return {
        "SitIdle": cycle(SKELETON, 4.0, sit_idle_pose, n=32),
        "Cheer": cycle(SKELETON, 1.0, cheer_pose, n=16,
                       root_at=sit_root(lambda ph: 0.015 * pos(math.cos(4 * math.pi * ph)))),
    }
