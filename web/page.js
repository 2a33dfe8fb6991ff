// The page around the program: the canvas at the largest whole scale that fits, the single-copy
// lock, and the strip's buttons.
'use strict';
(function () {
  const canvas = document.getElementById('sortilex');
  const strip = document.getElementById('strip');
  const status = document.getElementById('status');
  const notice = document.getElementById('notice');

  function fit() {
    const room = { width: window.innerWidth, height: window.innerHeight - strip.offsetHeight };
    const scale = Math.max(1, Math.floor(Math.min(room.width / canvas.width, room.height / canvas.height)));
    canvas.style.width = canvas.width * scale + 'px';
    canvas.style.height = canvas.height * scale + 'px';
  }
  window.addEventListener('resize', fit);
  fit();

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
    canvas.style.display = 'none';
    strip.style.display = 'none';
    notice.textContent = text;
    notice.style.display = 'block';
  }

  // The strip's table downloads: a report of the held draws as CSV, as `sortilex report WHAT
  // --csv` prints it; for the ticket check, the numbers typed beside it.
  function wireTableDownloads(module) {
    const tables = [['numbers', 'Numbers'], ['evidence', 'Tests'], ['backtest', 'Backtest'], ['pairs', 'Pairs'],
                    ['shape', 'Shape'], ['check', 'Ticket check']];
    const choice = document.createElement('select');
    choice.id = 'table';
    for (const [what, label] of tables) choice.add(new Option(label, what));
    const ticket = document.createElement('input');
    ticket.id = 'ticket';
    ticket.placeholder = 'the ticket: 6 numbers';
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
    if (module.sortilexLoadError) status.textContent = unreadStorage(module);
  }
  function unreadStorage(module) {
    return 'The draws kept in this browser could not be read (' + module.sortilexLoadError +
      '); nothing is saved over them. Reload the page to try again.';
  }

  function wire(module) {
    window.sortilex = module;
    wireTableDownloads(module);
    document.getElementById('export').onclick = function () {
      const text = module.ccall('sortilex_export', 'string', [], []);
      download(new Blob([text], { type: 'text/plain' }), 'sortilex-draws.txt');
    };
    document.getElementById('picture').onclick = function () {
      module.ccall('sortilex_print_screen', null, [], []);
    };
    const gameChoice = chooseGames(module);
    offerUpdateNote();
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
        status.textContent = taken ? '' : 'Close the message in Sortilex first, then import again.';
      }, function (error) {
        status.textContent = file.name + ' could not be read: ' + error;
      });
    }
    chooser.onchange = function () { if (chooser.files.length) importFile(chooser.files[0]); };
    canvas.addEventListener('dragover', function (e) { e.preventDefault(); });
    canvas.addEventListener('drop', function (e) {
      e.preventDefault();
      if (e.dataTransfer.files.length) importFile(e.dataTransfer.files[0]);
    });
    // The strip's buttons give the keyboard back to the program once pressed.
    for (const button of strip.querySelectorAll('button'))
      button.addEventListener('click', function () { button.blur(); });
    window.addEventListener('beforeunload', function (e) {
      if (module.sortilexSaving) { e.preventDefault(); e.returnValue = ''; }
    });
  }

  function start(release) {
    const script = document.createElement('script');
    script.src = 'sortilex.js';
    script.onload = function () {
      const clock = new URLSearchParams(window.location.search).get('clock');
      StartSortilex({
        canvas: canvas,
        arguments: clock ? ['--clock', clock] : [],
        onFrame: function () {
          if (window.sortilexFirstFrame === undefined) window.sortilexFirstFrame = performance.now();
        },
        onEnded: function () {
          const unread = window.sortilex && window.sortilex.sortilexLoadError ? unreadStorage(window.sortilex) + ' ' : '';
          showNotice(unread + 'Sortilex has ended. Reload the page to start it again.');
          release();
        },
        sortilexDownloadCanvas: function (name) {
          canvas.toBlob(function (blob) { download(blob, name); }, 'image/png');
        },
      }).then(wire, function (error) {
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

  if (!navigator.locks) {
    status.textContent = 'This browser cannot keep a second tab of Sortilex from starting.';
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
