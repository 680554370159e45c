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
// The installed game, in the same browser profile (a real one: an incognito
// profile cannot install): Chromium's installability check finds nothing
// missing, the manifest reads without errors, the service worker keeps the
// build; with the network gone, a reload opens the saved level 2 and a tap
// plays it into its first gate.
//
// Then the host's overlays on the services test scene: a rewarded video's
// toast and the privacy page, each seen in a screenshot where the page says
// it is (Module.state().overlays), and each gone again.
//
// Then the page as an app on a phone with a notch: the canvas keeps out of the
// safe area's insets, the first touch starts the sound and asks for full
// screen, a pinch zooms nothing, and the game pauses (frames and sound) while
// the page is hidden. Last, the frame times at the phone's size, printed as
//   browser frames: median M ms, p95 P ms at 390x844@2, drawn at R
// beside those of an empty canvas of the same size (the browser's own floor).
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
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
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
let launchArgs;
// The installed game's profile: made by the first test, used by the second.
let installedProfile;
let installedDir;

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
  launchArgs = args;
  browser = await chromium.launch({ executablePath: browserPath, headless: true, args });
});

after(async () => {
  await installedProfile?.close();
  if (installedDir) rmSync(installedDir, { recursive: true, force: true });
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

  // Resolves once a copy of the data folder to IndexedDB that began after `syncsBefore` copies has ended.
  async saved(syncsBefore) {
    const until = Date.now() + 10_000;
    let storage = await this.storage();
    while (Date.now() < until && (storage.syncing || storage.pending || storage.syncs <= syncsBefore)) {
      await this.nextFrame();
      storage = await this.storage();
    }
    assert.ok(storage.syncs > syncsBefore && !storage.syncing && !storage.pending && storage.errors === 0,
      `the settings were not copied to IndexedDB: ${JSON.stringify(storage)}`);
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

const phone = { viewport, deviceScaleFactor: pixelRatio, isMobile: true, hasTouch: true, locale: "en-US" };

// Every call to navigator.vibrate, as the page made it: window.vibrations.
function recordVibrations() {
  const vibrate = navigator.vibrate;
  window.vibrations = [];
  navigator.vibrate = function (pattern) {
    window.vibrations.push(pattern);
    return vibrate ? vibrate.call(navigator, pattern) : false;
  };
}

async function phoneContext() {
  const context = await browser.newContext(phone);
  await context.addInitScript(recordVibrations);
  return context;
}

// A browser of its own on a profile kept on disk, where Chromium lets a page install.
async function installedContext() {
  if (!installedProfile) {
    installedDir = mkdtempSync(join(tmpdir(), "quiver-profile-"));
    installedProfile = await chromium.launchPersistentContext(installedDir, {
      executablePath: browserPath,
      headless: true,
      args: launchArgs,
      ...phone,
    });
    await installedProfile.addInitScript(recordVibrations);
  }
  return installedProfile;
}

// Headless chromium starts a page's sound at once, whatever its autoplay
// policy; a phone's browser holds it until the first gesture. The test holds
// it so, and the first touch must start it.
async function holdSound(game) {
  await game.page.evaluate(() => Module.quiverAudio.context.suspend());
  assert.equal((await game.state()).audio, "suspended");
}

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))];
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
  const context = await installedContext();
  const game = await openGame(context);
  try {

    // The start-up scene forwards to the saved level: level 1 in a fresh browser.
    let state = await game.waitFor("level 1 running", (s) => s.scene === 1 && s.frames >= 10, 60);
    assert.equal(state.levelLabel, "Level 1");
    assert.equal(state.arrows, 3);
    assert.equal(state.runner.moving, false, "the runner waits for the first touch");
    assert.deepEqual(state.screen, { width: viewport.width * pixelRatio, height: viewport.height * pixelRatio, pixelRatio });
    assertDrawn(await game.screenshot("web_start.png"), "the first frames");
    await holdSound(game);

    // A tap starts the run, and the sound.
    const centre = { x: viewport.width / 2, y: viewport.height * 0.7 };
    await game.tap(centre.x, centre.y);
    state = await game.waitFor("the run started by a tap", (s) => s.runner.moving, 10);
    state = await game.waitFor("the sound started by the first touch", (s) => s.audio === "running", 10);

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
    // Level 1's enemy and its final enemy each gave a short pulse.
    const vibrations = await game.page.evaluate(() => window.vibrations);
    assert.ok(vibrations.length >= 2 && vibrations.every((ms) => ms > 0 && ms <= 100),
      `the hits did not vibrate: ${JSON.stringify(vibrations)}`);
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
    await game.page.close();
  }
});

// ---- installed and offline ----------------------------------------------------

test("installable, and offline the saved level opens and plays", { timeout: 120_000 }, async () => {
  // The profile the level play left: level 2 saved, the service worker installed.
  const context = await installedContext();
  const game = await openGame(context);
  try {
    let state = await game.waitFor("the build kept for offline", (s) => /^[0-9a-f]{16}$/.test(s.app.offline), 60);
    const version = state.app.offline;
    const cached = await game.page.evaluate(async (name) => {
      const cache = await caches.open(name);
      return (await cache.keys()).map((request) => new URL(request.url).pathname);
    }, "quiver-" + version);
    for (const file of ["/", "/quiver.js", "/quiver.wasm", "/quiver.data", "/manifest.webmanifest", "/icons/icon-512.png"])
      assert.ok(cached.includes(file), `the cache of build ${version} lacks ${file}: ${JSON.stringify(cached)}`);
    assert.ok(await game.page.evaluate(() => !!navigator.serviceWorker.controller), "the service worker serves the page");

    // Chromium's own check of what installing needs.
    const { installabilityErrors } = await game.cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, [], `not installable: ${JSON.stringify(installabilityErrors)}`);
    const read = await game.cdp.send("Page.getAppManifest");
    assert.deepEqual(read.errors, [], `the manifest has errors: ${JSON.stringify(read.errors)}`);
    const manifest = JSON.parse(read.data);
    assert.equal(manifest.display, "fullscreen");
    assert.equal(manifest.orientation, "portrait");
    assert.deepEqual(manifest.icons.map((i) => i.sizes).sort(), ["192x192", "512x512"]);
    const themeColour = await game.page.evaluate(() => document.querySelector('meta[name="theme-color"]').content);
    assert.equal(manifest.theme_color, themeColour, "the page's theme colour is the manifest's");
    console.log(`browser install: no installability errors; manifest ${new URL(read.url).pathname} read, ` +
      `${manifest.icons.length} icons, theme ${manifest.theme_color}; build ${version} cached (${cached.length} files)`);

    // The player turns vibration off with the HUD's switch: saved with the level.
    const vibration = (await game.waitFor("the vibration switch", (s) => s.buttons.some((b) => b.name === "Vibration"), 10))
      .buttons.find((b) => b.name === "Vibration");
    const syncsBefore = (await game.storage()).syncs;
    await game.tap(vibration.x + vibration.width / 2, vibration.y + vibration.height / 2);
    state = await game.waitFor("vibration switched off", (s) => s.settings.vibration === 0, 10);
    await game.saved(syncsBefore);

    // No network at all: the page's requests fail and the server drops whatever reaches it.
    await game.cdp.send("Network.enable");
    await game.cdp.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    server.refuse = true;
    try {
      await game.page.reload();
      state = await game.waitFor("level 2 after an offline reload", (s) => s.scene >= 1 && s.frames >= 10, 60);
      assert.equal(state.scene, 2, "the offline page opens the level saved before");
      assert.deepEqual(state.settings, { level: 2, levelnumber: 2, vibration: 0 });
      assert.equal(state.app.offline, version, "the same build serves the offline page");

      // A tap starts the run; the runner, left in the middle, takes the left gate: +4.
      await game.tap(viewport.width / 2, viewport.height * 0.7);
      const started = await game.waitFor("the offline run started by a tap", (s) => s.runner.moving, 10);
      state = await game.waitFor("the first gate, offline", (s) => s.arrows !== started.arrows, 30);
      assert.equal(state.arrows, started.arrows + 4, "level 2's left gate is +4");
      await game.screenshot("web_offline.png");
    } finally {
      server.refuse = false;
      await game.cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    }
  } finally {
    await game.page.close();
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

// ---- the page as an app ---------------------------------------------------------

// The page as the browser would show it after visibilitychange: headless pages
// never are hidden, so the document's own state is set and the event sent, as
// the browser does when a phone goes to its home screen.
function setHidden(page, hidden) {
  return page.evaluate((isHidden) => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (isHidden ? "hidden" : "visible") });
    Object.defineProperty(document, "hidden", { configurable: true, get: () => isHidden });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

test("an app on a phone with a notch: safe area, first touch, no zoom, pause while hidden", { timeout: 120_000 }, async () => {
  const context = await phoneContext();
  try {
    const page = await context.newPage();
    const game = new Game(page, await context.newCDPSession(page));
    const insets = { top: 47, bottom: 34 };
    await game.cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
    await page.goto(addressOf(server) + pageQuery);
    let state = await game.waitFor("level 1 running", (s) => s.scene === 1 && s.frames >= 10, 60);

    // The canvas, and so the HUD drawn on it, keeps out of the notch and the home bar.
    const canvas = await page.evaluate(() => document.getElementById("canvas").getBoundingClientRect().toJSON());
    const safeHeight = viewport.height - insets.top - insets.bottom;
    assert.deepEqual([canvas.x, canvas.y, canvas.width, canvas.height], [0, insets.top, viewport.width, safeHeight]);
    assert.equal(state.screen.height, safeHeight * state.drawing.pixelRatio);
    for (const b of state.buttons) assert.ok(b.y >= 0 && b.y + b.height <= safeHeight, `${b.name} is outside the canvas`);

    // The first touch starts the sound and asks for full screen.
    await holdSound(game);
    await game.tap(viewport.width / 2, viewport.height * 0.7);
    state = await game.waitFor("the sound started by the first touch", (s) => s.audio === "running", 10);
    state = await game.waitFor("full screen asked for", (s) => s.app.fullscreen !== "not asked" && s.app.fullscreen !== "asked", 10);
    console.log(`browser app: full screen on the first touch: ${state.app.fullscreen}`);

    // A pinch and a drag move nothing of the page.
    await game.cdp.send("Input.synthesizePinchGesture", { x: 195, y: 500, scaleFactor: 2, gestureSourceType: "touch" });
    const view = await page.evaluate(() => ({ scale: visualViewport.scale, x: scrollX, y: scrollY, selected: String(getSelection()) }));
    assert.deepEqual(view, { scale: 1, x: 0, y: 0, selected: "" }, "the page zoomed or scrolled");

    // Hidden: the game stops, frames and sound, though the browser still sends frames.
    await setHidden(page, true);
    state = await game.waitFor("paused while hidden", (s) => s.paused, 5);
    const pausedAt = state.frames;
    for (let i = 0; i < 15; ++i) await game.nextFrame();
    state = await game.state();
    assert.equal(state.frames, pausedAt, "frames went on while the page was hidden");
    assert.equal(state.audio, "suspended", "the sound went on while the page was hidden");
    assert.equal(state.runner.moving, true);

    // Shown again: it goes on where it was.
    await setHidden(page, false);
    state = await game.waitFor("going on when shown", (s) => !s.paused && s.frames > pausedAt + 5, 10);
    await game.waitFor("the sound back when shown", (s) => s.audio === "running", 10);
  } finally {
    await context.close();
  }
});

// ---- frame pacing ---------------------------------------------------------------

// The floor under the game's frame times: the same canvas (the page's CSS size,
// its backbuffer at `ratio`, a WebGL2 context with the port's attributes)
// cleared every animation frame and nothing drawn. Measured as the port
// measures: the intervals between the animation frames' times.
async function emptyCanvasFrames(context, ratio, frames) {
  const page = await context.newPage();
  try {
    await page.setContent('<body style="margin:0;overflow:hidden;background:#6dbfff">' +
      `<canvas style="display:block;width:${viewport.width}px;height:${viewport.height}px"></canvas></body>`);
    // The first half second is the page starting, not drawing.
    const warmUp = 30;
    return await page.evaluate(({ ratio, frames, warmUp, size }) => new Promise((done) => {
      const canvas = document.querySelector("canvas");
      canvas.width = Math.round(size.width * ratio);
      canvas.height = Math.round(size.height * ratio);
      const gl = canvas.getContext("webgl2", { alpha: false, depth: true, stencil: false, antialias: false });
      const intervals = [];
      let last = 0;
      const frame = (now) => {
        if (last) intervals.push(now - last);
        last = now;
        gl.clearColor(0.43, 0.75, 1, 1);
        gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
        if (intervals.length < warmUp + frames) requestAnimationFrame(frame);
        else done(intervals.slice(warmUp));
      };
      requestAnimationFrame(frame);
    }), { ratio, frames, warmUp, size: viewport });
  } finally {
    await page.close();
  }
}

test("frame times at a phone's size", { timeout: 150_000 }, async () => {
  const context = await phoneContext();
  try {
    // The measured step, as a player's page runs.
    const game = await openGame(context, "");
    await game.waitFor("level 1 running", (s) => s.scene === 1 && s.frames >= 10, 60);
    await game.tap(viewport.width / 2, viewport.height * 0.7);
    let state = await game.waitFor("the run started", (s) => s.runner.moving, 10);
    // The run (the track, the swarm, the fight moving) until the pixel ratio
    // held still for a window of frames in which the page's pacing could have
    // moved it twice: the figures are those of the size it settled at. The page
    // is asked for its state once a second only (every frame would slow it).
    const windowFrames = 200;
    let ratio = state.drawing.pixelRatio;
    let from = state.frames;
    const until = Date.now() + 90_000;
    while (Date.now() < until) {
      await game.page.waitForTimeout(1000);
      state = await game.state();
      if (state.drawing.pixelRatio !== ratio) {
        ratio = state.drawing.pixelRatio;
        from = state.frames;
      } else if (state.frames - from >= windowFrames) break;
    }
    const frames = state.frames - from;
    assert.ok(frames >= windowFrames, `the pixel ratio did not settle: ${JSON.stringify(state.drawing)}`);
    const times = await game.page.evaluate(() => Module.frameTimes());
    const intervals = times.intervals.slice(-frames);
    const work = times.work.slice(-frames);
    const ms = (v) => v.toFixed(1);
    const size = `${viewport.width}x${viewport.height}@${pixelRatio}`;
    console.log(`browser frames: median ${ms(percentile(intervals, 0.5))} ms, p95 ${ms(percentile(intervals, 0.95))} ms ` +
      `at ${size}, drawn at ${state.drawing.pixelRatio.toFixed(2)}`);
    console.log(`browser frame work: median ${ms(percentile(work, 0.5))} ms, p95 ${ms(percentile(work, 0.95))} ms ` +
      `at ${size}; pixel ratio cap ${state.drawing.cap ?? "none"} of ${state.drawing.devicePixelRatio}`);
    await game.page.close();
    // Right after, at the same size: what the browser itself takes to show such a canvas.
    const floor = await emptyCanvasFrames(context, pixelRatio, windowFrames);
    console.log(`browser floor: median ${ms(percentile(floor, 0.5))} ms, p95 ${ms(percentile(floor, 0.95))} ms ` +
      `at ${size}: an empty canvas cleared each frame`);
    assert.equal(state.drawing.devicePixelRatio, pixelRatio);
    assert.ok(state.drawing.pixelRatio <= pixelRatio && state.drawing.pixelRatio >= 0.75);
    assert.ok(intervals.length >= windowFrames, `too few frames measured: ${intervals.length}`);
  } finally {
    await context.close();
  }
});
