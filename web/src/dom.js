// What the page's scripts build their parts with: elements and their style.
(function () {
  "use strict";

  // An element with its attributes and text, added to the parent when there is one.
  function element(name, attributes, parent, text) {
    const made = document.createElement(name);
    for (const [key, value] of Object.entries(attributes || {})) made.setAttribute(key, String(value));
    if (text !== undefined) made.textContent = text;
    if (parent) parent.appendChild(made);
    return made;
  }

  // A style sheet of the page's, added once under its id.
  function addStyle(id, css) {
    if (document.getElementById(id)) return;
    element("style", { id }, document.head, css);
  }

  globalThis.OtcalcDom = { element, addStyle };
})();
