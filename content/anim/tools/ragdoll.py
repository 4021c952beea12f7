"""The adults' ragdoll set-up: a collider per bone and, for a jointed ragdoll, a body per bone
joined to its parent bone's body by a character joint. Asleep (bodies kinematic, colliders
off) the animator moves the bones; awake, the physics does."""

# (bone, collider kind, collider fields, share of the body's mass, swing limit, twist limit).
# The limits are measured from the rest pose the prefab is built in (arms hanging, legs
# straight). A pose beyond them when the ragdoll wakes (the chain end lifts an arm above the
# head) is pulled back inside within a few steps; wider cones would not hold still.
BONES = [
    ("Hips", "BoxCollider", {"size": [0.34, 0.2, 0.21], "center": [0, -0.01, 0]}, 0.15, 0, 0),
    ("Spine", "BoxCollider", {"size": [0.31, 0.22, 0.19], "center": [0, 0.1, 0]}, 0.11, 30, 20),
    ("Chest", "BoxCollider", {"size": [0.4, 0.25, 0.22], "center": [0, 0.11, 0]}, 0.17, 30, 20),
    ("Head", "SphereCollider", {"radius": 0.12, "center": [0, 0.12, 0.01]}, 0.07, 45, 45),
]
for _side in ("Left", "Right"):
    BONES += [
        (_side + "UpperArm", "CapsuleCollider", {"radius": 0.05, "height": 0.28, "center": [0, -0.14, 0]},
         0.035, 80, 45),
        (_side + "LowerArm", "CapsuleCollider", {"radius": 0.045, "height": 0.34, "center": [0, -0.16, 0]},
         0.03, 80, 30),
        (_side + "UpperLeg", "CapsuleCollider", {"radius": 0.075, "height": 0.44, "center": [0, -0.21, 0]},
         0.11, 75, 30),
        (_side + "LowerLeg", "CapsuleCollider", {"radius": 0.06, "height": 0.44, "center": [0, -0.21, 0]},
         0.055, 80, 10),
        (_side + "Foot", "BoxCollider", {"size": [0.1, 0.07, 0.22], "center": [0, -0.045, 0.06]},
         0.02, 35, 10),
    ]

ADULT_MASS = 70.0


def lower_first(name):
    return name[0].lower() + name[1:]


def collider_id(bone):
    return lower_first(bone) + "Collider"


def body_id(bone):
    return lower_first(bone) + "Body"


def find(o, name):
    if o.get("name") == name:
        return o
    for c in o.get("children", []):
        f = find(c, name)
        if f:
            return f
    return None


def nearest_bone_parent(skel, bone, with_body):
    p = skel.bones[bone].parent
    while p is not None and p not in with_body:
        p = skel.bones[p].parent
    return p


def add(doc, skel, asleep, jointed, mass=ADULT_MASS):
    """Adds the set-up to a human prefab, with ids a RagdollController refers to, and the
    base collider the character has while animated. Without joints one body on the hips
    carries every bone collider, so the figure falls as one stiff piece."""
    root = doc["root"]
    with_body = {b for b, *_ in BONES}
    for bone, kind, fields, share, swing, twist in BONES:
        comps = find(root, bone).setdefault("components", [])
        if jointed or bone == "Hips":
            body = {"type": "Rigidbody", "id": body_id(bone), "mass": round(mass * share, 2) if jointed else 4,
                    "isKinematic": asleep, "angularDrag": 0.5}
            if jointed:
                body["drag"] = 0.1
            comps.append(body)
        collider = {"type": kind, "id": collider_id(bone)}
        if asleep:
            collider["enabled"] = False
        collider.update(fields)
        comps.append(collider)
        parent = nearest_bone_parent(skel, bone, with_body) if jointed else None
        if parent:
            comps.append({"type": "CharacterJoint", "connectedBody": body_id(parent), "swingLimit": swing,
                          "twistLimit": twist})
    if asleep:
        root["components"].append({"type": "CapsuleCollider", "id": "baseCollider", "radius": 0.25, "height": 1.75,
                                   "center": [0, 0.875, 0]})
    return doc


def controller(jointed):
    """The RagdollController of a prefab made by `add`."""
    return {"type": "RagdollController", "id": "ragdoll",
            "rigidbodies": [body_id(b) for b, *_ in BONES if jointed or b == "Hips"],
            "colliders": [collider_id(b) for b, *_ in BONES], "baseCollider": "baseCollider"}
