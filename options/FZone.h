#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QLocale>

class QLineEdit;
class QListWidget;

// The zones a clock can be added for, each as a list shows it: its city
// and its name in the user's language, then its id ("Tokyo - Japan Time
// (Asia/Tokyo)"); in order of the texts.
struct TZoneRow {
    QByteArray Id;
    QString Text;
};
QList<TZoneRow> ZoneRows(const QLocale& language);

// The locale of the language the user reads messages in: the zones' names
// are given in it.
QLocale MessageLocale();

// Chooses the zone of a new clock: a search box over the list of zones;
// what is typed keeps the rows that contain it, and Enter takes the one
// selected, the first at first.
class TZoneDlg : public QDialog {
    Q_OBJECT

public:
    explicit TZoneDlg(QWidget* parent = nullptr);

    // The zone chosen, once the dialog ended with OK.
    QByteArray Zone() const;

    QLineEdit* Find = nullptr;
    QListWidget* Zones = nullptr;

private:
    void Filter(const QString& text);
};
