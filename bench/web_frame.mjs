// The browser build's frame on the main thread, as a phone held sideways sees it (915x412 CSS
// pixels, device pixel ratio 2.75, so a 1830x824 canvas): headless Chromium (Debian's, SwiftShader),
// the benchmark page (build/web/bench-site, `cmake --build --preset web --target tumbrix-bench`),
// which keeps each frame's main-thread time and heap allocations. Prints the median and 90th
// percentile time and the allocations per frame of the play scene at rest, while its route is
// rolled by the scripted player's touches (--autoplay), and while the page's own touches roll it. Runs on demand; nothing here is a test.
//   node bench/web_frame.mjs [BENCH_SITE]
import { spawn } from "node:child_process";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const { default: puppeteer } = await import(join(here, "../tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js"));
const site = resolve(process.argv[2] || join(here, "../build/web/bench-site"));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const server = spawn("python3", [join(here, "../scripts/web-serve.py"), site], { stdio: ["ignore", "pipe", "inherit"] });
const origin = await new Promise((done) => server.stdout.once("data", (d) => done(String(d).trim())));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true,
  args: [...(process.getuid() === 0 ? ["--no-sandbox"] : []), "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"],
});
const quantile = (values, q) => { const v = [...values].sort((a, b) => a - b); return v[Math.min(v.length - 1, Math.floor(q * v.length))]; };

// The first Beginner level is a straight row: four drags to the right, each from where the
// block then stands (CSS pixels, sideways), roll it onto the goal.
const drags = [[190, 233], [321, 233], [456, 233], [589, 233]];

async function run(name, args, settleMs, sampleMs, play) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: { width: 915, height: 412, deviceScaleFactor: 2.75, isMobile: true, hasTouch: true },
    userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
  await page.goto(`${origin}?args=${encodeURIComponent(args)}`, { waitUntil: "load" });
  await sleep(settleMs);
  const from = await page.evaluate(() => Module.tumbrixProbe.count);
  if (play) await play(page);
  await sleep(sampleMs);
  const probe = await page.evaluate((from) => {
    const p = Module.tumbrixProbe, out = { ms: [], allocations: [] };
    for (let i = Math.max(from, p.count - 1024); i < p.count; i++) { out.ms.push(p.ms[i % 1024]); out.allocations.push(p.allocations[i % 1024]); }
    return out;
  }, from);
  const allocating = probe.allocations.filter((a) => a > 0).length;
  console.log(`${name}: ${probe.ms.length} frames, main thread median ${quantile(probe.ms, 0.5).toFixed(2)} ms, ` +
    `p90 ${quantile(probe.ms, 0.9).toFixed(2)} ms; allocations per frame median ${quantile(probe.allocations, 0.5)}, ` +
    `max ${Math.max(...probe.allocations)}, ${allocating} frames allocating`);
  await context.close();
}

try {
  await run("play scene at rest", "--set Easy --level 1", 5000, 5000);
  await run("play scene rolling its route by touch", "--set Easy --level 1 --autoplay --touch", 4000, 5000);
  await run("play scene rolled by the page's own touches (four drags)", "--set Before --level 0", 4000, 500, async (page) => {
    for (const [x, y] of drags) {
      await page.touchscreen.touchStart(x, y);
      for (let i = 1; i <= 6; i++) { await page.touchscreen.touchMove(x + 20 * i, y); await sleep(30); }
      await page.touchscreen.touchEnd();
      await sleep(1100);
    }
  });
} finally {
  await browser.close();
  server.kill();
}
