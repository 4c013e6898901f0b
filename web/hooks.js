// What the page's tests read: the game's state dump, and the cost of frames with no rendering.
Module.sunbedState = function() {
  var text = _sunbed_state_json();
  var state = JSON.parse(UTF8ToString(text));
  _free(text);
  return state;
};
Module.sunbedHeadlessFrames = function(frames) { return _sunbed_headless_frames(frames); };
