"""Skeletons, forward kinematics and clip writing shared by the character generators.

Conventions are the engine's: Y up, +Z forward, +X right (a character's left is -X).
Euler angles in degrees apply Z, then X, then Y: R = Ry * Rx * Rz. A positive X turn
tips a bone's +Y towards +Z, so it swings a hanging limb backwards.
"""
import json
import math
import os

CONTENT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def rx(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def ry(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def rz(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def euler(e):
    return mul(ry(e[1]), mul(rx(e[0]), rz(e[2])))


class Bone:
    def __init__(self, name, parent, pos):
        self.name, self.parent, self.pos = name, parent, list(pos)


class Skeleton:
    """Bones with rest offsets, plus contact points (bone, local offset, radius) that the
    ground solve keeps on or above the floor."""

    def __init__(self, root_bone, bones, contacts):
        self.root = root_bone
        self.bones = {}
        self.order = []
        for name, parent, pos in bones:
            self.bones[name] = Bone(name, parent, pos)
            self.order.append(name)
        self.contacts = contacts

    def world(self, pose, root_pos=None):
        """World rotation and position of every bone for a pose {bone: euler}."""
        out = {}
        for name in self.order:
            b = self.bones[name]
            local_r = euler(pose.get(name, (0, 0, 0)))
            pos = b.pos if (name != self.root or root_pos is None) else root_pos
            if b.parent is None:
                out[name] = (local_r, list(pos))
            else:
                pr, pp = out[b.parent]
                wp = [pp[i] + apply(pr, pos)[i] for i in range(3)]
                out[name] = (mul(pr, local_r), wp)
        return out

    def lowest(self, pose, root_pos):
        w = self.world(pose, root_pos)
        low = 1e9
        for bone, offset, radius in self.contacts:
            r, p = w[bone]
            q = apply(r, offset)
            low = min(low, p[1] + q[1] - radius)
        return low

    def point(self, pose, root_pos, bone, offset=(0, 0, 0)):
        r, p = self.world(pose, root_pos)[bone]
        q = apply(r, offset)
        return [p[i] + q[i] for i in range(3)]


def ground(skel, pose, root_xz=(0, 0), lift=0.0):
    """Root position that puts the lowest contact point on the floor, raised by `lift`."""
    base = [root_xz[0], 0.0, root_xz[1]]
    low = skel.lowest(pose, base)
    return [root_xz[0], -low + lift, root_xz[1]]


def r3(v):
    return [round(x, 3) for x in v]


def write_json(rel, doc):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(compact(doc))
        f.write("\n")


def compact(doc, indent=0):
    """JSON with one key per line but short arrays (keys, vectors) kept on one line."""
    pad = "  " * indent
    if isinstance(doc, dict):
        if not doc:
            return "{}"
        items = [f'{pad}  {json.dumps(k)}: {compact(v, indent + 1)}' for k, v in doc.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(doc, list):
        if all(not isinstance(x, (dict, list)) for x in doc):
            return json.dumps(doc)
        if all(isinstance(x, list) and all(not isinstance(y, (dict, list)) for y in x) for x in doc):
            return "[" + ", ".join(json.dumps(x) for x in doc) + "]"
        items = [pad + "  " + compact(v, indent + 1) for v in doc]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(doc)


def clip_doc(skel, samples, loop, length=None):
    """samples: list of (time, pose {bone: euler}, root position). Every bone of the
    skeleton gets a rotation track, and the root bone a position track."""
    tracks = []
    for name in skel.order:
        keys = [[round(t, 4)] + r3(pose.get(name, (0, 0, 0))) for t, pose, _ in samples]
        tracks.append({"bone": name, "rotation": dedupe(keys)})
    root_keys = [[round(t, 4)] + r3(p) for t, _, p in samples]
    tracks[skel.order.index(skel.root)]["position"] = dedupe(root_keys)
    doc = {"type": "AnimationClip", "loop": loop}
    if length is not None:
        doc["length"] = round(length, 4)
    doc["tracks"] = tracks
    return doc


def dedupe(keys):
    """Drops keys whose value equals both neighbours (held stretches need only their ends)."""
    out = []
    for i, k in enumerate(keys):
        if 0 < i < len(keys) - 1 and k[1:] == keys[i - 1][1:] and k[1:] == keys[i + 1][1:]:
            continue
        out.append(k)
    return out


def cycle(skel, period, pose_at, n=16, root_at=None):
    """A looping clip sampled n times per period; pose_at(phase) gives the pose and
    root_at(phase, pose) the root position (the ground solve by default)."""
    samples = []
    for i in range(n + 1):
        ph = (i % n) / n
        pose = pose_at(ph)
        root = root_at(ph, pose) if root_at else ground(skel, pose)
        samples.append((period * i / n, pose, root))
    return clip_doc(skel, samples, True, period)


def tangents(ts, vs):
    """Monotone cubic tangents: zero at turning points and holds, so eased keys never
    overshoot (a held pose stays held)."""
    n = len(vs)
    m = [0.0] * n
    for k in range(1, n - 1):
        d0 = (vs[k] - vs[k - 1]) / (ts[k] - ts[k - 1])
        d1 = (vs[k + 1] - vs[k]) / (ts[k + 1] - ts[k])
        if d0 * d1 <= 0:
            continue
        mk = (vs[k + 1] - vs[k - 1]) / (ts[k + 1] - ts[k - 1])
        lim = 3 * min(abs(d0), abs(d1))
        m[k] = max(-lim, min(lim, mk))
    return m


def hermite(ts, vs, ms, t):
    j = 0
    while j + 1 < len(ts) and ts[j + 1] <= t:
        j += 1
    if j + 1 >= len(ts):
        return vs[-1]
    h = ts[j + 1] - ts[j]
    u = (t - ts[j]) / h
    h00 = 2 * u ** 3 - 3 * u ** 2 + 1
    h10 = u ** 3 - 2 * u ** 2 + u
    h01 = -2 * u ** 3 + 3 * u ** 2
    h11 = u ** 3 - u ** 2
    return h00 * vs[j] + h10 * h * ms[j] + h01 * vs[j + 1] + h11 * h * ms[j + 1]


def keyed(skel, keys, rate=24, loop=False, grounded=True, wobble=None):
    """A clip from pose keys [(time, {bone: euler}, extra)], eased through the keys (monotone
    cubic per channel) and sampled `rate` times per second. extra may hold "lift" (root height
    above the ground solve) and "z" (root forward offset). Bones missing from a key keep their
    value from the key before. wobble(t, pose) may add motion on top."""
    full = []
    last = {}
    for t, pose, extra in keys:
        cur = dict(last)
        cur.update(pose)
        last = cur
        full.append((t, cur, extra or {}))
    ts = [k[0] for k in full]
    channels = {}
    for b in skel.order:
        for c in range(3):
            vs = [k[1].get(b, (0, 0, 0))[c] for k in full]
            channels[(b, c)] = (vs, tangents(ts, vs) if len(ts) > 1 else [0.0])
    extras = {}
    for name, default in (("lift", 0.0), ("z", 0.0)):
        vs = [k[2].get(name, default) for k in full]
        extras[name] = (vs, tangents(ts, vs) if len(ts) > 1 else [0.0])
    end = ts[-1]
    steps = max(0, int(round(end * rate)))
    samples = []
    for i in range(steps + 1):
        t = end * i / steps if steps else 0.0
        pose = {}
        for b in skel.order:
            pose[b] = tuple(hermite(ts, channels[(b, c)][0], channels[(b, c)][1], t) for c in range(3))
        if wobble:
            wobble(t, pose)
        ev = {k: hermite(ts, v[0], v[1], t) for k, v in extras.items()}
        root = ground(skel, pose, (0, ev["z"]), ev["lift"]) if grounded else list(skel.bones[skel.root].pos)
        samples.append((t, pose, root))
    return clip_doc(skel, samples, loop, end)


def wave(ph, shift=0.0):
    return math.sin(2 * math.pi * (ph + shift))


def wave_c(ph, shift=0.0):
    return math.cos(2 * math.pi * (ph + shift))


def pos(x):
    return x if x > 0 else 0.0


def add(a, b):
    return tuple(a[i] + b[i] for i in range(3))


def mirror(pose):
    """The left-right mirror of a pose: Left and Right bones swap, Y and Z turns flip."""
    out = {}
    for name, e in pose.items():
        other = name.replace("Left", "\0").replace("Right", "Left").replace("\0", "Right")
        out[other] = (e[0], -e[1], -e[2])
    return out


def controller(states, params, transitions, default):
    return {
        "type": "AnimatorController",
        "defaultState": default,
        "parameters": params,
        "states": states,
        "transitions": transitions,
    }


def cond(name, mode, value=None):
    c = {"parameter": name, "mode": mode}
    if value is not None:
        c["value"] = value
    return c


def shapes_under(bone_name, shapes):
    """Child objects drawing a bone: [(name, mesh, material, position, scale, rotation)]."""
    out = []
    for name, mesh, mat, p, s, *rot in shapes:
        o = {"name": name, "position": r3(p), "scale": r3(s)}
        if rot:
            o["rotation"] = r3(rot[0])
        o["components"] = [{"type": "MeshRenderer", "mesh": mesh, "material": mat}]
        out.append(o)
    return out


def object_tree(skel, shapes, extra_children=None, top=None):
    """The bone objects of a skeleton as loader JSON, with their shapes and extra children
    ({bone: [objects]})."""
    extra_children = extra_children or {}

    def build(name):
        b = skel.bones[name]
        o = {"name": name, "position": r3(b.pos)}
        kids = shapes_under(name, shapes.get(name, []))
        kids += [build(c) for c in skel.order if skel.bones[c].parent == name]
        kids += extra_children.get(name, [])
        if kids:
            o["children"] = kids
        return o

    return build(top or skel.root)
