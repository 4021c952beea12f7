// The phone draws what the desktop draws: recordings of shipped walkthroughs played by the
// desktop executable in an offscreen window and by the page in headless Chromium at the
// same drawable size, compared pixel by pixel on chosen frames (the baby under a table, a
// freeze, the success screen) over the whole picture and over the baby's screen box.
// Pictures and figures go to build/web-tests/.
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';
import {describe, it} from 'node:test';
import {compare, findMoments, tolerance} from './compare.mjs';
import {record, siteForTests} from './page.mjs';
import {repo, requireWebBuild} from './web_build.mjs';

const {webDir, native, site} = requireWebBuild();
const out = join(repo, 'build/web-tests');
mkdirSync(out, {recursive: true});

const report = {};
const live = siteForTests(site, join(out, 'phone-vs-desktop.json'), report);

describe('the phone and the desktop draw the same frames', () => {
  // Level 1's walkthrough crawls under its table and wins; on level 2 a baby that waits at the
  // west end of the father's beat is seen and frozen.
  const cases = [
    {level: 1, moments: ['table', 'success']},
    {level: 2, moments: ['freeze'], walkthrough: join(repo, 'tests/fixtures/walkthroughs/Level2-seen.json')},
  ];
  it('level 1 under a table and on the success screen, level 2 in a freeze', async () => {
    const failures = [];
    for (const c of cases) {
      const recording = record(webDir, c.level, join(out, `compare-Level${c.level}.recording`), c.walkthrough);
      const marks = await findMoments(live, c.level, recording, c.moments);
      failures.push(...await compare(live, native, out, report, c.level, recording, marks));
    }
    assert.deepEqual(failures, [], `the phone's pictures differ from the desktop's (tolerance ${JSON.stringify(tolerance)})`);
  });
});
