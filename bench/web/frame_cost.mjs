// The game's CPU work per frame in wasm (node) against native, for every shipped
// walkthrough, from the frame profiler's steady-frame mean. Prints one line a level.
//   node bench/web/frame_cost.mjs [native executable] [web build dir]
import {execFileSync} from 'node:child_process';
import {readdirSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const native = process.argv[2] || join(repo, 'build/release/sneakling');
const web = process.argv[3] || join(repo, 'build/web');
const content = join(repo, 'content');

function meanUs(command, args) {
  const out = execFileSync(command, [...args, '--profile'], {encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe']});
  const m = /steady frames, mean ([\d.]+) us/.exec(out);
  if (!m) throw new Error(`no profile line from ${command}: ${out}`);
  return Number(m[1]);
}

console.log('level      native us/frame   wasm us/frame   wasm/native');
for (const file of readdirSync(join(content, 'walkthroughs')).filter(f => /^Level\d+\.json$/.test(f)).sort()) {
  const level = file.match(/\d+/)[0];
  const args = ['--headless', '--level', level, '--walkthrough', join(content, 'walkthroughs', file), '--content', content];
  // The best of three runs: the machine is shared.
  const best = f => Math.min(f(), f(), f());
  const n = best(() => meanUs(native, args));
  const w = best(() => meanUs('node', [join(web, 'sneakling-node.js'), ...args]));
  console.log(`Level${level.padEnd(6)} ${n.toFixed(1).padStart(14)} ${w.toFixed(1).padStart(15)} ${(w / n).toFixed(2).padStart(13)}`);
}
