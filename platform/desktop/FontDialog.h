#pragma once

#include "platform/desktop/Graphics.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QFontDialog;

// The font-choice dialog: name, style, size, underline, strikeout and colour.
// Qt's own font dialog has no colour, so it is embedded here beside a colour
// picker of the sixteen named colours and "Custom...".
class TFontDialog : public QDialog {
    Q_OBJECT

public:
    explicit TFontDialog(QWidget* parent = nullptr);

    // The font worked on. Execute starts from it; on OK it takes what the
    // user chose: a name, face (bold, italic) or size only when the user
    // picked one, so a font the system lacks (shown as its substitute) or a
    // size the dialog cannot show keeps its stored value; the colour only
    // when the user changed it.
    TFont Font;

    // Shows the dialog modally; true when the user confirmed.
    bool Execute();

    void reject() override;

private:
    QFontDialog* FPanel;
    QComboBox* FColorBox;
    // What the dialog showed when it opened.
    QString FShownFamily;
    QString FShownFace;
    int FShownSize = 0;
    bool FColorChanged = false;
    int FLastColorIndex = 0;

    void NameFontLists();
    void ColorActivated(int index);
    void SelectColor(TColor color);
    TColor ChosenColor() const;
    void TakeChoice();
};
