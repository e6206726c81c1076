// What the build installs and packages, checked as a desktop and a packager
// check it: the install rules into a temporary prefix, and the Debian package
// built, unpacked, checked by lintian, installed and removed in a root of its own.
#include "TestFormats.h"
#include "about/FAbout.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QString AppId = QStringLiteral(MIRELLE_APP_ID);

// What one finished command left: its exit code and its two output streams, kept apart because
// some callers demand an empty error stream.
struct TRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// Runs a program to its end and records a test failure if it does not finish, crashes or ends with
// a code other than 0. Callers that drop the result are therefore checked too. The failures do not
// stop the caller, which goes on with whatever was read.
TRun Command(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment =
                                                                       QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Joined only for the messages: QProcess takes the arguments as a list, with no shell between,
    // so blanks and quotes in a path need no escaping.
    const QString command = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    EXPECT_TRUE(process.waitForFinished(300000)) << command.toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << command.toStdString();
    TRun run{process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
        QString::fromLocal8Bit(process.readAllStandardError())};
    if (run.ExitCode != 0)
        ADD_FAILURE() << command.toStdString() << " ended with " << run.ExitCode << "\n"
                      << run.Out.toStdString() << run.Err.toStdString();
    return run;
}

const QList<int> IconSizes = {16, 22, 24, 32, 48, 64, 128, 256};
const QStringList Languages = {QStringLiteral("de"), QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("ja")};

// Every file a prefix of /usr holds once Mirelle is installed.
QStringList ExpectedFiles()
{
    QStringList files = {
        QStringLiteral("usr/bin/dovrin"),
        QStringLiteral("usr/share/applications/%1.desktop").arg(AppId),
        QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(AppId),
        QStringLiteral("usr/share/man/man1/dovrin.1.gz"),
        QStringLiteral("usr/share/doc/mirelle/copyright"),
        QStringLiteral("usr/share/doc/mirelle/changelog.gz"),
        QStringLiteral("usr/share/icons/hicolor/scalable/apps/%1.svg").arg(AppId),
    };
    // One arg() call replaces both %1, and the next fills %2: 16 gives hicolor/16x16/apps/ and
    // then the id.
    for (const int size : IconSizes)
        files << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId);
    for (const QString& language : Languages)
        files << QStringLiteral("usr/share/mirelle/translations/mirelle_%1.qm").arg(language)
              << QStringLiteral("usr/share/man/%1/man1/dovrin.1.gz").arg(language);
    files.sort();
    return files;
}

// Lists the files below the root by paths relative to it, hidden ones included, in sorted order.
// Folders are not listed, so an empty one makes no difference to the comparison.
QStringList FilesUnder(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The installed tree under `root` (a DESTDIR or an unpacked package), as a
// desktop reads it.
void CheckInstalledTree(const QString& root)
{
    const QDir tree(root);
    // Compared whole, so a file too many fails as well as a missing one.
    EXPECT_EQ(FilesUnder(root), ExpectedFiles());

    // The installed program finds its own version block.
    EXPECT_EQ(Command(tree.filePath(QStringLiteral("usr/bin/dovrin")), {QStringLiteral("--version")}).Out,
        QStringLiteral("Mirelle " MIRELLE_FILE_VERSION "\n"));

    // Linked as hardened Debian builds are, with full RELRO and immediate
    // binding, and without the compilers' names.
    const QString program = tree.filePath(QStringLiteral("usr/bin/dovrin"));
    EXPECT_TRUE(Command(QStringLiteral("readelf"), {QStringLiteral("--program-headers"), program}).Out.contains(
        QLatin1String("GNU_RELRO")));
    // Immediate binding may be told by either dynamic tag, BIND_NOW under FLAGS or NOW among the
    // words of FLAGS_1, and one of them is enough.
    EXPECT_TRUE(Command(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), program}).Out.contains(
        QRegularExpression(QStringLiteral(R"(\(FLAGS\)\s+BIND_NOW|\(FLAGS_1\)\s+Flags:.*\bNOW\b)"))));
    EXPECT_FALSE(Command(QStringLiteral("readelf"), {QStringLiteral("--section-headers"), program}).Out.contains(
        QLatin1String(".comment")));

    // One release, told alike by the changelog, the metadata and the manual page.
    const QDate released = QDate::fromString(QStringLiteral(MIRELLE_RELEASE_DATE), Qt::ISODate);
    // An ASSERT in here leaves only this function; the test that called it goes on with its next
    // step.
    ASSERT_TRUE(released.isValid());
    const QStringList changelog = Command(QStringLiteral("gzip"),
        {QStringLiteral("-dc"), tree.filePath(QStringLiteral("usr/share/doc/mirelle/changelog.gz"))})
                                      .Out.split(QLatin1Char('\n'));
    // Guards changelog[2], which is read here and again for the metadata.
    ASSERT_GE(changelog.size(), 5);
    EXPECT_EQ(changelog.front(), "mirelle (" MIRELLE_PROJECT_VERSION ") unstable; urgency=medium");
    EXPECT_TRUE(changelog[2].startsWith(QLatin1String("  * "))) << changelog[2].toStdString();
    // filter() keeps the trailer lines and value(0) takes the first, or an empty string that fails
    // the test if there is none. The C locale gives English names in any environment: 2026-03-05
    // would be written Thu, 05 Mar 2026.
    const QString trailer = changelog.filter(QRegularExpression(QStringLiteral("^ -- "))).value(0);
    EXPECT_TRUE(trailer.endsWith(QStringLiteral(">  ") + QLocale::c().toString(released, QStringLiteral("ddd, dd MMM yyyy"))
        + QStringLiteral(" 00:00:00 +0000")))
        << trailer.toStdString();
    const QString page = Command(QStringLiteral("gzip"),
        {QStringLiteral("-dc"), tree.filePath(QStringLiteral("usr/share/man/man1/dovrin.1.gz"))})
                             .Out;
    EXPECT_TRUE(page.startsWith(QStringLiteral(".TH DOVRIN 1 \"" MIRELLE_RELEASE_DATE "\" \"Mirelle " MIRELLE_PROJECT_VERSION "\"")))
        << page.left(80).toStdString();

    // The menu entry: valid, and pointing at the program, its icon and its window class.
    const QString entry = tree.filePath(QStringLiteral("usr/share/applications/%1.desktop").arg(AppId));
    const TRun validate = Command(QStringLiteral("desktop-file-validate"), {entry});
    // The exit code was tested by Command; the empty output also rules out remarks that do not
    // change it.
    EXPECT_EQ(validate.Out + validate.Err, "");
    QSettings desktop(entry, QSettings::IniFormat);
    desktop.beginGroup(QStringLiteral("Desktop Entry"));
    EXPECT_EQ(desktop.value(QStringLiteral("Exec")).toString(), "dovrin");
    EXPECT_EQ(desktop.value(QStringLiteral("Icon")).toString(), AppId);
    EXPECT_EQ(desktop.value(QStringLiteral("StartupWMClass")).toString(), AppId);
    EXPECT_EQ(desktop.value(QStringLiteral("Name")).toString(), "Mirelle");
    // The menu's and the dock's ways to the options and to a new alarm (read
    // as text: QSettings takes a ";" for the start of a comment).
    QFile entryFile(entry);
    ASSERT_TRUE(entryFile.open(QIODevice::ReadOnly));
    const QString entryText = QString::fromUtf8(entryFile.readAll());
    // Each part starts with a line break, so it matches from the start of a line. In an action's
    // group Name and Exec must follow the header directly, in this order; translated names have to
    // come after them.
    for (const char* part : {"\nActions=Options;NewAlarm;\n",
             "\n[Desktop Action Options]\nName=Options\nExec=dovrin --options\n",
             "\n[Desktop Action NewAlarm]\nName=New alarm\nExec=dovrin --new-alarm\n"})
        EXPECT_TRUE(entryText.contains(QLatin1String(part))) << part << entryText.toStdString();

    // The software centre's metadata, checked without the network.
    const QString metainfo = tree.filePath(QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(AppId));
    const TRun appstream = Command(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                                                 QStringLiteral("--no-color"), metainfo});
    EXPECT_TRUE(appstream.Out.contains(QLatin1String("Validation was successful"))) << appstream.Out.toStdString();
    QFile metadata(metainfo);
    ASSERT_TRUE(metadata.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(metadata.readAll());
    // mid(4) cuts the bullet off the changelog's first change, so "  * Some change" must stand in
    // the metadata as a list item with the words Some change.
    for (const QString& part : {QStringLiteral("<id>%1</id>").arg(AppId),
             QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(AppId),
             QStringLiteral("<description>"), QStringLiteral("<screenshot type=\"default\">"),
             QStringLiteral("<release version=\"" MIRELLE_PROJECT_VERSION "\" date=\"" MIRELLE_RELEASE_DATE "\">"),
             QStringLiteral("<li>") + changelog[2].mid(4) + QStringLiteral("</li>")})
        EXPECT_TRUE(xml.contains(part)) << part.toStdString();

    // The icons where the hicolor theme looks for them, each of its size and
    // of the program's own drawing.
    const QIcon icon = ProgramIcon();
    for (const int size : IconSizes) {
        // A file that is missing or cannot be read gives a null image, whose size of 0 by 0 fails
        // the comparison.
        const QImage picture(tree.filePath(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId)));
        EXPECT_EQ(picture.size(), QSize(size, size));
        // QImage compares the pixel format too, so both sides are brought to the same one first.
        EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32),
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32))
            << size;
    }
    const QImage scalable(tree.filePath(QStringLiteral("usr/share/icons/hicolor/scalable/apps/%1.svg").arg(AppId)));
    EXPECT_FALSE(scalable.isNull());

    // The manual page renders without a complaint.
    QProcessEnvironment plain = QProcessEnvironment::systemEnvironment();
    // The width and the locale are fixed so that the host's own settings do not change the line
    // breaks or the language of the page.
    plain.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    plain.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // man writes formatting warnings to its error stream with --warnings, so an empty Err means
    // there were none. -P cat replaces the pager, which could wait for a key, and -l takes the
    // argument as a file rather than a page name.
    const TRun man = Command(QStringLiteral("man"),
        {QStringLiteral("--warnings"), QStringLiteral("-P"), QStringLiteral("cat"), QStringLiteral("-l"),
            tree.filePath(QStringLiteral("usr/share/man/man1/dovrin.1.gz"))},
        plain);
    EXPECT_EQ(man.Err, "");
    // Lines are justified: any run of blanks between the words.
    for (const char* part : {R"(DOVRIN\(1\)\s+User Commands)", R"(dovrin\s+-\s+Mirelle,)", R"(-v,\s+--version)", R"(--options)", R"(--new-alarm)",
             R"(Brask/Dovrin\.conf)"})
        EXPECT_TRUE(man.Out.contains(QRegularExpression(QString::fromLatin1(part)))) << part << "\n"
                                                                                   << man.Out.toStdString();

    // In each language of the catalogues: the manual page, the menu entry's
    // words, the metadata's, and the program's own texts from where it is
    // installed (Qt's come from Qt's folder).
    const struct {
        // Code used in folder names, in the [..] and xml:lang marks and in LANGUAGE.
        const char* Language;
        const char* Locale;
        // A regular expression, since man justifies the heading with a varying number of blanks.
        const char* Page;
        // Plain text that is searched as it stands in the output of --help.
        const char* Help;
    } languages[] = {
        {"de", "de_DE.UTF-8", R"(DOVRIN\(1\)\s+Benutzerbefehle)", "Öffnet die Optionen auf ihrer Seite „Alarme“"},
        {"es", "es_ES.UTF-8", R"(DOVRIN\(1\)\s+Órdenes de usuario)", "Abre las opciones en su página «Alarmas»"},
        {"fr", "fr_FR.UTF-8", R"(DOVRIN\(1\)\s+Commandes de l'utilisateur)", "Ouvre les options sur leur page « Alarmes »"},
        {"ja", "ja_JP.UTF-8", R"(DOVRIN\(1\)\s+ユーザーコマンド)", "オプションを「アラーム」ページで開きます"},
    };
    for (const auto& language : languages) {
        const QString code = QString::fromLatin1(language.Language);
        // The environment is still the plain one, with a C locale, so the language comes from the
        // file alone; -E asks for UTF-8 output.
        const TRun localPage = Command(QStringLiteral("man"),
            {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"), QStringLiteral("-P"),
                QStringLiteral("cat"), QStringLiteral("-l"),
                tree.filePath(QStringLiteral("usr/share/man/%1/man1/dovrin.1.gz").arg(code))},
            plain);
        EXPECT_EQ(localPage.Err, "") << language.Language;
        EXPECT_TRUE(localPage.Out.contains(QRegularExpression(QString::fromUtf8(language.Page))))
            << language.Language << "\n" << localPage.Out.toStdString();
        // With de the first key is a line break and GenericName[de]=. The line break ties it to
        // the start of a line, and the count of 1 fails on a missing and on a doubled translation.
        for (const QString& key : {QStringLiteral("\nGenericName[%1]="), QStringLiteral("\nComment[%1]="),
                 QStringLiteral("\nKeywords[%1]=")})
            EXPECT_EQ(entryText.count(key.arg(code)), 1) << key.arg(code).toStdString();
        // Two translated names, as many as the entry has actions; the leading line break keeps
        // GenericName[de]= from being counted as well.
        EXPECT_EQ(entryText.count(QStringLiteral("\nName[%1]=").arg(code)), 2) << language.Language;
        for (const char* element : {"<summary xml:lang=\"%1\">", "<p xml:lang=\"%1\">", "<caption xml:lang=\"%1\">"})
            EXPECT_EQ(xml.count(QString::fromLatin1(element).arg(code)), 1) << element << language.Language;
        EXPECT_EQ(xml.count(QStringLiteral("<li xml:lang=\"%1\">").arg(code)), 3) << language.Language;

        // LANGUAGE is set beside LC_ALL because a value inherited from the host could otherwise
        // outrank it when the program picks its translation.
        QProcessEnvironment speaking = plain;
        speaking.insert(QStringLiteral("LANGUAGE"), code);
        speaking.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(language.Locale));
        const TRun help = Command(tree.filePath(QStringLiteral("usr/bin/dovrin")), {QStringLiteral("--help")}, speaking);
        EXPECT_TRUE(help.Out.contains(QString::fromUtf8(language.Help))) << help.Out.toStdString();
    }
}

}

TEST(Install, IntoATemporaryPrefixGivesTheProgramItsMenuEntryIconsMetadataAndManualPage)
{
    QTemporaryDir destination;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // DESTDIR is put in front of the prefix, so /usr/bin/dovrin lands in usr/bin below the
    // temporary folder while the prefix stays /usr and the host's files are not touched.
    environment.insert(QStringLiteral("DESTDIR"), destination.path());
    Command(QStringLiteral(MIRELLE_CMAKE_COMMAND),
        {QStringLiteral("--install"), QStringLiteral(MIRELLE_BUILD_DIR), QStringLiteral("--prefix"), QStringLiteral("/usr")},
        environment);
    CheckInstalledTree(destination.path());
}

TEST(Package, HoldsTheSameFilesWithComputedDependenciesPassesLintianAndLeavesNothingWhenRemoved)
{
    // Holds the package, its unpacked files and the private root; QTemporaryDir deletes them when
    // the test ends.
    QTemporaryDir work;
    const QDir folder(work.path());
    Command(QStringLiteral(MIRELLE_CPACK_COMMAND),
        {QStringLiteral("--config"), QStringLiteral(MIRELLE_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-G"),
            QStringLiteral("DEB"), QStringLiteral("-B"), folder.filePath(QStringLiteral("out"))});
    const QStringList packages = QDir(folder.filePath(QStringLiteral("out"))).entryList({QStringLiteral("*.deb")});
    // The folder is new, so what it holds comes from this run; packages[0] below needs exactly
    // one.
    ASSERT_EQ(packages.size(), 1) << packages.join(' ').toStdString();
    const QString package = folder.filePath(QStringLiteral("out/") + packages[0]);

    const auto field = [&package](const char* name) {
        return Command(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), package, QString::fromLatin1(name)})
            .Out.trimmed();
    };
    EXPECT_EQ(field("Package"), "mirelle");
    EXPECT_EQ(field("Version"), MIRELLE_PROJECT_VERSION);
    // The dependencies are what the program links, as dpkg-shlibdeps finds
    // them: each with the lowest version it needs.
    const QStringList depends = field("Depends").split(QStringLiteral(", "));
    for (const char* library :
        {"libqt6widgets6", "libqt6gui6", "libqt6core6", "libqt6dbus6", "libelf1", "libcanberra0", "libc6"}) {
        // The anchors demand the whole entry: for libc6, "libc6 (>= 2.34)" matches, while a bare
        // "libc6" or a longer name such as "libc6-dev (>= 2.34)" does not.
        const QRegularExpression versioned(QStringLiteral("^%1 \\(>= [0-9][^)]*\\)$").arg(QLatin1String(library)));
        EXPECT_EQ(depends.filter(versioned).size(), 1) << library << ": " << depends.join(", ").toStdString();
    }
    // What sends the alarm sound to the desktop's sound server.
    EXPECT_EQ(field("Recommends"), "libcanberra-pulse");

    const QString unpacked = folder.filePath(QStringLiteral("unpacked"));
    Command(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), package, unpacked});
    CheckInstalledTree(unpacked);

    // No error from lintian, nor a word on the hardening or the sections it
    // finds unneeded; what else it says is left in the test's output.
    const TRun lintian = Command(QStringLiteral("lintian"),
        {QStringLiteral("--fail-on"), QStringLiteral("error"), QStringLiteral("--display-info"),
            QStringLiteral("--tag-display-limit"), QStringLiteral("0"), package});
    // Without MultilineOption ^ would match only at the very start of the output, and an error on
    // a later line would be missed.
    EXPECT_FALSE(lintian.Out.contains(QRegularExpression(QStringLiteral("^E: "), QRegularExpression::MultilineOption)))
        << lintian.Out.toStdString();
    // Searched by name, as lintian may report these below the level of an error, where --fail-on
    // error lets them pass.
    for (const char* tag : {"hardening-no-bindnow", "hardening-no-relro", "binary-has-unneeded-section"})
        EXPECT_FALSE(lintian.Out.contains(QLatin1String(tag))) << lintian.Out.toStdString();
    std::printf("lintian:\n%s", qPrintable(lintian.Out));

    // Installed into a root of its own and purged, it leaves only dpkg's records.
    const QDir root(folder.filePath(QStringLiteral("root")));
    for (const char* place : {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers"})
        ASSERT_TRUE(root.mkpath(QString::fromLatin1(place)));
    // Opening for writing creates each file empty: a root in which no package is installed yet.
    for (const char* record : {"var/lib/dpkg/status", "var/lib/dpkg/available"}) {
        QFile file(root.filePath(QString::fromLatin1(record)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // --root moves both the files and dpkg's records into the test's folder. The log is sent to
    // /dev/null, and --force-script-chrootless runs package scripts without changing into the
    // root, which has no shell.
    const QStringList dpkg = {QStringLiteral("--root=") + root.path(), QStringLiteral("--log=/dev/null"),
        QStringLiteral("--force-script-chrootless")};
    // The libraries are the host's, not the empty root's.
    Command(QStringLiteral("dpkg"), dpkg + QStringList{QStringLiteral("--force-depends"), QStringLiteral("-i"), package});
    // Shows that the package did land here; without it an empty list after the purge would prove
    // nothing.
    EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("usr/bin/dovrin"))));
    Command(QStringLiteral("dpkg"), dpkg + QStringList{QStringLiteral("--purge"), QStringLiteral("mirelle")});
    QStringList left;
    // Unlike FilesUnder this lists folders as well, so an empty one left behind counts.
    QDirIterator it(root.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = root.relativeFilePath(it.next());
        // var and var/lib are the parents mkpath made for dpkg's own folder.
        if (!entry.startsWith(QLatin1String("var/lib/dpkg")) && entry != "var" && entry != "var/lib")
            left << entry;
    }
    EXPECT_EQ(left, QStringList());
}
