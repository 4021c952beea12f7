"""Prints what the eye would check in each clip: how high the root rides, which contact
points touch the floor, and for the clap where the hands meet."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import baby
import dog
import human
from rig import CONTENT


def load(rel):
    return json.load(open(os.path.join(CONTENT, rel)))


def sample(doc, t):
    """Pose and root at time t (linear between keys, as the engine, in Euler space)."""
    pose, root = {}, None
    for tr in doc["tracks"]:
        for kind in ("rotation", "position"):
            keys = tr.get(kind)
            if not keys:
                continue
            j = 0
            while j + 1 < len(keys) and keys[j + 1][0] <= t:
                j += 1
            if j + 1 < len(keys):
                w = (t - keys[j][0]) / (keys[j + 1][0] - keys[j][0])
                v = [keys[j][i] + (keys[j + 1][i] - keys[j][i]) * w for i in range(1, 4)]
            else:
                v = keys[j][1:]
            if kind == "rotation":
                pose[tr["bone"]] = v
            else:
                root = v
    return pose, root


def report(skel, folder, name, points):
    doc = load(f"anim/{folder}/{name}.json")
    length = doc.get("length", 0) or 0.0001
    n = 12
    print(f"{folder}/{name} ({length:.2f}s, loop {doc['loop']})")
    for i in range(n + 1):
        t = length * i / n
        pose, root = sample(doc, t)
        cells = []
        for label, bone, off in points:
            p = skel.point(pose, root, bone, off)
            cells.append(f"{label}={p[1]:.3f}")
        print(f"  t={t:5.2f} root=({root[0]:.2f},{root[1]:.3f},{root[2]:.2f}) " + " ".join(cells))


def hands_apart(skel, folder, name):
    doc = load(f"anim/{folder}/{name}.json")
    out = []
    for i in range(17):
        t = doc["length"] * i / 16
        pose, root = sample(doc, t)
        a = skel.point(pose, root, "LeftHand", (0, -0.018, 0))
        b = skel.point(pose, root, "RightHand", (0, -0.018, 0))
        out.append(round(sum((a[k] - b[k]) ** 2 for k in range(3)) ** 0.5, 3))
    print(f"{folder}/{name} hand distance:", out)
    print("   left hand at", [round(x, 3) for x in a])


if __name__ == "__main__":
    which = sys.argv[1] if len(sys.argv) > 1 else "all"
    B = baby.SKELETON
    bpts = [("LH", "LeftHand", (0, -0.02, 0)), ("RH", "RightHand", (0, -0.02, 0)), ("LK", "LeftLowerLeg", (0, 0, 0)),
            ("RK", "RightLowerLeg", (0, 0, 0)), ("LF", "LeftFoot", (0, -0.01, 0.03)), ("head", "Head", (0, 0.07, 0.06))]
    H = human.SKELETON
    hpts = [("LHeel", "LeftFoot", (0, -0.06, -0.04)), ("LToe", "LeftFoot", (0, -0.06, 0.16)),
            ("RHeel", "RightFoot", (0, -0.06, -0.04)), ("RToe", "RightFoot", (0, -0.06, 0.16)),
            ("LHand", "LeftHand", (0, -0.08, 0)), ("head", "Head", (0, 0.12, 0))]
    D = dog.SKELETON
    dpts = [(l[:1] + l[5 if l.startswith("Front") else 4], l + "Paw", (0, -0.02, 0.02)) for l in dog.LEGS]
    dpts += [("head", "Head", (0, 0.02, 0.1))]
    if which in ("all", "baby"):
        for c in ("Idle", "Crawl", "Run", "CrawlUnder", "FallDown"):
            report(B, "baby", c, bpts)
        hands_apart(B, "baby", "Clap")
    if which in ("all", "human"):
        for c in ("Walk", "Run", "Catch", "Fall", "ChainEnd"):
            report(H, "parent", c, hpts)
        print("catch point", [round(x, 3) for x in human.catch_point()])
    if which in ("all", "dog"):
        for c in ("Walk", "Run", "Catch", "Fall", "Disbelief"):
            report(D, "dog", c, dpts)
