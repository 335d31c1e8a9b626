#!/usr/bin/env python3
"""Writes assets/scenes/Packages.json, the extra-content scene the main menu leads to.

    scripts/level/packages.py            # regenerate the scene
    scripts/level/packages.py --check    # exit 1 if the committed scene differs from the script
    scripts/level/packages.py --stdout   # print it instead

The scene's LoadAssetBundles fetches the shipped package NightProps (made by the build from
assets/packages/NightProps, docs/packages.md) from the local package server
(scripts/packages/serve.py build/release/packages --port 8765), shows the counter, the bar and the
percentage, spawns the package's three props into the yard and offers the way back to the menu;
a failed download shows the error panel with retry. Standard library only.
"""

import sys

from gameplay import ROOT, dumps, generate

SCENE = ROOT / "assets" / "scenes" / "Packages.json"

PACKAGE_URL = "http://127.0.0.1:8765/NightProps.qfpk"
PROPS = ["Lantern", "Pumpkin", "Scarecrow"]

WHITE, DARK, ACCENT = "#ffffff", "#1b1f2acc", "#f2b84b"
BUTTON_COLOUR = "#3d6e9e"
BAR_BACK, BAR_FILL = "#2b3344", "#f2b84b"
DOWNLOADER = {"path": "Downloader", "type": "LoadAssetBundles"}


def obj(name, position=None, tag=None, active=True, components=(), children=()):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = list(position)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    return c


def rect(size, anchor=(0.5, 0.5), pos=(0, 0)):
    return comp("UiRect", anchorMin=list(anchor), anchorMax=list(anchor), pivot=list(anchor),
                anchoredPosition=list(pos), sizeDelta=list(size))


def stretch(inset=0):
    return comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], anchoredPosition=[0, 0],
                sizeDelta=[-2 * inset, -2 * inset])


def label(name, value, r, size=24, colour=WHITE):
    return obj(name, components=[r, comp("UiText", text=value, fontSize=size, alignment="MiddleCenter", colour=colour)])


def button(name, caption, handler, r, argument=None, motion=()):
    binding = {"target": DOWNLOADER, "handler": handler}
    if argument is not None:
        binding["argument"] = argument
    return obj(name, components=[r, comp("UiImage", sprite="ui/button.png", colour=BUTTON_COLOUR),
                                 comp("UiButton", onClick=[binding]), *motion],
               children=[label("Caption", caption, stretch(), size=26)])


def world():
    return [
        obj("MainCamera", tag="MainCamera", position=[0, 1.6, -4], components=[comp("Camera")]),
        obj("Light", components=[
            comp("DirectionalLight", direction=[0.42, -0.34, 0.84], colour="#ffb27a", intensity=0.95),
            comp("Sky", zenith="#1d2350", horizon="#e0926c", below="#3a3040", fogDensity=0.014),
        ]),
        obj("Yard", components=[comp("MeshRenderer", primitive="Plane", size=[30, 1, 30], colour="#3f5a38")]),
    ]


def downloader():
    return obj("Downloader", components=[comp(
        "LoadAssetBundles",
        version=5,
        errorDownloadDb="Canvas/ErrorPanel",
        downloadProgress="Canvas/Loading/Bar/Fill",
        downloadProgressText="Canvas/Loading/Percent",
        showContinue=True,
        continueButtonSplash="Canvas/ContinueButton",
        countText="Canvas/Loading/Count",
        loadingObjGameplay="Canvas/Loading",
        assetBundleData=[{"bundleName": "Night props", "url": PACKAGE_URL, "prefabName": PROPS}],
    )])


def loading():
    """The overlay while packages come in: which one (1/1), its bar and its percentage."""
    return obj("Loading", components=[rect((560, 150), anchor=(0.5, 0), pos=(0, 60)),
                                      comp("UiImage", colour=DARK)], children=[
        label("Count", "", rect((520, 36), pos=(0, 44)), size=26, colour=ACCENT),
        obj("Bar", components=[rect((500, 26)), comp("UiImage", colour=BAR_BACK)], children=[
            obj("Fill", components=[stretch(), comp("UiImage", colour=BAR_FILL, fillMethod="Horizontal",
                                                   fillAmount=0)]),
        ]),
        label("Percent", "0%", rect((520, 36), pos=(0, -42)), size=24),
    ])


def error_panel():
    """Shown at the first failed package; fades in and its buttons slide up into place."""
    return obj("ErrorPanel", active=False, components=[
        stretch(), comp("UiImage", colour="#00000099"), comp("CanvasGroup"),
        comp("SimpleFade", time=0.4, easeType="OutQuad"),
    ], children=[
        obj("Panel", components=[rect((720, 360)), comp("UiImage", sprite="ui/panel.png", colour=DARK),
                                 comp("SimpleScale", finalSize=[1.03, 1.03, 1], time=0.9, easeType="InOutSine")],
            children=[
                label("Title", "Download failed", rect((680, 70), pos=(0, 110)), size=42, colour=ACCENT),
                label("Message", "The extra content could not be fetched. Check the connection and retry.",
                      rect((660, 90), pos=(0, 25)), size=24),
                button("RetryButton", "Retry", "ResumeDownLoad", rect((240, 70), pos=(-140, -160)),
                       motion=[comp("SimpleMove", finalPosition=[-140, -110, 0], time=0.25, easeType="OutBack")]),
                button("BackButton", "Menu", "BtnContinue", rect((240, 70), pos=(140, -160)), argument="Main",
                       motion=[comp("SimpleMove", finalPosition=[140, -110, 0], time=0.25, easeType="OutBack")]),
            ]),
    ])


def canvas():
    return obj("Canvas", components=[comp("Canvas", referenceSize=[1280, 720], scaleMode="MatchHeight")], children=[
        label("Title", "Extra content", rect((800, 80), anchor=(0.5, 1), pos=(0, -30)), size=48, colour=ACCENT),
        loading(),
        obj("ContinueButton", active=False, components=[
            rect((320, 76), anchor=(0.5, 0), pos=(0, -90)), comp("UiImage", sprite="ui/button.png", colour=BUTTON_COLOUR),
            comp("UiButton", onClick=[{"target": DOWNLOADER, "handler": "BtnContinue", "argument": "Main"}]),
            comp("SimpleMove", finalPosition=[0, 60, 0], time=0.3, easeType="OutBack"),
        ], children=[label("Caption", "Back to the menu", stretch(), size=26)]),
        error_panel(),
    ])


def scene():
    return {"objects": [*world(), downloader(), canvas()]}


def main():
    return generate(SCENE, lambda: dumps(scene()) + "\n", "scripts/level/packages.py", __doc__)


if __name__ == "__main__":
    sys.exit(main())
