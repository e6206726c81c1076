/*
 * Opens, places, saves and removes the windows of the clocks besides the main one, each tied to a
 * numbered section of the settings store. Restore and Add both go through Open, which puts the
 * window into FClocks, its owner until Remove lets it go. A section without a valid zone opens no
 * window, but FUnread keeps its name from being given out. Restore therefore has to run before the
 * first Add, which could otherwise take a stored section's name.
 */
#include "clock/FurtherClocks.h"

#include "clock/FMain.h"
#include "clock/Settings.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Registry.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/FormStorage.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdio>

TFurtherClocks* FurtherClocks = nullptr;

namespace {

// n of a section "Clock<n>", n written plainly from 1 on; 0 for any other
// section.
int SectionNumber(const QString& section)
{
    if (!section.startsWith(Setting::FurtherSection))
        return 0;
    const QStringView digits = QStringView(section).sliced(Setting::FurtherSection.size());
    // Without a leading zero a number has one spelling, so the name Restore builds from it is the
    // section it came from: "Clock12" gives 12, "Clock012" and "Clock0" give 0. Nine digits at
    // most fit an int.
    if (digits.isEmpty() || digits.size() > 9 || digits.front() == u'0')
        return 0;
    for (const QChar digit : digits)
        if (digit < u'0' || digit > u'9')
            return 0;
    return digits.toInt();
}

QString SectionName(int number)
{
    return Setting::FurtherSection + QString::number(number);
}

} // namespace

QString ZoneCity(const QByteArray& id)
{
    return QString::fromUtf8(id.mid(id.lastIndexOf('/') + 1)).replace(u'_', u' ');
}

TFurtherClocks::TFurtherClocks(TAlarmBook& alarms) : FAlarms(alarms)
{
    // However the program ends, each clock's last place is on the disk.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { SaveAll(); });
}

TFurtherClocks::~TFurtherClocks() = default;

void TFurtherClocks::Restore()
{
    QList<int> numbers;
    for (const QString& section : TSettingsStore::Registry(Setting::Key, Setting::Section).SectionNames())
        if (const int number = SectionNumber(section))
            numbers << number;
    // In the order they were added.
    std::sort(numbers.begin(), numbers.end());
    for (const int number : numbers) {
        const QString section = SectionName(number);
        QByteArray id;
        try {
            id = TSettingsStore::Registry(Setting::Key, section).ReadString(Setting::Zone.Name, QString()).toUtf8();
        } catch (const Exception&) {
            // A zone of another type names none.
        }
        // A missing, empty or mistyped value ends as an invalid zone, on the same path as an id
        // the system does not know.
        const QTimeZone zone = id.isEmpty() ? QTimeZone() : QTimeZone(id);
        if (!zone.isValid()) {
            FUnread << section;
            continue;
        }
        Open(section, zone, nullptr);
    }
    if (FUnread.isEmpty())
        return;
    const QString told = FUnread.size() == 1
        ? QCoreApplication::translate("Settings",
            "Mirelle: 1 further clock in the settings names no time zone this system knows: kept as stored, "
            "and not shown\n")
        : QCoreApplication::translate("Settings",
            "Mirelle: %1 further clocks in the settings name no time zone this system knows: kept as stored, "
            "and not shown\n")
              .arg(FUnread.size());
    std::fputs(told.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

TDovrinForm& TFurtherClocks::Open(const QString& section, const QTimeZone& zone, const QPoint* place)
{
    auto clock = std::make_unique<TDovrinForm>(FAlarms, section, zone);
    // A place of its own, where the section holds none.
    if (place)
        clock->move(*place);
    clock->show();
    FClocks.push_back(std::move(clock));
    return *FClocks.back();
}

QString TFurtherClocks::FreeSection() const
{
    QStringList taken = FUnread;
    for (const auto& clock : FClocks)
        taken << clock->FS->IniSection;
    // The lowest number not in use: with Clock1 and Clock3 taken it is 2, so a removed clock's
    // number is given again.
    int number = 1;
    while (taken.contains(SectionName(number)))
        ++number;
    return SectionName(number);
}

QPoint TFurtherClocks::FreePlace() const
{
    // Below the lowest clock, else above the highest: a new clock has the
    // main clock's font, and so its height.
    QRect main = DovrinForm->frameGeometry();
    int top = main.top();
    int bottom = main.bottom();
    for (const auto& clock : FClocks) {
        top = std::min(top, clock->frameGeometry().top());
        bottom = std::max(bottom, clock->frameGeometry().bottom());
    }
    const int gap = main.height() / 4;
    const QScreen* screen = DovrinForm->screen() ? DovrinForm->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    // With a main window 100 high (gap 25) and the lowest bottom at 299, the new top is 325 and
    // its last row 424, the sum tested here. QRect's bottom is the last row inside it, hence the +
    // 1 below. Without a screen nothing limits the place.
    if (room.isNull() || bottom + gap + main.height() <= room.bottom())
        return {main.left(), bottom + 1 + gap};
    if (top - gap - main.height() >= room.top())
        return {main.left(), top - gap - main.height()};
    return room.topLeft();
}

TDovrinForm& TFurtherClocks::Add(const QTimeZone& zone)
{
    // Found before Open adds the new window to FClocks, where FreePlace would count it among the
    // clocks to keep clear of.
    const QPoint place = FreePlace();
    TDovrinForm& clock = Open(FreeSection(), zone, &place);
    TClockOptions options = DovrinForm->Options();
    options.DtFormat = DisplayMode::Custom;
    // For Asia/Tokyo and a short time format of hh:mm the mask is 'Tokyo' hh:mm; the quotes keep
    // the city's letters from being taken for format letters.
    options.DtFormatMask = u'\'' + ZoneCity(zone.id()) + QStringLiteral("' ") + FormatSettings().ShortTimeFormat;
    clock.ApplyOptions(options);
    return clock;
}

void TFurtherClocks::Remove(TDovrinForm& clock)
{
    const auto found = std::find_if(FClocks.begin(), FClocks.end(), [&](const auto& own) { return own.get() == &clock; });
    if (found == FClocks.end())
        return;
    clock.FS->EraseSection();
    clock.hide();
    // Later: the options may have been opened by its own double-click.
    found->release()->deleteLater();
    // The release left a null pointer in the list, and the loops that place and save the clocks
    // dereference each entry, so it goes at once.
    FClocks.erase(found);
}

void TFurtherClocks::SaveAll()
{
    for (const auto& clock : FClocks)
        Guard([&] { clock->SaveSettings(); });
}

void TFurtherClocks::SavePending()
{
    for (const auto& clock : FClocks) {
        try {
            clock->SavePending();
        } catch (...) {
            // No box without a display: the next clock is saved all the same.
        }
    }
}
