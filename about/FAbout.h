#pragma once

#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <memory>

namespace Ui {
class TAboutBox;
}

// A label that reports a click of the left button released over it, or
// Enter or Space while it has the focus.
class TClickLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// The About box: product, icon, the version of the running program's file,
// the notice line and two links.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    void FormCreate(QObject* sender);
    void URLClick(QObject* sender);
    void MailClick(QObject* sender);

    // The close box ends the box as Cancel; Esc presses OK.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::TAboutBox> ui;
};

// The program's icon, every size, for its windows.
QIcon ProgramIcon();
// The same drawing as a 32 x 32 picture in sixteen colours.
QPixmap ProgramPicture();
