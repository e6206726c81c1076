#pragma once

#include <QString>
#include <QStringList>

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
