// SDL sizes the canvas's backing store to its CSS size times this ratio. Past 2 a phone's
// screen shows no sharper picture, while every frame would shade up to 2.25 times the pixels.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, 2);
  },
});
