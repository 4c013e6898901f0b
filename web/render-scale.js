// SDL sizes the game's canvas at the device pixel ratio it asks this function for: the game's
// render scale answers, which keeps dense screens within the frame's pixel budget (the browser
// scales the picture up to the screen).
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    var device = window.devicePixelRatio || 1;
    var canvas = Module['canvas'];
    if (!canvas) return device;
    // The same size that SDL and the game read (emscripten_get_element_css_size), fractions included.
    var size = canvas.getBoundingClientRect();
    return _sunbed_render_ratio(size.width, size.height, device);
  },
});
