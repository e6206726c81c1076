#pragma once

#include "platform/core/Exceptions.h"

#include <QString>
#include <QStringList>

// The message of the failure of class E that the action raises, or an empty
// text when it raises none. Any other failure passes on to the test.
template <class E = Exception, class Action>
QString ErrorOf(Action&& action)
{
    try {
        action();
    } catch (const E& error) {
        return error.Message();
    }
    return {};
}

// Replaces the application's error box for the lifetime of the object and
// records every message it would have shown.
class TErrorBoxRecorder {
public:
    TErrorBoxRecorder();
    ~TErrorBoxRecorder();
    TErrorBoxRecorder(const TErrorBoxRecorder&) = delete;
    TErrorBoxRecorder& operator=(const TErrorBoxRecorder&) = delete;

    QStringList Captions;
    QStringList Messages;
};
