// Measures the phone's picture against the desktop's on every shipped level: each level's
// walkthrough recorded, and its frame 60 (the start screen) and its middle frame (in play)
// compared as the browser test compares them (also inside the strip where the desktop
// flashes its edges in place of a vibration). Prints one line a level and writes
// build/web-tests/levels-phone-vs-desktop.json. A measurement, not a test:
//   node tests/web/compare_levels.mjs [FIRST [LAST]]   (after a Release and a Web build)
import {mkdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {compare} from './compare.mjs';
import {record, startSite} from './page.mjs';
import {repo, requireWebBuild} from './web_build.mjs';

const {webDir, native, site} = requireWebBuild();
const out = join(repo, 'build/web-tests');
mkdirSync(out, {recursive: true});
const first = Number(process.argv[2] || 1), last = Number(process.argv[3] || 20);
const live = await startSite(site);
const report = {};
try {
  for (let level = first; level <= last; ++level) {
    const recording = record(webDir, level, join(out, `compare-Level${level}.recording`));
    await compare(live, native, out, report, level, recording, {start: 60, play: Math.floor(recording.endFrame / 2)});
    const figure = name => report[`Level${level}-${name}`];
    const pc = v => (100 * v).toFixed(2) + '%';
    const line = name => `${pc(figure(name).frameShare)} of the frame (${pc(figure(name).innerShare)} inside the edge flash), ` +
                         `${pc(figure(name).babyShare)} of the baby`;
    console.log(`Level${level}: start ${line('start')}; play ${line('play')}`);
  }
} finally {
  await live.browser.close();
  live.server.close();
  writeFileSync(join(out, 'levels-phone-vs-desktop.json'), JSON.stringify(report, null, 2) + '\n');
}
