"""Writes the characters' clips, controllers, prefabs and materials under content/.

Run: python3 content/anim/tools/build.py. The JSON it writes is what the game loads; this
script is where the rigs and clips are designed, so change it, not the JSON.
"""
import itertools
import math
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import baby
import dog
import human
import ragdoll
from rig import CONTENT, cond, controller, object_tree, r3, write_json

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


def limb(skel, bone, name, mat, radius, overlap=None):
    """A capsule from a bone to its child, reaching a little past both joints so bent
    joints show no gap."""
    child = next(b for b in skel.order if skel.bones[b].parent == bone)
    length = abs(skel.bones[child].pos[1])
    over = radius * 0.8 if overlap is None else overlap
    return (name, "capsule", mat, (0, -length / 2, 0), (2 * radius, (length + 2 * over) / 2, 2 * radius))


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
        H = human.SKELETON
        s[side + "UpperArm"] = [limb(H, side + "UpperArm", side + "UpperArmShape", top, 0.05)]
        s[side + "LowerArm"] = [limb(H, side + "LowerArm", side + "LowerArmShape", skin, 0.0425)]
        s[side + "Hand"] = [(side + "HandShape", "sphere", skin, (0, -0.05, 0), (0.085, 0.11, 0.05))]
        s[side + "UpperLeg"] = [limb(H, side + "UpperLeg", side + "UpperLegShape",
                                     legs if look.get("skirt") else bottom, 0.075, 0.03)]
        s[side + "LowerLeg"] = [limb(H, side + "LowerLeg", side + "LowerLegShape", legs, 0.06, 0.03)]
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
        B = baby.SKELETON
        s[side + "UpperArm"] = [limb(B, side + "UpperArm", side + "UpperArmShape", m(shirt), 0.0235)]
        s[side + "LowerArm"] = [limb(B, side + "LowerArm", side + "LowerArmShape", skin, 0.021)]
        s[side + "Hand"] = [(side + "HandShape", "sphere", skin, (0, -0.018, 0), (0.04, 0.04, 0.04))]
        s[side + "UpperLeg"] = [limb(B, side + "UpperLeg", side + "UpperLegShape", skin, 0.031)]
        s[side + "LowerLeg"] = [limb(B, side + "LowerLeg", side + "LowerLegShape", skin, 0.026)]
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
        s[leg + "Upper"] = [limb(dog.SKELETON, leg + "Upper", leg + "UpperShape", fur, 0.034)]
        s[leg + "Lower"] = [limb(dog.SKELETON, leg + "Lower", leg + "LowerShape", fur, 0.026)]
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


def chain_parent(doc):
    """The parent of a chain-reaction level: the mother's jointed ragdoll with the parts
    that turn it into a ragdoll two seconds after the chain end."""
    ragdoll.add(doc, human.SKELETON, True, True)
    root = doc["root"]
    root["components"] += [
        {"type": "Parent", "onChainEnded": "assets/events/ChainEnded", "hand": "hand",
         "ragdollController": "ragdoll", "isRagdollActive": True},
        ragdoll.controller(True),
    ]
    ragdoll.find(root, "RightLowerArm")["children"].append({"id": "hand", "name": "Hand", "position": [0, -0.26, 0]})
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
    def mother(name="Mother"):
        return prefab(name, "anim/ParentController", human.SKELETON, human_shapes(MOTHER), 1.0, hands)

    def father():
        return prefab("Father", "anim/ParentController", human.SKELETON, human_shapes(FATHER), 1.08, hands)

    write_json("prefabs/Mother.json", mother())
    write_json("prefabs/Father.json", father())
    write_json("prefabs/MotherRagdoll.json", ragdoll.add(mother(), human.SKELETON, True, True))
    write_json("prefabs/FatherRagdoll.json", ragdoll.add(father(), human.SKELETON, True, True,
                                                              ragdoll.ADULT_MASS * 1.08 ** 3))
    write_json("prefabs/ChainParent.json", chain_parent(mother("ChainParent")))
    # The posed figure keeps one stiff body: a figure that is let go keeps its pose, standing
    # if the pose balances, toppling whole if not. Its body is asleep while animated, since a
    # dynamic body that the animator keeps putting back would gather speed from gravity.
    write_json("prefabs/PosedFigure.json", ragdoll.add(prefab("PosedFigure", "anim/PosedFigureController",
                                                              human.SKELETON, human_shapes(MANNEQUIN)),
                                                       human.SKELETON, True, False))
    baby_hand = {"RightHand": [point("Hand", (0, -0.03, 0.01))]}
    write_baby_model(prefab("Baby", "anim/BabyController", baby.SKELETON, baby_shapes("BabyShirt"), 1.0, baby_hand))
    # The other baby cheers when a level's wiring calls its OtherBaby component.
    write_json("prefabs/OtherBaby.json", prefab("OtherBaby", "anim/OtherBabyController", baby.SKELETON,
                                                baby_shapes("OtherBabyShirt"), components=[{"type": "OtherBaby"}]))
    write_json("prefabs/Dog.json", prefab("Dog", "anim/DogController", dog.SKELETON, dog_shapes(), 1.0,
                                          {"Head": [point("CatchPoint", (0, -0.02, 0.16))]}))


def write_baby_model(generated):
    """The baby prefab carries the player's components around the rig, so only its
    "model" child is regenerated; its scale and everything else stay as they are."""
    path = os.path.join(CONTENT, "prefabs/Baby.json")
    with open(path) as f:
        doc = json.load(f)
    model = dict(generated["root"]["children"][0])
    model["id"] = "model"
    children = doc["root"]["children"]
    index = next(i for i, c in enumerate(children) if c.get("id") == "model")
    if "scale" in children[index]:
        model["scale"] = children[index]["scale"]

    def mark_spine(node):
        if node.get("name") == "Spine":
            node["id"] = "spine"
            return True
        return any(mark_spine(c) for c in node.get("children", []))

    mark_spine(model)
    children[index] = model
    for comp in doc["root"]["components"]:
        if comp["type"] == "Animator":
            comp["controller"] = generated["root"]["components"][0]["controller"]
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
