#pragma once

#include <functional>

class QMainWindow;
class QObject;

namespace kv3 {

// Adds the menu "Язык / Language" after the menus `window` already has: one checkable entry
// per language, each in its own name. A choice shows every text in that language at once and
// is remembered for the next start of either window.
void addLanguageMenu(QMainWindow& window);

// Calls `retranslate` each time the application's language changes, for as long as `watched`
// lives (the texts it shows are set again in the new language).
void whenLanguageChanges(QObject* watched, std::function<void()> retranslate);

} // namespace kv3
