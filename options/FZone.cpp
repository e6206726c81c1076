/*
 * Offers the system's time zones as a searchable list and hands back the id of the chosen one.
 * ZoneRows builds a display text for each zone id in the language from MessageLocale, and the
 * constructor turns these into list rows that carry the id as data. Typing runs Filter, which
 * hides rows and moves the selection; a changed selection in turn decides whether OK is enabled.
 * Zone() reads the result from the selected row, so it is asked while the dialog still exists.
 */
#include "options/FZone.h"

#include "clock/FurtherClocks.h"
#include "platform/core/Translations.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimeZone>
#include <QVBoxLayout>
#include <algorithm>

QLocale MessageLocale()
{
    // Only the first language counts; with no language, or no catalogue name for it, US English
    // stands in.
    const QStringList languages = MessageLanguages();
    const QStringList names = languages.isEmpty() ? QStringList() : CatalogueNames(languages.front());
    return names.isEmpty() ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale(names.front());
}

QList<TZoneRow> ZoneRows(const QLocale& language)
{
    QList<TZoneRow> rows;
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
        const QTimeZone zone(id);
        const QString name = zone.displayName(QTimeZone::GenericTime, QTimeZone::LongName, language);
        const QString city = ZoneCity(id);
        // For a city "Paris" and the name "Central European Time" the row reads "Paris - Central
        // European Time (Europe/Paris)"; with no name, or one equal to the city, "Paris
        // (Europe/Paris)".
        rows.push_back({id,
            name.isEmpty() || name == city ? QStringLiteral("%1 (%2)").arg(city, QString::fromUtf8(id))
                                           : QStringLiteral("%1 - %2 (%3)").arg(city, name, QString::fromUtf8(id))});
    }
    // The order also decides which match Filter selects first.
    std::sort(rows.begin(), rows.end(),
        [](const TZoneRow& a, const TZoneRow& b) { return QString::localeAwareCompare(a.Text, b.Text) < 0; });
    return rows;
}

TZoneDlg::TZoneDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Add a clock"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("&Find a city or time zone:"), this);
    Find = new QLineEdit(this);
    label->setBuddy(Find);
    Zones = new QListWidget(this);
    Zones->setAccessibleName(tr("Time zones"));
    for (const TZoneRow& row : ZoneRows(MessageLocale())) {
        auto* item = new QListWidgetItem(row.Text, Zones);
        item->setData(Qt::UserRole, row.Id);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(label);
    layout->addWidget(Find);
    layout->addWidget(Zones);
    layout->addWidget(buttons);
    // Wide enough for the longest row, as far as the screen allows.
    const int rows = Zones->sizeHintForColumn(0) + Zones->verticalScrollBar()->sizeHint().width()
        + 2 * Zones->frameWidth() + layout->contentsMargins().left() + layout->contentsMargins().right();
    const int room = screen()->availableGeometry().width() * 9 / 10;
    // The screen limit is applied last and wins: characters of 7 pixels ask for 420, a longest row
    // of 500 raises that to 500, and a screen 500 wide cuts it to 450.
    resize(std::min(std::max(fontMetrics().averageCharWidth() * 60, rows), room), fontMetrics().height() * 24);

    connect(Find, &QLineEdit::textChanged, this, &TZoneDlg::Filter);
    connect(Zones, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Nothing to take until a row is selected.
    const auto allowOk = [this, buttons] { buttons->button(QDialogButtonBox::Ok)->setEnabled(!Zone().isEmpty()); };
    connect(Zones, &QListWidget::itemSelectionChanged, this, allowOk);
    Filter(QString());
    // An empty list changes no selection and so sends no signal; OK needs this direct call to be
    // disabled.
    allowOk();
}

// A selected but hidden row counts as no choice, giving an empty id.
QByteArray TZoneDlg::Zone() const
{
    const QList<QListWidgetItem*> selected = Zones->selectedItems();
    return selected.isEmpty() || selected.front()->isHidden() ? QByteArray()
                                                               : selected.front()->data(Qt::UserRole).toByteArray();
}

void TZoneDlg::Filter(const QString& text)
{
    // The city, the zone's name and its id are searched alike.
    const QString wanted = text.trimmed();
    QListWidgetItem* first = nullptr;
    for (int i = 0; i < Zones->count(); ++i) {
        QListWidgetItem* item = Zones->item(i);
        const bool shown = item->text().contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !first)
            first = item;
    }
    // A selection that still matches stays; otherwise the first match takes its place, and with no
    // match nothing stays selected.
    const QList<QListWidgetItem*> selected = Zones->selectedItems();
    if (selected.isEmpty() || selected.front()->isHidden()) {
        Zones->setCurrentItem(first);
        if (!first)
            Zones->clearSelection();
    }
}
