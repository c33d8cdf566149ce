// The browser build played in Debian's Chromium as a phone: 844×390 CSS pixels in landscape at a
// device pixel ratio of 3, with touch. Real touches land where the automation driver says a
// button is drawn; the driver (window.stuntgameDrive) only reads the game, except where a test
// says otherwise. Run by tools/web/test.sh (`make web-test`), which serves build-web/ on the
// loopback address and sets STUNTGAME_WEB_URL.
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {after, before, test} from "node:test";

import puppeteer from "puppeteer-core";

const SITE = process.env.STUNTGAME_WEB_URL;
const IMAGES = process.env.STUNTGAME_WEB_IMAGES;  // where the screenshots go (docs/images)
const FIGURES = process.env.STUNTGAME_WEB_FIGURES;  // a JSON file of the measured figures
const NATIVE = process.env.STUNTGAME_NATIVE;  // the desktop build's executable
const REPLAYS = process.env.STUNTGAME_REPLAYS;  // tests/replays
const PHONE = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true};
const PHONE_AGENT = "Mozilla/5.0 (Linux; Android 14; Mobile) AppleWebKit/537.36 (KHTML, like Gecko) " +
  "Chrome/156.0.0.0 Mobile Safari/537.36";
// A desktop browser on a high-density screen: a mouse, no touch, three device pixels to a CSS pixel.
const DENSE_DESKTOP = {width: 640, height: 360, deviceScaleFactor: 3, isMobile: false, hasTouch: false};
const figures = {};

let browser;
let profile;

before(async () => {
  assert.ok(SITE, "STUNTGAME_WEB_URL names the served build");
  profile = fs.mkdtempSync(path.join(os.tmpdir(), "stuntgame-chromium-"));
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
      "--autoplay-policy=user-gesture-required"],
  });
});

after(async () => {
  await browser?.close();
  fs.rmSync(profile, {recursive: true, force: true});
  if (FIGURES) fs.writeFileSync(FIGURES, JSON.stringify(figures, null, 1) + "\n");
});

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One phone: a page of the browser (its own storage when `context` is a fresh one), the console
// errors it logged, and the game driven by touches.
class Phone {
  static async open(context, prepare, viewport = PHONE) {
    const page = await context.newPage();
    const phone = new Phone(page);
    if (viewport === PHONE) await page.emulate({userAgent: PHONE_AGENT, viewport: PHONE});
    else await page.setViewport(viewport);
    if (prepare) await page.evaluateOnNewDocument(prepare);
    await phone.load(() => page.goto(SITE));
    return phone;
  }

  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on("console", (message) => {
      if (message.type() === "error") this.errors.push(message.text());
    });
    page.on("pageerror", (error) => this.errors.push(String(error)));
  }

  // Loads the page and waits for the game's first frame; its time from the page's start, in ms.
  async load(navigate) {
    await navigate();
    await this.page.waitForFunction(() => window.stuntgameFirstFrameMs !== undefined, {timeout: 60000});
    return this.page.evaluate(() => window.stuntgameFirstFrameMs);
  }

  async drive(command) {
    const answer = await this.page.evaluate((line) => window.stuntgameDrive(line), command);
    return answer ? JSON.parse(answer) : null;
  }
  async get(what) { return (await this.drive("get " + what)).value; }

  // Where the named object is drawn, in the page's CSS pixels (the game's pixels start at the
  // bottom left of the canvas, which has the device's pixels).
  async centreOf(object) {
    const rect = await this.get("rect " + object);
    assert.ok(rect, object + " is not in the scene");
    return this.page.evaluate(([x, y, w, h]) => {
      const canvas = document.getElementById("canvas");
      const box = canvas.getBoundingClientRect();
      return {x: box.left + (x + w / 2) * box.width / canvas.width,
        y: box.top + (canvas.height - (y + h / 2)) * box.height / canvas.height};
    }, rect);
  }

  // Taps the object until `done` holds (the game may not take taps while a screen fades in).
  async tapUntil(object, done, what) { return this.pressUntil(object, done, what, (x, y) => this.page.touchscreen.tap(x, y)); }
  async clickUntil(object, done, what) { return this.pressUntil(object, done, what, (x, y) => this.page.mouse.click(x, y)); }

  async pressUntil(object, done, what, press) {
    for (let attempt = 0; attempt < 20; ++attempt) {
      const {x, y} = await this.centreOf(object);
      await press(x, y);
      for (let i = 0; i < 10; ++i) {
        if (await done()) return;
        await sleep(100);
      }
    }
    assert.fail("a press on " + object + " did not " + what);
  }

  // The offline ad's placeholder, when one is on the screen, closed by a tap as a player does.
  async closeAd() {
    const shown = async () => (await this.get("active Ad Placeholder Close")) === true;
    if (await shown()) await this.tapUntil("Ad Placeholder Close", async () => !(await shown()), "close the ad");
  }

  async until(condition, seconds, what) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (await condition()) return;
      await sleep(200);
    }
    assert.fail("waited " + seconds + " s for " + what);
  }

  // Animation frames of the page over `count` frames: the mean time of one, in ms.
  async frameMs(count) {
    return this.page.evaluate((n) => new Promise((resolve) => {
      let seen = 0;
      const start = performance.now();
      const next = () => (++seen === n ? resolve((performance.now() - start) / n) : requestAnimationFrame(next));
      requestAnimationFrame(next);
    }), count);
  }

  // The phone's screen as the player sees it, at CSS pixel size.
  async screenshot(name) {
    if (!IMAGES) return;
    const {width, height} = this.page.viewport();
    await this.page.screenshot({path: path.join(IMAGES, name), clip: {x: 0, y: 0, width, height, scale: 1 / 3}});
  }

  async storageNotes() { return this.page.evaluate(() => window.stuntgameStorageNotes || 0); }
  async writes() { return this.page.evaluate(() => window.stuntgameWrites || 0); }
}

let phone;  // the phone of the journey, on the browser's own profile (a first launch)

test("first launch to a finished bike level by touch, and the saved game after a reload", async () => {
  phone = await Phone.open(browser.defaultBrowserContext());
  figures.firstFrameMs = await phone.page.evaluate(() => window.stuntgameFirstFrameMs);
  assert.equal(await phone.get("scene"), "MainMenu");
  assert.equal(await phone.page.evaluate(() => window.stuntgameStorage()), "indexeddb");
  assert.equal((await phone.drive("pref get unlockstatus int 0")).value, 0, "a first launch");
  await sleep(2500);  // the splash fades out
  await phone.screenshot("web-menu.png");

  // Phone browsers keep sound suspended until the player touches the page (headless Chromium
  // does not, so it is suspended here as they do); the first tap also asks for fullscreen.
  const sound = () => phone.page.evaluate(() => AL.currentCtx.audioCtx.state);
  await phone.page.evaluate(() => AL.currentCtx.audioCtx.suspend());
  assert.equal(await sound(), "suspended");
  await phone.page.evaluate(() => {
    const ask = Element.prototype.requestFullscreen;
    Element.prototype.requestFullscreen = function (options) {
      window.fullscreenAsked = (window.fullscreenAsked || 0) + 1;
      return ask.call(this, options);
    };
  });

  await phone.tapUntil("Play", async () => (await phone.get("active Env02")) === true, "open the modes");
  assert.equal(await sound(), "running");
  assert.equal(await phone.page.evaluate(() => window.fullscreenAsked), 1);
  await phone.tapUntil("Env02", async () => (await phone.get("active Bike Level 1")) === true, "open the levels");
  await phone.tapUntil("Bike Level 1", async () => (await phone.get("active Loading")) === true, "start level 1");
  await phone.until(async () => (await phone.get("scene")) === "CarStuntGame", 30, "the level");
  await phone.until(async () => (await phone.get("static Motorcycle_Controller.isControllable")) === true, 30,
    "the bike to be ridden");

  await phone.closeAd();
  // GAS held by one finger until the level is done; meanwhile a second finger taps SHARE, whose
  // screenshot goes to the browser's share sheet (stood in for here, to see what it is given).
  await phone.page.evaluate(() => {
    navigator.canShare = (data) => data.files.length === 1;
    navigator.share = async (data) => {
      const bytes = new Uint8Array(await data.files[0].arrayBuffer());
      window.shared = {name: data.files[0].name, type: data.files[0].type, size: bytes.length,
        signature: Array.from(bytes.slice(1, 4), (b) => String.fromCharCode(b)).join(""), text: data.text};
    };
  });
  const gas = await phone.centreOf("throttle");
  const gasFinger = await phone.page.touchscreen.touchStart(gas.x, gas.y);
  await sleep(1500);
  await phone.screenshot("web-level.png");
  figures.bikeLevelFrameMs = await phone.frameMs(20);
  const share = await phone.centreOf("Share Button");
  await (await phone.page.touchscreen.touchStart(share.x, share.y)).end();
  await phone.until(async () => phone.page.evaluate(() => window.shared !== undefined), 20, "the share sheet");
  const shared = await phone.page.evaluate(() => window.shared);
  assert.equal(shared.type, "image/png");
  assert.equal(shared.signature, "PNG");
  assert.ok(shared.size > 10000 && /\.png$/.test(shared.name), JSON.stringify(shared));
  let outcome;
  await phone.until(async () => (outcome = await phone.get("outcome")).result !== "riding", 120, "the finish");
  await gasFinger.end();
  assert.equal(outcome.result, "finished", JSON.stringify(outcome));
  figures.bikeLevelOutcome = outcome;
  assert.equal((await phone.drive("pref get unlockstatus int 0")).value, 1, "level 2 opened");
  const coins = (await phone.drive("pref get TotalCoins int 0")).value;
  assert.ok(coins > 0, "the level's coins banked");
  await phone.until(async () => (await phone.get("active LevelComplete")) === true, 30, "the completion panel");
  await sleep(1000);
  await phone.closeAd();
  await phone.screenshot("web-complete.png");

  // Written through to IndexedDB within a second; a reload reads it back.
  const writes = await phone.writes();
  await phone.until(async () => (await phone.writes()) > writes || (await phone.writes()) > 0, 2, "a write");
  await sleep(1000);
  await phone.load(() => phone.page.reload());
  assert.equal((await phone.drive("pref get unlockstatus int 0")).value, 1);
  assert.equal((await phone.drive("pref get TotalCoins int 0")).value, coins);
  assert.deepEqual(phone.errors, [], "no console errors");
});

test("tilt from the browser's motion events reads as the desktop's accelerometer", async () => {
  // A phone held in landscape, tipped back 30 degrees: the push against gravity, in m/s².
  const push = {x: -9.80665 * 0.5, y: 0, z: 9.80665 * 0.866};
  await phone.page.evaluate((a) => window.dispatchEvent(new DeviceMotionEvent("devicemotion",
    {accelerationIncludingGravity: a})), push);
  await phone.until(async () => (await phone.get("tilt"))[0] > 0.4, 5, "the tilt");
  const tilt = await phone.get("tilt");
  // As SDL's readings are turned: g, the pull of gravity.
  [0.5, 0, -0.866].forEach((expected, i) => assert.ok(Math.abs(tilt[i] - expected) < 1e-4, JSON.stringify(tilt)));
  assert.deepEqual(phone.errors, []);
});

test("in portrait the page asks to turn the phone", async () => {
  await phone.page.setViewport({...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: false});
  const shown = () => phone.page.evaluate(() => getComputedStyle(document.getElementById("turn")).display);
  assert.equal(await shown(), "flex");
  if (IMAGES) await phone.page.screenshot({path: path.join(IMAGES, "web-portrait.png"),
    clip: {x: 0, y: 0, width: PHONE.height, height: PHONE.width, scale: 1 / 3}});
  await phone.page.setViewport(PHONE);
  assert.equal(await shown(), "none");
});

test("offline after the first visit: the service worker serves the game", async () => {
  await phone.page.evaluate(() => navigator.serviceWorker.ready);
  await phone.page.setOfflineMode(true);
  figures.offlineFirstFrameMs = await phone.load(() => phone.page.reload());
  assert.equal(await phone.get("scene"), "MainMenu");
  assert.equal((await phone.drive("pref get unlockstatus int 0")).value, 1, "the saved game is there offline too");
  await phone.page.setOfflineMode(false);
  assert.deepEqual(phone.errors, []);
});

test("storage the browser refuses: defaults, one message, the game plays", async () => {
  const context = await browser.createBrowserContext();
  const refused = await Phone.open(context, () => {
    Object.defineProperty(window, "indexedDB", {get() { throw new DOMException("denied", "SecurityError"); }});
  });
  assert.equal(await refused.page.evaluate(() => window.stuntgameStorage()), "refused");
  assert.equal(await refused.storageNotes(), 1);
  assert.match(await refused.page.$eval("#note", (note) => note.textContent), /progress is not kept/);
  assert.equal((await refused.drive("pref get unlockstatus int 0")).value, 0, "defaults");
  await refused.drive("pref set unlockstatus int 2");
  await refused.drive("pref flush");
  assert.equal((await refused.drive("pref get unlockstatus int 0")).value, 2, "kept for the visit");
  assert.equal(await refused.get("scene"), "MainMenu");
  assert.deepEqual(refused.errors, []);
  await context.close();
});

test("storage that fills up: one message, the game goes on", async () => {
  const context = await browser.createBrowserContext();
  const full = await Phone.open(context, () => {
    IDBObjectStore.prototype.put = function () { throw new DOMException("full", "QuotaExceededError"); };
  });
  for (const value of [3, 4]) {
    await full.drive(`pref set unlockstatus int ${value}`);
    await full.drive("pref flush");
    await sleep(1200);
  }
  assert.equal(await full.page.evaluate(() => window.stuntgameStorage()), "full");
  assert.equal(await full.storageNotes(), 1, "said once");
  assert.equal((await full.drive("pref get unlockstatus int 0")).value, 4);
  assert.deepEqual(full.errors, []);
  await context.close();
});

test("the mouse on a high-density desktop browser presses the button it points at", async () => {
  // SDL gives the mouse in CSS pixels and the game's are the canvas's device pixels.
  const context = await browser.createBrowserContext();
  const desktop = await Phone.open(context, null, DENSE_DESKTOP);
  assert.equal(await desktop.page.evaluate(() => document.getElementById("canvas").width), 3 * DENSE_DESKTOP.width);
  await desktop.clickUntil("Play", async () => (await desktop.get("active Env02")) === true, "open the modes");
  assert.deepEqual(desktop.errors, []);
  await context.close();
});

// Every reference replay played by both builds: each must end in the browser as on the desktop
// (outcome, time, coins), and the browser build must repeat itself to the last bit. Both builds
// use the game's own float trigonometry (platform/math/FloatMath.cpp), so the bodies' final poses
// should match bit for bit as well; how many do is measured into the figures.
test("every reference replay ends in the browser as on the desktop, and repeats there", async (t) => {
  assert.ok(NATIVE && REPLAYS, "STUNTGAME_NATIVE and STUNTGAME_REPLAYS name the desktop build and the replays");
  const files = fs.readdirSync(REPLAYS, {recursive: true}).filter((f) => f.endsWith(".replay")).sort();
  assert.ok(files.length > 0);
  const page = await browser.newPage();
  const errors = [];
  page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  await page.goto(SITE + "?replays");
  await page.waitForFunction(() => window.stuntgameReady === true, {timeout: 60000});
  const playInBrowser = async (full) => JSON.parse(await page.evaluate(
    (name, data) => window.stuntgameReplay(name, new Uint8Array(data)), path.basename(full),
    Array.from(fs.readFileSync(full))));
  const playOnDesktop = (full) => JSON.parse(execFileSync(NATIVE, ["--headless", "--replay", full, "--poses"],
    {env: {...process.env, ALSOFT_DRIVERS: "null"}, stdio: ["ignore", "pipe", "ignore"]}).toString().trim().split("\n").pop());
  const ending = (o) => JSON.stringify({outcome: o.outcome, time: o.time, coins: o.coins});
  const outcomesDiffer = [], posesDiffer = [];
  const start = Date.now();
  for (const file of files) {
    const full = path.join(REPLAYS, file);
    const web = await playInBrowser(full), desktop = playOnDesktop(full);
    assert.match(web.outcome, /^(finished|crashed|failed|unfinished)$/, file);
    if (ending(web) !== ending(desktop)) outcomesDiffer.push({file, web: ending(web), desktop: ending(desktop)});
    if (web.poses !== desktop.poses) posesDiffer.push(file);
  }
  const first = path.join(REPLAYS, files[0]);
  assert.deepEqual(await playInBrowser(first), await playInBrowser(first), "the browser build repeats a replay");
  figures.replays = {played: files.length, sameOutcome: files.length - outcomesDiffer.length,
    posesBitForBit: files.length - posesDiffer.length, seconds: (Date.now() - start) / 1000, outcomesDiffer,
    posesDiffer};
  t.diagnostic(`${figures.replays.sameOutcome}/${files.length} replays end as on the desktop, ` +
    `${figures.replays.posesBitForBit}/${files.length} with every body bit for bit`);
  assert.deepEqual(outcomesDiffer, [], "every replay ends as on the desktop");
  assert.deepEqual(errors, []);
  await page.close();
});
