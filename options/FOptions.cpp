#include "options/FOptions.h"

#include "alarm/Alarm.h"
#include "alarm/AlarmBook.h"
#include "alarms/FAlarmEdit.h"
#include "clock/FMain.h"
#include "clock/FurtherClocks.h"
#include "clock/Instance.h"
#include "options/AboutBox.h"
#include "options/FZone.h"
#include "platform/core/Conversions.h"
#include "platform/core/Exceptions.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/Autostart.h"
#include "platform/desktop/ColorNames.h"
#include "platform/desktop/DesignFont.h"
#include "platform/desktop/FontDialog.h"
#include "platform/desktop/Forms.h"
#include "platform/desktop/TextFit.h"
#include "platform/desktop/WindowPlacement.h"
#include "ui_FOptions.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QTimeZone>
#include <algorithm>
#include <limits>
#include <set>

TOptionsDlg* OptionsDlg = nullptr;

namespace {

// A row shows an alarm's line breaks as this one character.
constexpr QChar LineBreakMark(0xB6);
// A row of a stored record that could not be read holds that record here.
constexpr int UnreadRecordRole = Qt::UserRole + 1;
// A row of an alarm holds the alarm's kind here, in the date column.
constexpr int KindRole = Qt::UserRole;
// And there its days of the week, as stored, and stored days that could not
// be read.
constexpr int DaysRole = Qt::UserRole + 2;
constexpr int UnreadDaysRole = Qt::UserRole + 3;
// And the moment a Repeat left for once, or such a one stored that could not
// be read.
constexpr int OnceRole = Qt::UserRole + 4;
constexpr int UnreadOnceRole = Qt::UserRole + 5;
// A row of the "Clocks" page holds its clock here, or the zone of a new one.
constexpr int ClockRole = Qt::UserRole;
constexpr int NewZoneRole = Qt::UserRole + 1;

// The desktop's picture where its icon theme has one, else our own; our own
// come with a greyed picture for the disabled state where there is one.
QIcon Picture(const QString& themeName, const QString& own, bool withDisabled)
{
    QIcon fallback;
    fallback.addFile(QStringLiteral(":/options/pictures/%1.xpm").arg(own));
    if (withDisabled)
        fallback.addFile(QStringLiteral(":/options/pictures/%1-disabled.xpm").arg(own), {}, QIcon::Disabled);
    return QIcon::fromTheme(themeName, fallback);
}

} // namespace

TOptionsDlg::TOptionsDlg(TAlarmBook& alarms, QWidget* parent)
    : QDialog(parent)
    , FAlarms(alarms)
{
    setWindowTitle(tr("Options"));
    // A fixed dialog border: no resizing, no minimise or maximise box. A
    // window of its own, not a dialog transient for the clock, which window
    // managers leave out of the task lists with the clock.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const double scale = DesignScale(*this);
    setFixedSize(qRound(352 * scale), qRound(223 * scale));
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), PointsToPixels(8, logicalDpiY())));
}

void TOptionsDlg::CreateControls()
{
    if (Ui)
        return;
    Ui = std::make_unique<::Ui::TOptionsDlg>();
    FontDialog = new TFontDialog(this);
    Ui->setupUi(this);
    // Laid out at 96 pixels per inch; other screens get it scaled, as the
    // clock's size is.
    ScaleLayout(*this, DesignScale(*this));

    // The two group boxes have their captions in bold, their contents in the
    // regular font.
    const QFont regular = font();
    QFont bold = regular;
    bold.setBold(true);
    QFont plain = regular;
    plain.setBold(false); // not taken from the box
    for (QGroupBox* box : {Ui->GroupBox1, Ui->GroupBox2}) {
        box->setFont(bold);
        for (QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            control->setFont(plain);
    }
    if (const int extra = FitTexts(*this))
        setFixedSize(width() + extra, height());
    // A mask of any length.
    Ui->eCustom->setMaxLength(std::numeric_limits<int>::max());
    Ui->lvAlarms->setColumnWidth(0, 75);
    Ui->lvAlarms->setColumnWidth(1, 75);
    Ui->lvAlarms->setColumnWidth(2, 150);
    Ui->lvAlarms->installEventFilter(this);
    Ui->lvAlarms->viewport()->installEventFilter(this);
    Ui->sbNew->setIcon(Picture(QStringLiteral("document-new"), QStringLiteral("new"), true));
    Ui->sbEdit->setIcon(Picture(QStringLiteral("document-open"), QStringLiteral("edit"), true));
    Ui->sbDelete->setIcon(Picture(QStringLiteral("edit-delete"), QStringLiteral("delete"), false));
    for (QToolButton* button : {Ui->sbNew, Ui->sbEdit, Ui->sbDelete})
        button->setIconSize(QSize(16, 16));

    connect(Ui->BtOK, &QPushButton::clicked, this, [this] { Guard([this] { BtOKClick(); }); });
    connect(Ui->BtCancel, &QPushButton::clicked, this, &TOptionsDlg::reject);
    connect(Ui->BtQuit, &QPushButton::clicked, this, [this] { Guard([this] { BtQuitClick(); }); });
    connect(Ui->BtAbout, &QPushButton::clicked, this, [this] { Guard([this] { BtAboutClick(); }); });
    connect(Ui->Button1, &QPushButton::clicked, this, [this] { Guard([this] { Button1Click(); }); });
    // Checked by a click, a key or in code: the edit box follows each way.
    for (QRadioButton* button : {Ui->rbTime, Ui->rbTimeDate, Ui->rbCustom})
        connect(button, &QRadioButton::toggled, this, [this] { Guard([this] { rbTimeClick(); }); });
    connect(Ui->sbNew, &QToolButton::clicked, this, [this] { Guard([this] { sbNewClick(); }); });
    connect(Ui->sbEdit, &QToolButton::clicked, this, [this] { Guard([this] { sbEditClick(); }); });
    connect(Ui->sbDelete, &QToolButton::clicked, this, [this] { Guard([this] { sbDeleteClick(); }); });
    connect(Ui->btAddClock, &QPushButton::clicked, this, [this] { Guard([this] { btAddClockClick(); }); });
    connect(Ui->btRemoveClock, &QPushButton::clicked, this, [this] { Guard([this] { btRemoveClockClick(); }); });
    BuildAlarmMenu();
}

int TOptionsDlg::ShowFor(TDovrinForm& clock)
{
    FClock = &clock;
    const auto forMain = qScopeGuard([this] { FClock = nullptr; });
    return ShowModal(*this);
}

TDovrinForm& TOptionsDlg::Clock() const
{
    return FClock ? *FClock : *DovrinForm;
}

void TOptionsDlg::BuildAlarmMenu()
{
    // The list's own menu (the menu key, Shift+F10, the right button) is the
    // way to the three that needs neither the speed buttons, which take no
    // focus, nor Insert, which a screen reader may keep for itself. Each
    // item shows its key; the keys stay the list's own.
    auto* menu = new QMenu(Ui->lvAlarms);
    menu->setObjectName(QStringLiteral("AlarmMenu"));
    const auto add = [this, menu](const QString& text, const QKeySequence& keys, void (TOptionsDlg::*click)()) {
        QAction* action = menu->addAction(text, this, [this, click] { Guard([this, click] { (this->*click)(); }); });
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        return action;
    };
    add(tr("New alarm"), QKeySequence(Qt::Key_Insert), &TOptionsDlg::sbNewClick);
    QAction* edit = add(tr("Edit alarm"), QKeySequence(Qt::ALT | Qt::Key_Return), &TOptionsDlg::sbEditClick);
    QAction* remove = add(tr("Delete alarm"), QKeySequence(Qt::Key_Delete), &TOptionsDlg::sbDeleteClick);
    connect(menu, &QMenu::aboutToShow, this, [this, edit, remove] {
        const QTreeWidgetItem* item = SelectedItem();
        edit->setEnabled(item && !item->data(0, UnreadRecordRole).isValid());
        remove->setEnabled(item != nullptr);
    });
    FAlarmMenu = menu;
}

void TOptionsDlg::ShowAlarmMenu(const QContextMenuEvent& event)
{
    // Asked by the keyboard, it opens below the current row.
    QPoint place = event.globalPos();
    if (const QTreeWidgetItem* item = Ui->lvAlarms->currentItem(); item && event.reason() == QContextMenuEvent::Keyboard)
        place = Ui->lvAlarms->viewport()->mapToGlobal(Ui->lvAlarms->visualItemRect(item).bottomLeft());
    FAlarmMenu->popup(place);
}

TOptionsDlg::~TOptionsDlg() = default;

void TOptionsDlg::setVisible(bool visible)
{
    if (visible)
        CreateControls();
    QDialog::setVisible(visible);
}

void TOptionsDlg::reject()
{
    done(mrCancel);
}

void TOptionsDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    CentreOnScreen(*this);
    Guard([this] { FormShow(); });
}

void TOptionsDlg::closeEvent(QCloseEvent* event)
{
    Guard([this] { FormClose(); });
    QDialog::closeEvent(event);
}

bool TOptionsDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The list's own handling of the key or the click follows.
    if (watched == Ui->lvAlarms && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        Guard([this, key] { lvAlarmsKeyDown(key->key(), key->modifiers()); });
    } else if (watched == Ui->lvAlarms->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        Guard([this] { lvAlarmsDblClick(); });
    } else if ((watched == Ui->lvAlarms || watched == Ui->lvAlarms->viewport()) && event->type() == QEvent::ContextMenu) {
        ShowAlarmMenu(*static_cast<QContextMenuEvent*>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TOptionsDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter presses OK only without Alt, also on the keypad: Alt+Enter is
    // the list's key for editing.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() & Qt::AltModifier) {
        event->ignore();
        return;
    }
    // The pages turn by Ctrl+Tab from the buttons below them too, which
    // hand it on to the dialog, not to the pages.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && event->modifiers() & Qt::ControlModifier) {
        QCoreApplication::sendEvent(Ui->PageControl1, event);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TOptionsDlg::FormShow()
{
    const TDovrinForm& clock = Clock();
    setWindowTitle(clock.Further() ? tr("Options: %1").arg(ZoneCity(clock.Zone().id())) : tr("Options"));
    FClockOptions = clock.Options();
    FClockOptions.AlarmsOnTop = DovrinForm->Options().AlarmsOnTop;
    FClockOptions.AlarmSound = DovrinForm->Options().AlarmSound;
    FontDialog->Font = FClockOptions.Font;
    UpdateFontLabel();
    LoadAlarmList();
    LoadDisplayMode();
    Ui->cbOnTop->setChecked(FClockOptions.AlarmsOnTop);
    Ui->cbSmartDraw->setChecked(FClockOptions.SmartDraw);
    Ui->cbAlarmSound->setChecked(FClockOptions.AlarmSound);
    Ui->cbNotifications->setChecked(FClockOptions.Notifications);
    Ui->cbAllWorkspaces->setChecked(FClockOptions.AllWorkspaces);
    Ui->cbInTaskBar->setChecked(FClockOptions.InTaskBar);
    Ui->cbAutostart->setChecked(ClockAutostart().Exists());
    LoadClockList();
    Ui->PageControl1->setCurrentWidget(Ui->TabSheet1);
    Ui->lvAlarms->setFocus();
}

void TOptionsDlg::FormClose()
{
    // Closing only hides the dialog: it lives until the program ends.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void TOptionsDlg::UpdateFontLabel()
{
    const TFont& font = FontDialog->Font;
    // The name and its styles, a blank between each two.
    QStringList face{font.Name};
    if (font.Style & fsBold)
        face << tr("bold");
    if (font.Style & fsItalic)
        face << tr("italic");
    face.removeAll(QString());
    Ui->lFont->setText(tr("%1, %2, %3 pt").arg(face.join(QLatin1Char(' ')), ColorDescription(font.Color)).arg(font.Size));
}

void TOptionsDlg::LoadDisplayMode()
{
    const QChar mode = FClockOptions.DtFormat;
    if (mode == DisplayMode::Custom)
        Ui->rbCustom->setChecked(true);
    else if (mode == DisplayMode::DateAndTime)
        Ui->rbTimeDate->setChecked(true);
    else if (mode == DisplayMode::Time)
        Ui->rbTime->setChecked(true);
    Ui->eCustom->setText(FClockOptions.DtFormatMask);
    rbTimeClick();
}

void TOptionsDlg::rbTimeClick()
{
    Ui->eCustom->setEnabled(Ui->rbCustom->isChecked());
}

void TOptionsDlg::Button1Click()
{
    if (FontDialog->Execute())
        UpdateFontLabel();
}

void TOptionsDlg::LoadAlarmList()
{
    Ui->lvAlarms->clear();
    for (int i = 0; i < FAlarms.Count(); ++i) {
        // A row that cannot be filled is not kept.
        auto item = std::make_unique<QTreeWidgetItem>();
        AlarmToItem(*item, *FAlarms.Alarm(i));
        Ui->lvAlarms->addTopLevelItem(item.release());
    }
    for (const TAlarmRecord& record : FAlarms.UnreadAlarms())
        Ui->lvAlarms->addTopLevelItem(UnreadRecordItem(record).release());
    FitColumns();
    // The row with the focus frame is the one Alt+Enter and Delete act on.
    if (QTreeWidgetItem* first = Ui->lvAlarms->topLevelItem(0))
        Ui->lvAlarms->setCurrentItem(first);
}

void TOptionsDlg::FitColumns()
{
    // The time and the date as wide as the design has them or as their
    // widest row needs (a region's time or word for every day may be
    // longer); the message takes what is left, up to its own width.
    QTreeWidget& list = *Ui->lvAlarms;
    int widths[] = {75, 75};
    for (int column = 0; column < 2; ++column) {
        list.resizeColumnToContents(column);
        widths[column] = std::max(widths[column], list.columnWidth(column));
        list.setColumnWidth(column, widths[column]);
    }
    list.setColumnWidth(2, std::min(150, list.viewport()->width() - widths[0] - widths[1]));
}

std::unique_ptr<QTreeWidgetItem> TOptionsDlg::UnreadRecordItem(const TAlarmRecord& record)
{
    auto item = std::make_unique<QTreeWidgetItem>();
    item->setText(0, record.Time);
    item->setText(1, DayText(record.Kind(), record.Date, record.Weekdays()));
    item->setText(2, tr("Could not be read: %1").arg(QString(record.Text).replace(QStringLiteral("\r\n"), LineBreakMark)));
    for (int column = 0; column < 3; ++column)
        item->setToolTip(column, tr("Stored in date and time formats other than the current ones: "
                                    "this alarm never rings and cannot be edited; Delete removes it."));
    item->setData(0, UnreadRecordRole, QStringList{record.Date, record.Time, record.Text, record.Days, record.Once});
    return item;
}

void TOptionsDlg::AlarmToItem(QTreeWidgetItem& item, const TAlarm& alarm)
{
    item.setText(0, TimeToStr(TimePart(alarm.AlarmTime)));
    item.setText(1, alarm.ScheduleTexts().Day);
    item.setData(1, KindRole, static_cast<int>(alarm.Kind()));
    item.setData(1, DaysRole, WeekdaysToText(alarm.Days));
    item.setData(1, UnreadDaysRole, alarm.UnreadDays);
    item.setData(1, OnceRole, alarm.Once ? QVariant(*alarm.Once) : QVariant());
    item.setData(1, UnreadOnceRole, alarm.UnreadOnce);
    item.setText(2, QString(alarm.Text).replace(QStringLiteral("\r\n"), LineBreakMark));
    item.setData(0, Qt::UserRole, alarm.AlarmTime);
}

std::unique_ptr<TAlarm> TOptionsDlg::ItemToAlarm(const QTreeWidgetItem& item) const
{
    auto alarm = std::make_unique<TAlarm>();
    if (item.columnCount() < 3)
        return alarm;
    try {
        const QVariant kind = item.data(1, KindRole);
        const bool noDate = kind.isValid() && static_cast<TAlarmKind>(kind.toInt()) != TAlarmKind::OneDay;
        const TDateTime date = noDate ? 0 : StrToDate(item.text(1));
        alarm->AlarmTime = CombineDateTime(date, StrToTime(item.text(0)));
    } catch (const EConvertError&) {
        // Texts in formats that do not read back what they write would turn
        // every alarm into one at midnight on every OK: the row's own value
        // stands in for them.
        const QVariant kept = item.data(0, Qt::UserRole);
        alarm->AlarmTime = kept.isValid() ? kept.toDouble() : 0;
    }
    alarm->Days = WeekdaysFromText(item.data(1, DaysRole).toString()).value_or(TWeekdays());
    alarm->UnreadDays = item.data(1, UnreadDaysRole).toString();
    if (const QVariant once = item.data(1, OnceRole); once.isValid())
        alarm->Once = once.toLongLong();
    alarm->UnreadOnce = item.data(1, UnreadOnceRole).toString();
    alarm->Text = item.text(2).replace(LineBreakMark, QStringLiteral("\r\n"));
    return alarm;
}

QTreeWidgetItem* TOptionsDlg::SelectedItem() const
{
    const QList<QTreeWidgetItem*> selected = Ui->lvAlarms->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

void TOptionsDlg::NewAlarm()
{
    TAlarmEditDlg editor(this);
    // Freed before the editor, however the editing ends.
    const auto alarm = std::make_unique<TAlarm>();
    alarm->AlarmTime = Now();
    editor.Alarm = alarm.get();
    editor.IsNew = true;
    editor.setWindowTitle(tr("New alarm"));
    if (ShowModal(editor) != mrOk)
        return;
    auto item = std::make_unique<QTreeWidgetItem>();
    AlarmToItem(*item, *alarm);
    Ui->lvAlarms->addTopLevelItem(item.release());
    FitColumns();
}

void TOptionsDlg::EditAlarm()
{
    QTreeWidgetItem* item = SelectedItem();
    if (!item || item->data(0, UnreadRecordRole).isValid())
        return;
    TAlarmEditDlg editor(this);
    const std::unique_ptr<TAlarm> alarm = ItemToAlarm(*item);
    editor.Alarm = alarm.get();
    const int result = ShowModal(editor);
    if (result == mrOk) {
        AlarmToItem(*item, *alarm);
        FitColumns();
    } else if (result == mrAbort)
        DeleteAlarm();
}

void TOptionsDlg::DeleteAlarm()
{
    delete SelectedItem();
}

void TOptionsDlg::sbNewClick()
{
    NewAlarm();
}

void TOptionsDlg::sbEditClick()
{
    EditAlarm();
}

void TOptionsDlg::sbDeleteClick()
{
    DeleteAlarm();
}

void TOptionsDlg::lvAlarmsDblClick()
{
    EditAlarm();
}

void TOptionsDlg::lvAlarmsKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && shift & Qt::AltModifier)
        EditAlarm();
    else if (key == Qt::Key_Insert)
        NewAlarm();
    else if (key == Qt::Key_Delete)
        DeleteAlarm();
    else if (key == Qt::Key_F10 && shift == Qt::ShiftModifier)
        // The menu key's fellow, for keyboards without one.
        ShowAlarmMenu(QContextMenuEvent(QContextMenuEvent::Keyboard, {}, Ui->lvAlarms->mapToGlobal(QPoint())));
}

void TOptionsDlg::ApplyAlarmList()
{
    // Built aside first: if that fails the clock keeps its alarms, and what
    // was built is freed with the list.
    TSafeList built;
    std::vector<TAlarmRecord> unread;
    for (int i = 0; i < Ui->lvAlarms->topLevelItemCount(); ++i) {
        const QTreeWidgetItem& item = *Ui->lvAlarms->topLevelItem(i);
        if (const QStringList record = item.data(0, UnreadRecordRole).toStringList(); record.size() == 5) {
            unread.push_back({record[0], record[1], record[2], record[3], record[4]});
            continue;
        }
        std::unique_ptr<TAlarm> alarm = ItemToAlarm(item);
        built.Add(alarm.get());
        alarm.release();
    }
    // The book's alarms are freed and the new ones move over, in order.
    FAlarms.Assign(built, std::move(unread));
}

void TOptionsDlg::BtOKClick()
{
    EndModalAfter(*this, mrOk, [this] {
        // First: an entry that cannot be written or removed keeps the
        // dialog open with every change in it. One that is there already
        // is left as the user may have edited it.
        const TAutostart autostart = ClockAutostart();
        if (Ui->cbAutostart->isChecked() != autostart.Exists())
            autostart.Set(Ui->cbAutostart->isChecked());
        FClockOptions.Font = FontDialog->Font;
        FClockOptions.AlarmsOnTop = Ui->cbOnTop->isChecked();
        FClockOptions.SmartDraw = Ui->cbSmartDraw->isChecked();
        FClockOptions.AlarmSound = Ui->cbAlarmSound->isChecked();
        FClockOptions.Notifications = Ui->cbNotifications->isChecked();
        FClockOptions.AllWorkspaces = Ui->cbAllWorkspaces->isChecked();
        FClockOptions.InTaskBar = Ui->cbInTaskBar->isChecked();
        FClockOptions.DtFormat = Ui->rbTime->isChecked() ? DisplayMode::Time
            : Ui->rbTimeDate->isChecked()                ? DisplayMode::DateAndTime
                                                         : DisplayMode::Custom;
        FClockOptions.DtFormatMask = Ui->eCustom->text();
        ApplyAlarmList();
        TDovrinForm& clock = Clock();
        clock.ApplyOptions(FClockOptions);
        if (&clock != DovrinForm) {
            TClockOptions main = DovrinForm->Options();
            if (main.AlarmsOnTop != FClockOptions.AlarmsOnTop || main.AlarmSound != FClockOptions.AlarmSound) {
                main.AlarmsOnTop = FClockOptions.AlarmsOnTop;
                main.AlarmSound = FClockOptions.AlarmSound;
                DovrinForm->ApplyOptions(main);
            }
        }
        ApplyClockList();
    });
}

void TOptionsDlg::LoadClockList()
{
    Ui->lvClocks->clear();
    for (int i = 0; FurtherClocks && i < FurtherClocks->Count(); ++i) {
        TDovrinForm& clock = FurtherClocks->Clock(i);
        auto* item = new QListWidgetItem(ZoneCity(clock.Zone().id()), Ui->lvClocks);
        item->setToolTip(QString::fromUtf8(clock.Zone().id()));
        item->setData(ClockRole, QVariant::fromValue(static_cast<QObject*>(&clock)));
    }
    Ui->btAddClock->setEnabled(FurtherClocks != nullptr);
    Ui->btRemoveClock->setEnabled(Ui->lvClocks->count() > 0);
    if (Ui->lvClocks->count() > 0)
        Ui->lvClocks->setCurrentRow(0);
}

void TOptionsDlg::btAddClockClick()
{
    TZoneDlg chooser(this);
    if (ShowModal(chooser) != mrOk || chooser.Zone().isEmpty())
        return;
    auto* item = new QListWidgetItem(ZoneCity(chooser.Zone()), Ui->lvClocks);
    item->setToolTip(QString::fromUtf8(chooser.Zone()));
    item->setData(NewZoneRole, chooser.Zone());
    Ui->lvClocks->setCurrentItem(item);
    Ui->btRemoveClock->setEnabled(true);
}

void TOptionsDlg::btRemoveClockClick()
{
    delete Ui->lvClocks->currentItem();
    Ui->btRemoveClock->setEnabled(Ui->lvClocks->count() > 0);
    Ui->lvClocks->setFocus();
}

void TOptionsDlg::ApplyClockList()
{
    if (!FurtherClocks)
        return;
    // The clocks whose rows are gone close; the new rows' clocks open, in
    // order.
    std::set<QObject*> kept;
    for (int i = 0; i < Ui->lvClocks->count(); ++i)
        kept.insert(Ui->lvClocks->item(i)->data(ClockRole).value<QObject*>());
    for (int i = FurtherClocks->Count() - 1; i >= 0; --i)
        if (!kept.contains(&FurtherClocks->Clock(i)))
            FurtherClocks->Remove(FurtherClocks->Clock(i));
    for (int i = 0; i < Ui->lvClocks->count(); ++i)
        if (const QByteArray zone = Ui->lvClocks->item(i)->data(NewZoneRole).toByteArray(); !zone.isEmpty())
            FurtherClocks->Add(QTimeZone(zone));
    Ui->lvClocks->clear();
}

void TOptionsDlg::BtQuitClick()
{
    // Ended as Cancel: nothing of the working copies reaches the clock,
    // whose close saves its own settings and ends the program.
    done(mrCancel);
    DovrinForm->close();
}

void TOptionsDlg::BtAboutClick()
{
    ShowAboutBox(*this);
}
