#pragma once

class QScrollArea;
class QString;

// A page's controls keep their size; where the window is too small for them
// the page scrolls rather than cutting them off. Where they fit, the scroll
// area shows nothing of its own.
QScrollArea* PageScroll(const QString& name);
