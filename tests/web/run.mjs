// The web build in Debian's chromium, headless with its software WebGL 2,
// served from 127.0.0.1 and seen through a phone's landscape viewport with
// touch. Two parts:
//   phone:     a first launch taps the welcome claim, reaches the menu, plays
//              into a run, drags the throttle with a finger and sees the train
//              move, pauses; then reloads and finds the coins still there.
//   scenarios: a chosen set of tests/e2e files run in the page (?scenario=)
//              and must end as they do in the desktop build.
// The game is asked what it shows through kovalane.probe (WebProbe.cpp), by
// the scenario files' names for objects and values.
//
// node tests/web/run.mjs --build build-web --desktop build/kovalane
//        [--screenshots DIR] [--phone-only]
//        [--bench]   only the frame-time figures of the menu, no tests

import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
const buildDir = path.resolve(option("--build", path.join(root, "build-web")));
const desktop = path.resolve(option("--desktop", path.join(root, "build", "kovalane")));
const screenshots = option("--screenshots", "");
const benchFrames = process.argv.includes("--bench") ? 900 : 0;

// The scenarios run in the browser: the first launch, driving, the pause
// pop-ups, the profile's first start, coin counters, and a run's events.
const scenarios = [
  "frontend/first_launch_to_menu.json",
  "frontend/endless_menu_to_run.json",
  "drive/throttle_brake_reverse.json",
  "popups/pause_exit_buttons.json",
  "profile/first_start.json",
  "hud/coin_balance_shown.json",
  "events/horn_and_signal_coins.json",
];

// A phone held sideways: 844x390 points at three pixels a point.
const phone = {
  viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
  userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36",
};

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
  return ok;
}

const sleep = ms => new Promise(r => setTimeout(r, ms));

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(root, "engine/app/platform/web/serve.py"),
      "--root", buildDir, "--host", "127.0.0.1", "--port", "0", "--quiet"], { stdio: ["ignore", "pipe", "inherit"] });
    let text = "";
    server.stdout.on("data", chunk => {
      text += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) resolve({ server, base: `http://127.0.0.1:${m[1]}` });
    });
    server.on("exit", code => reject(new Error("the server ended with " + code)));
  });
}

// One page of the game, its console kept.
async function open(browser, url) {
  const page = await browser.newPage();
  await page.emulate(phone);
  const lines = [];
  page.on("console", m => lines.push(m.text()));
  page.on("pageerror", e => lines.push("[pageerror] " + e.message));
  await page.goto(url);
  return { page, lines };
}

async function probe(page, request) {
  return page.evaluate(r => window.kovalane.probe(r), request);
}

// Polls until the game's value passes the test; the last answer either way.
async function until(page, request, test, seconds, what) {
  const end = Date.now() + seconds * 1000;
  let answer;
  for (;;) {
    answer = await probe(page, request).catch(e => ({ error: String(e) }));
    if (!answer.error && test(answer.value)) return check(true, what);
    if (Date.now() > end) {
      check(false, `${what} (last: ${JSON.stringify(answer)})`);
      return false;
    }
    await sleep(100);
  }
}

// Where an element is, in the page's CSS pixels from the top left.
async function centreOf(page, objectPath) {
  const answer = await probe(page, "rect " + objectPath);
  if (answer.error) throw new Error(objectPath + ": " + answer.error);
  const [x, y, w, h] = answer;
  const { height, ratio } = await page.evaluate(() => ({
    height: document.getElementById("canvas").height,
    ratio: document.getElementById("canvas").height / document.getElementById("canvas").clientHeight,
  }));
  return { x: (x + w / 2) / ratio, y: (height - (y + h / 2)) / ratio, w: w / ratio, h: h / ratio };
}

async function tap(page, objectPath) {
  const c = await centreOf(page, objectPath);
  await page.touchscreen.tap(c.x, c.y);
  await sleep(150);
}

// Taps until the game shows it took the tap: an element may still be sliding
// or fading in when it first has a place on the screen, and takes no touch then.
async function tapUntil(page, objectPath, request, test, what) {
  for (let attempt = 1; attempt <= 5; attempt++) {
    const c = await centreOf(page, objectPath).catch(() => null);
    if (c) await page.touchscreen.tap(c.x, c.y);
    const end = Date.now() + 2500;
    while (Date.now() < end) {
      const answer = await probe(page, request).catch(() => ({ error: "no answer" }));
      if (!answer.error && test(answer.value)) return check(true, `${what} (tap ${attempt})`);
      await sleep(100);
    }
  }
  const answer = await probe(page, request).catch(e => ({ error: String(e) }));
  return check(false, `${what} (last: ${JSON.stringify(answer)})`);
}

// A finger on the throttle slider's foot, moved up to its top. It stays
// down unless `lift`; the finger is returned to be lifted later.
async function dragThrottle(page, lift) {
  const slider = await centreOf(page, "Accelerometer");
  const foot = slider.y + slider.h * 0.45, top = slider.y - slider.h * 0.6;
  const finger = await page.touchscreen.touchStart(slider.x, foot);
  for (let i = 1; i <= 10; i++) {
    await finger.move(slider.x, foot + (top - foot) * i / 10);
    await sleep(30);
  }
  if (lift) await finger.end();
  return finger;
}

// An advert may cover the run (the simulated service shows interstitials):
// the player closes it with its X, top right, once it offers one.
async function closeAdverts(page) {
  for (let i = 0; i < 8; i++) {
    const showing = await probe(page, "read Adverts.showing");
    if (showing.error || showing.value !== true) return;
    await sleep(1200);
    const { w, h, ratio } = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { w: c.width, h: c.height, ratio: c.height / c.clientHeight };
    });
    const side = Math.max(48, 0.07 * Math.min(w, h));
    await page.touchscreen.tap((w - side * 0.9) / ratio, (side * 0.9) / ratio);
    console.log("   closed an advert");
  }
}

// The page as hidden or shown again, as switching apps makes it.
async function setHidden(page, hidden) {
  await page.evaluate(h => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

async function waitForFirstFrame(page) {
  await page.waitForFunction("window.kovalane && window.kovalane.firstFrameMs > 0", { timeout: 120000 });
  return page.evaluate(() => window.kovalane.firstFrameMs);
}

async function phoneRun(browser, base) {
  console.log("== the phone: first launch, a run, the kept profile");
  const { page, lines } = await open(browser, base + "/");
  const firstFrame = await waitForFirstFrame(page);
  console.log(`   first frame drawn ${firstFrame.toFixed(0)} ms after the page began loading`);
  check(await page.evaluate(() => document.getElementById("loading").style.display === "none"),
    "the loading bar is gone once the game draws");
  const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  check(canvas[0] === 844 * 3 && canvas[1] === 390 * 3, `the canvas has the device's pixels (${canvas.join("x")})`);

  await until(page, "rect LaunchCanvas/Welcomepopup/Claim", () => true, 20, "the welcome pop-up shows its claim");
  await tapUntil(page, "LaunchCanvas/Welcomepopup/Claim", "pref totalCoins", v => v === 1000,
    "a tap on the claim pays 1000 coins into the profile");
  await until(page, "scene", v => v === "GameUI", 20, "the menu is reached");
  await until(page, "read MenuCanvas/MainPage/CoinBadge/Coins:Text.text", v => v === "1000", 5, "the menu shows the coins");
  await sleep(1500);
  if (screenshots) await page.screenshot({ path: path.join(screenshots, "web-phone-menu.png") });

  // Into a run: play, the levels, the first level, the garage's play. A
  // first play ever is the tutorial, which hands the throttle over after its
  // first lessons.
  await tapUntil(page, "MenuCanvas/MainPage/BTN_PLAY", "read UIHandler.currentPage", v => v === 3,
    "play opens the mode page");
  await tapUntil(page, "MenuCanvas/ModePage/Career/BTN_Levels", "rect MenuCanvas/LevelPage/LevelScroll/LevelContent/Level1",
    () => true, "the levels' play opens the level list");
  await tapUntil(page, "MenuCanvas/LevelPage/LevelScroll/LevelContent/Level1", "scene", v => v === "TrainSelectionPage",
    "the first level opens the garage");
  await until(page, "rect BTN_PLAY", () => true, 10, "the garage offers its play button");
  await tapUntil(page, "BTN_PLAY", "read global.sSceneToBeLoaded", v => v === "TutorialMode",
    "a first play leads to the tutorial");
  await until(page, "scene", v => v === "TutorialMode", 20, "the tutorial's run is loaded");
  await until(page, "read global.mGameState", v => v === "GamePlay", 20, "the run is under way");
  await until(page, "read global.mInsState", v => v === "CameraButton", 5, "the first lesson is the camera button");
  await tapUntil(page, "View", "read global.mInsSubState", v => v === "CameraDriverMode",
    "a tap on the view button changes the view");
  await tapUntil(page, "View", "read global.mInsState", v => v === "TimeForLevels", "a second tap changes it again");
  for (const state of ["SpeedLimit", "Speed", "XpPoints", "Accelration"])
    await tapUntil(page, "InsOkButton", "read global.mInsState", v => v === state, `OK moves the lessons on to ${state}`);

  // The throttle lesson: a finger drags the slider from its foot to its top.
  await dragThrottle(page, true);
  await until(page, "read global.mInsState", v => v === "Break", 5, "the throttle lesson sees the slider dragged up");
  // The brake lesson: a finger held on the brake, then let go.
  {
    const halt = await centreOf(page, "Halt");
    const finger = await page.touchscreen.touchStart(halt.x, halt.y);
    await sleep(400);
    await finger.end();
  }
  await until(page, "read global.mInsState", v => v === "Horn", 5, "holding the brake ends its lesson");
  await tapUntil(page, "InsOkButton", "read GamePlayManager.isTutorialCompletePopUpShow", v => v === true,
    "the last lesson's OK completes the tutorial");
  await tapUntil(page, "TutorialComplete/Panel/Continue", "scene", v => v !== "TutorialMode",
    "continue leaves the tutorial");
  await until(page, "scene", v => v === "Game_levels", 20, "the first level's run is loaded");
  await until(page, "read global.mGameState", v => v === "GamePlay", 20, "the level's run is under way");

  // Two fingers at once: one holds the throttle up while the other sounds the horn.
  await closeAdverts(page);
  let throttle;
  for (let attempt = 1; attempt <= 3; attempt++) {
    throttle = await dragThrottle(page, false);
    const value = (await probe(page, "read Accelerometer:Slider.value")).value;
    if (value > 0.8) break;
    await throttle.end();  // a card or a fade took the finger: lift it and try again
    await closeAdverts(page);
    await sleep(500);
  }
  await until(page, "read Accelerometer:Slider.value", v => v > 0.8, 2, "a finger drags the throttle to its top");
  const horn = await centreOf(page, "Horn");
  const second = await page.touchscreen.touchStart(horn.x, horn.y);
  await until(page, "read HornCheckScript.isHornClick", v => v === true, 5,
    "a second finger sounds the horn while the first holds the throttle");
  await second.end();
  await until(page, "read TrainMovementScript.m_fTrainSpeed", v => v > 2, 30,
    "the train moves with the throttle held up");
  await throttle.end();
  const distance = await probe(page, "read GamePlayManager.InGameDistance");
  check(!distance.error && distance.value > 0, `the train has covered ground (${JSON.stringify(distance)})`);
  if (screenshots) await page.screenshot({ path: path.join(screenshots, "web-phone-run.png") });

  // The page hidden (another app, a locked phone) pauses the run.
  await setHidden(page, true);
  await sleep(500);
  check(lines.some(l => l.includes("game paused")), "hiding the page pauses the game");
  await setHidden(page, false);
  await until(page, "read global.mGameState", v => v === "Pause" || v === "Station", 5,
    "coming back finds the run's pause open");
  for (let i = 0; i < 20 && !lines.some(l => l.includes("game resumed")); i++) await sleep(100);
  check(lines.some(l => l.includes("game resumed")), "showing the page again resumes the game");
  await until(page, "read global.mGameState", v => v === "Pause", 5, "the pause settles");
  const stillAt = (await probe(page, "read GamePlayManager.InGameDistance")).value;
  await sleep(1000);
  await until(page, "read GamePlayManager.InGameDistance", v => v === stillAt, 1, "the train stands still under the pause");

  const coins = (await probe(page, "pref totalCoins")).value;
  check(lines.some(l => /^\[info\] \[Boot\] scene 'Boot' loaded$/.test(l)), "the console has the log's own lines");
  check(!lines.some(l => l.startsWith("[pageerror]") || l.startsWith("[error]")),
    "no errors in the console" + lines.filter(l => l.startsWith("[pageerror]") || l.startsWith("[error]")).map(l => "\n     " + l).join(""));

  // A second visit: the profile came back from IndexedDB.
  await sleep(1000);  // the last copy to IndexedDB settles
  lines.length = 0;
  await page.reload();
  await waitForFirstFrame(page);
  await until(page, "pref totalCoins", v => v === coins, 10, `the reloaded page has the ${coins} coins`);
  await until(page, "rect LaunchCanvas/Welcomebackpoup/ClaimBack", () => true, 20, "a later launch welcomes the player back");
  await tapUntil(page, "LaunchCanvas/Welcomebackpoup/ClaimBack", "pref totalCoins", v => v === coins + 1500,
    "its claim adds 1500 coins to the kept ones");
  await until(page, "scene", v => v === "GameUI", 30, "the second launch reaches the menu");
  await until(page, "read MenuCanvas/MainPage/CoinBadge/Coins:Text.text", v => v === String(coins + 1500), 5,
    "the menu shows the kept coins and the new ones");
  await page.close();
}

// A browser that keeps nothing for the page (storage turned off, some private
// windows): the game plays on with its profile in memory and says so once.
// The same page checks that a store link opens a new tab.
async function noStorage(browser, base) {
  console.log("== a browser that keeps no profile");
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate(phone);
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, "indexedDB", { configurable: true, get: () => undefined });
    // Store links are noted, never followed: a test contacts nothing outside this machine.
    window.opened = [];
    window.open = (url, target) => { window.opened.push([String(url), String(target)]); return null; };
  });
  const lines = [];
  page.on("console", m => lines.push(m.text()));
  await page.goto(base + "/");
  await waitForFirstFrame(page);
  await until(page, "rect LaunchCanvas/Welcomepopup/Claim", () => true, 20, "the game starts all the same");
  await tapUntil(page, "LaunchCanvas/Welcomepopup/Claim", "pref totalCoins", v => v === 1000,
    "the claim's coins are kept in memory");
  await until(page, "scene", v => v === "GameUI", 20, "the menu is reached");
  await sleep(1500);
  for (let attempt = 0; attempt < 5 && !(await page.evaluate(() => window.opened.length)); attempt++) {
    const c = await centreOf(page, "MenuCanvas/MainPage/BTN_MORE_GAMES");
    await page.touchscreen.tap(c.x, c.y);
    for (let i = 0; i < 20 && !(await page.evaluate(() => window.opened.length)); i++) await sleep(100);
  }
  const opened = await page.evaluate(() => window.opened);
  check(opened.length === 1 && /^https?:\/\//.test(opened[0][0]) && opened[0][1] === "_blank",
    `more games opens the maker's page in a new tab (${JSON.stringify(opened)})`);
  const told = lines.filter(l => l.startsWith("[error]") && l.includes("Progress cannot be saved"));
  check(told.length === 1, `the player is told once that progress cannot be saved: ${told.join(" / ")}`);
  await context.close();
}

// One scenario file in the page: its result line from the console.
async function browserScenario(browser, base, file) {
  const { page, lines } = await open(browser, `${base}/?scenario=${encodeURIComponent(file)}`);
  const end = Date.now() + 180000;
  let result;
  while (!(result = lines.find(l => /^(PASS|FAIL|MALFORMED|ERROR)\b/.test(l))) && Date.now() < end) await sleep(200);
  await page.close();
  return result ? result.replace("/e2e/", "tests/e2e/") : "no result line within 180 s: " + lines.slice(-5).join(" | ");
}

function desktopScenario(file) {
  let out;
  try {
    out = execFileSync(desktop, ["--scenario", path.join("tests/e2e", file)], { cwd: root, encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
  } catch (e) {
    out = e.stdout || "";
  }
  return out.split("\n").find(l => /^(PASS|FAIL|MALFORMED|ERROR)\b/.test(l)) || "no result line";
}

async function scenarioRuns(browser, base) {
  console.log("== scenarios in the browser beside the desktop build");
  for (const file of scenarios) {
    const web = await browserScenario(browser, base, file);
    const desk = desktopScenario(file);
    check(web === desk && web.startsWith("PASS"), `${file}\n     web:     ${web}\n     desktop: ${desk}`);
  }
}

// Frame times of an endless run in the headless browser (a figure, not a
// test): the game's own bench lines (time inside the frame's callback; WebGL
// draws after it returns) and the spacing of the animation frames, which is
// what the player sees.
async function bench(browser, base) {
  const scene = option("--scene", "FreeMode-Unlimited");
  const { page, lines } = await open(browser, `${base}/?bench-frames=${benchFrames}&scene=${scene}&no-ads`);
  await waitForFirstFrame(page);
  await sleep(2000);  // the first uploads and compiles settle
  const gaps = await page.evaluate(n => new Promise(done => {
    const out = [];
    let last = 0;
    function frame(t) {
      if (last) out.push(t - last);
      last = t;
      if (out.length < n) requestAnimationFrame(frame); else done(out);
    }
    requestAnimationFrame(frame);
  }), 300);
  const sorted = gaps.slice().sort((a, b) => a - b);
  const at = q => sorted[Math.min(sorted.length - 1, Math.floor(q / 100 * sorted.length))];
  const end = Date.now() + 300000;
  while (!lines.some(l => l.startsWith("bench: frame time")) && Date.now() < end) await sleep(500);
  for (const l of lines) if (l.startsWith("bench:") || l.includes("first frame")) console.log("   " + l);
  console.log(`   animation frames: ${gaps.length}, spacing p50 ${at(50).toFixed(1)} ms, p99 ${at(99).toFixed(1)} ms`);
  const firstFrame = await page.evaluate(() => window.kovalane.firstFrameMs);
  console.log(`   first drawn frame ${firstFrame.toFixed(0)} ms after the page began loading`);
  await page.close();
}

const profileDir = mkdtempSync(path.join(tmpdir(), "kovalane-web-test-"));
let server;
let browser;
try {
  if (screenshots) mkdirSync(screenshots, { recursive: true });
  const started = await startServer();
  server = started.server;
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
    "--no-first-run", "--no-default-browser-check", "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
    "--disable-dev-shm-usage"];  // containers often have a small /dev/shm
  // The sandbox needs user namespaces a root process does not get; as anyone else it stays on.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await puppeteer.launch({
    executablePath: process.env.KOVALANE_CHROMIUM || "/usr/bin/chromium",
    headless: true, userDataDir: profileDir, args,
  });
  if (benchFrames) {
    await bench(browser, started.base);  // the figures alone, no tests
  } else {
    await phoneRun(browser, started.base);
    await noStorage(browser, started.base);
    if (!process.argv.includes("--phone-only")) await scenarioRuns(browser, started.base);
  }
} catch (e) {
  check(false, "the browser test ran to its end: " + (e && e.stack || e));
} finally {
  if (browser) await browser.close().catch(() => {});
  if (server) server.kill();
  rmSync(profileDir, { recursive: true, force: true });
}
console.log(failures ? `${failures} failed` : "all passed");
process.exit(failures ? 1 : 0);
