// Every shipped walkthrough wins in the wasm build under node with the very line the
// native build prints: same frames, same final position to the printed precision.
// Usage: node --test node_walkthroughs_test.mjs  (SNEAKLING_NATIVE, SNEAKLING_WEB_DIR set)
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readdirSync} from 'node:fs';
import {join} from 'node:path';
import {describe, it} from 'node:test';
import {contentDir, requireWebBuild} from './web_build.mjs';

const {native, webDir} = requireWebBuild();
const walkthroughs = readdirSync(join(contentDir, 'walkthroughs')).filter(f => /^Level\d+\.json$/.test(f)).sort();

function outcome(command, args) {
  // Exit status 1 (lost) or 2 (timed out) still prints the line we compare.
  try {
    return execFileSync(command, args, {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']}).trim();
  } catch (e) {
    return (e.stdout || '').trim() || `exit ${e.status}`;
  }
}

describe('walkthroughs in wasm under node', () => {
  it('finds the shipped walkthroughs', () => assert.ok(walkthroughs.length > 0, `no walkthroughs in ${contentDir}`));
  for (const file of walkthroughs) {
    const level = file.match(/\d+/)[0];
    it(`${file} wins with the native outcome line`, () => {
      const args = ['--headless', '--level', level, '--walkthrough', join(contentDir, 'walkthroughs', file),
                    '--content', contentDir];
      const expected = outcome(native, args);
      const got = outcome('node', [join(webDir, 'sneakling-node.js'), ...args]);
      assert.match(expected, /^won /, `native: ${expected}`);
      assert.equal(got, expected);
    });
  }
});
