#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <memory>
#include <vector>

class TAlarmBook;
class TDovrinForm;

// The city a zone's IANA id names, as the face and the lists show it:
// "Asia/Tokyo" is "Tokyo", "America/Argentina/Buenos_Aires" "Buenos Aires";
// an id without a region ("UTC") is itself.
QString ZoneCity(const QByteArray& id);

// The clocks besides the main one: a window each, for a zone of its own,
// with its face and place in a section of its own of the main clock's
// settings store ("Clock<n>"). The alarms stay with the main clock.
class TFurtherClocks : public QObject {
    Q_OBJECT

public:
    explicit TFurtherClocks(TAlarmBook& alarms);
    ~TFurtherClocks() override;

    // Shows a clock for each section that reads. A section without a zone
    // the system knows is kept as stored, and standard error says so once.
    void Restore();
    // A new clock for the zone, its face the main clock's with the zone's
    // city before the time, placed below the clocks so that it covers none.
    TDovrinForm& Add(const QTimeZone& zone);
    // The clock's window closes and its section goes.
    void Remove(TDovrinForm& clock);

    int Count() const { return static_cast<int>(FClocks.size()); }
    TDovrinForm& Clock(int index) const { return *FClocks[index]; }

    // Each clock saves now: the session ends.
    void SaveAll();
    // Each clock's change still waiting for its save is saved now: the
    // display has gone. A clock that cannot save keeps its file as it was,
    // without a box.
    void SavePending();

private:
    TAlarmBook& FAlarms;
    std::vector<std::unique_ptr<TDovrinForm>> FClocks;
    // The sections that did not read: their names are not given again.
    QStringList FUnread;

    TDovrinForm& Open(const QString& section, const QTimeZone& zone, const QPoint* place);
    QString FreeSection() const;
    QPoint FreePlace() const;
};

extern TFurtherClocks* FurtherClocks;
