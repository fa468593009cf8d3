// The runtime's canvas sizing, where a canvas set to the size it has is left as it is: setting
// it would drop the drawing buffer and make it again, which costs as much as making the
// context on some phones (the page makes the context at the canvas's size before the game
// starts).
mergeInto(LibraryManager.library, {
  emscripten_set_canvas_element_size__deps: ['$findCanvasEventTarget'],
  emscripten_set_canvas_element_size: function (target, width, height) {
    var canvas = findCanvasEventTarget(target);
    if (!canvas) return -4; // EMSCRIPTEN_RESULT_UNKNOWN_TARGET
    if (canvas.width != width) canvas.width = width;
    if (canvas.height != height) canvas.height = height;
    return 0;
  },
});
