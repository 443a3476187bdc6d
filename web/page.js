// The page around the game: the command line from the address's parameters, the loading bar,
// sound that starts on the first touch, and `cabyard.drive(line)` for scripts.
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var args = ['--data', '/assets', '--font', '/fonts/cabyard-font.otf'];
  // ?autopilot=1 plays by itself, ?reset=1 starts over, ?ads=none|fail, ?noads=1, ?dt=SECONDS
  // steps that much game time a frame (as headless runs do), ?headless=1 runs without drawing.
  if (params.get('autopilot') === '1') args.push('--autopilot');
  if (params.get('reset') === '1') args.push('--reset-progress');
  if (params.get('noads') === '1') args.push('--no-ads');
  if (params.get('headless') === '1') args.push('--headless');
  var dt = params.get('dt');
  if (dt && /^[0-9.]+$/.test(dt)) args.push('--fixed-dt', dt);
  var ads = params.get('ads');
  if (ads === 'none' || ads === 'fail' || ads === 'ready') args.push('--ads', ads);

  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var loading = document.getElementById('loading');

  window.cabyard = {
    firstFrameMs: null,
    saveFlushes: 0,
    // One driver command, as an object or a JSON line; the reply as an object.
    drive: function (command) {
      var line = typeof command === 'string' ? command : JSON.stringify(command);
      return JSON.parse(Module.ccall('cabyard_drive', 'string', ['string'], [line]));
    },
  };

  window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      // "Downloading data... (done/total)" while the package arrives.
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
    },
    monitorRunDependencies: function (left) {
      if (left === 0) { fill.style.width = '100%'; status.textContent = '正在启动…'; }
    },
    preRun: [function () {
      // The save lives in IndexedDB through the file system; read it in before main() opens it.
      FS.mkdir('/save');
      FS.mount(IDBFS, {}, '/save');
      addRunDependency('cabyard-save');
      FS.syncfs(true, function (error) {
        if (error) console.warn('cabyard: the kept save could not be read; starting fresh', error);
        removeRunDependency('cabyard-save');
      });
    }],
    onAbort: function (what) {
      loading.classList.remove('gone');
      status.textContent = '出错了：' + what;
    },
  };

  // Writes the save folder through; a write asked for while one is under way follows it.
  var flushing = false, again = false;
  Module.cabyardFlushSave = function () {
    if (flushing) { again = true; return; }
    flushing = true;
    FS.syncfs(false, function (error) {
      flushing = false;
      if (error) console.warn('cabyard: the save could not be written through', error);
      else window.cabyard.saveFlushes++;
      if (again) { again = false; Module.cabyardFlushSave(); }
    });
  };
  function flushNow() { if (typeof FS !== 'undefined' && Module.calledRun) Module.cabyardFlushSave(); }
  document.addEventListener('visibilitychange', function () { if (document.hidden) flushNow(); });
  window.addEventListener('pagehide', flushNow);

  // The first drawn frame takes the loading screen away.
  Module.onFirstFrame = function () {
    window.cabyard.firstFrameMs = performance.now();
    loading.classList.add('gone');
  };

  // Browsers keep sound silent until the player touches the page.
  function wakeSound() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (name) {
    window.addEventListener(name, wakeSound, {capture: true, passive: true});
  });
  // A turned phone changes the canvas's size; the game reads it from the resize that follows.
  window.addEventListener('orientationchange', function () {
    setTimeout(function () { window.dispatchEvent(new Event('resize')); }, 200);
  });
})();
