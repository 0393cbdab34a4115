#pragma once

namespace trvk {

// Lets assistive technology see every LedPanel as a group of its 352 LEDs, each a checkable
// child named by its column and row ("столбец 5, строка 3", counted from 1), checked when lit,
// with a toggle action. Installs the factory once per process; safe to call more often.
void installLedPanelAccessibility();

} // namespace trvk
