"""The dog: a four-legged skeleton and its chaser clips."""
import math

from rig import Skeleton, cycle, keyed, wave, wave_c, pos, ground

BONES = [
    ("Body", None, (0, 0.42, 0)),
    ("Chest", "Body", (0, 0.0, 0.17)),
    ("Neck", "Chest", (0, 0.06, 0.1)),
    ("Head", "Neck", (0, 0.11, 0.04)),
    ("Jaw", "Head", (0, -0.035, 0.05)),
    ("LeftEar", "Head", (-0.05, 0.05, -0.02)),
    ("RightEar", "Head", (0.05, 0.05, -0.02)),
    ("FrontLeftUpper", "Chest", (-0.075, -0.04, 0.02)),
    ("FrontLeftLower", "FrontLeftUpper", (0, -0.17, 0)),
    ("FrontLeftPaw", "FrontLeftLower", (0, -0.17, 0)),
    ("FrontRightUpper", "Chest", (0.075, -0.04, 0.02)),
    ("FrontRightLower", "FrontRightUpper", (0, -0.17, 0)),
    ("FrontRightPaw", "FrontRightLower", (0, -0.17, 0)),
    ("Pelvis", "Body", (0, 0.0, -0.17)),
    ("BackLeftUpper", "Pelvis", (-0.07, -0.02, 0)),
    ("BackLeftLower", "BackLeftUpper", (0, -0.19, 0)),
    ("BackLeftPaw", "BackLeftLower", (0, -0.185, 0)),
    ("BackRightUpper", "Pelvis", (0.07, -0.02, 0)),
    ("BackRightLower", "BackRightUpper", (0, -0.19, 0)),
    ("BackRightPaw", "BackRightLower", (0, -0.185, 0)),
    ("Tail", "Pelvis", (0, 0.05, -0.08)),
    ("TailTip", "Tail", (0, 0, -0.12)),
]

LEGS = ["FrontLeft", "FrontRight", "BackLeft", "BackRight"]
CONTACTS = [(leg + "Paw", (0, -0.02, 0.02), 0.025) for leg in LEGS]
CONTACTS += [(leg + "Lower", (0, 0, 0), 0.035) for leg in LEGS]
CONTACTS += [("Body", (0, 0, 0), 0.12), ("Chest", (0, 0, 0), 0.12), ("Pelvis", (0, 0, 0), 0.11),
             ("Head", (0, 0.02, 0.03), 0.08)]

SKELETON = Skeleton("Body", BONES, CONTACTS)

# Standing angles: hind legs with the thigh forward and the hock back.
STAND = {"BackUpper": -18, "BackLower": 34, "BackPaw": -16, "FrontUpper": 4, "FrontLower": -6, "FrontPaw": 2}


def set_leg(p, leg, swing, lift, front):
    if front:
        p[leg + "Upper"] = (STAND["FrontUpper"] - swing - 10 * lift, 0, 0)
        p[leg + "Lower"] = (STAND["FrontLower"] + 70 * lift, 0, 0)
        p[leg + "Paw"] = (STAND["FrontPaw"] + 30 * lift, 0, 0)
    else:
        p[leg + "Upper"] = (STAND["BackUpper"] - swing - 18 * lift, 0, 0)
        p[leg + "Lower"] = (STAND["BackLower"] + 30 * lift, 0, 0)
        p[leg + "Paw"] = (STAND["BackPaw"] + 10 * lift, 0, 0)


def walk_pose(ph):
    """Lateral sequence walk: back left, front left, back right, front right."""
    p = {}
    phases = {"BackLeft": 0.0, "FrontLeft": 0.25, "BackRight": 0.5, "FrontRight": 0.75}
    for leg, off in phases.items():
        q = ph + off
        set_leg(p, leg, 20 * wave(q), pos(wave_c(q)) ** 1.5, leg.startswith("Front"))
    p["Body"] = (1.5 * wave(2 * ph), 3 * wave(ph), 2 * wave_c(ph))
    p["Chest"] = (0, -4 * wave(ph, 0.25), 0)
    p["Pelvis"] = (0, 4 * wave(ph), 0)
    p["Neck"] = (30 + 4 * wave(2 * ph, 0.15), 0, 0)
    p["Head"] = (-30, 0, 0)
    p["Jaw"] = (4, 0, 0)
    p["LeftEar"] = (-10 + 6 * wave(2 * ph), 0, -10)
    p["RightEar"] = (-10 + 6 * wave(2 * ph, 0.1), 0, 10)
    p["Tail"] = (35, 28 * wave(2 * ph), 0)
    p["TailTip"] = (10, 20 * wave(2 * ph, -0.1), 0)
    return p


def run_pose(ph):
    """Rotary gallop: front legs close together, then the hind legs half a stride later,
    with the back bending and stretching."""
    p = {}
    phases = {"FrontLeft": 0.0, "FrontRight": 0.09, "BackRight": 0.5, "BackLeft": 0.59}
    for leg, off in phases.items():
        q = ph + off
        set_leg(p, leg, 30 * wave(q), pos(wave_c(q) + 0.45) / 1.45, leg.startswith("Front"))
    flex = wave(ph, 0.1)
    p["Body"] = (6 * wave(ph, 0.35), 0, 0)
    p["Chest"] = (-9 * flex, 0, 0)
    p["Pelvis"] = (9 * flex, 0, 0)
    p["Neck"] = (55 + 8 * wave(ph, 0.2), 0, 0)
    p["Head"] = (-45, 0, 0)
    p["Jaw"] = (14, 0, 0)
    p["LeftEar"] = (30, 0, -20)
    p["RightEar"] = (30, 0, 20)
    p["Tail"] = (10 + 12 * wave(ph), 0, 0)
    p["TailTip"] = (-5, 0, 0)
    return p


def run_root(ph, pose):
    r = ground(SKELETON, pose)
    r[1] += 0.05 * pos(math.cos(2 * math.pi * (ph - 0.3))) ** 2  # the gathered flight
    return r


def stand(extra=None):
    p = {}
    for leg in LEGS:
        set_leg(p, leg, 0, 0, leg.startswith("Front"))
    p.update({"Body": (0, 0, 0), "Chest": (0, 0, 0), "Pelvis": (0, 0, 0), "Neck": (30, 0, 0), "Head": (-30, 0, 0),
              "Jaw": (3, 0, 0), "LeftEar": (-10, 0, -10), "RightEar": (-10, 0, 10), "Tail": (40, 0, 0),
              "TailTip": (10, 0, 0)})
    if extra:
        p.update(extra)
    return p


def idle_pose(ph):
    p = stand()
    breath = wave(5 * ph)
    p["Chest"] = (1.5 * breath, 0, 0)
    p["Neck"] = (30 + 6 * wave(ph, 0.2), 20 * math.sin(2 * math.pi * ph) ** 3, 0)
    p["Head"] = (-30, 0, 8 * wave(ph, 0.6))
    p["Jaw"] = (10 + 6 * wave(10 * ph), 0, 0)  # panting
    p["Tail"] = (45, 30 * wave(6 * ph), 0)
    p["TailTip"] = (10, 18 * wave(6 * ph, -0.12), 0)
    p["LeftEar"] = (-10 + 12 * pos(wave(2 * ph)) ** 6, 0, -10)
    p["RightEar"] = (-10, 0, 10)
    return p


def angry():
    """Barks four times, braced on its front legs with the tail up, then sets off."""
    crouch = stand({"Body": (8, 0, 0), "Neck": (55, 0, 0), "Head": (-42, 0, 0), "Tail": (70, 0, 0),
                    "TailTip": (5, 0, 0), "LeftEar": (-35, 0, -5), "RightEar": (-35, 0, 5),
                    "FrontLeftUpper": (-18, 0, -8), "FrontRightUpper": (-18, 0, 8),
                    "FrontLeftLower": (10, 0, 0), "FrontRightLower": (10, 0, 0)})
    keys = [(0.0, stand(), {})]
    t = 0.15
    for _ in range(4):
        keys.append((t, dict(crouch, Jaw=(4, 0, 0), Neck=(55, 0, 0)), {}))
        keys.append((t + 0.1, dict(crouch, Jaw=(32, 0, 0), Neck=(64, 0, 0), Head=(-38, 0, 0)), {}))
        t += 0.22
    keys.append((t + 0.05, dict(crouch, Jaw=(4, 0, 0)), {}))
    keys.append((1.2, dict(run_pose(0.0)), {}))
    return keyed(SKELETON, keys)


def catch():
    """Crouches, pounces forward and pins, jaws open."""
    crouch = stand({"Body": (6, 0, 0), "BackLeftUpper": (-40, 0, 0), "BackRightUpper": (-40, 0, 0),
                    "BackLeftLower": (70, 0, 0), "BackRightLower": (70, 0, 0),
                    "FrontLeftUpper": (-15, 0, 0), "FrontRightUpper": (-15, 0, 0),
                    "FrontLeftLower": (25, 0, 0), "FrontRightLower": (25, 0, 0), "Neck": (55, 0, 0), "Head": (-45, 0, 0),
                    "Tail": (20, 0, 0)})
    leap = stand({"Body": (-18, 0, 0), "FrontLeftUpper": (-70, 0, 0), "FrontRightUpper": (-70, 0, 0),
                  "FrontLeftLower": (20, 0, 0), "FrontRightLower": (20, 0, 0), "BackLeftUpper": (40, 0, 0),
                  "BackRightUpper": (40, 0, 0), "BackLeftLower": (20, 0, 0), "BackRightLower": (20, 0, 0),
                  "Neck": (62, 0, 0), "Head": (-50, 0, 0), "Jaw": (30, 0, 0), "Tail": (5, 0, 0), "LeftEar": (30, 0, -20),
                  "RightEar": (30, 0, 20)})
    pin = stand({"Body": (14, 0, 0), "FrontLeftUpper": (-45, 0, -10), "FrontRightUpper": (-45, 0, 10),
                 "FrontLeftLower": (10, 0, 0), "FrontRightLower": (10, 0, 0), "Neck": (80, 0, 0),
                 "Head": (-45, 0, 0), "Jaw": (24, 0, 0), "Tail": (55, 0, 0)})
    keys = [(0.0, stand(), {}), (0.2, crouch, {}), (0.4, leap, {"lift": 0.12, "z": 0.1}),
            (0.7, pin, {"z": 0.15})]
    return keyed(SKELETON, keys)


def fall():
    """Trips, rolls onto its side, paddles, gets back up."""
    side = stand({"Body": (0, 0, 88), "Neck": (30, 0, 0), "Head": (-20, 0, -10), "Tail": (5, 0, 0),
                  "LeftEar": (20, 0, -30), "RightEar": (20, 0, 30)})
    for leg in LEGS:
        side[leg + "Upper"] = (side[leg + "Upper"][0] - 15, 0, 0)
    trip = stand({"Body": (25, 0, 30), "FrontLeftUpper": (-60, 0, 0), "FrontRightUpper": (-40, 0, 0),
                  "Neck": (50, 0, 0), "Head": (-40, 0, 0), "Jaw": (20, 0, 0)})
    rise = stand({"Body": (-10, 0, 20), "FrontLeftUpper": (-30, 0, 0), "FrontRightUpper": (-10, 0, 0)})

    def paddle(t, pose):
        if 0.6 < t < 3.2:
            k = math.sin((t - 0.6) / 2.6 * math.pi)
            for i, leg in enumerate(LEGS):
                a = pose[leg + "Upper"]
                pose[leg + "Upper"] = (a[0] + 25 * k * math.sin(t * 11 + i * 1.6), a[1], a[2])
            pose["Tail"] = (pose["Tail"][0], 25 * k * math.sin(t * 8), 0)

    keys = [(0.0, run_pose(0.0), {}), (0.2, trip, {}), (0.55, side, {}), (3.2, side, {}), (3.7, rise, {}),
            (4.1, run_pose(0.0), {})]
    return keyed(SKELETON, keys, wobble=paddle)


def disbelief():
    """Sits down, tilts its head one way and the other, ears drooping."""
    sit = stand({"Body": (-38, 0, 0), "Pelvis": (-10, 0, 0), "Chest": (-5, 0, 0),
                 "BackLeftUpper": (-60, 0, -10), "BackRightUpper": (-60, 0, 10),
                 "BackLeftLower": (140, 0, 0), "BackRightLower": (140, 0, 0),
                 "BackLeftPaw": (-40, 0, 0), "BackRightPaw": (-40, 0, 0),
                 "FrontLeftUpper": (40, 0, 0), "FrontRightUpper": (40, 0, 0),
                 "FrontLeftLower": (-2, 0, 0), "FrontRightLower": (-2, 0, 0),
                 "FrontLeftPaw": (-2, 0, 0), "FrontRightPaw": (-2, 0, 0),
                 "Neck": (15, 0, 0), "Head": (10, 0, 0), "Tail": (-10, 0, 0),
                 "LeftEar": (40, 0, -40), "RightEar": (40, 0, 40)})
    keys = [(0.0, stand(), {}), (0.5, sit, {}), (1.1, dict(sit, Head=(10, 0, 25)), {}),
            (1.9, dict(sit, Head=(10, 0, -25)), {}), (2.6, dict(sit, Head=(14, 0, 10)), {}),
            (3.0, dict(sit, Head=(14, 0, 10)), {})]
    return keyed(SKELETON, keys)


def clips():
    return {
        "Idle": cycle(SKELETON, 3.0, idle_pose, n=60),
        "Walk": cycle(SKELETON, 0.9, walk_pose, n=16),
        "Run": cycle(SKELETON, 0.42, run_pose, n=14, root_at=run_root),
        "Angry": angry(),
        "Catch": catch(),
        "Fall": fall(),
        "Disbelief": disbelief(),
    }
