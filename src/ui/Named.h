// Gives a control or action the object name that tests, tools and the window find it by and, for a
// widget with a caption, the accessible name a screen reader speaks, in one step where it is made.
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <type_traits>

template <typename T> T* Named(T* object, const char* name, const QString& accessibleName = QString()) {
    static_assert(std::is_base_of_v<QObject, T>, "only objects have names");
    object->setObjectName(QString::fromLatin1(name));
    if constexpr (std::is_base_of_v<QWidget, T>) {
        if (!accessibleName.isEmpty())
            object->setAccessibleName(accessibleName);
    }
    return object;
}
