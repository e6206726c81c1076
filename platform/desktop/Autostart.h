#pragma once

#include <QByteArray>
#include <QString>

// A program's entry in the desktop's autostart folder, as freedesktop's
// autostart standard has it: a desktop entry in
// $XDG_CONFIG_HOME/autostart (by default ~/.config/autostart) that the
// session starts at each login while it is there.
class TAutostart {
public:
    // The entry is named after the program's desktop entry, `id`.desktop,
    // and shows the icon of the same name; it starts the program file
    // `program`.
    TAutostart(QString id, QString name, QString comment, QString program);

    QString FileName() const;
    // Whether the entry is there: the program starts with the session.
    bool Exists() const;
    // Writes the entry, or removes it. The entry is written whole or not at
    // all. Raises an exception that says what failed.
    void Set(bool on) const;
    // The text of the entry.
    QByteArray Text() const;

private:
    QString FId;
    QString FName;
    QString FComment;
    QString FProgram;
};
