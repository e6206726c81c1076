#include "platform/desktop/Autostart.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <utility>

namespace {

// A value of a desktop entry's key, with the escapes of its strings.
QString Escaped(const QString& value)
{
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\': escaped += QLatin1String("\\\\"); break;
        case u'\n': escaped += QLatin1String("\\n"); break;
        case u'\t': escaped += QLatin1String("\\t"); break;
        case u'\r': escaped += QLatin1String("\\r"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

// One argument of an Exec key, quoted whole: inside the quotes a backslash
// goes before each of " ` $ \, and a percent sign is doubled so it is no
// field code. The string escapes come after, so a backslash of the path
// ends up as four.
QString ExecArgument(const QString& argument)
{
    QString quoted(QLatin1Char('"'));
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += QLatin1Char('\\');
        else if (c == u'%')
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

} // namespace

TAutostart::TAutostart(QString id, QString name, QString comment, QString program)
    : FId(std::move(id)), FName(std::move(name)), FComment(std::move(comment)), FProgram(std::move(program))
{
}

QString TAutostart::FileName() const
{
    // A relative path in the variable counts as none, as the XDG base
    // directory standard has it and sessions read it.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart/") + FId + QStringLiteral(".desktop");
}

bool TAutostart::Exists() const
{
    return QFileInfo::exists(FileName());
}

QByteArray TAutostart::Text() const
{
    // Qt gives no path for a program file whose path is not in the
    // system's encoding; an entry in UTF-8 could not name it either.
    if (!QDir::isAbsolutePath(FProgram))
        throw EFCreateError(QCoreApplication::translate("Autostart",
            "The path of the program file is unknown (a name in it may not be valid UTF-8), so no autostart "
            "entry can start it"));
    // A control character other than these has no place in an entry: the
    // session could not start such a program.
    for (const QChar c : FProgram)
        if (c.category() == QChar::Other_Control && c != u'\n' && c != u'\t' && c != u'\r')
            throw EFCreateError(QCoreApplication::translate("Autostart", "The program's path cannot be written in an autostart entry: ") + FProgram);
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Version=1.4\n"
                          "Name=%1\n"
                          "Comment=%2\n"
                          "Exec=%3\n"
                          "Icon=%4\n"
                          "Terminal=false\n"
                          "StartupNotify=false\n")
        .arg(Escaped(FName), Escaped(FComment), Escaped(ExecArgument(FProgram)), Escaped(FId))
        .toUtf8();
}

void TAutostart::Set(bool on) const
{
    const QString fileName = FileName();
    if (!on) {
        QFile file(fileName);
        if (file.exists() && !file.remove())
            throw EFCreateError(QCoreApplication::translate("Autostart", "Cannot remove the autostart entry %1: %2").arg(fileName, file.errorString()));
        return;
    }
    const QByteArray text = Text();
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!MakePrivatePath(folder))
        throw EFCreateError(QCoreApplication::translate("Autostart", "Cannot create the autostart folder ") + folder);
    // A new file, then a rename: a session never reads half an entry.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw EFCreateError(QCoreApplication::translate("Autostart", "Cannot write the autostart entry %1: %2").arg(fileName, file.errorString()));
}
