// The test page's hook, with ?test=1 in the address: the game's state and where its controls are, in CSS
// pixels, and how long each of the game's animation-frame callbacks takes. Linked before the game's code
// in the test page only.
if (new URLSearchParams(location.search).get('test') === '1') {
  // The callback's own time, in ms, from its first line to its last: the runtime's main loop and our
  // frame, GL calls included. Wrapped here, before the runtime asks for its first frame.
  let recorded = null;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((stamp) => {
    if (!recorded) return callback(stamp);
    const began = performance.now();
    try {
      callback(stamp);
    } finally {
      recorded.push(performance.now() - began);
    }
  });
  window.blockfall = {
    dump: function () { return JSON.parse(Module.UTF8ToString(Module._blockfall_dump())); },
    control: function (name) { return JSON.parse(Module.ccall('blockfall_control', 'string', ['string'], [name])); },
    frameStats: function () { return JSON.parse(Module.UTF8ToString(Module._blockfall_frame_stats())); },
    // From now on each callback's time is kept, until framesTimed() hands them over and stops.
    timeFrames: function () { recorded = []; },
    framesTimed: function () { const times = recorded ?? []; recorded = null; return times; },
  };
}
