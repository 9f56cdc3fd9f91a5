// Client of the page layer: sends events, applies asynchronous answers,
// runs timers, places popups, keeps clocks running. No framework.
(function () {
  'use strict';
  var form, queue = Promise.resolve(), timers = {}, pending = {}, leaving = false;

  // Events leave one at a time, each once the answers before it are in,
  // with the page's rendering number (__seq) as the last answer renewed it:
  // the server runs nothing for a post from a rendering it has answered
  // since, so a timer's answer coming in first never makes a click stale.
  // The same event again while it waits for its answer (a double click) is
  // the same action again: it is dropped. A full post leaves the page;
  // until the browser does (a file it downloads keeps the page) timers wait.
  function send(ev, async) {
    if (!form || async && pending[ev]) return;
    if (async) pending[ev] = true;
    queue = queue.then(function () {
      if (!async) { submit(ev); return; }
      var body = new URLSearchParams(new FormData(form));
      body.set('__ev', ev);
      body.set('__async', '1');
      return fetch(form.action, {
        method: 'POST', body: body, credentials: 'same-origin',
        headers: { 'Content-Type': 'application/x-www-form-urlencoded' }
      }).then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.json();
      }).then(function (answer) { apply(answer, ev); })
        .catch(function () { leave(); })
        .then(function () { delete pending[ev]; });
    });
  }

  function submit(ev) {
    var f = form.querySelector('input[name="__ev"][type="hidden"]');
    if (!f) {
      f = document.createElement('input');
      f.type = 'hidden';
      f.name = '__ev';
      form.appendChild(f);
    }
    f.value = ev;
    leaving = true;
    form.submit();
  }

  // The page as the server has it now.
  function leave() {
    leaving = true;
    location.replace(form.action);
  }

  function apply(a, ev) {
    if (a.end !== undefined) {
      document.open();
      document.write(a.end);
      document.close();
      return;
    }
    if (a.go) { location.href = a.go; return; }
    if (a.reload) { leave(); return; }
    if (a.q !== undefined && form.elements.__seq) form.elements.__seq.value = a.q;
    (a.u || []).forEach(function (u) {
      var el = document.getElementById(u.id);
      if (!el) return;
      if (u.o !== undefined) {
        var t = document.createElement('template');
        t.innerHTML = u.o;
        var n = t.content.firstElementChild;
        if (n) { el.replaceWith(n); if (n.classList.contains('wf-timer')) arm(n); }
      } else if (u.a) {
        Array.prototype.slice.call(el.attributes).forEach(function (at) {
          if (!(at.name in u.a)) el.removeAttribute(at.name);
        });
        Object.keys(u.a).forEach(function (k) { el.setAttribute(k, u.a[k]); });
      }
    });
    if (a.t !== undefined) document.title = a.t;
    place();
    var parts = ev.split(':');
    if (parts[1] === 'timer' && !timers[parts[0]]) {
      var tm = document.getElementById(parts[0]);
      if (tm && tm.getAttribute('data-once') !== '1') arm(tm);
    }
    if (a.f) focus(a.f);
    (a.s || []).forEach(function (s) {
      try { (new Function(s))(); } catch (e) { /* a failing script leaves the page as it is */ }
    });
  }

  function focus(id) {
    var el = document.getElementById(id);
    if (!el) return;
    if (!/^(INPUT|SELECT|TEXTAREA|BUTTON)$/.test(el.tagName)) el = el.querySelector('input,select,textarea,button') || el;
    try { el.focus(); } catch (e) { /* not focusable */ }
  }

  function arm(el) {
    var id = el.id;
    if (timers[id]) { clearTimeout(timers[id]); delete timers[id]; }
    if (el.getAttribute('data-on') !== '1') return;
    var ms = Math.max(parseInt(el.getAttribute('data-timer'), 10) || 1000, 10);
    timers[id] = setTimeout(function () {
      delete timers[id];
      var now = document.getElementById(id);
      if (!now || now.getAttribute('data-on') !== '1') return;
      if (leaving) { arm(now); return; }
      send(id + ':timer', now.getAttribute('data-m') === 'a');
    }, ms);
  }

  // Popups shown at a control sit under it, inside the popup's own container.
  function place() {
    Array.prototype.forEach.call(document.querySelectorAll('.wf-popup[data-at]:not([hidden])'), function (p) {
      var at = document.getElementById(p.getAttribute('data-at'));
      if (!at) return;
      var base = p.offsetParent || document.body;
      var r = at.getBoundingClientRect(), b = base.getBoundingClientRect();
      p.style.position = 'absolute';
      p.style.left = Math.max(0, r.left - b.left + base.scrollLeft) + 'px';
      if (p.getAttribute('data-arrow') === 'bl') {
        p.style.top = Math.max(0, r.top - b.top + base.scrollTop - p.offsetHeight - 8) + 'px';
      } else {
        p.style.top = (r.bottom - b.top + base.scrollTop + 8) + 'px';
      }
    });
  }

  function pad(n, w) { n = String(n); while (n.length < w) n = '0' + n; return n; }

  function tick() {
    Array.prototype.forEach.call(document.querySelectorAll('.wf-clock'), function (c) {
      if (c.offset === undefined) c.offset = (parseInt(c.getAttribute('data-t'), 10) || Date.now()) - Date.now();
      var d = new Date(Date.now() + c.offset);
      c.textContent = c.getAttribute('data-clock') === 'date'
        ? d.getUTCFullYear() + '-' + pad(d.getUTCMonth() + 1, 2) + '-' + pad(d.getUTCDate(), 2)
        : pad(d.getUTCHours(), 2) + ':' + pad(d.getUTCMinutes(), 2) + ':' + pad(d.getUTCSeconds(), 2);
    });
  }

  // Enter in a text field runs the action of the field's box (the nearest
  // data-enter: the field, a region around it, the form): the box's own
  // enter event, or a click of the control named while it is shown and
  // enabled. Otherwise it does nothing, never posting the page for no
  // action (a password typed would be lost).
  function enter(e) {
    var t = e.target;
    if (e.key !== 'Enter' || e.isComposing || e.defaultPrevented || !form.contains(t) || t.tagName !== 'INPUT'
      || /^(submit|button|image|reset|file|hidden)$/.test(t.type)) return;
    e.preventDefault();
    var holder = t.closest('[data-enter]');
    if (!holder) return;
    var ev = holder.getAttribute('data-enter');
    if (holder.hasAttribute('data-enter-m')) {
      leaving = false;
      send(ev, holder.getAttribute('data-enter-m') === 'a');
      return;
    }
    var b = form.querySelector('button[name="__ev:' + ev + '"]');
    if (b && !b.disabled && b.getClientRects().length) b.click();
  }

  function init() {
    form = document.getElementById('wf-form');
    if (!form) return;
    if (form.elements.__js) form.elements.__js.value = '1';
    document.addEventListener('keydown', enter);
    // What the user does lets the page act again after a full post that
    // left it in place.
    document.addEventListener('click', function (e) {
      var b = e.target.closest('button[name^="__ev:"]');
      if (b && form.contains(b)) {
        e.preventDefault();
        leaving = false;
        send(b.name.slice(5), b.getAttribute('data-m') === 'a');
        return;
      }
      var el = e.target.closest('[data-ev="click"]');
      if (!el || !form.contains(el) || el.tagName === 'INPUT' && el.type === 'checkbox') return;
      if (el.disabled) return;
      e.preventDefault();
      leaving = false;
      send(el.id + ':click', el.getAttribute('data-m') === 'a');
    });
    document.addEventListener('change', function (e) {
      var el = e.target;
      if (!form.contains(el) || !el.getAttribute('data-ev')) return;
      leaving = false;
      if (el.type === 'checkbox') send(el.getAttribute('data-for') + ':click', el.getAttribute('data-m') === 'a');
      else if (el.getAttribute('data-ev') === 'change') send(el.id + ':change', el.getAttribute('data-m') === 'a');
    });
    Array.prototype.forEach.call(document.querySelectorAll('.wf-timer'), arm);
    place();
    window.addEventListener('resize', place);
    window.addEventListener('pageshow', function (e) { if (e.persisted) leaving = false; });
    if (document.querySelector('.wf-clock')) { tick(); setInterval(tick, 1000); }
    if (form.getAttribute('data-focus')) focus(form.getAttribute('data-focus'));
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', init);
  else init();
})();
