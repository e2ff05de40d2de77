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
    import logging
    logging.getLogger("matplotlib.font_manager").setLevel(logging.ERROR)
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from ezdxf.addons.drawing import Frontend, RenderContext
    from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
    from ezdxf.addons.drawing.properties import LayoutProperties

    msp = doc.modelspace()
    # Vertices of width 0 make every segment a plain line; the drawing
    # add-on would fill them as polygons of no area, so it is told directly.
    for e in msp.query("POLYLINE"):
        if all(v.dxf.start_width == 0 and v.dxf.end_width == 0 for v in e.vertices):
            e.dxf.default_start_width = 0
            e.dxf.default_end_width = 0
    # The drawing's own extents, as the header gives them, with a margin.
    (x0, y0), (x1, y1) = doc.header["$EXTMIN"][:2], doc.header["$EXTMAX"][:2]
    margin = 10
    width, height = max(x1 - x0, 1) + 2 * margin, max(y1 - y0, 1) + 2 * margin
    fig = plt.figure(figsize=(width / 100, height / 100), dpi=100)
    ax = fig.add_axes([0, 0, 1, 1])
    properties = LayoutProperties.from_layout(msp)
    properties.set_colors("#ffffff")
    backend = MatplotlibBackend(ax, adjust_figure=False)
    Frontend(RenderContext(doc), backend).draw_layout(msp, finalize=True, layout_properties=properties)
    ax.set_xlim(x0 - margin, x1 + margin)
    ax.set_ylim(y0 - margin, y1 + margin)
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
