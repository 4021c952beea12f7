"""The adult skeleton (mother, father, posed figure) and its clips."""
import math

from rig import Skeleton, cycle, keyed, wave, wave_c, pos, mirror

BONES = [
    ("Hips", None, (0, 0.96, 0)),
    ("Spine", "Hips", (0, 0.1, 0)),
    ("Chest", "Spine", (0, 0.2, 0)),
    ("Neck", "Chest", (0, 0.22, 0)),
    ("Head", "Neck", (0, 0.08, 0)),
    ("LeftUpperArm", "Chest", (-0.19, 0.17, 0)),
    ("LeftLowerArm", "LeftUpperArm", (0, -0.28, 0)),
    ("LeftHand", "LeftLowerArm", (0, -0.25, 0)),
    ("RightUpperArm", "Chest", (0.19, 0.17, 0)),
    ("RightLowerArm", "RightUpperArm", (0, -0.28, 0)),
    ("RightHand", "RightLowerArm", (0, -0.25, 0)),
    ("LeftUpperLeg", "Hips", (-0.1, -0.04, 0)),
    ("LeftLowerLeg", "LeftUpperLeg", (0, -0.42, 0)),
    ("LeftFoot", "LeftLowerLeg", (0, -0.42, 0)),
    ("RightUpperLeg", "Hips", (0.1, -0.04, 0)),
    ("RightLowerLeg", "RightUpperLeg", (0, -0.42, 0)),
    ("RightFoot", "RightLowerLeg", (0, -0.42, 0)),
]

CONTACTS = []
for side in ("Left", "Right"):
    CONTACTS += [
        (side + "Foot", (0, -0.06, -0.04), 0.02),  # heel
        (side + "Foot", (0, -0.06, 0.16), 0.02),  # toe
        (side + "LowerLeg", (0, 0, 0), 0.06),  # knee
        (side + "Hand", (0, -0.08, 0), 0.04),
        (side + "LowerArm", (0, 0, 0), 0.05),  # elbow
    ]
CONTACTS += [("Head", (0, 0.12, 0), 0.13), ("Chest", (0, 0.12, 0), 0.13), ("Hips", (0, 0, 0), 0.12),
             ("Spine", (0, 0.1, 0), 0.12)]

SKELETON = Skeleton("Hips", BONES, CONTACTS)


def gauss(ph, centre, width):
    d = (ph - centre + 0.5) % 1.0 - 0.5
    return math.exp(-(d / width) ** 2)


def leg(pose, side, ph, thigh_amp, thigh_mid, knee_amp, knee_base, load):
    fwd = thigh_mid + thigh_amp * wave(ph)
    knee = knee_base + knee_amp * pos(wave_c(ph, 0.05)) ** 1.5 + load * gauss(ph, 0.35, 0.07)
    foot = -(-fwd + knee) + 22 * gauss(ph, 0.7, 0.06) - 10 * gauss(ph, 0.02, 0.1)
    pose[side + "UpperLeg"] = (-fwd, 0, 0)
    pose[side + "LowerLeg"] = (knee, 0, 0)
    pose[side + "Foot"] = (foot, 0, 0)


def arm(pose, side, ph, amp, elbow, elbow_amp, spread):
    fwd = amp * wave(ph, 0.5)  # opposite to the leg of the same side
    out = -spread if side == "Left" else spread
    pose[side + "UpperArm"] = (-fwd, 0, out)
    pose[side + "LowerArm"] = (-(elbow + elbow_amp * pos(wave(ph, 0.5))), 0, 0)


def walk_pose(ph):
    p = {}
    leg(p, "Left", ph, 20, 5, 46, 5, 10)
    leg(p, "Right", ph + 0.5, 20, 5, 46, 5, 10)
    arm(p, "Left", ph, 16, 12, 14, 5)
    arm(p, "Right", ph + 0.5, 16, 12, 14, 5)
    p["Hips"] = (0, 5 * wave(ph), 3 * wave_c(ph))
    p["Spine"] = (4, 0, -2 * wave_c(ph))
    p["Chest"] = (1 + 1.5 * wave_c(2 * ph), -7 * wave(ph), 0)
    p["Neck"] = (0, 2 * wave(ph), 0)
    p["Head"] = (-5, 0, 0)
    return p


def run_pose(ph):
    p = {}
    leg(p, "Left", ph, 30, 14, 90, 12, 20)
    leg(p, "Right", ph + 0.5, 30, 14, 90, 12, 20)
    arm(p, "Left", ph, 36, 78, 14, 6)
    arm(p, "Right", ph + 0.5, 36, 78, 14, 6)
    p["Hips"] = (4, 8 * wave(ph), 3 * wave_c(ph))
    p["Spine"] = (10, 0, -2 * wave_c(ph))
    p["Chest"] = (4, -11 * wave(ph), 0)
    p["Neck"] = (0, 4 * wave(ph), 0)
    p["Head"] = (-12, 0, 0)
    return p


def run_root(skel):
    from rig import ground

    def root(ph, pose):
        r = ground(skel, pose)
        r[1] += 0.045 * pos(math.cos(4 * math.pi * (ph - 0.2))) ** 2  # flight after each push
        return r

    return root


def idle_pose(ph):
    shift = 2.0 * wave(ph)
    return {
        "Hips": (0, 0, shift),
        "LeftUpperLeg": (0, 0, -shift),
        "RightUpperLeg": (0, 0, -shift),
        "LeftLowerLeg": (3, 0, 0),
        "RightLowerLeg": (3, 0, 0),
        "LeftFoot": (-3, 0, 0),
        "RightFoot": (-3, 0, 0),
        "Spine": (1, 0, -shift * 0.6),
        "Chest": (1.5 * wave(2 * ph), 0, 0),
        "Neck": (0, 0, 0),
        "Head": (2 * wave(ph, 0.2), 24 * math.sin(2 * math.pi * ph) ** 3, 0),
        "LeftUpperArm": (2 + 2 * wave(2 * ph), 0, -6),
        "RightUpperArm": (2 + 2 * wave(2 * ph, 0.1), 0, 6),
        "LeftLowerArm": (-10, 0, 0),
        "RightLowerArm": (-10, 0, 0),
    }


NEUTRAL = {b: (0, 0, 0) for b, _, _ in BONES}
NEUTRAL.update({"LeftUpperArm": (2, 0, -6), "RightUpperArm": (2, 0, 6), "LeftLowerArm": (-10, 0, 0),
                "RightLowerArm": (-10, 0, 0), "LeftLowerLeg": (3, 0, 0), "RightLowerLeg": (3, 0, 0),
                "LeftFoot": (-3, 0, 0), "RightFoot": (-3, 0, 0)})
READY = dict(NEUTRAL)
READY.update({"Spine": (10, 0, 0), "LeftUpperArm": (-10, 0, -6), "RightUpperArm": (-10, 0, 6),
              "LeftLowerArm": (-78, 0, 0), "RightLowerArm": (-78, 0, 0), "Head": (-10, 0, 0),
              "LeftUpperLeg": (-10, 0, 0), "RightUpperLeg": (-10, 0, 0), "LeftLowerLeg": (14, 0, 0),
              "RightLowerLeg": (14, 0, 0), "LeftFoot": (-4, 0, 0), "RightFoot": (-4, 0, 0)})


def sides(left, right=None):
    """Pose entries for both sides; the right side mirrors the left unless given."""
    out = dict(left)
    out.update(mirror(left) if right is None else right)
    return out


def angry():
    fists = sides({"LeftUpperArm": (-75, 0, -25), "LeftLowerArm": (-95, 0, 0)})
    up = sides({"LeftUpperArm": (-105, 0, -20), "LeftLowerArm": (-80, 0, 0)})
    lean = {"Spine": (12, 0, 0), "Chest": (4, 0, 0), "Head": (-14, 0, 0)}
    stomp_up = {"LeftUpperLeg": (-35, 0, 0), "LeftLowerLeg": (55, 0, 0), "LeftFoot": (-20, 0, 0)}
    stomp_down = {"LeftUpperLeg": (-6, 0, 0), "LeftLowerLeg": (10, 0, 0), "LeftFoot": (-4, 0, 0)}
    keys = [
        (0.0, NEUTRAL, {}),
        (0.15, dict(fists, **lean, **stomp_up), {}),
        (0.3, dict(up, **stomp_down), {}),
        (0.42, dict(fists, Head=(-4, -15, 0)), {}),
        (0.54, dict(up, Head=(-14, 15, 0)), {}),
        (0.66, dict(fists, Head=(-10, 0, 0)), {}),
        (1.0, READY, {}),
    ]
    return keyed(SKELETON, keys)


def catch():
    reach = {"Spine": (38, 0, 0), "Chest": (10, 0, 0), "Head": (-30, 0, 0),
             "LeftUpperLeg": (-32, 0, 0), "RightUpperLeg": (-32, 0, 0), "LeftLowerLeg": (50, 0, 0),
             "RightLowerLeg": (50, 0, 0), "LeftFoot": (-18, 0, 0), "RightFoot": (-18, 0, 0)}
    reach.update(sides({"LeftUpperArm": (-60, 0, 12), "LeftLowerArm": (-12, 0, 0)}))
    lift = {"Spine": (6, 0, 0), "Chest": (0, 0, 0), "Head": (8, 0, 0),
            "LeftUpperLeg": (-6, 0, 0), "RightUpperLeg": (-6, 0, 0), "LeftLowerLeg": (10, 0, 0),
            "RightLowerLeg": (10, 0, 0), "LeftFoot": (-4, 0, 0), "RightFoot": (-4, 0, 0)}
    lift.update(sides({"LeftUpperArm": (-42, 0, 14), "LeftLowerArm": (-72, 0, 0)}))
    hold = dict(lift, Spine=(-5, 0, 0), Head=(12, 0, 0))
    return keyed(SKELETON, [(0.0, READY, {}), (0.25, reach, {}), (0.5, lift, {}), (0.7, hold, {})])


CATCH_HOLD = None  # set by catch_point()


def catch_point():
    """Local offset under RightHand of the point between both hands in the hold pose."""
    from rig import apply, euler, ground, mul

    hold_pose = dict(NEUTRAL)
    doc = catch()
    # Rebuild the last pose from the clip's final keys.
    for t in doc["tracks"]:
        hold_pose[t["bone"]] = tuple(t["rotation"][-1][1:])
    root = ground(SKELETON, hold_pose)
    w = SKELETON.world(hold_pose, root)
    lr, lp = w["LeftHand"]
    rr, rp = w["RightHand"]
    mid = [(lp[i] + rp[i]) / 2 for i in range(3)]
    mid[1] -= 0.06
    d = [mid[i] - rp[i] for i in range(3)]
    inv = [[rr[j][i] for j in range(3)] for i in range(3)]
    return apply(inv, d)


def fall():
    trip = dict(READY, Spine=(24, 0, 0), Head=(-20, 0, 0))
    trip.update({"RightUpperLeg": (25, 0, 0), "RightLowerLeg": (70, 0, 0), "LeftUpperLeg": (-30, 0, 0),
                 "LeftLowerLeg": (20, 0, 0)})
    trip.update(sides({"LeftUpperArm": (-110, 0, -30), "LeftLowerArm": (-20, 0, 0)}))
    falling = dict(trip, Hips=(60, 0, 0), Spine=(10, 0, 0), Head=(-40, 0, 0))
    falling.update({"RightUpperLeg": (10, 0, 0), "RightLowerLeg": (30, 0, 0), "LeftUpperLeg": (-5, 0, 0),
                    "LeftLowerLeg": (25, 0, 0)})
    falling.update(sides({"LeftUpperArm": (-150, 0, -25), "LeftLowerArm": (-25, 0, 0)}))
    lying = {"Hips": (88, 0, 0), "Spine": (2, 0, 0), "Chest": (0, 0, 0), "Neck": (-20, 0, 0), "Head": (-25, 35, 0),
             "LeftUpperLeg": (2, 0, -4), "RightUpperLeg": (4, 0, 4), "LeftLowerLeg": (8, 0, 0),
             "RightLowerLeg": (25, 0, 0), "LeftFoot": (40, 0, 0), "RightFoot": (40, 0, 0)}
    lying.update(sides({"LeftUpperArm": (-160, 0, -35), "LeftLowerArm": (-35, 0, 0)}))
    push = {"Hips": (75, 0, 0), "Spine": (-15, 0, 0), "Head": (-40, 0, 0)}
    push.update(sides({"LeftUpperArm": (-75, 0, -10), "LeftLowerArm": (-5, 0, 0)}))
    push.update({"LeftUpperLeg": (-40, 0, 0), "RightUpperLeg": (-40, 0, 0), "LeftLowerLeg": (120, 0, 0),
                 "RightLowerLeg": (120, 0, 0), "LeftFoot": (-30, 0, 0), "RightFoot": (-30, 0, 0)})
    kneel = {"Hips": (0, 0, 0), "Spine": (12, 0, 0), "Head": (-8, 0, 0), "Neck": (0, 0, 0)}
    kneel.update({"LeftUpperLeg": (-90, 0, 0), "LeftLowerLeg": (90, 0, 0), "LeftFoot": (0, 0, 0),
                  "RightUpperLeg": (0, 0, 0), "RightLowerLeg": (90, 0, 0), "RightFoot": (-40, 0, 0)})
    kneel.update(sides({"LeftUpperArm": (-40, 0, -8), "LeftLowerArm": (-20, 0, 0)}))
    lunge = dict(kneel, Spine=(25, 0, 0))
    lunge.update({"LeftUpperLeg": (-50, 0, 0), "LeftLowerLeg": (60, 0, 0), "RightUpperLeg": (20, 0, 0),
                  "RightLowerLeg": (40, 0, 0), "RightFoot": (-10, 0, 0)})

    def struggle(t, pose):
        if 0.9 < t < 3.0:
            k = math.sin((t - 0.9) / 2.1 * math.pi)
            pose["RightLowerLeg"] = (pose["RightLowerLeg"][0] + 25 * k * math.sin(t * 9), 0, 0)
            pose["Head"] = (pose["Head"][0] + 8 * k * math.sin(t * 4), pose["Head"][1], 0)

    keys = [(0.0, READY, {}), (0.15, trip, {}), (0.45, falling, {}), (0.7, lying, {}), (3.0, lying, {}),
            (3.35, push, {}), (3.65, kneel, {}), (3.9, lunge, {}), (4.1, READY, {})]
    return keyed(SKELETON, keys, wobble=struggle)


def disbelief():
    head = {"Spine": (-8, 0, 0), "Chest": (-3, 0, 0)}
    head.update(sides({"LeftUpperArm": (-140, 0, -40), "LeftLowerArm": (-115, 0, 0)}))

    def shake(t, pose):
        if t > 0.5:
            k = min(1.0, (t - 0.5) / 0.3) * max(0.0, min(1.0, (2.8 - t) / 0.4))
            pose["Neck"] = (0, 18 * k * math.sin((t - 0.5) * 2 * math.pi / 0.7), 0)

    keys = [(0.0, NEUTRAL, {}), (0.45, head, {}), (3.0, dict(head, Spine=(-4, 0, 0)), {})]
    return keyed(SKELETON, keys, wobble=shake)


def chain_end():
    receive = dict(NEUTRAL, RightUpperArm=(-65, 0, 4), RightLowerArm=(-35, 0, 0), RightHand=(0, 0, -40))
    look = dict(receive, Head=(25, 0, 0), Neck=(10, 0, 0), Spine=(6, 0, 0))
    startle = dict(look, Spine=(-14, 0, 0), Head=(-10, 0, 0), Neck=(0, 0, 0),
                   LeftUpperArm=(-120, 0, -40), LeftLowerArm=(-30, 0, 0),
                   LeftUpperLeg=(18, 0, 0), LeftLowerLeg=(25, 0, 0), LeftFoot=(-20, 0, 0))
    tip = dict(startle, Spine=(-22, 0, 0), Hips=(-6, 0, 0), LeftUpperLeg=(-15, 0, 0),
               RightUpperLeg=(-25, 0, 0), RightLowerLeg=(35, 0, 0), LeftLowerLeg=(30, 0, 0))

    def wobble(t, pose):
        if 1.0 < t < 2.0:
            pose["Hips"] = (pose["Hips"][0], 0, 7 * math.sin((t - 1.0) * 2 * math.pi / 0.5))

    keys = [(0.0, NEUTRAL, {}), (0.3, receive, {}), (0.6, look, {}), (1.0, startle, {}), (2.0, tip, {})]
    return keyed(SKELETON, keys, wobble=wobble)


def posed(n):
    """The posed figure's twelve poses, each held."""
    p = dict(NEUTRAL)
    if n == 1:  # arms crossed
        p.update({"LeftUpperArm": (-35, 0, 25), "LeftLowerArm": (-100, 20, 0),
                  "RightUpperArm": (-30, 0, -25), "RightLowerArm": (-95, -20, 0)})
    elif n == 2:  # hands on hips
        p.update(sides({"LeftUpperArm": (5, 0, -40), "LeftLowerArm": (-90, 60, 0)}))
    elif n == 3:  # waving
        p.update({"RightUpperArm": (-10, 0, 150), "RightLowerArm": (-30, 0, 0), "Head": (0, 15, 5)})
    elif n == 4:  # thinking, hand on chin
        p.update({"RightUpperArm": (-35, 0, -15), "RightLowerArm": (-140, 0, 0), "Head": (10, 0, -10),
                  "LeftUpperArm": (-25, 0, 25), "LeftLowerArm": (-90, 0, 0)})
    elif n == 5:  # pointing forward
        p.update({"RightUpperArm": (-90, 0, 0), "RightLowerArm": (0, 0, 0), "Spine": (5, -15, 0),
                  "Head": (0, 10, 0)})
    elif n == 6:  # sitting on the floor
        p.update({"LeftUpperLeg": (-90, 0, -10), "RightUpperLeg": (-90, 0, 10), "LeftLowerLeg": (10, 0, 0),
                  "RightLowerLeg": (10, 0, 0), "Spine": (-10, 0, 0)})
        p.update(sides({"LeftUpperArm": (30, 0, -20), "LeftLowerArm": (0, 0, 0)}))
    elif n == 7:  # lying on the back
        p.update({"Hips": (-88, 0, 0), "Head": (25, 0, 0)})
        p.update(sides({"LeftUpperArm": (0, 0, -80), "LeftLowerArm": (-20, 0, 0), "LeftUpperLeg": (0, 0, -12)}))
    elif n == 8:  # caught mid-run
        p.update({"LeftUpperLeg": (-50, 0, 0), "LeftLowerLeg": (60, 0, 0), "RightUpperLeg": (25, 0, 0),
                  "RightLowerLeg": (70, 0, 0), "LeftUpperArm": (40, 0, -6), "RightUpperArm": (-50, 0, 6),
                  "LeftLowerArm": (-80, 0, 0), "RightLowerArm": (-80, 0, 0), "Spine": (12, 0, 0)})
    elif n == 9:  # both arms up, cheering
        p.update(sides({"LeftUpperArm": (0, 0, -160), "LeftLowerArm": (-15, 0, 0)}))
        p.update({"Head": (-15, 0, 0)})
    elif n == 10:  # bowing
        p.update({"Spine": (45, 0, 0), "Chest": (10, 0, 0), "Head": (10, 0, 0), "Hips": (10, 0, 0)})
        p.update(sides({"LeftUpperArm": (-50, 0, 0), "LeftLowerArm": (-5, 0, 0)}))
    elif n == 11:  # kneeling on one knee
        p.update({"LeftUpperLeg": (-90, 0, 0), "LeftLowerLeg": (90, 0, 0), "RightUpperLeg": (0, 0, 0),
                  "RightLowerLeg": (90, 0, 0), "RightFoot": (-40, 0, 0), "LeftFoot": (0, 0, 0)})
        p.update({"RightUpperArm": (-20, 0, 10), "RightLowerArm": (-60, 0, 0)})
    elif n == 12:  # standing on one leg, hands together over the head
        p.update({"RightUpperLeg": (-40, 0, 45), "RightLowerLeg": (120, 0, 0), "LeftUpperLeg": (0, 0, -3)})
        p.update(sides({"LeftUpperArm": (0, 0, -170), "LeftLowerArm": (0, 0, 10)}))
    return keyed(SKELETON, [(0.0, p, {})])


def clips():
    return {
        "Idle": cycle(SKELETON, 4.0, idle_pose, n=32),
        "Walk": cycle(SKELETON, 1.1, walk_pose, n=20),
        "Run": cycle(SKELETON, 0.68, run_pose, n=16, root_at=run_root(SKELETON)),
        "Angry": angry(),
        "Catch": catch(),
        "Fall": fall(),
        "Disbelief": disbelief(),
        "ChainEnd": chain_end(),
    }
