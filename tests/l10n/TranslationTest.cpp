// The windows in other languages, on Qt's offscreen platform: under the
// tests' pseudo-language every text a window shows is wrapped ("[[ Done ]]"),
// so none escapes translation; under every language, the pseudo-language
// too, every text fits its control, on every page, and keeps its
// accelerator, and each window is left as a picture
// (mirelle-<language>-<window>.png in the temporary folder) to look at;
// under English nothing moves. Stored values never follow the language.
#include "TestClock.h"
#include "TestFormats.h"
#include "TestSettings.h"
#include "TestSupport.h"

#include "about/FAbout.h"
#include "alarm/Alarm.h"
#include "alarms/FAlarm.h"
#include "alarms/FAlarmEdit.h"
#include "clock/FMain.h"
#include "options/FOptions.h"
#include "options/FZone.h"
#include "platform/core/Translations.h"
#include "platform/desktop/FontDialog.h"
#include "platform/desktop/Sound.h"
#include "platform/desktop/TextFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

const QStringList QmFolders{QStringLiteral(MIRELLE_QM_DIR)};

// The catalogues of one language installed for the lifetime of the object;
// "en" installs none.
class TLanguage {
public:
    explicit TLanguage(const QString& language)
    {
        if (language != QLatin1String("en")) {
            EXPECT_EQ(InstallTranslations(QStringLiteral("mirelle"), {language}, QmFolders), language);
        }
    }
    ~TLanguage()
    {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    TLanguage(const TLanguage&) = delete;
    TLanguage& operator=(const TLanguage&) = delete;
};

// A window of the program as a user opens it, and how to show each of its
// faces (the pages of the options).
struct TWindow {
    QString Name;
    std::unique_ptr<QWidget> Owned;
    QWidget* Window = nullptr;
    std::vector<std::function<void()>> Faces{[] {}};
};

// Controls that show the user's data or the product's name, not texts of the program.
bool UserData(const QWidget& control)
{
    static const QStringList names{QStringLiteral("ProductName"), QStringLiteral("LVersion"),
        QStringLiteral("URL"), QStringLiteral("Mail"), QStringLiteral("eRepeat")};
    return names.contains(control.objectName());
}

// Every text the window shows on its present face, each with where it is.
std::vector<std::pair<QString, QString>> ShownTexts(QWidget& window)
{
    std::vector<std::pair<QString, QString>> texts{{QStringLiteral("title"), window.windowTitle()}};
    const auto add = [&](const QWidget& control, const QString& what, const QString& text) {
        if (!text.isEmpty())
            texts.emplace_back(control.objectName() + QLatin1Char(' ') + what, text);
    };
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->window() != &window || !control->isVisibleTo(&window) || UserData(*control))
            continue;
        add(*control, QStringLiteral("tool tip"), control->toolTip());
        if (auto* label = qobject_cast<QLabel*>(control))
            add(*label, QStringLiteral("label"), label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            // The editor's day toggles show the region's names of the days.
            if (!button->objectName().startsWith(QLatin1String("BtDay")))
                add(*button, QStringLiteral("button"), button->text());
        } else if (auto* box = qobject_cast<QGroupBox*>(control))
            add(*box, QStringLiteral("title"), box->title());
        else if (auto* tabs = qobject_cast<QTabWidget*>(control))
            for (int i = 0; i < tabs->count(); ++i)
                add(*tabs, QStringLiteral("tab"), tabs->tabText(i));
        else if (auto* list = qobject_cast<QTreeWidget*>(control))
            for (int column = 0; column < list->columnCount(); ++column)
                add(*list, QStringLiteral("heading"), list->headerItem()->text(column));
    }
    return texts;
}

class Translation : public testing::Test {
protected:
    TAlarmBook Alarms;

    Translation()
    {
        DovrinForm = new TDovrinForm(Alarms);
        DovrinForm->Timer1->stop();
        ChangeOptions(*DovrinForm, [&](TClockOptions& o) {
            o.Font = TFont{QStringLiteral("Liberation Sans"), 18, fsBold, clLime};
        });
        AddAlarms();
        Alarms.AddUnread({QStringLiteral("12/24/2027"), QStringLiteral("6:00 PM"), QStringLiteral("Party")});
    }

    // An everyday alarm and one of a day, and the unread records as they
    // were.
    static void AddAlarms()
    {
        TSafeList none;
        DovrinForm->Alarms().Assign(none, DovrinForm->Alarms().UnreadAlarms());
        auto* everyday = new TAlarm;
        everyday->AlarmTime = EncodeTime(7, 30, 0, 0);
        everyday->Text = QStringLiteral("Wake up");
        DovrinForm->Alarms().Add(everyday);
        auto* oneDay = new TAlarm;
        oneDay->AlarmTime = EncodeDate(2027, 12, 24) + EncodeTime(18, 0, 5, 0);
        oneDay->Text = QStringLiteral("Presents");
        DovrinForm->Alarms().Add(oneDay);
    }

    ~Translation() override
    {
        delete DovrinForm;
        DovrinForm = nullptr;
        OptionsDlg = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every window of the program, made under the language installed now.
    std::vector<TWindow> Windows()
    {
        std::vector<TWindow> windows;
        OptionsDlg = new TOptionsDlg(DovrinForm->Alarms(), DovrinForm);
        OptionsDlg->show();
        auto* pages = OptionsDlg->findChild<QTabWidget*>();
        windows.push_back({QStringLiteral("options"), nullptr, OptionsDlg, {}});
        for (int page = 0; page < pages->count(); ++page)
            windows.back().Faces.push_back([pages, page] { pages->setCurrentIndex(page); });

        auto editor = std::make_unique<TAlarmEditDlg>(OptionsDlg);
        editor->Alarm = DovrinForm->Alarms().Alarm(1);
        editor->show();
        windows.push_back({QStringLiteral("alarm-editor"), nullptr, editor.get()});
        windows.back().Owned = std::move(editor);

        auto workdays = std::make_unique<TAlarmEditDlg>(OptionsDlg);
        Workdays.AlarmTime = EncodeTime(6, 45, 0, 0);
        Workdays.Days = TWeekdays::None().With(1, true).With(2, true).With(3, true).With(4, true).With(5, true);
        Workdays.Text = QStringLiteral("Work");
        workdays->Alarm = &Workdays;
        workdays->show();
        windows.push_back({QStringLiteral("alarm-editor-days"), nullptr, workdays.get()});
        windows.back().Owned = std::move(workdays);

        auto notice = std::make_unique<TAlarmDlg>();
        notice->SetAlarm(Alarms.Alarm(0), Alarms);
        notice->SetLate(LateText(0, (26 * 3600 + 90 * 60) * qint64(1000), QTimeZone::utc()));
        notice->show();
        windows.push_back({QStringLiteral("notice"), nullptr, notice.get()});
        windows.back().Owned = std::move(notice);

        // "New clock..." on the "Clocks" page opens it.
        auto zone = std::make_unique<TZoneDlg>(OptionsDlg);
        zone->show();
        windows.push_back({QStringLiteral("zone-dialog"), nullptr, zone.get()});
        windows.back().Owned = std::move(zone);

        auto about = std::make_unique<TAboutBox>();
        about->show();
        windows.push_back({QStringLiteral("about-box"), nullptr, about.get()});
        windows.back().Owned = std::move(about);
        return windows;
    }

    // The test program has no version block for the About box to show.
    TErrorBoxRecorder Box;
    // An alarm of Monday to Friday, as an editor shows it.
    TAlarm Workdays;

    // The font chooser as "&Change..." opens it, given to `look` while it is open.
    static void WithFontChooser(const std::function<void(QWidget&)>& look)
    {
        TFontDialog chooser;
        chooser.Font = DovrinForm->Options().Font;
        QTimer::singleShot(0, &chooser, [&] {
            look(chooser);
            chooser.reject();
        });
        chooser.Execute();
    }
};

// The first language of the list that has a catalogue, or English; Qt's
// own texts in the same language.
TEST(Translations, TheFirstLanguageWithACatalogueIsInstalledWithQtsOwn)
{
    const struct {
        QStringList Languages;
        const char* Installed;
        const char* Done;
        const char* Cancel;
    } cases[] = {
        {{"it", "fr_CA.UTF-8", "de"}, "fr", "Terminé", "Annuler"},
        {{"ja_JP.UTF-8"}, "ja", "完了", "キャンセル"},
        {{"de_AT.UTF-8@euro"}, "de", "Erledigt", "Abbrechen"},
        {{"en_GB.UTF-8", "de"}, "", "Done", "Cancel"},
        {{"it", "pt_BR"}, "", "Done", "Cancel"},
        {{}, "", "Done", "Cancel"},
    };
    for (const auto& language : cases) {
        EXPECT_EQ(InstallTranslations(QStringLiteral("mirelle"), language.Languages, QmFolders),
            QString::fromUtf8(language.Installed))
            << language.Languages.join(':').toStdString();
        EXPECT_EQ(QCoreApplication::translate("TAlarmDlg", "Done"), QString::fromUtf8(language.Done));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(language.Cancel));
        const TLanguage none(QStringLiteral("en")); // removes what was installed
    }
}

bool Wrapped(const QString& text)
{
    return text.startsWith(QLatin1String("[[ ")) && text.endsWith(QLatin1String(" ]]"));
}

TEST_F(Translation, UnderThePseudoLanguageEveryTextOfEveryWindowIsTranslated)
{
    const TLanguage pseudo(QStringLiteral("en_XA"));
    std::vector<TWindow> windows = Windows();
    for (TWindow& window : windows)
        for (const auto& face : window.Faces) {
            face();
            for (const auto& [where, text] : ShownTexts(*window.Window))
                EXPECT_TRUE(Wrapped(text)) << window.Name.toStdString() << ": " << where.toStdString() << ": "
                                           << text.toStdString();
        }

    // The rows of the alarm list: the word for every day and the mark of a
    // record that could not be read; the times and dates are the region's.
    auto* list = OptionsDlg->findChild<QTreeWidget*>(QStringLiteral("lvAlarms"));
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_TRUE(Wrapped(list->topLevelItem(0)->text(1))) << list->topLevelItem(0)->text(1).toStdString();
    EXPECT_EQ(list->topLevelItem(2)->text(2), "[[ Could not be read: Party ]]");
    EXPECT_TRUE(Wrapped(list->topLevelItem(2)->toolTip(0)));
    // The notice's date box says when an everyday alarm rings.
    for (TWindow& window : windows)
        if (auto* date = window.Window->findChild<QLineEdit*>(QStringLiteral("eDate"))) {
            EXPECT_TRUE(Wrapped(date->text())) << date->text().toStdString();
        }

    // The font chooser, Qt's texts in it too, and the colours of its list.
    WithFontChooser([](QWidget& chooser) {
        for (const auto& [where, text] : ShownTexts(chooser))
            EXPECT_TRUE(Wrapped(text)) << "font chooser: " << where.toStdString() << ": " << text.toStdString();
        auto* colours = chooser.findChild<QComboBox*>(QStringLiteral("ColorBox"));
        ASSERT_EQ(colours->count(), 17);
        for (int i = 0; i < colours->count(); ++i)
            EXPECT_TRUE(Wrapped(colours->itemText(i))) << colours->itemText(i).toStdString();
    });

    // An error box, and the face of a mask that cannot be read.
    Box.Messages.clear();
    TAlarmEditDlg editor;
    TAlarm alarm;
    editor.Alarm = &alarm;
    editor.show();
    editor.findChild<QPushButton*>(QStringLiteral("BtOK"))->click();
    ASSERT_EQ(Box.Messages.size(), 1);
    EXPECT_EQ(Box.Messages[0], "[[ Please enter the alarm message text ]].");
    ChangeOptions(*DovrinForm, [&](TClockOptions& o) { o.DtFormat = u'C'; });
    TFormatSettings formats = FormatSettings();
    formats.LongTimeFormat = QStringLiteral("tt"); // names itself
    const TFormatScope scope(formats);
    ChangeOptions(*DovrinForm, [&](TClockOptions& o) { o.DtFormatMask = QStringLiteral("tt"); });
    EXPECT_EQ(DovrinForm->ClockText(0), "[[ <Wrong format> ]]");
}

// Where the text of a control starts, by the style's own measures.
int TextStart(const QWidget& control)
{
    const QStyle& style = *control.style();
    if (qobject_cast<const QRadioButton*>(&control))
        return style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &control)
            + style.pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &control);
    if (qobject_cast<const QCheckBox*>(&control))
        return style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &control)
            + style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &control);
    return 0;
}

// A field's text keeps this much room from its frame on either side.
constexpr int LineEditMargin = 2;

QString WithoutAccelerator(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Each text control's text, by font metrics, within its control, give or
// take the pixel of a glyph's antialiased edge; and what the tab bar and the
// list's headings hold.
void ExpectTextsFit(QWidget& window, const QString& where)
{
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->window() != &window || !control->isVisibleTo(&window))
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->wordWrap())
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text();
        else if (auto* box = qobject_cast<QGroupBox*>(control))
            text = box->title();
        if (text.isEmpty())
            continue;
        const int width = control->fontMetrics().horizontalAdvance(WithoutAccelerator(text));
        EXPECT_LE(TextStart(*control) + width, control->width() + 1)
            << where.toStdString() << ": " << control->objectName().toStdString() << " " << text.toStdString();
        EXPECT_EQ(TextShortfall(*control), 0) << where.toStdString() << ": " << control->objectName().toStdString();
        // Nor does what holds the control cut it off.
        const int end = std::min(control->width(), TextStart(*control) + width);
        for (QWidget* holder = control->parentWidget(); holder && holder != window.parentWidget();
             holder = holder->parentWidget())
            EXPECT_LE(control->mapTo(holder, QPoint(end, 0)).x(), holder->width() + 1)
                << where.toStdString() << ": " << control->objectName().toStdString() << " " << text.toStdString()
                << " is cut by " << holder->objectName().toStdString();
    }
    // The text of a field (a picker's too, whose frame the picker draws),
    // unscrolled.
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        if (field->window() != &window || !field->isVisibleTo(&window) || UserData(*field)
            || (field->parentWidget() && UserData(*field->parentWidget())))
            continue;
        const int frame = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field) : 0;
        const QMargins margins = field->textMargins();
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()) + 2 * (frame + LineEditMargin),
            field->contentsRect().width() - margins.left() - margins.right())
            << where.toStdString() << ": " << field->parentWidget()->objectName().toStdString() << " "
            << field->objectName().toStdString() << " " << field->text().toStdString();
    }
    for (QTabBar* tabs : window.findChildren<QTabBar*>())
        for (int i = 0; i < tabs->count(); ++i)
            EXPECT_GE(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)))
                << where.toStdString() << ": tab " << tabs->tabText(i).toStdString();
    for (QTreeWidget* list : window.findChildren<QTreeWidget*>()) {
        if (!list->isVisibleTo(&window))
            continue;
        for (int column = 0; column < list->columnCount(); ++column)
            EXPECT_GE(list->header()->sectionSize(column),
                list->fontMetrics().horizontalAdvance(list->headerItem()->text(column)) + 6)
                << where.toStdString() << ": heading " << list->headerItem()->text(column).toStdString();
        // Every row whole, within the list, by the size its delegate asks
        // for: no text elided, none out of sight.
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.font = list->font();
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            for (int column = 0; column < list->columnCount(); ++column) {
                const QModelIndex index = list->model()->index(row, column);
                EXPECT_LE(list->itemDelegate()->sizeHint(option, index).width(), list->header()->sectionSize(column))
                    << where.toStdString() << ": row " << row << " " << index.data().toString().toStdString();
            }
        EXPECT_LE(list->header()->length(), list->viewport()->width()) << where.toStdString() << ": the rows of " << list->objectName().toStdString();
    }
}

void Picture(QWidget& window, const QString& name)
{
    window.grab().save(QDir::temp().filePath(QStringLiteral("mirelle-%1.png").arg(name)));
}

TEST_F(Translation, InEachLanguageEveryTextFitsItsControl)
{
    // Each language with the formats of its region, as its users have them;
    // the pseudo-language's texts are the longest of all.
    const struct {
        QString Language;
        QLocale Region;
    } languages[] = {{QStringLiteral("en"), QLocale(QLocale::English, QLocale::UnitedStates)},
        {QStringLiteral("de"), QLocale(QLocale::German, QLocale::Germany)},
        {QStringLiteral("ja"), QLocale(QLocale::Japanese, QLocale::Japan)},
        {QStringLiteral("fr"), QLocale(QLocale::French, QLocale::France)},
        {QStringLiteral("es"), QLocale(QLocale::Spanish, QLocale::Spain)},
        {QStringLiteral("en_XA"), QLocale(QLocale::English, QLocale::UnitedStates)}};
    for (const auto& [language, region] : languages) {
        const TLanguage installed(language);
        const TFormatScope formats(TFormatSettings::FromLocale(region));
        std::vector<TWindow> windows = Windows();
        for (TWindow& window : windows)
            for (std::size_t face = 0; face < window.Faces.size(); ++face) {
                window.Faces[face]();
                const QString name = language + QLatin1Char('-') + window.Name
                    + (window.Faces.size() > 1 ? QStringLiteral("-%1").arg(face + 1) : QString());
                ExpectTextsFit(*window.Window, name);
                Picture(*window.Window, name);
            }
        WithFontChooser([&](QWidget& chooser) {
            ExpectTextsFit(chooser, language + QStringLiteral("-font-chooser"));
            Picture(chooser, language + QStringLiteral("-font-chooser"));
        });
        windows.clear();
        delete OptionsDlg;
        OptionsDlg = nullptr;
    }
}

// The day toggles of the alarm editor show the region's short names of the
// days, which are longer in some regions than in others: each fits, in the
// region's own language where there is a catalogue, and the row stays inside
// its group.
TEST_F(Translation, TheEditorsDayTogglesFitTheNamesOfEachRegion)
{
    for (const char* region : {"de_DE", "fr_FR", "es_ES", "ja_JP", "en_US", "ru_RU", "pt_BR", "vi_VN", "el_GR", "fi_FI", "ar_EG"}) {
        const QLocale locale{QString::fromLatin1(region)};
        const TLanguage installed(QStringList{"de", "fr", "es", "ja"}.contains(locale.bcp47Name().left(2))
                ? locale.bcp47Name().left(2)
                : QStringLiteral("en"));
        const TFormatScope formats(TFormatSettings::FromLocale(locale));
        TAlarmEditDlg editor;
        editor.Alarm = &Workdays;
        Workdays.Days = TWeekdays::None().With(1, true).With(7, true);
        editor.show();
        const QString name = QStringLiteral("days-") + QString::fromLatin1(region);
        ExpectTextsFit(editor, name);
        auto* group = editor.findChild<QGroupBox*>(QStringLiteral("GroupBox2"));
        auto* last = editor.findChild<QPushButton*>(QStringLiteral("BtDay7"));
        EXPECT_LE(last->geometry().right(), group->contentsRect().right()) << region;
        EXPECT_LE(group->geometry().right(), editor.findChild<QPushButton*>(QStringLiteral("BtOK"))->x()) << region;
        EXPECT_EQ(last->text(), locale.dayName(locale.firstDayOfWeek() == Qt::Monday ? 7 : locale.firstDayOfWeek() - 1,
                                    QLocale::ShortFormat))
            << region;
        Picture(editor, name);
    }
}

// The keys of the texts with accelerators, by control, on every face of
// the window.
std::map<QString, QChar> Accelerators(TWindow& window)
{
    std::map<QString, QChar> keys;
    for (const auto& face : window.Faces) {
        face();
        for (QWidget* control : window.Window->findChildren<QWidget*>()) {
            if (control->window() != window.Window)
                continue;
            QString text;
            if (auto* button = qobject_cast<QAbstractButton*>(control))
                text = button->text();
            else if (auto* label = qobject_cast<QLabel*>(control); label && label->buddy())
                text = label->text();
            else if (auto* box = qobject_cast<QGroupBox*>(control))
                text = box->title();
            const int at = text.indexOf(QLatin1Char('&'));
            if (at >= 0 && at + 1 < text.size())
                keys[control->objectName()] = text[at + 1].toLower();
            EXPECT_LE(text.count(QLatin1Char('&')), 1) << control->objectName().toStdString() << " " << text.toStdString();
        }
    }
    return keys;
}

TEST_F(Translation, EveryTextWithAnAcceleratorKeepsOneUniqueInItsWindow)
{
    std::map<QString, std::map<QString, QChar>> english;
    {
        const TLanguage none(QStringLiteral("en"));
        for (TWindow& window : Windows())
            english[window.Name] = Accelerators(window);
        delete OptionsDlg;
    }
    for (const QString language : {"de", "fr", "es", "ja"}) {
        const TLanguage installed(language);
        for (TWindow& window : Windows()) {
            const std::map<QString, QChar> keys = Accelerators(window);
            std::map<QChar, QString> owners;
            for (const auto& [control, key] : english[window.Name]) {
                EXPECT_TRUE(keys.count(control)) << language.toStdString() << " " << control.toStdString();
                if (!keys.count(control))
                    continue;
                const QChar translated = keys.at(control);
                EXPECT_TRUE(owners.emplace(translated, control).second)
                    << language.toStdString() << " " << window.Name.toStdString() << ": " << control.toStdString()
                    << " and " << owners[translated].toStdString() << " share " << QString(translated).toStdString();
            }
        }
        // The font chooser's own line among Qt's, whose texts may share
        // keys among themselves.
        WithFontChooser([&](QWidget& chooser) {
            QChar colour;
            QList<QChar> others;
            for (QWidget* control : chooser.findChildren<QWidget*>()) {
                const auto* label = qobject_cast<const QLabel*>(control);
                const auto* button = qobject_cast<const QAbstractButton*>(control);
                const QString text = label ? label->text() : button ? button->text() : QString();
                const int at = text.indexOf(QLatin1Char('&'));
                if (at < 0 || at + 1 >= text.size())
                    continue;
                if (label && label->buddy() && label->buddy()->objectName() == QLatin1String("ColorBox"))
                    colour = text[at + 1].toLower();
                else
                    others << text[at + 1].toLower();
            }
            EXPECT_FALSE(colour.isNull()) << language.toStdString();
            EXPECT_FALSE(others.contains(colour)) << language.toStdString() << " " << QString(colour).toStdString();
        });
        delete OptionsDlg;
        OptionsDlg = nullptr;
    }
}

TEST_F(Translation, AlarmsAndSettingsReadTheSameInEveryLanguage)
{
    TSettingsFolder folder;
    WriteRaw(folder.File(), "[Options]\nAlarms=0\n");
    DovrinForm->FS->RestoreFormPlacement();
    TSafeList none;
    Alarms.Assign(none, {});
    AddAlarms();
    const auto times = [] {
        std::vector<TDateTime> moments;
        for (int i = 0; i < DovrinForm->Alarms().Count(); ++i)
            moments.push_back(DovrinForm->Alarms().Alarm(i)->AlarmTime);
        return moments;
    };
    const std::vector<TDateTime> before = times();
    std::map<QString, std::map<QString, QString>> saved;
    for (const QString language : {"en", "de", "ja"}) {
        const TLanguage installed(language);
        OptionsDlg = new TOptionsDlg(DovrinForm->Alarms(), DovrinForm);
        OptionsDlg->show();
        // The rows are read back when OK makes them the clock's alarms.
        OptionsDlg->findChild<QPushButton*>(QStringLiteral("BtOK"))->click();
        EXPECT_EQ(times(), before) << language.toStdString();
        DovrinForm->SaveSettings();
        QSettings* disk = folder.Disk();
        for (const QString& key : disk->childKeys())
            if (key != QLatin1String("LastCheck"))
                saved[language][key] = disk->value(key).toString();
        delete OptionsDlg;
        OptionsDlg = nullptr;
    }
    EXPECT_EQ(saved["de"], saved["en"]);
    EXPECT_EQ(saved["ja"], saved["en"]);
    EXPECT_EQ(saved["en"]["Alarm0_d"], "");
    EXPECT_EQ(saved["en"]["Alarm0_msg"], "Wake up");
    EXPECT_EQ(saved["en"]["DtFormat"], "T");
}


TEST_F(Translation, TheFontLineHasNoStrayBlankInAnyLanguage)
{
    const struct {
        TFontStyles Style;
        const char* Language;
        const char* Line;
    } cases[] = {
        {0, "de", "Arial, Rot, 18 pt"},
        {fsItalic, "de", "Arial kursiv, Rot, 18 pt"},
        {0, "fr", "Arial, Rouge, 18 pt"},
        {fsBold | fsItalic, "fr", "Arial gras italique, Rouge, 18 pt"},
        {0, "es", "Arial, Rojo, 18 pt"},
        {0, "ja", "Arial、赤、18 pt"},
        {fsItalic, "ja", "Arial 斜体、赤、18 pt"},
    };
    for (const auto& c : cases) {
        const TLanguage installed(QString::fromLatin1(c.Language));
        ChangeOptions(*DovrinForm, [&](TClockOptions& o) { o.Font = TFont{QStringLiteral("Arial"), 18, c.Style, clRed}; });
        OptionsDlg = new TOptionsDlg(DovrinForm->Alarms(), DovrinForm);
        OptionsDlg->show();
        EXPECT_EQ(OptionsDlg->findChild<QLabel*>(QStringLiteral("lFont"))->text(), QString::fromUtf8(c.Line)) << c.Language;
        delete OptionsDlg;
        OptionsDlg = nullptr;
    }
}


// A sound that cannot play says why in the user's language alone, not in
// the sound library's English (the tests run with no sound server).
TEST(Translations, WhyNoSoundIsSaidInTheUsersLanguage)
{
    for (const auto& [language, reason] : {std::pair{"de", "kein Klangserver und kein Audiogerät verfügbar"},
             std::pair{"ja", "使えるサウンド サーバーもオーディオ デバイスもありません"}}) {
        const TLanguage installed(QString::fromLatin1(language));
        TEventSound sound;
        QSignalSpy failed(&sound, &TEventSound::Failed);
        sound.Play({QStringLiteral("alarm-clock-elapsed")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() == 1; }, 10000)) << language;
        EXPECT_EQ(failed.front().front().toString(), QString::fromUtf8(reason));
    }
}
}
