// Makes the tests' pseudo-language: a catalogue whose every text is its
// English source wrapped, "[[ Done ]]", from a fresh lupdate of the sources
// and from Qt's own catalogue, so that a text shown unwrapped is one that
// escapes translation.
//   PseudoCatalogue LUPDATE LCONVERT LRELEASE OUT.qm WORKDIR SOURCE...
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdio>

namespace {

// Succeeds only if the program starts, ends within 120000 ms (two minutes), does not crash and
// returns 0. The exit code means something only after a normal exit, so the exit status is tested
// before it.
bool Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // The tool's error output goes straight to this program's own; its standard output is captured
    // and left unread.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    std::fprintf(stderr, "%s failed\n", qPrintable(program));
    return false;
}

// Copies every context of the catalogue with each translation its source wrapped.
bool Wrap(const QString& file, QXmlStreamWriter& out)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&in);
    QString source;
    bool inContext = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (name == u"context") {
                inContext = true;
                out.writeStartElement(QStringLiteral("context"));
            } else if (inContext && name == u"name") {
                // readElementText also consumes the closing tag, so the end branch below sees only
                // the ends of contexts and messages, whose start elements are still open in the
                // output.
                out.writeTextElement(QStringLiteral("name"), xml.readElementText());
            } else if (name == u"message") {
                out.writeStartElement(QStringLiteral("message"));
            } else if (name == u"source") {
                source = xml.readElementText();
                out.writeTextElement(QStringLiteral("source"), source);
            } else if (name == u"comment") {
                out.writeTextElement(QStringLiteral("comment"), xml.readElementText());
            } else if (name == u"translation") {
                // Passes over the old translation with whatever is nested in it. The text written
                // comes from the source read just before in the same message: "Done" gives "[[
                // Done ]]".
                xml.skipCurrentElement();
                out.writeTextElement(QStringLiteral("translation"), QStringLiteral("[[ %1 ]]").arg(source));
            }
        } else if (xml.isEndElement() && (xml.name() == u"context" || xml.name() == u"message")) {
            if (xml.name() == u"context")
                inContext = false;
            out.writeEndElement();
        }
    }
    // The loop also ends on malformed XML, and only the error state tells that from a complete
    // file.
    return !xml.hasError();
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Seven is the program's own name, the five fixed arguments and at least one source.
    if (arguments.size() < 7) {
        std::fprintf(stderr, "usage: PseudoCatalogue LUPDATE LCONVERT LRELEASE OUT.qm WORKDIR SOURCE...\n");
        return 2;
    }
    const QDir work(arguments[5]);
    const QString ours = work.filePath(QStringLiteral("sources.ts"));
    const QString qt = work.filePath(QStringLiteral("qtbase.ts"));
    const QString pseudo = work.filePath(QStringLiteral("pseudo.ts"));
    // lupdate merges into a file that exists, so texts since gone from the sources would stay in
    // it.
    QFile::remove(ours);
    // The German catalogue supplies only contexts and source texts; Wrap discards its
    // translations.
    if (!Run(arguments[1], QStringList{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none")}
                + arguments.mid(6) + QStringList{QStringLiteral("-ts"), ours})
        || !Run(arguments[2],
            {QStringLiteral("-i"),
                QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_de.qm")),
                QStringLiteral("-o"), qt}))
        return 1;
    QFile out(pseudo);
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    xml.writeAttribute(QStringLiteral("language"), QStringLiteral("en_XA"));
    if (!Wrap(qt, xml) || !Wrap(ours, xml))
        return 1;
    xml.writeEndDocument();
    // Flushes the file to disk before lrelease, a separate process, reads it.
    out.close();
    return Run(arguments[3], {QStringLiteral("-silent"), pseudo, QStringLiteral("-qm"), arguments[4]}) ? 0 : 1;
}
