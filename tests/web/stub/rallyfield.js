// A stand-in for the game's own script, for the tests of the page alone: it loads like the
// real build (a script, then its .wasm), answers the page's calls, draws a coloured canvas, and
// opens the name field when the finger lands on its patch at the top of the screen.
'use strict';

(function () {
  const M = window.Module;
  const canvas = M.canvas;
  const args = M.arguments || [];
  const sceneArg = args.indexOf('--scene');
  const scene = sceneArg >= 0 ? Number(args[sceneArg + 1]) : 0;
  const game = { frame: 0, name: '', typed: '', backs: 0, edits: 0, commits: 0, fieldOpen: false };
  // The name field's patch, in CSS pixels of the canvas.
  const field = () => {
    const w = canvas.clientWidth;
    return [w / 2 - 120, 20, 240, 44];
  };

  const calls = {
    rally_page_text(text, done) {
      game.typed = text;
      game.edits += 1;
      if (done) {
        game.name = text;
        game.commits += 1;
        game.fieldOpen = false;
      }
    },
    rally_page_back() {
      game.backs += 1;
    },
    rally_page_state() {
      return JSON.stringify({
        frame: game.frame,
        scene: { index: scene, name: 'stub' },
        objects: [{ path: 'Stub/NameField', name: 'NameField', active: true, input: game.name }],
        screen: [field()],
        store: { PlayerName: game.name },
        stub: game,
      });
    },
  };
  M.ccall = (name, returns, types, args) => {
    if (!calls[name]) throw new Error('no such function ' + name);
    return calls[name].apply(null, args);
  };

  canvas.addEventListener('touchend', (e) => {
    const t = e.changedTouches[0];
    const box = canvas.getBoundingClientRect();
    const [x, y, w, h] = field();
    const px = t.clientX - box.left;
    const py = t.clientY - box.top;
    if (px >= x && px <= x + w && py >= y && py <= y + h && !game.fieldOpen) {
      game.fieldOpen = true;
      window.rallyPage.showTextField(game.name, 16, 'Your name');
    }
  });

  // As the game's shell does: the canvas's pixels follow its CSS size, at most two device
  // pixels per CSS pixel.
  function fit() {
    const ratio = Math.min(window.devicePixelRatio || 1, 2);
    canvas.width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    canvas.height = Math.max(1, Math.round(canvas.clientHeight * ratio));
  }
  window.addEventListener('resize', fit);
  fit();

  function draw(gl) {
    game.frame += 1;
    gl.viewport(0, 0, canvas.width, canvas.height);
    gl.clearColor(0.1, 0.4, 0.25, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    if (game.frame === 1) window.rallyPage.sceneShown(scene);
    requestAnimationFrame(() => draw(gl));
  }

  fetch(M.locateFile('rallyfield.wasm'))
    .then((r) => {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.arrayBuffer();
    })
    .then((bytes) => WebAssembly.instantiate(bytes))
    .then(() => {
      M.calledRun = true;
      if (M.onRuntimeInitialized) M.onRuntimeInitialized();
      draw(canvas.getContext('webgl2'));
    })
    .catch((e) => {
      if (M.onAbort) M.onAbort('failed to load the wasm: ' + e);
    });
})();
