#pragma once

#include <QString>

class QMainWindow;

namespace kv3 {

// Adds "Справка › О программе" after the menus `window` already has. The box it opens names
// the program (`description` is the window's own name for it) and the program's version.
void addAboutMenu(QMainWindow& window, const QString& program, const QString& description);

} // namespace kv3
