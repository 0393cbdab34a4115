#pragma once

class QMainWindow;

namespace kv3 {

// Gives the menu bar of `window` its keys: F10 opens the first menu, and Alt with a letter of a
// menu's title opens that menu (the title's first letter that no menu before it took). The keys
// follow the titles when they change, as on a switch of language; the titles keep their texts.
void addMenuBarKeys(QMainWindow& window);

} // namespace kv3
