// The test page's hook, with ?test=1 in the address: the game's state and where its controls are, in CSS
// pixels. Linked before the game's code in the test page only.
if (new URLSearchParams(location.search).get('test') === '1') {
  window.blockfall = {
    dump: function () { return JSON.parse(Module.UTF8ToString(Module._blockfall_dump())); },
    control: function (name) { return JSON.parse(Module.ccall('blockfall_control', 'string', ['string'], [name])); },
    frameStats: function () { return JSON.parse(Module.UTF8ToString(Module._blockfall_frame_stats())); },
  };
}
