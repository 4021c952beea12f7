// One tab of the page writes the saved data: the one holding the browser's lock on it
// (navigator.locks, held until the tab closes or reloads). The game waits for the answer
// before it starts, so its store knows at once whether it may write. A tab that finds the
// lock held plays on the saved data read-only and says so, as a second game on one data
// folder does. The short wait covers a reload, whose old page lets go of the lock a moment
// after the new one asks. A browser without the API writes, as before.
Module.preRun = [].concat(Module.preRun || [], () => {
  Module.sneaklingDataWriter = true;
  if (typeof navigator === 'undefined' || !navigator.locks || typeof AbortController === 'undefined') return;
  addRunDependency('sneakling-data-lock');
  let settled = false;
  const settle = writer => {
    if (settled) return;
    settled = true;
    Module.sneaklingDataWriter = writer;
    removeRunDependency('sneakling-data-lock');
  };
  const giveUp = new AbortController();
  setTimeout(() => giveUp.abort(), 1000);
  try {
    navigator.locks.request('sneakling:/sneakling', {signal: giveUp.signal}, () => {
      settle(true);
      return new Promise(() => {});
    }).catch(e => settle(e && e.name !== 'AbortError'));
  } catch (e) {
    settle(true);
  }
});
