// The browser build played in headless chromium, as a child on a tablet would play it: the main
// menu's first picture shows, the privacy question is answered by taps, Play leads to the level
// selection, level 1 starts and the autopilot drives it to its win popup, the stars are still
// there after the page is loaded again (IndexedDB), a finger held on Go moves the car, the tilt
// style steers with the device's orientation, and the game starts again with the server gone
// (the offline copy). Then it prints a report: the download sizes, the time to the first frame
// and the frame time of each scene beside the desktop's, and keeps screenshots in build/web/shots.
//
//   node browser-test.mjs            (scripts/web/test.sh builds the site and installs the package)
//
// Settings: PP_WEB_SITE (the built site, default build/web/site), PP_CHROMIUM (the browser; else
// chromium on the PATH), PP_WEB_TIME_SCALE (multiplies every wait, default 1), PP_WEB_DESKTOP=0
// (leave out the desktop's figures), PP_WEB_EXTRA (more of the address for every page, such as
// "&quality=fast"), PP_WEB_VERBOSE=1 (echo the game's console). Every wait is on something the game says or shows, with
// generous limits for a busy two-core machine; no step's verdict depends on the machine's speed.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const ROOT = path.resolve(HERE, '..', '..');
const SITE = path.resolve(process.env.PP_WEB_SITE || path.join(ROOT, 'build', 'web', 'site'));
const SHOTS = path.join(ROOT, 'build', 'web', 'shots');
const SCALE = Number(process.env.PP_WEB_TIME_SCALE || 1) || 1;
// More of the game's options for every page, as the address gives them (e.g. "&quality=fast").
const EXTRA = process.env.PP_WEB_EXTRA || '';
const WIDTH = 1280;
const HEIGHT = 720;

const SCENES = {
  menu: '0_MainMenu',
  selection: '1_LevelSelection',
  car: 'RC Car OI',
  heli: 'RC Heli OI',
  boat: 'Boat Racing',
};

class TestFailure extends Error {}

function fail(message) {
  throw new TestFailure(message);
}

function seconds(s) {
  return s * 1000 * SCALE;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// --- PNG: decoded here so "not blank" means real colours, not a file that exists ----------------
function decodePng(buffer) {
  const signature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
  if (!buffer.subarray(0, 8).equals(signature)) fail('the screenshot is not a PNG');
  let at = 8;
  let width = 0;
  let height = 0;
  let colourType = 0;
  let bitDepth = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      bitDepth = body[8];
      colourType = body[9];
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  const channels = { 2: 3, 6: 4 }[colourType];
  if (bitDepth !== 8 || !channels) fail(`the screenshot's PNG is of a kind this test does not read (depth ${bitDepth}, colour type ${colourType})`);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = value & 255;
    }
  }
  return { width, height, channels, pixels };
}

function crop(png, left, top, width, height) {
  const pixels = Buffer.alloc(width * height * png.channels);
  for (let y = 0; y < height; y++) {
    const from = ((top + y) * png.width + left) * png.channels;
    png.pixels.copy(pixels, y * width * png.channels, from, from + width * png.channels);
  }
  return { width, height, channels: png.channels, pixels };
}

// Colours told apart at 4 bits a channel: a blank or one-colour screen has one or two.
function colourCount(png) {
  const seen = new Set();
  for (let i = 0; i < png.pixels.length; i += png.channels * 7) {
    seen.add(((png.pixels[i] >> 4) << 8) | ((png.pixels[i + 1] >> 4) << 4) | (png.pixels[i + 2] >> 4));
  }
  return seen.size;
}

// --- The server and the browser --------------------------------------------------------------------
function startServer(port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(ROOT, 'scripts', 'web', 'serve.py'), '--port', String(port), SITE], {
      env: { ...process.env, PP_SERVE_QUIET: '1' },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let said = '';
    const timer = setTimeout(() => reject(new TestFailure('the server did not say its address within 20 s')), seconds(20));
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const m = /serving (http:\/\/127\.0\.0\.1:(\d+)\/)/.exec(said);
      if (m) {
        clearTimeout(timer);
        resolve({ process: server, url: m[1], port: Number(m[2]) });
      }
    });
    server.stderr.on('data', (chunk) => process.stderr.write(`serve.py: ${chunk}`));
    server.on('exit', (code) => {
      clearTimeout(timer);
      reject(new TestFailure(`the server stopped at once (exit ${code}): ${said.trim()}`));
    });
  });
}

function stopServer(server) {
  return new Promise((resolve) => {
    if (server.process.exitCode !== null) return resolve();
    server.process.removeAllListeners('exit');
    server.process.once('exit', () => resolve());
    server.process.kill('SIGTERM');
  });
}

function findChromium() {
  if (process.env.PP_CHROMIUM) return process.env.PP_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable']) {
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  fail('no chromium found on the PATH (install Debian\'s chromium, or set PP_CHROMIUM to a browser)');
}

async function launchBrowser(profile) {
  const args = [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    // This machine's network is closed: the browser asks nothing of the internet.
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--disable-quic',
    '--autoplay-policy=no-user-gesture-required',
    `--window-size=${WIDTH},${HEIGHT}`,
  ];
  // The browser's sandbox cannot start as root; a user's run keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args,
    userDataDir: profile,
    // A touch screen from the start: switching it on later loads the page again.
    defaultViewport: { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, hasTouch: true, isMobile: false },
    protocolTimeout: seconds(180),
  });
}

// --- The page: its console, the bridge, taps ---------------------------------------------------------
class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.errors = [];
    this.waiters = [];
    page.on('console', (message) => this.heard(message.text()));
    page.on('pageerror', (error) => {
      this.errors.push(String(error));
      this.heard(`page error: ${error}`);
    });
  }

  heard(text) {
    this.lines.push(text);
    if (process.env.PP_WEB_VERBOSE === '1') console.log(`  | ${text}`);
    for (const w of this.waiters.slice()) {
      if (w.pattern.test(text)) {
        this.waiters.splice(this.waiters.indexOf(w), 1);
        clearTimeout(w.timer);
        w.resolve(text);
      }
    }
  }

  // A mark in the console's lines: waitForLine looks only at what came after it.
  mark() {
    return this.lines.length;
  }

  waitForLine(pattern, what, limitSeconds, since = 0) {
    for (let i = since; i < this.lines.length; i++) if (pattern.test(this.lines[i])) return Promise.resolve(this.lines[i]);
    return new Promise((resolve, reject) => {
      const waiter = { pattern, resolve };
      waiter.timer = setTimeout(() => {
        this.waiters.splice(this.waiters.indexOf(waiter), 1);
        reject(new TestFailure(`${what}: the game did not say ${pattern} within ${limitSeconds * SCALE} s${this.tail()}`));
      }, seconds(limitSeconds));
      this.waiters.push(waiter);
    });
  }

  // Gives up every wait still pending (their limits would keep the test alive after its end).
  dropWaits() {
    for (const w of this.waiters) clearTimeout(w.timer);
    this.waiters = [];
  }

  tail() {
    const last = this.lines.slice(-12).join('\n    ');
    return last ? `; its last lines:\n    ${last}` : '; it said nothing';
  }

  async ask(question) {
    const answer = await this.page.evaluate((q) => {
      if (!window.Module || typeof window.Module.ppBridge !== 'function') return { error: 'the page bridge is not there yet' };
      return window.Module.ppBridge(q);
    }, question);
    return answer;
  }

  async until(check, what, limitSeconds) {
    const deadline = Date.now() + seconds(limitSeconds);
    let last;
    for (;;) {
      last = await check();
      if (last && last.ok) return last;
      if (Date.now() > deadline) fail(`${what} (within ${limitSeconds * SCALE} s; last: ${JSON.stringify(last && last.seen)})${this.tail()}`);
      await sleep(100);
    }
  }

  async scene() {
    const state = await this.ask({ what: 'state' });
    return state.scene;
  }

  async waitForScene(name, what, limitSeconds = 90) {
    await this.until(async () => {
      const scene = await this.scene();
      return { ok: scene === name, seen: scene };
    }, `${what}: the scene "${name}" did not open`, limitSeconds);
  }

  async shown(name) {
    return (await this.ask({ what: 'shown', name })).shown === true;
  }

  async waitShown(name, what, limitSeconds = 30, wanted = true) {
    await this.until(async () => {
      const shown = await this.shown(name);
      return { ok: shown === wanted, seen: shown };
    }, `${what}: "${name}" was ${wanted ? 'never shown' : 'still shown'}`, limitSeconds);
  }

  // A button's middle in the page's pixels, from the game's screen pixels.
  async centreOf(name, what) {
    const where = await this.page.evaluate((n) => {
      const answer = window.Module.ppBridge({ what: 'rect', name: n });
      const state = window.Module.ppBridge({ what: 'state' });
      if (!answer.found) return null;
      const canvas = document.getElementById('canvas').getBoundingClientRect();
      const sx = canvas.width / state.screen[0];
      const sy = canvas.height / state.screen[1];
      return { x: canvas.left + (answer.x + answer.w / 2) * sx, y: canvas.top + (answer.y + answer.h / 2) * sy };
    }, name);
    if (!where) fail(`${what}: no button "${name}" is on screen`);
    return where;
  }

  // A finger's tap on the button: where it is, as a child would put it. An advertisement over the
  // game is closed first, as a child does (a tap meant for the game would land on the ad).
  async tap(name, what) {
    if (name !== 'Close' && (await this.shown('Ad overlays/Close'))) {
      this.adsClosed = (this.adsClosed || 0) + 1;
      name = 'Close';
    }
    const at = await this.centreOf(name, what);
    await this.page.touchscreen.tap(at.x, at.y);
    return at;
  }

  async waitAndTap(name, what, limitSeconds = 30) {
    await this.waitShown(name, what, limitSeconds);
    // The menus fade in: a tap during the fade is taken by nothing, so tap until it lands.
    return this.tap(name, what);
  }

  async pose(name) {
    return this.ask({ what: 'pose', name });
  }

  async pref(key) {
    return (await this.ask({ what: 'pref', key })).value;
  }

  async text(name) {
    return (await this.ask({ what: 'text', name })).text;
  }

  async screenshot(file) {
    fs.mkdirSync(SHOTS, { recursive: true });
    const png = await this.page.screenshot({ type: 'png' });
    if (file) fs.writeFileSync(path.join(SHOTS, file), png);
    return decodePng(Buffer.from(png));
  }

  // Frame intervals while the scene runs: the game draws in the page's animation frames, so their
  // spacing is its frame time.
  async frameTimes(forSeconds) {
    return this.page.evaluate(
      (ms) =>
        new Promise((resolve) => {
          const stamps = [];
          const start = performance.now();
          const tick = (t) => {
            stamps.push(t);
            if (t - start < ms) requestAnimationFrame(tick);
            else resolve(stamps.slice(1).map((s, i) => s - stamps[i]));
          };
          requestAnimationFrame(tick);
        }),
      forSeconds * 1000
    );
  }
}

// --- Steps ----------------------------------------------------------------------------------------
const results = [];
async function step(name, body) {
  const started = Date.now();
  process.stdout.write(`- ${name} ... `);
  try {
    const note = await body();
    const took = ((Date.now() - started) / 1000).toFixed(1);
    console.log(`ok (${took} s)${note ? ': ' + note : ''}`);
    results.push({ name, ok: true });
  } catch (error) {
    console.log('FAILED');
    results.push({ name, ok: false });
    throw error;
  }
}

function median(values) {
  if (!values.length) return NaN;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function mb(bytes) {
  return (bytes / 1048576).toFixed(2);
}

function downloadSizes() {
  const rows = [];
  for (const name of ['pocket-pilots.wasm', 'pocket-pilots.data', 'pocket-pilots.js', 'page.js', 'index.html']) {
    const file = path.join(SITE, name);
    if (!fs.existsSync(file)) continue;
    const raw = fs.readFileSync(file);
    rows.push({ name, raw: raw.length, gzip: zlib.gzipSync(raw, { level: 9 }).length });
  }
  return rows;
}

// The desktop game's frames a second in a real window under Xvfb, for the same scene and size.
function desktopFps(scene, level) {
  const game = path.join(ROOT, 'build', 'dev', 'app', 'pocket-pilots');
  if (process.env.PP_WEB_DESKTOP === '0' || !fs.existsSync(game)) return null;
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'pp-desktop-'));
  try {
    const args = ['-a', '-s', `-screen 0 ${WIDTH}x${HEIGHT}x24`, game, '--scene', scene, '--seconds', '5', '--window', `${WIDTH}x${HEIGHT}`];
    if (level) args.push('--level', String(level));
    // A save of its own: the player's progress is not the benchmark's.
    const out = execFileSync('xvfb-run', args, {
      env: { ...process.env, XDG_DATA_HOME: home, XDG_CONFIG_HOME: home },
      encoding: 'utf8',
      timeout: 120000,
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    const m = /([\d.]+) frames per second/.exec(out);
    return m ? Number(m[1]) : null;
  } catch {
    return null;
  } finally {
    fs.rmSync(home, { recursive: true, force: true });
  }
}

async function openPage(browser, url, since) {
  const pages = await browser.pages();
  const page = pages.length ? pages[0] : await browser.newPage();
  const game = since || new GamePage(page);
  await page.setViewport({ width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, hasTouch: true, isMobile: false });
  return { page, game, url };
}

async function load(game, url, what) {
  const mark = game.mark();
  await game.page.goto(url, { waitUntil: 'domcontentloaded', timeout: seconds(60) });
  // The game's own refusal (a bad option, no WebGL) ends the wait at once.
  const said = await Promise.race([
    game.waitForLine(/^first frame presented$/, `${what}: the first picture`, 150, mark),
    game.waitForLine(/^pocket-pilots: /, what, 150, mark).catch(() => new Promise(() => {})),
  ]);
  game.dropWaits();
  if (said !== 'first frame presented') fail(`${what}: the game stopped: ${said}`);
  const firstFrame = await game.page.evaluate(() => window.ppPage.firstFrameAt);
  return firstFrame;
}

async function main() {
  if (!fs.existsSync(path.join(SITE, 'index.html'))) fail(`${SITE} has no index.html: build it first (scripts/web/build.sh)`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pp-browser-'));
  let server = await startServer();
  let browser = null;
  const report = { firstFrames: [], frames: [] };
  try {
    browser = await launchBrowser(profile);
    const { game } = await openPage(browser);
    const base = server.url;
    const query = '?verbose=1' + EXTRA;

    await step('the main menu shows its first picture', async () => {
      const firstFrame = await load(game, base + query, 'the first visit');
      report.firstFrames.push(firstFrame);
      await game.waitForScene(SCENES.menu, 'the main menu');
      const png = await game.screenshot('00-first-frame.png');
      const colours = colourCount(png);
      if (colours < 6) fail(`the first picture is blank: ${colours} colours`);
      const loading = await game.page.evaluate(() => ({
        progress: window.ppPage.progress,
        gone: document.getElementById('loading').classList.contains('done'),
      }));
      const moved = new Set(loading.progress).size;
      if (moved < 3 || Math.max(...loading.progress) < 100) fail(`the loading bar did not fill: it showed ${loading.progress.join(', ')} %`);
      if (!loading.gone) fail('the loading screen still covers the game after its first picture');
      return `${colours} colours, ${firstFrame.toFixed(0)} ms after the page started loading`;
    });

    await step('the privacy question is answered by taps', async () => {
      await game.waitShown('Policy', 'the privacy question', 60);
      await game.until(async () => {
        if (await game.shown('BtnAccept')) await game.tap('BtnAccept', 'the privacy question');
        const still = await game.shown('Policy');
        return { ok: !still, seen: still ? 'the question still shows' : 'gone' };
      }, 'a tap on the accept button did not answer the privacy question', 60);
      const stored = await game.pref('Policy');
      if (!stored) fail('the answer was not stored ("Policy" reads 0)');
      const png = await game.screenshot('01-main-menu.png');
      return `stored; the menu has ${colourCount(png)} colours`;
    });

    await step('Play opens the level selection', async () => {
      await game.until(async () => {
        if ((await game.scene()) === SCENES.menu && (await game.shown('BtnPlay'))) await game.tap('BtnPlay', 'the main menu');
        const scene = await game.scene();
        return { ok: scene === SCENES.selection, seen: scene };
      }, 'a tap on Play did not open the level selection', 90);
      await game.waitShown('Level1', 'the level selection', 30);
      await sleep(1500);
      await game.screenshot('02-level-selection.png');
    });

    const startLevel = async (level, scene) => {
      await game.until(async () => {
        if ((await game.scene()) !== SCENES.selection) return { ok: true };
        // Chosen (its ring shows), then Start; a locked level's note would say no.
        if (await game.shown(`L${level}C`)) fail(`level ${level} is locked`);
        if (await game.shown(`Level${level}/Outline`)) await game.tap('BtnStart', 'the level selection');
        else if (await game.shown(`Level${level}`)) await game.tap(`Level${level}`, 'the level selection');
        await sleep(400);
        return { ok: false, seen: await game.scene() };
      }, `level ${level} could not be started from the level selection`, 90);
      await game.waitForScene(scene, `level ${level}`, 90);
      await game.waitShown('Loading', `level ${level}'s loading panel`, 60, false);
    };

    let stars = 0;
    await step('level 1 starts and the autopilot drives it to its win popup', async () => {
      await startLevel(1, SCENES.car);
      await game.waitShown('Gas', 'the on-screen driving buttons', 30);
      await sleep(1000);
      const level = await game.screenshot('03-car-level-touch-controls.png');
      // The world between the buttons: a level drawn only as its buttons over black is no level.
      const world = colourCount(crop(level, 360, 160, 560, 320));
      if (world < 8) fail(`level 1's world is not drawn: ${world} colours between the buttons`);
      const mark = game.mark();
      const answer = await game.ask({ what: 'command', name: 'autopilot' });
      if (!answer.ok) fail(`the autopilot would not start: ${answer.error}`);
      const line = await game.waitForLine(/^level\s+1\s+(won|lost)/, 'the autopilot on level 1', 400, mark);
      if (!/won/.test(line)) fail(`the autopilot did not win level 1: ${line}`);
      stars = Number(/(\d) stars/.exec(line)?.[1] || 0);
      if (stars < 1) fail(`level 1 was won without stars: ${line}`);
      await game.waitShown('CompletePopup', 'the win popup', 30);
      await sleep(2500);
      // An advertisement may come up over the result: closed as a child would, once it lets them.
      await game.until(async () => {
        const ad = await game.shown('Ad overlays/Close');
        if (ad) await game.tap('Close', 'the advertisement');
        await sleep(ad ? 500 : 0);
        return { ok: !ad, seen: ad ? 'an advertisement' : 'none' };
      }, 'the advertisement over the result could not be closed', 60);
      await game.waitShown('CompletePopup', 'the win popup once the advertisement closed', 10);
      await sleep(500);
      await game.screenshot('04-level1-won.png');
      const stored = await game.pref('l1Star');
      if (stored !== stars) fail(`the popup's ${stars} stars were stored as ${stored}`);
      return line.replace(/\s+/g, ' ');
    });

    await step('the stars survive loading the page again', async () => {
      // The save reaches IndexedDB after the result is written: give it the moment a child would.
      await sleep(1500);
      const firstFrame = await load(game, base + query, 'the second visit');
      report.firstFrames.push(firstFrame);
      await game.waitForScene(SCENES.menu, 'the main menu again');
      const stored = await game.pref('l1Star');
      if (stored !== stars) fail(`level 1's stars read ${stored} after the page was loaded again, not ${stars}`);
      const total = await game.pref('TotalStars');
      if (total < stars) fail(`the star total reads ${total} after the page was loaded again`);
      if (await game.shown('Policy')) fail('the privacy question was asked again: its answer was not kept');
      await game.until(async () => {
        if ((await game.scene()) === SCENES.menu && (await game.shown('BtnPlay'))) await game.tap('BtnPlay', 'the main menu');
        const scene = await game.scene();
        return { ok: scene === SCENES.selection, seen: scene };
      }, 'Play did not open the level selection after the page was loaded again', 90);
      // The badge counts up to the total as the screen opens.
      const shownTotal = await game.until(async () => {
        const counter = await game.text('StarCounter');
        return { ok: Number(counter) === total, seen: counter };
      }, `the level selection's star badge never showed the ${total} stars the save holds`, 20);
      const counter = shownTotal.seen;
      return `${stars} stars on level 1, ${total} in all, shown as ${counter}`;
    });

    const holdGas = async (whileHeld, limitSeconds, what) => {
      const at = await game.centreOf('Gas', what);
      await game.page.touchscreen.touchStart(at.x, at.y);
      try {
        return await game.until(whileHeld, what, limitSeconds);
      } finally {
        await game.page.touchscreen.touchEnd();
      }
    };

    await step('a finger held on Go moves the car', async () => {
      await startLevel(1, SCENES.car);
      await game.waitShown('Gas', 'the on-screen Go button', 30);
      await sleep(1500);
      const before = await game.pose('PlayerCar');
      if (!before.found) fail('no car ("PlayerCar") in level 1');
      // Standing still without the finger: what moves it afterwards is the finger.
      await sleep(1000);
      const rest = await game.pose('PlayerCar');
      const drift = Math.hypot(rest.position[0] - before.position[0], rest.position[2] - before.position[2]);
      if (drift > 0.5) fail(`the car moved ${drift.toFixed(2)} m with no finger on Go`);
      const moved = await holdGas(async () => {
        const now = await game.pose('PlayerCar');
        const d = Math.hypot(now.position[0] - rest.position[0], now.position[2] - rest.position[2]);
        return { ok: d > 3, seen: `${d.toFixed(2)} m`, d };
      }, 30, 'the car did not move 3 m while a finger held Go');
      return `${moved.d.toFixed(1)} m`;
    });

    await step('tilting the device steers the car with the tilt style', async () => {
      await game.until(async () => {
        if (await game.shown('SettingsPopup')) {
          await game.tap('BtnTilt', 'the controls popup');
          await sleep(400);
          return { ok: !(await game.shown('SettingsPopup')), seen: 'popup' };
        }
        await game.tap('BtnSetting', 'the level');
        await sleep(600);
        return { ok: false, seen: 'no popup yet' };
      }, 'the tilt style could not be chosen under Controls', 60);
      if (await game.shown('Left')) fail('the steering buttons still show with the tilt style');
      const cdp = await game.page.createCDPSession();
      const turnWith = async (gamma) => {
        await cdp.send('DeviceOrientation.setDeviceOrientationOverride', { alpha: 0, beta: 0, gamma });
        const start = await game.pose('PlayerCar');
        const turned = await holdGas(async () => {
          const now = await game.pose('PlayerCar');
          const d = ((now.yaw - start.yaw + 540) % 360) - 180;
          return { ok: Math.abs(d) > 20, seen: `${d.toFixed(1)} degrees`, d };
        }, 40, `the car did not turn 20 degrees with the device tipped ${gamma} degrees`);
        return turned.d;
      };
      const right = await turnWith(35);
      const left = await turnWith(-35);
      await cdp.send('DeviceOrientation.clearDeviceOrientationOverride');
      await cdp.detach();
      // Yaw grows turning right.
      if (!(right > 0 && left < 0)) fail(`tipped right the car turned ${right.toFixed(1)} degrees, tipped left ${left.toFixed(1)}`);
      return `tipped right it turned ${right.toFixed(0)} degrees, tipped left ${left.toFixed(0)}`;
    });

    await step('the helicopter flies on its on-screen controls, with its radar', async () => {
      await game.until(async () => {
        const scene = await game.scene();
        if (scene === SCENES.selection) return { ok: true };
        if (scene === SCENES.menu) {
          if (await game.shown('BtnPlay')) await game.tap('BtnPlay', 'the main menu');
        } else if (await game.shown('PausePopup')) await game.tap('BtnPauseMenu', 'the pause popup');
        else if (await game.shown('BtnPause')) await game.tap('BtnPause', 'the level');
        await sleep(600);
        return { ok: false, seen: scene };
      }, 'the pause popup\'s menu button and Play did not lead back to the level selection', 90);
      await startLevel(2, SCENES.heli);
      await game.waitShown('MoveStick', 'the helicopter\'s on-screen stick (a touch screen starts on it)', 30);
      await sleep(2000);
      const png = await game.screenshot('05-heli-radar-touch-controls.png');
      return `${colourCount(png)} colours`;
    });

    await step('the canvas follows a resize, the pixel ratio and a phone held upright', async () => {
      const sizes = async () =>
        game.page.evaluate(() => {
          const c = document.getElementById('canvas');
          return {
            canvas: [c.width, c.height],
            game: window.Module.ppBridge({ what: 'state' }).screen,
            hint: getComputedStyle(document.getElementById('turn-phone')).display,
          };
        });
      // A tablet's window at twice the pixels: the picture keeps every one of them.
      await game.page.setViewport({ width: 1024, height: 600, deviceScaleFactor: 2, hasTouch: true, isMobile: false });
      const big = await game.until(async () => {
        const now = await sizes();
        const ok = now.canvas[0] === 2048 && now.canvas[1] === 1200 && now.game[0] === 2048 && now.game[1] === 1200;
        return { ok, seen: now };
      }, 'after a resize to 1024x600 at a pixel ratio of 2 the canvas and the game did not draw 2048x1200', 30);
      if (big.seen.hint !== 'none') fail('the "turn your phone" hint shows on a landscape window');
      // A phone held upright: the hint asks for it to be turned.
      await game.page.setViewport({ width: 390, height: 800, deviceScaleFactor: 2, hasTouch: true, isMobile: false });
      await game.until(async () => {
        const now = await sizes();
        return { ok: now.hint !== 'none', seen: now };
      }, 'a phone held upright is not asked to turn sideways', 30);
      await game.page.setViewport({ width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, hasTouch: true, isMobile: false });
      await game.until(async () => {
        const now = await sizes();
        return { ok: now.canvas[0] === WIDTH && now.game[0] === WIDTH && now.hint === 'none', seen: now };
      }, `back at ${WIDTH}x${HEIGHT} the canvas and the game did not follow`, 30);
    });

    await step('frame time per scene at 1280x720', async () => {
      const runs = [
        ['main menu', SCENES.menu, 0],
        ['level selection', SCENES.selection, 0],
        ['car, level 1', SCENES.car, 1],
        ['helicopter, level 2', SCENES.heli, 2],
        ['boat, level 3', SCENES.boat, 3],
      ];
      for (const [label, scene, level] of runs) {
        const url = `${base}?scene=${encodeURIComponent(scene)}${level ? '&level=' + level : ''}${EXTRA}`;
        await load(game, url, label);
        await game.waitForScene(scene, label);
        await sleep(3000);
        const times = await game.frameTimes(5);
        report.frames.push({ label, scene, level, browser: median(times), frames: times.length });
      }
    });

    await step('with the server gone the game starts from its offline copy', async () => {
      const ready = await game.page.evaluate(async () => {
        if (!('serviceWorker' in navigator)) return 'no service workers';
        const registration = await navigator.serviceWorker.getRegistration();
        if (!registration) return 'not registered';
        return 'registered';
      });
      if (ready !== 'registered') fail(`the offline copy was not set up: ${ready}`);
      await game.until(async () => {
        const complete = await game.page.evaluate(async () => {
          for (const name of await caches.keys()) {
            const cache = await caches.open(name);
            if (await cache.match(new URL('complete-build', location.href).href)) return name;
          }
          return null;
        });
        return { ok: !!complete, seen: complete };
      }, 'the offline copy never held a whole build', 120);
      await stopServer(server);
      server = null;
      await load(game, base + query, 'the offline visit');
      await game.waitForScene(SCENES.menu, 'the main menu offline');
      const png = await game.screenshot();
      if (colourCount(png) < 6) fail('the offline main menu is blank');
    });

    if (game.errors.length) fail(`the page reported errors:\n  ${game.errors.join('\n  ')}`);

    printReport(report);
  } finally {
    if (browser) await browser.close().catch(() => {});
    if (server) await stopServer(server);
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

function printReport(report) {
  console.log('\nDownload (what a first visit fetches):');
  console.log('  file                     raw MB   gzip MB');
  let raw = 0;
  let gz = 0;
  for (const row of downloadSizes()) {
    console.log(`  ${row.name.padEnd(22)} ${mb(row.raw).padStart(8)} ${mb(row.gzip).padStart(9)}`);
    if (/^pocket-pilots\./.test(row.name)) {
      raw += row.raw;
      gz += row.gzip;
    }
  }
  console.log(`  ${'wasm + data + js'.padEnd(22)} ${mb(raw).padStart(8)} ${mb(gz).padStart(9)}   (goal: at most 15 MB compressed: ${gz <= 15 * 1048576 ? 'met' : 'NOT met'})`);
  const [first, again] = report.firstFrames;
  console.log(`\nFirst frame after the page started loading: ${first.toFixed(0)} ms on the first visit, ${again ? again.toFixed(0) + ' ms on the next' : 'n/a'} (goal: at most 3000 ms: ${first <= 3000 ? 'met' : 'NOT met'})`);
  console.log('\nFrame time at 1280x720 (median; browser: headless chromium, WebGL2 on its software renderer;');
  console.log('desktop: the game\'s own window under xvfb-run, --seconds 5, its printed frames per second):');
  console.log('  scene                    browser ms   browser fps   desktop ms   desktop fps');
  for (const row of report.frames) {
    const fps = desktopFps(row.scene, row.level);
    const desktop = fps ? `${(1000 / fps).toFixed(1).padStart(10)}   ${fps.toFixed(1).padStart(11)}` : '       n/a           n/a';
    console.log(`  ${row.label.padEnd(22)} ${row.browser.toFixed(1).padStart(12)}   ${(1000 / row.browser).toFixed(1).padStart(11)}   ${desktop}`);
  }
  console.log(`\nScreenshots: ${SHOTS}`);
}

main().then(
  () => {
    console.log(`\nbrowser test: all ${results.length} steps passed`);
  },
  (error) => {
    console.error(`\nbrowser test FAILED: ${error instanceof TestFailure ? error.message : error.stack || error}`);
    process.exitCode = 1;
  }
);
