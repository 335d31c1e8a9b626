"""The level objects each task's description and hint name, as a TaskNames component on the task
object: `quietfoot check` makes sure every one exists in the level and is still named by the task's
texts (each word of its name, "FuseBox" as "fuse box"), so that renaming a room or rewriting a text
cannot send a player looking for a place that is not there.

Keep this list beside the texts in gameplay.py's TASKS: a text that sends the player somewhere
new names it here too.
"""

NAMES = {
    "GateKey": ["Garden/FrontGarden/RedFlowerPot", "Garden/FrontGarden", "House/Props/FrontSteps",
                "Garden/Fence/Gate"],
    "GateLock": ["Garden/Fence/Gate", "Garden/Fence"],
    "BackDoorInside": ["House/GroundFloor/Kitchen", "House/GroundFloor/Kitchen/BackDoor", "Garden/Shed",
                       "Garden/Shed/Shelf", "Tasks/Brick"],
    "SpareFuse": ["House/GroundFloor/Kitchen", "House/GroundFloor/Kitchen/CounterEast", "HidingZones/HallCloset"],
    "FuseBox": ["House/Props/FuseBox", "House/GroundFloor/Hallway/FrontDoor", "House/GroundFloor/Hallway",
                "House/GroundFloor/Hallway/FallenShelf", "House/GroundFloor/Hallway/CoatRack",
                "House/GroundFloor/Closet"],
    "BasementKey": ["House/UpperFloor/Bedroom", "House/UpperFloor/Bedroom/BedsideTable", "HidingZones/Wardrobe",
                    "HidingZones/UnderBed"],
    "BasementDoorLock": ["House/GroundFloor/Hallway/BasementDoor", "House/GroundFloor/Hallway",
                         "House/GroundFloor/Closet"],
    "SecretChest": ["House/Basement", "House/Props/Chest", "House/GroundFloor/BasementStairs",
                    "House/Basement/Workshop"],
}


def with_names(task_objects):
    """The task objects, each with its TaskNames added when its texts name places."""
    for o in task_objects:
        names = NAMES.get(o["name"])
        if names:
            o["components"].append({"type": "TaskNames", "fields": {"names": names}})
    return task_objects
