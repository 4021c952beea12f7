"""Writes the characters' clips, controllers, prefabs and materials under content/.

Run: python3 content/anim/tools/build.py. The JSON it writes is what the game loads; this
script is where the rigs and clips are designed, so change it, not the JSON.
"""
import itertools
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import baby
import dog
import human
from rig import cond, controller, object_tree, r3, write_json

MAT = "assets/materials/characters/"

MATERIALS = {
    "SkinAdult": "#e8b894", "SkinBaby": "#f6cfb3", "Eyes": "#2b2220", "Nose": "#d9a07e",
    "MotherDress": "#c8414b", "MotherHair": "#6b3a1f", "MotherShoes": "#7a2030",
    "FatherShirt": "#3f6fb5", "FatherTrousers": "#3a3b45", "FatherHair": "#2e2a26", "FatherShoes": "#4a3020",
    "BabyShirt": "#f2d04b", "Diaper": "#f4f4f0", "BabyHair": "#c99a5b",
    "OtherBabyShirt": "#7fc8a9",
    "DogFur": "#b07a45", "DogFurLight": "#e8d2b0", "DogDark": "#3b2a20", "DogCollar": "#d03c3c",
    "Mannequin": "#d8d0c4",
}


def m(name):
    return MAT + name


def human_shapes(look):
    skin, top, bottom, shoes, hair = (m(look[k]) for k in ("skin", "top", "bottom", "shoes", "hair"))
    legs = m(look["legs"])
    s = {
        "Hips": [("HipsShape", "box", bottom, (0, -0.01, 0), (0.34, 0.2, 0.21))],
        "Spine": [("SpineShape", "box", top, (0, 0.1, 0), (0.31, 0.22, 0.19))],
        "Chest": [("ChestShape", "box", top, (0, 0.11, 0), (0.4, 0.25, 0.22))],
        "Neck": [("NeckShape", "capsule", skin, (0, 0.04, 0), (0.09, 0.05, 0.09))],
        "Head": [("HeadShape", "sphere", skin, (0, 0.12, 0.01), (0.21, 0.25, 0.23)),
                 ("NoseShape", "sphere", m("Nose"), (0, 0.11, 0.12), (0.045, 0.05, 0.05)),
                 ("LeftEyeShape", "sphere", m("Eyes"), (-0.045, 0.14, 0.105), (0.035, 0.035, 0.02)),
                 ("RightEyeShape", "sphere", m("Eyes"), (0.045, 0.14, 0.105), (0.035, 0.035, 0.02))],
    }
    s["Head"] += look["hairShapes"](hair)
    if look.get("skirt"):
        s["Hips"].append(("SkirtShape", "cylinder", bottom, (0, -0.14, 0), (0.44, 0.14, 0.36)))
    for side in ("Left", "Right"):
        s[side + "UpperArm"] = [(side + "UpperArmShape", "capsule", top, (0, -0.14, 0), (0.1, 0.15, 0.1))]
        s[side + "LowerArm"] = [(side + "LowerArmShape", "capsule", skin, (0, -0.125, 0), (0.085, 0.13, 0.085))]
        s[side + "Hand"] = [(side + "HandShape", "sphere", skin, (0, -0.05, 0), (0.085, 0.11, 0.05))]
        s[side + "UpperLeg"] = [(side + "UpperLegShape", "capsule", legs if look.get("skirt") else bottom,
                                 (0, -0.21, 0), (0.15, 0.22, 0.15))]
        s[side + "LowerLeg"] = [(side + "LowerLegShape", "capsule", legs, (0, -0.21, 0), (0.12, 0.22, 0.12))]
        s[side + "Foot"] = [(side + "FootShape", "box", shoes, (0, -0.045, 0.06), (0.1, 0.07, 0.22))]
    return s


MOTHER = {"skin": "SkinAdult", "top": "MotherDress", "bottom": "MotherDress", "legs": "SkinAdult",
          "shoes": "MotherShoes", "hair": "MotherHair", "skirt": True,
          "hairShapes": lambda h: [("HairShape", "sphere", h, (0, 0.17, -0.02), (0.235, 0.2, 0.25)),
                                   ("BunShape", "sphere", h, (0, 0.2, -0.13), (0.12, 0.12, 0.12))]}
FATHER = {"skin": "SkinAdult", "top": "FatherShirt", "bottom": "FatherTrousers", "legs": "FatherTrousers",
          "shoes": "FatherShoes", "hair": "FatherHair",
          "hairShapes": lambda h: [("HairShape", "sphere", h, (0, 0.2, -0.01), (0.225, 0.13, 0.24))]}
MANNEQUIN = {"skin": "Mannequin", "top": "Mannequin", "bottom": "Mannequin", "legs": "Mannequin",
             "shoes": "Mannequin", "hair": "Mannequin", "hairShapes": lambda h: []}


def baby_shapes(shirt):
    skin = m("SkinBaby")
    s = {
        "Hips": [("HipsShape", "sphere", m("Diaper"), (0, 0, 0), (0.16, 0.12, 0.15))],
        "Spine": [("SpineShape", "sphere", m(shirt), (0, 0.05, 0), (0.15, 0.14, 0.13))],
        "Chest": [("ChestShape", "sphere", m(shirt), (0, 0.03, 0), (0.16, 0.13, 0.13))],
        "Head": [("HeadShape", "sphere", skin, (0, 0.07, 0.005), (0.15, 0.15, 0.15)),
                 ("HairShape", "sphere", m("BabyHair"), (0, 0.145, -0.005), (0.05, 0.03, 0.05)),
                 ("LeftEyeShape", "sphere", m("Eyes"), (-0.028, 0.08, 0.066), (0.022, 0.022, 0.014)),
                 ("RightEyeShape", "sphere", m("Eyes"), (0.028, 0.08, 0.066), (0.022, 0.022, 0.014)),
                 ("NoseShape", "sphere", m("Nose"), (0, 0.062, 0.075), (0.02, 0.018, 0.016)),
                 ("LeftEarShape", "sphere", skin, (-0.074, 0.07, 0), (0.02, 0.035, 0.025)),
                 ("RightEarShape", "sphere", skin, (0.074, 0.07, 0), (0.02, 0.035, 0.025))],
    }
    for side in ("Left", "Right"):
        s[side + "UpperArm"] = [(side + "UpperArmShape", "capsule", m(shirt), (0, -0.035, 0), (0.045, 0.04, 0.045))]
        s[side + "LowerArm"] = [(side + "LowerArmShape", "capsule", skin, (0, -0.035, 0), (0.04, 0.037, 0.04))]
        s[side + "Hand"] = [(side + "HandShape", "sphere", skin, (0, -0.018, 0), (0.04, 0.04, 0.04))]
        s[side + "UpperLeg"] = [(side + "UpperLegShape", "capsule", skin, (0, -0.042, 0), (0.06, 0.045, 0.06))]
        s[side + "LowerLeg"] = [(side + "LowerLegShape", "capsule", skin, (0, -0.04, 0), (0.05, 0.042, 0.05))]
        s[side + "Foot"] = [(side + "FootShape", "sphere", skin, (0, -0.012, 0.015), (0.045, 0.03, 0.065))]
    return s


def dog_shapes():
    fur, light, dark = m("DogFur"), m("DogFurLight"), m("DogDark")
    s = {
        "Body": [("BodyShape", "capsule", fur, (0, 0.01, 0), (0.21, 0.2, 0.2), (90, 0, 0))],
        "Chest": [("ChestShape", "sphere", fur, (0, 0, 0), (0.2, 0.21, 0.2))],
        "Pelvis": [("PelvisShape", "sphere", fur, (0, 0, 0), (0.18, 0.18, 0.18))],
        "Neck": [("NeckShape", "capsule", fur, (0, 0.05, 0), (0.1, 0.07, 0.1)),
                 ("CollarShape", "cylinder", m("DogCollar"), (0, 0.03, 0), (0.115, 0.012, 0.115))],
        "Head": [("HeadShape", "sphere", fur, (0, 0.02, 0), (0.14, 0.13, 0.15)),
                 ("SnoutShape", "box", light, (0, 0.0, 0.09), (0.08, 0.06, 0.1)),
                 ("NoseShape", "sphere", dark, (0, 0.02, 0.145), (0.035, 0.03, 0.03)),
                 ("LeftEyeShape", "sphere", dark, (-0.04, 0.045, 0.06), (0.025, 0.025, 0.015)),
                 ("RightEyeShape", "sphere", dark, (0.04, 0.045, 0.06), (0.025, 0.025, 0.015))],
        "Jaw": [("JawShape", "box", light, (0, -0.01, 0.045), (0.07, 0.025, 0.09))],
        "LeftEar": [("LeftEarShape", "box", dark, (0, 0.03, 0), (0.03, 0.07, 0.05))],
        "RightEar": [("RightEarShape", "box", dark, (0, 0.03, 0), (0.03, 0.07, 0.05))],
        "Tail": [("TailShape", "capsule", fur, (0, 0, -0.06), (0.035, 0.06, 0.035), (90, 0, 0))],
        "TailTip": [("TailTipShape", "capsule", light, (0, 0, -0.05), (0.03, 0.05, 0.03), (90, 0, 0))],
    }
    for leg in dog.LEGS:
        s[leg + "Upper"] = [(leg + "UpperShape", "capsule", fur, (0, -0.085, 0), (0.065, 0.09, 0.065))]
        s[leg + "Lower"] = [(leg + "LowerShape", "capsule", fur, (0, -0.085, 0), (0.05, 0.085, 0.05))]
        s[leg + "Paw"] = [(leg + "PawShape", "sphere", light, (0, -0.015, 0.015), (0.055, 0.04, 0.07))]
    return s


def locomotion(names, params, pick, fade):
    """Transitions between locomotion states chosen by bool parameters: from each state to
    the state that every combination of the bools picks, with all of them as conditions."""
    out = []
    for values in itertools.product([False, True], repeat=len(params)):
        target = pick(dict(zip(params, values)))
        conds = [cond(p, "If" if v else "IfNot") for p, v in zip(params, values)]
        for state in names:
            if state != target:
                out.append({"from": state, "to": target, "duration": fade, "conditions": conds})
    return out


def exits(state, params, pick, fade):
    """Leaving a one-shot state when its clip has played once, to the locomotion state the
    bools pick."""
    out = []
    for values in itertools.product([False, True], repeat=len(params)):
        target = pick(dict(zip(params, values)))
        conds = [cond(p, "If" if v else "IfNot") for p, v in zip(params, values)]
        out.append({"from": state, "to": target, "exitTime": 1, "duration": fade, "conditions": conds})
    return out


def bools(names):
    return [{"name": n, "type": "Bool", "default": False} for n in names]


def states(folder, names, speeds=None):
    speeds = speeds or {}
    out = []
    for state, clip in names:
        s = {"name": state, "clip": f"anim/{folder}/{clip}"}
        if state in speeds:
            s["speed"] = speeds[state]
        out.append(s)
    return out


def chaser_pick(v):
    return "Run" if v["Run"] else ("Walk" if v["Walk"] else "Idle")


def chaser_controller(folder, extra_states):
    names = ["Idle", "Walk", "Run"]
    st = states(folder, [(n, n) for n in names + ["Angry", "Catch", "Fall", "Disbelief"] + extra_states])
    tr = locomotion(names, ["Walk", "Run"], chaser_pick, 0.2)
    tr += exits("Angry", ["Walk", "Run"], chaser_pick, 0.15)
    tr += exits("Fall", ["Walk", "Run"], chaser_pick, 0.2)
    return controller(st, bools(["Walk", "Run"]), tr, "Idle")


def baby_pick(v):
    moving = v["isRunning"] or v["isWalking"]
    if v["isCrawling"]:
        return "CrawlUnder" if moving else "CrawlUnderIdle"
    return "Run" if v["isRunning"] else ("Crawl" if v["isWalking"] else "Idle")


def baby_controller():
    loco = ["Idle", "Crawl", "Run", "CrawlUnder", "CrawlUnderIdle"]
    st = states("baby", [(n, n) for n in loco + ["Clap", "FallDown"]])
    params = ["isRunning", "isWalking", "isCrawling"]
    return controller(st, bools(params), locomotion(loco, params, baby_pick, 0.15), "Idle")


def posed_controller():
    st = states("posed", [(f"Pose{n}", f"Pose{n}") for n in range(1, 13)])
    tr = [{"from": "*", "to": f"Pose{n}", "conditions": [cond("pose", "Equals", n)]} for n in range(1, 13)]
    return controller(st, [{"name": "pose", "type": "Int", "default": 0}], tr, "Pose1")


def prefab(name, controller_id, skel, shapes, scale=1.0, extra=None, components=None):
    model = {"name": "Model", "children": [object_tree(skel, shapes, extra)]}
    if scale != 1.0:
        model["scale"] = [scale, scale, scale]
    comps = [{"type": "Animator", "controller": controller_id}] + (components or [])
    return {"type": "Prefab", "root": {"name": name, "components": comps, "children": [model]}}


# Bone colliders of the adult skeleton: (bone, kind, fields). One body on the hips carries
# them all: the physics layer has no joints yet, so the ragdoll falls as one stiff piece.
HUMAN_COLLIDERS = [
    ("Hips", "BoxCollider", {"size": [0.34, 0.2, 0.21], "center": [0, -0.01, 0]}),
    ("Spine", "BoxCollider", {"size": [0.31, 0.22, 0.19], "center": [0, 0.1, 0]}),
    ("Chest", "BoxCollider", {"size": [0.4, 0.25, 0.22], "center": [0, 0.11, 0]}),
    ("Head", "SphereCollider", {"radius": 0.12, "center": [0, 0.12, 0.01]}),
]
for _side in ("Left", "Right"):
    HUMAN_COLLIDERS += [
        (_side + "UpperArm", "CapsuleCollider", {"radius": 0.05, "height": 0.28, "center": [0, -0.14, 0]}),
        (_side + "LowerArm", "CapsuleCollider", {"radius": 0.045, "height": 0.34, "center": [0, -0.16, 0]}),
        (_side + "UpperLeg", "CapsuleCollider", {"radius": 0.075, "height": 0.44, "center": [0, -0.21, 0]}),
        (_side + "LowerLeg", "CapsuleCollider", {"radius": 0.06, "height": 0.5, "center": [0, -0.24, 0]}),
    ]


def ragdoll(doc, asleep):
    """Adds the ragdoll set-up to a human prefab: the hips body (kinematic while asleep) and
    one collider per bone (off while asleep), with ids a RagdollController refers to, and the
    base collider the character has while animated."""
    def find(o, name):
        if o.get("name") == name:
            return o
        for c in o.get("children", []):
            f = find(c, name)
            if f:
                return f
        return None

    root = doc["root"]
    for bone, kind, fields in HUMAN_COLLIDERS:
        comp = {"type": kind, "id": bone[0].lower() + bone[1:] + "Collider"}
        if asleep:
            comp["enabled"] = False
        comp.update(fields)
        find(root, bone).setdefault("components", []).append(comp)
    find(root, "Hips")["components"].insert(0, {"type": "Rigidbody", "id": "hipsBody", "mass": 10,
                                                "isKinematic": asleep, "angularDrag": 0.5})
    if asleep:
        root["components"].append({"type": "CapsuleCollider", "id": "baseCollider", "radius": 0.25, "height": 1.75,
                                   "center": [0, 0.875, 0]})
    return doc


def point(name, p):
    return {"name": name, "position": r3(p)}


def main():
    for name, colour in MATERIALS.items():
        write_json(f"{MAT}{name}.json", {"type": "Material", "shader": "Lit", "colors": {"_Color": colour},
                                         "floats": {"_Glossiness": 0.15}})
    for folder, clips in (("parent", human.clips()), ("baby", baby.clips()), ("otherbaby", baby.other_clips()),
                          ("dog", dog.clips())):
        for clip_name, doc in clips.items():
            write_json(f"anim/{folder}/{clip_name}.json", doc)
    for n in range(1, 13):
        write_json(f"anim/posed/Pose{n}.json", human.posed(n))

    write_json("anim/ParentController.json", chaser_controller("parent", ["ChainEnd"]))
    write_json("anim/DogController.json", chaser_controller("dog", []))
    write_json("anim/BabyController.json", baby_controller())
    write_json("anim/OtherBabyController.json",
               controller(states("otherbaby", [("Idle", "SitIdle"), ("Second", "Cheer")]), [], [], "Idle"))
    write_json("anim/PosedFigureController.json", posed_controller())

    catch = human.catch_point()
    hands = {"RightHand": [point("CatchPoint", catch), point("Hand", (0, -0.09, 0.03))]}
    write_json("prefabs/Mother.json", prefab("Mother", "anim/ParentController", human.SKELETON,
                                             human_shapes(MOTHER), 1.0, hands))
    write_json("prefabs/Father.json", prefab("Father", "anim/ParentController", human.SKELETON,
                                             human_shapes(FATHER), 1.08, hands))
    write_json("prefabs/MotherRagdoll.json", ragdoll(prefab("Mother", "anim/ParentController", human.SKELETON,
                                                            human_shapes(MOTHER), 1.0, hands), True))
    write_json("prefabs/FatherRagdoll.json", ragdoll(prefab("Father", "anim/ParentController", human.SKELETON,
                                                            human_shapes(FATHER), 1.08, hands), True))
    # The posed figure's body is under the physics from the start: its poses are still, so the
    # animator leaves the bones alone after the first frame.
    write_json("prefabs/PosedFigure.json", ragdoll(prefab("PosedFigure", "anim/PosedFigureController", human.SKELETON,
                                                          human_shapes(MANNEQUIN)), False))
    baby_hand = {"RightHand": [point("Hand", (0, -0.03, 0.01))]}
    write_json("prefabs/Baby.json", prefab("Baby", "anim/BabyController", baby.SKELETON,
                                           baby_shapes("BabyShirt"), 1.0, baby_hand))
    write_json("prefabs/OtherBaby.json", prefab("OtherBaby", "anim/OtherBabyController", baby.SKELETON,
                                                baby_shapes("OtherBabyShirt")))
    write_json("prefabs/Dog.json", prefab("Dog", "anim/DogController", dog.SKELETON, dog_shapes(), 1.0,
                                          {"Head": [point("CatchPoint", (0, -0.02, 0.16))]}))


if __name__ == "__main__":
    main()
