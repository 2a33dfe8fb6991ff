// The page around the program: the canvas fitted to the window, the single-copy lock, the strip's
// buttons, the keys that leave the canvas, the open view's figures as a table for assistive
// technology, the start screen once the program has ended, and the service worker that keeps the
// page for visits offline.
'use strict';
(function () {
  const canvas = document.getElementById('sortilex');
  const strip = document.getElementById('strip');
  const status = document.getElementById('status');
  const notice = document.getElementById('notice');
  const build = document.querySelector('meta[name="sortilex-build"]').content;

  // The largest scale at which the screen and the strip fit the window: a whole factor keeps
  // every pixel the same size, unless it would leave more than a tenth of the room unused; then
  // the fraction that fills it. Never below a half (the page scrolls there). Drawn sharp, a pixel
  // a square, wherever a screen pixel gets at least one pixel of the display; smooth where it
  // gets less, which keeps text readable.
  const smallestScale = 0.5;
  function fit() {
    const room = { width: document.documentElement.clientWidth, height: window.innerHeight - strip.offsetHeight };
    const fits = Math.min(room.width / canvas.width, room.height / canvas.height);
    const whole = Math.floor(fits);
    let scale = whole >= 1 && whole >= 0.9 * fits ? whole : fits;
    scale = Math.max(scale, smallestScale);
    const ratio = window.devicePixelRatio || 1;
    // Whole pixels of the display, so that the canvas's edges are sharp.
    const width = Math.floor(canvas.width * scale * ratio) / ratio;
    canvas.style.width = width + 'px';
    canvas.style.height = (width * canvas.height) / canvas.width + 'px';
    canvas.classList.toggle('smooth', scale * ratio < 1);
    window.sortilexScale = width / canvas.width;
  }
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  if (window.ResizeObserver) new ResizeObserver(fit).observe(strip);  // the strip wraps on a narrow window
  fit();

  function setStatus(text) {
    status.textContent = text;
  }

  // F6 leaves the canvas for the strip and comes back; Tab on the program's last control leaves
  // too (the program calls onLeaveCanvas). The strip's controls follow in the page's tab order.
  function firstControl() {
    return strip.querySelector('button:not([disabled]), a');
  }
  function leaveCanvas() {
    firstControl().focus();
  }
  window.addEventListener('keydown', function (e) {
    if (e.key !== 'F6' || e.ctrlKey || e.altKey || e.metaKey) return;
    e.preventDefault();
    e.stopPropagation();
    if (document.activeElement === canvas) leaveCanvas();
    else canvas.focus();
  }, true);

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  }

  function showNotice(text) {
    canvas.hidden = true;
    strip.hidden = true;
    notice.textContent = text;
    notice.hidden = false;
  }

  // Once the program has ended: one button that starts it again (a new copy, the draws read again).
  function showStartScreen(why) {
    if (why) document.getElementById('ended-why').textContent = why;
    canvas.hidden = true;
    strip.hidden = true;
    document.getElementById('figures').hidden = true;
    const ended = document.getElementById('ended');
    ended.hidden = false;
    const start = document.getElementById('start');
    start.onclick = function () { window.location.reload(); };
    start.focus();
  }

  // The open view's figures, the same table as `sortilex report` of the view, as an HTML table
  // (its title the caption, headings over the columns, each row headed by its first cell), and
  // the view's name said politely when it changes.
  const figures = { view: null, pending: false, csv: document.getElementById('view-csv') };
  function tableOf(table) {
    const element = document.createElement('table');
    element.createCaption().textContent = table.title;
    const head = element.createTHead().insertRow();
    for (const column of table.columns) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = column.heading;
      head.appendChild(th);
    }
    const body = element.createTBody();
    for (const cells of table.rows) {
      const row = body.insertRow();
      cells.forEach(function (cell, i) {
        const td = document.createElement(i === 0 ? 'th' : 'td');
        if (i === 0) td.scope = 'row';
        td.textContent = cell;
        row.appendChild(td);
      });
    }
    return element;
  }
  function showFigures(module) {
    figures.pending = false;
    const shown = JSON.parse(module.ccall('sortilex_view_table', 'string', [], []));
    const place = document.getElementById('view-table');
    place.replaceChildren();
    document.getElementById('view-name').textContent = 'Open: ' + shown.view;
    if (shown.table) {
      if (shown.table.summary) {
        const summary = document.createElement('p');
        summary.textContent = shown.table.summary;
        place.appendChild(summary);
      }
      place.appendChild(tableOf(shown.table));
    } else {
      const none = document.createElement('p');
      none.textContent = shown.error ? 'No figures: ' + shown.error : 'This window shows no table of figures.';
      place.appendChild(none);
    }
    figures.csv.disabled = !shown.table;
    figures.name = shown.name;
    if (shown.view !== figures.view) {
      figures.view = shown.view;
      document.getElementById('announce').textContent =
        shown.view + (shown.table ? ': its figures are in the table after the page\u2019s controls.' : '.');
    }
  }
  // Asked for after the frame is shown: a table can take a moment (the Evidence view's).
  function viewChanged(module) {
    if (figures.pending) return;
    figures.pending = true;
    setTimeout(function () { showFigures(module); }, 0);
  }

  // The strip's buttons, pressed with the mouse, give the keyboard back to the program; from
  // the keyboard they keep it.
  function backToProgram(e) {
    if (e.detail > 0) canvas.focus();
  }

  // The strip's table downloads: a report of the held draws as CSV, as `sortilex report WHAT
  // --csv` prints it; for the ticket check, the numbers typed beside it.
  function wireTableDownloads(module) {
    const tables = [['numbers', 'Numbers'], ['evidence', 'Tests'], ['backtest', 'Backtest'], ['pairs', 'Pairs'],
                    ['shape', 'Shape'], ['check', 'Ticket check']];
    const choice = document.createElement('select');
    choice.id = 'table';
    choice.setAttribute('aria-label', 'The table to download');
    for (const [what, label] of tables) choice.add(new Option(label, what));
    const ticket = document.createElement('input');
    ticket.id = 'ticket';
    ticket.placeholder = 'the ticket: 6 numbers';
    ticket.setAttribute('aria-label', 'The ticket to check: 6 numbers');
    ticket.size = 18;
    ticket.style.display = 'none';
    const button = document.createElement('button');
    button.id = 'table-csv';
    button.type = 'button';
    button.textContent = 'Download table (CSV)';
    // The keys typed into the ticket are its own, not the program's (which listens on the page).
    ticket.addEventListener('keydown', function (e) {
      e.stopPropagation();
      if (e.key === 'Enter') button.click();
    });
    choice.onchange = function () { ticket.style.display = choice.value === 'check' ? '' : 'none'; };
    button.onclick = function () {
      const words = choice.value === 'check' ? 'check ' + ticket.value.replace(/[,;]/g, ' ') : choice.value;
      const csv = module.ccall('sortilex_report_csv', 'string', ['string'], [words]);
      if (csv.startsWith('error: ')) {
        status.textContent = 'The table could not be made: ' + csv.slice(7);
        return;
      }
      status.textContent = '';
      download(new Blob([csv], { type: 'text/csv' }), 'sortilex-' + choice.value + '.csv');
    };
    strip.insertBefore(choice, status);
    strip.insertBefore(ticket, status);
    strip.insertBefore(button, status);
  }

  // The game of a CSV or a list of draws, which do not say theirs (a record says the game of
  // each row): the games the program knows, the 6/49 game first, as `sortilex import --game`.
  function chooseGames(module) {
    const choice = document.getElementById('game');
    for (const line of module.ccall('sortilex_games', 'string', [], []).split('\n')) {
      const [id, name] = line.split('\t');
      if (id) choice.add(new Option(name, id));
    }
    return choice;
  }

  // The lottery's site lets no other site's page read its files, so the page cannot update from
  // it (and never asks it): it says so, names the record, and opens its import.
  function offerUpdateNote() {
    const note = document.getElementById('update-note');
    document.getElementById('update').onclick = function () { note.hidden = !note.hidden; };
    document.getElementById('update-import').onclick = function () {
      note.hidden = true;
      document.getElementById('import').click();
    };
    document.getElementById('update-close').onclick = function () { note.hidden = true; };
  }

  // What the browser keeps could not be read: the page says so beside the program's message.
  function sayUnreadStorage(module) {
    if (module.sortilexLoadError) setStatus(unreadStorage(module));
  }
  function unreadStorage(module) {
    return 'The draws kept in this browser could not be read (' + module.sortilexLoadError +
      '); nothing is saved over them. Reload the page to try again.';
  }

  // The page's title and the canvas's label name the game shown, and follow the Game menu.
  function nameGame(game) {
    document.title = 'Sortilex: ' + game;
    canvas.setAttribute('aria-label', 'Sortilex, ' + game);
  }

  function wire(module) {
    window.sortilex = module;
    wireTableDownloads(module);
    nameGame(module.ccall('sortilex_game_name', 'string', [], []));
    document.getElementById('export').onclick = function (e) {
      const text = module.ccall('sortilex_export', 'string', [], []);
      download(new Blob([text], { type: 'text/plain' }), 'sortilex-draws.txt');
      backToProgram(e);
    };
    figures.csv.onclick = function (e) {
      const text = module.ccall('sortilex_view_csv', 'string', [], []);
      if (text) download(new Blob([text], { type: 'text/csv' }), 'sortilex-' + figures.name + '.csv');
      backToProgram(e);
    };
    document.getElementById('picture').onclick = function () {
      canvas.focus();  // the program's message box says where the picture went
      module.ccall('sortilex_print_screen', null, [], []);
    };
    const gameChoice = chooseGames(module);
    offerUpdateNote();
    // An address's ?game= that cannot be shown (the page opened as it would without it).
    const problem = module.ccall('sortilex_start_problem', 'string', [], []);
    if (problem) setStatus(problem);
    sayUnreadStorage(module);
    const chooser = document.getElementById('file');
    document.getElementById('import').onclick = function () { chooser.value = ''; chooser.click(); };
    // The file goes into a folder of its own, which is the program's current folder, under its
    // own name (a browser gives no path), and is imported as a file dropped on the window.
    const folder = '/import';
    module.FS.mkdir(folder);
    module.FS.chdir(folder);
    function importFile(file) {
      file.arrayBuffer().then(function (bytes) {
        for (const old of module.FS.readdir(folder)) if (old !== '.' && old !== '..') module.FS.unlink(folder + '/' + old);
        const name = /^[^/]+$/.test(file.name) && file.name !== '.' && file.name !== '..' ? file.name : 'draws.txt';
        module.FS.writeFile(folder + '/' + name, new Uint8Array(bytes));
        const taken = module.ccall('sortilex_import', 'number', ['string', 'string'], [name, gameChoice.value]);
        setStatus(taken ? '' : 'Close the message in Sortilex first, then import again.');
        canvas.focus();  // the program's message box tells what was imported
      }, function (error) {
        setStatus(file.name + ' could not be read: ' + error);
      });
    }
    chooser.onchange = function () { if (chooser.files.length) importFile(chooser.files[0]); };
    canvas.addEventListener('dragover', function (e) { e.preventDefault(); });
    canvas.addEventListener('drop', function (e) {
      e.preventDefault();
      if (e.dataTransfer.files.length) importFile(e.dataTransfer.files[0]);
    });
    window.addEventListener('beforeunload', function (e) {
      if (module.sortilexSaving) { e.preventDefault(); e.returnValue = ''; }
    });
    showFigures(module);
  }

  // The page is kept for visits offline once it has shown its first frame (the manifest too,
  // whose icons the browser then fetches); a build other than the one of the last visit is said
  // once.
  function keepForOffline() {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
    let last = null;
    try {
      last = window.localStorage.getItem('sortilex-build');
      window.localStorage.setItem('sortilex-build', build);
    } catch (e) { /* storage refused: nothing to compare */ }
    if (last && last !== build) setStatus('Sortilex has been updated since your last visit.');
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      setStatus('This page cannot be kept for use offline (' + error.message + ').');
    });
  }

  function start(release) {
    const script = document.createElement('script');
    script.src = 'sortilex.js?build=' + build;
    script.onload = function () {
      // The address may name the game to open on (?game=ID) and, for tests, the clock.
      const address = new URLSearchParams(window.location.search);
      const startWith = [];
      if (address.get('clock')) startWith.push('--clock', address.get('clock'));
      if (address.has('game')) startWith.push('--game=' + address.get('game'));
      let module;
      StartSortilex({
        canvas: canvas,
        arguments: startWith,
        locateFile: function (path) { return path + '?build=' + build; },
        onFrame: function () {
          if (window.sortilexFirstFrame === undefined) {
            window.sortilexFirstFrame = performance.now();
            setTimeout(keepForOffline, 0);
          }
        },
        onViewChanged: function () { if (module) viewChanged(module); },
        onGameShown: nameGame,
        onLeaveCanvas: leaveCanvas,
        onEnded: function () {
          showStartScreen(window.sortilex && window.sortilex.sortilexLoadError ? unreadStorage(window.sortilex) : '');
          release();
        },
        sortilexDownloadCanvas: function (name) {
          canvas.toBlob(function (blob) { download(blob, name); }, 'image/png');
        },
      }).then(function (started) {
        module = started;
        wire(started);
      }, function (error) {
        showNotice('Sortilex could not start: ' + error);
        release();
      });
    };
    script.onerror = function () {
      showNotice('Sortilex could not be loaded.');
      release();
    };
    document.head.appendChild(script);
  }

  canvas.focus();
  if (!navigator.locks) {
    setStatus('This browser cannot keep a second tab of Sortilex from starting.');
    start(function () {});
    return;
  }
  // One copy a browser, as one copy a data folder on the desktop: held until the program ends.
  navigator.locks.request('sortilex', { ifAvailable: true }, function (lock) {
    if (!lock) {
      showNotice('Sortilex is open in another tab or window of this browser. Use that one, or close it and reload this page.');
      return undefined;
    }
    return new Promise(start);
  });
})();
