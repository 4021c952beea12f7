// Where the builds under test are. A missing web build skips the whole file (exit 77, which
// ctest counts as skipped) with a message saying how to make it.
import {existsSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

export const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const contentDir = join(repo, 'content');

export function requireWebBuild() {
  const webDir = process.env.SNEAKLING_WEB_DIR || join(repo, 'build/web');
  const native = process.env.SNEAKLING_NATIVE || join(repo, 'build/release/sneakling');
  if (!existsSync(join(webDir, 'sneakling-node.js')) || !existsSync(join(webDir, 'site/sneakling.wasm'))) {
    console.log(`skipped: no web build in ${webDir} (run scripts/build Web)`);
    process.exit(77);
  }
  return {webDir, native, site: join(webDir, 'site')};
}
