// The browser build played as a phone: headless Chromium (Debian's, software GL) with touch and
// a device pixel ratio of 2.75, sideways (915x412) and upright (412x915). In each: the page
// loads, a tap on Play, on the first set and on its first level opens the level; a drag of the
// block rolls it and the move counter changes; the level is rolled to its goal by drags; after
// a reload the stars are still kept (read back from IndexedDB); offline, the page starts again
// from the service worker's copy. No console error, no request to another origin, no sprite
// packing at start (the packed atlas is taken as it is). Screenshots go to $TUMBRIX_WEB_SHOTS (default build/web/shots) and are checked
// to be neither blank nor missing the top bar.
//   node phone-test.mjs SITE_FOLDER
import { spawn } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, "../../build/web/site"));
const shots = resolve(process.env.TUMBRIX_WEB_SHOTS || join(here, "../../build/web/shots"));
mkdirSync(shots, { recursive: true });

// Where a player's finger goes, in CSS pixels, for each way of holding the phone: measured on
// the screens as they are laid out now. `block` is where the block stands before each roll of
// the first Beginner level (a straight row: four rolls to the right reach the goal); `counter`
// the box of the move counter in the top bar.
const holds = [
  {
    name: "sideways", width: 915, height: 412,
    play: [457, 313], firstSet: [457, 96], firstLevel: [200, 141],
    block: [[190, 233], [321, 233], [456, 233], [589, 233]], roll: [120, 0],
    counter: [420, 20, 80, 40],
  },
  {
    name: "upright", width: 412, height: 915,
    play: [206, 665], firstSet: [206, 279], firstLevel: [136, 158],
    // Upright the home view turns the row a quarter: the goal lies up the screen.
    block: [[206, 613], [206, 514], [206, 420], [206, 362]], roll: [0, -120],
    counter: [125, 25, 45, 40],
  },
];

// TUMBRIX_WEB_HOLDS=sideways (or upright) runs one; both by default.
const only = (process.env.TUMBRIX_WEB_HOLDS || "").split(",").filter(Boolean);
const chosen = holds.filter((h) => only.length === 0 || only.includes(h.name));

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok) failures++;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const server = spawn("python3", [join(here, "../../scripts/web-serve.py"), site], { stdio: ["ignore", "pipe", "inherit"] });
const origin = await new Promise((done, fail) => {
  server.stdout.once("data", (d) => done(String(d).trim().replace(/\/$/, "")));
  server.once("exit", () => fail(new Error("the server did not start")));
});
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: [...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []),
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"],
});

try {
  for (const hold of chosen) {
    const context = await browser.createBrowserContext();  // its own IndexedDB: a first visit
    const page = await context.newPage();
    await page.emulate({
      viewport: { width: hold.width, height: hold.height, deviceScaleFactor: 2.75, isMobile: true, hasTouch: true },
      userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36",
    });
    const lines = [], errors = [], outside = [];
    page.on("console", (m) => {
      lines.push(m.text());
      if (m.type() === "error") errors.push(m.text());
    });
    page.on("pageerror", (e) => errors.push(String(e)));
    page.on("request", (r) => { if (!r.url().startsWith(origin + "/") && !r.url().startsWith("data:")) outside.push(r.url()); });
    const waitForLine = async (text, ms = 20000) => {
      for (const end = Date.now() + ms; Date.now() < end; await sleep(100))
        if (lines.some((l) => l.includes(text))) return true;
      return false;
    };
    const shot = async (name) => {
      const png = await page.screenshot({ encoding: "base64" });
      writeFileSync(join(shots, `${hold.name}-${name}.png`), Buffer.from(png, "base64"));
      return png;
    };
    // Distinct colours in a region of a screenshot (CSS pixels), counted in the page itself.
    const colours = (png, [x, y, w, h]) => page.evaluate(async (png, x, y, w, h, ratio) => {
      const img = new Image();
      img.src = "data:image/png;base64," + png;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = Math.round(w * ratio); c.height = Math.round(h * ratio);
      const g = c.getContext("2d");
      g.drawImage(img, x * ratio, y * ratio, c.width, c.height, 0, 0, c.width, c.height);
      const d = g.getImageData(0, 0, c.width, c.height).data;
      const seen = new Set();
      for (let i = 0; i < d.length; i += 4) seen.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
      return { count: seen.size, pixels: Array.from(d.filter((_, i) => i % 16 === 0)) };
    }, png, x, y, w, h, 2.75);
    const tap = async ([x, y]) => { await page.touchscreen.tap(x, y); await sleep(900); };
    const drag = async ([x, y], [dx, dy]) => {
      await page.touchscreen.touchStart(x, y);
      for (let i = 1; i <= 6; i++) { await page.touchscreen.touchMove(x + (dx * i) / 6, y + (dy * i) / 6); await sleep(30); }
      await page.touchscreen.touchEnd();
      await sleep(1100);
    };
    const stars = () => page.evaluate(() => {
      try { return JSON.parse(Module.FS.readFile("/saves/prefs.json", { encoding: "utf8" })); } catch (e) { return {}; }
    }).then((prefs) => Object.entries(prefs).filter(([k, v]) => /Score-/.test(k) && v > 0));

    const started = Date.now();
    await page.goto(origin + "/", { waitUntil: "load" });
    check(await waitForLine("scene: MainMenu"), `${hold.name}: the main menu shows (${Date.now() - started} ms)`);
    console.log(`   ${lines.find((l) => l.includes("first frame drawn")) || "no first-frame line"}`);
    await sleep(1500);
    const menu = await shot("menu");
    check((await colours(menu, [0, 0, hold.width, hold.height])).count > 200, `${hold.name}: the menu is not blank`);
    await tap(hold.play);
    await shot("sets");
    await tap(hold.firstSet);
    await shot("levels");
    await tap(hold.firstLevel);
    check(await waitForLine("scene: GameScene"), `${hold.name}: a tap on the first level opens it`);
    await sleep(1500);
    const before = await shot("level");
    const bar = await colours(before, [0, 0, hold.width, 50]);
    check(bar.count > 20, `${hold.name}: the top bar is drawn inside the viewport`);
    await drag(hold.block[0], hold.roll);
    const after = await shot("rolled");
    const counterBefore = (await colours(before, hold.counter)).pixels;
    const counterAfter = (await colours(after, hold.counter)).pixels;
    check(counterBefore.some((v, i) => Math.abs(v - counterAfter[i]) > 40), `${hold.name}: a drag rolls the block and the move counter changes`);
    for (const at of hold.block.slice(1)) await drag(at, hold.roll);
    await sleep(2500);
    await shot("completed");
    const kept = await stars();
    check(kept.length > 0, `${hold.name}: rolling onto the goal completes the level and saves its stars ${JSON.stringify(kept)}`);
    await sleep(1500);  // the copy to IndexedDB runs in the background
    lines.length = 0;
    await page.reload({ waitUntil: "load" });
    check(await waitForLine("scene: MainMenu"), `${hold.name}: the page loads again`);
    const again = await stars();
    check(kept.length > 0 && JSON.stringify(again) === JSON.stringify(kept), `${hold.name}: after a reload the stars are kept ${JSON.stringify(again)}`);
    await sleep(1200);
    await tap(hold.play);
    const sets = await shot("sets-after-reload");
    // The browser's Back steps back a screen, as the on-screen back arrow does, and the page stays.
    await page.goBack({ timeout: 3000 }).catch(() => null);
    await sleep(1200);
    const backed = await shot("back-to-menu");
    const whole = [0, 0, hold.width, hold.height];
    const [a, b] = [(await colours(sets, whole)).pixels, (await colours(backed, whole)).pixels];
    const changed = a.filter((v, i) => Math.abs(v - b[i]) > 40).length / a.length;
    check(changed > 0.1 && page.url().startsWith(origin), `${hold.name}: the browser's Back steps back a screen and the page stays (${(changed * 100).toFixed(0)} % changed)`);
    check(errors.length === 0, `${hold.name}: no console error ${JSON.stringify(errors.slice(0, 3))}`);
    const packing = lines.filter((l) => l.includes("packing"));
    check(packing.length === 0, `${hold.name}: the packed atlas is taken as it is ${JSON.stringify(packing)}`);
    check(outside.length === 0, `${hold.name}: no request outside the page's origin ${JSON.stringify(outside.slice(0, 3))}`);
    // Installed, it starts without the network: the service worker holds every file.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.setOfflineMode(true);
    lines.length = 0;
    const served = [];
    const onResponse = (r) => { if (r.fromServiceWorker()) served.push(new URL(r.url()).pathname); };
    page.on("response", onResponse);
    await page.reload({ waitUntil: "load" });
    check(await waitForLine("scene: MainMenu"), `${hold.name}: with the network gone the page starts again`);
    page.off("response", onResponse);
    check(["/", "/tumbrix.wasm", "/tumbrix.data"].every((f) => served.includes(f)),
      `${hold.name}: the page, the game and its data came from the offline copy ${JSON.stringify(served)}`);
    await page.setOfflineMode(false);
    await context.close();
  }
} finally {
  await browser.close();
  server.kill();
}
console.log(`${failures === 0 ? "all passed" : `${failures} failed`}; screenshots in ${shots}`);
process.exit(failures === 0 ? 0 : 1);
