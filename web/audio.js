// Browsers let a page sound only after a gesture of the player. Emscripten's OpenAL resumes its
// audio on the first touchstart, which phones do not count as one; the page resumes it on every
// gesture that does, until it runs. The game's sounds and music play on meanwhile and are heard
// from that moment. A hidden page is silent: the game holds its voices, and the page suspends the
// audio output as well, which spares a phone's battery; both go on when it shows again.
var SunbedAudio = {
  gestures: ['touchend', 'pointerup', 'mousedown', 'keydown'],

  contexts: function() {
    if (typeof AL === 'undefined') return [];
    return Object.keys(AL.contexts).map(function(id) { return AL.contexts[id].audioCtx; });
  },

  // 'running', 'suspended' or 'none' (for the page's tests).
  state: function() {
    var contexts = SunbedAudio.contexts();
    return contexts.length ? contexts[0].state : 'none';
  },

  // How many OpenAL sources are playing (for the page's tests).
  playing: function() {
    if (typeof AL === 'undefined' || !AL.currentCtx) return 0;
    var sources = AL.currentCtx.sources;
    return Object.keys(sources).filter(function(id) { return sources[id].state === 0x1012; }).length;
  },

  onVisibilityChange: function() {
    SunbedAudio.contexts().forEach(function(context) {
      if (document.hidden && context.state === 'running') context.suspend();
      else if (!document.hidden && context.state === 'suspended') context.resume();
    });
  },

  resume: function() {
    var contexts = SunbedAudio.contexts();
    contexts.forEach(function(context) {
      if (context.state === 'suspended') context.resume();
    });
    if (contexts.length && contexts.every(function(context) { return context.state === 'running'; }))
      SunbedAudio.gestures.forEach(function(type) { document.removeEventListener(type, SunbedAudio.resume, true); });
  },
};

SunbedAudio.gestures.forEach(function(type) { document.addEventListener(type, SunbedAudio.resume, true); });
document.addEventListener('visibilitychange', SunbedAudio.onVisibilityChange);
