// Arbitrary bytes as the clock's settings file: the clock starts on it and
// saves. No error box, every record the file holds loads or is kept, and
// every alarm and every record kept comes back the same at the next start,
// after that save.
#include "TestSettings.h"

#include "alarm/AlarmBook.h"
#include "alarm/AlarmRecord.h"
#include "clock/FMain.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "platform/desktop/Application.h"

#include <QApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

struct TLoaded {
    std::vector<std::pair<TDateTime, QString>> Alarms;
    std::vector<TAlarmRecord> Unread;

    bool operator==(const TLoaded&) const = default;
};

// How many records the file holds: the indices of values named
// "Alarm<index>_d", "_t" or "_msg", below "Alarms" where that is a count.
std::size_t StoredRecords(TSettingsFolder& folder)
{
    QSettings* disk = folder.Disk();
    bool counted = false;
    const int count = disk->value(QStringLiteral("Alarms")).toString().toInt(&counted);
    static const QRegularExpression record(QStringLiteral("^Alarm(0|[1-9][0-9]{0,9})_(d|t|msg)$"));
    std::set<qint64> indices;
    for (const QString& key : disk->childKeys())
        if (const QRegularExpressionMatch match = record.match(key); match.hasMatch()) {
            const qint64 index = match.captured(1).toLongLong();
            if (index <= std::numeric_limits<int>::max() && (!counted || count < 0 || index < count))
                indices.insert(index);
        }
    return indices.size();
}

// Starts the clock on what the file holds, takes what it loaded, and closes
// it, which saves.
TLoaded StartAndClose()
{
    TAlarmBook alarms;
    auto form = std::make_unique<TDovrinForm>(alarms);
    form->show();
    form->Timer1->stop();
    TLoaded loaded;
    for (int i = 0; i < alarms.Count(); ++i)
        loaded.Alarms.emplace_back(alarms.Alarm(i)->AlarmTime, alarms.Alarm(i)->Text);
    loaded.Unread = alarms.UnreadAlarms();
    if (!form->close()) {
        std::fputs("the save failed\n", stderr);
        std::abort();
    }
    return loaded;
}

// Once per process: an application without a display, the same moment and
// formats on every machine, and an error box that is a finding.
void Prepare()
{
    static int argc = 1;
    static char name[] = "SettingsFuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    SetClockSource([] { return qint64(1735732800000); });
    SetFormatSettings(TFormatSettings::FromLocale(QLocale(QStringLiteral("de_DE"))));
    Application().SetErrorBox([](const QString&, const QString& message) {
        std::fprintf(stderr, "error box: %s\n", message.toLocal8Bit().constData());
        std::abort();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool prepared = (Prepare(), true);
    static TSettingsFolder folder;
    Q_UNUSED(prepared);

    WriteRaw(folder.File(), QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const std::size_t stored = StoredRecords(folder);
    const TLoaded first = StartAndClose();
    if (first.Alarms.size() + first.Unread.size() != stored) {
        std::fprintf(stderr, "%zu records stored, %zu alarms and %zu records kept\n", stored, first.Alarms.size(),
            first.Unread.size());
        std::abort();
    }
    const TLoaded second = StartAndClose();
    if (!(first == second)) {
        for (const TLoaded* loaded : {&first, &second}) {
            for (const auto& [time, text] : loaded->Alarms)
                std::fprintf(stderr, "alarm %.9f [%s]\n", time, text.toUtf8().constData());
            for (const TAlarmRecord& record : loaded->Unread)
                std::fprintf(stderr, "record [%s] [%s] [%s]\n", record.Date.toUtf8().constData(),
                    record.Time.toUtf8().constData(), record.Text.toUtf8().constData());
            std::fputs("then\n", stderr);
        }
        std::abort();
    }
    // Notices that fell due free themselves once events are handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
