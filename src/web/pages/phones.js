"use strict";
// The results pages: everything shown is set with textContent, never as markup.
(function () {
  var data = null;
  var etag = "";
  var socket = null;
  var pollTimer = null;
  var POLL_MS = 5000;

  function $(id) { return document.getElementById(id); }
  function el(tag, text, cls) {
    var e = document.createElement(tag);
    if (text !== undefined && text !== null) e.textContent = String(text);
    if (cls) e.className = cls;
    return e;
  }
  function clear(node) { while (node.firstChild) node.removeChild(node.firstChild); }
  // A table scrolls within its own box when the text is large, the page does not.
  function boxed(table) {
    var box = el("div", null, "table-box");
    box.appendChild(table);
    return box;
  }
  function racerName(r) { return r.name ? r.name : "Car " + r.car; }
  function setConnection(text) { $("connection").textContent = text; }

  function lanesTable(lanes, caption, withResults) {
    var t = el("table");
    t.appendChild(el("caption", caption, "hidden-caption"));
    var head = el("thead");
    var hr = el("tr");
    var cols = ["Lane", "Racer", "Car"];
    if (withResults) cols.push("Time", "Place");
    cols.forEach(function (c) { var th = el("th", c); th.scope = "col"; hr.appendChild(th); });
    head.appendChild(hr);
    t.appendChild(head);
    var body = el("tbody");
    lanes.forEach(function (l) {
      var tr = el("tr");
      tr.appendChild(el("td", l.lane, "num"));
      if (l.empty) {
        tr.appendChild(el("td", "(empty)"));
        tr.appendChild(el("td", ""));
        if (withResults) { tr.appendChild(el("td", "")); tr.appendChild(el("td", "")); }
      } else {
        tr.appendChild(el("td", l.name ? l.name : "Car " + l.car, "name"));
        tr.appendChild(el("td", l.car, "num"));
        if (withResults) {
          tr.appendChild(el("td", l.time || "", "num"));
          var place = el("td", l.place || "");
          if (l.winner) {
            // WINNER in words, not by colour alone.
            tr.className = "winner";
            place.appendChild(el("span", "WINNER", "winner-word"));
          }
          tr.appendChild(place);
        }
      }
      body.appendChild(tr);
    });
    t.appendChild(body);
    return t;
  }

  function renderNow(d) {
    $("site").textContent = d.site || "Race results";
    $("subtitle").textContent = d.subtitle || "";
    $("programme").textContent = d.programme || "";
    $("group").textContent = d.group || "";
    $("heat").textContent = d.heat || "";
    $("rerun").textContent = d.scene === "racing" ? d.rerun || "" : "";
    $("rerun").hidden = !$("rerun").textContent;
    var stages = { ready: "Ready to race", lights: "Start lights", running: "Racing", result: "Result" };
    $("stage").textContent = d.scene === "racing" ? stages[d.stage] || "" : "";
    var result = $("result");
    clear(result);
    var racing = d.scene === "racing";
    $("waiting").hidden = racing;
    if (d.scene === "standings") $("waiting").textContent = "The programme has ended: see the standings.";
    else $("waiting").textContent = "Racing has not started yet.";
    if (racing) {
      var t = lanesTable(d.lanes, "The lanes as on the track", true);
      t.id = "lanes";
      result.appendChild(boxed(t));
    }
  }

  function renderDeck(d) {
    var box = $("deck-heats");
    clear(box);
    if (!d.onDeck || d.onDeck.length === 0) { box.appendChild(el("p", "No heats on deck.", "note")); return; }
    d.onDeck.forEach(function (h) {
      box.appendChild(el("h3", h.caption));
      box.appendChild(boxed(lanesTable(h.lanes, h.caption, false)));
    });
  }

  function chosen() {
    var m = /^#(?:.*&)?car=([^&]*)(?:&name=([^&]*))?/.exec(location.hash);
    if (!m) return null;
    return { car: decodeURIComponent(m[1]), name: m[2] === undefined ? null : decodeURIComponent(m[2]) };
  }

  function renderPick(d) {
    var pick = $("racer-pick");
    var want = chosen();
    clear(pick);
    var none = el("option", "Choose a racer");
    none.value = "";
    pick.appendChild(none);
    var racers = (d.racers || []).slice().sort(function (a, b) {
      return racerName(a).localeCompare(racerName(b), undefined, { numeric: true });
    });
    racers.forEach(function (r) {
      var o = el("option", r.name ? r.name + " (car " + r.car + ")" : "Car " + r.car);
      o.value = "car=" + encodeURIComponent(r.car) + (r.name ? "&name=" + encodeURIComponent(r.name) : "");
      if (want && want.car === r.car && (want.name === null || want.name === r.name)) o.selected = true;
      pick.appendChild(o);
    });
  }

  function renderRacer(d) {
    var box = $("racer-days");
    clear(box);
    var want = chosen();
    if (!want) return;
    // A car-number link shows every racer with that number.
    var matches = (d.racers || []).filter(function (r) {
      return r.car === want.car && (want.name === null || r.name === want.name);
    });
    if (matches.length === 0) {
      box.appendChild(el("p", "No racer with car " + want.car + " in this programme.", "note"));
      return;
    }
    matches.forEach(function (r) {
      var art = el("article");
      art.className = "racer";
      art.appendChild(el("h3", racerName(r) + (r.name ? " - car " + r.car : "")));
      var summary = [];
      if (r.place) summary.push(r.place + " place");
      if (r.score) summary.push("score " + r.score);
      if (r.nextHeat) {
        var wait = r.nextHeat - (d.current || 0);
        summary.push(wait <= 0 ? "races now, lane " + r.nextLane
          : "races in " + wait + (wait === 1 ? " heat" : " heats") + ", lane " + r.nextLane);
      } else if (r.heats.length) {
        summary.push("all heats raced");
      }
      art.appendChild(el("p", summary.join(" · "), "racer-summary"));
      var t = el("table");
      t.appendChild(el("caption", "Heats of " + racerName(r), "hidden-caption"));
      var hr = el("tr");
      ["Heat", "Lane", "Time"].forEach(function (c) { var th = el("th", c); th.scope = "col"; hr.appendChild(th); });
      var head = el("thead"); head.appendChild(hr); t.appendChild(head);
      var body = el("tbody");
      r.heats.forEach(function (h) {
        var tr = el("tr");
        tr.appendChild(el("td", "Heat " + h.heat));
        tr.appendChild(el("td", "Lane " + h.lane));
        tr.appendChild(el("td", h.time !== undefined ? h.time : "to race"));
        body.appendChild(tr);
      });
      t.appendChild(body);
      art.appendChild(boxed(t));
      box.appendChild(art);
    });
  }

  function renderStandings(d) {
    var box = $("standings-tables");
    clear(box);
    var note = $("hidden-note");
    note.hidden = !d.hidden;
    note.textContent = d.hidden ? d.hiddenNote || "Results at the awards" : "";
    (d.standings || []).forEach(function (s) {
      var h = el("h3", s.title);
      if (s.provisional) h.appendChild(el("span", " (provisional)", "provisional"));
      box.appendChild(h);
      var t = el("table");
      t.appendChild(el("caption", s.title, "hidden-caption"));
      var hr = el("tr");
      ["Place", "Racer", "Car", "Score"].forEach(function (c) { var th = el("th", c); th.scope = "col"; hr.appendChild(th); });
      var head = el("thead"); head.appendChild(hr); t.appendChild(head);
      var body = el("tbody");
      s.rows.forEach(function (r) {
        var tr = el("tr");
        tr.appendChild(el("td", r.award || r.place || ""));
        tr.appendChild(el("td", r.name ? r.name : "Car " + r.car));
        tr.appendChild(el("td", r.car));
        tr.appendChild(el("td", r.score));
        body.appendChild(tr);
      });
      t.appendChild(body);
      box.appendChild(boxed(t));
    });
  }

  function render(d) {
    data = d;
    renderNow(d);
    renderDeck(d);
    renderPick(d);
    renderRacer(d);
    renderStandings(d);
    document.body.setAttribute("data-version", String(d.version || ""));
  }

  function take(text) {
    try { render(JSON.parse(text)); } catch (e) { /* a damaged message: the next one mends it */ }
  }

  function poll() {
    var headers = etag ? { "If-None-Match": etag } : {};
    return fetch("/data.json", { cache: "no-store", headers: headers }).then(function (r) {
      if (r.status === 200) {
        etag = r.headers.get("ETag") || "";
        return r.text().then(take);
      }
    }).catch(function () { setConnection("No connection to the results; trying again."); });
  }

  function startPolling() {
    if (pollTimer === null) pollTimer = setInterval(function () { poll(); connect(); }, POLL_MS);
  }
  function stopPolling() {
    if (pollTimer !== null) { clearInterval(pollTimer); pollTimer = null; }
  }

  function connect() {
    if (socket && (socket.readyState === WebSocket.OPEN || socket.readyState === WebSocket.CONNECTING)) return;
    try { socket = new WebSocket("ws://" + location.host + "/live"); } catch (e) { startPolling(); return; }
    socket.onopen = function () { setConnection("Live"); stopPolling(); };
    socket.onmessage = function (m) { take(m.data); };
    socket.onclose = function () {
      socket = null;
      setConnection("Updating every few seconds");
      startPolling();
    };
  }

  // The fragment keeps the chosen racer, so the page's own links do not use it.
  Array.prototype.forEach.call(document.querySelectorAll("nav button"), function (b) {
    b.addEventListener("click", function () { $(b.getAttribute("data-go")).scrollIntoView(); });
  });
  $("racer-pick").addEventListener("change", function (e) {
    location.hash = e.target.value ? e.target.value : "";
  });
  window.addEventListener("hashchange", function () {
    if (data && /car=/.test(location.hash)) { renderPick(data); renderRacer(data); }
  });
  // A phone that wakes up catches up at once.
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "visible") { poll(); connect(); }
  });
  poll();
  connect();
}());
