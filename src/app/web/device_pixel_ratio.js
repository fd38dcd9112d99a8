// SDL sizes the canvas's backing store to its CSS size times this ratio. Past 2 a phone's
// screen shows no sharper picture, while every frame would shade up to 2.25 times the pixels;
// and a big desktop window draws no more than 2560 x 1440, a frame's cost on a fast screen.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1.0;
    var canvas = Module.canvas, width = 0, height = 0;
    if (canvas && canvas.getBoundingClientRect) {
      var box = canvas.getBoundingClientRect();
      width = box.width;
      height = box.height;
    }
    if (width > 0) ratio = Math.min(ratio, 2560 / width);
    if (height > 0) ratio = Math.min(ratio, 1440 / height);
    return Math.min(ratio, 2);
  },
});
