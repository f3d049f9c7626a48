// The window sketch and the frequency-response plot as SVG, painted from the
// figures the core measured and worded: the page only scales them. Both keep
// the proportions and marks the desktop's painters give them, in the screen
// pixels those count.
(function () {
"use strict";

const SVG_NS = "http://www.w3.org/2000/svg";

// The palettes the plot is painted in: the window's on screen, black on white
// on paper.
const PLOT_SCREEN_COLOURS = {
  base: "#ffffff",
  mid: "#a0a0a0",
  text: "#000000",
  link: "#0000ff",
  highlight: "#308cc6",
};
const PLOT_PRINT_COLOURS = {
  base: "#ffffff",
  mid: "rgb(150,150,150)",
  text: "#000000",
  link: "rgb(90,90,90)",
  highlight: "#000000",
};

const SKETCH_COLOURS = {
  iron: [160, 160, 160],
  window: [255, 255, 255],
  wall: [222, 184, 135],
  winding1: [205, 127, 50],
  winding2: [70, 130, 180],
  // A winding that does not fit takes its verdict's colour.
  noFit: [255, 0, 0],
  overflow: [255, 170, 0],
};

const SVG_FONT_SIZE = 11;
const SVG_FONT_FAMILY = "sans-serif";

function svgElement(name, attributes, parent) {
  const element = document.createElementNS(SVG_NS, name);
  for (const [key, value] of Object.entries(attributes || {})) element.setAttribute(key, String(value));
  if (parent) parent.appendChild(element);
  return element;
}

function svgText(parent, x, y, text, attributes) {
  const element = svgElement("text", Object.assign({ x, y }, attributes || {}), parent);
  element.textContent = text;
  return element;
}

function rgb(colour) {
  return `rgb(${colour[0]},${colour[1]},${colour[2]})`;
}

// A colour darkened as the desktop darkens it: its value divided by
// factor / 100, its hue and saturation kept.
function darker(colour, factor) {
  return colour.map((part) => Math.round((part * 100) / factor));
}

let measuringContext = null;

// The width of a text in the drawing's font, as the painter measures it to
// keep marks from crossing each other.
function textWidth(text, fontSize) {
  if (measuringContext === null && typeof document !== "undefined") {
    const canvas = document.createElement("canvas");
    measuringContext = canvas.getContext ? canvas.getContext("2d") : null;
  }
  if (!measuringContext) return text.length * fontSize * 0.55;
  measuringContext.font = `${fontSize}px ${SVG_FONT_FAMILY}`;
  return measuringContext.measureText(text).width;
}

function textHeightOf(fontSize) {
  return Math.ceil(fontSize * 1.2);
}

// Fills an SVG of the given size in screen pixels, which scales to its
// container and keeps its proportions; its name, when given, and its
// description are what a screen reader tells of it.
function fillDrawing(svg, width, height, name, description) {
  svg.replaceChildren();
  svg.setAttribute("viewBox", `0 0 ${width} ${height}`);
  svg.setAttribute("preserveAspectRatio", "xMinYMin meet");
  svg.setAttribute("role", "img");
  svg.setAttribute("font-family", SVG_FONT_FAMILY);
  svg.setAttribute("font-size", String(SVG_FONT_SIZE));
  if (name) svgElement("title", {}, svg).textContent = name;
  svgElement("desc", {}, svg).textContent = description || "";
  return svg;
}

// A new SVG in place of whatever the container held.
function newDrawing(container, width, height, name, description) {
  const svg = svgElement("svg", { xmlns: SVG_NS });
  container.replaceChildren(svg);
  return fillDrawing(svg, width, height, name, description);
}

// ---- The frequency-response plot -----------------------------------------

const PLOT_WIDTH = 240;
const PLOT_HEIGHT = 190;
const PLOT_LEFT = 44;
const PLOT_RIGHT = 12;
const PLOT_TOP = 8;
const PLOT_BOTTOM = 20;
const ARROW_LENGTH = 12;

let clipCount = 0;

// Where each mark's text goes: rows above the plot, each text on the first
// row where it meets no other, so that neither a line nor another text
// crosses it.
function placeMarkTexts(marks, fontSize, area) {
  const height = textHeightOf(fontSize);
  const rowEnds = [];
  const places = marks.map((mark) => {
    const width = textWidth(mark.text, fontSize) + (mark.place === "within" ? 0 : ARROW_LENGTH + 4);
    let left = area.left + mark.at * area.width + 3;
    if (mark.place === "above") left = area.left + area.width - width;
    left = Math.min(Math.max(left, area.left), Math.max(area.left, area.left + area.width - width));
    let row = 0;
    while (row < rowEnds.length && rowEnds[row] + 6 > left) ++row;
    if (row === rowEnds.length) rowEnds.push(0);
    rowEnds[row] = left + width;
    return { left, top: row * height, width, height };
  });
  return { places, rows: rowEnds.length };
}

// Paints the plot within bounds {left, top, width, height} of the svg.
function drawFrequencyPlot(svg, bounds, plot, colours, fontSize) {
  const textHeight = textHeightOf(fontSize);
  const right = bounds.left + bounds.width;
  const bottom = bounds.top + bounds.height;
  const across = { left: bounds.left + PLOT_LEFT, width: bounds.width - PLOT_LEFT - PLOT_RIGHT };
  const { places, rows } = placeMarkTexts(plot.marks, fontSize, across);
  const top = bounds.top + PLOT_TOP + rows * textHeight + 2;
  const area = { x: across.left, y: top, w: across.width, h: bottom - top - PLOT_BOTTOM };
  const span = plot.topDb - plot.bottomDb;
  const toPoint = (x, db) => [area.x + x * area.w, area.y + ((plot.topDb - db) / span) * area.h];
  const g = svgElement("g", { "font-size": fontSize }, svg);

  svgElement("rect", { x: area.x, y: area.y, width: area.w, height: area.h, fill: colours.base }, g);
  const grid = { stroke: colours.mid, "stroke-width": 1, "stroke-dasharray": "1 2", fill: "none" };
  const line = (from, to, attributes) =>
    svgElement("line", Object.assign({ x1: from[0], y1: from[1], x2: to[0], y2: to[1] }, attributes), g);
  for (const tick of plot.frequencyTicks) line(toPoint(tick.at, plot.topDb), toPoint(tick.at, plot.bottomDb), grid);
  for (const tick of plot.levelTicks) line(toPoint(0, tick.at), toPoint(1, tick.at), grid);

  svgElement("rect", { x: area.x, y: area.y, width: area.w, height: area.h, fill: "none", stroke: colours.text }, g);
  for (const tick of plot.frequencyTicks) {
    const width = textWidth(tick.text, fontSize);
    const x = Math.min(Math.max(toPoint(tick.at, 0)[0] - width / 2, bounds.left), right - width);
    svgText(g, x, area.y + area.h + textHeight, tick.text, { fill: colours.text });
  }
  for (const tick of plot.levelTicks)
    svgText(g, bounds.left + PLOT_LEFT - 4, toPoint(0, tick.at)[1], tick.text, {
      fill: colours.text,
      "text-anchor": "end",
      "dominant-baseline": "central",
    });

  // A mark within the plot is a line across it; one past an edge is an
  // arrow at that edge pointing the way it lies, beside its text.
  plot.marks.forEach((mark, i) => {
    const place = Object.assign({}, places[i], { top: places[i].top + bounds.top + PLOT_TOP });
    let textLeft = place.left;
    if (mark.place === "within") {
      line(toPoint(mark.at, plot.topDb), toPoint(mark.at, plot.bottomDb), {
        stroke: colours.link,
        "stroke-width": 1,
        "stroke-dasharray": "4 2",
      });
    } else {
      const below = mark.place === "below";
      const y = place.top + place.height / 2;
      const tip = below ? place.left : place.left + place.width;
      const tail = below ? tip + ARROW_LENGTH : tip - ARROW_LENGTH;
      const head = below ? tip + 4 : tip - 4;
      const arrow = { stroke: colours.link, "stroke-width": 1.5 };
      line([tail, y], [tip, y], arrow);
      line([tip, y], [head, y - 3], arrow);
      line([tip, y], [head, y + 3], arrow);
      if (below) textLeft = place.left + ARROW_LENGTH + 4;
    }
    svgText(g, textLeft, place.top + place.height / 2, mark.text, {
      fill: colours.text,
      "dominant-baseline": "central",
    });
  });

  const clipId = `plot-clip-${++clipCount}`;
  const clip = svgElement("clipPath", { id: clipId }, g);
  svgElement("rect", { x: area.x, y: area.y, width: area.w, height: area.h }, clip);
  const points = plot.curve.map(([x, db]) => toPoint(x, db).join(",")).join(" ");
  svgElement(
    "polyline",
    { points, fill: "none", stroke: colours.highlight, "stroke-width": 2, "clip-path": `url(#${clipId})` },
    g
  );
}

// The plot drawn into an SVG element, named and described; nothing is
// drawn without figures, the description still told.
function paintPlot(svg, plot, name, description, options) {
  const settings = Object.assign({ width: PLOT_WIDTH, height: PLOT_HEIGHT, print: false }, options || {});
  fillDrawing(svg, settings.width, settings.height, name, description);
  if (plot)
    drawFrequencyPlot(
      svg,
      { left: 0, top: 0, width: settings.width, height: settings.height },
      plot,
      settings.print ? PLOT_PRINT_COLOURS : PLOT_SCREEN_COLOURS,
      settings.fontSize || SVG_FONT_SIZE
    );
  return svg;
}

// ---- The window sketch -----------------------------------------------------

const SKETCH_WIDTH = 352;
const SKETCH_HEIGHT = 156;
const COLUMN_LEFT = 28;
const COLUMN_WIDTH = 96;
const IRON = 8;
const SKETCH_MARGIN = 12;
const MARKER_GAP = 4;
const MARKER_WIDTH = 8;
const SKETCH_TEXT_LEFT = COLUMN_LEFT + COLUMN_WIDTH + IRON + 20;
const LINE_PITCH = 18;
const SWATCH = 10;
// Layers closer than this are drawn as one block.
const THINNEST_LAYER = 3;

function windingColour(number, fits) {
  if (!fits) return SKETCH_COLOURS.noFit;
  return number === 1 ? SKETCH_COLOURS.winding1 : SKETCH_COLOURS.winding2;
}

// Where each part of the sketch is drawn within the area.
function layOutSketch(sketch, area) {
  const scale = (area.height - 2 * SKETCH_MARGIN) / Math.max(sketch.windowHeight, sketch.stackTop);
  const base = area.top + area.height - SKETCH_MARGIN;
  const left = area.left + COLUMN_LEFT;
  const place = (band) => ({
    x: left,
    y: base - band.to * scale,
    w: COLUMN_WIDTH,
    h: (band.to - band.from) * scale,
  });
  const layout = {
    window: place({ from: 0, to: sketch.windowHeight }),
    wall: place(sketch.wall),
    windings: sketch.windings.map((winding) => (winding ? place(winding.band) : null)),
    overflow: null,
    overflowMarker: null,
  };
  if (sketch.overflow) {
    layout.overflow = place(sketch.overflow);
    layout.overflowMarker = Object.assign({}, layout.overflow, {
      x: left + COLUMN_WIDTH + IRON + MARKER_GAP,
      w: MARKER_WIDTH,
    });
  }
  return layout;
}

let hatchCount = 0;

function fillRect(g, rect, fill) {
  if (rect.w > 0 && rect.h > 0) svgElement("rect", { x: rect.x, y: rect.y, width: rect.w, height: rect.h, fill }, g);
}

// Paints the sketch within area {left, top, width, height}, its texts and
// lines in textColour.
function drawWindowSketch(svg, area, sketch, textColour) {
  const g = svgElement("g", {}, svg);
  if (sketch.undrawable) {
    // The sentence that stands in for a drawing, wrapped across the area.
    const holder = svgElement(
      "foreignObject",
      { x: area.left, y: area.top, width: area.width, height: area.height },
      g
    );
    const text = document.createElement("div");
    text.setAttribute("xmlns", "http://www.w3.org/1999/xhtml");
    text.style.cssText = `display:flex;align-items:center;height:100%;color:${textColour};font:inherit`;
    text.textContent = sketch.undrawable;
    holder.appendChild(text);
    return;
  }
  if (!sketch.drawn) return;
  const layout = layOutSketch(sketch, area);
  const win = layout.window;
  fillRect(g, { x: win.x - IRON, y: win.y - IRON, w: win.w + 2 * IRON, h: win.h + 2 * IRON }, rgb(SKETCH_COLOURS.iron));
  fillRect(g, win, rgb(SKETCH_COLOURS.window));
  fillRect(g, layout.wall, rgb(SKETCH_COLOURS.wall));

  sketch.windings.forEach((drawn, i) => {
    const rect = layout.windings[i];
    if (!drawn || !rect || !(rect.w > 0 && rect.h > 0)) return;
    const colour = windingColour(i + 1, drawn.fits);
    fillRect(g, rect, rgb(colour));
    const across = (y, attributes) =>
      svgElement("line", Object.assign({ x1: rect.x, y1: y, x2: rect.x + rect.w, y2: y }, attributes), g);
    // A tap's segment starts a new layer: a heavier line where it does.
    for (const at of drawn.segmentBreaks) {
      const y = rect.y + rect.h - ((at - drawn.band.from) / (drawn.band.to - drawn.band.from)) * rect.h;
      across(y, { stroke: rgb(darker(colour, 250)), "stroke-width": 2 });
    }
    const pitch = rect.h / drawn.layers;
    if (pitch < THINNEST_LAYER) return;
    for (let y = rect.y + rect.h - pitch; y > rect.y + 0.5; y -= pitch)
      across(y, { stroke: rgb(darker(colour, 150)), "stroke-width": 1 });
  });

  if (layout.overflow) {
    const id = `overflow-hatch-${++hatchCount}`;
    const pattern = svgElement("pattern", { id, width: 8, height: 8, patternUnits: "userSpaceOnUse" }, g);
    svgElement("path", { d: "M0,8 L8,0 M-2,2 L2,-2 M6,10 L10,6", stroke: "#000", "stroke-width": 1 }, pattern);
    fillRect(g, layout.overflow, `url(#${id})`);
    fillRect(g, layout.overflowMarker, rgb(SKETCH_COLOURS.overflow));
  }
  // The window height, plain across the column, so what rises above it shows.
  svgElement(
    "line",
    {
      x1: win.x - IRON,
      y1: win.y,
      x2: win.x + win.w + IRON,
      y2: win.y,
      stroke: "#000",
      "stroke-width": 1,
      "stroke-dasharray": "4 2",
    },
    g
  );

  const textLeft = area.left + SKETCH_TEXT_LEFT;
  let y = area.top + SKETCH_MARGIN;
  for (const legend of sketch.legend) {
    let swatch = null;
    if (legend.winding) swatch = windingColour(legend.winding, sketch.windings[legend.winding - 1].fits);
    else if (legend.overflow) swatch = SKETCH_COLOURS.overflow;
    else if (legend.wall) swatch = SKETCH_COLOURS.wall;
    if (swatch) fillRect(g, { x: textLeft, y: y + (LINE_PITCH - SWATCH) / 2, w: SWATCH, h: SWATCH }, rgb(swatch));
    svgText(g, textLeft + SWATCH + 6, y + LINE_PITCH / 2, legend.text, {
      fill: textColour,
      "dominant-baseline": "central",
    });
    y += LINE_PITCH;
  }
}

// The sketch drawn into an SVG element, in the place the desktop gives it
// unless its viewBox says another; the element keeps the name it has, and
// the core's words describe what it shows. Without figures it is emptied.
function paintSketch(svg, sketch, options) {
  const box = svg.viewBox && svg.viewBox.baseVal && svg.viewBox.baseVal.width > 0 ? svg.viewBox.baseVal : null;
  const settings = Object.assign(
    { width: box ? box.width : SKETCH_WIDTH, height: box ? box.height : SKETCH_HEIGHT, textColour: "#000" },
    options || {}
  );
  fillDrawing(svg, settings.width, settings.height, settings.name, sketch ? sketch.description : "");
  if (sketch)
    drawWindowSketch(svg, { left: 0, top: 0, width: settings.width, height: settings.height }, sketch, settings.textColour);
  return svg;
}

// The sketch painted into an element the page placed for it: an SVG of its
// own within, told of by the element, which keeps its name and takes the
// core's description.
function paintWindowSketch(container, sketch) {
  let svg = container.querySelector("svg");
  if (!svg) {
    svg = svgElement("svg", { xmlns: SVG_NS, width: "100%", height: "100%", "aria-hidden": "true" });
    container.replaceChildren(svg);
  }
  paintSketch(svg, sketch);
  if (sketch && sketch.description) container.setAttribute("aria-description", sketch.description);
  else container.removeAttribute("aria-description");
}

globalThis.paintWindowSketch = paintWindowSketch;
globalThis.OtcalcSvg = {
  paintSketch,
  paintPlot,
  // What the winding sheet lays out: drawings within a part of its own SVG.
  newDrawing,
  drawWindowSketch,
  drawFrequencyPlot,
  PLOT_PRINT_COLOURS,
};
})();
