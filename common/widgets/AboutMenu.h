#pragma once

#include <QString>

#include <functional>

class QMainWindow;

namespace kv3 {

// Adds "Справка" after the menus `window` already has, with "Руководство" (F1), which opens the
// manual's page in the language of the moment in the desktop's browser, and "О программе". The
// about box names the program (`description` gives the window's own name for it, in the language
// of the moment) and the program's version. Where no browser opens the page, the program shows
// it in a window of its own; a manual that is not there is told in an error box naming the page.
void addAboutMenu(QMainWindow& window, const QString& program,
                  std::function<QString()> description);

// The manual's page in `language` for a program in the folder `programDir`: the package installs
// the pages beside bin/ (share/kv3-tools/manual/ru.html, en.html), and the build folder holds
// them at the same place beside its programs' folders.
QString manualPage(const QString& programDir, const QString& language);

} // namespace kv3
