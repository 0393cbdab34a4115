#pragma once

#include <QString>

#include <functional>

class QMainWindow;

namespace kv3 {

// Adds "Справка › О программе" after the menus `window` already has. The box it opens names
// the program (`description` gives the window's own name for it, in the language of the
// moment) and the program's version.
void addAboutMenu(QMainWindow& window, const QString& program,
                  std::function<QString()> description);

} // namespace kv3
