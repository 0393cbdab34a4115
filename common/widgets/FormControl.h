#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace kv3 {

// A control of a window made from a .ui form, found by its object name. The form keeps the
// names a reader looks for; the code holds each control under its role. A name the form lacks
// is a fault of the build: the window stops at once rather than work without its control.
template <class T> T* formControl(const QObject& form, const char* objectName) {
    T* control = form.findChild<T*>(QString::fromLatin1(objectName));
    if (!control)
        qFatal("the form has no %s named %s", T::staticMetaObject.className(), objectName);
    return control;
}

} // namespace kv3
