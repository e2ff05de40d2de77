#!/usr/bin/python3
"""Reads an exported drawing with an independent reader (ezdxf), audits it
and prints what it found as JSON; with a second argument it also draws the
drawing into that PNG file on a white background."""
import json
import sys

import ezdxf


def entity_record(e):
    kind = e.dxftype()
    rec = {"type": kind, "layer": e.dxf.layer}
    if kind == "LINE":
        rec["start"] = list(e.dxf.start)[:2]
        rec["end"] = list(e.dxf.end)[:2]
    elif kind in ("CIRCLE", "ARC"):
        rec["center"] = list(e.dxf.center)[:2]
        rec["radius"] = e.dxf.radius
        if kind == "ARC":
            rec["start_angle"] = e.dxf.start_angle
            rec["end_angle"] = e.dxf.end_angle
    elif kind == "TEXT":
        rec["insert"] = list(e.dxf.insert)[:2]
        rec["height"] = e.dxf.height
        rec["text"] = e.dxf.text
    elif kind == "POINT":
        rec["location"] = list(e.dxf.location)[:2]
    elif kind == "POLYLINE":
        rec["points"] = [list(v.dxf.location)[:2] for v in e.vertices]
    return rec


def render(doc, png):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from ezdxf.addons.drawing import Frontend, RenderContext
    from ezdxf.addons.drawing.matplotlib import MatplotlibBackend

    msp = doc.modelspace()
    ctx = RenderContext(doc)
    ctx.set_current_layout(msp)
    ctx.current_layout_properties.set_colors("#ffffff")
    fig = plt.figure(figsize=(12, 9), dpi=100)
    ax = fig.add_axes([0, 0, 1, 1])
    Frontend(ctx, MatplotlibBackend(ax)).draw_layout(msp, finalize=True)
    fig.savefig(png, facecolor="#ffffff")


def main():
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    result = {
        "errors": [str(err.message) for err in auditor.errors],
        "fixes": [str(fix.message) for fix in auditor.fixes],
        "extmin": list(doc.header.get("$EXTMIN", (0, 0)))[:2],
        "extmax": list(doc.header.get("$EXTMAX", (0, 0)))[:2],
        "layers": sorted(layer.dxf.name for layer in doc.layers),
        "entities": [entity_record(e) for e in doc.modelspace()],
    }
    if len(sys.argv) > 2:
        render(doc, sys.argv[2])
    json.dump(result, sys.stdout)


if __name__ == "__main__":
    main()
