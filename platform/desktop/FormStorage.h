#pragma once

#include "platform/core/Registry.h"

#include <QObject>
#include <QRect>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

enum TPlacementOption : unsigned { fpPosition = 1 };
using TPlacementOptions = unsigned;

// Keeps a form's placement and the form's own values in a settings store.
// The restore puts the form back where it was, then calls OnRestorePlacement;
// the save writes the placement, then calls OnSavePlacement. Both handlers
// read and write through the operations below, on the one store that the
// restore or the save has open.
class TFormStorage : public QObject {
    Q_OBJECT

public:
    explicit TFormStorage(QWidget* form);
    ~TFormStorage() override;

    QString IniFileName; // the registry key, or the file when not UseRegistry
    QString IniSection;
    TPlacementOptions Options = fpPosition;
    bool UseRegistry = true;
    std::function<void()> OnRestorePlacement;
    std::function<void()> OnSavePlacement;

    void RestoreFormPlacement();
    // Does nothing in a run that has not restored.
    void SaveFormPlacement();
    // Removes the section with every value in it from the store at once;
    // nothing is saved from then on.
    void EraseSection();

    QString ReadString(const QString& name, const QString& def);
    int ReadInteger(const QString& name, int def);
    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);
    void DeleteValue(const QString& name);
    QStringList ValueNames();
    std::optional<QByteArray> ReadLine(const QString& name);
    void WriteLine(const QString& name, const QByteArray& line);

    // True once this run has read the value, or found it missing; not for a
    // number whose text is not one, which a save leaves as it is.
    bool WasRead(const QString& name) const { return FRead.contains(name); }

    // The current screen size as the placement names carry it: "(1280x1024)".
    static QString ScreenSuffix();
    static int PixelsPerInch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FForm;
    std::optional<TSettingsStore> FStore;
    QSet<QString> FRead;
    bool FRestored = false;
    bool FSaved = false;
    bool FClosing = false;
    // The store's file as this run last read or wrote it, through any
    // storage on it: a save keeps a file that another program changed
    // since, not one that another form of this program saved.
    std::optional<QByteArray>& KnownFile();
    // Where the window was at the last save while it was shown.
    std::optional<QRect> FShownPlace;

    TSettingsStore& Store();
    void RestorePosition();
    void Save(bool visible);
};
