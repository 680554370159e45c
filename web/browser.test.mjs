// The web build in a real browser: Debian's chromium, headless, on a phone's
// viewport with touch, driven by playwright-core (which never downloads a
// browser here: it is given the chromium found on PATH).
//
// One play of level 1, as a player would: the page loads and its first frames
// are drawn (a screenshot read back pixel by pixel), a tap starts the run, a
// drag steers the runner into the right lane, its +2 gate turns 3 arrows into
// 5, a drag after the finish line spreads the swarm into the final enemies,
// and Next on the level-complete panel saves level 2. After a reload the game
// opens on level 2: the settings store lasted in the browser's storage.
//
// Then the host's overlays on the services test scene: a rewarded video's
// toast and the privacy page, each seen in a screenshot where the page says
// it is (Module.state().overlays), and each gone again.
//
// Touches go through the DevTools protocol (Input.dispatchTouchEvent), so the
// page sees real touch events. The test steers by watching the runner's x
// (the page's Module.state()), not by replaying timed moves.
//
//   QUIVER_WEB_ROOT     the built page (default: build-web/bin)
//   CHROMIUM            the browser (default: chromium, then chromium-browser, on PATH)
//   QUIVER_SCREENSHOTS  where the screenshots go (default: build/screenshots)
//   QUIVER_WEB_QUERY    the level play's query (default: a fixed step of 1/30 s)

import assert from "node:assert/strict";
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import { delimiter, dirname, join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { PNG } from "pngjs";
import { chromium } from "playwright-core";

import { addressOf, defaultRoot, serve } from "./serve.mjs";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const root = process.env.QUIVER_WEB_ROOT ? resolve(process.env.QUIVER_WEB_ROOT) : defaultRoot;
const screenshots = process.env.QUIVER_SCREENSHOTS
  ? resolve(process.env.QUIVER_SCREENSHOTS)
  : join(repo, "build", "screenshots");

// A fixed frame step: game time follows the frames drawn, not the clock, so a
// busy machine slows the run down instead of letting it outrun the test's
// touches (and 1/30 s keeps the play short where frames come at 60 a second).
const pageQuery = process.env.QUIVER_WEB_QUERY ?? "?fixed-step=0.0333333";
const viewport = { width: 390, height: 844 }; // CSS pixels of a common phone
const pixelRatio = 2;
// The first gates: +5 on the left (x -0.62), +2 on the right (x 0.62). A runner
// left at x 0 meets the left one, so only steering right gives 3 + 2.
const rightLane = 0.5;
// The services test scene, overseas, at a fine fixed step: a toast lasts two
// seconds of game time, here 200 frames, so it outlasts a screenshot.
const servicesQuery = "?scene=scenes/services_test.json&region=en&fixed-step=0.01";

function findOnPath(names) {
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    for (const name of names) {
      const file = join(dir, name);
      if (dir && existsSync(file)) return file;
    }
  }
  return null;
}

const browserPath = process.env.CHROMIUM || findOnPath(["chromium", "chromium-browser"]);

let server;
let browser;

before(async () => {
  assert.ok(existsSync(join(root, "index.html")), `no web build in ${root}: run scripts/web-test (or cmake --build --preset web)`);
  assert.ok(browserPath, "no chromium on PATH (Debian package chromium; scripts/setup installs it)");
  server = await serve(root, 0);
  // Playwright starts the browser on a new empty profile of its own.
  const args = [
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    "--no-first-run",
  ];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  browser = await chromium.launch({ executablePath: browserPath, headless: true, args });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// ---- the page ---------------------------------------------------------------

class Game {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.log = [];
    page.on("console", (message) => this.log.push(`${message.type()}: ${message.text()}`));
    page.on("pageerror", (error) => this.log.push(`page error: ${error.message}`));
  }

  state() {
    return this.page.evaluate(() => (window.Module && Module.state ? Module.state() : null));
  }

  // Resolves after the browser has drawn the next animation frame.
  nextFrame() {
    return this.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
  }

  // Polls Module.state() until `ok(state)`; fails with `what` and the last state.
  async waitFor(what, ok, seconds) {
    const until = Date.now() + seconds * 1000;
    let state = null;
    while (Date.now() < until) {
      state = await this.state();
      if (state && ok(state)) return state;
      await this.nextFrame();
    }
    assert.fail(`${what}: not within ${seconds} s\nlast state: ${JSON.stringify(state)}\npage log:\n${this.tail()}`);
  }

  tail() {
    return this.log.slice(-25).join("\n");
  }

  touch(type, x, y) {
    const touchPoints = type === "touchEnd" ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    return this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  }

  async tap(x, y) {
    await this.touch("touchStart", x, y);
    await this.nextFrame();
    await this.nextFrame();
    await this.touch("touchEnd", x, y);
  }

  async screenshot(name) {
    mkdirSync(screenshots, { recursive: true });
    const png = await this.page.screenshot();
    writeFileSync(join(screenshots, name), png);
    return PNG.sync.read(png);
  }

  storage() {
    return this.page.evaluate(() => {
      const s = Module.quiverStorage;
      return { mounted: s.mounted, loaded: s.loaded, syncing: s.syncing, pending: s.pending, syncs: s.syncs, errors: s.errors, lastError: s.lastError };
    });
  }
}

async function openGame(context, query = pageQuery) {
  const page = await context.newPage();
  const game = new Game(page, await context.newCDPSession(page));
  await page.goto(addressOf(server) + query);
  return game;
}

async function phoneContext() {
  return browser.newContext({ viewport, deviceScaleFactor: pixelRatio, isMobile: true, hasTouch: true, locale: "en-US" });
}

function centreOf(rect) {
  return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 };
}

// ---- pixels -----------------------------------------------------------------

function pixel(image, x, y) {
  const i = (image.width * Math.round(y) + Math.round(x)) * 4;
  return [image.data[i], image.data[i + 1], image.data[i + 2]];
}

function distance(a, b) {
  return Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// What a player must see: a canvas over the whole viewport that is neither the
// page's own background nor one flat colour, with a sky above the track.
function assertDrawn(image, what) {
  const pageBackground = [0x10, 0x18, 0x20];
  const samples = [];
  for (let gy = 1; gy < 12; ++gy)
    for (let gx = 1; gx < 8; ++gx) samples.push(pixel(image, (image.width * gx) / 8, (image.height * gy) / 12));
  const distinct = new Set(samples.map((c) => c.map((v) => v >> 4).join(","))).size;
  const covered = samples.filter((c) => distance(c, pageBackground) > 40).length;
  assert.ok(covered >= samples.length * 0.9, `${what}: the page background shows through the canvas`);
  assert.ok(distinct >= 6, `${what}: the canvas is almost one colour (${distinct} colours in ${samples.length} samples)`);
  const sky = pixel(image, image.width / 2, image.height * 0.02);
  const track = pixel(image, image.width / 2, image.height * 0.9);
  assert.ok(distance(sky, track) > 30, `${what}: the sky ${sky} and the track ${track} look the same`);
}

// The share of the screenshot's pixels inside `rect` (CSS pixels of the page,
// a pixel's margin left out) for which `holds(colour)` is true.
function shareInside(image, rect, holds) {
  let count = 0;
  let all = 0;
  const [x0, x1] = [Math.ceil((rect.x + 1) * pixelRatio), Math.floor((rect.x + rect.width - 1) * pixelRatio)];
  const [y0, y1] = [Math.ceil((rect.y + 1) * pixelRatio), Math.floor((rect.y + rect.height - 1) * pixelRatio)];
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) {
      ++all;
      if (holds(pixel(image, x, y))) ++count;
    }
  return all ? count / all : 0;
}

const dark = (c) => Math.max(...c) < 90;
const white = (c) => Math.min(...c) > 200;

// A toast: a dark box (black at three quarters over the game) with white text in it.
function assertToast(image, rect, what) {
  const darkShare = shareInside(image, rect, dark);
  const whiteShare = shareInside(image, rect, white);
  assert.ok(darkShare > 0.6, `${what}: the toast's box is not drawn (${(darkShare * 100).toFixed(1)}% dark)`);
  assert.ok(whiteShare > 0.01, `${what}: the toast's text is not drawn (${(whiteShare * 100).toFixed(1)}% white)`);
}

// ---- the play ---------------------------------------------------------------

test("level 1 in the browser: rendered, played with touches, saved across a reload", { timeout: 120_000 }, async () => {
  const context = await phoneContext();
  try {
    const game = await openGame(context);

    // The start-up scene forwards to the saved level: level 1 in a fresh browser.
    let state = await game.waitFor("level 1 running", (s) => s.scene === 1 && s.frames >= 10, 60);
    assert.equal(state.levelLabel, "Level 1");
    assert.equal(state.arrows, 3);
    assert.equal(state.runner.moving, false, "the runner waits for the first touch");
    assert.deepEqual(state.screen, { width: viewport.width * pixelRatio, height: viewport.height * pixelRatio, pixelRatio });
    assertDrawn(await game.screenshot("web_start.png"), "the first frames");

    // A tap starts the run.
    const centre = { x: viewport.width / 2, y: viewport.height * 0.7 };
    await game.tap(centre.x, centre.y);
    state = await game.waitFor("the run started by a tap", (s) => s.runner.moving, 10);

    // A drag to the right steers the runner into the right lane before the first gates.
    let x = centre.x;
    await game.touch("touchStart", x, centre.y);
    await game.nextFrame();
    for (let step = 0; step < 100; ++step) {
      state = await game.state();
      if (state.runner.x >= rightLane) break;
      x += 8;
      await game.touch("touchMove", x, centre.y);
      await game.nextFrame();
    }
    assert.ok(state.runner.x >= rightLane, `the drag did not steer the runner right: ${JSON.stringify(state.runner)}`);
    assert.equal(state.arrows, 3, "steering reached the lane before any gate");

    // The right gate adds 2.
    state = await game.waitFor("the +2 gate passed", (s) => s.arrows !== 3, 20);
    assert.equal(state.arrows, 5, "the right gate is +2");
    await game.nextFrame();
    assert.equal((await game.state()).countLabel, "5", "the count label follows the swarm");
    await game.screenshot("web_gate.png");

    // Past the finish line the same finger spreads the swarm, which then
    // advances into the final enemies.
    state = await game.waitFor("the finish line", (s) => s.finished || s.panels.levelFail, 40);
    assert.equal(state.panels.levelFail, false, `the run was lost before the finish: ${JSON.stringify(state)}`);
    for (let step = 0; step < 3; ++step) {
      x -= 22;
      await game.touch("touchMove", x, centre.y);
      await game.nextFrame();
    }
    state = await game.waitFor("the level won", (s) => s.panels.levelComplete || s.panels.levelFail, 40);
    assert.equal(state.panels.levelComplete, true, `the level was lost: ${JSON.stringify(state)}`);
    await game.touch("touchEnd", x, centre.y);
    // The panel's content rises into place over half a second of game time (15 frames at the fixed step).
    const wonAt = state.frames;
    await game.waitFor("the panel in place", (s) => s.frames >= wonAt + 20, 10);
    await game.screenshot("web_complete.png");

    // Next saves level 2 and opens it.
    const next = (await game.waitFor("the Next button", (s) => s.buttons.some((b) => b.name === "Next"), 10)).buttons.find(
      (b) => b.name === "Next",
    );
    const syncsBefore = (await game.storage()).syncs;
    await game.tap(next.x + next.width / 2, next.y + next.height / 2);
    state = await game.waitFor("level 2 after Next", (s) => s.scene === 2, 20);
    assert.equal(state.settings.level, 2);
    assert.equal(state.settings.levelnumber, 2);
    assert.equal(state.persistent, true, "the data folder is backed by IndexedDB");
    const until = Date.now() + 10_000;
    let storage = await game.storage();
    while (Date.now() < until && (storage.syncing || storage.pending || storage.syncs <= syncsBefore)) {
      await game.nextFrame();
      storage = await game.storage();
    }
    assert.ok(storage.syncs > syncsBefore && !storage.syncing && !storage.pending && storage.errors === 0,
      `the settings were not copied to IndexedDB: ${JSON.stringify(storage)}`);

    // A reload starts from the saved settings.
    await game.page.reload();
    state = await game.waitFor("level 2 after a reload", (s) => s.scene >= 1 && s.frames >= 10, 60);
    assert.equal(state.scene, 2, "the reloaded page opens the saved level");
    assert.equal(state.levelLabel, "Level 2");
    assert.deepEqual(state.settings, { level: 2, levelnumber: 2 });
    assert.equal((await game.storage()).loaded, true);
    assertDrawn(await game.screenshot("web_reload.png"), "the reloaded page");
  } finally {
    await context.close();
  }
});

// ---- the host's overlays ------------------------------------------------------

test("the host's toast and privacy page are drawn over the game", { timeout: 120_000 }, async () => {
  const context = await phoneContext();
  try {
    const game = await openGame(context, servicesQuery);
    const button = (s, name) => s.buttons.find((b) => b.name === name);

    // The rewarded video is granted at once on this host, with a toast saying so.
    let state = await game.waitFor("the services menu", (s) => s.scene === -1 && button(s, "ShowVideo"), 60);
    assert.deepEqual(state.overlays, [], "nothing covers the game before a service is called");
    const before = await game.screenshot("web_services.png");
    const tap = centreOf(button(state, "ShowVideo"));
    await game.tap(tap.x, tap.y);
    state = await game.waitFor("the reward's toast", (s) => s.overlays.length > 0, 10);
    assert.deepEqual(state.overlays.map((o) => o.text), ["Reward for success"]);
    const toast = state.overlays[0];
    assert.ok(toast.y > viewport.height / 2, `the toast sits low on the screen: ${JSON.stringify(toast)}`);
    assert.ok(shareInside(before, toast, dark) < 0.1, "the game under the toast is light before it shows");
    assertToast(await game.screenshot("web_toast.png"), toast, "the reward's toast");
    await game.waitFor("the toast gone", (s) => s.overlays.length === 0, 30);

    // The privacy page covers the game until a tap.
    state = await game.waitFor("the Privacy button", (s) => button(s, "Privacy"), 30);
    const privacy = centreOf(button(state, "Privacy"));
    await game.tap(privacy.x, privacy.y);
    state = await game.waitFor("the privacy page", (s) => s.overlays.length > 0, 10);
    const [page, text] = state.overlays;
    assert.deepEqual(page, { x: 0, y: 0, width: viewport.width, height: viewport.height, text: "" });
    assert.match(text.text, /^Privacy policy\n/);
    const image = await game.screenshot("web_privacy.png");
    const pageColour = [245, 245, 247];
    const covered = shareInside(image, page, (c) => distance(c, pageColour) < 12);
    assert.ok(covered > 0.8, `the privacy page does not cover the game (${(covered * 100).toFixed(1)}% page colour)`);
    assert.ok(shareInside(image, text, dark) > 0.002, "the privacy page's text is not drawn");
    await game.tap(8, 8);
    await game.waitFor("the privacy page closed by a tap", (s) => s.overlays.length === 0, 10);
  } finally {
    await context.close();
  }
});
